/*
 * Defines the outcome codes and progress states that TimeValidator keeps and hands to callers.
 */
#pragma once
#include <cstdint>

// What a time validation found.
enum class TimeValidationResult : int32_t {
    Success = 0,
    OffLine = 1,
    TimeOut = 2,
    HardwareTimeShiftFaster = 3,
    HardwareTimeShiftLater = 4,
};

enum class TimeValidateState : int32_t { Requesting = 0, Succeeded = 1, Failed = 2 };
