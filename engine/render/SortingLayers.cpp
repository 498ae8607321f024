/*
 * Keeps one program-wide list of layer names and turns a name into its position there. The three
 * queries pass through EnsureConfigured before they touch the list, while Configure and Reset
 * replace it outright. A reference from Names() therefore shows later changes too.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
struct State {
    bool configured = false;
    std::vector<std::string> names{"Default"};
};
State& S() {
    static State s;
    return s;
}
void EnsureConfigured() {
    if (S().configured) return;
    // Set before the load, so when there is no settings asset the list stays at "Default" alone
    // and later queries do not look for it again until Reset.
    S().configured = true;
    if (auto settings = Resources::Load<TextAsset>("ProjectSettings"))
        SortingLayers::Configure(Content::ParseJson(settings->text, "ProjectSettings.json"));
}
}  // namespace

void SortingLayers::Configure(const Json& settings) {
    S().configured = true;
    S().names = {};
    if (settings.contains("sortingLayers")) {
        const Json& list = settings["sortingLayers"];
        if (!list.is_array())
            throw std::runtime_error("ProjectSettings.json: \"sortingLayers\" must be a list of names");
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string())
                throw std::runtime_error("ProjectSettings.json: sortingLayers[" + std::to_string(i) +
                                         "] is not a name");
            S().names.push_back(list[i].get<std::string>());
        }
    }
    if (std::find(S().names.begin(), S().names.end(), "Default") == S().names.end())
        S().names.push_back("Default");
}

void SortingLayers::Reset() {
    S().configured = false;
    S().names = {"Default"};
}

// With the names Background, Default, UI, "UI" ranks 2 and an unknown "Fog" ranks 1, the place of
// "Default". A name listed twice ranks by its first place.
int SortingLayers::Rank(std::string_view name) {
    EnsureConfigured();
    auto& n = S().names;
    auto it = std::find(n.begin(), n.end(), name);
    if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
    return static_cast<int>(it - n.begin());
}

bool SortingLayers::Exists(std::string_view name) {
    EnsureConfigured();
    return std::find(S().names.begin(), S().names.end(), name) != S().names.end();
}

const std::vector<std::string>& SortingLayers::Names() {
    EnsureConfigured();
    return S().names;
}

}  // namespace engine
