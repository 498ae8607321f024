#pragma once
// A short-lived line of text (the failed-video notice): shown for TimeCount seconds of game
// time, then hidden. A tip asked for while one shows is dropped, not queued. Reached from
// anywhere through Utils. Testers can show the "ADError" tip from the debug panel, to see it on
// the desktop without an advertisement failing.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class UITip : public engine::Component {
public:
    engine::Ref<engine::GameObject> tipBg;  // the panel shown and hidden, not this object
    engine::Ref<engine::Text> Text_tip;
    bool isShow = false;
    float TimeCount = 1;  // seconds a tip stays
    float timer = 0;

    void Awake() override;
    void Update() override;

    // The failed-video notice (the "ADError" text) through Utils, as a failed video shows it.
    static void ShowFailedVideoTip();

    void TipActive(bool active);
    void ShowTip(const std::string& tipText);
};
