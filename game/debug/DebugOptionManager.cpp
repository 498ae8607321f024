/*
 * Edits the live save record from a debug scene. Awake fills the two inputs from the record and
 * attaches the four buttons. The reset and avatar handlers change only the record in memory, while
 * OnBack applies the typed numbers, saves the whole record and returns to Main. Avatar changes
 * therefore reach storage with that save, not at the press.
 */
#include "game/debug/DebugOptionManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/data/Const.h"
#include "game/data/DateTimeBinary.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/TransitionManager.h"

namespace {

// Binds a member function to a button. An unassigned button is skipped, and the Ref makes a press
// do nothing once the manager is gone.
template <class F>
void OnClick(const engine::Ref<engine::Button>& button, DebugOptionManager* manager, F handler) {
    if (!button) return;
    button->onClick.AddListener([self = engine::Ref<DebugOptionManager>(manager), handler] {
        if (self) (self.get()->*handler)();
    });
}

void LoadScene(GameScenes scene) {
    if (auto* transitions = TransitionManager::Instance()) transitions->LoadScene(scene);
}

}  // namespace

std::optional<int32_t> DebugOptionManager::ParseWholeNumber(const std::string& text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" gives 12 and "-5" gives -5, but "12a", " 12", "+12", an
    // empty text and "3000000000", which overflows 32 bits, give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void DebugOptionManager::Awake() {
    const GameData& data = GameDataManager::GameData();
    // Filling the inputs without notifying keeps their change listeners from taking this for
    // typing.
    if (stageInputField) stageInputField->SetTextWithoutNotify(std::to_string(data.stage));
    if (coinInputField) coinInputField->SetTextWithoutNotify(std::to_string(data.coin));
    OnClick(resetButton, this, &DebugOptionManager::OnReset);
    OnClick(resetAvatarButton, this, &DebugOptionManager::OnResetAvatar);
    OnClick(releaseAvatarButton, this, &DebugOptionManager::OnReleaseAvatar);
    OnClick(backButton, this, &DebugOptionManager::OnBack);
}

void DebugOptionManager::OnReset() {
    GameDataManager::ResetData();
    // Loading the scene again runs Awake on the new record, so the inputs show its values instead
    // of the old ones.
    LoadScene(GameScenes::DebugOption);
}

void DebugOptionManager::OnResetAvatar() {
    GameData& data = GameDataManager::GameData();
    // The default avatar is both the one in use and the only one owned, so the record never points
    // at an avatar missing from its list.
    data.avatarId = Const::DefaultAvatarId;
    data.avatarIdList = {Const::DefaultAvatarId};
    // The new marks name owned avatars only.
    data.newAvatarIdList.clear();
}

void DebugOptionManager::OnReleaseAvatar() {
    auto* sheets = SpreadsheetDataManager::Instance();
    if (!sheets) return;
    GameData& data = GameDataManager::GameData();
    // Owned avatars are skipped, so pressing the button again adds no duplicates.
    for (const auto& avatar : sheets->GetBaseDataList<AvatarData>(Const::AvatarDataSheet))
        if (!data.HasAvatar(*avatar)) data.AddAvatar(*avatar);
}

void DebugOptionManager::OnBack() {
    GameData& data = GameDataManager::GameData();
    data.lastPlayTime = DateTimeBinary::NowUtc();
    auto typed = [](const engine::Ref<engine::InputField>& field) {
        return field ? ParseWholeNumber(field->text()) : std::nullopt;
    };
    // Each input is handled by itself, so a bad stage text does not stop a good coin text from
    // being applied. The stage passes through PlayableStage before it is stored.
    if (auto stage = typed(stageInputField))
        data.stage = GameData::PlayableStage(*stage);
    else
        engine::Log::Warning("DebugOptionManager: the stage is no whole number; it stays " +
                             std::to_string(data.stage));
    if (auto coin = typed(coinInputField))
        data.coin = std::max(0, *coin);
    else
        engine::Log::Warning("DebugOptionManager: the coins are no whole number; they stay " +
                             std::to_string(data.coin));
    // Saved before Main is loaded, so the record is stored with the typed values and the new play
    // time before the scene changes.
    GameDataManager::SaveGameData();
    LoadScene(GameScenes::Main);
}

RADISH_COMPONENT(DebugOptionManager, engine::Component) {
    t.Field("stageInputField", &DebugOptionManager::stageInputField)
        .Field("coinInputField", &DebugOptionManager::coinInputField)
        .Field("resetAvatarButton", &DebugOptionManager::resetAvatarButton)
        .Field("releaseAvatarButton", &DebugOptionManager::releaseAvatarButton)
        .Field("backButton", &DebugOptionManager::backButton)
        .Field("resetButton", &DebugOptionManager::resetButton);
}
