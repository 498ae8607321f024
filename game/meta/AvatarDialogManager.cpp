/*
 * Runs the costume collection: a paged list of costumes, and a detail view that holds one costume
 * not owned yet with its neighbours. ShowDialog leaves the stage controller and the callback in
 * LocalCacheManager and loads the scene, where Awake picks them up and builds the list. A click on
 * a node wears the costume, starts the unlock by video or opens the detail view, depending on
 * AvatarNode::KindOf. Choices and unlocks go into the saved game data, from which InstantiateNodes
 * rebuilds the list. lastPage carries the list position across rebuilds.
 */
#include "game/meta/AvatarDialogManager.h"

#include <algorithm>

#include "engine/core/Content.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/GameData.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/TransitionManager.h"
#include "game/meta/AdManager.h"
#include "game/meta/AvatarDetail.h"
#include "game/meta/AvatarNode.h"
#include "game/meta/GetAvatarDialogManager.h"
#include "game/ui/BackButtonManager.h"
#include "game/ui/DialogManager.h"
#include "game/ui/PageScrollRect.h"
#include "util/TimedCalls.h"

RADISH_COMPONENT(AvatarDialogManager, DialogManagerParent) {
    t.Field("pagePanelTemplate", &AvatarDialogManager::pagePanelTemplate)
        .Field("avatarNodeTemplate", &AvatarDialogManager::avatarNodeTemplate)
        .Field("avatarDetailTemplate", &AvatarDialogManager::avatarDetailTemplate)
        .Field("pageIconOnTemplate", &AvatarDialogManager::pageIconOnTemplate)
        .Field("pageIconOffTemplate", &AvatarDialogManager::pageIconOffTemplate)
        .Field("avatarNameText", &AvatarDialogManager::avatarNameText)
        .Field("listPageScrollRect", &AvatarDialogManager::listPageScrollRect)
        .Field("detailPageScrollRect", &AvatarDialogManager::detailPageScrollRect)
        .Field("listContent", &AvatarDialogManager::listContent)
        .Field("pageIconContent", &AvatarDialogManager::pageIconContent)
        .Field("detailContent", &AvatarDialogManager::detailContent)
        .Method("OnHide", &AvatarDialogManager::OnHide)
        .Method("OnCloseDetail", &AvatarDialogManager::OnCloseDetail);
}

namespace {

GameData& Record() { return GameDataManager::GameData(); }

// Taken out of the count of pages at once, gone at the end of the frame.
void ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->children()) {
        child->gameObject()->SetActive(false);
        engine::Destroy(child->gameObject());
    }
}

template <class T>
T* Create(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent) {
    if (!prefab) throw std::logic_error("AvatarDialogManager: a template is not set in the scene");
    engine::GameObject* object = engine::Instantiate(prefab, parent);
    T* component = object->GetComponent<T>();
    if (!component) throw std::logic_error("AvatarDialogManager: a template lacks its component");
    return component;
}

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

void AvatarDialogManager::ShowDialog(StageController* gameManager, Action callback) {
    DialogManager::ShowDialog(
        [gameManager = engine::Ref<StageController>(gameManager),
         done = ActionExtensions::OrEmpty(std::move(callback))] {
            // Cached before the load because Awake in the new scene reads both tags.
            LocalCacheManager::Save(GameManagerTag, gameManager);
            LocalCacheManager::Save(CallbackTag, done);
            if (auto* transitions = TransitionManager::Instance())
                transitions->LoadSceneAdditive(GameScenes::AvatarDialog, SceneType::Default);
        },
        DialogCategory::Other);
}

// A strict order, as the sort requires: equal records answer false both ways. Condition decides
// first, then value, ratio and id; with condition and value equal, ratio 30 comes before ratio 5,
// and equal ratios put id 3 before id 7.
bool AvatarDialogManager::ComesBefore(const AvatarData& a, const AvatarData& b) {
    if (a.acquisitionCondition != b.acquisitionCondition)
        return a.acquisitionCondition < b.acquisitionCondition;
    if (a.value != b.value) return a.value < b.value;
    if (a.ratio != b.ratio) return a.ratio > b.ratio;  // the common gacha costumes first
    return a.id < b.id;
}

std::vector<std::shared_ptr<AvatarData>> AvatarDialogManager::SortedAvatarList() {
    auto list = SpreadsheetDataManager::Instance()->GetBaseDataList<AvatarData>(Const::AvatarDataSheet);
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return ComesBefore(*a, *b); });
    return list;
}

// Zero-based, or -1 for an id not in the list, which callers must handle before indexing.
int AvatarDialogManager::PositionOf(const std::vector<std::shared_ptr<AvatarData>>& list, int id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& a) { return a->id == id; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void AvatarDialogManager::Awake() {
    gameManager = LocalCacheManager::Load<engine::Ref<StageController>>(GameManagerTag);
    callback = LocalCacheManager::Load<Action>(CallbackTag);
    // The back action may outlive the dialog, so it checks a Ref rather than using this directly.
    engine::Ref<AvatarDialogManager> self(this);
    if (auto* back = BackButtonManager::Instance())
        back->SetAction([self] {
            if (self) self->Hide();
        });
    Show(detailPageScrollRect.get(), false);
    Show(listPageScrollRect.get(), true);
    InstantiateNodes();
}

// Rebuilds the list from the saved data: one panel per page, one node per costume, its click
// action fixed by its kind at this moment. It must run again after a costume is gained, or the
// node keeps its old action.
void AvatarDialogManager::InstantiateNodes() {
    const GameData& data = Record();
    nodeList.clear();
    ClearChildren(listContent.get());
    const auto list = SortedAvatarList();
    const int rows = static_cast<int>(list.size());
    maxPage = PageCount(rows);
    for (int page = 0; page < maxPage; ++page) {
        engine::GameObject* panel = engine::Instantiate(pagePanelTemplate, listContent.get());
        // The last page may be short, hence the min: if MaxNodeCount were 9, 20 rows would put
        // rows 18 and 19 on page 2.
        for (int row = MaxNodeCount * page; row < std::min(MaxNodeCount * (page + 1), rows); ++row) {
            std::shared_ptr<AvatarData> avatar = list[row];
            AvatarNode* node = Create<AvatarNode>(avatarNodeTemplate, panel->transform());
            engine::Ref<AvatarDialogManager> self(this);
            Action onClick;
            switch (AvatarNode::KindOf(data, *avatar)) {
                case AvatarNode::Kind::Owned:
                    onClick = [self, avatar] {
                        if (self) self->ChangeAvatar(*avatar, false);
                    };
                    break;
                case AvatarNode::Kind::Unlockable:
                    onClick = [self, avatar] {
                        if (self) self->UnlockByAd(avatar, false);
                    };
                    break;
                case AvatarNode::Kind::Locked:
                    onClick = [self, avatar] {
                        if (!self) return;
                        if (auto* back = BackButtonManager::Instance())
                            back->SetAction([self] {
                                if (self) self->CloseAvatarDetail();
                            });
                        self->OpenAvatarDetail(avatar);
                    };
                    break;
            }
            node->Initialize(data, avatar, onClick);
            if (avatar->id == data.avatarId) {
                if (avatarNameText) avatarNameText->SetText(avatar->Name());
                node->SetWorn(true);
                // The worn costume's page is taken only while no page is chosen yet, so a rebuild
                // stays where the player was.
                if (lastPage < 0) lastPage = page;
            }
            nodeList.emplace_back(node);
        }
    }
    // The newest gained costume overrides the page chosen so far, provided it is in the sheet.
    // Position 20 with 9 per page gives 20 / 9 = page 2.
    if (!data.newAvatarIdList.empty()) {
        const int newest = PositionOf(list, data.newAvatarIdList.back());
        if (newest >= 0) lastPage = newest / MaxNodeCount;
    }
    lastPage = std::max(0, lastPage);
    if (listPageScrollRect) {
        listPageScrollRect->onPageChanged.RemoveAllListeners();
        listPageScrollRect->onPageChanged.AddListener([this](int page) {
            UpdatePageIcons(page);
            lastPage = page;
        });
        // Waits a frame, by when the cleared panels are gone, and reads lastPage at that time, not
        // now.
        TimedCalls::CallWaitForOneFrame(this, [this] {
            if (listPageScrollRect) listPageScrollRect->ImmediateChangePage(lastPage);
        });
    }
    UpdatePageIcons(lastPage);
}

void AvatarDialogManager::UpdatePageIcons(int page) {
    ClearChildren(pageIconContent.get());
    // A single page needs no icons; the old ones are cleared before this test, so none remain.
    if (maxPage < 2) return;
    for (int i = 0; i < maxPage; ++i)
        engine::Instantiate(i == page ? pageIconOnTemplate : pageIconOffTemplate, pageIconContent.get());
}

void AvatarDialogManager::ChangeAvatar(const AvatarData& avatarData, bool isGacha) {
    if (gameManager) gameManager->ChangeAvatar(avatarData, isGacha);
    GameData& data = Record();
    data.ChangeAvatar(avatarData);
    // Saved at once: the choice must outlive a player who quits from the collection.
    GameDataManager::SaveGameData();
    // Must follow the change to the record, since the worn node is found by the avatarId stored
    // there.
    for (auto& node : nodeList)
        if (node) node->SetWorn(node->Id() == data.avatarId);
    if (avatarNameText) avatarNameText->SetText(avatarData.Name());
}

// Builds at most three pages out of the unowned costumes in list order: the one before, this one
// and the one after.
void AvatarDialogManager::OpenAvatarDetail(std::shared_ptr<AvatarData> avatarData) {
    detailAvatarData = avatarData;
    Show(listPageScrollRect.get(), false);
    Show(detailPageScrollRect.get(), true);
    const GameData& data = Record();
    std::vector<std::shared_ptr<AvatarData>> unowned;
    for (auto& a : SortedAvatarList())
        if (!data.HasAvatar(*a)) unowned.push_back(a);
    const int k = PositionOf(unowned, avatarData->id);
    if (k < 0) return;
    ClearChildren(detailContent.get());
    // Clamped at both ends: of 5 unowned costumes, k = 0 gives pages for 0 and 1, k = 2 gives 1 to
    // 3, k = 4 gives 3 and 4.
    const int first = std::max(0, k - 1), last = std::min(static_cast<int>(unowned.size()) - 1, k + 1);
    engine::Ref<AvatarDialogManager> self(this);
    for (int i = first; i <= last; ++i) {
        AvatarDetail* detail = Create<AvatarDetail>(avatarDetailTemplate, detailContent.get());
        std::shared_ptr<AvatarData> avatar = unowned[i];
        detail->Initialize(
            data, avatar,
            [self] {
                if (self) self->TransitionToGacha();
            },
            [self, avatar] {
                if (self) self->UnlockByAd(avatar, true);
            });
    }
    // Page of the chosen costume inside this window: 0 when it is the first unowned one, otherwise
    // 1.
    const int current = k - first;
    if (!detailPageScrollRect) return;
    detailPageScrollRect->onPageChanged.RemoveAllListeners();
    detailPageScrollRect->onPageChanged.AddListener([self, unowned, k, current](int page) {
        // A report of the current page is ignored, so settling on it doesn't open the view again.
        // Page p stands for unowned[k + p - current]: with k = 4 and current = 1, page 2 is number
        // 5.
        if (!self || (page != current - 1 && page != current + 1)) return;
        self->detailPageScrollRect->onPageChanged.RemoveAllListeners();
        self->OpenAvatarDetail(unowned[k + page - current]);
    });
    detailPageScrollRect->ImmediateChangePage(current);
}

void AvatarDialogManager::CloseAvatarDetail() {
    // Set before the rebuild, which reads it: the list opens at the costume last viewed, unless a
    // newly gained one takes precedence. An id not found counts as position 0.
    if (detailAvatarData)
        lastPage = std::max(0, PositionOf(SortedAvatarList(), detailAvatarData->id)) / MaxNodeCount;
    detailAvatarData.reset();
    InstantiateNodes();
    Show(detailPageScrollRect.get(), false);
    Show(listPageScrollRect.get(), true);
}

// This path doesn't go through Hide, so the caller's callback isn't run from here.
void AvatarDialogManager::TransitionToGacha() {
    if (auto* back = BackButtonManager::Instance()) back->DestroyAllAction();
    DialogManager::ResetAll();
    if (gameManager) gameManager->OnTransitionGacha();
}

// Offers the costume in the get dialog and splits the outcome over two callbacks: the first plays
// the video and records the reward, the second wears the costume if there was one. The shared
// `added` flag carries that result from one closure to the other.
void AvatarDialogManager::UnlockByAd(std::shared_ptr<AvatarData> avatarData, bool fromDetail) {
    engine::Ref<AvatarDialogManager> self(this);
    auto added = std::make_shared<bool>(false);
    GetAvatarDialogManager::ShowDialog(
        avatarData,
        [self, avatarData, added, fromDetail](ActionBool result) {
            AdManager::Instance()->ShowRewardVideo(
                AdPlacement, [self, avatarData, added, fromDetail, result](bool rewarded) {
                    if (rewarded) {
                        // Recorded and saved even if the collection is gone by now; only the
                        // rebuild below needs self.
                        GameData& data = Record();
                        data.AddAvatar(*avatarData);
                        data.adCount += 1;
                        GameDataManager::SaveGameData();
                        if (!fromDetail && self) self->InstantiateNodes();
                        *added = true;
                    }
                    result(rewarded);
                });
        },
        [self, avatarData, added, fromDetail] {
            if (*added && self) {
                self->ChangeAvatar(*avatarData, false);
                if (fromDetail) self->OnCloseDetail();
            }
            return false;
        });
}

void AvatarDialogManager::OnHide() {
    if (auto* back = BackButtonManager::Instance()) back->PopAction();
}

void AvatarDialogManager::OnCloseDetail() { OnHide(); }

void AvatarDialogManager::Hide() {
    // Once isHiding is set, a further call can't schedule the callback and the unloading again.
    if (isHiding) return;
    DialogManagerParent::Hide();
    TimedCalls::CallWaitForOneFrame(this, [this] {
        DialogManager::HideDialog();
        callback();
        if (auto* transitions = TransitionManager::Instance())
            transitions->UnloadScene(GameScenes::AvatarDialog);
    });
}
