#pragma once
// The engine's helper threads. Parts of the engine that split their work or hand it off (the
// rasteriser's row bands, the picture decoder) own no threads: they are given a `Jobs`, as a
// Box2D world is given its task callbacks, and the process's one JobPool serves them all.
// Tasks must not throw.
//
//   jobs.RunAll(bands, [&](int band) { DrawRows(band); });  // returns when every band is drawn
//   jobs.Post([file] { Decode(file); });                     // returns at once
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Jobs {
public:
    virtual ~Jobs() = default;
    // How many helper threads run tasks besides the caller; 0 when everything runs on the caller.
    virtual int helpers() const = 0;
    // Runs task(0) .. task(count - 1) on the caller and on whichever helpers are free, and
    // returns when all have run. It never waits for a helper: the caller runs what no helper
    // took, so a batch finishes even while every helper is busy with posted tasks.
    virtual void RunAll(int count, const std::function<void(int)>& task) = 0;
    // Queues `task` for a helper and returns at once; without helpers it runs at once.
    virtual void Post(std::function<void()> task) = 0;
};

class JobPool final : public Jobs {
public:
    // `helpers` threads named "<name> 1", "<name> 2", ... (a thread name holds 15 characters).
    JobPool(int helpers, const std::string& name);
    // Drops the tasks not yet started and waits for the running ones.
    ~JobPool() override;
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    // The engine's pool, made on first use: a helper for every core but the caller's, at most 8.
    static JobPool& Shared();

    // 0 in a forked child, which has none of the threads.
    int helpers() const override;
    void RunAll(int count, const std::function<void(int)>& task) override;
    void Post(std::function<void()> task) override;

private:
    // The tasks of one RunAll: each index is taken once, by the caller or a helper.
    struct Batch {
        const std::function<void(int)>* task;
        int count;
        std::atomic<int> next = 0;
        int finished = 0;  // under the lock, as is:
        int helping = 0;   // helpers that took the batch up and have not let it go
    };
    void Serve();
    // Runs the batch's tasks until none is left to take; returns how many it ran.
    static int RunTasks(Batch& batch);

    const pid_t owner_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, batchDone_;
    Batch* batch_ = nullptr;  // one batch at a time; a second caller meanwhile runs its tasks alone
    std::deque<std::function<void()>> posted_;
    bool stopping_ = false;
};

}  // namespace engine
