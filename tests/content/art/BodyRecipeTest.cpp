// The body painter's recipes: a bad recipe stops the build with a message naming the file and
// the field at fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tools/art/BodyArt.h"

namespace art {
namespace {

// Each text has to make ParseBodyRecipe throw a RecipeError; any other exception type is not
// caught here and fails the test.
TEST(BodyRecipe, ABadRecipeNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        // A fragment the message must contain, not the whole message.
        const char* names;
    };
    const Case cases[] = {
        {R"({"family": "Purple"})", "family: expected one of"},
        {R"({"rings": [1]})", "family: missing"},
        {R"({"family": "White", "bump": []})", "bump: unknown field"},
        {R"({"family": "White", "bumps": [{"at": 8, "depth": 0.2, "reach": 2}]})",
         "bumps[0]: reaches past the body's end"},
        {R"({"family": "White", "bumps": [{"at": 0, "depth": 2}]})", "bumps[0].depth: must be between"},
        {R"({"family": "Green", "flare": {"from": 2}})", "flare: only the Begin family"},
        {R"({"family": "ChangeEnd", "shoulder": {"from": 0, "height": 9}})", "shoulder: the crown"},
        {R"({"family": "White", "hairs": [1, "x"]})", "hairs[1]: expected a number"},
        {R"({"family": "White",)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseBodyRecipe(c.text, "Radish/Bad.body.json");
            // Reached only when the parser returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const RecipeError& e) {
            std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the file name.
            EXPECT_EQ(message.rfind("Radish/Bad.body.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.names), std::string::npos) << message;
        }
    }
}

TEST(BodyRecipe, TheSpriteOutlineIsTheDrawnEdge) {
    // Every edge point of the sidecar appears, as written, in the art's body outline path.
    BodyRecipe r =
        ParseBodyRecipe(R"({"family": "White", "bumps": [{"at": 1, "depth": 0.3, "reach": 2}]})", "x");
    std::string svg = BodySvg(r, "X"), sidecar = BodySidecar(r, "X");
    for (Point p : BodyEdge(r)) {
        // The points are compared as text, so the painter has to write its numbers as %g does,
        // with up to six significant digits, and keep these separators: "x y" in the SVG and "[x,
        // y]" in the sidecar. The same point written with other spacing or precision would fail.
        // Two %g numbers with their separators fit well within 64 characters.
        char svgPoint[64], jsonPoint[64];
        std::snprintf(svgPoint, sizeof svgPoint, "%g %g", p.x, p.y);
        std::snprintf(jsonPoint, sizeof jsonPoint, "[%g, %g]", p.x, p.y);
        EXPECT_NE(svg.find(svgPoint), std::string::npos) << svgPoint;
        EXPECT_NE(sidecar.find(jsonPoint), std::string::npos) << jsonPoint;
    }
}

}  // namespace
}  // namespace art
