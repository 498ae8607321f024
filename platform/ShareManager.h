#pragma once
// Posts a text and a picture to Twitter or Facebook, or through the system's share chooser, by
// the device's share library (DeviceClasses::kShareLibrary, static calls on the bridge; the
// desktop stand-in saves the picture and opens it). The library answers by message to
// OnShareManagerResult, "0" for success, so this manager's object must be named "ShareManager".
// The callback of the latest share receives the result. A scene-wide manager.
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "util/ActionExtensions.h"
#include "util/SceneSingleton.h"

class ShareManager : public SceneSingleton<ShareManager> {
public:
    ActionBool callback = ActionExtensions::EmptyActionBool();
    // Where a shared texture is written first; set up at creation.
    std::string TexturePath;

    void Awake() override;

    void ShareTwitter(const std::string& message, const std::shared_ptr<engine::Texture>& texture,
                      ActionBool callback);
    void ShareTwitter(const std::string& message, const std::string& path, ActionBool callback);
    // The message is not posted to Facebook, only the picture.
    void ShareFacebook(const std::string& message, const std::shared_ptr<engine::Texture>& texture,
                       ActionBool callback);
    void ShareFacebook(const std::string& message, const std::string& path, ActionBool callback);

    void PostTwitter(const std::string& message, const std::string& imagePath);
    void PostFacebook(const std::string& imagePath);
    void CreateChooser(const std::string& message, const std::string& imagePath);
    void OnShareManagerResult(const std::string& result);
    // Creates or replaces the file with the texture's PNG encoding.
    static void SaveTexture(const engine::Texture& texture, const std::string& path);
};
