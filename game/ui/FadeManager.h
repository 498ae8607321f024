#pragma once
// The full-screen fade: a colour laid over the whole picture, above the UI, faded in (cover
// going away) and out (cover coming) on real time, so fades run while the game is paused by
// the time scale. Placed in each scene that fades; with isAutoFadeIn a new scene opens
// covered and uncovers itself.
//
//   FadeManager::Instance()->FadeOutToTransition(0.5f, "Home");
//
// The fade advances once per frame (in LateUpdate, before the frame is drawn), whether or not
// the frame is drawn, so a fade of `interval` seconds lasts exactly that long and headless runs
// reach its end too. The drawn alpha is fadeColor's, which follows fadeAlpha only while a fade
// runs: Show() after a finished fade-in sets fadeAlpha but draws with the alpha that fade left.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "util/ActionExtensions.h"
#include "util/SceneSingleton.h"

namespace engine {
class Texture;
struct RenderContext;
}  // namespace engine

class FadeManager : public SceneSingleton<FadeManager> {
public:
    bool isAutoFadeIn = true;
    engine::Color fadeColor{0, 0, 0, 1};  // its alpha is what is drawn
    engine::Event onFadeInEnd;
    engine::Event onFadeOutEnd;
    std::shared_ptr<engine::Texture> texture;  // 2x2 white, made at set-up
    float fadeAlpha = 0;                       // the overlay is drawn only above 0
    bool isFading = false;                     // a fade, or the wait before the automatic fade-in, is running
    float timer = 0;                           // real seconds since the running fade began
    ActionFloat fadeFunc = ActionExtensions::EmptyActionFloat();  // the running fade's step, given timer

    bool IsFading() const { return isFading; }

    // Uncovers the screen: fadeAlpha from 1 to 0 over `interval` real seconds, then
    // onFadeInEnd and `callback`.
    void FadeIn(float interval, Action callback);
    void FadeIn(float interval) { FadeIn(interval, Action()); }
    // Covers the screen: fadeAlpha from 0 to 1, then onFadeOutEnd and `callback`.
    void FadeOut(float interval, Action callback);
    void FadeOut(float interval, Action callback, engine::Color color);
    // A fade-out that then loads `sceneName`, replacing the loaded scenes.
    void FadeOutToTransition(float interval, std::string sceneName);

    void Show() { fadeAlpha = 1; }
    void Hide() { fadeAlpha = 0; }

    // Draws the cover over the whole screen of `ctx` (the overlay pass).
    void DrawOverlay(engine::RenderContext& ctx) const;

    // The overlay pass's order among the overlays: below the test advertisement and the
    // debug panel.
    static constexpr int kPassOrder = 0;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Starts a fade of `interval` seconds from alpha `from` to `to`; `end` runs when it is over.
    void StartFade(float interval, float from, float to, Action end);
    int pass_ = 0;
};
