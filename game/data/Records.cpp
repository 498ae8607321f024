/*
 * Fills typed records from sheet rows and derives texts, ids, colours, prefabs and unlock results
 * from them. Each FromRow starts with a default record and passes its members to the SheetRow
 * readers, which overwrite only what the row holds and throw SheetError on a wrong kind. Id lists
 * stay text until they are asked for, so a malformed list throws then and not while the row is
 * read. Avatar texts go through word functions held in the current world.
 */
#include "game/data/Records.h"

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "util/Format.h"

AvatarData AvatarData::FromRow(const SheetRow& row) {
    AvatarData d;
    // Reads the weight of the base record; without this call ratio stays 0 and the avatar is never
    // drawn.
    d.ReadChooseData(row);
    row.Int("id", d.id);
    row.Int("nameId", d.nameId);
    row.Text("templateName", d.templateName);
    row.Int("value", d.value);
    row.Bool("silhouette", d.silhouette);
    row.Int("category", d.category);
    row.Int("acquisitionCondition", d.acquisitionCondition);
    return d;
}

std::shared_ptr<engine::Prefab> AvatarData::GetTemplate() const {
    return engine::Resources::Load<engine::Prefab>("Avatars/" + templateName);
}

std::shared_ptr<engine::Prefab> AvatarData::GetIconTemplate() const {
    return engine::Resources::Load<engine::Prefab>("AvatarIcons/" + templateName);
}

namespace {

// Held as a system of a world, so the word functions belong to the current world and not to the
// whole process.
struct AvatarWords : engine::WorldSystem {
    AvatarData::Words words;
};

}  // namespace

AvatarData::Words& AvatarData::CurrentWords() { return engine::World::Current().System<AvatarWords>().words; }

std::string AvatarData::Name() const {
    const auto& gameWord = CurrentWords().gameWord;
    // An empty std::function throws when called, so the test comes first and the id stands in for
    // the word.
    return gameWord ? gameWord(nameId) : std::to_string(nameId);
}

std::string AvatarData::AcquisitionConditionText() const {
    int id = acquisitionCondition + AcquisitionConditionTextFormatId;
    const auto& interfaceWord = CurrentWords().interfaceWord;
    std::string word = interfaceWord ? interfaceWord(id) : std::to_string(id);
    if (AcquisitionCondition() == ::AcquisitionCondition::Default) return word;
    return Format(word, value);
}

// The overloads on GameData only pick out stage and dailyLoginCount, so the rules stay in one
// place below.
bool AvatarData::CheckGetAvatar(const GameData& g) const {
    return CheckGetAvatar(g.stage, g.dailyLoginCount);
}
float AvatarData::GetAcquisitionConditionProgress(const GameData& g) const {
    return GetAcquisitionConditionProgress(g.stage, g.dailyLoginCount);
}
std::string AvatarData::GetAcquisitionConditionProgressText(const GameData& g) const {
    return GetAcquisitionConditionProgressText(g.stage, g.dailyLoginCount);
}

bool AvatarData::CheckGetAvatar(int stage, int dailyLoginCount) const {
    switch (AcquisitionCondition()) {
        case ::AcquisitionCondition::StageClear:
            // stage counts the one being played, so with value 10 stage 10 gives false and stage
            // 11, with ten cleared, gives true.
            return value < stage;
        case ::AcquisitionCondition::PlayDays:
            return dailyLoginCount >= value;
        default:
            // Default, Gacha, NotAvailable and unlisted numbers end here: stage and login count
            // cannot earn them.
            return false;
    }
}

float AvatarData::GetAcquisitionConditionProgress(int stage, int dailyLoginCount) const {
    switch (AcquisitionCondition()) {
        case ::AcquisitionCondition::StageClear:
            // The casts keep the fraction: stage 4 with value 10 gives 3/10 = 0.3, where integer
            // division would give 0. The result is not capped, so stage 16 gives 1.5.
            return static_cast<float>(stage - 1) / static_cast<float>(value);
        case ::AcquisitionCondition::PlayDays:
            return static_cast<float>(dailyLoginCount) / static_cast<float>(value);
        default:
            // A negative result marks a condition without progress, apart from 0 for progress not
            // yet begun.
            return -1;
    }
}

std::string AvatarData::GetAcquisitionConditionProgressText(int stage, int dailyLoginCount) const {
    switch (AcquisitionCondition()) {
        case ::AcquisitionCondition::StageClear:
            return std::to_string(stage - 1) + "/" + std::to_string(value);
        case ::AcquisitionCondition::PlayDays:
            return std::to_string(dailyLoginCount) + "/" + std::to_string(value);
        default:
            return "";
    }
}

StageData StageData::FromRow(const SheetRow& row) {
    StageData d;
    row.Int("id", d.id);
    row.Int("stage", d.stage);
    row.Text("stageBlockIds", d.stageBlockIds);
    row.Int("blockCount", d.blockCount);
    return d;
}

std::vector<int> StageData::StageBlockIdList() const {
    return ParseIdList(stageBlockIds, "stageBlockIds of stage row " + std::to_string(id));
}

StageBlockData StageBlockData::FromRow(const SheetRow& row) {
    StageBlockData d;
    d.ReadChooseData(row);
    row.Int("id", d.id);
    row.Int("beginStage", d.beginStage);
    row.Int("endStage", d.endStage);
    row.Text("templateName", d.templateName);
    row.Int("length", d.length);
    row.OptionalText("whiteList", d.whiteList);
    row.Bool("isChooseable", d.isChooseable);
    row.Bool("isOnlyStraight", d.isOnlyStraight);
    return d;
}

std::vector<int> StageBlockData::WhiteList() const {
    // Absent text means no restriction, but text that is present and empty goes on to ParseIdList,
    // which throws.
    if (!whiteList) return {};
    return ParseIdList(*whiteList, "whiteList of block " + std::to_string(id));
}

std::shared_ptr<engine::Prefab> StageBlockData::GetTemplate() const {
    return engine::Resources::Load<engine::Prefab>("StageBlocks/" + templateName);
}

BackgroundData BackgroundData::FromRow(const SheetRow& row) {
    BackgroundData d;
    row.Int("id", d.id);
    row.Text("backgroundColor", d.backgroundColor);
    row.Text("sky", d.sky);
    row.Text("farHills", d.farHills);
    row.Text("farFields", d.farFields);
    row.Text("cloudColor", d.cloudColor);
    return d;
}

std::vector<std::pair<const char*, std::string>> BackgroundData::Pictures() const {
    std::vector<std::pair<const char*, std::string>> named;
    for (auto [field, path] : {std::pair{"sky", &sky}, {"farHills", &farHills}, {"farFields", &farFields}})
        if (!path->empty()) named.emplace_back(field, *path);
    return named;
}

// The leading # is required and is dropped before parsing. "#f80" is widened to "ff8800" and
// "#f808" to "ff880088"; other lengths go to TryParseHex unchanged, and its refusal gives white.
engine::Color BackgroundData::StringToColor(const std::string& text) {
    if (text.size() < 2 || text[0] != '#') return engine::Color::White();
    std::string hex = text.substr(1);
    if (hex.size() == 3 || hex.size() == 4) {  // short forms double each digit
        std::string longForm;
        for (char c : hex) longForm += std::string(2, c);
        hex = longForm;
    }
    engine::Color c;
    if (!engine::Color::TryParseHex(hex.c_str(), c)) return engine::Color::White();
    return c;
}

LanguageData LanguageData::FromRow(const SheetRow& row) {
    LanguageData d;
    row.Int("id", d.id);
    row.Text("word", d.word);
    return d;
}
