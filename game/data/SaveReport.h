#pragma once
// The testers' view of what a data directory holds (radish-ascent --show-save): both copies of
// the save record decrypted and laid out as XML, which copy the game would load, and the
// entries of the settings file as JSON. A copy that is missing, damaged or cannot be decrypted
// is named with the reason, and the rest is still shown. Nothing is written, and a directory
// that does not exist is not created.
#include <filesystem>
#include <string>

class SaveReport {
public:
    // Points the host's data directory and stored preferences at `dataDir` (when it exists) to
    // read the backup, so call it on a run that does nothing else.
    static std::string Report(const std::filesystem::path& dataDir);
};
