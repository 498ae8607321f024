#pragma once
// A headless world for the stage tests: the services the persistent object carries in the
// game, the stage sheets of a small test radish (two empty blocks on straight bodies), the
// desktop publisher SDK stand-in with quick test advertisements, and the small Main scene of
// tests/fixtures/stage, loaded for the stage of the save record.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/host/DesktopPublisherSdk.h"
#include "game/stage/GameManager.h"
#include "tests/support/TestWorld.h"

class Girl;
class RadishManager;

namespace stage_test {

class StageTestWorld : public engine::test::TestWorld {
public:
    // `fill`: how the stand-in answers advertisements ("fill", "nofill", "failshow", "closeearly").
    explicit StageTestWorld(const std::string& fill = "fill");
    ~StageTestWorld();

    // Background sheet rows, in order; four by default.
    void SetBackgroundRows(const std::vector<std::string>& colours);

    // Loads the test Main for `stage` (saved as the record's stage first) and finds its pieces.
    void LoadMain(int stage);
    GameManager* game = nullptr;
    Girl* girl = nullptr;
    RadishManager* radish = nullptr;

    // Starts the ad layer and waits until a video is ready.
    void StartAds();
    engine::DesktopPublisherSdk& Sdk() { return world.System<engine::DesktopPublisherSdk>(); }

    // The middle of the play field (no UI there) and the UI button in the lower left corner.
    static constexpr engine::Vector2 Field{375, 667};
    static constexpr engine::Vector2 OnButton{100, 100};
    void PressAndRelease(engine::Vector2 p);

    // A deadly part at the climber's place; it fails her within a frame or two (the next fixed step).
    void HitRoot() { Hit(FailCause::Root); }
    void Hit(FailCause cause);
    // HitRoot, then steps until the stage has failed.
    bool HitRootAndFail();
    // Steps until the climber's progress reaches `progress`.
    bool ClimbTo(float progress, int maxFrames = 3000);

    // The events of "analytics/<service>.jsonl" written so far, as names.
    static std::vector<std::string> EventNames(const std::string& service);
};

}  // namespace stage_test
