/*
 * Turns a JSON recipe for the left half of a radish body into an SVG picture and a sidecar with
 * its outline. ParseBodyRecipe checks the ranges that the geometry relies on and fills a
 * BodyRecipe; BodyEdge samples that into points from the bottom up, and BodyOutline closes them
 * along the centre line. BodySvg and BodySidecar both start from these same rounded points, so
 * picture and outline agree. All shapes are in sprite units with y up and x = 0 on the centre
 * line, so the body lies at negative x.
 */
#include "tools/art/BodyArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace art {
namespace {

using Json = nlohmann::json;
constexpr double kPi = 3.14159265358979323846;

using recipe::Reader;

// The family has no default, and its name must match exactly, case included. The function has no
// return after the last Fail, so it relies on Fail throwing. The names in that message repeat the
// table and have to be kept in step with it.
Family ReadFamily(Reader& r) {
    static const std::vector<std::pair<const char*, Family>> names = {{"Begin", Family::Begin},
                                                                      {"White", Family::White},
                                                                      {"ChangeGreen", Family::ChangeGreen},
                                                                      {"Green", Family::Green},
                                                                      {"ChangeEnd", Family::ChangeEnd}};
    if (!r.Has("family")) r.Fail("missing", "family");
    const Json& v = r.Get("family");
    // get<std::string>() throws the JSON library's own error on a number or list; testing the type
    // first sends those to the Fail below, which names the field.
    if (v.is_string())
        for (auto& [n, f] : names)
            if (v.get<std::string>() == n) return f;
    r.Fail("expected one of Begin, White, ChangeGreen, Green, ChangeEnd, got " + v.dump(), "family");
}

double Round4(double v) {
    // For -0.00001 the rounding yields -0, which compares equal to 0 and so is replaced by a plain
    // 0 on the next line.
    double r = std::round(v * 10000) / 10000;
    return r == 0 ? 0 : r;  // no "-0" in the files
}

// Sums a cos² bell for each bump: full depth at its centre, falling to 0 at a distance of reach,
// with no kink there. With at 0, depth 0.4 and reach 2, y = 1 gives u = 0.5, cos² = 0.5 and an
// offset of 0.2. Overlapping bumps add up. The parser keeps reach at 0.5 or more, so the division
// is sound.
double BumpOffset(const BodyRecipe& r, double y) {
    double out = 0;
    for (const Bump& b : r.bumps) {
        double u = (y - b.at) / b.reach;
        if (std::fabs(u) < 1) out += b.depth * std::pow(std::cos(u * kPi / 2), 2);
    }
    return out;
}

// The unrounded edge x of the straight-up part of a body at height y.
double SideX(const BodyRecipe& r, double y) {
    // Left is outward, so subtracting makes a positive depth bulge out and a negative one cut in.
    double x = kJoinX - BumpOffset(r, y);
    if (r.family == Family::Begin && y < r.flareFrom) {
        // t runs from 0 at flareFrom to 1 at the body's bottom end. Its square lets the flare
        // leave the side without a kink: halfway down, only a quarter of flareWidth is added.
        double t = (r.flareFrom - y) / (r.flareFrom + kBodyHalfHeight);
        x -= r.flareWidth * t * t;
    }
    return x;
}

// ChangeEnd: the shoulder is a quarter ellipse from (-3, from) round to the crown on the centre
// line at from + height; the edge stops short of the centre line, where the leaves grow.
constexpr double kCrownX = -0.35;
constexpr double kCrownTop = -3.0;  // the leaves' stalks start just above

std::string Num(double v) {
    char buf[32];
    // The fixed format always writes a decimal point, so stripping zeros can't eat into the whole
    // part: 2.5000 becomes 2.5, and 10.0000 becomes "10." and then 10.
    std::snprintf(buf, sizeof buf, "%.4f", Round4(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string Pt(Point p) { return Num(p.x) + " " + Num(p.y); }

std::string PathOf(const std::vector<Point>& pts, bool close) {
    std::string d;
    for (size_t i = 0; i < pts.size(); ++i) d += (i == 0 ? "M" : " L") + Pt(pts[i]);
    return close ? d + " Z" : d;
}

// Points moved `d` units inward (to the right of the upward edge), never past the centre line.
std::vector<Point> Inset(const std::vector<Point>& edge, double d) {
    std::vector<Point> out;
    for (size_t i = 0; i < edge.size(); ++i) {
        // The direction at a point is taken from its two neighbours, or from the point and its one
        // neighbour at either end. The two must differ, because their distance is the divisor
        // below.
        Point a = edge[i == 0 ? 0 : i - 1], b = edge[std::min(i + 1, edge.size() - 1)];
        double tx = b.x - a.x, ty = b.y - a.y, len = std::hypot(tx, ty);
        // (ty, -tx) is the direction turned a quarter clockwise: an edge going straight up, (0,
        // 1), gives (1, 0), which points into the body.
        Point p{edge[i].x + ty / len * d, edge[i].y - tx / len * d};
        p.x = std::min(p.x, 0.0);
        out.push_back(p);
    }
    return out;
}

// Edge x at height y (the edge rises strictly), clamped to its ends.
double EdgeXAt(const std::vector<Point>& edge, double y) {
    if (y <= edge.front().y) return edge.front().x;
    for (size_t i = 1; i < edge.size(); ++i)
        if (y <= edge[i].y) {
            // The earlier heights were all below y, so the divisor is positive. Between (-3, 0)
            // and (-2.8, 0.3), y = 0.15 gives t = 0.5 and x = -2.9.
            double t = (y - edge[i - 1].y) / (edge[i].y - edge[i - 1].y);
            return edge[i - 1].x + (edge[i].x - edge[i - 1].x) * t;
        }
    return edge.back().x;
}

// Colours by role: body fills the inside, shade the rim and the rings, light the bright band, line
// the contour and the hairs.
struct Palette {
    const char *body, *shade, *light, *line;
};
constexpr Palette kWhite{"#F7F4EE", "#E2DACB", "#FFFFFF", "#B8AA94"};
constexpr Palette kGreen{"#7CC36B", "#4E9A45", "#A6DB94", "#3B7A35"};

const char* kLeafLight = "#69B85A";
const char* kLeafDark = "#3F8F3A";

// The crown's leaves (left half; the mirrored half completes them): base, tip, half width.
struct Leaf {
    Point base, tip;
    double width;
};
// Drawn in this order, so a later leaf lies over an earlier one where they overlap.
const Leaf kLeaves[] = {
    {{-0.9, -4.0}, {-4.25, 1.6}, 0.95},
    {{-0.6, -3.9}, {-2.9, 6.6}, 0.95},
    {{-0.2, -3.9}, {-0.75, 9.1}, 0.75},
};

void LeafSvg(std::ostringstream& s, const Leaf& l) {
    double dx = l.tip.x - l.base.x, dy = l.tip.y - l.base.y, len = std::hypot(dx, dy);
    // A quadratic curve passes halfway between its chord and its control point, so a control 1.9
    // from the middle makes the leaf bulge by its width of 0.95. The same offset on the other side
    // gives the second half of the blade.
    Point n{-dy / len * l.width * 2, dx / len * l.width * 2};  // quadratic control: twice the bulge
    Point mid{(l.base.x + l.tip.x) / 2, (l.base.y + l.tip.y) / 2};
    Point c1{mid.x + n.x, mid.y + n.y}, c2{mid.x - n.x, mid.y - n.y};
    Point rib{l.base.x + dx * 0.85, l.base.y + dy * 0.85};
    // The stalks all start from one point near the centre line and fan out to each leaf's base.
    s << "    <path d=\"M" << Pt({-0.15, -4.6}) << " L" << Pt(l.base) << "\" fill=\"none\" stroke=\""
      << kGreen.shade << "\" stroke-width=\"0.32\" stroke-linecap=\"round\"/>\n";
    s << "    <path d=\"M" << Pt(l.base) << " Q" << Pt(c1) << " " << Pt(l.tip) << " Q" << Pt(c2) << " "
      << Pt(l.base) << " Z\" fill=\"" << kLeafLight << "\" stroke=\"" << kLeafDark
      << "\" stroke-width=\"0.05\" stroke-linejoin=\"round\"/>\n";
    s << "    <path d=\"M" << Pt(l.base) << " L" << Pt(rib) << "\" fill=\"none\" stroke=\"" << kLeafDark
      << "\" stroke-width=\"0.06\" stroke-linecap=\"round\"/>\n";
}

void SoilSvg(std::ostringstream& s) {
    // The mound the radish rises out of; the ground strip of the stage continues it at height -8.
    s << "    <path d=\"M-4.6 -9.6 L-4.6 -8 C-3.4 -7.75 -1.7 -7.4 0 -7.35 L0 -9.6 Z\" fill=\"#A47B57\"/>\n";
    // The mound's top curve lowered by 0.55, as a darker layer line. If the top curve changes,
    // change this one with it.
    s << "    <path d=\"M-4.6 -8.55 C-3.4 -8.3 -1.7 -7.95 0 -7.9\" fill=\"none\" stroke=\"#8E6747\" "
         "stroke-width=\"0.1\" "
         "stroke-opacity=\"0.6\"/>\n";
    // The grass line follows the mound's top curve point for point, so the two have to be edited
    // together.
    s << "    <path d=\"M-4.6 -8 C-3.4 -7.75 -1.7 -7.4 0 -7.35\" fill=\"none\" stroke=\"#5E9E4F\" "
         "stroke-width=\"0.2\" "
         "stroke-linecap=\"round\"/>\n";
    // Pebbles as centre x, centre y and radius. Only the first entry spells out the tuple type;
    // the others take it from there.
    for (auto [x, y, r] :
         {std::tuple{-4.0, -9.0, 0.12}, {-2.3, -8.9, 0.09}, {-1.1, -9.3, 0.14}, {-3.3, -9.35, 0.08}})
        s << "    <circle cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" r=\"" << Num(r)
          << "\" fill=\"#8E6747\"/>\n";
    // Each tuft is one zigzag outline with two blades, 0.32 and 0.26 high, and a dip between them.
    for (auto [x, y] : {std::pair{-4.2, -7.93}, {-3.55, -7.8}, {-0.8, -7.4}})
        s << "    <path d=\"M" << Pt({x - 0.12, y}) << " L" << Pt({x - 0.05, y + 0.32}) << " L"
          << Pt({x + 0.02, y + 0.05}) << " L" << Pt({x + 0.12, y + 0.26}) << " L" << Pt({x + 0.14, y})
          << " Z\" fill=\"#5E9E4F\"/>\n";
}

}  // namespace

// Only family is required; whatever else is left out keeps the BodyRecipe's defaults. A value out
// of range ends in a RecipeError instead of being clamped.
BodyRecipe ParseBodyRecipe(const std::string& text, const std::string& file) {
    Json j;
    try {
        // The two flags turn on exceptions, which the catch below needs, and let recipes contain
        // comments.
        j = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw RecipeError(file + ": not valid JSON: " + e.what());
    }
    Reader r(j, file, "");
    BodyRecipe out;
    out.family = ReadFamily(r);
    const double inside = kBodyHalfHeight;
    if (r.Has("bumps")) {
        const Json& list = r.Get("bumps");
        if (!list.is_array()) r.Fail("expected a list of bumps, got " + list.dump(), "bumps");
        for (size_t i = 0; i < list.size(); ++i) {
            // The reader carries the entry's place in the list, so an error names bumps[2] and not
            // just a field called depth.
            Reader b(list[i], file, r.At("bumps[" + std::to_string(i) + "]"));
            Bump bump;
            bump.at = b.Number("at", 0, -inside, inside);
            bump.depth = b.Number("depth", 0, -0.6, 0.6);
            bump.reach = b.Number("reach", 1, 0.5, inside);
            b.Done();
            // The ends stay at the join, so neighbouring bodies meet at the same x.
            if (bump.at - bump.reach < -inside || bump.at + bump.reach > inside)
                b.Fail("reaches past the body's end (at +- reach must lie within +-" + Reader::Num(inside) +
                       ")");
            // A bump at 8 with reach 1.5 ends at 9.5 and gets here; with reach 2 it would end at
            // 10, past the half height of 9.6, and fail.
            out.bumps.push_back(bump);
        }
    }
    // Rings and hairs keep half a unit from the ends. A ring sags by 0.36 towards the centre line,
    // so even the lowest one stays within the body.
    out.rings = r.Numbers("rings", -inside + 0.5, inside - 0.5);
    out.hairs = r.Numbers("hairs", -inside + 0.5, inside - 0.5);
    if (r.Has("flare")) {
        if (out.family != Family::Begin) r.Fail("only the Begin family has a flare", "flare");
        Reader f(r.Get("flare"), file, "flare");
        // The lower limit of -6 keeps flareFrom well above the bottom end, so SideX never divides
        // by zero.
        out.flareFrom = f.Number("from", out.flareFrom, -6, inside - 1);
        out.flareWidth = f.Number("width", out.flareWidth, 0, 1);
        f.Done();
    }
    if (r.Has("shoulder")) {
        if (out.family != Family::ChangeEnd) r.Fail("only the ChangeEnd family has a shoulder", "shoulder");
        Reader f(r.Get("shoulder"), file, "shoulder");
        out.shoulderFrom = f.Number("from", out.shoulderFrom, -9.4, 0);
        out.shoulderHeight = f.Number("height", out.shoulderHeight, 1, 9);
        f.Done();
        // The sum is checked after both reads, so a recipe that gives one value is tested with the
        // other's default. From -8 with height 4 puts the crown at -4 and passes; height 6 puts it
        // at -2 and fails.
        if (out.shoulderFrom + out.shoulderHeight > kCrownTop)
            r.Fail("the crown (from + height) must stay at or below " + Reader::Num(kCrownTop) +
                       ", where the leaves grow",
                   "shoulder");
    }
    r.Done();
    return out;
}

BodyRecipe LoadBodyRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path + ": cannot open");
    std::stringstream s;
    // An empty file leaves the text empty, and the parser then reports it as invalid JSON under
    // this path.
    s << in.rdbuf();
    return ParseBodyRecipe(s.str(), path);
}

// Returns the left edge from the bottom up with strictly rising heights, which EdgeXAt needs.
// Rounding happens here, once, so whatever is built on the edge shares the same numbers.
std::vector<Point> BodyEdge(const BodyRecipe& r) {
    std::vector<Point> edge;
    auto add = [&](double x, double y) { edge.push_back({Round4(x), Round4(y)}); };
    const double step = 0.3;  // 64 steps per body: smooth on screen, cheap to query
    if (r.family != Family::ChangeEnd) {
        for (int i = 0; i <= 64; ++i) {
            // Computed from i and not summed up, so the last point lands on the top end: 64 * 0.3
            // = 19.2, twice the half height.
            double y = -kBodyHalfHeight + i * step;
            add(SideX(r, y), y);
        }
        return edge;
    }
    // Stops short of shoulderFrom, because the curve's first point (a = 0) lies there. The 1e-9
    // keeps a sum that rounding left just below it from adding that height twice.
    for (double y = -kBodyHalfHeight; y < r.shoulderFrom - 1e-9; y += step) add(SideX(r, y), y);
    // The angle at which the ellipse reaches kCrownX: acos(-0.35 / -3) is about 83 degrees.
    // Staying under 90 keeps sin(a), and so the height, rising to the last point.
    const double end = std::acos(kCrownX / kJoinX);
    const int n = 24;
    for (int i = 0; i <= n; ++i) {
        double a = end * i / n;
        double y = r.shoulderFrom + r.shoulderHeight * std::sin(a);
        add(kJoinX * std::cos(a) - BumpOffset(r, y), y);
    }
    return edge;
}

std::vector<Point> BodyOutline(const BodyRecipe& r) {
    std::vector<Point> outline = BodyEdge(r);
    // The ellipse stops at about 99.3% of the shoulder's height, so the centre point sits slightly
    // higher and a short slanted line closes the crown.
    double top = r.family == Family::ChangeEnd ? Round4(r.shoulderFrom + r.shoulderHeight) : kBodyHalfHeight;
    outline.push_back({0, top});
    outline.push_back({0, -kBodyHalfHeight});
    return outline;
}

// Shapes are painted in the order they are written: leaves, body, light band, rings, contour,
// hairs, soil. Moving a block changes what covers what.
std::string BodySvg(const BodyRecipe& r, const std::string& name) {
    const std::vector<Point> edge = BodyEdge(r);
    const bool blend = r.family == Family::ChangeGreen;
    const Palette& pal = (r.family == Family::Green || r.family == Family::ChangeEnd) ? kGreen : kWhite;
    // ChangeGreen fades each colour from white to green over the middle of the body.
    auto paint = [&](const char* role, const char* plain) {
        // The role doubles as the gradient's id, so the names passed to paint have to match those
        // in the defs below.
        return blend ? "url(#" + std::string(role) + ")" : std::string(plain);
    };

    const int w = static_cast<int>(std::lround(kCanvasWidth * kPixelsPerUnit));
    const int h = static_cast<int>(std::lround(2 * kBodyHalfHeight * kPixelsPerUnit));
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
      << "\" viewBox=\"0 0 " << w << " " << h << "\">\n";
    s << "  <!-- Radish/" << name << ": the left half of one radish body, made by radish-body-art from "
      << name << ".body.json. Drawn in sprite units, y up, the centre line at x = 0. -->\n";
    if (blend) {
        s << "  <defs>\n";
        // The gradients use the drawing's own units, so each shape changes colour at the same
        // heights, whatever its size. Below -4.5 the colour is plain white-palette and above 4.5
        // plain green, so the ends match the neighbouring bodies.
        for (auto [role, white, green] : {std::tuple{"body", kWhite.body, kGreen.body},
                                          {"shade", kWhite.shade, kGreen.shade},
                                          {"light", kWhite.light, kGreen.light},
                                          {"line", kWhite.line, kGreen.line}})
            s << "    <linearGradient id=\"" << role
              << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"-4.5\" x2=\"0\" y2=\"4.5\">"
              << "<stop offset=\"0\" stop-color=\"" << white << "\"/><stop offset=\"1\" stop-color=\""
              << green << "\"/></linearGradient>\n";
        s << "  </defs>\n";
    }
    // SVG's y axis points down, hence the negative scale. x = 0 lands on the canvas's right edge
    // and y = 0 at half its height.
    s << "  <g transform=\"matrix(" << kPixelsPerUnit << " 0 0 " << -kPixelsPerUnit << " " << w << " "
      << h / 2 << ")\">\n";
    // Leaves come before the body, so the crown covers whatever part of the stalks lies below its
    // edge.
    if (r.family == Family::ChangeEnd)
        for (const Leaf& l : kLeaves) LeafSvg(s, l);

    // Body: the rim in shade, the inner body, one lighter band for the light from the upper left.
    s << "    <path d=\"" << PathOf(BodyOutline(r), true) << "\" fill=\"" << paint("shade", pal.shade)
      << "\"/>\n";
    // The inner shape is painted over the shaded one, which leaves a rim 0.28 wide showing along
    // the edge.
    std::vector<Point> inner = Inset(edge, 0.28);
    inner.push_back({0, inner.back().y});
    inner.push_back({0, -kBodyHalfHeight});
    s << "    <path d=\"" << PathOf(inner, true) << "\" fill=\"" << paint("body", pal.body) << "\"/>\n";
    std::vector<Point> litEdge;
    for (const Point& p : edge)
        if (p.x < -1.4) litEdge.push_back(p);
    std::vector<Point> band = Inset(litEdge, 0.5), far = Inset(litEdge, 0.85);
    // The far side is added in reverse, so the path goes up one side and down the other; in the
    // same order it would cross itself.
    band.insert(band.end(), far.rbegin(), far.rend());
    s << "    <path d=\"" << PathOf(band, true) << "\" fill=\"" << paint("light", pal.light)
      << "\" fill-opacity=\"0.85\"/>\n";

    // On a ChangeEnd body, rings less than 0.8 below the crown are skipped: from -8 with height 4
    // allows rings up to -4.8.
    double ringTop =
        r.family == Family::ChangeEnd ? r.shoulderFrom + r.shoulderHeight - 0.8 : kBodyHalfHeight;
    for (double y : r.rings) {
        if (y > ringTop) continue;
        // Starting 0.3 in from the edge puts the ring just inside the 0.28 rim. The curve is
        // almost level at x = 0, so it runs smoothly into the mirrored half.
        double x = EdgeXAt(edge, y) + 0.3;
        s << "    <path d=\"M" << Pt({x, y}) << " Q" << Pt({x * 0.45, y - 0.34}) << " " << Pt({0, y - 0.36})
          << "\" fill=\"none\" stroke=\"" << paint("shade", pal.shade)
          << "\" stroke-width=\"0.06\" stroke-linecap=\"round\" stroke-opacity=\"0.7\"/>\n";
    }
    // The contour stays an open path; closing it would draw a seam down the centre line and across
    // the joins with neighbouring bodies.
    std::vector<Point> rim = edge;
    if (r.family == Family::ChangeEnd) rim.push_back({0, Round4(r.shoulderFrom + r.shoulderHeight)});
    s << "    <path d=\"" << PathOf(rim, false) << "\" fill=\"none\" stroke=\"" << paint("line", pal.line)
      << "\" stroke-width=\"0.045\" stroke-linejoin=\"round\"/>\n";
    for (double y : r.hairs) {
        double x = EdgeXAt(edge, y);
        // The hair is rooted 0.02 inside the edge, so no gap shows, and droops outward to the
        // left.
        s << "    <path d=\"M" << Pt({x + 0.02, y}) << " Q" << Pt({x - 0.2, y + 0.03}) << " "
          << Pt({x - 0.34, y - 0.17}) << "\" fill=\"none\" stroke=\"" << paint("line", pal.line)
          << "\" stroke-width=\"0.04\" stroke-linecap=\"round\"/>\n";
    }
    // Soil comes last so that the mound hides the foot of the body.
    if (r.family == Family::Begin) SoilSvg(s);
    s << "  </g>\n</svg>\n";
    return s.str();
}

std::string BodySidecar(const BodyRecipe& r, const std::string& name) {
    std::ostringstream s;
    // The text opens with a // line, so whatever reads it must accept comments in JSON.
    s << "// Radish/" << name << ", made by radish-body-art from " << name
      << ".body.json: the pivot on the centre line, the outline of the half body in sprite units.\n";
    // The pivot is the right edge at half height, the same spot where BodySvg's transform puts (0,
    // 0); change the two together.
    s << "{\"pixelsPerUnit\": " << kPixelsPerUnit << ", \"rasterScale\": " << kRasterScale
      << ", \"pivot\": [1, 0.5],\n \"outlines\": [[";
    const std::vector<Point> outline = BodyOutline(r);
    // Breaks the line after every sixth point to keep the list readable.
    for (size_t i = 0; i < outline.size(); ++i)
        s << (i == 0 ? "" : (i % 6 == 0 ? ",\n   " : ", ")) << "[" << Num(outline[i].x) << ", "
          << Num(outline[i].y) << "]";
    s << "]]}\n";
    return s.str();
}

}  // namespace art
