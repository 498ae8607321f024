/*
 * Runs the start as a chain of callbacks: SDK success, loading the data, the optional agreement,
 * the optional anti-addiction login, then Main. GameStart goes straight to Main without the
 * agreement; otherwise onAgreeHander and DelayAgreeHander carry the start on. Callbacks that wait
 * hold a Ref and do nothing for a component that is gone.
 */
#include "game/flow/GameInit.h"

#include <charconv>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/data/DataManager.h"
#include "game/flow/TransitionManager.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/VxTools.h"
#include "sdk/VxiOSAdManager.h"
#include "util/TimedCalls.h"

namespace {

// Kept as a world system, so listeners belong to one world and do not carry over to the next.
struct LanguageTableHook : engine::WorldSystem {
    Multicast<> loaded;
};

}  // namespace

Multicast<>& GameInit::LanguageTableLoaded() {
    return engine::World::Current().System<LanguageTableHook>().loaded;
}

void GameInit::Init() {
    engine::Ref<GameInit> self = this;
    // Attached before Ini is called, so a success raised during that call is not missed.
    VxTools::Instance()->OnInitSuccess.Attach([self] {
        if (self) self->GameStart();
    });
    VxTools::Instance()->Ini();
}

void GameInit::GameStart() {
    DataManager::Instance()->LoadAllDatas();
    // Listeners run after the data is loaded and before any panel or scene opens, so they can
    // already use the language table.
    LanguageTableLoaded().Invoke();
    if (!askAgreementAtStart) {
        LoadMain();
        return;
    }
    engine::Ref<GameInit> self = this;
    UserAgreementPanel::Open(AgeRating, [self] {
        if (self) self->onAgreeHander();
    });
}

void GameInit::LoadMain() {
    if (auto* transitions = TransitionManager::Instance()) transitions->LoadScene(GameScenes::Main);
}

void GameInit::onAgreeHander() {
    engine::Ref<GameInit> self = this;
    TimedCalls::CallWaitForSeconds(this, 0.5f, [self] {
        if (self) self->DelayAgreeHander();
    });
}

void GameInit::DelayAgreeHander() {
    std::string text = StaticOnlineParams::Current().NameRegistration.DefaultValue();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("NameRegistration is not a whole number: '" + text + "'");
        // The reset matters for a text such as "1x": from_chars stores 1 before stopping at the x,
        // which would otherwise ask for the login. A bad parameter leads to Main instead.
        value = 0;
    }
    if (value != 1) {
        LoadMain();
        return;
    }
    VxTools::Instance()->onAgreeHander = nullptr;
    // The anti-addiction login: its success starts the game once.
    engine::Ref<GameInit> self = this;
    VxiOSAdManager* platform = VxiOSAdManager::Instance();
    // The callback needs the token that Attach returns only after the callback is built, so both
    // share it through a pointer filled in afterwards.
    auto token = std::make_shared<Multicast<>::Token>();
    *token = platform->onAntiSuccessHander.Attach([platform, token, self] {
        platform->onAntiSuccessHander.Detach(*token);
        if (self) self->antiSuccCallbac();
    });
    platform->ShowAntiView();
}

// The anti-addiction view detaches this callback when it calls it.
void GameInit::antiSuccCallbac() { LoadMain(); }

RADISH_COMPONENT(GameInit, engine::Component) { t.Method("onAgreeHander", &GameInit::onAgreeHander); }
