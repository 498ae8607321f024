#include "engine/host/JobPool.h"

#include <SDL.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>

namespace engine {

JobPool::JobPool(int helpers, const std::string& name) : owner_(::getpid()) {
    // SDL probes the processor on first use and keeps the answer, without a lock: a helper
    // decoding a picture could let the main thread read a half-built answer, and SDL's audio
    // would then pick no sample converters for good ("No conversion from source format to float
    // available"). Probing here, before any helper exists, settles it.
    SDL_HasSSE2();
    for (int i = 0; i < helpers; ++i)
        threads_.emplace_back([this, threadName = (name + " " + std::to_string(i + 1)).substr(0, 15)] {
            pthread_setname_np(pthread_self(), threadName.c_str());
            Serve();
        });
}

JobPool::~JobPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        posted_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

JobPool& JobPool::Shared() {
    static JobPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 8),
                        "engine jobs");
    return pool;
}

int JobPool::helpers() const { return ::getpid() == owner_ ? static_cast<int>(threads_.size()) : 0; }

int JobPool::RunTasks(Batch& batch) {
    int ran = 0;
    for (int i; (i = batch.next.fetch_add(1)) < batch.count; ++ran) (*batch.task)(i);
    return ran;
}

void JobPool::RunAll(int count, const std::function<void(int)>& task) {
    auto runAlone = [&] {
        for (int i = 0; i < count; ++i) task(i);
    };
    // A forked child must not touch the lock: a helper of the parent may have held it.
    if (count <= 1 || helpers() == 0) return runAlone();
    std::unique_lock lock(mutex_);
    if (batch_) {
        lock.unlock();
        return runAlone();
    }
    Batch batch{&task, count};
    batch_ = &batch;
    lock.unlock();
    wake_.notify_all();
    int ran = RunTasks(batch);
    lock.lock();
    batch.finished += ran;
    // Until then a helper may still hold the batch, even with every task taken.
    batchDone_.wait(lock, [&] { return batch.finished == count && batch.helping == 0; });
    batch_ = nullptr;
}

void JobPool::Post(std::function<void()> task) {
    if (helpers() == 0) return task();
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void JobPool::Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        auto batchOpen = [this] { return batch_ && batch_->next < batch_->count; };
        wake_.wait(lock, [&] { return stopping_ || batchOpen() || !posted_.empty(); });
        if (stopping_) return;
        // A batch first: its caller is waiting for it.
        if (batchOpen()) {
            Batch& batch = *batch_;
            ++batch.helping;
            lock.unlock();
            int ran = RunTasks(batch);
            lock.lock();
            batch.finished += ran;
            if (--batch.helping == 0 && batch.finished == batch.count) batchDone_.notify_one();
            continue;
        }
        if (posted_.empty()) continue;  // the batch's last tasks were taken meanwhile
        auto task = std::move(posted_.front());
        posted_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace engine
