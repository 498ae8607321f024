/*
 * Routes game calls to handlers kept in a map by class name, and carries answers back as messages
 * through one mutex-guarded queue. CallStatic first attaches a NativeMessagePump to the current
 * world, then runs the handler; the typed variants check the answer through Expect. SendMessage
 * appends to the queue, and the pump's EndFrame empties it through Deliver, which finds the target
 * object and lets InvokeOn reach its components. The handler map has no lock, so registration and
 * calls belong on one thread.
 */
#include "engine/host/NativeBridge.h"

#include <deque>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

struct Message {
    std::string object, method, text;
};

// Built on first use, so a class can be registered from another file's static initialiser whatever
// the initialisation order.
std::map<std::string, NativeClassHandler>& Handlers() {
    static std::map<std::string, NativeClassHandler> handlers;
    return handlers;
}

// Guards g_queue alone. It is not recursive, so it must not be held while a message handler runs,
// as that handler may call SendMessage.
std::mutex g_queueMutex;
std::deque<Message> g_queue;

// The stored alternative must be exactly T, with no conversion between number kinds: a handler
// that answers the int 3 satisfies CallStaticInt but makes CallStaticFloat and CallStaticLong
// throw.
template <class T>
T Expect(const NativeResult& r, const std::string& className, const std::string& method, const char* kind) {
    if (auto* v = std::get_if<T>(&r)) return *v;
    throw NativeCallError("native call " + className + "." + method + " did not answer a " + kind);
}

// Invokes `method` on every component of `go` that registered it; false when none did.
bool InvokeOn(GameObject& go, const Message& m) {
    bool answered = false;
    // Handles, not the list itself: a handler may add, remove or destroy components.
    std::vector<Ref<Component>> components;
    for (auto& c : go.components()) components.emplace_back(c.get());
    for (Ref<Component>& ref : components) {
        Component* c = ref.get();
        // Empty once an earlier handler in this loop has destroyed the component.
        if (!c) continue;
        const TypeInfo* type = c->Type();
        const TypeInfo* declaring = nullptr;
        const MethodInfo* info = type ? type->FindMethod(m.method, &declaring) : nullptr;
        if (!info) continue;
        MethodArg arg;
        if (info->arg == ArgKind::String) {
            arg.kind = ArgKind::String;
            arg.s = m.text;
        } else if (info->arg != ArgKind::None) {
            Log::Warning("native message " + m.method + " to " + m.object + ": " + type->name + "." +
                         m.method + " takes an argument that is neither text nor nothing; skipped");
            // Skipped before `answered` is set, so if no other component takes the message,
            // Deliver logs its own warning as well.
            continue;
        }
        answered = true;
        info->invoke(declaring->Owner(*c), arg);
    }
    return answered;
}

}  // namespace

void NativeBridge::RegisterClass(const std::string& className, NativeClassHandler handler) {
    Handlers()[className] = std::move(handler);
}

void NativeBridge::UnregisterClass(const std::string& className) { Handlers().erase(className); }

bool NativeBridge::HasClass(const std::string& className) { return Handlers().count(className) != 0; }

NativeResult NativeBridge::CallStatic(const std::string& className, const std::string& method,
                                      const NativeArgs& args) {
    // Done before the lookup so that messages the handler queues have a pump to deliver them. With
    // no current world the call still runs, and its messages stay in the queue.
    if (World::HasCurrent()) Attach(World::Current());
    auto it = Handlers().find(className);
    if (it == Handlers().end())
        throw NativeCallError("native class " + className + " is not available (called " + method +
                              DescribeNativeArgs(args) + ")");
    // A copy: the handler may register or unregister classes while it runs.
    NativeClassHandler handler = it->second;
    return handler(method, args);
}

bool NativeBridge::CallStaticBool(const std::string& c, const std::string& m, const NativeArgs& a) {
    return Expect<bool>(CallStatic(c, m, a), c, m, "bool");
}

int NativeBridge::CallStaticInt(const std::string& c, const std::string& m, const NativeArgs& a) {
    return Expect<int>(CallStatic(c, m, a), c, m, "number");
}

std::string NativeBridge::CallStaticString(const std::string& c, const std::string& m, const NativeArgs& a) {
    return Expect<std::string>(CallStatic(c, m, a), c, m, "text");
}

float NativeBridge::CallStaticFloat(const std::string& c, const std::string& m, const NativeArgs& a) {
    return Expect<float>(CallStatic(c, m, a), c, m, "float");
}

long long NativeBridge::CallStaticLong(const std::string& c, const std::string& m, const NativeArgs& a) {
    return Expect<long long>(CallStatic(c, m, a), c, m, "long");
}

void NativeBridge::SendMessage(const std::string& objectName, const std::string& methodName,
                               const std::string& text) {
    std::lock_guard lock(g_queueMutex);
    g_queue.push_back({objectName, methodName, text});
}

size_t NativeBridge::PendingMessageCount() {
    std::lock_guard lock(g_queueMutex);
    return g_queue.size();
}

void NativeBridge::Attach(World& world) { world.System<NativeMessagePump>(); }

NativeMessagePump::~NativeMessagePump() {
    // Other threads may still be sending while the world shuts down, so clearing needs the lock
    // too.
    std::lock_guard lock(g_queueMutex);
    g_queue.clear();
}

void NativeMessagePump::EndFrame() { Deliver(); }

void NativeMessagePump::Deliver() {
    std::deque<Message> batch;
    {
        // The swap keeps the lock short and leaves it free for handlers that call SendMessage.
        // With A and B queued, if A's handler sends C, this batch is still A then B, and C stays
        // in g_queue for the next Deliver.
        std::lock_guard lock(g_queueMutex);
        batch.swap(g_queue);
    }
    World& world = World::Current();
    for (const Message& m : batch) {
        // Looked up for each message in turn, since handling an earlier one may have changed which
        // objects are active.
        GameObject* go = world.Find(m.object);
        if (!go) {
            Log::Warning("native message " + m.method + " dropped: no active object named " + m.object);
            continue;
        }
        if (!InvokeOn(*go, m))
            Log::Warning("native message " + m.method + " dropped: no component of " + m.object +
                         " has that method");
    }
}

// Text is quoted without escaping, so the text a followed by the int 2 gives ("a", 2); an empty
// list gives ().
std::string DescribeNativeArgs(const NativeArgs& args) {
    std::ostringstream out;
    out << '(';
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) out << ", ";
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // bool needs its own branch because the stream would print it as 1 or 0, which
                // reads like an int.
                if constexpr (std::is_same_v<T, bool>)
                    out << (v ? "true" : "false");
                else if constexpr (std::is_same_v<T, NativeObject>)
                    out << v.name;
                else if constexpr (std::is_same_v<T, std::string>)
                    out << '"' << v << '"';
                else
                    out << v;
            },
            args[i]);
    }
    out << ')';
    return out.str();
}

}  // namespace engine
