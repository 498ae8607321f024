#include "game/flow/GameInit.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/data/DataManager.h"
#include "game/flow/TransitionManager.h"
#include "game/flow/VxTools.h"
#include "util/TimedCalls.h"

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

void GameInit::onAgreeHander() {
    engine::Ref<GameInit> self = this;
    TimedCalls::CallWaitForSeconds(this, 0.5f, [self] {
        if (self) self->DelayAgreeHander();
    });
}

void GameInit::DelayAgreeHander() {
    std::string text = nameRegistration ? nameRegistration() : "0";
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("NameRegistration is not a whole number: '" + text + "'");
        value = 0;
    }
    if (value != 1 || !showAntiView) {
        GameStart();
        return;
    }
    VxTools::Instance()->onAgreeHander = nullptr;
    engine::Ref<GameInit> self = this;
    showAntiView([self] {
        if (self) self->antiSuccCallbac();
    });
}

// The anti-addiction view detaches this callback when it calls it.
void GameInit::antiSuccCallbac() { GameStart(); }

RADISH_COMPONENT(GameInit, engine::Component) {
    t.Method("onAgreeHander", &GameInit::onAgreeHander);
}
