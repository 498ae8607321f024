/*
 * Checks screen captures and sharing with real files in the test's data directory and a link
 * opener that records links. A capture removes the old file, waits over some frames for the new
 * one and then calls back; reading it falls back to a default picture. A share saves its picture
 * and passes it to the device, whose answer returns as a message to a named object. ShareManager
 * turns that message into true or false for the caller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/host/DeviceClasses.h"
#include "engine/host/UrlOpener.h"
#include "engine/render/DesktopDevice.h"
#include "engine/render/Screen.h"
#include "platform/ScreenShotManager.h"
#include "platform/ShareManager.h"
#include "tests/support/TestWorld.h"
#include "util/TextureExtensions.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<engine::Texture> Picture(int width, int height) {
    return engine::Texture::Solid(width, height, engine::Color{0.8f, 0.4f, 0.2f, 1});
}

struct CaptureWorld : engine::test::TestWorld {
    std::shared_ptr<engine::RecordingUrlSink> opener = std::make_shared<engine::RecordingUrlSink>();
    // Members are initialised in the order they are declared, so opener has to stay above this
    // line, or SetSink would be handed a pointer not yet built. The sink it returns is the one to
    // put back.
    std::shared_ptr<engine::UrlSink> previous = engine::UrlOpener::SetSink(opener);
    // The sink is static, so leaving the recorder in place would affect later tests.
    ~CaptureWorld() { engine::UrlOpener::SetSink(previous); }

    ScreenShotManager* Shots() {
        auto* shots = engine::GameObject::Create("ScreenShotManager")->AddComponent<ScreenShotManager>();
        // A picture made here lets tests tell the fallback from a loaded capture by comparing
        // pointers.
        shots->defaultScreenShotTexture = Picture(2, 2);
        return shots;
    }
    ShareManager* Sharer() {
        // Results are sent by object name and method name, so under any other name the message
        // would miss this component.
        return engine::GameObject::Create(engine::DeviceClasses::kShareResultObject)
            ->AddComponent<ShareManager>();
    }
};

TEST(ScreenShotManager, ACaptureReplacesTheOldFileAndCallsBackOnceTheNewOneExists) {
    CaptureWorld w;
    ScreenShotManager* shots = w.Shots();
    EXPECT_EQ(shots->ImagePath(), w.dataDir.string() + "/ScreenShot.png");
    { std::ofstream(shots->ImagePath()) << "an earlier capture"; }
    std::vector<std::string> order;
    shots->CaptureScreenShot(
        [&] { order.push_back("before"); }, [&] { order.push_back("after"); },
        [&] {
            // The planted text is 18 characters long, so a size above 100 bytes means that the
            // callback found the new picture and not the old file.
            order.push_back(fs::file_size(shots->ImagePath()) > 100 ? "done, new file" : "done, old file");
        });
    EXPECT_FALSE(shots->ExistsScreenShot()) << "the earlier capture is gone at once";
    // The file appears after some frames, and the limit keeps a lost callback from hanging the
    // test.
    ASSERT_TRUE(w.StepUntil([&] { return order.size() == 3; }, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"before", "after", "done, new file"}));
    auto texture = shots->GetTexture();
    // The default picture is 2 pixels wide, so a width equal to the screen's shows that the
    // capture itself was read.
    EXPECT_EQ(texture->width(), engine::Screen::width());
    EXPECT_NE(texture, shots->defaultScreenShotTexture);
}

TEST(ScreenShotManager, NoReadableCaptureGivesTheDefaultPicture) {
    CaptureWorld w;
    ScreenShotManager* shots = w.Shots();
    EXPECT_EQ(shots->GetTexture(), shots->defaultScreenShotTexture) << "no file";
    { std::ofstream(shots->ImagePath()) << "not a picture"; }
    EXPECT_EQ(shots->GetTexture(), shots->defaultScreenShotTexture) << "unreadable file";
    auto sprite = shots->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), shots->defaultScreenShotTexture);
}

TEST(ShareManager, TheResultMessageDecidesTheCallback) {
    CaptureWorld w;
    ShareManager* sharer = w.Sharer();
    engine::NativeBridge::Attach(w.world);  // the share call would have attached it
    struct Case {
        const char* result;
        bool expected;
    };
    // The message text decides: 0 counts as success, and the other two count as failures.
    for (const Case& c : {Case{"0", true}, Case{"1", false}, Case{"", false}}) {
        std::vector<bool> results;
        // The callback refers to this round's vector, so a new one has to be set before the next
        // message is sent.
        sharer->callback = [&](bool ok) { results.push_back(ok); };
        engine::NativeBridge::SendMessage(engine::DeviceClasses::kShareResultObject,
                                          engine::DeviceClasses::kShareResultMethod, c.result);
        // The message reaches the component on a step, so the results are read after one.
        w.Step();
        EXPECT_EQ(results, std::vector<bool>{c.expected}) << '"' << c.result << '"';
    }
}

TEST(ShareManager, TheDesktopSavesThePictureOpensItAndAnswers) {
    CaptureWorld w;
    ShareManager* sharer = w.Sharer();
    EXPECT_EQ(sharer->TexturePath, w.dataDir.string() + "/SNSTexture.png");
    std::vector<bool> results;
    sharer->ShareTwitter("I climbed 12 radishes!", Picture(4, 3), [&](bool ok) { results.push_back(ok); });
    w.Step();
    EXPECT_EQ(results, std::vector<bool>{true});
    // A reference to the device's own list, so the shares made further down show up in it too.
    auto& shares = engine::DesktopDevice::Current().shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].target, "twitter");
    EXPECT_EQ(shares[0].message, "I climbed 12 radishes!");
    ASSERT_EQ(w.opener->opened.size(), 1u);
    // The link leads to the copy the device made, whose path is recorded with the share.
    EXPECT_EQ(w.opener->opened[0], engine::UrlOpener::FileUrl(shares[0].copy));
    // Reads the copy back as raw bytes and decodes it. Unequal sides, 4 by 3, would reveal a
    // swapped width and height.
    auto copied = TextureExtensions::LoadImage([&] {
        std::ifstream in(shares[0].copy, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_EQ(copied->width(), 4);
    EXPECT_EQ(copied->height(), 3);

    // Facebook takes the picture only; a missing picture fails.
    sharer->ShareFacebook("not posted", sharer->TexturePath, [&](bool ok) { results.push_back(ok); });
    // The Twitter share left its picture at TexturePath, so the share just above succeeds, while
    // this path has no file behind it. Both are sent before the step, and this call's callback
    // replaces the earlier one.
    sharer->ShareFacebook("not posted", (w.dataDir / "missing.png").string(),
                          [&](bool ok) { results.push_back(ok); });
    w.Step();
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[1].target, "facebook");
    EXPECT_EQ(shares[1].message, "");
    EXPECT_FALSE(shares[2].opened);
    EXPECT_EQ(results, (std::vector<bool>{true, true, false})) << "the latest share's callback hears both";
}

TEST(UrlOpener, AFileLinkIsPercentEncodedAndOnlyForExistingFiles) {
    // Spaces and ampersands inside a name are encoded, as %20 and %26, while the slashes between
    // the parts stay.
    EXPECT_EQ(engine::UrlOpener::FileUrl("/home/ann/My Shots/a&b.png"),
              "file:///home/ann/My%20Shots/a%26b.png");
    // Refusal is a false result and not an exception, for a relative path as well as for an
    // absolute one with nothing behind it.
    EXPECT_FALSE(engine::UrlOpener::OpenFile("relative.png"));
    EXPECT_FALSE(engine::UrlOpener::OpenFile("/nonexistent/radish.png"));
}

}  // namespace
