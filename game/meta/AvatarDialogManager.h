#pragma once
// The costume collection, opened from the title's outfit control over the stage. Every row of
// the avatar sheet, sorted (by how it is obtained, then its stage or day count, then the rarer
// gacha costumes last), in pages of 16 with a dot per page when there are two or more; the last
// page may be partial. Owned costumes are worn with a tap (the record is saved and the climber
// changes at once), costumes whose condition is met are offered for a video, and locked ones
// open a detail view: a paged window of the costume and its unowned neighbours, whose close
// step is the top of the back-button stack while it is open. The gacha button leaves for the
// gacha. It opens on the page of the newest costume, else the worn one's, else the page it
// showed last.
//
// Its scene AvatarDialog is loaded additively through DialogManager; the stage controller and
// the opener's callback pass through the run-time cache.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/StageController.h"
#include "game/ui/DialogManagerParent.h"
#include "util/ActionExtensions.h"

namespace engine {
class Text;
struct Prefab;
}  // namespace engine
class AvatarNode;
class GameData;
class PageScrollRect;
struct AvatarData;

class AvatarDialogManager : public DialogManagerParent {
public:
    static constexpr int MaxNodeCount = 16;  // costumes per page
    static inline const std::string GameManagerTag = "AvatarDialogGameManager";
    static inline const std::string CallbackTag = "AvatarDialogCallback";
    static inline const std::string AdPlacement = "SkinList_adGet";

    std::shared_ptr<engine::Prefab> pagePanelTemplate;
    std::shared_ptr<engine::Prefab> avatarNodeTemplate;    // an AvatarNode
    std::shared_ptr<engine::Prefab> avatarDetailTemplate;  // an AvatarDetail
    std::shared_ptr<engine::Prefab> pageIconOnTemplate;
    std::shared_ptr<engine::Prefab> pageIconOffTemplate;
    engine::Ref<engine::Text> avatarNameText;  // the worn costume's name
    engine::Ref<PageScrollRect> listPageScrollRect;
    engine::Ref<PageScrollRect> detailPageScrollRect;
    engine::Ref<engine::RectTransform> listContent;
    engine::Ref<engine::RectTransform> pageIconContent;
    engine::Ref<engine::RectTransform> detailContent;

    // Queues the dialog on DialogManager; `callback` runs once it has closed.
    static void ShowDialog(StageController* gameManager, Action callback);

    // All rows of the avatar sheet in the collection's order.
    static std::vector<std::shared_ptr<AvatarData>> SortedAvatarList();
    static bool ComesBefore(const AvatarData& a, const AvatarData& b);
    // Pages for `rowCount` costumes, the last one partial.
    static int PageCount(int rowCount) { return (rowCount + MaxNodeCount - 1) / MaxNodeCount; }

    void Awake() override;

    // The close button.
    void OnHide();
    // The detail view's close button.
    void OnCloseDetail();
    void Hide() override;

    // The list as it stands.
    const std::vector<engine::Ref<AvatarNode>>& Nodes() const { return nodeList; }
    int MaxPage() const { return maxPage; }
    int LastPage() const { return lastPage; }
    const std::shared_ptr<AvatarData>& DetailAvatar() const { return detailAvatarData; }

private:
    void InstantiateNodes();
    void UpdatePageIcons(int page);
    void ChangeAvatar(const AvatarData& avatarData, bool isGacha);
    void OpenAvatarDetail(std::shared_ptr<AvatarData> avatarData);
    void CloseAvatarDetail();
    void TransitionToGacha();
    // The video offer; `fromDetail` closes the detail view once the costume is worn.
    void UnlockByAd(std::shared_ptr<AvatarData> avatarData, bool fromDetail);
    static int PositionOf(const std::vector<std::shared_ptr<AvatarData>>& list, int id);

    engine::Ref<StageController> gameManager;
    Action callback = ActionExtensions::EmptyAction();
    std::vector<engine::Ref<AvatarNode>> nodeList;
    int maxPage = 0;
    int lastPage = -1;
    std::shared_ptr<AvatarData> detailAvatarData;
};
