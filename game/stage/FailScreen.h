#pragma once
// The fail screen's story of the attempt: what got her (a root, a farm hand, a bird, a thrown
// object, a worm, or the fall), how far she climbed, and her best on the stage, which this
// attempt may raise. The words are the interface words of the current language.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/climb/StageTypes.h"

namespace engine {
class Text;
}

class FailScreen : public engine::Component {
public:
    // Interface word ids.
    static constexpr int FellOffWordId = 307;
    static constexpr int RootWordId = 308;
    static constexpr int FarmHandWordId = 309;
    static constexpr int ClimbedWordId = 311;  // "You climbed {0}%!"
    static constexpr int BirdWordId = 313;
    static constexpr int ThrownWordId = 314;
    static constexpr int WormWordId = 315;
    static constexpr int BestWordId = 316;     // "Best: {0}%"
    static constexpr int NewBestWordId = 317;  // "New best: {0}%!"

    engine::Ref<engine::Text> causeText;
    engine::Ref<engine::Text> climbedText;
    engine::Ref<engine::Text> bestText;

    static int WordIdOf(FailCause cause);
    // The whole percent of the stage climbed, 0 to 100.
    static int PercentOf(float progress);

    // Fills the texts for a fail by `cause` at `progress` (0 to 1) of `stage`, and keeps the
    // percentage as the stage's best when it beats it.
    void Show(FailCause cause, float progress, int stage);

private:
    static void SetWord(const engine::Ref<engine::Text>& text, int wordId, std::optional<int> percent);
};
