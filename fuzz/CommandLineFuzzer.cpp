// The command-line parser: the input split at NUL bytes into the arguments after the program name.
#include <vector>

#include "app/Options.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"radish-ascent"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    app::Options options;
    std::string error;
    if (!app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error) && error.empty())
        __builtin_trap();
    return 0;
}
