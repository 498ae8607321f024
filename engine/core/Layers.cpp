/*
 * Keeps one process-wide table of layer names, indexed by layer number, and translates between
 * names, numbers and bit masks. Names() fills the table with the built-in names on first use.
 * Configure then overwrites single slots from the project's settings, while ResetToDefaults
 * replaces the whole table.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount> Defaults() {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = Defaults();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    // Unnamed slots are skipped, otherwise an empty name would match the first of them. If two
    // layers share a name, the lower index wins.
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // With the built-in names, "Default" and "UI" give 1 << 0 | 1 << 5, which is 33.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void Layers::Configure(const Json& settings) {
    if (!settings.contains("layers")) return;
    for (auto& [index, name] : settings["layers"].items()) {
        int i = std::stoi(index);
        // An index outside 0 to 31 or a name that is not text is passed over and the slot keeps
        // its earlier name.
        if (i >= 0 && i < kCount && name.is_string()) Names()[i] = name.get<std::string>();
    }
}

void Layers::ConfigureFromProjectSettings() {
    if (auto settings = Resources::Load<TextAsset>("ProjectSettings"))
        Configure(Content::ParseJson(settings->text, "ProjectSettings.json"));
}

void Layers::ResetToDefaults() { Names() = Defaults(); }

}  // namespace engine
