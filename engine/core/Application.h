#pragma once
// Application-wide settings the game makes at start-up, and quitting.
namespace engine {

class Application {
public:
    // Frames per second the window loop aims for (vsync may hold it lower); 0 means no cap.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }
    // Only one touch is ever tracked; the setting is kept for the game to read back.
    static bool multiTouchEnabled() { return multiTouchEnabled_; }
    static void SetMultiTouchEnabled(bool on) { multiTouchEnabled_ = on; }
    // Ends the run after the current frame.
    static void Quit();

private:
    static inline int targetFrameRate_ = 0;
    static inline bool multiTouchEnabled_ = false;
};

}  // namespace engine
