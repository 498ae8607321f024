#pragma once
// The player's whole progress: stage, coins, owned, new and worn avatars, gacha and advertisement
// counters and a few date-times. GameDataManager keeps the one record of the run; callers change
// it in place and then call GameDataManager::SaveGameData().
//
// The members with an element name (Data0 to Data12, see GameDataXml) are stored; the three lists
// are the working form of the stored arrays: PreSerialize copies them into the arrays before a
// write and OnDeserialized rebuilds them after a read. Date-times are in DateTimeBinary form.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/AdRewardType.h"
#include "game/data/KeyValueOfintint.h"
#include "game/data/Records.h"

class GameData {
public:
    int64_t beginPlayTime = 0;                                  // Data0: when the record was made
    std::optional<std::string> lastPlayedVersion;               // Data1: absent reads as i:nil
    int64_t lastPlayTime = 0;                                   // Data2
    int32_t dailyLoginCount = 0;                                // Data3
    int32_t adCount = 0;                                        // Data4
    int32_t stage = 0;                                          // Data5: the stage played next, 1-based
    int32_t coin = 0;                                           // Data6
    int32_t avatarId = 0;                                       // Data7: the avatar worn
    std::optional<std::vector<int32_t>> avatarIdArray;          // Data8
    int32_t gachaCount = 0;                                     // Data9
    std::optional<std::vector<int32_t>> newAvatarIdArray;       // Data10
    bool isRandomAvatar = false;                                // Data11
    std::optional<std::vector<int64_t>> lastAdRewardTimeArray;  // Data12

    std::vector<int32_t> avatarIdList;          // owned, in order of acquisition
    std::vector<int32_t> newAvatarIdList;       // owned but never worn (the "new" badge)
    std::vector<int64_t> lastAdRewardTimeList;  // indexed by AdRewardType; 0 = never

    // A new record: stage 1, avatar Const::DefaultAvatarId owned and worn, both times now (UTC),
    // version Const::DefaultAppVersion (GameDataManager stamps the running one).
    GameData();
    // Every member 0, false or absent and the lists empty: what a read starts from, so that an
    // element the text lacks keeps that value.
    static GameData Blank();

    bool HasAvatar(const AvatarData& avatarData) const;
    // Owned and marked new, unless already owned.
    void AddAvatar(const AvatarData& avatarData);
    // Worn; its new mark (the first, if any) goes.
    void ChangeAvatar(const AvatarData& avatarData);
    void SetRandom(bool isRandom, AvatarCategory category);
    bool GetRandom(AvatarCategory category) const;

    void AddAdCount() { ++adCount; }
    // Seconds until the reward may be taken again (≤ 0: now); -1 for every type without a
    // cool-down. Measured on the host's wall clock; a wait of more than a day (a damaged time,
    // or the clock put back that far) reads as 0.
    float GetAdRewardRemainingTime(AdRewardType type) const;
    bool CheckAdReward(AdRewardType type) const { return GetAdRewardRemainingTime(type) <= 0; }
    // Throws std::out_of_range for a type past the list (Count).
    void ShowedAdReward(AdRewardType type);

    // Today's local date is after that of lastPlayTime; always true when the testers' setting
    // "DebugDailyBonusCheck" is off.
    bool IsTodayFirstLogin() const;

    // A stage number held to the stages a record can hold, 1 to Const::LastStage: what a stored
    // or typed stage reads as, and (StageAfter) the stage after a cleared one.
    static int32_t PlayableStage(int64_t stage);
    static int32_t StageAfter(int32_t cleared) { return PlayableStage(int64_t{cleared} + 1); }
    // The first stored value that no play can produce ("stage 0 is not from 1 to 99999"), or ""
    // when there is none. A copy of the record with such a value gives way to one without.
    std::string ImpossibleValue() const;
    // Holds every value to its range: the stage as PlayableStage, the coins and counters to 0
    // up to kMaxCount, so that no later arithmetic on them can overflow.
    void ClampValues();
    static constexpr int32_t kMaxCount = 1'000'000'000;

    void PreSerialize();
    void PreDeserialize();
    // Rebuilds the lists and restores their invariants: one owned avatar at least, three reward times.
    void OnDeserialized();

private:
    struct BlankTag {};
    explicit GameData(BlankTag) {}

    // Map members are stored as arrays of entries; the record has none at present.
    static std::map<int32_t, int32_t> ArrayToDictionary(
        const std::optional<std::vector<KeyValueOfintint>>& array);
    static std::vector<KeyValueOfintint> DictionaryToArray(const std::map<int32_t, int32_t>& map);
};
