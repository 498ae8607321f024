#pragma once
// Holds and releases all game audio around full-screen advertisements, through the engine's
// global listener pause: every player keeps its place and resumes where it was.
class AudioAdaper {
public:
    static void Pause();
    static void Reset();
    static void SetGameSound();
};
