/*
 * Turns the font families named in JSON into installed files, and picks for each character a face
 * that can draw it. FromParsed fills the face lists, Chain orders them for a script and weight,
 * FaceFor probes that order for a glyph, and Open hands out cached SDL_ttf handles. Two tables are
 * shared by the whole process. The family answers sit behind a mutex because a pool helper fills
 * them ahead of the loaders; the open fonts take no lock, so calls that reach them must not
 * overlap.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/host/JobPool.h"

namespace engine {

TextScript ScriptForLanguage(const std::string& tag) {
    if (tag == "ja" || tag.rfind("ja-", 0) == 0) return TextScript::Japanese;
    // These have to be tested before the general "zh-" prefix below, which would otherwise claim
    // "zh-TW" as Simplified.
    if (tag == "zh-TW" || tag == "zh-HK" || tag == "zh-MO" || tag == "zh-Hant")
        return TextScript::TraditionalChinese;
    if (tag == "zh" || tag.rfind("zh-", 0) == 0) return TextScript::SimplifiedChinese;
    return TextScript::Latin;
}

// These are the same names that FromParsed accepts as keys under "scripts".
const char* ScriptName(TextScript s) {
    switch (s) {
        case TextScript::Japanese:
            return "ja";
        case TextScript::SimplifiedChinese:
            return "zh-Hans";
        case TextScript::TraditionalChinese:
            return "zh-Hant";
        default:
            return "latin";
    }
}

namespace {

std::string Lower(std::string s) {
    // std::tolower is only defined for unsigned char values and EOF, so a UTF-8 byte such as 0xC3
    // has to be cast before the call where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

namespace {

// Builds a pattern from the non-empty parts, takes fontconfig's best match and keeps it only if
// one of the match's family names equals the requested one, ignoring case. An empty result means
// no such family or no file for it.
std::optional<FontFace> AskFontconfig(const std::string& family, const std::string& style,
                                      const std::string& lang) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    if (!lang.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    // FcFontMatch expects both substitutions to have been made on the pattern. The null
    // configuration stands for the current one.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<FontFace> face;
    if (!match) return face;
    bool sameFamily = false;
    FcChar8* name = nullptr;
    // A font can carry several family names, for instance one per language, so each is compared
    // until fontconfig has no more.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Lower(reinterpret_cast<const char*>(name)) == Lower(family)) sameFamily = true;
    FcChar8* file = nullptr;
    int index = 0;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The strings fontconfig returns belong to `match`, so the path is copied into the face
        // before the pattern is destroyed. The index stays 0 if the pattern has none.
        face = FontFace{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return face;
}

// fontconfig's answers, each asked for once: the helper reading the configuration ahead asks
// for the families the content's fonts name, and a font loading meanwhile waits for its answer.
class FamilyAnswers {
public:
    using Key = std::tuple<std::string, std::string, std::string>;  // family, style, lang

    // Never destroyed: the helper asking ahead may still be at it while the program ends.
    static FamilyAnswers& Shared() {
        static FamilyAnswers* answers = new FamilyAnswers;
        return *answers;
    }

    // The first caller for a key stores a future and does the asking; later callers wait on that
    // future. An empty answer is remembered like any other, so a family that is not installed is
    // also looked up just once.
    std::optional<FontFace> Find(const Key& key) {
        std::promise<std::optional<FontFace>> promise;
        std::shared_future<std::optional<FontFace>> answer;
        {
            std::lock_guard lock(mutex_);
            // The new entry starts as an empty future and is filled before the lock is released,
            // so no other thread can see it unfilled.
            auto [it, first] = answers_.try_emplace(key);
            if (!first) {
                answer = it->second;
            } else {
                it->second = promise.get_future().share();
            }
        }
        // Only a later caller has a valid future here. Both the wait and the query happen outside
        // the lock, so a slow answer for one family does not hold up lookups of others.
        if (answer.valid()) return answer.get();
        auto face = AskFontconfig(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        promise.set_value(face);
        return face;
    }

private:
    std::mutex mutex_;
    std::map<Key, std::shared_future<std::optional<FontFace>>> answers_;
};

// Every {"family": ..., "style": ..., "lang": ...} in a font's JSON.
void AskForFamiliesIn(const Json& j) {
    // Walks the JSON recursively, so faces nested under "scripts" are reached as well as those in
    // the top lists.
    if (j.is_array()) {
        for (const Json& v : j) AskForFamiliesIn(v);
        return;
    }
    if (!j.is_object()) return;
    // A missing style or lang becomes an empty string, as OptionalText makes it, so ReadFaces
    // later asks with the same key and finds this answer.
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The result is dropped on purpose: the call is made to fill the shared answers.
    if (auto family = j.find("family"); family != j.end() && family->is_string())
        FindFontFamily(family->get<std::string>(), text("style"), text("lang"));
    for (const auto& [key, value] : j.items()) AskForFamiliesIn(value);
}

}  // namespace

std::optional<FontFace> FindFontFamily(const std::string& family, const std::string& style,
                                       const std::string& lang) {
    return FamilyAnswers::Shared().Find({family, style, lang});
}

void ReadFontConfigurationAhead() {
    static std::once_flag asked;
    std::call_once(asked, [] {
        // Without helper threads nothing can run ahead, and each family is asked for when its font
        // loads.
        if (JobPool::Shared().helpers() == 0) return;
        // Listed on the calling thread and copied into the job, which may still be running after
        // this call has returned.
        std::vector<std::filesystem::path> fonts;
        for (const auto& root : Resources::Roots()) {
            // With an error code, a root that has no Fonts folder gives an empty listing instead
            // of an exception.
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(root / "Fonts", ec))
                if (entry.path().string().ends_with(".font.json")) fonts.push_back(entry.path());
        }
        // fontconfig installs the first configuration made; a second one made meanwhile is dropped.
        // Each font file is handed to its loader as parsed here; a broken one is left to it to report.
        JobPool::Shared().Post([fonts] {
            FcInit();
            for (const auto& file : fonts) Content::ParseAhead(file, AskForFamiliesIn);
        });
    });
}

namespace {

std::string OptionalText(const Json& f, const char* key, const std::string& at) {
    // Absent gives an empty string, but a value of another type is an error, so a mistyped style
    // is not silently ignored.
    if (!f.contains(key)) return {};
    if (!f[key].is_string()) throw std::runtime_error(at + ": \"" + key + "\" is a text");
    return f[key].get<std::string>();
}

// A face is {"family": "Comfortaa", "style": "Bold", "lang": "ja"} (style and lang optional),
// found through fontconfig, or {"file": "/path/font.ttc", "index": 2}. A face that is not
// installed is skipped with a warning naming it; `missing` collects the names.
std::vector<FontFace> ReadFaces(const Json& list, const std::string& where, const std::string& key,
                                std::vector<std::string>& missing) {
    // Malformed entries throw, while well-formed faces that are not installed only warn and land
    // in `missing`; the result can therefore be empty, and the caller decides whether that
    // matters.
    std::vector<FontFace> out;
    if (!list.is_array()) throw std::runtime_error(where + ": \"" + key + "\" must be a list of faces");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& f = list[i];
        // Locates the entry for messages: the second item of "bold" reads as the file's name
        // followed by ": bold[1]".
        std::string at = where + ": " + key + "[" + std::to_string(i) + "]";
        if (!f.is_object()) throw std::runtime_error(at + " needs a \"family\" or a \"file\"");
        // "family" wins when an entry has both; "file" and "index" are then not read.
        if (f.contains("family")) {
            const std::string family = OptionalText(f, "family", at);
            const std::string style = OptionalText(f, "style", at);
            if (auto face = FindFontFamily(family, style, OptionalText(f, "lang", at))) {
                out.push_back(*face);
            } else {
                std::string name = "\"" + family + (style.empty() ? "" : " " + style) + "\"";
                Log::Warning(at + ": font family " + name + " is not installed; skipped");
                missing.push_back(name);
            }
            continue;
        }
        if (!f.contains("file") || !f["file"].is_string())
            throw std::runtime_error(at + " needs a \"family\" or a \"file\"");
        FontFace face;
        face.file = f["file"].get<std::string>();
        if (f.contains("index")) {
            // The type is tested first, so get<int> runs only on whole numbers; 1.5 and -1 are
            // both refused.
            if (!f["index"].is_number_integer() || f["index"].get<int>() < 0)
                throw std::runtime_error(at + ": \"index\" is a whole number from 0");
            face.index = f["index"].get<int>();
        }
        if (!std::filesystem::exists(face.file)) {
            Log::Warning(at + ": font file " + face.file + " is not installed; skipped");
            missing.push_back(face.file);
            continue;
        }
        out.push_back(face);
    }
    return out;
}

// A handle carries its own size and style, so both belong to the key: one file at 16 and 24
// pixels, plain and emboldened, takes four entries.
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
    // CloseAllFonts empties the map, so fonts it has closed are not closed a second time here.
    // Null entries are faces that failed to open.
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

// Initialising this constant registers the loader during static initialisation; its value carries
// no information.
const bool kFontLoader = [] {
    Resources::RegisterLoader<Font>({".font.json"}, [](const std::filesystem::path& f, const std::string&) {
        return Font::FromParsed(Content::ParseFile(f), f.string());
    });
    return true;
}();

}  // namespace

std::shared_ptr<Font> Font::FromJson(const std::string& text, const std::string& where) {
    return FromParsed(Content::ParseJson(text, where), where);
}

std::shared_ptr<Font> Font::FromParsed(const Json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("faces"))
        throw std::runtime_error(where + ": a font needs a \"faces\" list");
    auto font = std::make_shared<Font>();
    std::vector<std::string> missing;
    font->faces_ = ReadFaces(j["faces"], where, "faces", missing);
    // Only "faces" has been read at this point, so the error lists just the names missing from
    // that list.
    if (font->faces_.empty()) {
        std::string names;
        for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
        throw std::runtime_error(where + ": none of the font's faces is installed (missing: " + names + ")");
    }
    // The bold and script lists may come out empty without failing the font, because Chain always
    // ends with faces_.
    if (j.contains("bold")) font->bold_ = ReadFaces(j["bold"], where, "bold", missing);
    if (j.contains("scripts")) {
        if (!j["scripts"].is_object())
            throw std::runtime_error(where + ": \"scripts\" maps a script to faces");
        for (auto& [name, list] : j["scripts"].items()) {
            TextScript s;
            if (name == "ja")
                s = TextScript::Japanese;
            else if (name == "zh-Hans")
                s = TextScript::SimplifiedChinese;
            else if (name == "zh-Hant")
                s = TextScript::TraditionalChinese;
            else if (name == "latin")
                s = TextScript::Latin;
            else
                throw std::runtime_error(where + ": unknown script \"" + name +
                                         "\" (latin, ja, zh-Hans, zh-Hant)");
            font->scripts_[s] = ReadFaces(list, where, "scripts." + name, missing);
        }
    }
    return font;
}

// Builds the search order. Bold Japanese text gets the bold list as it is, then the "ja" faces and
// the general faces marked for emboldening; regular text gets the last two unmarked. For a font
// made by FromParsed the chain is never empty.
std::vector<FontFace> Font::Chain(TextScript script, bool bold) const {
    std::vector<FontFace> chain;
    auto add = [&](const std::vector<FontFace>& list, bool synth) {
        // Each face is copied, so the mark goes on the chain's entry and not on the stored list.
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
        // Which glyphs a face has does not depend on the text size, so one small handle per face
        // serves text of every size. A face that cannot be opened gives null and is passed over.
        TTF_Font* probe = Open(f, kProbeSize);
        if (probe && TTF_GlyphIsProvided32(probe, static_cast<Uint32>(cp))) return f;
    }
    // Relies on the chain having at least one entry, which FromParsed ensures by refusing a font
    // without installed faces.
    return chain.front();
}

TTF_Font* Font::Open(const FontFace& face, int pixelSize) const {
    // SDL_ttf is started on first use. A failed start is not cached, so the next call tries again.
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    // A size of 0 or less is raised to 1, both in the key and in the open call below.
    OpenKey key{face.file, face.index, std::max(1, pixelSize), face.synthesiseBold};
    auto& fonts = OpenFonts();
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(face.file.c_str(), key.size, face.index);
    if (!f)
        Log::Warning("font " + face.file + " cannot be opened: " + TTF_GetError());
    else if (face.synthesiseBold)
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A failure is stored as null too, so an unreadable face warns once per key instead of for
    // each character that probes it.
    fonts[key] = f;
    return f;
}

// Handles returned earlier by Open are invalid after this. Clearing the table lets a later Open
// load the face afresh instead of returning a closed one.
void CloseAllFonts() {
    for (auto& [key, f] : OpenFonts())
        if (f) TTF_CloseFont(f);
    OpenFonts().clear();
}

}  // namespace engine
