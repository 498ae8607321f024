#pragma once
// Components that record the native messages they receive, for the bridge and SDK tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine::test {

// Answers "Greet" (text) and "Ping" (no argument); "Count" takes a number, which messages cannot carry.
class BridgeReceiver : public Component {
public:
    std::vector<std::pair<std::string, std::string>> received;
    long long lastFrame = -1;
    void Greet(std::string text);
    void Ping();
    void Count(int n);
    // "Spawn": makes its object gain a second receiver and the world a new system while
    // messages are being delivered.
    void Spawn();
};

// Runs `once` in its next Update: a call made from inside a frame, as game code makes it.
class UpdateHook : public Component {
public:
    std::function<void()> once;
    void Update() override {
        if (auto f = std::exchange(once, nullptr)) f();
    }
};

// Answers every message the publisher's SDK sends, each recorded with its text.
class SdkReceiver : public Component {
public:
    std::vector<std::pair<std::string, std::string>> received;
    void Record(const std::string& method, std::string text) {
        received.emplace_back(method, std::move(text));
    }
    template <size_t I>
    void On(std::string text);  // the I-th message name
    bool Got(const std::string& method) const;
    std::string TextOf(const std::string& method) const;  // of the last such message
    std::vector<std::string> Methods() const;
};

}  // namespace engine::test
