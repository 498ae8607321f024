#pragma once
// In the initial scene: starts the handshake with the publisher's SDK and, once the SDK has
// entered the game, loads the language table and the main scene.
#include "engine/core/Component.h"

class GameInit : public engine::Component {
public:
    void Awake() override { Init(); }
    void Init();
    void GameStart();
};
