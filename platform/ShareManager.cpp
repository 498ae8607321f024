/*
 * Sends a text and a picture to the device's share library and passes its later answer to a single
 * stored callback. The texture overloads first write a PNG to TexturePath and then post that file,
 * while the path overloads post the given file directly. Awake has to run before a texture is
 * shared, because it sets TexturePath.
 */
#include "platform/ShareManager.h"

#include <stdexcept>
#include <string_view>

#include "engine/core/Registry.h"
#include "engine/host/AtomicFile.h"
#include "engine/host/DeviceClasses.h"
#include "engine/host/Host.h"
#include "engine/host/NativeBridge.h"
#include "util/TextureExtensions.h"

namespace {

void CallShareLibrary(const char* method, const engine::NativeArgs& args) {
    engine::NativeBridge::CallStatic(engine::DeviceClasses::kShareLibrary, method, args);
}

// A null texture throws before a file is written or the library is called.
const engine::Texture& Required(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) throw std::invalid_argument("ShareManager: no texture to share");
    return *texture;
}

}  // namespace

void ShareManager::Awake() {
    // When CheckInstance returns true, setup stops here and TexturePath stays empty.
    if (CheckInstance()) return;
    TexturePath = engine::Host::DataDirectory().string() + "/SNSTexture.png";
}

void ShareManager::ShareTwitter(const std::string& message, const std::shared_ptr<engine::Texture>& texture,
                                ActionBool cb) {
    // Stored before the library is called, so an answer arriving during that call already finds
    // it. A second share before the first is answered replaces the callback, and the first caller
    // hears nothing.
    callback = ActionExtensions::OrEmpty(std::move(cb));
    SaveTexture(Required(texture), TexturePath);
    PostTwitter(message, TexturePath);
}

void ShareManager::ShareTwitter(const std::string& message, const std::string& path, ActionBool cb) {
    callback = ActionExtensions::OrEmpty(std::move(cb));
    PostTwitter(message, path);
}

void ShareManager::ShareFacebook(const std::string& /*message*/,
                                 const std::shared_ptr<engine::Texture>& texture, ActionBool cb) {
    callback = ActionExtensions::OrEmpty(std::move(cb));
    SaveTexture(Required(texture), TexturePath);
    PostFacebook(TexturePath);
}

void ShareManager::ShareFacebook(const std::string& /*message*/, const std::string& path, ActionBool cb) {
    callback = ActionExtensions::OrEmpty(std::move(cb));
    PostFacebook(path);
}

void ShareManager::PostTwitter(const std::string& message, const std::string& imagePath) {
    // The leading flag chooses the service: true for Twitter here, false in PostFacebook. The
    // third argument is left empty in both.
    CallShareLibrary("postTwitterOrFacebook", {true, message, std::string(), imagePath});
}

void ShareManager::PostFacebook(const std::string& imagePath) {
    CallShareLibrary("postTwitterOrFacebook", {false, std::string(), std::string(), imagePath});
}

// Leaves the stored callback untouched, so an answer to the chooser would go to the callback of
// the latest share.
void ShareManager::CreateChooser(const std::string& message, const std::string& imagePath) {
    CallShareLibrary("createChooser", {message, imagePath});
}

// Only the exact text "0" counts as success; "1" or an empty text gives false. The callback is
// kept, so a repeated answer calls it again.
void ShareManager::OnShareManagerResult(const std::string& result) { callback(result == "0"); }

void ShareManager::SaveTexture(const engine::Texture& texture, const std::string& path) {
    std::vector<uint8_t> png = TextureExtensions::EncodeToPNG(texture);
    // The view only borrows the bytes of png, which must live until the write returns. The size is
    // passed explicitly because PNG data contains zero bytes.
    engine::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

RADISH_COMPONENT(ShareManager, engine::Component) {
    t.Method("OnShareManagerResult", &ShareManager::OnShareManagerResult);
}
