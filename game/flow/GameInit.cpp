#include "game/flow/GameInit.h"

#include "engine/core/Registry.h"
#include "game/data/DataManager.h"
#include "game/flow/TransitionManager.h"
#include "game/flow/VxTools.h"

void GameInit::Init() {
    engine::Ref<GameInit> self = this;
    VxTools::Instance()->OnInitSuccess.Attach([self] {
        if (self) self->GameStart();
    });
    VxTools::Instance()->Ini();
}

void GameInit::GameStart() {
    DataManager::Instance()->LoadAllDatas();
    languageTableLoaded.Invoke();
    if (auto* transitions = TransitionManager::Instance()) transitions->LoadScene(GameScenes::Main);
}

RADISH_COMPONENT(GameInit, engine::Component) {}
