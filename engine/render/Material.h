#pragma once
// A material: a colour plus named colour, float and texture properties that renderers and
// post effects read ("_Color", "_OutlineWidth", ...). Loaded from "<Path>.mat.json":
//   {"color": "#ffffff", "colors": {"_Glow": "#ffcc33"}, "floats": {"_Width": 2},
//    "textures": {"_Mask": "Sprites/mask"}}
// or made in code. Renderers multiply their own colour by the material's colour.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class Material {
public:
    Color color = Color::White();

    static std::shared_ptr<Material> FromJson(const std::string& text, const std::string& where);

    void SetColor(const std::string& name, Color c) { colors_[name] = c; }
    Color GetColor(const std::string& name) const;  // white when unset
    bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;  // 0 when unset
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
