/*
 * Sets up a small playable game and drives it frame by frame for the stage tests. The constructor
 * writes the advertisement settings, points the resources at the fixtures and creates the
 * persistent services with their sheets, which the scene needs when it loads. LoadMain then saves
 * the wanted stage, loads Main and fetches the `game`, `girl` and `radish` pointers that the
 * hitting and climbing helpers use, so it has to run before them. Those pointers belong to the
 * scene loaded last and go stale when Main is loaded again. The waiting helpers step the world up
 * to a frame limit.
 */
#include "tests/game/stage/StageTestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/RenderSystem.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/climb/FailCollider.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishManager.h"
#include "game/climb/StageProgress.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/TransitionManager.h"
#include "game/meta/AdManager.h"
#include "game/ui/BackButtonManager.h"
#include "sdk/KelvixSDKManager.h"
#include "sdk/analytics/AnalyticsLines.h"

namespace stage_test {
namespace {

// Sheets hold their rows by shared pointer, so a row built as a plain value is moved into one
// here.
template <class T>
std::shared_ptr<T> Row(T row) {
    return std::make_shared<T>(std::move(row));
}

// `value` is the stage to clear for a StageClear avatar; the other conditions used here pass 0.
AvatarData Avatar(int id, AcquisitionCondition condition, int value) {
    AvatarData a;
    a.id = id;
    a.templateName = "StageGirl";
    a.acquisitionCondition = static_cast<int>(condition);
    a.value = value;
    return a;
}

}  // namespace

StageTestWorld::StageTestWorld(const std::string& fill) {
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before any service exists to read it. `fill` goes into the JSON as it is and has to be a
    // plain word without quotes.
    std::ofstream(dataDir / "test-ads.json")
        << R"({"fill": ")" << fill << R"(", "loadDelay": 0.1, "videoSeconds": 1, "interstitialSeconds": 1})";
    // The override belongs to the host and not to this world, so the destructor has to take it
    // back or later tests would inherit it.
    engine::Host::SetNetworkReachableOverride(true);
    engine::Resources::SetRoots({RADISH_TEST_FIXTURES_DIR "/stage", RADISH_TEST_FIXTURES_DIR "/climb",
                                 RADISH_TEST_FIXTURES_DIR, RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR});

    world.System<engine::RenderSystem>().enabled = false;  // no pixels are looked at here

    engine::GameObject* services = engine::GameObject::Create("Services");
    // Without this, LoadScene would destroy the services together with the previous scene, and the
    // sheets filled below with them.
    engine::DontDestroyOnLoad(services);
    services->AddComponent<TransitionManager>();
    services->AddComponent<BackButtonManager>();
    services->AddComponent<SoundManager>();
    services->AddComponent<VibrationManager>();
    services->AddComponent<AdManager>();
    auto* sheets = services->AddComponent<SpreadsheetDataManager>();

    // Stage-clear avatars at stages 5, 10 and 20, two gacha avatars.
    sheets->dataDictionary[Const::AvatarDataSheet] = {Row(Avatar(1, AcquisitionCondition::Default, 0)),
                                                      Row(Avatar(2, AcquisitionCondition::StageClear, 5)),
                                                      Row(Avatar(3, AcquisitionCondition::StageClear, 10)),
                                                      Row(Avatar(4, AcquisitionCondition::Gacha, 0)),
                                                      Row(Avatar(5, AcquisitionCondition::StageClear, 20)),
                                                      Row(Avatar(6, AcquisitionCondition::Gacha, 0))};
    // Every stage: two empty blocks, so four straight bodies and the goal at 19.2 x 2.5 = 48.
    StageData stage;
    stage.id = 1;
    stage.stage = 1;
    // The same block twice. With this as the only stage row, every stage number a test loads gets
    // the same short climb.
    stage.stageBlockIds = "1,1";
    stage.blockCount = 0;
    sheets->dataDictionary[Const::StageDataSheet] = {Row(stage)};
    StageBlockData block;
    block.id = 1;
    block.templateName = "StageEmpty";
    sheets->dataDictionary[Const::StageBlockDataSheet] = {Row(block)};
    SetBackgroundRows({"#102030", "#405060", "#708090", "#A0B0C0"});
}

StageTestWorld::~StageTestWorld() { engine::Host::SetNetworkReachableOverride(std::nullopt); }

// Replaces the whole sheet, with ids counting from 1 in the order given: two colours give rows 1
// and 2. It goes through the SpreadsheetDataManager instance, so the constructor calls it only
// after adding that service.
void StageTestWorld::SetBackgroundRows(const std::vector<std::string>& colours) {
    RecordList rows;
    for (size_t i = 0; i < colours.size(); ++i) {
        BackgroundData row;
        row.id = static_cast<int>(i) + 1;
        row.backgroundColor = colours[i];
        rows.push_back(Row(row));
    }
    SpreadsheetDataManager::Instance()->dataDictionary[Const::BackgroundDataSheet] = rows;
}

// The stage is saved before the scene loads, since Main takes its stage from the record. Anything
// else a test has set in the record is saved along with it. A failed ASSERT ends only this
// function, leaving the caller to go on with pointers that may be null.
void StageTestWorld::LoadMain(int stage) {
    GameDataManager::GameData().stage = stage;
    GameDataManager::SaveGameData();
    LoadScene("Main");
    Step();  // Start runs in the first frame
    game = world.FindObjectOfType<GameManager>();
    girl = world.FindObjectOfType<Girl>();
    radish = world.FindObjectOfType<RadishManager>();
    ASSERT_TRUE(game && girl && radish);
    ASSERT_EQ(game->CurrentState(), GameState::Title);
}

// The settings give a load delay of 0.1 s, well within the 120 frames. With a `fill` that never
// loads a video, this wait would fail the test.
void StageTestWorld::StartAds() {
    KelvixSDKManager::Instance()->initAdsSDK();
    ASSERT_TRUE(StepUntil([&] { return Sdk().RewardedVideoLoaded(); }, 120));
}

void StageTestWorld::PressAndRelease(engine::Vector2 p) {
    Press(p);
    Release(p);
    Step();
}

// Needs LoadMain first, for the climber and for the radish's edges. The part is a trigger laid
// right on the climber, so the contact comes from the physics step and not from this call; the
// world has to be stepped before anything happens.
void StageTestWorld::Hit(FailCause cause) {
    engine::GameObject* root = engine::GameObject::Create("RootTip");
    // On a body, as a block's roots are, so that a continue clears it.
    root->transform()->SetParent(radish->Edges().front().first.get());
    root->transform()->SetPosition(girl->transform()->position());
    root->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
    root->AddComponent<FailCollider>()->cause = cause;
}

// Returns false if the stage has not failed within 5 frames, for example when a continue is
// offered first.
bool StageTestWorld::HitRootAndFail() {
    HitRoot();
    return StepUntil([&] { return game->CurrentState() == GameState::Fail; }, 5);
}

// Returns false when the frames run out first, as when she has stopped climbing; callers should
// assert on the result.
bool StageTestWorld::ClimbTo(float progress, int maxFrames) {
    return StepUntil([&] { return game->stageProgress->Progress() >= progress; }, maxFrames);
}

// A service that has written nothing yet has no file to read, and the list comes back empty.
// Parsing runs with exceptions off, so a broken or half-written line gives a value that is not an
// object and is passed over, as is an object without "event". The names keep the order of the
// file.
std::vector<std::string> StageTestWorld::EventNames(const std::string& service) {
    std::ifstream in(AnalyticsLines::FileOf(service));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("event")) names.push_back(json["event"].get<std::string>());
    }
    return names;
}

}  // namespace stage_test
