/*
 * Turns the end of an attempt into three lines of text. Show rounds the progress down to a whole
 * percent, hands it to StageBest, and uses the best returned from before this attempt to choose
 * between the plain and the new-best wording. SetWord does the writing for all three texts.
 */
#include "game/stage/FailScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/data/StageBest.h"
#include "game/lang/LanguageManager.h"
#include "util/Format.h"

int FailScreen::WordIdOf(FailCause cause) {
    switch (cause) {
        case FailCause::FarmHand:
            return FarmHandWordId;
        case FailCause::Bird:
            return BirdWordId;
        case FailCause::Thrown:
            return ThrownWordId;
        case FailCause::Worm:
            return WormWordId;
        case FailCause::Fall:
            return FellOffWordId;
        case FailCause::Root:
            break;
    }
    // Root leaves the switch to land here, so a value outside the enum also reads as a root.
    // Having no default case lets the compiler warn when a new cause is not handled.
    return RootWordId;
}

int FailScreen::PercentOf(float progress) {
    // A hair of tolerance so that 0.35 reads 35, not 34.
    const int percent = static_cast<int>(std::floor(progress * 100 + 1e-3f));
    // Progress slightly outside its range still gives a valid figure: -0.02 reads 0 and 1.03 reads
    // 100.
    return std::clamp(percent, 0, 100);
}

void FailScreen::Show(FailCause cause, float progress, int stage) {
    const int percent = PercentOf(progress);
    // The earlier best has to come from this call, as the same call may replace it. With 40
    // before, 55 shows as a new best of 55, while 30 or 40 shows the best of 40. A first attempt
    // has no earlier best and shows its own percent in the plain wording.
    const std::optional<int> before = StageBest::Keep(stage, percent);
    SetWord(causeText, WordIdOf(cause), std::nullopt);
    SetWord(climbedText, ClimbedWordId, percent);
    if (before && percent > *before)
        SetWord(bestText, NewBestWordId, percent);
    else
        SetWord(bestText, BestWordId, before.value_or(percent));
}

void FailScreen::SetWord(const engine::Ref<engine::Text>& text, int wordId, std::optional<int> percent) {
    LanguageManager* language = LanguageManager::Instance();
    // Without the text or the language manager the text keeps what it had.
    if (!text || !language) return;
    const std::string word = language->GetWordUI(wordId);
    // A word without a percent is set as it is, without passing through Format.
    text->SetText(percent ? Format(word, *percent) : word);
}

RADISH_COMPONENT(FailScreen, engine::Component) {
    t.Field("causeText", &FailScreen::causeText)
        .Field("climbedText", &FailScreen::climbedText)
        .Field("bestText", &FailScreen::bestText);
}
