#include "tests/content/avatars/AvatarTestSupport.h"

#include "engine/core/Content.h"
#include "engine/core/Registry.h"
#include "game/data/JsonHelper.h"
#include "game/data/SpreadsheetDataManager.h"

namespace avatar_test {

// Answers the climbing animation's step event the way the climber's receiver does.
class StepCounter : public engine::Component {
public:
    int steps = 0;
    void OnEvent1() { ++steps; }
};

RADISH_COMPONENT(StepCounter, engine::Component) { t.Method("OnEvent1", &StepCounter::OnEvent1); }

std::vector<std::shared_ptr<AvatarData>> AvatarRows() {
    return JsonHelper::JsonToArray<AvatarData>(SpreadsheetDataManager::LoadData("AvatarData"), "AvatarData");
}

int& CountSteps(engine::GameObject& model) { return model.AddComponent<StepCounter>()->steps; }

engine::GameObject* MakeCanvas() {
    engine::Prefab canvas{engine::Content::ParseJson(R"({"name": "Canvas", "layer": "UI",
        "components": [{"type": "RectTransform"}, {"type": "Canvas"}]})", "avatar test canvas"),
                          "avatar test canvas"};
    return engine::Content::Instantiate(canvas);
}

}  // namespace avatar_test
