/*
 * Turns styled text into one cached texture and draws it as a single quad. Draw and Measure both
 * go through Layout, which looks the text up in cache_ or builds it in three steps: cut into
 * unbreakable atoms, fill lines with them, paint the lines on one surface. Draw then only places
 * the finished texture in its rectangle and applies the alpha. Layout stamps entries with frame_,
 * and EndFrame advances that count and drops stale entries, so a reference returned by Layout must
 * not be kept past EndFrame.
 */
#include "engine/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// A stretch of text in one font and colour. The width stays 0 until the whole text is cut into
// atoms, because a closing mark can still lengthen a piece.
struct Piece {
    std::string text;
    TTF_Font* font = nullptr;
    SDL_Color color{255, 255, 255, 255};
    int width = 0;
};

// A unit that line breaking never splits: a word, one CJK character (with any opening bracket
// before it and any closing punctuation after it), a space, or a line break.
struct Atom {
    std::vector<Piece> pieces;
    bool space = false, newline = false;
    bool cjk = false;  // one CJK character with its punctuation
    int width = 0;
};

// Hangul syllables count too, so a line may break between them. Layout tests for spaces and for
// closing and opening marks first, since many of those lie in these ranges as well.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Characters that must not begin a line (kinsoku): closing punctuation and brackets, the long
// vowel mark, small kana and iteration marks.
bool IsClosingPunct(char32_t c) {
    static const std::set<char32_t> s = {
        U'、', U'。', U'，', U'．', U'！', U'？', U'：', U'；', U'・', U'…',  U'‥',  U'～', U'〜', U'ー',
        U'」', U'』', U'）', U'】', U'〉', U'》', U'〕', U'］', U'｝', U'〗', U'〙', U'”',  U'’',  U'％',
        U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ゕ', U'ゖ', U'ァ', U'ィ',
        U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'ゝ', U'ゞ', U'ヽ', U'ヾ',
        U'々', U'〻', '!',   '?',   '.',   ',',   ')',   ']',   ':',   ';',   '%'};
    return s.count(c) > 0;
}

// Characters that must not end a line: opening brackets and quotes.
bool IsOpeningPunct(char32_t c) {
    static const std::set<char32_t> s = {U'「', U'『', U'（', U'【', U'〈', U'《', U'〔',
                                         U'［', U'｛', U'〖', U'〘', U'“',  U'‘'};
    return s.count(c) > 0;
}

// Null only when the default font is missing too. The warned set limits the message to one per
// name, as this runs for each text not yet cached.
std::shared_ptr<Font> FindFont(const std::string& name) {
    if (auto f = Resources::Load<Font>("Fonts/" + name)) return f;
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("text: no font 'Fonts/" + name + "'; using 'Fonts/Default'");
    return name == "Default" ? nullptr : Resources::Load<Font>("Fonts/Default");
}

// Holds what changes the pixels or the line breaks; a new style field that does so must be added
// here. Alpha is left out because Draw applies it. Of the alignment only the column counts:
// UpperRight (2) and LowerRight (8) both give 2 and share a texture. The separator keeps
// neighbouring fields from running together.
std::string CacheKey(std::string_view text, const TextStyle& s, float maxW, float maxH) {
    std::string k(text);
    k += '\x1f' + s.font;
    for (float v : {s.size, s.color.r, s.color.g, s.color.b, s.lineSpacing, s.pixelsPerUnit, maxW, maxH}) {
        k += '\x1f';
        k += std::to_string(v);
    }
    k += '\x1f';
    // Rich text takes bit 0, bold bit 1, the script bits 2 to 4 and the column the bits from 5 up,
    // so script values must stay below 8.
    k += std::to_string(static_cast<int>(s.richText) | static_cast<int>(s.bold) << 1 |
                        static_cast<int>(s.script) << 2 | (static_cast<int>(s.alignment) % 3) << 5);
    return k;
}

// Points into Layout's atom vector, which must not grow or move once lines are being filled.
struct Line {
    std::vector<const Atom*> atoms;
    int width = 0, ascent = 0, height = 0;
    bool wrapped = false;  // begun by a wrap, not by the text's start or a line break
};

// A paragraph's last line that wrapping left with a single CJK character (a closing particle
// such as "か？" alone) takes the character before it along, when both fit.
void KeepLastCharacterCompany(std::vector<Line>& lines, int maxWidth) {
    for (size_t k = 1; k < lines.size(); ++k) {
        Line& line = lines[k];
        Line& before = lines[k - 1];
        const bool endsParagraph = k + 1 == lines.size() || !lines[k + 1].wrapped;
        if (!line.wrapped || !endsParagraph || line.atoms.size() != 1 || !line.atoms[0]->cjk) continue;
        // The line above must keep at least one atom, or the move would leave it empty.
        if (before.atoms.size() < 2 || !before.atoms.back()->cjk) continue;
        const Atom* moved = before.atoms.back();
        // With a limit of 100, a last character of 20 takes one of 20 along (40 fits); at a limit
        // of 30 it stays alone.
        if (line.width + moved->width > maxWidth) continue;
        before.atoms.pop_back();
        before.width -= moved->width;
        line.atoms.insert(line.atoms.begin(), moved);
        line.width += moved->width;
    }
}

}  // namespace

TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

// Outside a world, callers share one static renderer with its own cache and frame count.
TextRenderer& TextRenderer::Current() {
    if (World::HasCurrent()) return World::Current().System<RenderSystem>().text();
    static TextRenderer fallback;
    return fallback;
}

// Passes no height limit, so lines that Draw would cut are counted. It also rasterises and caches
// the text, which a later Draw with the same limits reuses.
Vector2 TextRenderer::Measure(std::string_view text, const TextStyle& style, float maxWidth) {
    return Layout(text, style, maxWidth, 0).size;
}

const TextLayout& TextRenderer::Layout(std::string_view text, const TextStyle& style, float maxWidth,
                                       float maxHeight) {
    std::string key = CacheKey(text, style, maxWidth, maxHeight);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.layout;
    }
    // Entered before the work starts, so a text that yields nothing (no font, empty text) is
    // remembered as an empty layout and not tried again while cached.
    Entry& entry = cache_[key];
    entry.lastUsed = frame_;
    TextLayout& out = entry.layout;
    auto font = FindFont(style.font);
    if (!font || text.empty()) return out;
    float ppu = style.pixelsPerUnit > 0 ? style.pixelsPerUnit : 1;
    // Rounds to whole pixels, with 0 standing for no limit: 150.4 units at 2 pixels each are
    // 300.8, so 301.
    int pxMaxW = maxWidth > 0 ? static_cast<int>(std::floor(maxWidth * ppu + 0.5f)) : 0;
    int pxMaxH = maxHeight > 0 ? static_cast<int>(std::floor(maxHeight * ppu + 0.5f)) : 0;

    // 1. Atoms, each made of pieces of one font and colour.
    std::vector<Atom> atoms;
    // Lives outside the loop over runs, so a tag inside a word changes the font or colour but does
    // not allow a line break there.
    Atom word;
    auto endWord = [&] {
        if (!word.pieces.empty()) atoms.push_back(std::move(word));
        word = Atom();
    };
    int baseSize = std::max(1, static_cast<int>(std::lround(style.size * ppu)));
    TTF_Font* primary = font->Open(font->Chain(style.script, style.bold).front(), baseSize);
    if (!primary) return out;
    bool opened = false;  // the word holds an opening bracket that stays with what follows
    for (const TextRun& run : ParseRichText(text, style.richText)) {
        bool bold = style.bold || run.bold;
        int px = std::max(1, static_cast<int>(std::lround(run.size.value_or(style.size) * ppu)));
        auto chain = font->Chain(style.script, bold);
        // A face opens only when the chain reaches it for a character, and at the run's size only
        // when a character takes it: opening the big CJK collections for Latin text, at every size
        // a fitted label tries, would cost milliseconds each.
        auto probe = [&](size_t i) { return font->Open(chain[i], 16); };
        auto sized = [&](size_t i) { return font->Open(chain[i], px); };
        // Never null, so each piece has a font that the SDL_ttf calls below can use.
        auto first = [&] {
            TTF_Font* f = sized(0);
            return f ? f : primary;
        };
        // The default alpha is 1 because Draw multiplies by the style's alpha later; using it here
        // as well would apply it twice.
        Color c = run.color.value_or(Color{style.color.r, style.color.g, style.color.b, 1});
        SDL_Color sc{ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
        // The first face in chain order that has the character and opens at the run's size. When
        // none has it, the first face draws whatever it shows for a missing glyph.
        auto faceOf = [&](char32_t cp) -> TTF_Font* {
            for (size_t i = 0; i < chain.size(); ++i)
                if (TTF_Font* p = probe(i); p && TTF_GlyphIsProvided32(p, static_cast<Uint32>(cp)))
                    if (TTF_Font* f = sized(i)) return f;
            return first();
        };
        // Extends the last piece while font and colour stay the same, so a plain word is measured
        // and rendered in one call.
        auto add = [&](Atom& a, TTF_Font* f, std::string_view piece) {
            if (a.pieces.empty() || a.pieces.back().font != f ||
                std::memcmp(&a.pieces.back().color, &sc, sizeof sc) != 0)
                a.pieces.push_back({std::string(), f, sc, 0});
            a.pieces.back().text.append(piece);
        };
        std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            size_t from = i;
            char32_t cp = NextCodePoint(s, i);
            std::string_view bytes = s.substr(from, i - from);
            // Skipped before the bracket flag is read, so "\r\n" counts as one break and a '\r'
            // does not use up the flag.
            if (cp == '\r') continue;
            const bool afterOpening = std::exchange(opened, false);
            if (cp == '\n') {
                endWord();
                Atom nl;
                nl.newline = true;
                // The empty piece carries the run's font, which gives a blank line its height.
                nl.pieces.push_back({std::string(), first(), sc, 0});
                atoms.push_back(std::move(nl));
            } else if (cp == ' ' || cp == '\t' || cp == 0x3000) {
                endWord();
                Atom sp;
                sp.space = true;
                add(sp, faceOf(cp), cp == '\t' ? std::string_view(" ") : bytes);
                atoms.push_back(std::move(sp));
            } else if (IsClosingPunct(cp)) {
                // Stays with what precedes it, even across a CJK boundary.
                if (word.pieces.empty() && !atoms.empty() && !atoms.back().space && !atoms.back().newline) {
                    // A CJK character has already been closed as an atom, so it is taken back to
                    // grow. In "です。" the atoms are で and す; the mark reopens す and makes it "す。".
                    word = std::move(atoms.back());
                    atoms.pop_back();
                }
                add(word, faceOf(cp), bytes);
            } else if (IsOpeningPunct(cp)) {
                if (!afterOpening) endWord();
                add(word, faceOf(cp), bytes);
                opened = true;
            } else if (IsCjk(cp)) {
                // After an opening bracket the word is not ended first, so "「か" becomes one atom.
                if (!afterOpening) endWord();
                add(word, faceOf(cp), bytes);
                word.cjk = true;
                endWord();
            } else {
                add(word, faceOf(cp), bytes);
            }
        }
    }
    endWord();
    for (Atom& a : atoms) {
        a.width = 0;
        for (Piece& p : a.pieces) {
            int w = 0, h = 0;
            if (!p.text.empty()) TTF_SizeUTF8(p.font, p.text.c_str(), &w, &h);
            p.width = w;
            a.width += w;
        }
    }

    // 2. Lines: greedy breaking; spaces at a break are dropped.
    std::vector<Line> lines(1);
    // Ascent and the part below the baseline are maximised separately, so mixed sizes share a
    // baseline: 30 + 10 beside 20 + 12 gives 30 + 12 = 42. Line spacing scales the height but not
    // the ascent, so extra space falls below the text.
    auto measureLine = [&](Line& l, TTF_Font* fallback) {
        int ascent = 0, below = 0;
        for (const Atom* a : l.atoms)
            for (const Piece& p : a->pieces) {
                ascent = std::max(ascent, TTF_FontAscent(p.font));
                below = std::max(below, TTF_FontLineSkip(p.font) - TTF_FontAscent(p.font));
            }
        if (ascent == 0 && below == 0) {
            ascent = TTF_FontAscent(fallback);
            below = TTF_FontLineSkip(fallback) - ascent;
        }
        l.ascent = ascent;
        l.height = static_cast<int>(std::lround((ascent + below) * style.lineSpacing));
    };
    for (const Atom& a : atoms) {
        Line& l = lines.back();
        if (a.newline) {
            if (l.atoms.empty()) l.atoms.push_back(&a);  // keeps the empty line's height
            // A break at the very end still opens a line: "a\\n" counts as two.
            lines.emplace_back();
            continue;
        }
        if (a.space && l.width == 0 && !l.atoms.empty()) continue;
        // Only a non-space atom can start a new line, and only after something with width; an atom
        // wider than the limit therefore gets its own line and sticks out. With a limit of 100, 60
        // + space 8 + 50 = 118 wraps, and the trimmed first line is 60 wide again.
        if (pxMaxW > 0 && !a.space && l.width > 0 && l.width + a.width > pxMaxW) {
            while (!l.atoms.empty() && l.atoms.back()->space) {
                l.width -= l.atoms.back()->width;
                l.atoms.pop_back();
            }
            lines.emplace_back().wrapped = true;
        }
        // Fetched again because emplace_back may have moved the lines and left l dangling.
        Line& cur = lines.back();
        // Spaces right after a line break are dropped, while those that open the whole text stay.
        if (a.space && cur.atoms.empty() && lines.size() > 1) continue;
        cur.atoms.push_back(&a);
        cur.width += a.width;
    }
    // Must come before the lines are measured, since the moved character can change both lines'
    // heights.
    if (pxMaxW > 0) KeepLastCharacterCompany(lines, pxMaxW);
    int total = 0, widest = 0;
    for (Line& l : lines) {
        measureLine(l, primary);
        total += l.height;
    }
    if (pxMaxH > 0)
        while (lines.size() > 1 && total > pxMaxH) {
            total -= lines.back().height;
            lines.pop_back();
        }
    for (Line& l : lines) {
        widest = std::max(widest, l.width);
        std::string& shown = out.lines.emplace_back();
        for (const Atom* a : l.atoms)
            if (!a->newline)
                for (const Piece& p : a->pieces) shown += p.text;
    }
    out.lineCount = static_cast<int>(lines.size());
    out.size = {widest / ppu, total / ppu};
    // Text made only of line breaks keeps its size and line count but gets no texture.
    if (widest == 0 || total == 0) return out;

    // 3. One texture for the whole text.
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, widest, total, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return out;
    SDL_FillRect(canvas, nullptr, 0);
    int column = static_cast<int>(style.alignment) % 3;
    int y = 0;
    for (Line& l : lines) {
        // Column 0, 1 or 2 shifts the line by none, half or all of the free width: 300 - 100 gives
        // 0, 100 or 200.
        int x = (widest - l.width) * column / 2;
        for (const Atom* a : l.atoms) {
            for (const Piece& p : a->pieces) {
                if (!p.text.empty() && !a->space) {
                    if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color)) {
                        // Copied, not blended: blending onto the clear canvas would darken the glyph edges.
                        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                        // Lines up the baselines: a piece with ascent 20 in a line with ascent 30
                        // starts 10 pixels lower.
                        SDL_Rect at{x, y + l.ascent - TTF_FontAscent(p.font), glyphs->w, glyphs->h};
                        SDL_BlitSurface(glyphs, nullptr, canvas, &at);
                        SDL_FreeSurface(glyphs);
                    }
                }
                // Advances by the measured width, the same value the line width was summed from;
                // spaces move x without being painted.
                x += p.width;
            }
        }
        y += l.height;
    }
    // The texture takes over the canvas and frees it, so it must not be freed here.
    out.texture = Texture::FromSurface(canvas);
    return out;
}

// Turns the overflow modes into limits, where 0 means none, so the style's modes themselves need
// no place in the cache key.
void TextRenderer::Draw(DrawList& dl, std::string_view text, const TextStyle& style, const Rect& rect) {
    float maxW = style.horizontalOverflow == HorizontalWrapMode::Wrap ? rect.width : 0;
    float maxH = style.verticalOverflow == VerticalWrapMode::Truncate ? rect.height : 0;
    const TextLayout& layout = Layout(text, style, maxW, maxH);
    if (!layout.texture) return;
    int a = static_cast<int>(style.alignment);
    // Anchors are numbered in rows of three from the top: MiddleRight is 5, so column 2, row 1.
    // Reordering the enum would break this and the column in CacheKey.
    int column = a % 3, row = a / 3;
    float x = rect.x + (rect.width - layout.size.x) * static_cast<float>(column) / 2.0f;
    // y points up here, so the upper row starts from yMax. Text larger than the rectangle makes
    // the difference negative and, when centred, spills equally on both sides.
    float y = row == 0   ? rect.yMax() - layout.size.y
              : row == 1 ? rect.y + (rect.height - layout.size.y) / 2
                         : rect.y;
    // The colours are already in the pixels, so the tint is white and carries only the alpha.
    dl.AddRect({x, y, layout.size.x, layout.size.y}, {1, 1, 1, style.color.a}, layout.texture.get());
}

// With 120 frames, an entry goes on the 121st call after its last use. This destroys the layout
// that Layout's reference points to.
void TextRenderer::EndFrame(int frames) {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();)
        it = frame_ - it->second.lastUsed > frames ? cache_.erase(it) : std::next(it);
}

}  // namespace engine
