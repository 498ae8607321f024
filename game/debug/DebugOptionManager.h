#pragma once
// The debug scene DebugOption: the stage and coins typed in (applied by back), a reset to a
// new save record, the avatars reset to the default one or all granted, and back to Main.
// A stage or coin text that is no whole number leaves that value as it was.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

class DebugOptionManager : public engine::Component {
public:
    engine::Ref<engine::InputField> stageInputField;
    engine::Ref<engine::InputField> coinInputField;
    engine::Ref<engine::Button> resetAvatarButton;
    engine::Ref<engine::Button> releaseAvatarButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> resetButton;

    // The inputs show the save record's values; the buttons are attached.
    void Awake() override;

    // A new default record in memory (not saved), and the scene again.
    void OnReset();
    void OnResetAvatar();
    void OnReleaseAvatar();
    // The typed values (stage at least 1, coins at least 0), now as the last play time, saved; Main.
    void OnBack();

    // The whole decimal number `text` holds, or nothing.
    static std::optional<int32_t> ParseWholeNumber(const std::string& text);
};
