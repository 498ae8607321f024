#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/Records.h"
#include "game/flow/GameInit.h"
#include "game/ui/DialogManager.h"
#include "game/ui/OverwrapDialogManager.h"
#include "sdk/VxUniversalFunc.h"
#include "tests/support/TestWorld.h"

namespace {

using File = MelvraStorageFilename;

// A new world is a new game: whatever the previous world left in memory (an unsaved record,
// storage entries the files no longer hold, open and waiting dialogs, cached values, attached
// hooks) is gone, and what is on disk is read afresh.
TEST(NewGame, ANewWorldStartsWithNothingThePreviousWorldLeftInMemory) {
    engine::test::TestWorld host;  // the data directory both games share
    {
        engine::World previous;
        GameDataManager::GameData().stage = 42;  // never saved
        MelvraStorageManager::Save(File::Settings_Data, "EnabledBGM", false);
        MelvraStorageManager::SaveRawString(
            File::Settings_Data, R"({"target":[{"tag":"EnabledBGM","data":"{\"target\":[true]}"}]})");
        ASSERT_FALSE(MelvraStorageManager::Load<bool>(File::Settings_Data, "EnabledBGM"))
            << "served from memory";
        DialogManager::ShowDialog([] {});
        DialogManager::ShowDialog([] {});
        OverwrapDialogManager::ShowDialog([] {});
        LocalCacheManager::Save(Const::FirstPlayTag, true);
        GameInit::LanguageTableLoaded().Attach([] {});
        VxUniversalFunc::Current().onSetInterstitialListener_onAdLoaded.Attach([] {});
        AvatarData::CurrentWords().gameWord = [](int) { return std::string("left behind"); };
    }

    engine::World next;
    EXPECT_FALSE(GameDataManager::IsLoaded());
    EXPECT_EQ(GameDataManager::GameData().stage, 1) << "a first run's record, not the unsaved one";
    EXPECT_TRUE(MelvraStorageManager::Load<bool>(File::Settings_Data, "EnabledBGM")) << "read from the file";
    EXPECT_FALSE(DialogManager::IsShowing());
    EXPECT_FALSE(DialogManager::ExistsDialog());
    EXPECT_FALSE(OverwrapDialogManager::IsShowing());
    EXPECT_FALSE(LocalCacheManager::Exists(Const::FirstPlayTag));
    EXPECT_TRUE(GameInit::LanguageTableLoaded().empty());
    EXPECT_TRUE(VxUniversalFunc::Current().onSetInterstitialListener_onAdLoaded.empty());
    AvatarData avatar;
    avatar.nameId = 101;
    EXPECT_EQ(avatar.Name(), "101") << "no language has woken in this world";
}

}  // namespace
