// radish-body-art: draws one radish body from its recipe, as SVG art plus the sprite sidecar.
//   radish-body-art <Name.body.json> <out-dir>   (writes <out-dir>/Name.svg and Name.sprite.json)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/art/BodyArt.h"

namespace {

// Binary mode keeps the line ends the same on every platform. A failed open leaves the stream in a
// failed state, so the one test after the insertion reports that too.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: radish-body-art <Name.body.json> <out-dir>\n", stderr);
        return 2;
    }
    try {
        std::filesystem::path recipe = argv[1], dir = argv[2];
        std::string name = recipe.filename().string();
        const std::string suffix = ".body.json";
        // The length test comes first because the subtraction in compare would wrap around for a
        // name shorter than the suffix. It also turns away a file called just .body.json, which
        // would leave an empty name.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            throw std::runtime_error(recipe.string() + ": a body recipe is named <Name>.body.json");
        name.resize(name.size() - suffix.size());
        // Loading comes before the folder is made, so a recipe that throws leaves nothing on disk.
        art::BodyRecipe body = art::LoadBodyRecipe(recipe.string());
        std::filesystem::create_directories(dir);
        Write(dir / (name + ".svg"), art::BodySvg(body, name));
        Write(dir / (name + ".sprite.json"), art::BodySidecar(body, name));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "radish-body-art: %s\n", e.what());
        return 1;
    }
    return 0;
}
