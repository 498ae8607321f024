// Sprites from art plus sidecar: pixels per unit, pivot, outlines, bounds, and bad sidecars.
#include <SDL.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// Loads sprites from picture files with optional JSON sidecars and checks their units, pivot,
// outlines and error messages, then draws a material's cross-fade on off-screen devices. Pixels
// and units are kept apart: a raster scale changes how many pixels a texture has, while the size
// stays the authored one, such as 100 x 50 pixels at 100 per unit giving 1 x 0.5. The raster scale
// is static and applies to later loads, so a test that changes it sets it back to 1 right after
// loading.
TEST(SpriteLoading, SidecarGivesPivotUnitsAndOutlines) {
    TestWorld w;
    auto s = Resources::Load<Sprite>("render/RenderBlock");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
    EXPECT_EQ(s->pivot(), (Vector2{0, 0}));
    EXPECT_EQ(s->size(), (Vector2{1, 0.5f}));
    Bounds b = s->bounds();
    EXPECT_EQ(b.min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(b.max(), (Vector3{1, 0.5f, 0}));
    ASSERT_EQ(s->outlines().size(), 2u);
    EXPECT_EQ(s->outlines()[0], (std::vector<Vector2>{{0, 0}, {0, 0.5f}}));
    EXPECT_EQ(s->outlines()[1].size(), 4u);
    ASSERT_TRUE(s->texture());
    EXPECT_TRUE(Near(s->texture()->GetPixel(50, 25), Color::FromBytes(0xE8, 0x50, 0x5B)));
    // Loaded once: the cache returns the same sprite.
    EXPECT_EQ(Resources::Load<Sprite>("render/RenderBlock"), s);
}

TEST(SpriteLoading, SvgRasterScaleChangesPixelsNotUnits) {
    TestWorld w;
    Sprite::SetRasterScale(2);
    // Read straight from the files, since the resource cache could hand back a sprite made at
    // another scale. The scale counts at loading: it is already back at 1 when the width is
    // checked, yet the texture has 200 columns.
    auto big = Sprite::LoadFiles(RADISH_TEST_FIXTURES_DIR "/render/RenderBlock.svg",
                                 RADISH_TEST_FIXTURES_DIR "/render/RenderBlock.sprite.json");
    Sprite::SetRasterScale(1);
    EXPECT_EQ(big->texture()->width(), 200);
    EXPECT_EQ(big->texture()->height(), 100);
    EXPECT_EQ(big->size(), (Vector2{1, 0.5f}));
}

TEST(SpriteLoading, ArtIsRasterisedForThePixelsPerUnitTheScreenShows) {
    const Vector2 reference{750, 1334};
    struct Case {
        Vector2 screen;
        float scale;
    } cases[] = {
        {{750, 1334}, 1},     // the reference
        {{1500, 2668}, 2},    // the same shape, twice the pixels
        {{750, 1800}, 1},     // taller: more height at the same width
        {{600, 1334}, 0.8f},  // narrower: the width shrinks the units
        {{1000, 800}, 0.6f},  // wider: shown in a 9:16 column as high as the screen
        {{40, 60}, 0.25f},    // never below a quarter
    };
    // The scale is the shown width over the reference width. For 1000x800 the 9:16 column is 800 x
    // 9 / 16 = 450 wide, and 450 / 750 = 0.6. For 40x60 the same sum gives about 0.045, which is
    // raised to 0.25.
    for (const Case& c : cases)
        EXPECT_NEAR(Sprite::ScaleForScreen(c.screen, reference), c.scale, 1e-3f)
            << c.screen.x << "x" << c.screen.y;
}

TEST(SpriteLoading, SidecarRasterScaleShrinksThePictureOnly) {
    TestWorld w;
    // The sidecar is written in a block of its own, so the stream is closed and its text is on
    // disk before the sprite is loaded. It leaves out the pixels per unit, which then default to
    // 100.
    auto sidecar = w.dataDir / "Small.sprite.json";
    { std::ofstream(sidecar) << R"({"rasterScale": 0.75})"; }
    std::string art = RADISH_TEST_FIXTURES_DIR "/render/RenderBlock.svg";
    Sprite::SetRasterScale(2);
    auto s = Sprite::LoadFiles(art, sidecar.string());
    Sprite::SetRasterScale(1);
    EXPECT_EQ(s->texture()->width(), 150) << "100 authored pixels at 2 x 0.75";
    EXPECT_EQ(s->texture()->height(), 75);
    EXPECT_EQ(s->size(), (Vector2{1, 0.5f})) << "the authored size, whatever the rounding";
    // ArtScale multiplies the given scale by the sidecar's factor, which counts as 1 when absent.
    EXPECT_FLOAT_EQ(Sprite::ArtScale(art, 2), 2) << "the fixture's own sidecar has no raster scale";
}

TEST(SpriteLoading, ArtLeftForLaterKnowsTheSizeItWillBeDrawnAt) {
    // 50x18 at 0.8 asks for 40x14, but 14 / 18 is the smaller scale: SDL_image draws 39x14.
    TestWorld w;
    auto art = w.dataDir / "Arm.svg";
    {
        std::ofstream(art) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="18">)"
                           << R"(<rect width="50" height="18" fill="#f00"/></svg>)";
    }
    for (float scale : {0.8f, 0.75f, 1.3f, 2.0f}) {
        auto texture = Texture::LoadFile(art.string(), scale);
        // The size is asked for before the surface, because it must be right while the art may
        // still be undrawn. For 0.8, 14 / 18 x 50 = 38.9 gives the 39 columns.
        const int width = texture->width(), height = texture->height();
        ASSERT_NE(texture->surface(), nullptr);
        EXPECT_EQ(texture->surface()->w, width) << "at " << scale;
        EXPECT_EQ(texture->surface()->h, height) << "at " << scale;
    }
}

TEST(SpriteLoading, NoSidecarMeansDefaults) {
    TestWorld w;
    // A sidecar that does not exist is no error, unlike one with bad content.
    auto s = Sprite::LoadFiles(RADISH_TEST_FIXTURES_DIR "/render/RenderBlock.svg",
                               "/nonexistent/none.sprite.json");
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), 100);
    EXPECT_EQ(s->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(s->outlines().empty());
    // With the pivot in the middle, half of the 1 x 0.5 size lies on each side of the origin.
    EXPECT_EQ(s->bounds().min(), (Vector3{-0.5f, -0.25f, 0}));
}

TEST(SpriteLoading, BadSidecarsNameFileAndEntry) {
    TestWorld w;
    auto dir = w.dataDir;
    std::string art = RADISH_TEST_FIXTURES_DIR "/render/RenderBlock.svg";
    // Each text breaks one rule: a point with one coordinate, a zero scale, a wrong type, an
    // unknown key, a border of three numbers, an outline of one point. The second field is what
    // the message has to contain, down to the index within the outlines.
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"outlines": [[[0, 0], [1]]]})", "outlines[0][1]"},
        {R"({"pixelsPerUnit": 0})", "pixelsPerUnit"},
        {R"({"pivot": "middle"})", "pivot"},
        {R"({"pivots": [0, 0]})", "pivots"},
        {R"({"border": [1, 2, 3]})", "border"},
        {R"({"outlines": [[[0, 0]]]})", "outlines[0]"},
        {R"({"rasterScale": 0})", "rasterScale"},
        {R"({"rasterScale": "half"})", "rasterScale"},
    };
    for (const Case& c : cases) {
        auto file = dir / "bad.sprite.json";
        { std::ofstream(file) << c.json; }
        try {
            Sprite::LoadFiles(art, file.string());
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const std::runtime_error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("bad.sprite.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.mentions), std::string::npos) << m;
        }
    }
    // The picture itself is required, so a missing one throws.
    EXPECT_THROW(Texture::LoadFile((dir / "missing.png").string()), std::runtime_error);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A material's cross-fade: the incoming texture over the sprite with the blend's opacity, on
// both off-screen devices; nothing over it at 0 or with the sprite's own texture.
template <class Device>
class CrossFadeOn : public ::testing::Test {};
// Runs each typed test below once per device type, with DeviceName supplying the names shown in
// the results.
TYPED_TEST_SUITE(CrossFadeOn, OffscreenDevices, DeviceName);

TYPED_TEST(CrossFadeOn, TheIncomingPictureBlendsInByTheMaterialsLerp) {
    TestWorld w;
    // Shared with the render system, so the test can still read pixels from the device after
    // handing it over.
    std::shared_ptr<RenderDevice> device = TypeParam::Create(40, 40);
    // The screen's output size is set to match the device's 40x40 pixels, so that the middle of
    // the view is at pixel (20, 20).
    Screen::SetOutputSize(40, 40);
    w.world.System<RenderSystem>().SetDevice(device);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 0.2f;
    auto* renderer = GameObject::Create("Picture")->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Create(Texture::Solid(4, 4, Color{1, 0, 0, 1}), {0, 0, 40, 40}, {0.5f, 0.5f});
    renderer->material = std::make_shared<Material>();
    auto incoming = Texture::Solid(4, 4, Color{0, 0, 1, 1});
    struct Case {
        float lerp;
        bool own;  // the sub texture is the sprite's own
        Color expected;
    } cases[] = {
        {0, false, {1, 0, 0, 1}},
        {0.5f, false, {0.5f, 0, 0.5f, 1}},
        {1, false, {0, 0, 1, 1}},
        {0.5f, true, {1, 0, 0, 1}},
    };
    // The same material serves all cases, so both the texture and the lerp are set each time;
    // otherwise values from the case before would carry over.
    for (const Case& c : cases) {
        renderer->material->SetTexture("_SubTex", c.own ? renderer->sprite->texture() : incoming);
        renderer->material->SetFloat("_TexLerp", c.lerp);
        w.world.System<RenderSystem>().DrawFrame();
        Color got = device->ReadPixel(20, 20);
        // Half of 255 is 127.5, which no byte can hold, so the tolerance leaves three byte steps
        // for rounding on either device.
        EXPECT_TRUE(Near(got, c.expected, 3.0f / 255)) << c.lerp << (c.own ? " own" : "") << " " << Text(got);
    }
}

}  // namespace
}  // namespace engine::test
