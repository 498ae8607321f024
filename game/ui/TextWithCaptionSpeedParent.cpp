/*
 * Reveals a caption by turning elapsed real time into a character count. The BeginChangingCaption
 * forms all end in the one taking a text and a callback, which stores the text, its length and the
 * start time. Update then has UpdateText show the part due so far and calls ImmidiateEnd once the
 * count reaches the whole.
 */
#include "game/ui/TextWithCaptionSpeedParent.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/RichText.h"

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& newText, Action callback) {
    // Kept apart from text, which UpdateText may overwrite with the part revealed so far.
    currentText = newText;
    isChangingCaption = true;
    onEndChangingCaption.AddListener(ActionExtensions::OrEmpty(std::move(callback)));
    textLength = CharacterCount(newText);
    // Six characters at 0.05 seconds each take 0.3 seconds; an empty text takes none.
    timeUntilDisplay = intervalForCharacterDisplay * static_cast<float>(textLength);
    timeElapsed = engine::Time::realtimeSinceStartup();
    // No count equals -1, so the next Update draws even a count of 0.
    lastUpdateCharacter = -1;
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& newText, float interval) {
    BeginChangingCaption(newText, interval, Action());
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& newText, float interval,
                                                      Action callback) {
    // Set before the call because the total time is computed from it; it stays in force for later
    // calls that pass no interval.
    intervalForCharacterDisplay = interval;
    BeginChangingCaption(newText, std::move(callback));
}

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval) {
    BeginChangingCaption(text, interval, Action());
}

void TextWithCaptionSpeedParent::BeginChangingCaption(float interval, Action callback) {
    BeginChangingCaption(text, interval, std::move(callback));
}

void TextWithCaptionSpeedParent::BeginChangingCaption(const std::string& newText) {
    BeginChangingCaption(newText, Action());
}

void TextWithCaptionSpeedParent::BeginChangingCaption() { BeginChangingCaption(text, Action()); }

void TextWithCaptionSpeedParent::BeginChangingCaption(Action callback) {
    BeginChangingCaption(text, std::move(callback));
}

void TextWithCaptionSpeedParent::ImmidiateEnd() {
    // Cleared before the event, so a callback that begins another reveal leaves it running.
    isChangingCaption = false;
    onEndChangingCaption.Invoke();
    text = currentText;
}

void TextWithCaptionSpeedParent::Update() {
    if (!isChangingCaption) return;
    // An empty text (no time to take) counts as revealed at once.
    float shown =
        timeUntilDisplay > 0
            ? std::clamp((engine::Time::realtimeSinceStartup() - timeElapsed) / timeUntilDisplay, 0.0f, 1.0f)
            : 1.0f;
    // Rounds down: 0.12 seconds into a 0.3 second reveal of six characters, 0.4 * 6 = 2.4 shows 2.
    auto count = static_cast<int32_t>(shown * static_cast<float>(textLength));
    if (count == lastUpdateCharacter) return;
    UpdateText(currentText, count);
    lastUpdateCharacter = count;
    if (count == CharacterCount(currentText)) ImmidiateEnd();
}

int32_t TextWithCaptionSpeedParent::CharacterCount(const std::string& s) {
    int32_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) engine::NextCodePoint(s, i);
    return count;
}

std::string TextWithCaptionSpeedParent::FirstCharacters(const std::string& s, int32_t count) {
    size_t i = 0;
    // The index moves by whole code points, so the cut never splits a multi-byte character; a
    // count of zero or less gives an empty string.
    for (int32_t n = 0; n < count && i < s.size(); ++n) engine::NextCodePoint(s, i);
    return s.substr(0, i);
}

RADISH_COMPONENT(TextWithCaptionSpeedParent, engine::Text) {
    using Self = TextWithCaptionSpeedParent;
    t.Field("onEndChangingCaption", &Self::onEndChangingCaption)
        .Field("intervalForCharacterDisplay", &Self::intervalForCharacterDisplay)
        .Field("isChangingCaption", &Self::isChangingCaption)
        .Field("timeUntilDisplay", &Self::timeUntilDisplay)
        .Field("currentText", &Self::currentText)
        .Field("timeElapsed", &Self::timeElapsed)
        .Field("lastUpdateCharacter", &Self::lastUpdateCharacter)
        .Field("textLength", &Self::textLength)
        .Method("BeginChangingCaption",
                static_cast<void (Self::*)(const std::string&)>(&Self::BeginChangingCaption))
        .Method("ImmidiateEnd", &Self::ImmidiateEnd);
}
