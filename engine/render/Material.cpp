/*
 * Builds materials from JSON text and answers lookups of their named properties. A loader
 * registered at start-up hands each file's text to FromJson, which checks every value's type as it
 * goes and throws with the file and key in the message. A material is therefore returned complete
 * or not at all. Lookups of unset names never fail but give a neutral default.
 */
#include "engine/render/Material.h"

#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
Color ReadColor(const Json& j, const std::string& where) {
    Color c;
    // A string that is no valid hex colour falls through to the error at the end, as it is not an
    // array either.
    if (j.is_string() && Color::TryParseHex(j.get<std::string>().c_str(), c)) return c;
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& v : j)
            if (!v.is_number()) throw std::runtime_error(where + ": colour channels are numbers");
        // Three channels mean an opaque colour: [1, 0, 0] reads as red with alpha 1.
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                j.size() == 4 ? j[3].get<float>() : 1.0f};
    }
    throw std::runtime_error(where + ": expected a colour (\"#rrggbb\" or [r, g, b, a]), got " + j.dump());
}

// The constant exists for its initialiser, which registers the loader during static
// initialisation.
const bool kMaterialLoader = [] {
    Resources::RegisterLoader<Material>({".mat.json"},
                                        [](const std::filesystem::path& f, const std::string&) {
                                            return Material::FromJson(Resources::ReadFile(f), f.string());
                                        });
    return true;
}();
}  // namespace

std::shared_ptr<Material> Material::FromJson(const std::string& text, const std::string& where) {
    Json j = Content::ParseJson(text, where);
    if (!j.is_object()) throw std::runtime_error(where + ": a material is an object");
    auto m = std::make_shared<Material>();
    if (j.contains("color")) m->color = ReadColor(j["color"], where + ": color");
    // Gives null for a missing section, which is allowed, and throws for one that is not an
    // object. The pointer leads into j, so it must not outlive it.
    auto section = [&](const char* key) -> const Json* {
        if (!j.contains(key)) return nullptr;
        if (!j[key].is_object()) throw std::runtime_error(where + ": \"" + key + "\" maps names to values");
        return &j[key];
    };
    if (auto* c = section("colors"))
        for (auto& [k, v] : c->items()) m->SetColor(k, ReadColor(v, where + ": colors." + k));
    if (auto* f = section("floats"))
        for (auto& [k, v] : f->items()) {
            if (!v.is_number()) throw std::runtime_error(where + ": floats." + k + " is not a number");
            m->SetFloat(k, v.get<float>());
        }
    if (auto* t = section("textures"))
        for (auto& [k, v] : t->items()) {
            if (!v.is_string()) throw std::runtime_error(where + ": textures." + k + " is a resource path");
            auto tex = Resources::Load<Texture>(v.get<std::string>());
            // A texture that cannot be found fails the whole material, so the bad path shows at
            // load time rather than in a later draw.
            if (!tex)
                throw std::runtime_error(where + ": textures." + k + ": no texture '" + v.get<std::string>() +
                                         "'");
            m->SetTexture(k, tex);
        }
    return m;
}

// White leaves a colour unchanged when multiplied. HasColor tells an unset name from one set to
// white.
Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

// Null stands for an unset name, so callers must test the result before using it.
std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
