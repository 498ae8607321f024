#pragma once
// Names of the analytics events and their parameters, as the services receive them.
struct StaticStringsEvent {
    // Umeng stage events and their parameters.
    static constexpr const char* stage_start = "stage_start";
    static constexpr const char* stage_time = "stage_time";
    static constexpr const char* stage_failure = "stage_failure";
    static constexpr const char* stage_success = "stage_success";
    static constexpr const char* stage_level = "stage_level";
    static constexpr const char* time_long = "time_long";

    // Umeng ad events; every one with a position carries it as "ad_position".
    static constexpr const char* ad_position = "ad_position";
    static constexpr const char* ad_button_show = "ad_button_show";
    static constexpr const char* ad_button_click = "ad_button_click";
    static constexpr const char* rv_ad_button_show = "rv_ad_button_show";
    static constexpr const char* rv_ad_button_click = "rv_ad_button_click";  // not sent
    static constexpr const char* isready_rv_success = "isready_rv_success";
    static constexpr const char* isready_rv_failure = "isready_rv_failure";
    static constexpr const char* isready_iv_success = "isready_iv_success";
    static constexpr const char* isready_iv_failure = "isready_iv_failure";
    static constexpr const char* rv_ad_show = "rv_ad_show";
    static constexpr const char* rv_ad_show_fail = "rv_ad_show_fail";
    static constexpr const char* iv_ad_show = "iv_ad_show";
    static constexpr const char* iv_ad_show_failed = "iv_ad_show_failed";
    static constexpr const char* ivrv_ad_show = "ivrv_ad_show";
    static constexpr const char* na_ad_show = "na_ad_show";  // not sent
    static constexpr const char* bn_ad_show = "bn_ad_show";  // not sent

    // Tenjin events.
    static constexpr const char* next_day_login = "next_day_login";
    static constexpr const char* new_user_ads_count = "new_user_ads_count";
    static constexpr const char* new_user_pass_level = "new_user_pass_level";  // not sent
};
