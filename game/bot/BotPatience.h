#pragma once
// How long the built-in player has been held up in one stage attempt. Waiting at one spot for
// kPatience makes her impatient (she takes her best chance, see BotBrain); kMostClinging seconds of
// clinging in all make her give up clinging, so that every attempt ends, at the goal or in a fail.
class BotPatience {
public:
    // Seconds she waits at one spot before she takes her best chance. The slowest round of a part
    // in the blocks (3.6 s in, 3 s out, with its show and hide) is under 8 s: by then she has seen
    // every moment it offers, and waiting on would only show her the same ones again.
    static constexpr float kPatience = 10;
    // How far she must climb for a wait to be over, in world units: more than the most room she
    // keeps below a part (BotTiming::kRetryStopMax and two frames' climb), so that once she goes
    // for her chance she is level with the part before she is careful again.
    static constexpr float kHeadway = 1.5f;
    // Seconds of clinging in one attempt after which she clings no more. A stage that takes longer
    // waits than that is not being cleared by waiting; the climb that is left then takes her to
    // the goal or into a fail, so no attempt runs for longer than its climb and this minute.
    static constexpr float kMostClinging = 60;

    // The climb begins: she is `climbed` units up at game time `now`.
    void Start(float now, float climbed);
    // One frame later: she is `climbed` units up, and she clung for `clung` seconds since.
    void Update(float now, float climbed, float clung);

    bool Impatient(float now) const { return now - waitingSince_ >= kPatience; }
    bool GivenUp() const { return clinging_ >= kMostClinging; }

private:
    float waitingSince_ = 0;  // when she last made headway
    float waitingAt_ = 0;     // how far up she was then
    float clinging_ = 0;      // seconds clung in this attempt
};
