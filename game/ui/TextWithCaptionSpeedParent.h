#pragma once
// A label that reveals its text character by character, on real time, so the reveal goes on
// while the game is paused by the time scale. Characters are Unicode code points of the
// UTF-8 text (tags of rich text count as characters too).
//
//   caption->BeginChangingCaption("Hello!", [] { ShowNextButton(); });
//
// Each Begin adds its callback to onEndChangingCaption for good: a later reveal's end calls
// the earlier callbacks again. Pass no callback to add only the shared do-nothing one.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "util/ActionExtensions.h"

class TextWithCaptionSpeedParent : public engine::Text {
public:
    engine::Event onEndChangingCaption;
    float intervalForCharacterDisplay = 0.05f;  // seconds per character
    bool isChangingCaption = false;
    float timeUntilDisplay = 0;  // seconds for the whole text
    std::string currentText;
    float timeElapsed = 1;  // the real time at which the reveal began
    int32_t lastUpdateCharacter = -1;
    int32_t textLength = 0;

    bool IsChangingCaption() const { return isChangingCaption; }
    float TimeUnitlDisplay() const { return timeUntilDisplay; }

    void BeginChangingCaption(const std::string& text, Action callback);
    void BeginChangingCaption(const std::string& text, float interval);
    void BeginChangingCaption(const std::string& text, float interval, Action callback);
    void BeginChangingCaption(float interval);
    void BeginChangingCaption(float interval, Action callback);
    void BeginChangingCaption(const std::string& text);
    // The forms without text reveal the label's current text.
    void BeginChangingCaption();
    void BeginChangingCaption(Action callback);

    // Ends the reveal now: raises onEndChangingCaption, then shows the whole text.
    void ImmidiateEnd();

    void Update() override;

    // The number of characters `text` holds, as the reveal counts them.
    static int32_t CharacterCount(const std::string& text);
    // The first `count` characters of `text` (all of it when it holds fewer).
    static std::string FirstCharacters(const std::string& text, int32_t count);

protected:
    // Shows `displayCharacterCount` characters of `text`.
    virtual void UpdateText(const std::string& text, int32_t displayCharacterCount) = 0;
};
