/*
 * Opens the configured address on a click, then runs the follow-up action if set.
 */
#include "sdk/UrlLink.h"

#include "engine/core/Registry.h"
#include "sdk/KelvixUtils.h"

void UrlLink::OnClick() {
    KelvixUtils::OpenUrl(_url);
    ActionExtensions::OrEmpty(OnClickLink)();
}

RADISH_COMPONENT(UrlLink, engine::Component) {
    t.Field("_url", &UrlLink::_url).Method("OnClick", &UrlLink::OnClick);
}
