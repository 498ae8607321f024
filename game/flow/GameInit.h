#pragma once
// In the initial scene: starts the handshake with the publisher's SDK and, once the SDK has
// entered the game, loads the language table and the main scene.
#include "engine/core/Component.h"
#include "util/Multicast.h"

class GameInit : public engine::Component {
public:
    void Awake() override { Init(); }
    void Init();
    void GameStart();

    // Called between loading the language table and loading Main; the language layer (above
    // this one) attaches here to apply the display language with the publisher texts in place.
    static inline Multicast<> languageTableLoaded;
};
