#pragma once
// Captures the screen into ImagePath() (shareImageFileName in the data directory) and hands
// the capture back as a texture or a sprite. A scene-wide manager.
//
// The capture, one step a frame: an earlier capture is deleted; justBeforeAction runs (hide
// what must not show) and this frame's picture is asked of the render system, which writes it
// once the frame is drawn; the next frame justAfterAction runs, and callback runs once the new
// file exists.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "util/ActionExtensions.h"
#include "util/SceneSingleton.h"

class ScreenShotManager : public SceneSingleton<ScreenShotManager> {
public:
    // Handed out when no capture can be read.
    std::shared_ptr<engine::Texture> defaultScreenShotTexture;
    std::string shareImageFileName = "ScreenShot.png";

    void Awake() override;

    std::string ImagePath() const;
    bool ExistsScreenShot() const;
    void CaptureScreenShot(Action justBeforeAction, Action justAfterAction, Action callback);
    // The capture on disk, or defaultScreenShotTexture when there is none or it is unreadable.
    std::shared_ptr<engine::Texture> GetTexture() const;
    std::shared_ptr<engine::Sprite> GetSprite() const;

    // Posting a capture is ShareManager's; these do nothing on the game's platforms.
    void ShareTwitter(const std::string& /*message*/, Action /*callback*/) {}
    void ShareFacebook(const std::string& /*message*/, Action /*callback*/) {}
};
