/*
 * Implements the components that stand at the receiving end of bridge messages and write down what
 * reaches them. The registration blocks at the end bind message names to member functions, and the
 * bridge finds a method through those names. BridgeReceiver has a handwritten method for each
 * name, while SdkReceiver has one template member stamped out per entry of a name table. Both
 * append to a list in order of arrival, which the tests read afterwards.
 */
#include "tests/engine/host/Receivers.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::test {
namespace {

// Carries no behaviour: it exists so that Spawn has a system type to ask the world for.
struct SpawnedSystem : WorldSystem {};

// The position in this table is the template index of SdkReceiver::On, and its size sets how many
// are registered. A name added here is answered without further code.
constexpr std::array kSdkMessages = {
    "enterGame",
    "userAgreementAgreeHandle",
    "remoteConfigActivatedHandle",
    "VxInterstitialAdLoad",
    "VxInterstitialAdLoadFail",
    "VxInterstitialAdShow",
    "VxInterstitialAdsShowFail",
    "VxInterstitialAdClose",
    "VxVideoAdLoaded",
    "VxVideoAdLoadFail",
    "VxVideoAdPlayStart",
    "VxVideoAdPlayEnd",
    "VxVideoAdPlayFail",
    "VxVideoAdPlayClosed",
    "VxVideoAdDidRewardedSuccess",
};

template <size_t... I>
void RegisterSdkMessages(TypeBuilder<SdkReceiver>& t, std::index_sequence<I...>);

}  // namespace

// One member per message name, so that each registers under its own name.
template <size_t I>
void SdkReceiver::On(std::string text) {
    Record(kSdkMessages[I], std::move(text));
}

namespace {
template <size_t... I>
void RegisterSdkMessages(TypeBuilder<SdkReceiver>& t, std::index_sequence<I...>) {
    (t.Method(kSdkMessages[I], &SdkReceiver::template On<I>), ...);
}
}  // namespace

void BridgeReceiver::Greet(std::string text) {
    received.emplace_back("Greet", std::move(text));
    // The frame number lets a test tell when the message was delivered, not just that it was.
    lastFrame = World::Current().time().frameCount;
}

void BridgeReceiver::Ping() {
    received.emplace_back("Ping", "");
    lastFrame = World::Current().time().frameCount;
}

void BridgeReceiver::Count(int n) { received.emplace_back("Count", std::to_string(n)); }

// Records itself first, then changes the component list and the systems, both of which may be in
// use by the delivery that called it.
void BridgeReceiver::Spawn() {
    received.emplace_back("Spawn", "");
    gameObject()->AddComponent<BridgeReceiver>();
    World::Current().System<SpawnedSystem>();
}

bool SdkReceiver::Got(const std::string& method) const {
    for (auto& [m, t] : received)
        if (m == method) return true;
    return false;
}

// Later matches overwrite earlier ones, so the last text wins. The result is empty when the
// message never came as well as when it came without text; Got tells the two apart.
std::string SdkReceiver::TextOf(const std::string& method) const {
    std::string text;
    for (auto& [m, t] : received)
        if (m == method) text = t;
    return text;
}

std::vector<std::string> SdkReceiver::Methods() const {
    std::vector<std::string> out;
    for (auto& [m, t] : received) out.push_back(m);
    return out;
}

}  // namespace engine::test

using engine::test::BridgeReceiver;
using engine::test::SdkReceiver;

RADISH_COMPONENT(BridgeReceiver, engine::Component) {
    t.Method("Greet", &BridgeReceiver::Greet)
        .Method("Ping", &BridgeReceiver::Ping)
        .Method("Count", &BridgeReceiver::Count);
    // The names given here are what senders use; a method left out could not be reached by
    // message.
    t.Method("Spawn", &BridgeReceiver::Spawn);
}

RADISH_COMPONENT(SdkReceiver, engine::Component) {
    engine::test::RegisterSdkMessages(t, std::make_index_sequence<engine::test::kSdkMessages.size()>{});
}
