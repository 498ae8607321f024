#pragma once
// The stage events sent to Umeng, and the stage clock behind "time_long": the whole seconds
// of game time since the stage began, rounded up. Before any stage began in this run the
// clock counts from game time 0.
#include "sdk/base/KelvixSingletonComponent.h"

class KelvixStageCommonEvent : public Kelvix::GameLogic::KelvixSingletonComponent<KelvixStageCommonEvent> {
public:
    float stageStartedTime = 0;  // game time in seconds

    void SetBeginStageTime();
    int GetStageDeltaTime();
    void StageStartEvent(int levelId);
    void StageTimeEvent(int levelId);
    void StageFailureEvent(int levelId);
    void StageSuccessEvent(int levelId);
};
