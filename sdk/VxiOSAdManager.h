#pragma once
// The iOS ad manager. This build is not iOS: its ad operations and ad receivers do nothing;
// what the game uses of it is the attribution conversion value (no effect here) and the
// anti-addiction login (AntiSuccessCallback from the SDK raises onAntiSuccessHander). With no
// native anti-addiction view on the desktop, ShowAntiView opens the game's own login panel,
// whose login raises onAntiSuccessHander the same way; otherwise a start-up that waits for the
// login would wait forever.
//
// Its Instance joins the existing "AdObject" when there is one, rather than making a second
// object of that name that the SDK's messages would never find.
#include "engine/core/Component.h"
#include "util/Multicast.h"

class VxiOSAdManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "AdObject";
    static VxiOSAdManager* Instance();

    Multicast<> onAntiSuccessHander;

    void UpdateConversionValue(int) {}
    void ShowAntiView();
    void AntiSuccessCallback() { onAntiSuccessHander.Invoke(); }
    // The same as the native message, for callers without the instance.
    static void antiSuccessHandle() { Instance()->AntiSuccessCallback(); }
};
