#pragma once
// A test world for the language code: a device language, small word sheets of its own in its
// data folder (encrypted as the build makes them), a small publisher text table, and nothing
// stored, no config cached and no publisher texts loaded when it starts.
//
//   Game words:      101 a name, 102 a word with a line break (sheet texts of each language).
//   Interface words: 1-4 the unit words, 201 "start".
//   Publisher table: GIRL_101, GIRL_102, 1, 2, 3, 201 and two panel keys; no "4", so the
//                    Chinese override shows the key itself for the days unit.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"
#include "engine/host/Host.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/lang/LanguageManager.h"
#include "game/lang/LanguageTool.h"
#include "tests/support/TestWorld.h"

namespace langtest {

inline const char* const kTable =
    "GIRL_101,Radish Girl (table),萝卜妹妹\n"
    "GIRL_102,First\\nStep (table),第一\\n步\n"
    "1,sec,秒钟\n"
    "2,min,分钟\n"
    "3,hr,小时\n"
    "201,Start (table),开始\n"
    "Agreement_Agree,Agree,同意\n"
    "Quit_Title,<color=#E8505B>Are you sure?</color>,温馨提示\n";

struct LangWorld : engine::test::TestWorld {
    SpreadsheetDataManager* sheets = nullptr;

    explicit LangWorld(const std::string& device) {
        engine::Host::SetDeviceLanguageOverride(device);
        engine::Resources::SetRoots({dataDir, RADISH_TEST_FIXTURES_DIR "/lang", RADISH_CONTENT_DIR});
        Forget();
        WriteSheet("DownloadDate", "2026-01-01");
        WriteWords("Japan", "だいこんちゃん", "はじめの\\\\nいっぽ", {"秒", "分", "時間", "日"}, "スタート");
        WriteWords("English", "Radish Girl", "First\\\\nStep", {"s", "m", "h", "d"}, "Start");
        WriteWords("ChineseSimplified", "萝卜妹妹 sheet", "第一步 sheet", {"秒", "分", "小时", "天"},
                   "开始 sheet");
        WriteWords("ChineseTraditionald", "蘿蔔妹妹 sheet", "第一步 sheet", {"秒", "分", "小時", "天"},
                   "開始 sheet");
        Write("Datas/Language.csv", kTable);
        sheets = engine::GameObject::Create("Sheets")->AddComponent<SpreadsheetDataManager>();
    }
    ~LangWorld() {
        Forget();
        engine::Host::SetDeviceLanguageOverride("");
        engine::Text::SetScript(engine::TextScript::Latin);
    }

    // What start-up does before Main: the publisher text table.
    void LoadTable() { DataManager::Instance()->LoadAllDatas(); }
    LanguageManager* CreateManager() {
        return engine::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    }
    // The settings dialog's write, read back from the file as a later run would.
    void StoreChoice(int value) {
        MelvraStorageManager::Save<int>(MelvraStorageFilename::Settings_Data, Const::LanguageDataTypeTag,
                                        value);
        MelvraStorageManager::Reset();
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dataDir / path).parent_path());
        std::ofstream(dataDir / path) << text;
        engine::Resources::ClearCache();
    }
    void WriteSheet(const std::string& name, const std::string& json) {
        Write("Data/" + name + ".txt", engine::Crypto::Encrypt(json, engine::BuildSettings::CryptoKey()));
    }

private:
    static void Forget() {
        LanguageTool::ResetConfig();
        DataManager::Instance()->LanguageDict.clear();
    }
    static std::string Row(int id, const std::string& word) {
        return R"({"id": )" + std::to_string(id) + R"(, "word": ")" + word + R"("})";
    }
    void WriteWords(const std::string& language, const std::string& name, const std::string& twoLines,
                    const std::array<std::string, 4>& units, const std::string& start) {
        WriteSheet("Lang" + language + "Data", "[" + Row(101, name) + ", " + Row(102, twoLines) + "]");
        std::string ui = "[";
        for (int i = 0; i < 4; ++i) ui += Row(i + 1, units[static_cast<size_t>(i)]) + ", ";
        WriteSheet("UILang" + language + "Data", ui + Row(201, start) + "]");
    }
};

}  // namespace langtest
