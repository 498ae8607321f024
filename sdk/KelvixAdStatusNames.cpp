/*
 * Turns video and interstitial statuses into fixed names for text output, such as the status line
 * that PlayRewardAd logs.
 */
#include "sdk/KelvixIntersitialStatus.h"
#include "sdk/KelvixVideoStatus.h"

const char* ToString(KelvixVideoStatus status) {
    switch (status) {
        case KelvixVideoStatus::SUCCESS:
            return "SUCCESS";
        case KelvixVideoStatus::FAIL:
            return "FAIL";
        case KelvixVideoStatus::CANCEL:
            return "CANCEL";
        case KelvixVideoStatus::SHOW:
            return "SHOW";
        case KelvixVideoStatus::CLOSE:
            return "CLOSE";
    }
    // Reached only by a value outside the enum. With no default case, a compiler can warn when a
    // new enumerator is left out of the switch.
    return "?";
}

const char* ToString(KelvixIntersitialStatus status) {
    switch (status) {
        case KelvixIntersitialStatus::SHOW:
            return "SHOW";
        case KelvixIntersitialStatus::FAIL:
            return "FAIL";
        case KelvixIntersitialStatus::CLOSE:
            return "CLOSE";
    }
    return "?";
}
