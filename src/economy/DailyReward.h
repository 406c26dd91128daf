#pragma once
// DailyReward: the weekly login gold. On the first home visit of each weekday it grants
// that weekday's gold ("NewAllGold") and shows `rewardpanel`:
//
//   Monday 100000, Tuesday 100000, Wednesday 150000, Thursday 200000, Friday 150000,
//   Saturday 100000, Sunday 150000
//
// Each weekday has a flag ("Mon" .. "Sun", 1 = granted). A grant sets today's flag and
// clears the other six, and stores its date ("WeeklyRewardDate"). A day is due when its
// calendar date lies after the last grant's: each date pays once, a clock moved back
// (a day, a week) pays nothing until it passes the last grant again, and a weekday a week
// later pays again. A save without the date is decided by today's flag alone.
// Whether or not anything is granted, the gold (10000000 when nothing is stored) plus
// `rewardcoins` is stored and `rewardtext` reads `rewardcoins` + " COINS". The weekday is
// the local date of the game's clock (GameClock). `claimbutton` only closes the panel.

#include "engine/Behaviour.h"

#include <array>
#include <cstdint>

namespace gild {

class AudioSource;
class Node;
class Text;

class DailyReward : public Behaviour {
public:
    /// Gold of each weekday, Monday first.
    static constexpr std::array<int32_t, 7> kWeekdayGold = {100000, 100000, 150000, 200000,
                                                            150000, 100000, 150000};

    // --- set in the scene --------------------------------------------------------------
    Node* rewardpanel = nullptr;
    AudioSource* bttnsound = nullptr;
    Text* rewardtext = nullptr;

    // --- working values ----------------------------------------------------------------
    int32_t rewardcoins = 0; ///< the gold granted today; 0 when nothing was granted
    int32_t gold = 0;

    void OnStart() override;

    /// The close button of the reward panel.
    void claimbutton();

    /// Today's weekday, 0 = Monday .. 6 = Sunday, by the game's clock.
    static int Today();
    /// True when today's gold has not been granted yet (see above).
    static bool TodayIsDue();
};

} // namespace gild
