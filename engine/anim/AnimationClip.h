#pragma once
// An animation clip (`*.anim.json`): curves on fields below the animated object, swaps of
// asset fields (sprites), and events that call registered methods at given times.
//
//   {"length": 0.25, "loop": false,
//    "curves": [{"path": "Arm/Hand", "type": "SpriteRenderer", "field": "color.a",
//                "interpolation": "linear",            // or "constant", "smooth" (default linear)
//                "keys": [[0, 0], {"time": 0.25, "value": 1, "in": 0, "out": 0}]}],
//    "assets": [{"path": "", "type": "SpriteRenderer", "field": "sprite",
//                "keys": [{"time": 0, "asset": "Sprites/open"}, {"time": 0.1, "asset": "Sprites/shut"}]}],
//    "events": [{"time": 0.25, "function": "OnEvent1"},
//               {"time": 0.1, "function": "OnPlaySEVolume", "string": "se_pop", "float": 0.5}]}
//
// "path" is a path of child names below the animated object ("" for the object itself).
// "type" is a registered component type, "Transform" (fields localPosition.x/y/z,
// localEulerAngles.x/y/z, localScale.x/y/z) or "GameObject" (field "active"). A field is a
// number or true/false field, or one channel of a colour or vector field ("color.a", "size.x").
// A key with "in" or "out" tangents is interpolated as a cubic; the curve's interpolation
// applies to the others. The length defaults to the last key or event time.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Registry.h"

namespace engine {

enum class CurveTargetKind { LocalPosition, LocalEulerAngles, LocalScale, Active, Number, Channel };

struct FloatCurveBinding {
    std::string path;
    std::string type;
    std::string field;  // as written, "color.a"
    CurveTargetKind kind = CurveTargetKind::Number;
    std::string fieldName;  // without the channel, "color"
    int channel = 0;
    AnimationCurve curve;
};

struct AssetKey {
    float time = 0;
    std::string asset;  // a resource path, or "" for none
};

struct AssetCurveBinding {
    std::string path;
    std::string type;
    std::string field;
    std::vector<AssetKey> keys;  // sorted by time
    // The key in force at `time` (the last one at or before it; the first before any).
    int KeyAt(float time) const;
};

// One event of a clip. The method receives the argument its signature asks for (none, text,
// whole number, number, true/false from the whole number, or all three as EventData).
struct AnimationEvent {
    float time = 0;
    std::string function;
    EventData data;
    MethodArg Arg() const;
};

class AnimationClip {
public:
    std::string name;  // the last part of the resource path, or "name" in the file
    float length = 0;
    bool loop = false;
    std::vector<FloatCurveBinding> curves;
    std::vector<AssetCurveBinding> assetCurves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Reads a clip; a problem throws ContentError naming `file` and the entry.
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, const std::string& file,
                                                   const std::string& name);
    // The clip time for a local playing time: wrapped for a loop, clamped for a clip played once.
    float SampleTime(double localTime) const;
};

}  // namespace engine
