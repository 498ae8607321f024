#pragma once
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<long long> frames;  // quit after this many frames
    float dt = 1.0f / 60.0f;           // the virtual frame step of headless runs
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string inputFile;
    std::string logLevel = "info";
    std::string lang;
};

// Parses the command line. On a bad option or value returns false with one line naming it.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();

}  // namespace app
