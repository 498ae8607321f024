#include "game/bot/AutoPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotBrain.h"
#include "game/bot/BotEdge.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishManager.h"
#include "game/climb/StageProgress.h"
#include "game/data/GameDataManager.h"
#include "game/stage/GameManager.h"

namespace {

const char* StateName(GameState s) { return engine::EnumNames<GameState>::names[static_cast<int>(s)]; }

// How far up she has climbed: her height plus what the radish has scrolled under her.
float Climbed(const GameManager& game, const Girl& girl) {
    return girl.PositionY() + (game.radishManager ? game.radishManager->TotalScroll() : 0);
}

}  // namespace

engine::Vector2 AutoPlayer::ScreenCentre(engine::Button& button) {
    auto* rect = dynamic_cast<engine::RectTransform*>(button.transform());
    if (!rect) return {};
    engine::Rect r = rect->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

engine::Button* AutoPlayer::FindButton(const std::string& method) {
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
        if (!button->IsInteractable()) continue;
        for (auto& listener : button->onClick.persistent)
            if (listener.method == method) return button;
    }
    return nullptr;
}

std::optional<engine::Vector2> AutoPlayer::FreePlayFieldPoint() {
    auto* events = engine::EventSystem::current();
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // From the middle of the screen outwards, in steps of a tenth of it.
    for (int ring = 0; ring <= 5; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                engine::Vector2 p{w * (0.5f + 0.1f * static_cast<float>(dx)),
                                  h * (0.5f + 0.1f * static_cast<float>(dy))};
                if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) continue;
                if (!events || events->RaycastAll(p).empty()) return p;
            }
    return std::nullopt;
}

void AutoPlayer::SetTouch(bool down) {
    if (down == touching_) return;
    engine::InputEvent e;
    e.kind = down ? engine::InputEvent::Kind::Press : engine::InputEvent::Kind::Release;
    if (down) {
        if (!playPoint_) playPoint_ = FreePlayFieldPoint();
        if (!playPoint_) return;  // the whole screen is covered by UI: nowhere to touch
        e.position = *playPoint_;
    } else {
        e.hasPosition = false;
    }
    engine::World::Current().QueueInput(e);
    touching_ = down;
}

bool AutoPlayer::Reachable(engine::Button& button, engine::Vector2 point) {
    auto* events = engine::EventSystem::current();
    if (!events) return false;
    auto hits = events->RaycastAll(point);
    return !hits.empty() && hits.front().gameObject &&
           hits.front().gameObject->transform()->IsChildOf(button.transform());
}

void AutoPlayer::PressButton(engine::Button* button) {
    if (!button) return;
    long long frame = engine::World::Current().time().frameCount;
    // A press that changed nothing (the screen was still coming up) is made again.
    if (buttonPressed_ && frame - pressFrame_ < kRepressFrames) return;
    engine::Vector2 point = ScreenCentre(*button);
    if (!Reachable(*button, point)) return;  // something still lies over it
    SetTouch(false);
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Press;
    e.position = point;
    engine::World::Current().QueueInput(e);
    releaseNext_ = true;
    buttonPressed_ = true;
    pressFrame_ = frame;
}

bool AutoPlayer::DecideHold(GameManager& game) {
    Girl* girl = game.girl.get();
    if (!girl || !settings_.cling) return false;
    const engine::TimeState& time = engine::World::Current().time();
    float now = time.time;
    patience_.Update(now, Climbed(game, *girl), touching_ ? time.deltaTime : 0);
    // The tutorial root holds the world still until she has clung long enough: do as its tap
    // hint asks and keep holding until it lets her go.
    if (girl->IsTutorialStop) return true;
    if (patience_.GivenUp()) return false;
    RadishManager* radish = game.radishManager.get();
    if (!radish) return false;  // no stage to climb
    BotEdge edge(*radish);
    const float height = girl->PositionY();
    // Her climbing speed on her current surface `rise` units above where she is now.
    auto speedAt = [&](float rise) { return game.ClimbSpeedOn(edge.At(height + rise).angle); };
    BotView view = watch_.Look(
        *girl, [&](float y) { return edge.At(y); }, speedAt(0), now);
    view.climbSpeedAt = speedAt;
    view.timing = timing_;
    view.impatient = patience_.Impatient(now);
    return BotBrain::ShouldHold(view);
}

void AutoPlayer::NewScene(GameManager& game) {
    game_ = engine::Ref<engine::Component>(&game);
    watch_.Forget();
    state_ = GameState::None;
    stageEnded_ = buttonPressed_ = touching_ = false;
    playPoint_.reset();
    if (settings_.stages > 0 && stageEnds_ >= settings_.stages) engine::World::Current().RequestQuit();
}

void AutoPlayer::EndStage(GameManager& game, bool goal) {
    if (stageEnded_) return;
    stageEnded_ = true;
    ++stageEnds_;
    const char* result = goal ? "goal" : "fail";
    failsInRow_ = goal ? 0 : failsInRow_ + 1;
    if (failsInRow_ == kFailsBeforeSkip) {
        result = "skip";
        failsInRow_ = 0;
        GameDataManager::GameData().stage = GameData::StageAfter(stage_);
        GameDataManager::SaveGameData();
    }
    float progress = game.stageProgress ? game.stageProgress->Progress() : 0;
    long long frames = engine::World::Current().time().frameCount - climbStartFrame_;
    engine::Json line = {{"stage", stage_}, {"result", result}, {"frames", frames}, {"progress", progress}};
    if (!goal) line["cause"] = engine::EnumNames<FailCause>::names[static_cast<int>(game.Cause())];
    settings_.report(line.dump());
}

void AutoPlayer::OnStateChange(GameManager& game, GameState from, GameState to) {
    settings_.report(std::string("autoplay: stage ") + std::to_string(stage_) + ": " + StateName(from) +
                     " -> " + StateName(to));
    if (to == GameState::Climb) {
        climbStartFrame_ = engine::World::Current().time().frameCount;
        timing_ = BotTiming::ForAttempt(stage_, failsInRow_);
        if (Girl* girl = game.girl.get())
            patience_.Start(engine::World::Current().time().time, Climbed(game, *girl));
    }
    if (to == GameState::Result) EndStage(game, true);
}

void AutoPlayer::EndFrame() {
    if (releaseNext_) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::Release;
        e.hasPosition = false;
        engine::World::Current().QueueInput(e);
        releaseNext_ = false;
        return;
    }
    // Main loads whole, replacing the one before: the scene's GameManager is looked for again only
    // once the one being played is gone.
    auto* game = static_cast<GameManager*>(game_.get());
    if (!game || !game->isActiveAndEnabled()) game = engine::FindObjectOfType<GameManager>();
    if (!game) return;
    if (game != game_.get()) NewScene(*game);
    if (game->CurrentState() != state_) {
        if (state_ == GameState::None) stage_ = RadishManager::PlayStage();
        OnStateChange(*game, state_, game->CurrentState());
        state_ = game->CurrentState();
    }
    switch (state_) {
        case GameState::Title:
            PressButton(FindButton("OnBeginStage"));
            break;
        case GameState::Climb:
        case GameState::Continue:
            buttonPressed_ = false;  // the fail screen's or the result's button is still to come
            SetTouch(DecideHold(*game));
            break;
        case GameState::Fail:
            SetTouch(false);
            // The fail screen is up once its retry button is (after any continue offer).
            if (auto* retry = FindButton("OnTransitionToMain")) {
                EndStage(*game, false);
                PressButton(retry);
            }
            break;
        case GameState::Result:
            // A costume the stage earns is offered once the coins are in: she watches the video.
            if (auto* take = FindButton("OnYes")) {
                PressButton(take);
                break;
            }
            if (auto* collect = game->resultRewardButton.get();
                collect && collect->IsInteractable() && collect->gameObject()->activeInHierarchy())
                PressButton(collect);
            break;
        default:
            SetTouch(false);
            break;
    }
}
