#pragma once
// A queue is a std::deque dequeued from the front.
#include <deque>
#include <utility>

class QueueExtensions {
public:
    // Puts the item where it is dequeued next; the others keep their order.
    template <class T>
    static void EnqueueEnd(std::deque<T>& queue, T item) {
        queue.push_front(std::move(item));
    }
};
