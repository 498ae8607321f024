// Colour and mesh effects: tints over an object's sprites at once and as a fade, colours pushed
// into a renderer's own material only when they change, materials put back by name (a missing
// one named in a warning), and the ring waves of a mesh.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"
#include "util/MaterialColorChanger.h"
#include "util/PolyWave.h"
#include "util/ShaderResetter.h"
#include "util/SpriteColorChanger.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::test::TestWorld;

TEST(SpriteColorChanger, TintsEverySpriteBelowAtOnceOrAsAFadeFromEachOwnColour) {
    TestWorld w;
    GameObject* root = GameObject::Create("Figure");
    auto* body = root->AddComponent<SpriteRenderer>();
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(root->transform());
    auto* armRenderer = arm->AddComponent<SpriteRenderer>();
    // Starting from black while the body keeps its default white shows that each sprite fades from
    // its own colour instead of a common one.
    armRenderer->color = Color::Black();
    auto* changer = root->AddComponent<SpriteColorChanger>();

    bool done = false;
    changer->ChangeColorFade(Color{1, 0, 0, 1}, 1.0f, [&] { done = true; });
    w.Step(30);
    // 30 steps are half of the one-second fade. Green falls from 1 towards 0 on the white body,
    // and red rises from 0 towards 1 on the black arm, so both pass 0.5.
    EXPECT_NEAR(body->color.g, 0.5f, 0.03f) << "white half way to red";
    EXPECT_NEAR(armRenderer->color.r, 0.5f, 0.03f) << "black half way to red";
    EXPECT_FALSE(done);
    // One step beyond the full 60, after which the colours must equal the target exactly and the
    // callback has run.
    w.Step(31);
    EXPECT_EQ(body->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(armRenderer->color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(done);

    done = false;
    changer->ChangeColorFade(Color::White(), 1.0f, [&] { done = true; });
    w.Step(10);
    changer->ChangeColor(Color{0, 0, 1, 1});
    // Together with the 10 steps before, this runs past the fade's planned end. A fade still
    // running would have turned the sprites white and set done.
    w.Step(60);
    EXPECT_EQ(body->color, (Color{0, 0, 1, 1})) << "the fade was stopped";
    EXPECT_EQ(armRenderer->color, (Color{0, 0, 1, 1}));
    EXPECT_FALSE(done);
}

TEST(MaterialColorChanger, PushesAChangedColourIntoItsOwnCopyOfTheMaterial) {
    TestWorld w;
    auto shared = std::make_shared<engine::Material>();
    shared->color = Color{0.2f, 0.4f, 0.6f, 1};
    GameObject* go = GameObject::Create("Glow");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    // The material has to be assigned before the changer is added, as the copy is already expected
    // right after AddComponent.
    renderer->material = shared;
    auto* changer = go->AddComponent<MaterialColorChanger>();
    ASSERT_NE(renderer->material, shared) << "its own copy";
    EXPECT_EQ(renderer->material->color, shared->color);

    w.Step();
    EXPECT_EQ(renderer->material->color, Color::White()) << "color1 differs from the material's: pushed";
    // The changer compares color1 with the colour it last pushed, not with what the material holds
    // now. A write from outside therefore lasts until color1 itself changes.
    renderer->material->color = Color::Black();  // written by someone else since
    w.Step();
    EXPECT_EQ(renderer->material->color, Color::Black()) << "color1 did not change: nothing pushed";
    changer->color1 = Color{1, 0.5f, 0, 1};
    // This renderer has a single material, so a new color2 has nowhere to go and must not disturb
    // the push of color1.
    changer->color2 = Color::Clear();  // no second material to take it
    w.Step();
    EXPECT_EQ(renderer->material->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(shared->color, (Color{0.2f, 0.4f, 0.6f, 1})) << "the asset keeps its colour";
}

TEST(ShaderResetter, PutsNamedMaterialsBackWarnsOfMissingOnesOnceAndRemovesItself) {
    TestWorld w;
    GameObject* go = GameObject::Create("Panel");
    // Kept inactive until the targets are set, because the resetter does its work once and then
    // removes itself.
    go->SetActive(false);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* image = go->AddComponent<engine::Image>();
    auto* resetter = go->AddComponent<ShaderResetter>();
    // Each entry holds a material name, then the renderers and the images to receive it. The
    // renderer appears in both, so the unknown second name comes after a successful reset and must
    // not undo it.
    resetter->resetTargets = {{"util/GlowBase", {renderer}, {image}}, {"util/NoSuchShader", {renderer}, {}}};
    go->SetActive(true);
    w.Step();
    ASSERT_TRUE(renderer->material);
    EXPECT_EQ(renderer->material, image->material);
    // The same pointer as the loaded asset, so the material is shared and not copied. Changing it
    // through this renderer would show on the image as well.
    EXPECT_EQ(renderer->material, engine::Resources::Load<engine::Material>("util/GlowBase"))
        << "the missing one left the found one in place";
    EXPECT_TRUE(w.Logged(engine::LogLevel::Warning, "util/NoSuchShader not exists shader."));
    EXPECT_EQ(go->GetComponent<ShaderResetter>(), nullptr);
}

TEST(PolyWave, GivesEachCornerItsOwnVertexAndRipplesInRingsOfTheSquaredLength) {
    TestWorld w;
    GameObject* go = GameObject::Create("Water");
    go->SetActive(false);
    auto* mesh = go->AddComponent<engine::MeshRenderer>();
    // Two triangles sharing an edge: four vertices, six corners.
    mesh->mesh.vertices = {{0, 0, 0}, {0.75f, 0, 0}, {0.75f, 0, 0.3f}, {0.375f, 0, 0}};
    mesh->mesh.triangles = {0, 1, 2, 0, 2, 3};
    auto* wave = go->AddComponent<PolyWave>();
    go->SetActive(true);
    // Corners are unrolled in triangle order 0, 1, 2, 0, 2, 3. New vertex 1 is thus the point at
    // 0.75, and new vertex 5 is the old vertex 3 at 0.375.
    ASSERT_EQ(mesh->mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh->mesh.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(wave->waveLength, 0.5625f);

    for (int frame = 0; frame < 5; ++frame) {
        // Seven steps per round sample the wave at five different moments, from 7/60 s to 35/60 s.
        w.Step(7);
        const auto& v = mesh->mesh.vertices;
        EXPECT_NEAR(v[1].y, v[0].y, 1e-5f) << "0.75 from the origin: in phase with it";
        EXPECT_LE(std::abs(v[0].y), 0.5f + 1e-5f);
        EXPECT_EQ(v[2].z, 0.3f) << "x and z stay";
        // 0.375 out is a quarter of the squared length round: a quarter wave ahead.
        float t = static_cast<float>(7 * (frame + 1)) / 60.0f;
        // Height 0.5 at half a cycle per second, with the quarter wave added as phase. In the
        // first round t is about 0.117 s and the expected height about 0.467.
        EXPECT_NEAR(v[5].y, 0.5f * std::sin(t * 2 * 3.14159265f * 0.5f + 0.25f * 2 * 3.14159265f), 1e-3f);
    }
}

}  // namespace
