#pragma once
// A one-line text field. A press selects it, which focuses it; while focused it takes the
// characters typed (Input::inputString), Backspace removes the last one, and a blinking caret
// follows the text. Pressing something else ends the editing (onEndEdit). IntegerNumber
// fields take only digits and one leading minus sign: anything else typed is dropped and the
// text stays as it was.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

enum class InputFieldContentType { Standard, IntegerNumber };

class InputField : public Selectable {
public:
    // The label that shows the text (and the caret while focused).
    Ref<Text> textComponent;
    InputFieldContentType contentType = InputFieldContentType::Standard;
    // Most characters the text may hold; 0 for no limit.
    int characterLimit = 0;
    // Caret blinks per second.
    float caretBlinkRate = 0.85f;
    EventOf<std::string> onValueChanged;
    EventOf<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text as given (no filtering), without raising onValueChanged.
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }

    void Start() override;
    void Update() override;
    void OnSelect() override;
    void OnDeselect() override;
    // A field hidden while focused gives Backspace back to the back key.
    void OnDisable() override;

private:
    // Whether `c` may follow the current text.
    bool Accepts(char c) const;
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
