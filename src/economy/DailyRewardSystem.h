#pragma once
// DailyRewardSystem: the daily bonus strip on the home screen. One panel per day, each
// paying its credit when claimed; one claim per 24 hours moves the strip on by one day,
// and after the last day it is finished for good.
//
// The day in play (`GetCurrentDay`): day 0 when nothing was ever claimed; otherwise the
// last claimed day while less than 24 hours have passed since "LastClaimedDate", and the
// next day once they have (whole 24-hour periods, not calendar days; a gap of ten days
// still moves on by one day). The result always lies within the strip; a date text that
// does not parse counts as the earliest date (so the next day is offered).
//
// When the scene starts: the second tutorial page shows for 5 s when "FirstTime" is 1
// (and "FirstTime" becomes 2); the strip shows claimed days green, the day in play yellow
// (claimable) or green (taken), later days plain; the claim button is enabled only for a
// day not yet claimed. The reward panel opens by itself 1 s after the very first start
// ("firsttime" 0 → 1), and otherwise 2 s after any start with a day to claim. Opening it
// hides the home's main canvas (`MainUI`).
//
// A claim plays the sound, adds the day's credit to the stored "Credit" (read at the
// claim, saturating), marks the day green, stores "DayClaimed_" + day = 1,
// "LastClaimedDay" = day and "LastClaimedDate" = now as date text, logs "Day N claimed
// and saved", disables the button and 1.5 s later closes the panel (`panelhide`), where
// the first claim ever also shows the first tutorial page ("FirstTime" 0 → 1).

#include "engine/Behaviour.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace gild {

class AudioSource;
class Button;
class Node;

class DailyRewardSystem : public Behaviour {
public:
    static constexpr std::string_view LastClaimedDayKey = "LastClaimedDay";
    static constexpr std::string_view TotalCoinsKey = "Credit";
    static constexpr std::string_view DayClaimedKey = "DayClaimed_";

    // --- set in the scene (the day arrays are index-aligned, one entry per day) --------
    std::vector<Node*> dayPanels;
    std::vector<Node*> yellowObjects;  ///< marks the day that can be claimed now
    std::vector<Node*> greenObjects;   ///< marks a claimed day
    std::vector<int32_t> dailyRewards; ///< credit of each day
    Button* claimButton = nullptr;
    AudioSource* claimsound = nullptr;
    Node* DailyrewardPanel = nullptr;
    Node* MainUI = nullptr;
    /// Its first two children are the two tutorial pages.
    Node* TutorialPanel = nullptr;

    // --- working values ----------------------------------------------------------------
    int currentDay = 0;
    int32_t totalCoins = 0; ///< the credit read when the scene started (shown, not paid from)

    void OnStart() override;

    /// The day in play, 0-based, within the strip.
    int GetCurrentDay() const;
    /// True when the day in play has not been claimed.
    bool IsRewardAvailable() const;

    // --- bound to controls and delayed calls -------------------------------------------
    /// The claim button: pays the day in play (nothing when it is already claimed).
    void ClaimReward();
    /// Hides the home's main canvas and shows the reward panel.
    void ShowRewardPanel();
    /// Hides the tutorial panel.
    void tutorialOff();
    /// After a claim: the home's canvas back, the reward panel away, and the first
    /// tutorial page after the first claim ever.
    void panelhide();
    /// The panel's close button: the home's canvas back, the reward panel away.
    void ClosePanel();

private:
    int Days() const { return static_cast<int>(dailyRewards.size()); }
    void Mark(int day, bool claimable, bool claimed);
    void SetClaimable(bool on);
    void ShowTutorialPage(int page);
};

} // namespace gild
