#pragma once
// Reports the changes of a value that is read once per frame: the first reading only sets the
// starting point, and every later reading that differs from the one before calls onChanged.
// The small stand-in for an observable stream of a polled value (observe, skip the first).
#include <functional>
#include <optional>
#include <utility>

template <class T>
class ValueChangeObserver {
public:
    explicit ValueChangeObserver(std::function<void(const T&)> onChanged)
        : onChanged_(std::move(onChanged)) {}

    void Observe(const T& now) {
        const bool changed = last_ && *last_ != now;
        last_ = now;
        if (changed) onChanged_(now);
    }
    // Takes `now` as the starting point without reporting it.
    void Restart(const T& now) { last_ = now; }

private:
    std::function<void(const T&)> onChanged_;
    std::optional<T> last_;
};
