#pragma once
// A plain object created on first access, under a lock: ExcelTool::Singleton<T>::Instance().
// T needs a public parameterless constructor. The instance lives until the program ends.
#include <memory>
#include <mutex>

namespace ExcelTool {

template <class T>
class Singleton {
public:
    static T* Instance() {
        std::lock_guard<std::mutex> lock(SyncObject);
        if (!s_Instance) s_Instance = std::make_unique<T>();
        return s_Instance.get();
    }

protected:
    Singleton() = default;

private:
    // Both are constant-initialised, so they exist before any static initialiser can ask.
    static inline std::unique_ptr<T> s_Instance;
    static inline std::mutex SyncObject;
};

}  // namespace ExcelTool
