// sheet-tool: --encrypt SHEETS_DIR OUT_DIR checks and encrypts the sheets (run by the build);
// --decrypt FILE prints an encrypted resource's text, for inspection.
#include <cstdio>
#include <cstring>
#include <exception>

#include "engine/host/BuildSettings.h"
#include "tools/sheets/SheetBuild.h"

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::strcmp(argv[1], "--encrypt") == 0) {
            sheets::EncryptFolder(argv[2], argv[3], engine::BuildSettings::CryptoKey());
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[1], "--decrypt") == 0) {
            std::string text = sheets::Decrypt(argv[2], engine::BuildSettings::CryptoKey());
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
            return 0;
        }
        std::fprintf(stderr, "usage: sheet-tool --encrypt SHEETS_DIR OUT_DIR | --decrypt FILE\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sheet-tool: %s\n", e.what());
        return 1;
    }
}
