#pragma once
// The rich-text twin of TextWithCountUpInt (the result screen's "+{0}" with colour tags in
// its format): the same counting, on a label that reads its tags.
#include "game/ui/TextWithCountUpInt.h"

class RichTextWithCountUpInt : public TextWithCountUpInt {
public:
    RichTextWithCountUpInt() { supportRichText = true; }
};
