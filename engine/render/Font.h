#pragma once
// A font resource: "Fonts/<Name>" names a small JSON file, content/Fonts/<Name>.font.json,
// that maps the game's font name to installed fonts with fallback chains, by family (and
// optionally style and language) through fontconfig, or by file:
//
//   {
//     "faces": [{"family": "Comfortaa"}, {"family": "Noto Sans CJK JP", "lang": "ja"}],
//     "bold":  [{"family": "Comfortaa", "style": "Bold"}],
//     "scripts": {"ja": [{"family": "Noto Sans CJK JP", "lang": "ja"}],
//                 "zh-Hans": [{"file": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "index":
//                 2}]}
//   }
//
// A face that is not installed is skipped with a warning naming its family; a font none of whose
// "faces" is installed is an error naming the missing ones.
// For a script the chain is that script's faces, then "faces"; bold text tries "bold" first
// (a face without a bold file is emboldened). Each character takes the first face of the chain
// that has its glyph, so the same CJK character takes the Japanese or the Chinese shape by the
// script, and no character of the four languages goes missing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"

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
    // The same from JSON already parsed.
    static std::shared_ptr<Font> FromParsed(const Json& j, const std::string& where);

    std::vector<FontFace> Chain(TextScript script, bool bold) const;
    // The first face of the chain that has the glyph (the chain's first face when none has it).
    FontFace FaceFor(char32_t codePoint, TextScript script, bool bold) const;
    // An open SDL_ttf font of a face at a pixel size, cached for the run; null when unreadable.
    TTF_Font* Open(const FontFace& face, int pixelSize) const;

private:
    std::vector<FontFace> faces_, bold_;
    std::map<TextScript, std::vector<FontFace>> scripts_;
};

// The installed face of `family` (in `style`, for text in `lang`, each optional) through
// fontconfig; null when no installed font has that family (fontconfig alone would offer a
// stand-in of another family). Each is asked of fontconfig once and remembered.
std::optional<FontFace> FindFontFamily(const std::string& family, const std::string& style = {},
                                       const std::string& lang = {});

// Has fontconfig read its configuration and its list of installed fonts on a helper thread of
// the engine's job pool, once, and find the families the content's fonts (Fonts/*.font.json in
// the content folders) name: that takes milliseconds, which the first text drawn would otherwise
// spend. A font loading meanwhile waits for the answer it needs or asks for it itself.
void ReadFontConfigurationAhead();

// Closes every font that Font::Open opened (at shutdown, before TTF_Quit).
void CloseAllFonts();

}  // namespace engine
