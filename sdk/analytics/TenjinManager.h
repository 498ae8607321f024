#pragma once
// A scene may carry it: connects Tenjin's client of the first API key when it starts, and
// again whenever the application returns from the background.
#include <string>

#include "engine/core/Component.h"

class TenjinManager : public engine::Component {
public:
    static const std::string& TENJIN_API_KEY();

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void TenjinConnect();
};
