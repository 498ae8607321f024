#pragma once
// LangText for a rich-text label: the text may carry colour and other tags.
#include "game/lang/LangText.h"

class LangTMP : public LangText {
public:
    void Start() override;
};
