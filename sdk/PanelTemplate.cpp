/*
 * Loads a prefab by path and instantiates it under the given name; the template is checked first,
 * so a missing one creates no object.
 */
#include "sdk/PanelTemplate.h"

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

engine::GameObject* PanelTemplate::Make(const std::string& templatePath, const std::string& instanceName) {
    auto prefab = engine::Resources::Load<engine::Prefab>(templatePath);
    if (!prefab) {
        engine::Log::Error("PanelTemplate: no template " + templatePath);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(prefab);
    go->SetName(instanceName);
    return go;
}
