#pragma once
#include <string>

namespace engine {

class Object;

// The argument an animation event or a persistent listener passes to a method.
struct EventData {
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0;
};

// Object: an engine object an event passes on (a trigger sender's other collider); content
// cannot write one, so only listeners that pass the event's own argument use it.
enum class ArgKind { None, Int, Float, Bool, String, Event, Object };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Object* obj = nullptr;
    EventData AsEvent() const { return {s, i, f}; }
};

}  // namespace engine
