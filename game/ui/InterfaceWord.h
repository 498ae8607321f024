#pragma once
// Which interface word the label on this object shows: its id in the UI word sheets
// (content/sheets/UILang*Data.json). The label is authored with the English word; the
// localiser's components read this id to show the current language's word instead.
#include "engine/core/Component.h"

class InterfaceWord : public engine::Component {
public:
    int localizeTextId = 0;
};
