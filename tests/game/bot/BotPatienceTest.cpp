#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/bot/BotPatience.h"

namespace {

// One frame of an attempt: the time, how far up she is and the seconds she clung since the last.
struct Frame {
    float now, climbed, clung;
};

// Plays the frames from a start at time 0, 10 units up.
BotPatience Play(const std::vector<Frame>& frames) {
    BotPatience patience;
    patience.Start(0, 10);
    for (auto& f : frames) patience.Update(f.now, f.climbed, f.clung);
    return patience;
}

// Waiting at `climbed` from `from` to `to` seconds, clinging all the while.
std::vector<Frame> Wait(float from, float to, float climbed) {
    std::vector<Frame> frames;
    int steps = static_cast<int>(std::lround((to - from) * 10));
    for (int i = 1; i <= steps; ++i) frames.push_back({from + 0.1f * static_cast<float>(i), climbed, 0.1f});
    return frames;
}

std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(BotPatience, GrowsImpatientAfterWaitingLongAtOneSpotAndGetsOverItOnlyByClimbingOn) {
    struct Case {
        std::string what;
        std::vector<Frame> frames;
        float now;
        bool impatient;
    };
    std::vector<Case> cases = {
        {"waiting just short of her patience", Wait(0, 9.8f, 10), 9.8f, false},
        {"waiting as long as her patience", Wait(0, 10, 10), 10, true},
        {"creeping up less than a headway", Wait(0, 5, 10) + Wait(5, 10, 11.4f), 10, true},
        {"a headway up at 8.1 s: a new wait", Wait(0, 8, 10) + Wait(8, 18, 11.6f), 18, false},
        {"and that one runs out in turn", Wait(0, 8, 10) + Wait(8, 18.1f, 11.6f), 18.1f, true},
    };
    for (auto& c : cases) EXPECT_EQ(Play(c.frames).Impatient(c.now), c.impatient) << c.what;
}

TEST(BotPatience, GivesUpClingingAfterAMinuteOfItInAllAndStartsAfreshEachAttempt) {
    // Waits of 9.9 s, each ended by a climb on: never impatient, but in the seventh she has clung
    // for a minute in all.
    std::vector<Frame> frames;
    for (int i = 0; i < 7; ++i) {
        frames = frames + Wait(static_cast<float>(i) * 10, static_cast<float>(i) * 10 + 9.9f, 10 + 2.0f * i);
        frames.push_back({static_cast<float>(i) * 10 + 10, 12 + 2.0f * i, 0});
    }
    BotPatience patience;
    patience.Start(0, 10);
    for (auto& f : frames) {
        patience.Update(f.now, f.climbed, f.clung);
        EXPECT_FALSE(patience.Impatient(f.now)) << "at " << f.now;
        if (f.now < 60) {
            EXPECT_FALSE(patience.GivenUp()) << "at " << f.now;
        }
    }
    EXPECT_TRUE(patience.GivenUp());
    patience.Start(100, 30);
    EXPECT_FALSE(patience.GivenUp());
    EXPECT_FALSE(patience.Impatient(100));
}

}  // namespace
