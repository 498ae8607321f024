// The streak behind the climber shows only while she climbs a speed-up band.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/climb/Girl.h"
#include "game/climb/GirlSpeedTrail.h"
#include "tests/support/TestWorld.h"
#include "util/LimitTrailRenderer.h"

namespace {

using engine::GameObject;

TEST(GirlSpeedTrail, ShowsOnlyWhileSheClimbsASpeedUpBand) {
    engine::test::TestWorld w;
    GameObject* climber = GameObject::Create("Girl");
    auto* girl = climber->AddComponent<Girl>();
    GameObject* streak = GameObject::Create("SpeedTrail");
    streak->transform()->SetParent(climber->transform());
    // The streak begins hidden, so the first row can pass only if GirlSpeedTrail switches its
    // object on.
    streak->SetActive(false);
    auto* trail = streak->AddComponent<LimitTrailRenderer>();
    auto* speedTrail = climber->AddComponent<GirlSpeedTrail>();
    speedTrail->girl = girl;
    speedTrail->trail = trail;

    struct Case {
        bool climbing, failed;
        GirlState state;
        bool shows;
    } cases[] = {
        {true, false, GirlState::SpeedUp, true},
        {false, false, GirlState::SpeedUp, false},  // clinging on the band
        {true, false, GirlState::Default, false},
        {true, false, GirlState::Honey, false},
        {true, true, GirlState::SpeedUp, false},  // she failed on it
        {true, false, GirlState::SpeedUp, true},
    };
    // The rows share one world and run in order, each starting from the visibility the previous
    // row left. The second row therefore proves a switch off, and the last proves that the streak
    // comes back after four hidden rows.
    for (const Case& c : cases) {
        // Writing the fields directly allows pairs such as climbing and failed at once, and the
        // single step gives the component a frame to react.
        girl->isClimbing = c.climbing;
        girl->isFailed = c.failed;
        girl->girlState = c.state;
        w.Step();
        EXPECT_EQ(streak->activeSelf(), c.shows) << "climbing " << c.climbing << ", failed " << c.failed
                                                 << ", state " << static_cast<int>(c.state);
    }
    // Relies on the last row leaving the streak shown.
    w.Step(5);
    EXPECT_GE(trail->worldList().size(), 5u) << "the shown streak takes samples";
}

}  // namespace
