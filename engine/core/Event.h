#pragma once
// Events with persistent listeners (set in content: target object, component type, method,
// optional argument) and run-time listeners (function objects). Persistent ones run first.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

struct PersistentListener {
    Ref<GameObject> target;
    std::string type;  // a registered component type, or "GameObject" for SetActive
    std::string method;
    MethodArg arg;         // the fixed argument, unless `dynamic`
    bool dynamic = false;  // pass the event's own argument instead
};

namespace detail {
void InvokePersistent(const PersistentListener& l, const MethodArg* dynamicArg);
template <class A>
MethodArg ToMethodArg(const A& a) {
    MethodArg m;
    if constexpr (std::is_same_v<A, bool>) {
        m.kind = ArgKind::Bool;
        m.b = a;
    } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
        m.kind = ArgKind::Int;
        m.i = static_cast<int>(a);
    } else if constexpr (std::is_floating_point_v<A>) {
        m.kind = ArgKind::Float;
        m.f = static_cast<float>(a);
    } else if constexpr (std::is_pointer_v<A>) {
        static_assert(std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>,
                      "an event passes pointers to engine objects only");
        m.kind = ArgKind::Object;
        m.obj = const_cast<Object*>(static_cast<const Object*>(a));
    } else {
        m.kind = ArgKind::String;
        m.s = a;
    }
    return m;
}
}  // namespace detail

template <class... A>
class EventOf {
public:
    std::vector<PersistentListener> persistent;

    int AddListener(std::function<void(A...)> fn) {
        runtime_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(runtime_, [id](auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { runtime_.clear(); }
    size_t listenerCount() const { return persistent.size() + runtime_.size(); }

    void Invoke(A... args) const {
        for (auto& l : persistent) {
            if constexpr (sizeof...(A) == 1) {
                MethodArg dyn = detail::ToMethodArg(args...);
                detail::InvokePersistent(l, &dyn);
            } else {
                detail::InvokePersistent(l, nullptr);
            }
        }
        auto copy = runtime_;  // a listener may add or remove listeners
        for (auto& [id, fn] : copy) fn(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(A...)>>> runtime_;
    int nextId_ = 1;
};

using Event = EventOf<>;

}  // namespace engine
