/*
 * Draws an ImGui panel whose fields read and write the game's own data, with no copy kept here.
 * Each Draw reads the current values, and an edit goes through a setter that stores it, saves it
 * and then raises propertyChanged. Coins and stage live in the save record, the ad switch in the
 * player preferences.
 */
#include "game/debug/DebugPanelOptions.h"

#include <imgui.h>

#include "engine/host/BuildSettings.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/render/DebugOverlay.h"
#include "game/data/GameDataManager.h"
#include "game/flow/TransitionManager.h"
#include "game/meta/CoinManager.h"
#include "game/ui/UITip.h"

DebugPanelOptions& DebugPanelOptions::Current() {
    static DebugPanelOptions current;
    return current;
}

void DebugPanelOptions::OnStartup() {
    if (!engine::BuildSettings::DebugEntryPoints()) return;
    // The flag lasts for the whole process, so calling this again does not add a second panel.
    static bool added = false;
    if (added) return;
    added = true;
    engine::DebugOverlay::AddPanel("Options", [] { Current().Draw(); });
}

int32_t DebugPanelOptions::coin() const { return GameDataManager::GameData().coin; }

void DebugPanelOptions::SetCoin(int32_t value) {
    GameDataManager::GameData().coin = value;
    // The coin manager, when there is one, is told separately, since writing the record's field
    // does not notify it.
    if (auto* coins = CoinManager::Instance()) coins->ChangeCoin(value);
    GameDataManager::SaveGameData();
    OnPropertyChanged(CoinName);
}

int32_t DebugPanelOptions::stage() const { return GameDataManager::GameData().stage; }

void DebugPanelOptions::SetStage(int32_t value) {
    // Rejected before anything is touched: 0 or less neither saves, notifies nor reloads.
    if (value <= 0) return;
    GameDataManager::GameData().stage = GameData::PlayableStage(value);
    GameDataManager::SaveGameData();
    OnPropertyChanged(StageName);
    if (auto* transitions = TransitionManager::Instance()) transitions->LoadScene(GameScenes::Main);
}

// The preference is the inverse of the switch: 0 or no entry means ads are on, 1 means off.
bool DebugPanelOptions::adSwitch() const { return engine::PlayerPrefs::GetInt(NoADKey, 0) == 0; }

void DebugPanelOptions::SetAdSwitch(bool on) {
    engine::PlayerPrefs::SetInt(NoADKey, on ? 0 : 1);
    engine::PlayerPrefs::Save();
    OnPropertyChanged(AdSwitchName);
}

// Numbers are applied when their field is left (or Enter pressed), so that typing "12" does
// not load stage 1 first.
void DebugPanelOptions::Draw() {
    int value = coin();
    ImGui::InputInt(CoinName.c_str(), &value);
    // The query refers to the item submitted last, so it has to stay directly after its own input.
    if (ImGui::IsItemDeactivatedAfterEdit()) SetCoin(value);
    value = stage();
    ImGui::InputInt(StageName.c_str(), &value);
    if (ImGui::IsItemDeactivatedAfterEdit()) SetStage(value);
    bool on = adSwitch();
    if (ImGui::Checkbox(AdSwitchName.c_str(), &on)) SetAdSwitch(on);
    if (ImGui::Button("Show the failed-video tip")) UITip::ShowFailedVideoTip();
}
