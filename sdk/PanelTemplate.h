#pragma once
// Makes a publisher panel from its template and names the instance; null (logged, naming the
// template) when the template is missing.
#include <string>

namespace engine {
class GameObject;
}

namespace PanelTemplate {

engine::GameObject* Make(const std::string& templatePath, const std::string& instanceName);

}  // namespace PanelTemplate
