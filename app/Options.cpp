/*
 * Turns the command line into an Options by way of one table, whose rows hold an option's name,
 * help text and the function that checks and stores its value. ParseOptions splits the arguments
 * into names and values and hands them to the matching row, while Usage prints the same rows, so
 * parser and help cannot list different options. Errors travel as strings: a row returns an empty
 * one for success, or the words that follow the option's name, and the parser adds the name and
 * the refused value. Parsing stops at the first error, with the values before it already stored.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/Const.h"

namespace app {

namespace {

// Succeeds only when the whole text is one number in range: "", "12x", " 5" and "+5" all fail. For
// "12x" out has already become 12 by then, so callers parse into a local and store it after their
// own checks.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

const std::string kMaxInt = std::to_string(std::numeric_limits<int>::max());
const std::string kLastStage = std::to_string(Const::LastStage);
// Bounds that keep a run's work and memory in reason: a frame step past a second is no frame, and
// a screen side past 4096 pixels needs a frame buffer of more than 64 MB.
constexpr float kLongestFrameStep = 1.0f;
constexpr int kLargestScreenSide = 4096;

// One command-line option. A value option is given as `--name VALUE` or `--name=VALUE`; `apply`
// stores the value, or returns the error text that follows the option's name.
struct OptionRule {
    const char* name;
    const char* value;  // the value's name in the help text; nullptr for a switch
    const char* help;   // may hold line breaks for a longer text
    std::function<std::string(Options&, std::string_view)> apply;
    // An option of two values (`--name VALUE SECOND`) names and stores its second one here.
    const char* second = nullptr;
    // Must be set wherever second is, because the parser calls it without testing for an empty
    // function.
    std::function<std::string(Options&, std::string_view)> applySecond = {};
};

// The member pointer lets one function serve every switch; giving a switch twice changes nothing.
std::string Flag(bool Options::*member, Options& o) {
    o.*member = true;
    return {};
}

// A file name, which may not be empty.
std::string FileName(std::string Options::*member, Options& o, std::string_view v) {
    if (v.empty()) return "takes a file name";
    o.*member = v;
    return {};
}

// from_chars also reads "inf" and "nan" as floats, hence the test for a finite value. Negative
// heights pass.
std::string Height(std::optional<float> Options::*member, Options& o, std::string_view v) {
    float h = 0;
    if (!ParseNumber(v, h) || !std::isfinite(h)) return "takes a height in world units";
    o.*member = h;
    return {};
}

// Built on the first call and never changed afterwards, so the rule pointers that Find hands out
// stay valid for the rest of the run.
const std::vector<OptionRule>& Rules() {
    static const std::vector<OptionRule> rules = {
        {"--headless", nullptr, "run without a window (virtual clock)",
         [](Options& o, std::string_view) { return Flag(&Options::headless, o); }},
        {"--frames", "N", "quit after N frames",
         [](Options& o, std::string_view v) -> std::string {
             long long n = 0;
             // Zero is accepted and differs from leaving the option out: it stores a limit of 0,
             // while an empty optional means no limit.
             if (!ParseNumber(v, n) || n < 0) return "takes a whole number of frames";
             o.frames = n;
             return {};
         }},
        {"--dt", "S", "virtual frame step in seconds for --headless (default 1/60, at most 1)",
         [](Options& o, std::string_view v) -> std::string {
             float s = 0;
             // Both tests are written as negations so that NaN, for which every comparison is
             // false, is refused as well.
             if (!ParseNumber(v, s) || !(s > 0) || !(s <= kLongestFrameStep))
                 return "takes a number of seconds above 0 and at most 1";
             o.dt = s;
             return {};
         }},
        {"--seed", "N", "seed of the engine's random generator",
         [](Options& o, std::string_view v) -> std::string {
             // An unsigned target makes from_chars refuse a minus sign, so -1 is an error and does
             // not wrap to a large seed.
             unsigned n = 0;
             if (!ParseNumber(v, n)) return "takes a whole number";
             o.seed = n;
             return {};
         }},
        {"--data-dir", "DIR", "where saves and preferences live",
         [](Options& o, std::string_view v) -> std::string {
             if (v.empty()) return "takes a folder name";
             o.dataDir = v;
             return {};
         }},
        {"--input", "FILE", "scripted input by frame (JSON)",
         [](Options& o, std::string_view v) {
             o.inputFile = v;
             return std::string();
         }},
        {"--log-level", "LEVEL",
         "debug, info, warning, error or none (default: warning in a window,\ninfo headless)",
         [](Options& o, std::string_view v) -> std::string {
             // Used only to check the name; what gets stored is the text, which keeps an empty
             // logLevel free to mean the mode's default.
             engine::LogLevel level;
             if (!engine::Log::ParseLevel(std::string(v), level))
                 return "takes debug, info, warning, error or none";
             o.logLevel = v;
             return {};
         }},
        {"--lang", "TAG", "ja, en, zh-CN, zh-TW or zh instead of the device language",
         [](Options& o, std::string_view v) -> std::string {
             if (v != "ja" && v != "en" && v != "zh-CN" && v != "zh-TW" && v != "zh")
                 return "takes ja, en, zh-CN, zh-TW or zh";
             o.lang = v;
             return {};
         }},
        {"--size", "WxH", "screen size in pixels, each side at most 4096 (headless 750x1334, window 450x800)",
         [](Options& o, std::string_view v) -> std::string {
             size_t x = v.find('x');
             int w = 0, h = 0;
             // The npos test is needed: x + 1 would wrap to 0, and a plain "750" would be read
             // twice and pass as 750x750. With "750x" the second part is empty and fails to parse.
             if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
                 !ParseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > kLargestScreenSide ||
                 h > kLargestScreenSide)
                 return "takes WIDTHxHEIGHT in pixels, each from 1 to 4096, like 750x1334";
             // Stored together and only after both sides pass, so a width other than 0 also tells
             // that a height was given.
             o.width = w;
             o.height = h;
             return {};
         }},
        {"--screenshot", "FILE", "write the last frame as PNG (with --frames N when headless)",
         [](Options& o, std::string_view v) -> std::string {
             if (v.empty()) return "takes a file name";
             o.screenshot = v;
             return {};
         }},
        {"--debug", nullptr, "show the debug panel (F1 toggles it in a window)",
         [](Options& o, std::string_view) { return Flag(&Options::debug, o); }},
        {"--agreement", nullptr, "ask for the user agreement at start-up (until it is accepted once)",
         [](Options& o, std::string_view) { return Flag(&Options::agreement, o); }},
        {"--show-save", nullptr, "print the save record and the settings (of --data-dir) and exit",
         [](Options& o, std::string_view) { return Flag(&Options::showSave, o); }},
        {"--dump-stage", "N",
         "print the radish built for stage N (from 1) as JSON and exit;\n"
         "FIRST-LAST prints one JSON line per stage of the range",
         [](Options& o, std::string_view v) -> std::string {
             // The search starts at the second character so that a leading minus stays part of the
             // number: "-5" is read as -5 and fails the range check, while "3-7" splits into 3 and
             // 7.
             size_t dash = v.find('-', 1);
             int first = 0, last = 0;
             // A single stage becomes a range of one, so "5" gives 5 to 5. The comma expression
             // yields true whatever number was copied, leaving the bounds to the check below.
             bool ok = dash == std::string_view::npos
                           ? ParseNumber(v, first) && (last = first, true)
                           : ParseNumber(v.substr(0, dash), first) && ParseNumber(v.substr(dash + 1), last);
             if (!ok || first < 1 || last < first || last > Const::LastStage)
                 return "takes a stage number from 1 to " + kLastStage + " or a range FIRST-LAST of them";
             o.dumpStage = std::pair{first, last};
             return {};
         }},
        {"--autoplay", nullptr,
         "the built-in player plays (headless: a line per state change and\n"
         "a JSON line per stage end)",
         [](Options& o, std::string_view) { return Flag(&Options::autoplay, o); }},
        {"--autoplay-no-cling", nullptr, "the built-in player never clings",
         [](Options& o, std::string_view) {
             // Turns on the built-in player too, so this option works without --autoplay beside
             // it.
             o.autoplay = true;
             return Flag(&Options::autoplayNoCling, o);
         }},
        {"--stage", "N", "start at stage N (from 1), written into the save record",
         [](Options& o, std::string_view v) -> std::string {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1 || n > Const::LastStage)
                 return "takes a stage number from 1 to " + kLastStage + " (the last stage)";
             o.stage = n;
             return {};
         }},
        {"--stages", "K", "quit after K stage ends",
         [](Options& o, std::string_view v) -> std::string {
             int n = 0;
             // Zero is refused because a stages value of 0 stands for playing on without a limit.
             if (!ParseNumber(v, n) || n < 1) return "takes a whole number from 1 to " + kMaxInt;
             o.stages = n;
             return {};
         }},
        {"--render-stage", "N",
         "draw the whole radish of stage N into FILE (PNG) with its blocks\n"
         "and heights labelled, and exit",
         [](Options& o, std::string_view v) -> std::string {
             int n = 0;
             // The upper bound here is only what an int holds; unlike --stage and --dump-stage,
             // this option does not compare with Const::LastStage.
             if (!ParseNumber(v, n) || n < 1) return "takes a stage number from 1 to " + kMaxInt;
             o.renderStage = n;
             return {};
         },
         "FILE",
         [](Options& o, std::string_view v) -> std::string {
             if (v.empty()) return "takes a file name after the stage";
             o.renderFile = v;
             return {};
         }},
        {"--from", "A", "with --render-stage: the picture starts at height A (world units)",
         [](Options& o, std::string_view v) { return Height(&Options::from, o, v); }},
        {"--to", "B", "with --render-stage: the picture ends at height B",
         [](Options& o, std::string_view v) { return Height(&Options::to, o, v); }},
        {"--record", "FILE",
         "write the run as a replay into FILE when it ends (F9 in a window\n"
         "writes the last minute into the data directory at any time)",
         [](Options& o, std::string_view v) { return FileName(&Options::record, o, v); }},
        {"--replay", "FILE", "play the run of a replay file again, headless",
         [](Options& o, std::string_view v) { return FileName(&Options::replay, o, v); }},
        {"--watch", nullptr, "in a window, reload the scene when a file under content/ changes",
         [](Options& o, std::string_view) { return Flag(&Options::watch, o); }},
        {"--version", nullptr, "print the version and exit",
         [](Options& o, std::string_view) { return Flag(&Options::version, o); }},
        {"--help", nullptr, "this text (also -h)",
         [](Options& o, std::string_view) { return Flag(&Options::help, o); }},
    };
    return rules;
}

// Returns nullptr for an unknown name, which the parser also uses to tell a plain word from an
// option. Names must match in full, with no shortened forms; -h is handled by swapping in the long
// name.
const OptionRule* Find(std::string_view name) {
    if (name == "-h") name = "--help";
    for (const auto& rule : Rules())
        if (name == rule.name) return &rule;
    return nullptr;
}

}  // namespace

std::string Usage() {
    constexpr size_t kHelpColumn = 24;
    std::string text =
        "Usage: radish-ascent [options]\n"
        "Options take their value as --option VALUE or --option=VALUE; -- ends the options.\n";
    for (const auto& rule : Rules()) {
        std::string head = std::string("  ") + rule.name;
        if (rule.value) head += std::string(" ") + rule.value;
        if (rule.second) head += std::string(" ") + rule.second;
        // Pads the head to the help column, or by one space when it is too long to fit. "  --dt S"
        // grows from 8 to 24 characters; a head of 30 would become 31 and push its help text to
        // the right.
        head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
        text += head;
        for (char c : std::string_view(rule.help)) {
            text += c;
            // Indents the continuation lines of a longer help text to the same column.
            if (c == '\n') text += std::string(kHelpColumn, ' ');
        }
        text += '\n';
    }
    // The macro is joined to its neighbours as the code is compiled, so it has to be a string
    // literal.
    text += "\nReport faults to " RADISH_BUG_REPORTS
            "\nwith the output of --version, the log of the run (--log-level debug) and, for a save\n"
            "problem, the files of the data directory.\n";
    return text;
}

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // A single pointer is enough while --render-stage is the only rule with a second value; with
    // two such options, one could overwrite the other's wait.
    const OptionRule* secondDue = nullptr;  // an option still waiting for its second value
    auto missingSecond = [&] {
        error =
            std::string(secondDue->name) + " needs a " + secondDue->second + " after its " + secondDue->value;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Must come before the lookup, since "--" is no rule's name and would be reported as an
        // unknown option.
        if (arg == "--") {
            // The game takes no file or word after its options.
            if (i + 1 < argc) {
                error = "unexpected argument '" + std::string(argv[i + 1]) + "' after -- (see --help)";
                return false;
            }
            return secondDue ? missingSecond() : true;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Splits at the first equals sign only, so --record=a=b.txt gives the value "a=b.txt". A
        // word without leading dashes is left whole. "--record=" yields an empty value, which is
        // not the same as none and reaches the rule's own check.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionRule* rule = Find(name);
        // With --render-stage 5 --from 10 out.png, the 5 is stored at once, --from takes the 10,
        // and out.png arrives here as the file.
        if (!rule && secondDue && !arg.starts_with("-")) {
            // The second value of an option whose first value was followed by other options.
            if (std::string problem = secondDue->applySecond(o, arg); !problem.empty()) {
                error = std::string(secondDue->name) + " " + problem + ", not '" + std::string(arg) + "'";
                return false;
            }
            secondDue = nullptr;
            continue;
        }
        if (!rule) {
            error = (arg.starts_with("-") ? "unknown option '" : "unexpected argument '") + std::string(arg) +
                    "' (see --help)";
            return false;
        }
        std::string_view value;
        if (!rule->value) {
            // Refused so that --debug=0 cannot switch the panel on.
            if (inlineValue) {
                error = std::string(name) + " takes no value, not '" + std::string(*inlineValue) + "'";
                return false;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < argc) {
            // Takes the next argument even if it starts with a dash, which is what lets --from -3
            // work.
            value = argv[++i];
        } else {
            error = std::string(name) + " needs a value";
            return false;
        }
        if (std::string problem = rule->apply(o, value); !problem.empty()) {
            error =
                std::string(name) + " " + problem + (rule->value ? ", not '" + std::string(value) + "'" : "");
            return false;
        }
        if (rule->second) {
            // Its second value follows at once, or later among the other options.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("-")) {
                secondDue = rule;
                continue;
            }
            std::string_view second = argv[++i];
            if (std::string problem = rule->applySecond(o, second); !problem.empty()) {
                error = std::string(name) + " " + problem + ", not '" + std::string(second) + "'";
                return false;
            }
        }
    }
    // A second value that never came shows only here, once the arguments have run out.
    return secondDue ? missingSecond() : true;
}

}  // namespace app
