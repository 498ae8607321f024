#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "tests/game/data/SaveTestWorld.h"

namespace {

// The child's loop: one more stage per save, each save that returned reported through the pipe.
[[noreturn]] void SaveForever(int reportFd) {
    SaveTestWorld::Relaunch();
    GameData& record = GameDataManager::GameData();
    for (;;) {
        record.stage += 1;
        record.coin = record.stage * 10;
        GameDataManager::SaveGameData();
        int32_t saved = record.stage;
        if (write(reportFd, &saved, sizeof saved) != sizeof saved) _exit(1);
    }
}

// Every stage the child reported, in order.
std::vector<int32_t> ReadReports(int fd) {
    std::vector<int32_t> stages;
    int32_t stage = 0;
    while (read(fd, &stage, sizeof stage) == sizeof stage) stages.push_back(stage);
    return stages;
}

TEST(GameDataCrash, ASaveKilledAnywhereLeavesReadableCopiesNotBehindTheLastReturnedSave) {
    SaveTestWorld w;
    std::mt19937 random(20240310);  // fixed, so that a failing round can be replayed
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 40'000);
    int32_t lastReturned = 0;
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(fds[1]);
        }
        close(fds[1]);
        // Odd rounds wait for the first save to return, so that later saves are cut short too
        // however slow the disk is; even rounds may also cut the first one.
        int32_t first = 0;
        if (round % 2 == 1) {
            EXPECT_EQ(read(fds[0], &first, sizeof first),
                      static_cast<ssize_t>(sizeof first));  // the kill follows
        }
        usleep(static_cast<useconds_t>(killAfterMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped on its own";
        auto reports = ReadReports(fds[0]);
        close(fds[0]);
        if (first && reports.empty()) reports.push_back(first);
        if (!reports.empty()) lastReturned = std::max(lastReturned, reports.back());

        SaveTestWorld::Relaunch();
        // Each copy that exists reads on its own, not only through the fallback.
        bool mainExists = false;
        ASSERT_NO_THROW(
            mainExists = MelvraStorageManager::Exists(MelvraStorageFilename::Main_Data, Const::GameDataTag))
            << "round " << round << ": the main file is torn";
        if (mainExists) {
            EXPECT_NO_THROW(SaveTestWorld::Open(SaveTestWorld::StoredMain())) << "round " << round;
        }
        if (MelvraStorageManager::ExistsBackup(MelvraStorageFilename::Main_Data, Const::GameDataTag)) {
            EXPECT_NO_THROW(SaveTestWorld::Open(SaveTestWorld::StoredBackup())) << "round " << round;
        }

        const GameData& loaded = GameDataManager::GameData();
        EXPECT_GE(loaded.stage, lastReturned) << "round " << round;
        EXPECT_EQ(loaded.coin, loaded.stage == 1 ? 0 : loaded.stage * 10)
            << "round " << round << ": a mixed record";
        GameDataManager::Unload();
    }
    EXPECT_GT(lastReturned, 1) << "no save ever returned before a kill: the rounds tested nothing";
}

}  // namespace
