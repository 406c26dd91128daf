#pragma once
// AlertsPanel: the home scene's "Alerts" pop-up — the reminders the game has scheduled
// (the daily reward, the town), soonest first, each with the time left until it comes.
// The list is read from the notification service each time the pop-up opens; without a
// service (a test scene) it says that no reminders are kept.
//
// Node paths: "Canvas/AlertsPanel", ".../Frame/Body/Row1".."Row4" (each with "Title" and
// "When"), ".../Frame/Body/Empty".

#include "engine/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gild {

class Text;

class AlertsPanel : public Behaviour {
public:
    static constexpr int kRows = 4;
    struct Row {
        Node* root = nullptr;
        Text* title = nullptr;
        Text* when = nullptr;
    };
    std::vector<Row> rows;
    Text* empty = nullptr;

    /// Shows the pop-up with the current list, or hides it.
    void Open(bool value);
    /// Reads the scheduled reminders into the rows.
    void Refresh();

    /// "in 23 h 59 min", "in 5 min", "any moment now" for `seconds` from now.
    static std::string TimeLeft(int64_t seconds);
};

} // namespace gild
