/*
 * Fills a fixed set of rows from the pending notifications and words each waiting time. Open
 * refreshes the rows before showing the node, so the times are counted from that moment.
 */
#include "shell/AlertsPanel.h"

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/Notifications.h"
#include "shell/DateText.h"

namespace gild {

std::string AlertsPanel::TimeLeft(int64_t seconds) {
    // Negative values land here too, so a reminder already due reads the same.
    if (seconds < 60) {
        return "any moment now";
    }
    const int64_t minutes = seconds / 60;
    const int64_t hours = minutes / 60;
    // Hours run up to 47 h 59 min; from 48 on the days round down, so 71 hours reads "in 2 days".
    if (hours >= 48) {
        return "in " + std::to_string(hours / 24) + " days";
    }
    if (hours > 0) {
        return "in " + std::to_string(hours) + " h " + std::to_string(minutes % 60) + " min";
    }
    return "in " + std::to_string(minutes) + " min";
}

void AlertsPanel::Open(bool value) {
    if (value) {
        Refresh();
    }
    node().SetActive(value);
}

void AlertsPanel::Refresh() {
    Notifications* service = Notifications::Current();
    const std::vector<ScheduledNotification> pending =
        service ? service->Pending() : std::vector<ScheduledNotification>{};
    const int64_t now = GameClock::Now().time_since_epoch().count();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows past the end of the list are hidden, and reminders past the last row are not shown.
        const bool used = i < pending.size();
        rows[i].root->SetActive(used);
        if (used) {
            rows[i].title->SetText(pending[i].def.title);
            rows[i].when->SetText(TimeLeft(pending[i].def.fireAt - now));
        }
    }
    empty->node().SetActive(pending.empty());
    if (!service) {
        empty->SetText("Reminders are not kept on this computer right now.");
    }
}

} // namespace gild
