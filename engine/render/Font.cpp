#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

TextScript ScriptForLanguage(const std::string& tag) {
    if (tag == "ja" || tag.rfind("ja-", 0) == 0) return TextScript::Japanese;
    if (tag == "zh-TW" || tag == "zh-HK" || tag == "zh-MO" || tag == "zh-Hant") return TextScript::TraditionalChinese;
    if (tag == "zh" || tag.rfind("zh-", 0) == 0) return TextScript::SimplifiedChinese;
    return TextScript::Latin;
}

const char* ScriptName(TextScript s) {
    switch (s) {
        case TextScript::Japanese: return "ja";
        case TextScript::SimplifiedChinese: return "zh-Hans";
        case TextScript::TraditionalChinese: return "zh-Hant";
        default: return "latin";
    }
}

namespace {

std::vector<FontFace> ReadFaces(const Json& list, const std::string& where, const std::string& key) {
    std::vector<FontFace> out;
    if (!list.is_array()) throw std::runtime_error(where + ": \"" + key + "\" must be a list of faces");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& f = list[i];
        std::string at = where + ": " + key + "[" + std::to_string(i) + "]";
        if (!f.is_object() || !f.contains("file") || !f["file"].is_string())
            throw std::runtime_error(at + " needs a \"file\"");
        FontFace face;
        face.file = f["file"].get<std::string>();
        if (f.contains("index")) {
            if (!f["index"].is_number_integer() || f["index"].get<int>() < 0)
                throw std::runtime_error(at + ": \"index\" is a whole number from 0");
            face.index = f["index"].get<int>();
        }
        if (!std::filesystem::exists(face.file)) {
            Log::Warning(at + ": font file " + face.file + " is not installed; skipped");
            continue;
        }
        out.push_back(face);
    }
    return out;
}

struct OpenKey {
    std::string file;
    int index, size;
    bool bold;
    bool operator<(const OpenKey& o) const {
        return std::tie(file, index, size, bold) < std::tie(o.file, o.index, o.size, o.bold);
    }
};

// The open faces, closed when the program ends so that none is left to the leak checker.
struct OpenFontTable {
    std::map<OpenKey, TTF_Font*> fonts;
    ~OpenFontTable() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
    }
};

std::map<OpenKey, TTF_Font*>& OpenFonts() {
    static OpenFontTable table;
    return table.fonts;
}

// The glyph check opens the face at one small size.
constexpr int kProbeSize = 16;

const bool kFontLoader = [] {
    Resources::RegisterLoader<Font>({".font.json"}, [](const std::filesystem::path& f, const std::string&) {
        return Font::FromJson(Resources::ReadFile(f), f.string());
    });
    return true;
}();

}  // namespace

std::shared_ptr<Font> Font::FromJson(const std::string& text, const std::string& where) {
    Json j = Content::ParseJson(text, where);
    if (!j.is_object() || !j.contains("faces")) throw std::runtime_error(where + ": a font needs a \"faces\" list");
    auto font = std::make_shared<Font>();
    font->faces_ = ReadFaces(j["faces"], where, "faces");
    if (font->faces_.empty()) throw std::runtime_error(where + ": none of the font's faces is installed");
    if (j.contains("bold")) font->bold_ = ReadFaces(j["bold"], where, "bold");
    if (j.contains("scripts")) {
        if (!j["scripts"].is_object()) throw std::runtime_error(where + ": \"scripts\" maps a script to faces");
        for (auto& [name, list] : j["scripts"].items()) {
            TextScript s;
            if (name == "ja") s = TextScript::Japanese;
            else if (name == "zh-Hans") s = TextScript::SimplifiedChinese;
            else if (name == "zh-Hant") s = TextScript::TraditionalChinese;
            else if (name == "latin") s = TextScript::Latin;
            else throw std::runtime_error(where + ": unknown script \"" + name + "\" (latin, ja, zh-Hans, zh-Hant)");
            font->scripts_[s] = ReadFaces(list, where, "scripts." + name);
        }
    }
    return font;
}

std::vector<FontFace> Font::Chain(TextScript script, bool bold) const {
    std::vector<FontFace> chain;
    auto add = [&](const std::vector<FontFace>& list, bool synth) {
        for (FontFace f : list) {
            f.synthesiseBold = synth;
            chain.push_back(f);
        }
    };
    auto it = scripts_.find(script);
    if (bold) add(bold_, false);
    if (it != scripts_.end()) add(it->second, bold);
    add(faces_, bold);
    return chain;
}

FontFace Font::FaceFor(char32_t cp, TextScript script, bool bold) const {
    auto chain = Chain(script, bold);
    for (const FontFace& f : chain) {
        TTF_Font* probe = Open(f, kProbeSize);
        if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(cp))) return f;
    }
    return chain.front();
}

TTF_Font* Font::Open(const FontFace& face, int pixelSize) const {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    OpenKey key{face.file, face.index, std::max(1, pixelSize), face.synthesiseBold};
    auto& fonts = OpenFonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), key.size, face.index);
    if (!f) Log::Warning("font " + face.file + " cannot be opened: " + TTF_GetError());
    else if (face.synthesiseBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts[key] = f;
    return f;
}

void CloseAllFonts() {
    for (auto& [key, f] : OpenFonts())
        if (f) TTF_CloseFont(f);
    OpenFonts().clear();
}

}  // namespace engine
