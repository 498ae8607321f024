#pragma once
// The timing the built-in player keeps in one attempt at a stage: the room and time she keeps
// around the parts she waits for, and when she starts the climb. The first attempt at a stage
// keeps the careful timing below; each retry draws another (ForAttempt), so that a retry meets
// the parts at other moments instead of running into the same fail again.
struct BotTiming {
    // Room kept between her and a part she waits for, in world units, on top of one frame's climb:
    // a root slides down a leaning edge as it pokes out, so it must still miss her then.
    float stopMargin = 0.5f;
    // Seconds to spare when she means to pass a part before it comes out.
    float passMargin = 0.25f;
    // Seconds she stays on the title before she starts: the parts keep their own time from the
    // moment the stage is built, so a later start meets every one of them at another moment.
    float startDelay = 0;

    // What retries draw from: around the careful margins, never without room or time to spare,
    // and a start later by up to a round of most parts (a root's 1 s out and 2 to 3 s in).
    static constexpr float kRetryStopMin = 0.35f, kRetryStopMax = 1.0f;
    static constexpr float kRetryPassMin = 0.05f, kRetryPassMax = 0.6f;
    static constexpr float kRetryStartDelayMax = 4;

    // The timing of `attempt` at `stage` (0 the first): the careful one first, then one drawn from
    // a generator seeded with the stage and the attempt, so that a run stays the same every time.
    static BotTiming ForAttempt(int stage, int attempt);
};
