#pragma once
// How a random stage chooses its blocks from the StageBlockData rows, in one place for the stage
// assembly and for the sheet tool, which proves at build time that every pick of every stage
// finds blocks to draw from.
//
// A random stage of n blocks picks block 0, 1, ..., n - 1 bottom to top. Block i has n - i
// blocks' worth of room above it. After a block with a whitelist, the pool is the stage's
// candidates named in it; otherwise (and for block 0) it is the candidates that are chooseable.
// Either way only blocks whose length fits the room are in the pool, and a pick draws by ratio.
#include <memory>
#include <string>
#include <vector>

#include "game/data/Records.h"

namespace StageBlockRules {

using StageBlockList = std::vector<std::shared_ptr<StageBlockData>>;
using StageDataList = std::vector<std::shared_ptr<StageData>>;

// The rows a random stage may draw from: beginStage above 0 and not above `stage`, and
// endStage negative (no end) or not below `stage`. Sheet order.
StageBlockList Candidates(int stage, const StageBlockList& rows);

// The pool of the pick after `previous` (null for block 0) with `room` blocks' worth of room
// left, following `previous`'s whitelist. Sheet order. Throws SheetError on a whitelist that
// does not parse.
StageBlockList Pool(const StageBlockList& candidates, const StageBlockData* previous, int room);

// The candidates whose length fits `room`, whatever their whitelist or chooseable flag.
StageBlockList Fitting(const StageBlockList& candidates, int room);

// The sum of the positive ratios of the pool: a pick can draw only when it is above 0.
float Weight(const StageBlockList& pool);

// "as the first block", or "after block 23 (whitelist "24")", for messages about a pick.
std::string PlaceText(const StageBlockData* previous);

// Checks every stage a player can reach: a stage row applies to each of them (the rows rise from
// stage 1), and each reachable pick of each random stage (each place, after each block that can
// stand before it) has a pool of positive weight. Stage rows and candidates change only at a
// row's stage and at a block's beginStage and endStage + 1, so the first stage of each stretch
// between those numbers stands for all of it, up to every stage past the last one. Throws
// SheetError naming the stage, the place, the block before it and its whitelist.
void CheckEveryStage(const StageDataList& stages, const StageBlockList& blocks);

}  // namespace StageBlockRules
