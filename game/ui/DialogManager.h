#pragma once
// The show queue of the game's dialogs (collection screen, offers, settings, exit confirmation).
#include "game/ui/DialogCategory.h"
#include "game/ui/DialogQueue.h"

class DialogManager : public DialogQueue<DialogManager, DialogCategory> {};

using ShowActionData = DialogManager::ShowActionData;
