#pragma once
// Base of every engine object, and the weak handle that reads null once its target is gone.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The token dies with the object; handles watch it.
    const std::shared_ptr<const char>& AliveToken() const { return alive_; }

private:
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(1);
};

// A weak reference to an engine object. It never keeps its target alive and reads
// as null after the target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}           // NOLINT
    Ref(T* target) : ptr_(target) {  // NOLINT: handles are made from raw targets everywhere
        if (target) alive_ = target->AliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return ptr_ && !alive_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> alive_;
};

}  // namespace engine
