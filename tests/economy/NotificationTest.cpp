// The reminders: scheduled on the home scene's start, kept in the saved-state file, each
// delivered once — as a toast while the game runs, and at the next start when it came due
// while the game was closed; the town reminder schedules its successor only when it
// arrives while the game runs.

#include "economy/NotificationManager.h"
#include "economy/NotificationToast.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "platform/Notifications.h"
#include "platform/SqliteNotifications.h"
#include "platform/SqlitePrefStore.h"
#include "shell/DateText.h"
#include "support/Frames.h"
#include "support/GameFixture.h"

#include <cstdlib>
#include <sqlite3.h>

namespace gild::test {
namespace {

// Follows reminders from scheduling to delivery with two separate clocks: the date clock, which
// decides when a reminder is due, and engine play, which gives the game frames to notice it. The
// tests schedule through the home scene or directly with Send, then move the date clock and either
// run frames or call Restart to act out a closed game. Results are read from the pending list, the
// toast's counter and the received listeners. After a Restart a scene has to be loaded before the
// toast is looked up.
class NotificationTest : public GameFixture {
protected:
    void SetUp() override {
        // The date is fixed before the base set-up, so whatever that starts already sees kStart.
        // TearDown goes in the reverse order and resets the clock last.
        GameClock::Set(kStart);
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameClock::Reset();
    }
    static int64_t Now() { return GameClock::Now().time_since_epoch().count(); }
    // Asks for the current service on each call, so no test carries a reference over a Restart.
    Notifications& service() {
        Notifications* n = Notifications::Current();
        EXPECT_NE(n, nullptr);
        return *n;
    }
    NotificationToast* toast() { return FindObject<NotificationToast>(); }
    /// Moves the date clock on and runs a few seconds of play.
    void Later(std::chrono::seconds by, double play = 1.5) {
        // The date jumps first, so the frames that follow already see the reminder as due.
        GameClock::Advance(by);
        RunEngineFor(engine(), play, 0.25);
    }
    // Counts waiting reminders only; a delivered one has left the list, which lets the tests tell
    // delivery from scheduling.
    int Count(const std::string& title) {
        int n = 0;
        for (const auto& s : service().Pending())
            n += s.def.title == title;
        return n;
    }
    // Midnight, 20000 days after the clock's epoch; a fixed start keeps the due times the same on
    // every run.
    static constexpr LocalTime kStart{std::chrono::hours(24 * 20000)};
};

TEST_F(NotificationTest, HomeKeepsOneReminderOfEachKindHoweverOftenItIsVisited) {
    LoadScene("Launch");
    RunFrames(1);
    for (int visit = 0; visit < 5; ++visit) {
        GameClock::Advance(std::chrono::seconds(60));
        LoadScene("Home");
        RunFrames(2);
    }
    const auto pending = service().Pending();
    ASSERT_EQ(pending.size(), 2u) << "each visit replaces the reminder of its kind waiting";
    const NotificationDef daily = NotificationManager::DailyReward(Now());
    const NotificationDef town = NotificationManager::TownReminder(Now());
    EXPECT_EQ(pending[0].def.title, "Cheers!");
    EXPECT_EQ(pending[0].def.fireAt, Now() + 8 * 3600) << "from the last visit";
    EXPECT_EQ(pending[0].def.channelId, "regular_notification_channel");
    EXPECT_EQ(pending[0].def.largeIcon, "icon_0");
    EXPECT_EQ(pending[0].def.text, town.text);
    EXPECT_EQ(pending[1].def.title, "Your daily reward is ready");
    EXPECT_EQ(pending[1].def.text, daily.text);
    EXPECT_EQ(pending[1].def.fireAt, Now() + 24 * 3600);
    EXPECT_EQ(pending[1].def.channelId, "daily_reward_channel");
}

/// Runs `sql` on the saved-state file through a connection of its own (another process).
int ExecOnFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return rc;
}

/// What `gildmere --deliver-notifications` does, on this game's file, with no notification
/// daemon (no session bus) and no toast of its own.
int DeliverFromOutsideWithNoDaemon(const std::filesystem::path& dataDir) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string busWas = bus ? bus : "", runtimeWas = runtime ? runtime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    SqliteNotificationsDef def;
    def.file = dataDir / SqlitePrefStore::kFileName;
    def.clock = [] { return GameClock::Now().time_since_epoch().count(); };
    def.desktop = true;
    def.inGame = false;
    std::string error;
    auto outside = SqliteNotifications::OpenExisting(def, error);
    EXPECT_NE(outside, nullptr) << error;
    const int delivered = outside ? outside->Deliver() : -1;
    if (bus) {
        setenv("DBUS_SESSION_BUS_ADDRESS", busWas.c_str(), 1);
    }
    if (runtime) {
        setenv("XDG_RUNTIME_DIR", runtimeWas.c_str(), 1);
    }
    return delivered;
}

TEST_F(NotificationTest, WithNoDaemonDueRemindersStayDueAndShowAsToastsAtTheNextStart) {
    LoadScene("Launch");
    RunFrames(1);
    LoadScene("Home");
    RunFrames(2);
    GameClock::Advance(std::chrono::hours(25)); // both come due, the game looking away
    EXPECT_EQ(DeliverFromOutsideWithNoDaemon(dataDir()), 0) << "nothing could show them";
    EXPECT_EQ(Count("Cheers!"), 1) << "still due";
    EXPECT_EQ(Count("Your daily reward is ready"), 1) << "still due";
    Restart();
    LoadScene("Launch");
    RunFrames(2);
    EXPECT_TRUE(service().Pending().empty()) << "delivered at the start";
    RunEngineFor(engine(), 6, 0.25);
    EXPECT_EQ(toast()->shownCount, 2) << "both shown as toasts, one after the other";
    EXPECT_EQ(DeliverFromOutsideWithNoDaemon(dataDir()), 0) << "and never again";
}

TEST_F(NotificationTest, ATownReminderShownFromOutsideWhileTheGameRunsStillChainsOnce) {
    LoadScene("Launch");
    RunFrames(1);
    LoadScene("Home");
    RunFrames(2);
    LoadScene("Launch");
    RunFrames(1);
    GameClock::Advance(std::chrono::hours(8));
    // The outside delivery gets there first; with no daemon it shows nothing and leaves
    // the reminder to the game, which shows it and schedules the next one, once.
    EXPECT_EQ(DeliverFromOutsideWithNoDaemon(dataDir()), 0);
    RunEngineFor(engine(), 1.5, 0.25);
    EXPECT_EQ(toast()->shownCount, 1);
    EXPECT_EQ(Count("Cheers!"), 1) << "one successor";
    // Delivered by the other side (as a desktop that took it would): marked in the file.
    const auto next = service().Pending();
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0].def.fireAt, Now() + 8 * 3600);
    GameClock::Advance(std::chrono::hours(8));
    ASSERT_EQ(ExecOnFile(dataDir() / SqlitePrefStore::kFileName,
                         "UPDATE notify_scheduled SET delivered = 1 WHERE delivered = 0 AND "
                         "title = 'Cheers!'"),
              SQLITE_OK);
    RunEngineFor(engine(), 1.5, 0.25);
    EXPECT_EQ(toast()->shownCount, 1) << "shown by the other side, not again here";
    EXPECT_EQ(Count("Cheers!"), 1) << "but its successor is scheduled here, once";
    RunEngineFor(engine(), 3, 0.25);
    EXPECT_EQ(Count("Cheers!"), 1);
}

TEST_F(NotificationTest, DueWhileRunningIsDeliveredOnceAsAToast) {
    LoadScene("Launch");
    RunFrames(1);
    const int id = service().Send(
        {"Spin time", "The wheel is ready.", Now() + 2, "icon_0", "regular_notification_channel"});
    ASSERT_GT(id, 0);
    std::vector<int> heard;
    service().received.AddListener([&heard](int got) { heard.push_back(got); });
    // Only play passes here. The date clock has not been moved, so a reminder due 2 s ahead must
    // stay silent.
    RunEngineFor(engine(), 1.0, 0.25);
    EXPECT_EQ(toast()->shownCount, 0) << "not before its time";
    Later(std::chrono::seconds(2));
    EXPECT_EQ(toast()->shownCount, 1);
    ASSERT_NE(FindByName("Toasts/Toast"), nullptr);
    EXPECT_EQ(FindByName("Toasts/Toast/Title")->Get<Text>()->text(), "Spin time");
    EXPECT_EQ(heard, std::vector<int>{id});
    // The minute on the date clock would expose a second delivery, and the 6 s of play give the
    // toast time to disappear.
    Later(std::chrono::seconds(60), 6);
    EXPECT_EQ(toast()->shownCount, 1) << "delivered once";
    EXPECT_EQ(FindByName("Toasts/Toast"), nullptr) << "the toast went away";
}

TEST_F(NotificationTest, DueWhileClosedIsDeliveredAtTheNextStartOnce) {
    LoadScene("Launch");
    RunFrames(1);
    service().Send(
        {"Spin time", "The wheel is ready.", Now() + 2, "icon_0", "regular_notification_channel"});
    // No frame runs between this jump and the Restart, so the running game never gets to see the
    // reminder as due.
    GameClock::Advance(std::chrono::seconds(3600)); // an hour with the game closed
    Restart();
    std::vector<int> heard;
    // The listener is added before the scene loads, so it would hear a delivery made during the
    // start; the empty list proves that such a delivery shows a toast without raising the event.
    service().received.AddListener([&heard](int got) { heard.push_back(got); });
    LoadScene("Launch");
    RunFrames(2);
    EXPECT_EQ(toast()->shownCount, 1);
    EXPECT_TRUE(heard.empty()) << "it arrived while the game was closed";
    Restart();
    LoadScene("Launch");
    RunFrames(2);
    EXPECT_EQ(toast()->shownCount, 0) << "a later start does not deliver it again";
}

TEST_F(NotificationTest, TownReminderRepeatsOnlyWhenItArrivesWhileRunning) {
    LoadScene("Launch");
    RunFrames(1);
    LoadScene("Home");
    RunFrames(2);
    ASSERT_EQ(Count("Cheers!"), 1);
    LoadScene("Launch"); // the handler outlives the scene that scheduled the reminder
    RunFrames(1);
    // Exactly 8 hours brings the town reminder due, while the daily one still has 16 hours to go.
    Later(std::chrono::hours(8));
    EXPECT_EQ(Count("Cheers!"), 1) << "delivered, and the next one scheduled";
    const auto next = service().Pending();
    ASSERT_FALSE(next.empty());
    // The count alone could also mean that nothing was delivered; the new due time proves this is
    // the successor. It is due 16 hours after the start, ahead of the daily reminder at 24, and is
    // expected first in the list.
    EXPECT_EQ(next[0].def.fireAt, Now() + 8 * 3600);

    GameClock::Advance(std::chrono::hours(9)); // closed when the next one comes due
    Restart();
    LoadScene("Launch");
    RunFrames(2);
    // The 9 hours passed the successor's 8, so it was delivered at the start, and a count of zero
    // shows that this path schedules no further one.
    EXPECT_EQ(Count("Cheers!"), 0) << "delivered at the start, with no successor";
}

} // namespace
} // namespace gild::test
