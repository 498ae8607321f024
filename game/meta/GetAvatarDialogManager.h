#pragma once
// The costume offer: the costume's name and icon, "watch a video to get it" and no thanks. The
// video button starts the opener's video (the back key is deaf meanwhile); a video watched plays
// the reveal ("Get"), whose end closes the dialog; one that fails closes it at once. Without a
// loaded video it shows the "ADError" tip and stays open. The acquisition form (ShowGetDialog)
// only plays the reveal. Its scene GetAvatarDialog opens through the queue of dialogs over
// dialogs (OverwrapDialogManager), so it can open over the collection.
//
//   GetAvatarDialogManager::ShowDialog(avatar, [](ActionBool result) { PlayVideo(result); },
//                                      [] { return false; });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/DialogManagerParent.h"
#include "util/ActionExtensions.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
struct AvatarData;

class GetAvatarDialogManager : public DialogManagerParent {
public:
    // Starts the video and reports its outcome to the result function it is given.
    using YesCallback = std::function<void(ActionBool result)>;
    // Runs once the dialog has closed; true keeps the scene loaded (a full scene load follows).
    using ClosedCallback = std::function<bool()>;

    static inline const std::string YesCallbackTag = "GetAvatarDialogYesCallback";
    static inline const std::string IsGetTag = "GetAvatarDialogIsGet";
    static inline const std::string CallbackTag = "GetAvatarDialogCallback";
    static inline const std::string AvatarDataTag = "GetAvatarDialogAvatarData";

    std::vector<engine::Ref<engine::Transform>> avatarIconPivotArray;
    std::vector<engine::Ref<engine::Text>> nameTextArray;
    engine::Ref<engine::Animator> animator;  // "Get" plays the reveal, which ends in OnEnd

    static void ShowDialog(std::shared_ptr<AvatarData> avatarData, YesCallback yesCallback,
                           ClosedCallback callback);
    static void ShowGetDialog(std::shared_ptr<AvatarData> avatarData, ClosedCallback callback);

    void Awake() override;

    void OnYes();
    void OnNo();
    // The end of the reveal, or of a failed video.
    void OnEnd();
    // The base step, then one frame later: the opener's callback, the next dialog of the queue,
    // the unload of the scene (unless the callback keeps it).
    void Hide() override;

private:
    static void Queue(std::shared_ptr<AvatarData> avatarData, bool isGet, YesCallback yesCallback,
                      ClosedCallback callback);

    bool closing = false;
};
