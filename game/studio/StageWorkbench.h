#pragma once
// Radishes of the shipped stages built outside a game: the shipped radish template woken in the
// current (headless) world with the shipped sheets and a new save record in memory, which is
// never written. A stage whose build logs an error (a fallback for data the sheet tool would
// refuse) is an error here, named by its stage.
//
//   engine::World world;
//   StageWorkbench bench;
//   RadishManager& radish = bench.Build(30);
#include <memory>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"

class RadishManager;

class StageWorkbench {
public:
    // Throws std::runtime_error when the radish template is missing.
    StageWorkbench();
    ~StageWorkbench();
    StageWorkbench(const StageWorkbench&) = delete;
    StageWorkbench& operator=(const StageWorkbench&) = delete;

    // The radish of `stage`, in place of the one built before. Throws naming the stage when
    // the build logs an error, or the template when its root has no RadishManager.
    RadishManager& Build(int stage);
    // The radish built last (its root object), or null.
    engine::GameObject* root() const { return root_; }

    static constexpr const char* kRadishTemplate = "Stage/Radish";

private:
    void Clear();

    std::shared_ptr<engine::Prefab> prefab_;
    engine::GameObject* root_ = nullptr;
};
