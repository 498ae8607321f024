/*
 * Keeps which pairs of layers collide as one bit per pair in each of two rows, so both argument
 * orders give the same answer. Configure turns the settings' list of pairs into calls of Ignore,
 * clearing bits and never setting them, so pairs it leaves out keep their state. Pairs take effect
 * as they are read.
 */
#include "engine/physics/CollisionMatrix.h"

#include "engine/core/Layers.h"

namespace engine {

bool CollisionMatrix::Collides(int a, int b) const {
    // The range check also keeps the shift below defined; a layer outside 0..31 collides with
    // nothing.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (masks_[a] >> b) & 1u;
}

void CollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    if (ignore) {
        // Both rows change together: Ignore(8, 11) clears bit 11 of row 8 and bit 8 of row 11.
        masks_[a] &= ~(1u << b);
        masks_[b] &= ~(1u << a);
    } else {
        masks_[a] |= 1u << b;
        masks_[b] |= 1u << a;
    }
}

void CollisionMatrix::Configure(const Json& settings, const std::string& file) {
    if (!settings.is_object() || !settings.contains("collisionMatrix")) return;
    const Json& m = settings["collisionMatrix"];
    auto fail = [&](const std::string& where, const std::string& what) {
        throw ContentError(file + ": collisionMatrix" + where + ": " + what);
    };
    // The code after each fail relies on it throwing, as it never returns.
    if (!m.is_object()) fail("", "expected an object with an \"ignore\" list");
    for (auto& [key, value] : m.items())
        if (key != "ignore") fail("", "unknown key '" + key + "'");
    if (!m.contains("ignore")) return;
    const Json& list = m["ignore"];
    if (!list.is_array()) fail(".ignore", "expected a list of layer pairs");
    auto layerOf = [&](const Json& j, const std::string& where) {
        if (j.is_number_integer()) {
            int l = j.get<int>();
            if (l < 0 || l >= 32) fail(where, "layer number " + j.dump() + " is outside 0..31");
            return l;
        }
        if (!j.is_string()) fail(where, "expected a layer name or number, got " + j.dump());
        std::string name = j.get<std::string>();
        // Names in this file win over the engine's: an entry "8": "Girl" makes "Girl" layer 8.
        if (settings.contains("layers") && settings["layers"].is_object())
            for (auto& [index, n] : settings["layers"].items())
                if (n.is_string() && n.get<std::string>() == name) return std::stoi(index);
        int l = Layers::NameToLayer(name);
        if (l < 0) fail(where, "unknown layer '" + name + "'");
        return l;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = ".ignore[" + std::to_string(i) + "]";
        const Json& pair = list[i];
        if (!pair.is_array() || pair.size() != 2)
            fail(where, "expected a pair of layers, got " + pair.dump());
        Ignore(layerOf(pair[0], where), layerOf(pair[1], where), true);
    }
}

}  // namespace engine
