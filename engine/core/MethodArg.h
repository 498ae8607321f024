#pragma once
#include <string>

namespace engine {

// The argument an animation event or a persistent listener passes to a method.
struct EventData {
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

enum class ArgKind { None, Int, Float, Bool, String, Event };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    EventData AsEvent() const { return {s, i, f}; }
};

}  // namespace engine
