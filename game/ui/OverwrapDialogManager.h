#pragma once
// The show queue of dialogs that open on top of another dialog (the video unlock offer over the
// collection screen); independent of DialogManager's queue.
#include "game/ui/DialogQueue.h"
#include "game/ui/OverwrapDialogCategory.h"

class OverwrapDialogManager : public DialogQueue<OverwrapDialogManager, OverwrapDialogCategory> {};
