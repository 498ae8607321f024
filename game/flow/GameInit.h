#pragma once
// In the initial scene: starts the handshake with the publisher's SDK and, once the SDK has
// entered the game, loads the language table and the main scene.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "sdk/UserAgreementPanel.h"
#include "util/ActionExtensions.h"
#include "util/Multicast.h"

class GameInit : public engine::Component {
public:
    // The game's age rating, shown on the agreement panel.
    static constexpr UserAgreementPanel::AgeType AgeRating = UserAgreementPanel::AgeType::Age8;
    // When set, the start asks for the user agreement (UserAgreementPanel) once the language is
    // applied, and goes on through the agreement entry. Off on the desktop unless asked for
    // (--agreement); a device whose publisher SDK shows its own agreement leaves it off.
    static inline bool askAgreementAtStart = false;

    void Awake() override { Init(); }
    void Init();
    // Loads the language table and applies the language, then asks for the agreement when
    // askAgreementAtStart, else loads Main.
    void GameStart();

    // The entry the platform may call once the user agreement is accepted: 0.5 s later Main
    // loads, unless the online parameter NameRegistration is 1, when the anti-addiction login
    // must succeed first. It never runs GameStart again: the language table is loaded once.
    void onAgreeHander();
    void DelayAgreeHander();
    void antiSuccCallbac();

    // Called between loading the language table and loading Main; the language layer (above
    // this one) attaches here to apply the display language with the publisher texts in place.
    // The current world's hook.
    static Multicast<>& LanguageTableLoaded();

private:
    static void LoadMain();
};
