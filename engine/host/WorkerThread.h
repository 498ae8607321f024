#pragma once
// One job on a thread of its own, whose result the main thread polls (once per frame, say):
//
//   WorkerThread<Reply> ask([](std::stop_token stop) { return AskServer(stop); });
//   ...each frame: if (auto reply = ask.Poll()) Use(*reply);
//
// Poll() hands the result over once; an exception thrown by the job is thrown again by the
// Poll() that would have handed the result over. Destroying an unfinished worker asks the job
// to stop and leaves it to end on its own, so the main thread never waits for a job; the job
// must then touch nothing that may be gone (it owns what it uses).
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace engine {

template <class T>
class WorkerThread {
public:
    using Job = std::function<T(std::stop_token)>;

    explicit WorkerThread(Job job) : state_(std::make_shared<State>()) {
        std::shared_ptr<State> state = state_;
        thread_ = std::jthread([state, job = std::move(job)](std::stop_token stop) {
            try {
                T value = job(stop);
                std::lock_guard lock(state->mutex);
                state->value.emplace(std::move(value));
            } catch (...) {
                std::lock_guard lock(state->mutex);
                state->error = std::current_exception();
            }
            state->done.store(true, std::memory_order_release);
        });
    }

    ~WorkerThread() {
        if (thread_.joinable()) {
            thread_.request_stop();
            if (Done())
                thread_.join();
            else
                thread_.detach();
        }
    }

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // The job has returned or thrown.
    bool Done() const { return state_->done.load(std::memory_order_acquire); }
    // The result once, when the job has finished; nullopt while it runs and after hand-over.
    std::optional<T> Poll() {
        if (!Done() || taken_) return std::nullopt;
        taken_ = true;
        std::lock_guard lock(state_->mutex);
        if (state_->error) std::rethrow_exception(state_->error);
        return std::move(state_->value);
    }
    void RequestStop() { thread_.request_stop(); }
    // Blocks until the job has finished (quit, tests).
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> value;
        std::exception_ptr error;
        std::atomic<bool> done{false};
    };
    std::shared_ptr<State> state_;
    std::jthread thread_;
    bool taken_ = false;
};

}  // namespace engine
