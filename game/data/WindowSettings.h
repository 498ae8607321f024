#pragma once
// The desktop window's size and fullscreen state, remembered in the settings storage file
// between runs ("WindowWidth", "WindowHeight", "WindowFullscreen"). A settings file without
// them (one written before they existed) gives the defaults and keeps its other entries; a size
// outside kMinimum..kMaximum is not used.
struct WindowSettings {
    static constexpr int kMinimumWidth = 225, kMinimumHeight = 400;
    static constexpr int kMaximum = 16384;

    int width = 450, height = 800;
    bool fullscreen = false;

    // The saved values, each falling back to the member's default.
    static WindowSettings Load();
    // Writes all three unless they are the ones saved already; a write that fails is logged as a
    // warning (the game goes on).
    void Save() const;
};
