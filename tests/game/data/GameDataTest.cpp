/*
 * Checks the rules of the player record and of the 64-bit time stamps it stores. Tests that build
 * a plain GameData first make a SaveTestWorld, because a new record takes its play times from that
 * world's clock; those that need a record without such values start from GameData::Blank(). Each
 * list in the record has two forms: a working vector that play changes, and an optional array that
 * is the stored form. PreSerialize copies the vectors into the arrays, and OnDeserialized rebuilds
 * the vectors from them. Moving w.now drives the cooldown and daily login checks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "game/data/DateTimeBinary.h"
#include "game/data/GameData.h"
#include "tests/game/data/SaveTestWorld.h"

namespace {

using namespace std::chrono_literals;

AvatarData Avatar(int id) {
    AvatarData a;
    a.id = id;
    return a;
}

// A tick is 100 ns. The Unix epoch lies 621355968000000000 ticks after year 1, and adding 2^62 for
// the UTC kind gives 5233041986427387904. The 2024 case is 1710072000 seconds later, which adds
// 17100720000000000 ticks.
TEST(DateTimeBinary, CountsTicksFromYearOneWithTheUtcKindInBit62) {
    using std::chrono::sys_days;
    using std::chrono::year;
    struct Case {
        std::chrono::system_clock::time_point utc;
        int64_t binary;
    } cases[] = {
        {std::chrono::system_clock::time_point{}, 5233041986427387904},  // 1970-01-01
        {sys_days(year(2024) / 3 / 10) + 12h, 5250142706427387904},
        {sys_days(year(1970) / 1 / 1) - 100ns, 5233041986427387903},  // one tick earlier, not rounded up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeBinary::ToBinary(c.utc), c.binary);
        EXPECT_EQ(DateTimeBinary::Kind(c.binary), DateTimeBinary::KindUtc);
        // The system clock can be finer than a tick, so the round trip is compared with the time
        // floored to ticks. Floor also goes downwards before 1970, where truncation would go up.
        EXPECT_EQ(DateTimeBinary::FromBinary(c.binary), std::chrono::floor<DateTimeBinary::Ticks>(c.utc));
    }
    // Zero carries no kind, so its text has no Z, while a UTC value ends in one. Adding 1234567
    // ticks to noon gives exactly the seven fraction digits .1234567.
    EXPECT_EQ(DateTimeBinary::Format(0), "0001-01-01 00:00:00.0000000");
    EXPECT_EQ(DateTimeBinary::Format(5250142706427387904 + 1234567), "2024-03-10 12:00:00.1234567Z");
}

TEST(GameData, NewRecordHoldsTheFirstLaunchValues) {
    SaveTestWorld w;
    GameData d;
    EXPECT_EQ(d.stage, 1);
    EXPECT_EQ(d.coin, 0);
    EXPECT_EQ(d.avatarId, Const::DefaultAvatarId);
    EXPECT_EQ(d.avatarIdList, (std::vector<int32_t>{Const::DefaultAvatarId}));
    EXPECT_TRUE(d.newAvatarIdList.empty());
    EXPECT_EQ(d.lastAdRewardTimeList, (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(d.beginPlayTime, 5250142706427387904) << "the test clock's now, UTC";
    EXPECT_EQ(d.lastPlayTime, d.beginPlayTime);
    EXPECT_EQ(d.lastPlayedVersion, Const::DefaultAppVersion);
}

// After loading, a record must own at least the default avatar and have at least three reward
// times. Absent and empty arrays are treated alike, {77} is padded to {77, 0, 0}, and a longer
// list such as {1, 2, 3, 4} is not cut.
TEST(GameData, OnDeserializedRebuildsTheListsAndRestoresTheirMinimum) {
    struct Case {
        const char* what;
        std::optional<std::vector<int32_t>> owned;
        std::optional<std::vector<int64_t>> times;
        std::vector<int32_t> ownedList;
        std::vector<int64_t> timeList;
    } cases[] = {
        {"absent arrays", std::nullopt, std::nullopt, {1}, {0, 0, 0}},
        {"empty arrays", std::vector<int32_t>{}, std::vector<int64_t>{}, {1}, {0, 0, 0}},
        {"one reward time", std::vector<int32_t>{5, 2}, std::vector<int64_t>{77}, {5, 2}, {77, 0, 0}},
        {"more than three times",
         std::vector<int32_t>{3},
         std::vector<int64_t>{1, 2, 3, 4},
         {3},
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        GameData d = GameData::Blank();
        d.avatarIdList = {42};  // stale lists are replaced, not merged
        d.avatarIdArray = c.owned;
        d.lastAdRewardTimeArray = c.times;
        d.newAvatarIdArray = std::vector<int32_t>{8};
        d.OnDeserialized();
        EXPECT_EQ(d.avatarIdList, c.ownedList) << c.what;
        EXPECT_EQ(d.lastAdRewardTimeList, c.timeList) << c.what;
        EXPECT_EQ(d.newAvatarIdList, (std::vector<int32_t>{8})) << c.what;
    }
}

// PlayableStage clamps to 1..kLast, so 0 and -5 give 1 and kLast + 1 gives kLast. StageAfter adds
// one within the same limit; for the largest int32 a plain 32-bit addition would overflow, so that
// input has its own check.
TEST(GameData, StagesAreHeldToThePlayableOnesAndTheNextStageSaturates) {
    constexpr int32_t kLast = Const::LastStage;
    struct Case {
        int64_t stage;
        int32_t playable;
    };
    for (Case c :
         {Case{1, 1}, Case{0, 1}, Case{-5, 1}, Case{std::numeric_limits<int32_t>::min(), 1},
          Case{kLast, kLast}, Case{kLast + 1, kLast}, Case{std::numeric_limits<int32_t>::max(), kLast}})
        EXPECT_EQ(GameData::PlayableStage(c.stage), c.playable) << c.stage;
    EXPECT_EQ(GameData::StageAfter(41), 42);
    EXPECT_EQ(GameData::StageAfter(kLast), kLast) << "the last stage is played again";
    EXPECT_EQ(GameData::StageAfter(std::numeric_limits<int32_t>::max()), kLast);
}

TEST(GameData, ImpossibleValuesAreNamedAndHeldToTheirRanges) {
    GameData record = GameData::Blank();
    record.stage = 12;
    EXPECT_EQ(record.ImpossibleValue(), "");
    record.coin = -1;
    EXPECT_EQ(record.ImpossibleValue(), "coin -1 is not from 0 to 1000000000");
    // The coin is still -1 here, so two members are out of range and the order of the checks
    // decides which one the message names.
    record.stage = 0;
    EXPECT_EQ(record.ImpossibleValue(), "stage 0 is not from 1 to 99999") << "the stage is named first";
    record.gachaCount = std::numeric_limits<int32_t>::max();
    // Clamping moves a bad value to the nearer end of its range: stage 0 to 1, coin -1 to 0, and
    // the gacha count down to kMaxCount.
    record.ClampValues();
    EXPECT_EQ(record.ImpossibleValue(), "");
    EXPECT_EQ(record.stage, 1);
    EXPECT_EQ(record.coin, 0);
    EXPECT_EQ(record.gachaCount, GameData::kMaxCount);
}

TEST(GameData, PreSerializeStoresCopiesOfTheLists) {
    GameData d = GameData::Blank();
    d.avatarIdList = {1, 6};
    d.PreSerialize();
    // A change made after PreSerialize must not show in the array; it takes another call to bring
    // the two forms together.
    d.avatarIdList.push_back(7);
    EXPECT_EQ(d.avatarIdArray, (std::vector<int32_t>{1, 6}));
    // Empty lists become arrays that are present and empty. An absent array would not compare
    // equal to an empty vector.
    EXPECT_EQ(d.newAvatarIdArray, std::vector<int32_t>{});
    EXPECT_EQ(d.lastAdRewardTimeArray, std::vector<int64_t>{});
}

TEST(GameData, AddAvatarOwnsOnceAndChangeAvatarWearsAndClearsTheNewMark) {
    SaveTestWorld w;
    GameData d;
    d.AddAvatar(Avatar(1));
    EXPECT_EQ(d.avatarIdList, (std::vector<int32_t>{1})) << "already owned: nothing changes";
    EXPECT_TRUE(d.newAvatarIdList.empty());

    d.AddAvatar(Avatar(5));
    d.AddAvatar(Avatar(3));
    // The repeated 5 must neither be owned twice nor marked new twice. Both lists keep the order
    // in which avatars were added.
    d.AddAvatar(Avatar(5));
    EXPECT_EQ(d.avatarIdList, (std::vector<int32_t>{1, 5, 3}));
    EXPECT_EQ(d.newAvatarIdList, (std::vector<int32_t>{5, 3}));
    EXPECT_TRUE(d.HasAvatar(Avatar(3)));
    EXPECT_FALSE(d.HasAvatar(Avatar(2)));

    d.ChangeAvatar(Avatar(5));
    EXPECT_EQ(d.avatarId, 5);
    EXPECT_EQ(d.newAvatarIdList, (std::vector<int32_t>{3}));
    d.ChangeAvatar(Avatar(1));
    EXPECT_EQ(d.avatarId, 1);
    EXPECT_EQ(d.newAvatarIdList, (std::vector<int32_t>{3})) << "wearing a seen avatar leaves the marks";

    d.newAvatarIdList = {3, 4, 3};  // a stored list may repeat an id
    d.ChangeAvatar(Avatar(3));
    EXPECT_EQ(d.newAvatarIdList, (std::vector<int32_t>{4, 3})) << "only the first mark goes";
}

TEST(GameData, RandomSwitchBelongsToTheAvatarCategoryOnly) {
    SaveTestWorld w;
    GameData d;
    // Setting the switch for None changes nothing, and asking for None gives false even while the
    // avatar switch is on.
    d.SetRandom(true, AvatarCategory::None);
    EXPECT_FALSE(d.isRandomAvatar);
    EXPECT_FALSE(d.GetRandom(AvatarCategory::Avatar));
    d.SetRandom(true, AvatarCategory::Avatar);
    EXPECT_TRUE(d.GetRandom(AvatarCategory::Avatar));
    EXPECT_FALSE(d.GetRandom(AvatarCategory::None));
    d.SetRandom(false, AvatarCategory::Avatar);
    EXPECT_FALSE(d.isRandomAvatar);
}

TEST(GameData, GachaCoinRewardCoolsDownForFiveSecondsOnTheWallClock) {
    SaveTestWorld w;
    GameData d;
    // The stored time is 0, which is year 1, so the five seconds are long over.
    EXPECT_TRUE(d.CheckAdReward(AdRewardType::GachaCoin)) << "never taken";
    d.ShowedAdReward(AdRewardType::GachaCoin);
    EXPECT_EQ(d.lastAdRewardTimeList[1], DateTimeBinary::ToBinary(w.now));
    auto shown = w.now;
    struct Case {
        std::chrono::milliseconds after;
        float low, high;
        bool available;
    } cases[] = {
        {0ms, 5.0f, 5.0f, false},          {1ms, 4.998f, 4.9995f, false}, {2500ms, 2.5f, 2.5f, false},
        {4999ms, 0.0009f, 0.0011f, false}, {5000ms, 0.0f, 0.0f, true},    {60000ms, -55.0f, -55.0f, true},
    };
    // The remaining time is 5 seconds minus the time since the reward, and the reward is available
    // once that is zero or less. After 2500 ms it is 2.5; after 60000 ms it is -55, not held at
    // zero. The bounds around 1 ms and 4999 ms leave room for float rounding.
    for (const Case& c : cases) {
        w.now = shown + c.after;
        float remaining = d.GetAdRewardRemainingTime(AdRewardType::GachaCoin);
        EXPECT_GE(remaining, c.low) << c.after.count() << " ms";
        EXPECT_LE(remaining, c.high) << c.after.count() << " ms";
        EXPECT_EQ(d.CheckAdReward(AdRewardType::GachaCoin), c.available) << c.after.count() << " ms";
        // The Avatar reward has no wait: it reports -1 and stays available at each of these times.
        EXPECT_EQ(d.GetAdRewardRemainingTime(AdRewardType::Avatar), -1.0f);
        EXPECT_TRUE(d.CheckAdReward(AdRewardType::Avatar));
    }
    w.now = shown - 10s;  // the clock was set back: the wait grows, it never goes negative
    // The elapsed time is now -10 seconds, and 5 - (-10) gives 15.
    EXPECT_FLOAT_EQ(d.GetAdRewardRemainingTime(AdRewardType::GachaCoin), 15.0f);
    EXPECT_THROW(d.ShowedAdReward(AdRewardType::Count), std::out_of_range);
}

// Runs the body with the process's time zone set to `tz`, then puts the old one back.
template <class Body>
void InTimeZone(const char* tz, Body body) {
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may change or free what getenv returned. After that, the
    // old pointer serves only to tell an unset TZ from a set one, as the two are put back
    // differently.
    std::string saved = old ? old : "";
    setenv("TZ", tz, 1);
    // The C library takes up a changed TZ here; the last call does the same for the restored
    // value.
    tzset();
    body();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(GameData, FirstLoginOfTheDayFollowsTheLocalCalendar) {
    SaveTestWorld w;
    using std::chrono::sys_days;
    using std::chrono::year;
    auto at = [](int day, int hour) { return sys_days(year(2024) / 3 / day) + std::chrono::hours(hour); };
    // POSIX zone texts give the offset to add to local time to reach UTC, so JST-9 is nine hours
    // ahead of UTC. The pair 14:00 and 16:00 UTC is one day in UTC but two in Japan. A login is
    // the first only on a later local day, not merely on a different one.
    struct Case {
        const char* tz;
        std::chrono::system_clock::time_point last, now;
        bool first;
    } cases[] = {
        {"UTC0", at(10, 14), at(10, 16), false},
        {"JST-9", at(10, 14), at(10, 16), true},  // 23:00 and then 01:00 the next day in Tokyo
        {"UTC0", at(10, 23), at(11, 1), true},
        {"JST-9", at(10, 23), at(11, 1), false},  // both on the 11th in Tokyo
        {"UTC0", at(12, 0), at(11, 0), false},    // the clock went back
    };
    for (const Case& c : cases)
        InTimeZone(c.tz, [&] {
            GameData d;
            d.lastPlayTime = DateTimeBinary::ToBinary(c.last);
            w.now = c.now;
            EXPECT_EQ(d.IsTodayFirstLogin(), c.first)
                << c.tz << " " << DateTimeBinary::Format(d.lastPlayTime);
        });

    GameData never = GameData::Blank();
    EXPECT_TRUE(never.IsTodayFirstLogin()) << "a last play time of 0 is year 1";

    // A new record's last play time is the world's present time, so it falls on the current day.
    GameData today;
    EXPECT_FALSE(today.IsTodayFirstLogin());
    // Storing false turns the daily check off. The same record then gives the other answer, so the
    // switch is looked up during the call and not kept in the record.
    MelvraStorageManager::Save(MelvraStorageFilename::Settings_Data, "DebugDailyBonusCheck", false);
    EXPECT_TRUE(today.IsTodayFirstLogin()) << "the testers' switch makes every login the first";
}

}  // namespace
