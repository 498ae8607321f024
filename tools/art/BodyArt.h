#pragma once
// Radish body art: one recipe (content/Radish/<Name>.body.json, JSON with comments) gives the
// left half of one radish body as SVG plus its sprite sidecar, both from the same outline, so
// the climbing edge the game reads is exactly the edge the player sees.
//
//   {"family": "White",                 // Begin, White, ChangeGreen, Green or ChangeEnd
//    "bumps": [{"at": -2, "depth": 0.3, "reach": 3.5}],  // depth > 0 bulges out, < 0 is a notch;
//                                       // the bump spans at +- reach (units), inside the body
//    "rings": [-6.5, 2.0],              // heights of the faint horizontal rings
//    "hairs": [-4.1, 5.2],              // heights of the small root hairs on the edge
//    "flare": {"from": 3, "width": 0.7},        // Begin only: the base widens below `from`
//    "shoulder": {"from": -8.6, "height": 4.4}} // ChangeEnd only: the top turns in above `from`
//
// A body is 19.2 units tall, its pivot at the radish's centre line (the sprite's right edge,
// half way up). Every body meets its neighbours at x = -3 at heights -9.6 and 9.6, running
// straight up there, so stacked bodies join without a step or a kink.
#include <string>
#include <vector>

#include "tools/recipe/RecipeReader.h"

namespace art {

// A recipe problem; the message names the file and the field.
using RecipeError = recipe::RecipeError;

enum class Family { Begin, White, ChangeGreen, Green, ChangeEnd };

struct Bump {
    double at = 0, depth = 0, reach = 1;
};

struct BodyRecipe {
    Family family = Family::White;
    std::vector<Bump> bumps;
    std::vector<double> rings, hairs;
    double flareFrom = 3, flareWidth = 0.7;            // Begin
    double shoulderFrom = -8.6, shoulderHeight = 4.4;  // ChangeEnd
};

struct Point {
    double x = 0, y = 0;
};

constexpr double kBodyHalfHeight = 9.6;
constexpr double kJoinX = -3.0;
constexpr double kCanvasWidth = 4.6;  // units left of the centre line
constexpr double kPixelsPerUnit = 100;
// The stage camera shows about 70 pixels a unit on the reference screen (1334 pixels for 19.2
// units), so bodies are rasterised at 3/4 of their authored size: no detail is lost, little more
// than half the pixels are decoded and drawn, and the 460 x 1920 canvas comes out a whole
// 345 x 1440, so the halves and the bodies stacked end to end meet without a seam.
constexpr double kRasterScale = 0.75;

// Parses a recipe; `file` names it in errors.
BodyRecipe ParseBodyRecipe(const std::string& text, const std::string& file);
BodyRecipe LoadBodyRecipe(const std::string& path);

// The left edge from the bottom up, in sprite units, rounded as the files store it.
std::vector<Point> BodyEdge(const BodyRecipe& recipe);
// The closed outline of the half body: the edge, then back down the centre line.
std::vector<Point> BodyOutline(const BodyRecipe& recipe);

std::string BodySvg(const BodyRecipe& recipe, const std::string& name);
std::string BodySidecar(const BodyRecipe& recipe, const std::string& name);

}  // namespace art
