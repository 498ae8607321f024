/*
 * Keeps the rules of a player's progress record: which avatars are owned, new or worn, when a
 * reward may be taken again, whether a new day has begun and which numbers are possible. The
 * methods work on the lists, not on the stored arrays, so PreSerialize must run before a write and
 * OnDeserialized after a read. Time comes from the host's clock. Changes stay in memory until the
 * record's owner writes it.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/host/Host.h"
#include "game/data/Const.h"
#include "game/data/DateTimeBinary.h"
#include "game/data/MelvraStorageManager.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// The local calendar day of a stored date-time, as a day count. Instants that a nanosecond clock
// cannot hold (before 1678 or after 2261) take today's offset: only their being long past matters.
int64_t LocalDay(int64_t binary, std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    auto t = DateTimeBinary::FromBinary(binary);
    // The day's margin keeps the cast back to the clock's own duration away from its limits, where
    // it would overflow.
    auto oldest = time_point_cast<DateTimeBinary::Ticks>(system_clock::time_point::min()) + hours(24);
    auto newest = time_point_cast<DateTimeBinary::Ticks>(system_clock::time_point::max()) - hours(24);
    system_clock::time_point at = t > oldest && t < newest ? time_point_cast<system_clock::duration>(t) : now;
    // The offset is added before the division: 20:00 UTC with an offset of 32400 seconds is 05:00
    // of the next day and counts as that day.
    int64_t ticks =
        (binary & DateTimeBinary::TicksMask) + engine::Host::LocalUtcOffsetSeconds(at) * kTicksPerSecond;
    return ticks / kTicksPerDay;
}

template <class T>
std::vector<T> CopyOrEmpty(const std::optional<std::vector<T>>& array) {
    return array ? *array : std::vector<T>{};
}

}  // namespace

// Members are initialised in declaration order, so beginPlayTime is set before lastPlayTime copies
// it and both hold the same tick. The stored arrays stay absent until PreSerialize.
GameData::GameData()
    : beginPlayTime(DateTimeBinary::NowUtc()),
      lastPlayedVersion(Const::DefaultAppVersion),
      lastPlayTime(beginPlayTime),
      stage(1),
      avatarId(Const::DefaultAvatarId),
      avatarIdList{Const::DefaultAvatarId},
      lastAdRewardTimeList{0, 0, 0} {}

GameData GameData::Blank() { return GameData(BlankTag{}); }

bool GameData::HasAvatar(const AvatarData& avatarData) const {
    return std::find(avatarIdList.begin(), avatarIdList.end(), avatarData.id) != avatarIdList.end();
}

// Gaining an owned avatar again neither doubles its id nor brings back its new mark.
void GameData::AddAvatar(const AvatarData& avatarData) {
    if (HasAvatar(avatarData)) return;
    avatarIdList.push_back(avatarData.id);
    newAvatarIdList.push_back(avatarData.id);
}

void GameData::ChangeAvatar(const AvatarData& avatarData) {
    avatarId = avatarData.id;
    auto it = std::find(newAvatarIdList.begin(), newAvatarIdList.end(), avatarData.id);
    if (it != newAvatarIdList.end()) newAvatarIdList.erase(it);
}

void GameData::SetRandom(bool isRandom, AvatarCategory category) {
    if (category == AvatarCategory::Avatar) isRandomAvatar = isRandom;
}

bool GameData::GetRandom(AvatarCategory category) const {
    return category == AvatarCategory::Avatar && isRandomAvatar;
}

float GameData::GetAdRewardRemainingTime(AdRewardType type) const {
    // -1 passes CheckAdReward, so a type without a cool-down is available at once.
    if (type != AdRewardType::GachaCoin) return -1;
    // On a Blank record the list is empty and at() throws until OnDeserialized has filled it.
    auto last =
        DateTimeBinary::FromBinary(lastAdRewardTimeList.at(static_cast<size_t>(AdRewardType::GachaCoin)));
    auto now = DateTimeBinary::FromBinary(DateTimeBinary::NowUtc());
    // With the 5-second interval, a reward taken 2 seconds ago gives 3 and one taken a minute ago
    // gives -55. A stored 0 lies in year 1 and gives a large negative number, so a reward never
    // taken is available.
    double remaining = Const::AdRewardIntervalGachaCoin - std::chrono::duration<double>(now - last).count();
    // Longer than a day is no wait the game set: a damaged time, or a clock put back by a day
    // or more. It reads as no cool-down rather than locking the reward away.
    constexpr double kLongestWait = 24 * 60 * 60;
    if (remaining > kLongestWait) return 0;
    return static_cast<float>(remaining);
}

void GameData::ShowedAdReward(AdRewardType type) {
    lastAdRewardTimeList.at(static_cast<size_t>(type)) = DateTimeBinary::NowUtc();
}

bool GameData::IsTodayFirstLogin() const {
    if (!MelvraStorageManager::LoadOrDefault<bool>(MelvraStorageFilename::Settings_Data,
                                                   "DebugDailyBonusCheck", true))
        return true;
    auto now = engine::Host::NowUtc();
    // The comparison is strict, so a clock put back to an earlier date starts no new day.
    // lastPlayTime is not changed here; the answer stays the same that day until a caller updates
    // it.
    return LocalDay(DateTimeBinary::ToBinary(now), now) > LocalDay(lastPlayTime, now);
}

// The parameter has 64 bits so that StageAfter can add 1 to any int32_t, and the clamp comes
// before the narrowing. 0 becomes 1 and 100000 becomes 99999.
int32_t GameData::PlayableStage(int64_t stage) {
    return static_cast<int32_t>(std::clamp<int64_t>(stage, 1, Const::LastStage));
}

std::string GameData::ImpossibleValue() const {
    // Asking PlayableStage instead of repeating the range keeps this check in step with
    // ClampValues.
    if (stage != PlayableStage(stage))
        return "stage " + std::to_string(stage) + " is not from 1 to " + std::to_string(Const::LastStage);
    const std::pair<const char*, int32_t> counts[] = {{"coin", coin},
                                                      {"dailyLoginCount", dailyLoginCount},
                                                      {"adCount", adCount},
                                                      {"gachaCount", gachaCount}};
    for (const auto& [name, value] : counts)
        if (value < 0 || value > kMaxCount)
            return std::string(name) + " " + std::to_string(value) + " is not from 0 to " +
                   std::to_string(kMaxCount);
    return {};
}

void GameData::ClampValues() {
    stage = PlayableStage(stage);
    // Two counts at the upper limit add up to 2000000000, still below the int32_t maximum of
    // 2147483647.
    for (int32_t* count : {&coin, &dailyLoginCount, &adCount, &gachaCount})
        *count = std::clamp(*count, 0, kMaxCount);
}

// An empty list leaves a present but empty array, not an absent one.
void GameData::PreSerialize() {
    avatarIdArray = avatarIdList;
    newAvatarIdArray = newAvatarIdList;
    lastAdRewardTimeArray = lastAdRewardTimeList;
}

void GameData::PreDeserialize() {
    avatarIdList = CopyOrEmpty(avatarIdArray);
    newAvatarIdList = CopyOrEmpty(newAvatarIdArray);
    lastAdRewardTimeList = CopyOrEmpty(lastAdRewardTimeArray);
}

// The lists are overwritten from the arrays first and repaired afterwards. On a record in play
// this would drop list changes made since the last PreSerialize.
void GameData::OnDeserialized() {
    PreDeserialize();
    if (avatarIdList.empty()) avatarIdList.push_back(Const::DefaultAvatarId);
    while (lastAdRewardTimeList.size() < 3) lastAdRewardTimeList.push_back(0);
}

std::map<int32_t, int32_t> GameData::ArrayToDictionary(
    const std::optional<std::vector<KeyValueOfintint>>& array) {
    std::map<int32_t, int32_t> map;
    if (!array) return map;
    // emplace keeps an existing entry and reports false, so a repeated key throws instead of one
    // value hiding the other.
    for (const auto& entry : *array)
        if (!map.emplace(entry.Key, entry.Value).second)
            throw std::invalid_argument("stored map repeats the key " + std::to_string(entry.Key));
    return map;
}

std::vector<KeyValueOfintint> GameData::DictionaryToArray(const std::map<int32_t, int32_t>& map) {
    std::vector<KeyValueOfintint> array;
    for (const auto& [key, value] : map) array.emplace_back(key, value);
    return array;
}
