/*
 * Checks that hiding a dialog sets its flag and moves its animator from the shown to the hidden
 * state, and that a dialog with no animator still takes the flag.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/ui/DialogManagerParent.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(DialogManagerParent, HideMarksTheDialogAndPlaysItsHideAnimation) {
    engine::test::TestWorld w;
    engine::Resources::SetRoots({RADISH_TEST_FIXTURES_DIR "/dialogs", RADISH_CONTENT_DIR});
    engine::GameObject* go = engine::GameObject::Create("Dialog");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controller = engine::Resources::Load<engine::AnimatorController>("Dialogs/HideDialog");
    ASSERT_NE(animator->controller, nullptr);
    auto* dialog = go->AddComponent<DialogManagerParent>();
    dialog->dialogAnimator = animator;
    // This frame runs before Hide so that the test sees the change from Shown to Hidden, not just
    // the end state.
    w.Step();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shown"));
    EXPECT_FALSE(dialog->isHiding);

    dialog->Hide();
    w.Step();
    EXPECT_TRUE(dialog->isHiding);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));

    // A dialog without an animator only marks itself.
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<DialogManagerParent>();
    // dialogAnimator is left unset here, so Hide has to cope with a null animator.
    plain->Hide();
    EXPECT_TRUE(plain->isHiding);
}

}  // namespace
