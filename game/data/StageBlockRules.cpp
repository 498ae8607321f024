/*
 * Filters the sheet's blocks in two steps, by stage in Candidates, then by the block below and the
 * room left in Pool, and checks ahead of play that no reachable pick comes up empty.
 * CheckEveryStage first makes sure that the stage rows rise, then cuts the stages into stretches
 * sharing one row and one candidate list, and has CheckRandomStage walk the first stage of each
 * random stretch. The walk uses Pool and Weight themselves, so a change to either changes what is
 * proved. No state is kept between calls, and bad sheet data ends in a SheetError.
 */
#include "game/data/StageBlockRules.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace StageBlockRules {
namespace {

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string StageRowText(size_t index, const char* field) {
    return "sheet StageData, row " + std::to_string(index + 1) + ", field " + field;
}

// A negative `last` means the stretch has no end.
std::string Stretch(int first, int last) {
    if (last < 0) return "stage " + std::to_string(first) + " and every stage after it";
    if (last == first) return "stage " + std::to_string(first);
    return "stages " + std::to_string(first) + " to " + std::to_string(last);
}

// Walks every reachable pick of the random stage `stage` (row `rowIndex`), place by place.
void CheckRandomStage(int stage, int lastOfStretch, const StageData& row, size_t rowIndex,
                      const StageBlockList& candidates) {
    const int n = row.blockCount;
    if (n <= 0)
        throw SheetError(StageRowText(rowIndex, "blockCount") +
                         ": a random stage needs a positive blockCount, not " + std::to_string(n));
    // A pool depends only on the block directly below and the room, so a set of possible blocks
    // per place is enough and whole sequences need not be tried. The null entry stands for
    // "nothing below" at place 0. The raw pointers stay valid because `candidates` owns the blocks
    // for the whole walk.
    std::vector<const StageBlockData*> before{nullptr};  // the blocks that can stand below this place
    for (int place = 0; place < n; ++place) {
        std::vector<const StageBlockData*> next;
        std::set<int> nextIds;
        for (const StageBlockData* previous : before) {
            // Room shrinks by one per place whatever the lengths: with n = 3 it is 3, 2, 1, so the
            // last place takes only blocks of length 1 or less.
            StageBlockList pool = Pool(candidates, previous, n - place);
            if (Weight(pool) <= 0) {
                throw SheetError("sheets StageData and StageBlockData: " + Stretch(stage, lastOfStretch) +
                                 " (StageData row " + std::to_string(rowIndex + 1) + "): block " +
                                 std::to_string(place + 1) + " of " + std::to_string(n) + ", " +
                                 PlaceText(previous) +
                                 ", has no candidate with a positive ratio that fits its room of " +
                                 std::to_string(n - place));
            }
            // A block without a positive ratio adds no weight, so it is not followed as a block
            // below. The id set keeps a block reached from several predecessors from being walked
            // more than once.
            for (auto& block : pool)
                if (block->ratio > 0 && nextIds.insert(block->id).second) next.push_back(block.get());
        }
        before = std::move(next);
    }
}

}  // namespace

std::string PlaceText(const StageBlockData* previous) {
    if (!previous) return "as the first block";
    std::string after = "after block " + std::to_string(previous->id);
    return after +
           (previous->whiteList ? " (whitelist \"" + *previous->whiteList + "\")" : " (no whitelist)");
}

// A row with beginStage 5 and endStage 12 serves stages 5 to 12; with endStage -1 it serves 5 and
// up. A beginStage of 0 keeps a row out of every stage.
StageBlockList Candidates(int stage, const StageBlockList& rows) {
    StageBlockList candidates;
    for (auto& row : rows)
        if (row->beginStage > 0 && row->beginStage <= stage && (row->endStage < 0 || row->endStage >= stage))
            candidates.push_back(row);
    return candidates;
}

StageBlockList Pool(const StageBlockList& candidates, const StageBlockData* previous, int room) {
    std::vector<int> whiteList = previous ? previous->WhiteList() : std::vector<int>{};
    StageBlockList pool;
    for (auto& row : candidates) {
        // A whitelist replaces the chooseable flag rather than adding to it, so a block that is
        // not chooseable can still follow one that names it.
        bool allowed = whiteList.empty() ? row->isChooseable : Contains(whiteList, row->id);
        if (allowed && row->length <= room) pool.push_back(row);
    }
    return pool;
}

StageBlockList Fitting(const StageBlockList& candidates, int room) {
    StageBlockList fitting;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(fitting),
                 [room](auto& row) { return row->length <= room; });
    return fitting;
}

float Weight(const StageBlockList& pool) {
    float total = 0;
    // Negative ratios count as 0, so they cannot cancel positive ones: 2, -1 and 0.5 give 2.5.
    for (auto& row : pool) total += std::max(0.0f, row->ratio);
    return total;
}

void CheckEveryStage(const StageDataList& stages, const StageBlockList& blocks) {
    if (stages.empty()) throw SheetError("sheet StageData: no rows, so no stage can be played");
    if (stages.front()->stage > 1)
        throw SheetError(StageRowText(0, "stage") + ": the first row applies from stage " +
                         std::to_string(stages.front()->stage) + ", so the stages before it have no row");
    // Equal stages are refused too; the row search below relies on a strict rise.
    for (size_t i = 1; i < stages.size(); ++i)
        if (stages[i]->stage <= stages[i - 1]->stage)
            throw SheetError(StageRowText(i, "stage") + ": stage " + std::to_string(stages[i]->stage) +
                             " is not above row " + std::to_string(i) + "'s stage " +
                             std::to_string(stages[i - 1]->stage) + "; rows rise in stage order");

    // Stage rows at 1 and 10 and a block for 5 to 12 give the starts 1, 5, 10 and 13, so the
    // stretches are 1 to 4, 5 to 9, 10 to 12, and 13 onward.
    std::set<int> starts{1};  // the first stages of the stretches alike
    for (auto& row : stages)
        if (row->stage > 1) starts.insert(row->stage);
    for (auto& block : blocks) {
        if (block->beginStage > 1) starts.insert(block->beginStage);
        if (block->endStage >= 1) starts.insert(block->endStage + 1);
    }
    for (auto it = starts.begin(); it != starts.end(); ++it) {
        const int stage = *it;
        const int last = std::next(it) == starts.end() ? -1 : *std::next(it) - 1;
        // The row that applies is the last one whose stage is not above this stage.
        size_t rowIndex = 0;
        while (rowIndex + 1 < stages.size() && stages[rowIndex + 1]->stage <= stage) ++rowIndex;
        const StageData& row = *stages[rowIndex];
        // A row that lists its own block ids draws nothing, so only rows with an empty list are
        // walked.
        if (row.stageBlockIds.empty())
            CheckRandomStage(stage, last, row, rowIndex, Candidates(stage, blocks));
    }
}

}  // namespace StageBlockRules
