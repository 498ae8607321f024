#pragma once
// Lowers the drawing resolution on slow devices. At its start it applies the factor stored in
// the settings file ("SavedRate", once per run) and, unless isLoadOnly, measures the frame rate:
// offsetTime seconds after the start it samples measurementFrameCount frames, and a median
// below 50 frames a second marks the device slow. When it is destroyed a slow device draws at
// 0.8 of the current size from then on and the stored factor is multiplied by 0.8, so each
// slow start lowers it by a further fifth. The size never goes below half the screen size
// recorded at the first start of the run.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ResolutionAdjustment : public engine::Component {
public:
    static inline const std::string SavedRateTag = "SavedRate";
    static inline const std::string DefaultScreenHalfHeightTag = "DefaultScreenHalfHeight";
    static inline const std::string DefaultScreenHalfWidthTag = "DefaultScreenHalfWidth";
    static constexpr float kSlowFramesPerSecond = 50;
    static constexpr float kStep = 0.8f;

    bool isLoadOnly = false;
    float offsetTime = 2;            // seconds, 1 to 10
    int measurementFrameCount = 90;  // 30 to 120
    bool downResolution = false;

    void Start() override;
    void OnDestroy() override;

    // The screen at `rate` of its size, never below the recorded halves.
    static void ChangeResolution(float rate);
    // Frames a second from the middle frame time of the samples (sorted; index count / 2).
    static float MedianFramesPerSecond(std::vector<float> frameTimes);

private:
    void ApplySavedRate();
    void StartMeasurement();
};
