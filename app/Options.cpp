#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace app {

const char* Usage() {
    return "Usage: radish-ascent [options]\n"
           "  --headless          run without a window (virtual clock)\n"
           "  --frames N          quit after N frames\n"
           "  --dt S              virtual frame step in seconds for --headless (default 1/60)\n"
           "  --seed N            seed of the engine's random generator\n"
           "  --data-dir DIR      where saves and preferences live\n"
           "  --input FILE        scripted input by frame (JSON)\n"
           "  --log-level LEVEL   debug, info, warning, error or none\n"
           "  --lang TAG          ja, en, zh-CN, zh-TW or zh instead of the device language\n"
           "  --size WxH          screen size in pixels (headless 750x1334, window 450x800)\n"
           "  --screenshot FILE   write the last frame as PNG (with --frames N when headless)\n"
           "  --debug             show the debug panel (F1 toggles it in a window)\n"
           "  --agreement         ask for the user agreement at start-up (until it is accepted once)\n"
           "  --show-save         print the save record and the settings (of --data-dir) and exit\n"
           "  --dump-stage N      print the radish built for stage N (from 1) as JSON and exit;\n"
           "                      FIRST-LAST prints one JSON line per stage of the range\n"
           "  --autoplay          the built-in player plays (headless: a line per state change and\n"
           "                      a JSON line per stage end)\n"
           "  --autoplay-no-cling the built-in player never clings\n"
           "  --stage N           start at stage N (from 1), written into the save record\n"
           "  --stages K          quit after K stage ends\n"
           "  --help              this text\n";
}

namespace {
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--debug") {
            o.debug = true;
        } else if (arg == "--agreement") {
            o.agreement = true;
        } else if (arg == "--show-save") {
            o.showSave = true;
        } else if (arg == "--dump-stage") {
            if (!value(v)) return false;
            // N, or FIRST-LAST.
            std::string text = v;
            size_t dash = text.find('-', 1);
            int first = 0, last = 0;
            bool ok = dash == std::string::npos
                          ? ParseNumber(text.c_str(), first) && (last = first, true)
                          : ParseNumber(text.substr(0, dash).c_str(), first) &&
                                ParseNumber(text.substr(dash + 1).c_str(), last);
            if (!ok || first < 1 || last < first) {
                error = "--dump-stage takes a stage number from 1 to " +
                        std::to_string(std::numeric_limits<int>::max()) +
                        " or a range FIRST-LAST of them, not '" + text + "'";
                return false;
            }
            o.dumpStage = std::pair{first, last};
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--autoplay-no-cling") {
            o.autoplay = o.autoplayNoCling = true;
        } else if (arg == "--stage" || arg == "--stages") {
            int n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1) {
                error = arg + " takes a whole number from 1 to " +
                        std::to_string(std::numeric_limits<int>::max()) + ", not '" + std::string(v) + "'";
                return false;
            }
            if (arg == "--stage")
                o.stage = n;
            else
                o.stages = n;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            if (!*v) {
                error = "--screenshot takes a file name";
                return false;
            }
            o.screenshot = v;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            std::string text = v;
            size_t x = text.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(text.substr(0, x).c_str(), w) ||
                !ParseNumber(text.substr(x + 1).c_str(), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                error = "--size takes WIDTHxHEIGHT in pixels, like 750x1334, not '" + text + "'";
                return false;
            }
            o.width = w;
            o.height = h;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number of frames, not '" + std::string(v) + "'";
                return false;
            }
            o.frames = n;
        } else if (arg == "--dt") {
            float s = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, s) || !(s > 0) || !std::isfinite(s)) {
                error = "--dt takes a positive number of seconds, not '" + std::string(v) + "'";
                return false;
            }
            o.dt = s;
        } else if (arg == "--seed") {
            unsigned n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n)) {
                error = "--seed takes a whole number, not '" + std::string(v) + "'";
                return false;
            }
            o.seed = n;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (arg == "--input") {
            if (!value(v)) return false;
            o.inputFile = v;
        } else if (arg == "--log-level") {
            if (!value(v)) return false;
            engine::LogLevel level;
            if (!engine::Log::ParseLevel(v, level)) {
                error = "--log-level takes debug, info, warning, error or none, not '" + std::string(v) + "'";
                return false;
            }
            o.logLevel = v;
        } else if (arg == "--lang") {
            if (!value(v)) return false;
            std::string tag = v;
            if (tag != "ja" && tag != "en" && tag != "zh-CN" && tag != "zh-TW" && tag != "zh") {
                error = "--lang takes ja, en, zh-CN, zh-TW or zh, not '" + tag + "'";
                return false;
            }
            o.lang = tag;
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace app
