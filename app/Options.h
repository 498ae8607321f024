#pragma once
#include <optional>
#include <string>
#include <utility>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;             // print the version and exit
    std::optional<long long> frames;  // quit after this many frames
    float dt = 1.0f / 60.0f;          // the virtual frame step of headless runs
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string inputFile;
    std::string logLevel;  // empty: warning in a window, info headless
    std::string lang;
    std::string screenshot;     // PNG of the last frame
    int width = 0, height = 0;  // --size; 0 keeps the mode's default
    bool debug = false;         // show the debug panel from the start
    bool agreement = false;     // ask for the user agreement at start-up
    bool showSave = false;      // print the save record and settings of the data dir, then exit
    // Print the radishes built for the stages from first to last as JSON, then exit.
    std::optional<std::pair<int, int>> dumpStage;
    bool autoplay = false;         // the built-in player plays
    bool autoplayNoCling = false;  // ... and never clings (it fails where a root is in the way)
    std::optional<int> stage;      // start at this stage (written into the save record)
    int stages = 0;                // quit after this many stage ends; 0 plays on
    // Draw the radish of this stage into renderFile (PNG) and exit; from and to cut its heights.
    std::optional<int> renderStage;
    std::string renderFile;
    std::optional<float> from, to;
    std::string record;  // write the run as a replay into this file at its end
    std::string replay;  // play the run of this replay file again (headless)
    bool watch = false;  // reload the scene when a content file changes (window)
};

// Parses the command line: `--name VALUE` or `--name=VALUE`, `--` ends the options. On a bad option
// or value returns false with one line naming it.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
// The --help text, made from the table of options.
std::string Usage();

}  // namespace app
