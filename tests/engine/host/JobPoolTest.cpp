// The engine's job pool: a batch runs every task once and returns when all are done, also
// while every helper is busy with a posted task; posted tasks run on the named helpers.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/JobPool.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

std::string ThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

TEST(JobPool, RunAllRunsEachTaskOnceOnTheCallerAndTheHelpers) {
    JobPool pool(3, "test jobs");
    const std::string caller = ThreadName();
    for (int count : {1, 2, 4, 50}) {
        std::vector<std::atomic<int>> runs(count);
        std::mutex mutex;
        std::set<std::string> threads;
        pool.RunAll(count, [&](int i) {
            std::this_thread::sleep_for(100us);  // long enough for helpers to join in
            ++runs[i];
            std::lock_guard lock(mutex);
            threads.insert(ThreadName());
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(runs[i].load(), 1) << "task " << i << " of " << count;
        for (const std::string& t : threads)
            EXPECT_TRUE(t == caller || t == "test jobs 1" || t == "test jobs 2" || t == "test jobs 3") << t;
    }
    // Many short batches in a row, as a frame's draws come: helpers wake while others take the tasks.
    for (int batch = 0; batch < 20000; ++batch) {
        std::atomic<int> runs = 0;
        pool.RunAll(4, [&](int) { ++runs; });
        ASSERT_EQ(runs, 4) << "batch " << batch;
    }
}

TEST(JobPool, RunAllDoesNotWaitForHelpersBusyWithPostedTasks) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> started = 0;
    std::vector<std::string> postedOn(2);
    JobPool pool(2, "test jobs");  // after what its tasks use, so that it ends first
    for (int i = 0; i < 2; ++i)
        pool.Post([&, i] {
            postedOn[i] = ThreadName();
            ++started;
            released.wait_for(10s);
        });
    while (started < 2) std::this_thread::sleep_for(1ms);

    const auto caller = std::this_thread::get_id();
    std::atomic<int> onCaller = 0;
    pool.RunAll(8, [&](int) { onCaller += std::this_thread::get_id() == caller; });
    release.set_value();
    EXPECT_EQ(onCaller, 8) << "the caller ran the batch alone";
    EXPECT_NE(postedOn[0], postedOn[1]);
    for (const std::string& t : postedOn) EXPECT_TRUE(t == "test jobs 1" || t == "test jobs 2") << t;
}

}  // namespace
}  // namespace engine
