/*
 * Looks up Key in LanguageTool when the component starts and shows the result on the Text of the
 * same object; LangTMP shares the path through Show.
 */
#include "game/lang/LangText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/lang/LanguageTool.h"

namespace {

std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    size_t begin = s.find_first_not_of(space);
    // A key of blanks only becomes empty.
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

}  // namespace

void LangText::Start() { Show(false); }

bool LangText::Show(bool richText) {
    // The trimmed key is stored back, so the lookup and the error message both use it.
    Key = Trimmed(Key);
    auto* label = gameObject()->GetComponent<engine::Text>();
    if (!label) {
        std::string who = Type() ? Type()->name : "LangText";
        engine::Log::Error(who + " on " + gameObject()->name() + ": no Text to show key " + Key);
        return false;
    }
    // Only ever switched on; a plain LangText leaves the label's own setting alone.
    if (richText) label->supportRichText = true;
    label->SetText(LanguageTool::GetLanguageValue(Key));
    return true;
}

RADISH_COMPONENT(LangText, engine::Component) { t.Field("Key", &LangText::Key); }
