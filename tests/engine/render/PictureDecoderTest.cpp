// Pictures decoded ahead for a scene: what the scene names, through templates, controllers and
// clips, is ready to take once; what it does not name, names only under an object it starts
// hidden or names in a list to pick from, is left to the loader or to the one who picks.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

std::string Picture(const std::string& path) {
    auto file = Resources::Resolve(typeid(Texture), path);
    EXPECT_TRUE(file) << path;
    return file ? file->string() : "";
}

TEST(PictureDecoder, DecodesWhatASceneNamesThroughTemplatesControllersAndClips) {
    TestWorld w;
    PictureDecoder::DecodeForScene("DecodeAhead", 2.0f);
    PictureDecoder::WaitIdle();
    for (const char* named : {"render/DecodeAhead/Sky", "render/DecodeAhead/Leaf"}) {
        SDL_Surface* s = PictureDecoder::Take(Picture(named), 2.0f);
        ASSERT_NE(s, nullptr) << named << " was not decoded ahead";
        EXPECT_EQ(s->w, 80) << named << " at twice its size";
        EXPECT_EQ(s->h, 40) << named;
        SDL_FreeSurface(s);
        EXPECT_EQ(PictureDecoder::Take(Picture(named), 2.0f), nullptr) << named << " is taken once";
    }
    EXPECT_EQ(PictureDecoder::Take(Picture("render/DecodeAhead/Sky"), 1.0f), nullptr)
        << "another scale is another picture";
    // Left to the loader: decoded at its first draw.
    for (auto [left, why] :
         {std::pair{"render/DecodeAhead/Unused", "not named by the scene"},
          std::pair{"render/DecodeAhead/Hidden", "named under an object the scene starts hidden"},
          std::pair{"render/DecodeAhead/ChoiceA", "one of a list of pictures to pick from"}})
        EXPECT_EQ(PictureDecoder::Take(Picture(left), 2.0f), nullptr) << left << ": " << why;
}

TEST(PictureDecoder, ThePickedPictureIsDecodedAheadWhenAsked) {
    TestWorld w;
    const std::string picked = Picture("render/DecodeAhead/ChoiceB");
    auto texture = Texture::LoadFile(picked, 2.0f);
    texture->DecodeAhead();
    PictureDecoder::WaitIdle();
    EXPECT_EQ(PictureDecoder::Take(picked, 2.0f), nullptr)
        << "a run that draws nothing decodes nothing ahead";
    PictureDecoder::DecodeAheadOfSceneLoads();
    texture->DecodeAhead();
    PictureDecoder::WaitIdle();
    SDL_Surface* s = PictureDecoder::Take(picked, 2.0f);
    ASSERT_NE(s, nullptr) << "decoding ahead was not asked for";
    EXPECT_EQ(s->w, texture->width());
    SDL_FreeSurface(s);
}

TEST(PictureDecoder, LoadingTakesTheDecodedPixels) {
    TestWorld w;
    const std::string sky = Picture("render/DecodeAhead/Sky");
    PictureDecoder::Decode(sky, 0.5f);
    PictureDecoder::WaitIdle();
    auto texture = Texture::LoadFile(sky, 0.5f);
    EXPECT_EQ(texture->width(), 20);
    EXPECT_EQ(texture->GetPixel(5, 5), Color::FromBytes(0x5B, 0xC0, 0xEB));
    EXPECT_EQ(PictureDecoder::Take(sky, 0.5f), nullptr) << "the load took it";
}

TEST(PictureDecoder, AnSvgOfKnownSizeIsRasterisedAtItsFirstUseNotAtItsLoad) {
    TestWorld w;
    const std::string sky = Picture("render/DecodeAhead/Sky");
    for (float scale : {0.5f, 1.0f}) {
        SCOPED_TRACE(scale);
        auto texture = Texture::LoadFile(sky, scale);
        EXPECT_EQ(texture->width(), static_cast<int>(40 * scale)) << "its size is known at once";
        EXPECT_EQ(texture->height(), static_cast<int>(20 * scale));
        PictureDecoder::Decode(sky, scale);  // asked for only after the load
        PictureDecoder::WaitIdle();
        EXPECT_EQ(texture->GetPixel(5, 5), Color::FromBytes(0x5B, 0xC0, 0xEB));
        EXPECT_EQ(PictureDecoder::Take(sky, scale), nullptr) << "its first use took the pixels";
    }
}

}  // namespace
}  // namespace engine::test
