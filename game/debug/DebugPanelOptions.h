#pragma once
// The testers' options in the debug panel (--debug, F1), under their own names: 金币 (the
// coins), 关卡 (the stage played next; a change reloads Main, values of 0 or less are ignored)
// and 广告开关 (the ad switch: off stores the unprefixed preference "NoAD" = 1, under which a
// rewarded video grants its reward at once without an ad), and a button that shows the
// failed-video tip. One container, Current.
#include <cstdint>
#include <string>

#include "util/Multicast.h"

class DebugPanelOptions {
public:
    static inline const std::string CoinName = "金币";
    static inline const std::string StageName = "关卡";
    static inline const std::string AdSwitchName = "广告开关";
    static inline const std::string NoADKey = "NoAD";

    static DebugPanelOptions& Current();
    // Adds the options to the debug panel, when this build has the testers' entry points.
    static void OnStartup();

    int32_t coin() const;
    void SetCoin(int32_t value);
    int32_t stage() const;
    void SetStage(int32_t value);
    bool adSwitch() const;
    void SetAdSwitch(bool on);

    // Raised with an option's name when it changed, for the panel.
    Multicast<std::string> propertyChanged;
    void OnPropertyChanged(const std::string& propertyName) { propertyChanged.Invoke(propertyName); }

private:
    void Draw();
};
