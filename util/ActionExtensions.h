#pragma once
// The callback types the game passes around, and the shared do-nothing callbacks that stand
// in wherever a caller omits one, so that a callback is never an empty function.
#include <functional>

using Action = std::function<void()>;
using ActionInt = std::function<void(int)>;
using ActionFloat = std::function<void(float)>;
using ActionBool = std::function<void(bool)>;

class ActionExtensions {
public:
    // Created once, on first use (safe from other libraries' static initialisers).
    static const Action& EmptyAction();
    static const ActionInt& EmptyActionInt();
    static const ActionFloat& EmptyActionFloat();
    static const ActionBool& EmptyActionBool();

    // `callback` itself, or the matching empty callback when it holds nothing.
    static Action OrEmpty(Action callback) { return callback ? std::move(callback) : EmptyAction(); }
    static ActionInt OrEmpty(ActionInt callback) { return callback ? std::move(callback) : EmptyActionInt(); }
    static ActionFloat OrEmpty(ActionFloat callback) {
        return callback ? std::move(callback) : EmptyActionFloat();
    }
    static ActionBool OrEmpty(ActionBool callback) {
        return callback ? std::move(callback) : EmptyActionBool();
    }
};
