/*
 * Edits a string from each frame's typed input while the field is focused, and mirrors it with a
 * blinking caret into a label. OnSelect opens the editing, Update applies the keys and raises
 * onValueChanged, and OnDeselect closes it and raises onEndEdit. The value lives in text_; Show
 * appends the caret only to the copy it hands to the label.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr const char* kCaret = "|";

// Drops the last UTF-8 character, not only its last byte.
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        // Bytes of the form 10xxxxxx continue a character, so popping goes on until a lead byte or
        // plain ASCII is gone: for C3 A9 both bytes go, for "a" just one.
        const auto byte = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((byte & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    Show();
}

void InputField::Start() {
    // Content may author the text on the label.
    if (text_.empty() && textComponent) text_ = textComponent->text;
    Show();
}

bool InputField::Accepts(char c) const {
    if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) return false;
    // Control codes are dropped. The cast matters where char is signed: UTF-8 bytes from 0x80 up
    // would otherwise be negative and fail the test.
    if (contentType == InputFieldContentType::Standard) return static_cast<unsigned char>(c) >= 0x20;
    return (c >= '0' && c <= '9') || (c == '-' && text_.empty());
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    const std::string before = text_;
    // Backspace goes before the typed characters, so "ab" with Backspace and "c" in one frame
    // becomes "ac".
    if (Input::GetKeyDown(KeyCode::Backspace)) PopCharacter(text_);
    for (char c : Input::inputString())
        if (Accepts(c)) text_ += c;
    // Runs even when nothing was typed, because the caret depends on the time.
    Show();
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (IsInteractable()) focused_ = true;
    Input::SetTextFieldFocused(focused_);
    Show();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // A field that was selected while not interactable never gained focus, so it ends without
    // onEndEdit.
    if (!focused_) return;
    focused_ = false;
    Input::SetTextFieldFocused(false);
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    if (focused_) Input::SetTextFieldFocused(false);
    Selectable::OnDisable();
}

void InputField::Show() {
    if (!textComponent) return;
    // The caret shows for the first half of each cycle: at a rate of 0.85 a cycle lasts about 1.18
    // seconds, with the caret on for 0.59.
    const bool caretOn = focused_ && std::fmod(Time::unscaledTime() * caretBlinkRate, 1.0f) < 0.5f;
    textComponent->SetText(caretOn ? text_ + kCaret : text_);
}

}  // namespace engine

RADISH_ENUM(engine::InputFieldContentType, "Standard", "IntegerNumber");

namespace engine {
RADISH_COMPONENT(InputField, Selectable) {
    t.Field("textComponent", &InputField::textComponent)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
}
}  // namespace engine
