#pragma once
// The advertisement rewards whose last time the save record keeps; the value is the index into
// GameData::lastAdRewardTimeList (index 0 is unused, Count is no reward).
enum class AdRewardType : int {
    GachaCoin = 1,
    Avatar = 2,
    Count = 3,
};
