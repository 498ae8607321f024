#pragma once
// Banner placement on screen. The game shows no banner; kept for the banner operations.
enum class KelvixBannerAlign { BannerCenterBottomAlign = 34, BannerCenterTopAlign = 10 };
