#pragma once
// The climbing edge as the built-in player sees it in one look. The stage stands still while she
// looks, and she asks about the edge at many heights (her path beside each part, her speed all the
// way up past it), often the same ones: each height is asked of the physics once, and only the
// first question brings the physics up to date with the frame, since every later one would find
// nothing moved. A look must end (the BotEdge go) before anything in the stage moves again.
#include <unordered_map>

#include "game/climb/StageTypes.h"

class RadishManager;

class BotEdge {
public:
    explicit BotEdge(const RadishManager& radish);
    ~BotEdge();
    BotEdge(const BotEdge&) = delete;
    BotEdge& operator=(const BotEdge&) = delete;

    // Where her path crosses world height `height`, and the edge's angle there.
    AdsorptionResult At(float height);

private:
    const RadishManager& radish_;
    bool autoSync_;  // the physics' own setting, given back at the end of the look
    std::unordered_map<float, AdsorptionResult> seen_;
};
