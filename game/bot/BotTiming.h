#pragma once
// The timing the built-in player keeps in one attempt at a stage: the room and time she keeps
// around the parts she waits for. The first attempt at a stage keeps the careful margins below;
// each retry draws others (ForAttempt), so that she waits at other spots and goes at other
// moments instead of running into the same fail again.
struct BotTiming {
    // Room kept between her and a part she waits for, in world units, on top of one frame's climb:
    // a root slides down a leaning edge as it pokes out, so it must still miss her then.
    float stopMargin = 0.5f;
    // Seconds to spare when she means to pass a part before it comes out.
    float passMargin = 0.25f;

    // What retries draw from: around the careful margins, never without room or time to spare.
    static constexpr float kRetryStopMin = 0.35f, kRetryStopMax = 1.0f;
    static constexpr float kRetryPassMin = 0.05f, kRetryPassMax = 0.6f;

    // The timing of `attempt` at `stage` (0 the first): the careful one first, then one drawn from
    // a generator seeded with the stage and the attempt, so that a run stays the same every time.
    static BotTiming ForAttempt(int stage, int attempt);
};
