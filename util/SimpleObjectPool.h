#pragma once
// A pool of copies of one template component. Rent hands out a pooled instance (or a new copy
// of `template_` under `parentTransform`) and activates its object; Return deactivates it and
// keeps it for the next Rent. Instances destroyed while pooled are skipped.
// (`template` is a C++ keyword, hence the trailing underscore.)
#include <deque>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

template <class T>
class SimpleObjectPool {
public:
    SimpleObjectPool() = default;
    virtual ~SimpleObjectPool() = default;
    SimpleObjectPool(T* templateComponent, engine::Transform* parent)
        : template_(templateComponent), parentTransform(parent) {}

    engine::Ref<T> template_;
    engine::Ref<engine::Transform> parentTransform;

    T* Rent() {
        while (!pool_.empty()) {
            T* pooled = pool_.front().get();
            pool_.pop_front();
            if (!pooled) continue;
            pooled->gameObject()->SetActive(true);
            return pooled;
        }
        T* created = CreateInstance();
        created->gameObject()->SetActive(true);
        return created;
    }

    void Return(T* instance) {
        if (!instance) throw std::invalid_argument("SimpleObjectPool::Return: the instance is null");
        instance->gameObject()->SetActive(false);
        pool_.push_back(instance);
    }

    // Instances waiting in the pool.
    int Count() const {
        int n = 0;
        for (const auto& r : pool_) n += r ? 1 : 0;
        return n;
    }

    // Destroys every pooled instance.
    void Clear() {
        for (auto& r : pool_)
            if (T* t = r.get()) engine::Destroy(t->gameObject());
        pool_.clear();
    }

protected:
    virtual T* CreateInstance() {
        T* original = template_.get();
        if (!original) throw std::logic_error("SimpleObjectPool: the template is missing");
        return engine::Instantiate(original, parentTransform.get());
    }

private:
    std::deque<engine::Ref<T>> pool_;
};
