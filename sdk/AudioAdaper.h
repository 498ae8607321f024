#pragma once
// Holds the game's sound while an advertisement plays (the engine's global listener pause).
class AudioAdaper {
public:
    static void Pause();
    static void Reset();
    static void SetGameSound();
};
