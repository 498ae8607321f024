#pragma once
// Checks the designers' sheets and turns them into the encrypted resources the game loads.
#include <filesystem>
#include <string>
#include <vector>

namespace sheets {

// Checks every sheet of `sourceDir` (<Sheet>.json for the sheets the game knows, and
// DownloadDate.txt), then that every stage builds from the stage sheets (every pick of every
// random stage finds blocks to draw from) and that every picture a BackgroundData row names is
// in the content folder holding `sourceDir` (Path.svg or Path.png), and writes each sheet, encrypted, to
// `outputDir`/<Sheet>.txt. Throws SheetError naming the sheet, row and field of the first
// problem (for a stage: the stage, the block's place, the block before it and its whitelist);
// writes nothing then.
void EncryptFolder(const std::filesystem::path& sourceDir, const std::filesystem::path& outputDir,
                   const std::string& key);

// Checks one sheet's JSON text: rows of the right kinds, unique ids, id lists that parse.
// `knownBlockIds` (the StageBlockData ids) lets stage and block rows be checked against them.
void CheckSheet(const std::string& sheet, const std::string& json, const std::vector<int>& knownBlockIds);

std::string Decrypt(const std::filesystem::path& file, const std::string& key);

}  // namespace sheets
