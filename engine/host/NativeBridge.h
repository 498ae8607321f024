#pragma once
// The bridge to the platform's native classes, the way the game reaches the publisher's SDK.
//
// Calls go out as static calls by class name and method name with a few plain arguments, and
// are served on the main thread by the handler registered for that class name (on the desktop,
// DesktopPublisherSdk registers itself for the publisher's classes). An unknown class or method
// throws NativeCallError, as a missing class does on the device.
//
// Answers come back as messages: SendMessage(objectName, methodName, text) may be called from
// any thread; the messages wait in one queue and are delivered on the main thread at the end
// of the frame (the end-of-frame step of NativeMessagePump, after scene loads, so an object of
// a scene that finished loading this frame can receive them). A message queued during delivery
// waits for the next frame. Delivery finds the first active object with that name
// (World::Find) and invokes the registered method of that name (taking one text argument, or
// none) on each of its components that has one (TypeInfo::FindMethod). A message to a missing
// object, or that no component of it answers, logs a warning and is dropped.
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct NativeCallError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A platform object passed to a native call (the current activity on the device).
struct NativeObject {
    std::string name;
    bool operator==(const NativeObject&) const = default;
};

using NativeArg = std::variant<bool, int, float, std::string, NativeObject>;
using NativeArgs = std::vector<NativeArg>;
// What a native method answers: nothing, a bool, an int, a text, a float or a long.
using NativeResult = std::variant<std::monostate, bool, int, std::string, float, long long>;

// Serves every static call to one class name (main thread only).
using NativeClassHandler = std::function<NativeResult(const std::string& method, const NativeArgs& args)>;

class NativeBridge {
public:
    // Replaces any handler already registered for the class.
    static void RegisterClass(const std::string& className, NativeClassHandler handler);
    static void UnregisterClass(const std::string& className);
    static bool HasClass(const std::string& className);

    // Main thread only. Also makes sure the current world delivers messages (NativeMessagePump).
    static NativeResult CallStatic(const std::string& className, const std::string& method,
                                   const NativeArgs& args = {});
    // The same, expecting a result of that kind (NativeCallError if the handler answers another).
    static bool CallStaticBool(const std::string& className, const std::string& method,
                               const NativeArgs& args = {});
    static int CallStaticInt(const std::string& className, const std::string& method,
                             const NativeArgs& args = {});
    static std::string CallStaticString(const std::string& className, const std::string& method,
                                        const NativeArgs& args = {});
    static float CallStaticFloat(const std::string& className, const std::string& method,
                                 const NativeArgs& args = {});
    static long long CallStaticLong(const std::string& className, const std::string& method,
                                    const NativeArgs& args = {});

    // The platform's current activity, passed as an argument by calls that need it.
    static NativeObject CurrentActivity() { return {"activity"}; }

    // Any thread.
    static void SendMessage(const std::string& objectName, const std::string& methodName,
                            const std::string& text = "");
    // Messages waiting for delivery (any thread).
    static size_t PendingMessageCount();

    // Adds the pump to `world` so that it delivers the queue at the end of each frame.
    static void Attach(World& world);
};

// The world system that delivers the bridge's messages. Messages still queued when the world
// that delivers them ends are dropped with it.
class NativeMessagePump : public WorldSystem {
public:
    ~NativeMessagePump() override;
    void EndFrame() override;
    // Delivers the messages queued so far, now (main thread).
    void Deliver();
};

// Describes an argument list for error messages ("(activity, 1.5, true)").
std::string DescribeNativeArgs(const NativeArgs& args);

}  // namespace engine
