/*
 * Headway restarts the wait but not the clinging total, which only Start clears.
 */
#include "game/bot/BotPatience.h"

void BotPatience::Start(float now, float climbed) {
    waitingSince_ = now;
    waitingAt_ = climbed;
    clinging_ = 0;
}

void BotPatience::Update(float now, float climbed, float clung) {
    clinging_ += clung;
    // Started at 2, she must reach 3.5.
    if (climbed < waitingAt_ + kHeadway) return;
    waitingSince_ = now;
    waitingAt_ = climbed;
}
