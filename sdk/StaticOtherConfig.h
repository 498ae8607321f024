#pragma once
// Fixed switches and texts of the SDK layer's device services.
class StaticOtherConfig {
public:
    // KelvixAdManager::Init switches the engine's log output with it.
    static inline bool IsDebugLog = true;
    static constexpr int InitTenjinLater_Switch = 1;

    // Local notifications: the next-day reminder and the day 3/5/7 and 4/6/8 reminders.
    static constexpr int LocalNotitcifaction_Switch = 1;
    static constexpr const char* MorrowMsgCN = "萝卜又长高了！快来继续攀登吧～";
    static constexpr const char* Day357MsgCN = "好久不见！大萝卜在等你来挑战新高度。";
    static constexpr const char* Day468MsgCN = "新的装扮已经准备好了，来看看吧！";
    static constexpr const char* MorrowMsgEN = "The radish grew taller overnight! Come back and climb on.";
    static constexpr const char* Day357MsgEN = "Long time no see! The giant radish is waiting for you.";
    static constexpr const char* Day468MsgEN = "New outfits are ready for you. Come and take a look!";
    static constexpr int MorrowHourNum = 19;
    static constexpr int MorrowMinuteNum = 45;
    static constexpr int Day357HourNum = 19;
    static constexpr int Day357MinuteNum = 45;
    static constexpr int Day468HourNum = 20;
    static constexpr int Day468MinuteNum = 45;

    static constexpr int LeaderBoard_Switch = 0;
    static constexpr const char* LeaderBoardId = "BossFightScore";
};
