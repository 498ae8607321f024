/*
 * Gives the avatar tests real game content to work on: sheet rows come through the game's own
 * loading and parsing calls, and the canvas is instantiated from a small inline prefab.
 */
#include "tests/content/avatars/AvatarTestSupport.h"

#include "engine/core/Content.h"
#include "game/audio/AnimationEventReceiver.h"
#include "game/data/JsonHelper.h"
#include "game/data/SpreadsheetDataManager.h"

namespace avatar_test {

std::vector<std::shared_ptr<AvatarData>> AvatarRows() {
    return JsonHelper::JsonToArray<AvatarData>(SpreadsheetDataManager::LoadData("AvatarData"), "AvatarData");
}

std::shared_ptr<int> CountSteps(engine::GameObject& model) {
    // The listener holds its own copy of this pointer, so the count stays valid while the model
    // can still fire, even if the caller drops its copy.
    auto steps = std::make_shared<int>(0);
    if (auto* receiver = model.GetComponent<AnimationEventReceiver>())
        receiver->onEvent1.AddListener([steps] { ++*steps; });
    return steps;
}

engine::GameObject* MakeCanvas() {
    engine::Prefab canvas{engine::Content::ParseJson(R"({"name": "Canvas", "layer": "UI",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"}]})",
                                                     "avatar test canvas"),
                          "avatar test canvas"};
    return engine::Content::Instantiate(canvas);
}

}  // namespace avatar_test
