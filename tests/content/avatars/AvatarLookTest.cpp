// The costumes drawn as a player sees them: a headless frame of every avatar clinging to a
// strip of radish, standing, and as its collection icon. Set RADISH_AVATAR_SCREENSHOTS to a
// folder to keep the frames as PNG files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "tests/content/avatars/AvatarTestSupport.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace avatar_test {
namespace {

using engine::Color;
using engine::GameObject;

// 100 pixels per world unit: the camera sees 12 x 10 units on 1200 x 1000 pixels.
constexpr int kWidth = 1200, kHeight = 1000, kPerRow = 8;
constexpr float kCell = 1.5f;              // world units (and 150 pixels) per avatar
constexpr float kRowY[] = {3.3f, 1.1f};    // the models' origins (her middle at the radish's edge)
constexpr float kIconRowY[] = {300, 140};  // icon centres, pixels from the bottom
constexpr float kIconSize = 130;
const Color kSky = Color::FromBytes(0x8F, 0xD3, 0xFF);

int PixelX(float worldX) { return static_cast<int>(std::lround((worldX + 6) * 100)); }
int PixelY(float worldY) { return static_cast<int>(std::lround((worldY + 5) * 100)); }

// Where her origin sits in cell i: the figure spans about a unit to the left of it.
float OriginX(int column) { return -6 + kCell * static_cast<float>(column) + kCell / 2 + 0.4f; }

struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
    void Add(int x, int y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
        ++count;
    }
};

bool Differs(Color a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.06f;
}

// A coarse colour make-up: the share of drawn pixels in each of 4 x 4 x 4 colour bins.
using Histogram = std::array<float, 64>;
float Distance(const Histogram& a, const Histogram& b) {
    float d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d;
}

// The sheet's rows in pages of 16, one lineup each.
constexpr size_t kPage = 16;
// The rows of one page; lastPage tells whether it holds the sheet's last row.
std::vector<std::shared_ptr<AvatarData>> PageRows(size_t page, bool& lastPage) {
    auto all = AvatarRows();
    size_t first = std::min(all.size(), page * kPage), last = std::min(all.size(), first + kPage);
    lastPage = last == all.size();
    return {all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(last)};
}

struct Lineup : engine::test::RenderWorld {
    bool lastPage = true;
    std::vector<std::shared_ptr<AvatarData>> rows;
    std::vector<GameObject*> models;
    size_t count;

    explicit Lineup(size_t page = 0)
        : RenderWorld(kWidth, kHeight), rows(PageRows(page, lastPage)), count(rows.size()) {
        engine::UIScreen::SetSize({kWidth, kHeight});
    }
    ~Lineup() { engine::UIScreen::SetSize({}); }

    // Every avatar in a row of 8 (two rows), posed by `pose`, with a strip of radish beside her
    // and her icon below when asked.
    void Build(const std::function<void(engine::Animator&, size_t)>& pose, bool withRadish, bool withIcons) {
        engine::Prefab scene{engine::Content::ParseJson(R"({"name": "Camera", "tag": "MainCamera",
            "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8FD3FF"}]})",
                                                        "lineup"),
                             "lineup"};
        engine::Content::Instantiate(scene);
        GameObject* canvas = withIcons ? MakeCanvas() : nullptr;
        for (size_t i = 0; i < count; ++i) {
            int column = static_cast<int>(i) % kPerRow, row = static_cast<int>(i) / kPerRow;
            ASSERT_LT(row, 2) << "the lineup holds 16 avatars";
            engine::Vector3 origin{OriginX(column), kRowY[row], 0};
            if (withRadish) {
                // A strip of radish white just right of her origin, behind her.
                engine::Prefab strip{
                    engine::Content::ParseJson(R"({"name": "Radish", "transform": {"scale": [0.4, 1.5, 1]},
                    "components": [{"type": "SpriteRenderer", "sprite": {"asset": "AvatarIcons/Badge"}, "color": "#F7F4EE"}]})",
                                               "strip"),
                    "strip"};
                GameObject* s = engine::Content::Instantiate(strip);
                s->transform()->SetPosition(origin + engine::Vector3{0.26f, 0, 0});
            }
            const AvatarData& avatar = *rows[i % rows.size()];
            GameObject* model =
                engine::Instantiate(avatar.GetTemplate(), origin, engine::Quaternion::Identity());
            ASSERT_NE(model, nullptr);
            pose(*model->GetComponent<engine::Animator>(), i);
            models.push_back(model);
            if (canvas) {
                engine::Prefab cell{engine::Content::ParseJson(R"({"name": "Cell", "layer": "UI",
                    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0]}]})",
                                                               "cell"),
                                    "cell"};
                GameObject* c = engine::Content::Instantiate(cell, canvas->transform());
                auto* rt = c->GetComponent<engine::RectTransform>();
                rt->SetSizeDelta({kIconSize, kIconSize});
                rt->SetAnchoredPosition({kCell * 100 * (static_cast<float>(column) + 0.5f), kIconRowY[row]});
                ASSERT_NE(engine::Instantiate(avatar.GetIconTemplate(), c->transform()), nullptr);
            }
        }
        render().DrawFrame();
    }

    // The drawn (not sky) pixels of the cell of avatar i, between the given heights in pixels.
    Box Drawn(size_t i, int fromY, int toY, Histogram* colours = nullptr) const {
        int column = static_cast<int>(i) % kPerRow;
        int x0 = column * 150, x1 = x0 + 150;
        Box box;
        if (colours) colours->fill(0);
        for (int y = fromY; y < toY; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c = device->ReadPixel(x, y);
                if (!Differs(c, kSky)) continue;
                box.Add(x, y);
                if (colours) {
                    auto bin = [](float v) { return std::min(3, static_cast<int>(v * 4)); };
                    (*colours)[static_cast<size_t>(bin(c.r) * 16 + bin(c.g) * 4 + bin(c.b))] += 1;
                }
            }
        if (colours && box.count)
            for (auto& v : *colours) v /= static_cast<float>(box.count);
        return box;
    }
    static void Trigger(engine::Animator& a, const char* trigger) {
        a.SetTrigger(trigger);
        for (int f = 0; f < 20; ++f) a.Advance(1.0f / 60.0f);
    }
    int RowBottom(size_t i) const { return PixelY(kRowY[i / kPerRow] - 0.95f); }
    int RowTop(size_t i) const { return PixelY(kRowY[i / kPerRow] + 1.2f); }

    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("RADISH_AVATAR_SCREENSHOTS"))
            device->SavePng(std::filesystem::path(dir) / name);
    }
};

TEST(AvatarLook, StandingSheIsAboutOneAndAHalfUnitsTallAndEveryCostumeLooksItsOwn) {
    std::vector<Histogram> looks;
    std::vector<std::string> names;
    for (size_t page = 0, done = 0; !done; ++page) {
        Lineup l(page);
        done = l.lastPage;
        l.Build([](engine::Animator& a, size_t) { Lineup::Trigger(a, "Stand"); }, false, true);
        l.Keep("avatars-standing-" + std::to_string(page + 1) + ".png");
        ASSERT_FALSE(l.rows.empty());
        for (size_t i = 0; i < l.rows.size(); ++i) {
            SCOPED_TRACE(l.rows[i]->templateName);
            Histogram look;
            Box b = l.Drawn(i, l.RowBottom(i), l.RowTop(i), &look);
            looks.push_back(look);
            names.push_back(l.rows[i]->templateName);
            ASSERT_GT(b.count, 3000);
            float tall = static_cast<float>(b.maxY - b.minY) / 100;
            EXPECT_GT(tall, 1.45f);
            EXPECT_LT(tall, 2.0f) << "a tall hat may add a little";
            float feet = static_cast<float>(b.minY - PixelY(kRowY[i / kPerRow])) / 100;
            EXPECT_NEAR(feet, -0.82f, 0.06f) << "her soles are 0.82 below her origin";
        }
    }
    float closest = 1e9f;
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) {
            float d = Distance(looks[i], looks[j]);
            closest = std::min(closest, d);
            EXPECT_GT(d, 0.25f) << names[i] << " and " << names[j] << " look alike";
        }
    RecordProperty("closestLooks", std::to_string(closest));
}

TEST(AvatarLook, ClingingSheHangsLeftOfTheEdgeWithHerHandsOnIt) {
    for (size_t page = 0, done = 0; !done; ++page) {
        Lineup l(page);
        done = l.lastPage;
        l.Build([](engine::Animator& a, size_t) { Lineup::Trigger(a, "Hold"); }, true, false);
        l.Keep("avatars-clinging-" + std::to_string(page + 1) + ".png");
        for (size_t i = 0; i < l.rows.size(); ++i) {
            SCOPED_TRACE(l.rows[i]->templateName);
            int edge = PixelX(OriginX(static_cast<int>(i) % kPerRow));
            // Her parts left of the radish strip (the strip is drawn too, so look left of it only).
            Box b = l.Drawn(i, l.RowBottom(i), l.RowTop(i));
            ASSERT_GT(b.count, 3000);
            EXPECT_LT((b.minX + edge) / 2, edge - 30) << "her body hangs to the left of the edge";
            // Her hand reaches the edge: something of hers is drawn just left of it at arm height.
            int handY = PixelY(kRowY[i / kPerRow] + 0.19f);
            bool hand = false;
            for (int y = handY - 12; y <= handY + 12 && !hand; ++y)
                for (int x = edge - 10; x < edge - 2 && !hand; ++x)
                    hand = Differs(l.device->ReadPixel(x, y), kSky);
            EXPECT_TRUE(hand) << "a hand on the radish at x " << edge;
        }
    }
}

TEST(AvatarLook, EveryIconShowsItsBust) {
    for (size_t page = 0, done = 0; !done; ++page) {
        Lineup l(page);
        done = l.lastPage;
        l.Build([](engine::Animator& a, size_t) { Lineup::Trigger(a, "Stand"); }, false, true);
        for (size_t i = 0; i < l.rows.size(); ++i) {
            SCOPED_TRACE(l.rows[i]->templateName);
            int column = static_cast<int>(i) % kPerRow;
            int cx = static_cast<int>(kCell * 100 * (static_cast<float>(column) + 0.5f));
            int cy = static_cast<int>(kIconRowY[i / kPerRow]);
            Color card = l.device->ReadPixel(cx - 56, cy - 56);  // a corner of the card, inside its rim
            EXPECT_TRUE(Differs(card, kSky)) << "the card is drawn";
            int bust = 0;
            for (int y = cy - 50; y < cy + 50; ++y)
                for (int x = cx - 50; x < cx + 50; ++x) bust += Differs(l.device->ReadPixel(x, y), card);
            EXPECT_GT(bust, 2500) << "hair, face, dress and hat cover a good part of the card";
        }
    }
}

// One costume in each of her states: every state must strike a pose of its own.
TEST(AvatarLook, EveryStateStrikesItsOwnPose) {
    Lineup l;
    l.rows.resize(1);  // the first costume only
    l.count = std::size(kStates);
    l.Build(
        [](engine::Animator& a, size_t i) {
            a.Play(kStates[i], 0, 0);
            for (int f = 0; f < 6; ++f) a.Advance(1.0f / 60.0f);
        },
        true, false);
    l.Keep("avatars-poses.png");
    auto cell = [&](size_t i, int x, int y) {
        int column = static_cast<int>(i) % kPerRow;
        return l.device->ReadPixel(column * 150 + x, PixelY(kRowY[i / kPerRow]) + y);
    };
    for (size_t i = 0; i < l.count; ++i)
        for (size_t j = i + 1; j < l.count; ++j) {
            int differ = 0;
            for (int y = -95; y < 120; ++y)
                for (int x = 0; x < 150; ++x) differ += Differs(cell(i, x, y), cell(j, x, y));
            EXPECT_GT(differ, 800) << kStates[i] << " and " << kStates[j] << " look the same";
        }
}

}  // namespace
}  // namespace avatar_test
