#pragma once
// The live coin balance of a scene, its wallet display (an icon and a counting number) and the
// flying coins that carry newly earned coins to the wallet icon. Nothing is saved here: callers
// copy OwnCoin() into the save record at their save points. After every operation OwnCoin()
// already holds the new balance, even while the number still counts or coins still fly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "util/ActionExtensions.h"
#include "util/SceneSingleton.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class TextWithCountUpInt;

// A wallet event: the new balance.
using UpdateCoinEvent = engine::EventOf<int>;

class CoinManager : public SceneSingleton<CoinManager> {
public:
    std::shared_ptr<engine::Prefab> coinTemplate;  // the flying coin, made under canvas
    float duration = 0.5f;                         // base length of the number's count-up
    float effectDistanceMin = 0.8f;                // scatter radius of a burst, UI world units
    float effectDistanceMax = 1.0f;
    engine::Ref<engine::Transform> canvas;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;   // none: the canvas is an overlay in screen pixels
    engine::Ref<engine::GameObject> panel;  // the wallet display
    engine::Ref<engine::Transform> icon;    // flying coins end here
    engine::Ref<engine::Animator> iconAnimator;
    engine::Ref<TextWithCountUpInt> coinText;
    UpdateCoinEvent onUpdateCoin;
    UpdateCoinEvent onAddCoin;
    UpdateCoinEvent onSubCoin;
    int32_t ownCoin = 0;
    std::string coinTextFormat = "{0}";

    int32_t OwnCoin() const { return ownCoin; }
    UpdateCoinEvent& OnUpdateCoin() { return onUpdateCoin; }

    void Show();
    void Hide();
    void ChangeCoin(int32_t coin);
    void AddCoin();
    void AddCoin(int32_t coin);
    void AddCoin(int32_t coin, Action callback);
    void AddBonusCoin(int32_t coin);
    void SubCoin(int32_t coin);
    // Coins picked up in play: they fly from a gameplay world position to the wallet.
    void AddCoinEffect(engine::Vector3 worldPosition, int32_t coin, int effectCount, Action callback);
    // Coins paid on a screen: they burst from a UI position, then gather at the wallet.
    void AddCoinEffect(engine::Vector2 position, int32_t coin, int effectCount, Action callback);

    void Awake() override;
    // Coins still in the air when the wallet goes away are removed with it.
    void OnDisable() override;

private:
    // After 0.2 s the number takes the balance: set at once for a single coin, else counted
    // over countDuration; then onUpdateCoin and onAddCoin.
    void StartDisplayStep(int32_t coin, float countDuration);
    // The canvas the flying coins are made under, once the template is known to be set.
    engine::Transform& RequireCoinTemplate() const;
    engine::GameObject* SpawnCoin(engine::Vector3 position);
    void FlyToIcon(engine::GameObject* coin, engine::Vector3 from, engine::Vector3 to);
    // A weak buzz, the icon's bump, and the coin is gone.
    void Arrive(engine::GameObject* coin);
    // The scene reference, or an error naming the wallet's object and the field.
    template <class T>
    T& Require(const engine::Ref<T>& field, const char* name) const;

    std::vector<engine::Ref<engine::GameObject>> flyingCoins_;
};
