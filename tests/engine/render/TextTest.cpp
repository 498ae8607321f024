// Rich text parsing, font faces by script, wrapping, and the layout cache.
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/RichText.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine::test {
namespace {

// A run holds its text, then colour, size and bold. Values left out mean that no tag set them. In
// the nested case x is bold, y is bold at size 50, and z after both closing tags is plain again.
TEST(RichText, TagsNestAndUnknownTagsStayLiteral) {
    using R = std::vector<TextRun>;
    // Six hex digits give an opaque colour, and eight carry the alpha last, here 0x80.
    Color red = Color::FromBytes(0xFF, 0, 0), half = Color::FromBytes(0, 0xFF, 0, 0x80);
    struct Case {
        const char* text;
        R runs;
    } cases[] = {
        {"plain", R{{"plain"}}},
        {"a<color=#ff0000>b</color>c", R{{"a"}, {"b", red}, {"c"}}},
        {"<color=#00ff0080>g</color>", R{{"g", half}}},
        {"<b>x<size=50>y</size></b>z", R{{"x", {}, {}, true}, {"y", {}, 50.0f, true}, {"z"}}},
        {"<i>no</i>", R{{"<i>no</i>"}}},
        {"</b>stray", R{{"</b>stray"}}},
        {"<color=#zz>bad</color>", R{{"<color=#zz>bad</color>"}}},
        {"<size=-3>neg", R{{"<size=-3>neg"}}},
        {"a < b", R{{"a < b"}}},
    };
    // A rejected opening tag leaves its closing tag literal as well: with #zz the whole string
    // comes back as one run.
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, true), c.runs) << c.text;
    // With the second argument false, even valid tags are kept as text.
    EXPECT_EQ(ParseRichText("<b>x</b>", false), (R{{"<b>x</b>"}}));
}

// The ideograph 骨 is shared by the scripts but drawn differently in them, so the script must
// decide the face. All the CJK faces sit in one collection file, and the index tells them apart.
TEST(FontFaces, CjkCharactersTakeTheFaceOfTheScript) {
    TestWorld w;
    auto font = Resources::Load<Font>("Fonts/Default");
    ASSERT_TRUE(font);
    // The expected paths are absolute, so this test needs these fonts installed at these places.
    const std::string noto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    struct Case {
        TextScript script;
        char32_t ch;
        std::string file;
        int index;
    } cases[] = {
        {TextScript::Japanese, U'骨', noto, 0},
        {TextScript::SimplifiedChinese, U'骨', noto, 2},
        {TextScript::TraditionalChinese, U'骨', noto, 3},
        {TextScript::Latin, U'骨', noto, 0},
        {TextScript::Latin, U'A', "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf", 0},
        {TextScript::Japanese, U'あ', noto, 0},
        {TextScript::TraditionalChinese, U'體', noto, 3},
    };
    // Latin text shows the choice per character: 'A' comes from Comfortaa, while 骨 falls through
    // to the collection's face 0, the same as for Japanese.
    for (const Case& c : cases) {
        FontFace f = font->FaceFor(c.ch, c.script, false);
        EXPECT_EQ(f.file, c.file) << ScriptName(c.script) << " U+" << std::hex << static_cast<int>(c.ch);
        EXPECT_EQ(f.index, c.index) << ScriptName(c.script) << " U+" << std::hex << static_cast<int>(c.ch);
    }
    // The two Chinese language codes differ only in region, and the region picks the script.
    EXPECT_EQ(ScriptForLanguage("zh-TW"), TextScript::TraditionalChinese);
    EXPECT_EQ(ScriptForLanguage("zh-CN"), TextScript::SimplifiedChinese);
    EXPECT_EQ(ScriptForLanguage("ja"), TextScript::Japanese);
    EXPECT_EQ(ScriptForLanguage("en"), TextScript::Latin);
}

TEST(FontFaces, BadFontFilesNameTheEntry) {
    // Here "faces" is a string where a list is needed.
    EXPECT_THROW(Font::FromJson(R"({"faces": "x"})", "Fonts/Bad.font.json"), std::runtime_error);
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand, and reaching
    // ADD_FAILURE means nothing was thrown.
    try {
        Font::FromJson(
            R"({"faces": [{"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "index": -1}]})",
            "Fonts/Bad.font.json");
        ADD_FAILURE() << "a negative face index was accepted";
    } catch (const std::runtime_error& e) {
        // The message must hold both the resource name and the position of the entry, so that a
        // bad entry can be found in a long list.
        EXPECT_NE(std::string(e.what()).find("Fonts/Bad.font.json: faces[0]"), std::string::npos) << e.what();
    }
    EXPECT_THROW(Font::FromJson(R"({"faces": [{"file": "/nonexistent.ttf"}]})", "Fonts/Gone.font.json"),
                 std::runtime_error);
}

TEST(FontFaces, FamiliesAreFoundByNameAndAMissingOneIsNamed) {
    auto dejavu = FindFontFamily("DejaVu Sans", "Bold");
    // An ASSERT, because the result is dereferenced on the next line.
    ASSERT_TRUE(dejavu);
    EXPECT_EQ(dejavu->file, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_FALSE(FindFontFamily("Radish Nonexistent Sans")) << "no stand-in of another family";
    try {
        // The missing family is the sole entry, so no face is left and loading has to fail. The
        // message lists the family that was looked for.
        Font::FromJson(R"({"faces": [{"family": "Radish Nonexistent Sans"}]})", "Fonts/Gone.font.json");
        ADD_FAILURE() << "a font with no installed face loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "Fonts/Gone.font.json: none of the font's faces is installed (missing: "
                      "\"Radish Nonexistent Sans\")"),
                  std::string::npos)
            << e.what();
    }
}

// Kinsoku at every width from four characters up: no line begins with closing punctuation,
// small kana or the long vowel mark, none ends with an opening bracket, and a paragraph never
// ends with one character alone on its line (a closing particle such as "か？").
TEST(TextLayout, LineBreaksKeepPunctuationAndParticlesWithTheirWords) {
    TestWorld w;
    TextRenderer text;
    TextStyle style;
    style.size = 20;
    // Searched by code point below. The same set also serves to strip the end of the last line.
    const std::u32string mustNotBegin = U"、。，！？」』）ぁぃぅぇぉっゃゅょァィゥェォッャュョー…";
    const std::u32string mustNotEnd = U"「『（【";
    struct Case {
        TextScript script;
        const char* text;
    } cases[] = {
        {TextScript::Japanese, "だいこんのてっぺんまで登れるかな？"},
        {TextScript::Japanese, "ほんとうにゲームをやめますか？"},
        {TextScript::Japanese, "「だいこん」をチェックしよう！ちょっと待ってね。"},
        {TextScript::Japanese, "ステージ、クリアー！\nつぎもがんばろう。"},
        {TextScript::SimplifiedChinese, "被萝卜根撞到了！「再来一次」吧。"},
        {TextScript::TraditionalChinese, "被蘿蔔根撞到了！「再來一次」吧。"},
        {TextScript::Latin, "Bonk! A root got you. (Try again!)"},
    };
    for (const Case& c : cases) {
        style.script = c.script;
        // One full-width character is the unit for the widths tried, measured again for each
        // script.
        const float em = text.Measure("あ", style).x;
        const float full = text.Measure(c.text, style).x;
        // The extra half pixel keeps a line of exactly n characters from failing on rounding. A
        // text ten characters wide is tried at 4, 5 and so on up to 10, where it fits without
        // wrapping.
        for (float width = 4 * em + 0.5f; width < full + em; width += em) {
            const TextLayout& layout = text.Layout(c.text, style, width);
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(width / em) + " characters");
            std::vector<std::u32string> lines;
            for (const std::string& line : layout.lines) {
                std::u32string cps;
                // NextCodePoint moves i forward itself, so the loop has no increment. Whole code
                // points are needed because front() and back() of the UTF-8 string would give
                // single bytes.
                for (size_t i = 0; i < line.size();) cps += NextCodePoint(line, i);
                lines.push_back(cps);
            }
            for (size_t k = 0; k < lines.size(); ++k) {
                // A blank line has no first or last character to look at.
                if (lines[k].empty()) continue;
                // The first line begins where the text begins, which wrapping cannot change.
                if (k > 0) {
                    EXPECT_EQ(mustNotBegin.find(lines[k].front()), std::u32string::npos) << layout.lines[k];
                }
                EXPECT_EQ(mustNotEnd.find(lines[k].back()), std::u32string::npos) << layout.lines[k];
            }
            // The lone-character rule is checked for CJK text alone, and a single line has no
            // break that could strand a character.
            if (c.script == TextScript::Latin || lines.size() < 2) continue;
            // Closing marks do not count as company: "か？" shrinks to "か", length 1, and fails,
            // while "すか？" leaves two characters and passes.
            std::u32string last = lines.back();
            while (!last.empty() && mustNotBegin.find(last.back()) != std::u32string::npos) last.pop_back();
            EXPECT_GE(last.size(), 2u) << "alone on the last line: " << layout.lines.back();
        }
    }
}

TEST(TextLayout, WrapsAtSpacesAndBetweenCjkCharactersAndCaches) {
    TestWorld w;
    TextRenderer text;
    TextStyle style;
    style.size = 20;
    Vector2 one = text.Measure("radish", style);
    Vector2 two = text.Measure("radish radish", style);
    // More than twice, because the space between the words has width too.
    EXPECT_GT(two.x, 2 * one.x);
    // One and a half words of room holds the first word but not both. The wrapped width then
    // equals a single word, so the space at the break is not counted.
    Vector2 wrapped = text.Measure("radish radish", style, one.x * 1.5f);
    EXPECT_NEAR(wrapped.x, one.x, 1.0f);
    EXPECT_NEAR(wrapped.y, 2 * one.y, 2.0f);
    EXPECT_EQ(text.Layout("radish radish", style, one.x * 1.5f).lineCount, 2);
    // The empty line between the two newlines counts: a, b, blank, c.
    EXPECT_EQ(text.Layout("a\nb\n\nc", style, 0).lineCount, 4);
    // Truncation keeps the lines that fit.
    EXPECT_EQ(text.Layout("a\nb\nc", style, 0, one.y * 2.2f).lineCount, 2);
    // Japanese breaks between characters, with no spaces.
    style.script = TextScript::Japanese;
    Vector2 ja = text.Measure("だいこんだいこん", style);
    // Six tenths of eight equal characters is 4.8, so four fit on each of two lines.
    EXPECT_EQ(text.Layout("だいこんだいこん", style, ja.x * 0.6f).lineCount, 2);
    // An alpha change reuses the layout; a size change does not.
    style.script = TextScript::Latin;
    // "radish" at size 20 was already laid out at the top of the test, so measuring it again with
    // another alpha must add nothing. Size 21 then adds exactly one entry.
    size_t again = text.cachedCount();
    style.color.a = 0.25f;
    text.Measure("radish", style);
    EXPECT_EQ(text.cachedCount(), again);
    style.size = 21;
    text.Measure("radish", style);
    EXPECT_EQ(text.cachedCount(), again + 1);
}

}  // namespace
}  // namespace engine::test
