// A walk over all the game's content, the source tree's and what the build generates (radish
// bodies, sounds, encrypted sheets): every file loads through the loader the game reads it with,
// without an error or a warning, and every name inside it that the game looks up later (a font,
// a sound, an animated child, a sheet row's template or block) leads to content that is there.
// Each failure names the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/host/TestAdSettings.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/AnimationEventReceiver.h"
#include "game/audio/PlaySE.h"
#include "game/audio/SoundManager.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/JsonHelper.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/InitializeAppSettings.h"
#include "game/lang/LanguageConfig.h"
#include "game/meta/AvatarDialogManager.h"
#include "game/meta/GetAvatarDialogManager.h"
#include "game/stage/GameManager.h"
#include "game/ui/ButtonEventReceiver.h"
#include "game/ui/SliderEventReceiver.h"
#include "game/ui/ToggleEventReceiver.h"
#include "sdk/NtpRequest.h"
#include "sdk/StaticStringsKey.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Resources;

// One content file: where it lies, its name under its root ("UI/Main/Button.svg") and its
// resource path without the ending ("UI/Main/Button").
struct Entry {
    fs::path file;
    std::string name;
    std::string path;
};

// The record type the game reads a built sheet "Data/<sheet>" with.
std::string RecordTypeOf(const std::string& sheet) {
    for (const std::string& type : {Const::AvatarDataSheet, Const::StageDataSheet, Const::StageBlockDataSheet,
                                    Const::BackgroundDataSheet})
        if (sheet == type) return type;
    return sheet.find("Lang") != std::string::npos ? "LanguageData" : "";
}

class ContentWalk : public ::testing::Test {
protected:
    engine::test::TestWorld w;
    std::vector<std::string> problems;

    // The game's own roots: generated content first, then the source tree's (no test fixtures).
    ContentWalk() { Resources::SetRoots({RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR}); }

    void TearDown() override {
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    }

    // Runs `load`; what it throws and every warning or error logged meanwhile is a problem of `where`.
    void Loads(const std::string& where, const std::function<void()>& load) {
        size_t before = w.log.size();
        try {
            load();
        } catch (const std::exception& e) {
            Problem(where, e.what());
        }
        for (size_t i = before; i < w.log.size(); ++i)
            if (w.log[i].first >= engine::LogLevel::Warning)
                Problem(where, "logged \"" + w.log[i].second + "\"");
    }

    template <class T>
    void LoadsAs(const Entry& e) {
        Loads(e.name, [&] {
            if (!Resources::Load<T>(e.path)) Problem(e.name, "the loader made nothing of it");
        });
    }

    void ExpectThere(std::type_index type, const std::string& path, const std::string& where,
                     const std::string& field) {
        if (!Resources::Resolve(type, path))
            Problem(where, field + " names '" + path + "', which is not there");
    }

    void ExpectSound(const std::string& path, const std::string& where, const std::string& field) {
        ExpectThere(typeid(engine::AudioClip), path, where, field);
    }

    // The sound names an animation event passes to the receiver's sound entries.
    void CheckClipSounds(const engine::AnimationClip& clip, const std::string& where) {
        for (size_t i = 0; i < clip.events.size(); ++i) {
            const engine::AnimationEvent& e = clip.events[i];
            bool se = e.function.rfind("OnPlaySE", 0) == 0, voice = e.function.rfind("OnPlayVoice", 0) == 0;
            if (se || voice)
                ExpectSound(
                    (se ? SoundManager::SEFolder : SoundManager::VoiceFolder) + e.data.stringParameter, where,
                    "events[" + std::to_string(i) + "] (" + e.function + ")");
        }
    }

    // A clip played by the animator on `go`: every curve finds its child, component and field,
    // every sprite it swaps in is there, and every event has a receiver on the animator's object.
    void CheckClipOn(GameObject& go, const std::shared_ptr<engine::AnimationClip>& clip,
                     const std::string& where) {
        std::string clipName = Resources::PathOf(clip.get()) + ".anim.json";
        size_t before = w.log.size();
        engine::ClipBinding binding(clip, &go);
        for (const auto& curve : clip->assetCurves)
            for (const auto& key : curve.keys) binding.Apply(key.time);
        for (size_t i = before; i < w.log.size(); ++i)
            if (w.log[i].first >= engine::LogLevel::Warning ||
                w.log[i].second.find("nothing to animate") != std::string::npos)
                Problem(where, go.Path() + " plays " + clipName + ": " + w.log[i].second);
        for (const auto& e : clip->events) {
            bool received = false;
            for (const auto& c : go.components())
                if (c->Type() && c->Type()->FindMethod(e.function)) received = true;
            if (!received)
                Problem(where, go.Path() + " plays " + clipName + ", whose event " + e.function +
                                   " no component of that object receives");
        }
    }

    // The names inside a built tree that are looked up only when used.
    void CheckTree(GameObject& root, const std::string& where) {
        for (engine::Text* t : root.GetComponentsInChildren<engine::Text>(true))
            ExpectThere(typeid(engine::Font), "Fonts/" + t->font, where,
                        t->gameObject()->Path() + " Text.font");
        for (PlaySE* p : root.GetComponentsInChildren<PlaySE>(true))
            for (size_t i = 0; i < p->seInfoArray.size(); ++i)
                ExpectSound(
                    p->seInfoArray[i].Filename(), where,
                    p->gameObject()->Path() + " PlaySE.seInfoArray[" + std::to_string(i) + "].filename");
        for (AnimationEventReceiver* r : root.GetComponentsInChildren<AnimationEventReceiver>(true)) {
            auto names = [&](const std::vector<FilenameArray>& lists, const std::string& folder,
                             const char* field) {
                for (size_t i = 0; i < lists.size(); ++i)
                    for (const std::string& name : lists[i].stringArray)
                        ExpectSound(folder + name, where,
                                    r->gameObject()->Path() + " AnimationEventReceiver." + field + "[" +
                                        std::to_string(i) + "]");
            };
            names(r->randomPlaySEFilenames, SoundManager::SEFolder, "randomPlaySEFilenames");
            names(r->randomPlayVoiceFilenames, SoundManager::VoiceFolder, "randomPlayVoiceFilenames");
        }
        // The controls' feedback names its sounds by file name in the channel's folder.
        auto feedback = [&](const engine::Component* c, const char* field, const std::string& folder,
                            const std::string& name) {
            if (!name.empty()) ExpectSound(folder + name, where, c->gameObject()->Path() + " " + field);
        };
        for (ButtonEventReceiver* b : root.GetComponentsInChildren<ButtonEventReceiver>(true)) {
            feedback(b, "ButtonEventReceiver.onClickPlaySEFilename", SoundManager::SEFolder,
                     b->onClickPlaySEFilename);
            for (const std::string& name : b->randomPlaySEFilenames)
                feedback(b, "ButtonEventReceiver.randomPlaySEFilenames", SoundManager::SEFolder, name);
            for (const std::string& name : b->randomPlayVoiceFilenames)
                feedback(b, "ButtonEventReceiver.randomPlayVoiceFilenames", SoundManager::VoiceFolder, name);
        }
        for (ToggleEventReceiver* t : root.GetComponentsInChildren<ToggleEventReceiver>(true))
            feedback(t, "ToggleEventReceiver.onClickPlaySEFilename", SoundManager::SEFolder,
                     t->onClickPlaySEFilename);
        for (SliderEventReceiver* s : root.GetComponentsInChildren<SliderEventReceiver>(true))
            feedback(s, "SliderEventReceiver.onClickPlaySEFilename", SoundManager::SEFolder,
                     s->onClickPlaySEFilename);
        for (engine::Animator* a : root.GetComponentsInChildren<engine::Animator>(true)) {
            if (!a->controller) continue;
            for (const auto& layer : a->controller->layers)
                for (const auto& state : layer.states)
                    if (state.clip) CheckClipOn(*a->gameObject(), state.clip, where);
        }
    }

    // A template built asleep below an inactive holder (nothing wakes, so nothing needs the
    // stage around it): the engine resolves every object reference and asset while building.
    void CheckTemplate(const Entry& e) {
        GameObject* holder = GameObject::Create("Walk");
        holder->SetActive(false);
        Loads(e.name, [&] {
            auto prefab = Resources::Load<engine::Prefab>(e.path);
            if (!prefab) return Problem(e.name, "the loader made nothing of it");
            CheckTree(*engine::Instantiate(prefab, holder->transform()), e.name);
        });
        engine::DestroyImmediate(holder);
    }

    // A built sheet "Data/<sheet>": decrypted and read into the rows of its record type.
    void CheckBuiltSheet(const Entry& e) {
        std::string sheet = e.path.substr(std::string("Data/").size());
        Loads(e.name, [&] {
            std::string text = SpreadsheetDataManager::LoadData(sheet);
            if (sheet == "DownloadDate") return;
            std::string type = RecordTypeOf(sheet);
            if (type.empty()) return Problem(e.name, "no record type of the game reads this sheet");
            if (JsonHelper::GetJsonArray(text, type, sheet).empty()) Problem(e.name, "the sheet has no rows");
        });
    }

    // A designer's sheet source: valid, and built into the resource the game reads.
    void CheckSheetSource(const Entry& e) {
        Loads(e.name, [&] {
            if (e.name.ends_with(".json")) engine::Content::ParseJson(Resources::ReadFile(e.file), e.name);
        });
        ExpectThere(typeid(engine::TextAsset), "Data/" + e.path.substr(std::string("sheets/").size()), e.name,
                    "the built sheet");
    }

    // The plain JSON files, each read by its own part of the game.
    void CheckSettings(const Entry& e) {
        if (e.path.rfind("sheets/", 0) == 0) return CheckSheetSource(e);
        static const std::map<std::string, std::function<void(const Entry&)>> readers = {
            {"LanguageConfig",
             [](const Entry& f) { LanguageConfig::FromJson(Resources::ReadFile(f.file), f.name); }},
            {"ProjectSettings",
             [](const Entry& f) {
                 engine::Json j = engine::Content::ParseJson(Resources::ReadFile(f.file), f.name);
                 engine::Layers::Configure(j);
                 engine::SortingLayers::Configure(j);
             }},
            {"Config/TrustedTime",
             [](const Entry&) {
                 if (NtpRequest::ServersFromSettings().empty()) throw std::runtime_error("no time servers");
             }},
            {"Config/PublisherSdk",
             [](const Entry&) {
                 engine::TestAdSettings::Load();
                 StaticStringsKey::TOPON_APPID();
             }},
        };
        auto reader = readers.find(e.path);
        if (reader == readers.end()) return Problem(e.name, "no part of the game reads this file");
        Loads(e.name, [&] { reader->second(e); });
    }

    void CheckFile(const fs::path& file, const std::string& name) {
        using Check = std::function<void(const Entry&)>;
        // By ending; the longest ending that fits decides ("x.prefab.json" is no plain ".json").
        // The resource path is the name without it.
        const std::vector<std::pair<std::string, Check>> kinds = {
            {".scene.json", [&](const Entry& f) { LoadsAs<engine::SceneAsset>(f); }},  // loaded whole below
            {".prefab.json", [&](const Entry& f) { CheckTemplate(f); }},
            {".anim.json",
             [&](const Entry& f) {
                 Loads(f.name, [&] {
                     auto clip = Resources::Load<engine::AnimationClip>(f.path);
                     if (!clip) return Problem(f.name, "the loader made nothing of it");
                     CheckClipSounds(*clip, f.name);
                 });
             }},
            {".controller.json", [&](const Entry& f) { LoadsAs<engine::AnimatorController>(f); }},
            {".timeline.json", [&](const Entry& f) { LoadsAs<engine::TimelineAsset>(f); }},
            {".svg", [&](const Entry& f) { LoadsAs<engine::Sprite>(f); }},
            {".png", [&](const Entry& f) { LoadsAs<engine::Sprite>(f); }},
            {".sprite.json",
             [&](const Entry& f) { ExpectThere(typeid(engine::Sprite), f.path, f.name, "the picture"); }},
            {".font.json", [&](const Entry& f) { LoadsAs<engine::Font>(f); }},
            {".mat.json", [&](const Entry& f) { LoadsAs<engine::Material>(f); }},
            {".wav", [&](const Entry& f) { LoadsAs<engine::AudioClip>(f); }},
            // Recipes the build turns into sounds ("sounds/SE/x" -> "Sounds/SE/x") and radish bodies.
            {".sound.json",
             [&](const Entry& f) {
                 ExpectSound("Sounds/" + f.path.substr(f.path.find('/') + 1), f.name,
                             "the sound made from it");
             }},
            {".body.json",
             [&](const Entry& f) {
                 ExpectThere(typeid(engine::Sprite), f.path, f.name, "the radish body drawn from it");
             }},
            {".csv",
             [&](const Entry& f) {
                 if (f.path != "Datas/Language")
                     return Problem(f.name, "no part of the game reads this table");
                 Loads(f.name, [] { DataManager::Instance()->LoadAllDatas(); });
             }},
            {".txt",
             [&](const Entry& f) {
                 if (f.path.rfind("Data/", 0) == 0) return CheckBuiltSheet(f);
                 if (f.path.rfind("sheets/", 0) == 0) return CheckSheetSource(f);
                 Problem(f.name, "no part of the game reads this text");
             }},
            {".json", [&](const Entry& f) { CheckSettings(f); }},
            {".md", [](const Entry&) {}},  // notes for the designers
        };
        const std::pair<std::string, Check>* kind = nullptr;
        for (const auto& k : kinds)
            if (name.ends_with(k.first) && (!kind || k.first.size() > kind->first.size())) kind = &k;
        if (!kind) return Problem(name, "no loader of the game reads this kind of file");
        kind->second({file, name, name.substr(0, name.size() - kind->first.size())});
    }
};

TEST_F(ContentWalk, EveryFileLoadsAndWhatItNamesIsThere) {
    int files = 0;
    for (const fs::path& root : Resources::Roots()) {
        ASSERT_TRUE(fs::is_directory(root)) << root;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            if (!item.is_regular_file()) continue;
            CheckFile(item.path(), fs::relative(item.path(), root).generic_string());
            ++files;
        }
    }
    EXPECT_GT(files, 0);
}

// The scenes as the game opens them, with the persistent services of start-up: the first scene
// and Main on their own, every other scene (the dialogs) over Main.
TEST_F(ContentWalk, EverySceneLoadsWithTheServices) {
    Loads("DontDestroyObject.prefab.json", [] { InitializeAppSettings::Initialize(); });
    std::vector<std::string> scenes = Resources::ListPaths(typeid(engine::SceneAsset), "Scenes", false);
    ASSERT_FALSE(scenes.empty());
    auto open = [&](const std::string& path, engine::LoadSceneMode mode) {
        std::string name = path.substr(std::string("Scenes/").size());
        Loads(path + ".scene.json", [&] {
            w.LoadScene(name, mode);
            w.Step(3);
        });
        if (engine::Scene* scene = w.world.GetSceneByName(name))
            for (GameObject* root : scene->GetRootGameObjects()) CheckTree(*root, path + ".scene.json");
    };
    open("Scenes/InitScene", engine::LoadSceneMode::Single);
    open("Scenes/Main", engine::LoadSceneMode::Single);
    // The costume dialogs read what their openers leave in the run-time cache.
    LocalCacheManager::Save(AvatarDialogManager::GameManagerTag,
                            engine::Ref<StageController>(w.world.FindObjectOfType<GameManager>()));
    LocalCacheManager::Save(AvatarDialogManager::CallbackTag, ActionExtensions::EmptyAction());
    LocalCacheManager::Save(
        GetAvatarDialogManager::AvatarDataTag,
        SpreadsheetDataManager::Instance()->GetBaseDataList<AvatarData>(Const::AvatarDataSheet).back());
    LocalCacheManager::Save(GetAvatarDialogManager::IsGetTag, false);
    LocalCacheManager::Save(GetAvatarDialogManager::YesCallbackTag,
                            GetAvatarDialogManager::YesCallback([](ActionBool result) { result(false); }));
    LocalCacheManager::Save(GetAvatarDialogManager::CallbackTag,
                            GetAvatarDialogManager::ClosedCallback([] { return false; }));
    for (const std::string& path : scenes) {
        if (path == "Scenes/InitScene" || path == "Scenes/Main") continue;
        open(path, engine::LoadSceneMode::Additive);
        auto op = w.world.UnloadSceneAsync(path.substr(std::string("Scenes/").size()));
        EXPECT_TRUE(w.StepUntil([&] { return op->isDone(); }, 10)) << path << " did not unload";
    }
}

// The names in the sheets' rows that the game turns into resources and rows when it uses them.
TEST_F(ContentWalk, SheetRowsNameContentThatIsThere) {
    auto rows = [](const std::string& sheet) {
        return JsonHelper::GetJsonArray(SpreadsheetDataManager::LoadData(sheet), sheet, sheet);
    };
    auto row = [](const std::string& sheet, size_t i, int id) {
        return "sheets/" + sheet + ".json row " + std::to_string(i + 1) + " (id " + std::to_string(id) + ")";
    };
    std::set<int> blockIds;
    Loads("sheets", [&] {
        RecordList blocks = rows(Const::StageBlockDataSheet);
        for (const auto& r : blocks) blockIds.insert(std::static_pointer_cast<StageBlockData>(r)->id);
        for (size_t i = 0; i < blocks.size(); ++i) {
            auto& b = static_cast<const StageBlockData&>(*blocks[i]);
            std::string where = row(Const::StageBlockDataSheet, i, b.id);
            if (!b.GetTemplate())
                Problem(where, "templateName names 'StageBlocks/" + b.templateName + "', which is not there");
            for (int next : b.WhiteList())
                if (!blockIds.count(next))
                    Problem(where, "whiteList names block " + std::to_string(next) + ", which has no row");
        }
        RecordList stages = rows(Const::StageDataSheet);
        for (size_t i = 0; i < stages.size(); ++i) {
            auto& s = static_cast<const StageData&>(*stages[i]);
            if (s.stageBlockIds.empty()) continue;
            for (int id : s.StageBlockIdList())
                if (!blockIds.count(id))
                    Problem(row(Const::StageDataSheet, i, s.id),
                            "stageBlockIds names block " + std::to_string(id) + ", which has no row");
        }
        RecordList avatars = rows(Const::AvatarDataSheet);
        for (size_t i = 0; i < avatars.size(); ++i) {
            auto& a = static_cast<const AvatarData&>(*avatars[i]);
            std::string where = row(Const::AvatarDataSheet, i, a.id);
            if (!a.GetTemplate())
                Problem(where, "templateName names 'Avatars/" + a.templateName + "', which is not there");
            if (!a.GetIconTemplate())
                Problem(where, "templateName names 'AvatarIcons/" + a.templateName + "', which is not there");
        }
    });
    for (size_t i = 0; i < Const::LanguageFontArray.size(); ++i)
        ExpectThere(typeid(engine::Font), "Fonts/" + Const::LanguageFontArray[i], "Const::LanguageFontArray",
                    "entry " + std::to_string(i));
}

// Every resource path of a sound written in the game's code ("Sounds/SE/se_start"), with the
// file and line that names it; a comment's example is no use.
std::multimap<std::string, std::string> SoundsNamedByCode() {
    const std::regex named(R"re("(Sounds/[A-Za-z0-9_/]*[A-Za-z0-9_])")re");
    std::multimap<std::string, std::string> found;
    for (const char* folder : {"app", "game", "sdk", "util"})
        for (const auto& item : fs::recursive_directory_iterator(fs::path(RADISH_SOURCE_DIR) / folder)) {
            std::string ext = item.path().extension().string();
            if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(item.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                size_t text = line.find_first_not_of(" \t");
                if (text != std::string::npos && line.compare(text, 2, "//") == 0) continue;
                for (std::sregex_iterator m(line.begin(), line.end(), named), end; m != end; ++m)
                    found.emplace((*m)[1].str(), fs::relative(item.path(), RADISH_SOURCE_DIR).string() + ":" +
                                                     std::to_string(number));
            }
        }
    return found;
}

// Every text value inside a JSON tree, keys left out.
void CollectTexts(const engine::Json& j, std::set<std::string>& texts) {
    if (j.is_string()) texts.insert(j.get<std::string>());
    if (j.is_structured())
        for (const auto& item : j) CollectTexts(item, texts);
}

// The sounds the game's code plays by a resource path written in it.
TEST_F(ContentWalk, SoundsTheCodePlaysAreThere) {
    std::multimap<std::string, std::string> played = SoundsNamedByCode();
    for (const auto& [path, where] : played) ExpectSound(path, where, "the sound played");
    EXPECT_FALSE(played.empty()) << "the code plays its effects by name, so some name must be found";
}

// The other way round: every sound the build makes from a recipe is named somewhere it is
// played from, by the code with its resource path, or by content (a scene, template, clip or
// timeline) with its path or its file name in the channel's folder. A sound nobody names is a
// recipe left behind, or an event that lost its sound.
TEST_F(ContentWalk, EverySoundMadeIsNamedByCodeOrContent) {
    std::multimap<std::string, std::string> byCode = SoundsNamedByCode();
    std::set<std::string> byContent;
    const fs::path content = RADISH_CONTENT_DIR;
    for (const auto& item : fs::recursive_directory_iterator(content)) {
        std::string name = fs::relative(item.path(), content).generic_string();
        if (!item.is_regular_file() || !name.ends_with(".json") || name.rfind("sounds/", 0) == 0) continue;
        Loads(name, [&] {
            CollectTexts(engine::Content::ParseJson(Resources::ReadFile(item.path()), name), byContent);
        });
    }
    int recipes = 0;
    for (const auto& item : fs::recursive_directory_iterator(content / "sounds")) {
        std::string name = item.path().filename().string();
        if (!item.is_regular_file() || !name.ends_with(".sound.json")) continue;
        ++recipes;
        std::string bare = name.substr(0, name.size() - std::string(".sound.json").size());
        std::string path = "Sounds/" + item.path().parent_path().filename().string() + "/" + bare;
        if (!byCode.count(path) && !byContent.count(path) && !byContent.count(bare))
            Problem(fs::relative(item.path(), content).generic_string(),
                    "the sound '" + path + "' made from it is never played: no code or content names it");
    }
    EXPECT_GT(recipes, 0);
}

}  // namespace
