#pragma once
// A font resource: "Fonts/<Name>" names a small JSON file, content/Fonts/<Name>.font.json,
// that maps the game's font name to installed font files with fallback chains:
//
//   {
//     "faces": [{"file": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"},
//               {"file": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "index": 0}],
//     "bold":  [{"file": "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"}],
//     "scripts": {"ja": [{"file": ".../NotoSansCJK-Regular.ttc", "index": 0}],
//                 "zh-Hans": [{"file": ".../NotoSansCJK-Regular.ttc", "index": 2}],
//                 "zh-Hant": [{"file": ".../NotoSansCJK-Regular.ttc", "index": 3}]}
//   }
//
// For a script the chain is that script's faces, then "faces"; bold text tries "bold" first
// (a face without a bold file is emboldened). Each character takes the first face of the chain
// that has its glyph, so the same CJK character takes the Japanese or the Chinese shape by the
// script, and no character of the four languages goes missing.
#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextScript { Latin, Japanese, SimplifiedChinese, TraditionalChinese };

// "ja" -> Japanese, "zh-CN"/"zh-Hans"/"zh" -> SimplifiedChinese, "zh-TW"/"zh-HK"/"zh-Hant" ->
// TraditionalChinese, anything else Latin.
TextScript ScriptForLanguage(const std::string& tag);
const char* ScriptName(TextScript s);  // "latin", "ja", "zh-Hans", "zh-Hant"

struct FontFace {
    std::string file;
    int index = 0;  // the face inside a collection (.ttc)
    bool synthesiseBold = false;
    bool operator==(const FontFace&) const = default;
};

class Font {
public:
    // Parses the JSON text; throws std::runtime_error naming `where` and the entry at fault.
    static std::shared_ptr<Font> FromJson(const std::string& text, const std::string& where);

    std::vector<FontFace> Chain(TextScript script, bool bold) const;
    // The first face of the chain that has the glyph (the chain's first face when none has it).
    FontFace FaceFor(char32_t codePoint, TextScript script, bool bold) const;
    // An open SDL_ttf font of a face at a pixel size, cached for the run; null when unreadable.
    TTF_Font* Open(const FontFace& face, int pixelSize) const;

private:
    std::vector<FontFace> faces_, bold_;
    std::map<TextScript, std::vector<FontFace>> scripts_;
};

// Closes every font that Font::Open opened (at shutdown, before TTF_Quit).
void CloseAllFonts();

}  // namespace engine
