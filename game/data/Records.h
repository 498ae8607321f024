#pragma once
// The rows of the designers' sheets. Defaults are those a row takes for a member it leaves out.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/SheetRecord.h"

namespace engine {
struct Prefab;
}

// A row that can be drawn at random by weight; weight 0 is never drawn.
struct ChooseData : SheetRecord {
    float ratio = 0;
    void ReadChooseData(const SheetRow& row) { row.Float("ratio", ratio); }
};

enum class AcquisitionCondition { Default = 1, StageClear = 2, PlayDays = 3, Gacha = 4, NotAvailable = 99 };
enum class AvatarCategory { None = 0, Avatar = 1 };

class GameData;

struct AvatarData : ChooseData {
    static constexpr int AcquisitionConditionTextFormatId = 3000;

    // The current language's game word and interface word by id. The language manager, which
    // sits above this layer, fills them in its world when it wakes; until then a word reads as
    // its id.
    struct Words {
        std::function<std::string(int)> gameWord;
        std::function<std::string(int)> interfaceWord;
    };
    static Words& CurrentWords();

    int id = 0;
    int nameId = 0;
    std::string templateName;
    int value = 0;
    bool silhouette = false;
    int category = 0;
    int acquisitionCondition = 0;

    static AvatarData FromRow(const SheetRow& row);

    // The avatar's name in the current language.
    std::string Name() const;
    // How the avatar is obtained, in the current language: the interface word 3000 + condition,
    // formatted with `value` except for the default avatar.
    std::string AcquisitionConditionText() const;

    ::AvatarCategory Category() const { return static_cast<::AvatarCategory>(category); }
    ::AcquisitionCondition AcquisitionCondition() const {
        return static_cast<::AcquisitionCondition>(acquisitionCondition);
    }
    // The animated model "Avatars/<templateName>" and the icon "AvatarIcons/<templateName>".
    std::shared_ptr<engine::Prefab> GetTemplate() const;
    std::shared_ptr<engine::Prefab> GetIconTemplate() const;

    // The acquisition rules on the player's progress: stage is the stage being played (stages
    // cleared + 1), dailyLoginCount the number of days played.
    bool CheckGetAvatar(int stage, int dailyLoginCount) const;
    float GetAcquisitionConditionProgress(int stage, int dailyLoginCount) const;
    std::string GetAcquisitionConditionProgressText(int stage, int dailyLoginCount) const;
    // The same on the player's save record.
    bool CheckGetAvatar(const GameData& gameData) const;
    float GetAcquisitionConditionProgress(const GameData& gameData) const;
    std::string GetAcquisitionConditionProgressText(const GameData& gameData) const;
};

struct StageData : SheetRecord {
    int id = 0;
    int stage = 0;
    std::string stageBlockIds;
    int blockCount = -1;

    static StageData FromRow(const SheetRow& row);
    // The block ids of a fixed layout; only for rows whose stageBlockIds is not empty.
    std::vector<int> StageBlockIdList() const;
};

struct StageBlockData : ChooseData {
    int id = 0;
    int beginStage = 0;
    int endStage = 0;
    std::string templateName;
    int length = 1;
    std::optional<std::string> whiteList;  // absent: no restriction
    bool isChooseable = false;
    bool isOnlyStraight = false;

    static StageBlockData FromRow(const SheetRow& row);
    // The blocks allowed right after this one; empty when there is no restriction.
    std::vector<int> WhiteList() const;
    std::shared_ptr<engine::Prefab> GetTemplate() const;
};

struct BackgroundData : SheetRecord {
    int id = 0;
    std::string backgroundColor;
    // The stage's scenery: picture resource paths ("Stage/Themes/Night/Sky") and the clouds'
    // tint; an empty one keeps what the radish template shows.
    std::string sky;
    std::string farHills;
    std::string farFields;
    std::string cloudColor;

    // The named pictures of the row, with the field naming each: (field, resource path).
    std::vector<std::pair<const char*, std::string>> Pictures() const;

    static BackgroundData FromRow(const SheetRow& row);
    engine::Color GetBackgroundColor() const { return StringToColor(backgroundColor); }
    // "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; white when the text is no colour.
    static engine::Color StringToColor(const std::string& text);
};

struct LanguageData : SheetRecord {
    int id = 0;
    std::string word;

    static LanguageData FromRow(const SheetRow& row);
};
