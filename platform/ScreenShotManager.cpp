/*
 * Takes a screenshot through a routine that advances frame by frame, and reads the picture back
 * from disk on request. The file at ImagePath links the two halves: its appearance ends the
 * routine's wait, and its bytes become the texture or sprite. CaptureScreenShot therefore has to
 * finish, as its callback reports, before GetTexture can give the new picture.
 */
#include "platform/ScreenShotManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/render/RenderSystem.h"
#include "util/Texture2DExtensions.h"
#include "util/TextureExtensions.h"

void ScreenShotManager::Awake() { CheckInstance(); }

std::string ScreenShotManager::ImagePath() const {
    return engine::Host::DataDirectory().string() + "/" + shareImageFileName;
}

bool ScreenShotManager::ExistsScreenShot() const {
    // The error_code form makes a failed lookup return false instead of throwing.
    std::error_code ec;
    return std::filesystem::exists(ImagePath(), ec);
}

void ScreenShotManager::CaptureScreenShot(Action justBeforeAction, Action justAfterAction, Action callback) {
    std::error_code ec;
    // An old picture left here would satisfy the WaitForFile step at once and report a capture
    // that is not yet written. Having no file to delete is no error.
    std::filesystem::remove(ImagePath(), ec);
    // The current step and the three actions live inside the routine's own lambda, which is why it
    // is mutable. Absent actions pass through OrEmpty, so the steps call them without a test.
    enum class Step { Wait, Capture, After, WaitForFile };
    // The first step runs at the call and waits a frame.
    StartRoutine([this, step = Step::Wait, before = ActionExtensions::OrEmpty(std::move(justBeforeAction)),
                  after = ActionExtensions::OrEmpty(std::move(justAfterAction)),
                  done = ActionExtensions::OrEmpty(std::move(callback))]() mutable {
        switch (step) {
            case Step::Wait:
                step = Step::Capture;
                return engine::RoutineWait::NextFrame;
            case Step::Capture:
                before();
                engine::World::Current().System<engine::RenderSystem>().RequestScreenshot(ImagePath());
                step = Step::After;
                return engine::RoutineWait::NextFrame;
            case Step::After:
                after();
                step = Step::WaitForFile;
                // The file is looked for in the same frame in which the after action ran, then
                // once a frame until it exists; only then is the callback called.
                [[fallthrough]];
            case Step::WaitForFile:
                if (!ExistsScreenShot()) return engine::RoutineWait::NextFrame;
                done();
                return engine::RoutineWait::Done;
        }
        return engine::RoutineWait::Done;
    });
}

std::shared_ptr<engine::Texture> ScreenShotManager::GetTexture() const {
    std::ifstream in(ImagePath(), std::ios::binary);
    if (!in) return defaultScreenShotTexture;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = TextureExtensions::LoadImage(bytes);
    // A file that exists but does not decode gives the default texture too. That default may
    // itself be null if none was assigned.
    return TextureExtensions::isBogus(texture) ? defaultScreenShotTexture : texture;
}

std::shared_ptr<engine::Sprite> ScreenShotManager::GetSprite() const {
    return Texture2DExtensions::ToSprite(GetTexture());
}

RADISH_COMPONENT(ScreenShotManager, engine::Component) {
    t.Field("defaultScreenShotTexture", &ScreenShotManager::defaultScreenShotTexture)
        .Field("shareImageFileName", &ScreenShotManager::shareImageFileName);
}
