#pragma once
// In the initial scene: starts the handshake with the publisher's SDK and, once the SDK has
// entered the game, loads the language table and the main scene.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "util/ActionExtensions.h"
#include "util/Multicast.h"

class GameInit : public engine::Component {
public:
    void Awake() override { Init(); }
    void Init();
    void GameStart();

    // The entry the platform may call once the user agreement is accepted: 0.5 s later the game
    // starts, unless the online parameter NameRegistration is 1, when the anti-addiction login
    // must succeed first.
    void onAgreeHander();
    void DelayAgreeHander();
    void antiSuccCallbac();

    // Called between loading the language table and loading Main; the language layer (above
    // this one) attaches here to apply the display language with the publisher texts in place.
    // The current world's hook.
    static Multicast<>& LanguageTableLoaded();
};
