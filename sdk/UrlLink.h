#pragma once
// A link control: OnClick (bound to a button's click in content) opens _url in the system
// browser, then calls OnClickLink.
#include <string>

#include "engine/core/Component.h"
#include "util/ActionExtensions.h"

class UrlLink : public engine::Component {
public:
    std::string _url;
    Action OnClickLink = ActionExtensions::EmptyAction();

    void OnClick();
};
