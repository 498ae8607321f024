// The scripted-input reader of --input.
#include "app/ScriptedInput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Once();
    try {
        // The parsed result is dropped; readers may throw std::exception, and anything else that
        // escapes counts as a finding.
        app::ScriptedInput::FromJsonText(fuzz::Text(data, size), "fuzz.input.json");
    } catch (const std::exception&) {
    }
    return 0;
}
