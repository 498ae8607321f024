#pragma once
// The stored entry of an int-to-int map member of the save record (written under the entry name
// "KeyValueOfintint", which the stored text shortens to "KVOii").
#include <cstdint>

struct KeyValueOfintint {
    int32_t Key = 0;
    int32_t Value = 0;

    KeyValueOfintint() = default;
    KeyValueOfintint(int32_t key, int32_t value) : Key(key), Value(value) {}
    bool operator==(const KeyValueOfintint&) const = default;
};
