// The reminder tables as a later start finds them: rows by their own 64-bit ids, and a
// table of many due reminders delivered a bounded number at a time.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/DesktopNotifier.h>
#include <platform/SqliteNotifications.h>
#include <platform/SqlitePrefStore.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace gild {
namespace {

namespace fs = std::filesystem;

// Checks which reminders SqliteNotifications lists, delivers and refuses to schedule, with its
// clock fixed at this time so that a row is due or not by its fire_at alone. The fixture first
// creates the store file and registers the channel that the rows use; tests then insert rows by
// plain SQL, open the object under test and read the delivered flags back from the file. The last
// test stands apart: it changes the environment to see how DesktopNotifier behaves without a
// session bus.
constexpr int64_t kNow = 1'000'000;

class SqliteNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Init({}, false);
        SqlitePrefStore store(SqlitePrefStoreDef{.dataDir = dir.Path()});
        store.SetInt("NewAllGold", 5);
        store.Close();
        // This object is gone at the end of the statement, so the tests work with a channel
        // registered by an earlier one.
        Open()->RegisterChannel({"daily_reward_channel", "Daily", "", {}});
    }
    std::unique_ptr<SqliteNotifications> Open() {
        std::string error;
        auto n = SqliteNotifications::OpenExisting(
            {.file = file, .clock = [] { return kNow; }, .desktop = false}, error);
        EXPECT_NE(n, nullptr) << error;
        return n;
    }
    // Adds a reminder with this id straight to the file, as another version or an edit
    // of the file could have left it.
    void AddRow(int64_t id, int64_t fireAt) {
        ASSERT_EQ(test::RawExec(file, "INSERT INTO notify_scheduled(id, channel, title, body, "
                                      "icon, fire_at) VALUES(" +
                                          std::to_string(id) + ", 'daily_reward_channel', 't" +
                                          std::to_string(id) + "', 'b', 'i', " +
                                          std::to_string(fireAt) + ")"),
                  0);
    }
    std::string Delivered(int64_t id) {
        const auto rows = test::RawQuery(
            file, "SELECT delivered FROM notify_scheduled WHERE id = " + std::to_string(id));
        // "absent" keeps a missing row apart from one that is merely undelivered, "0".
        return rows.empty() ? "absent" : rows.front();
    }
    test::TestDir dir;
    fs::path file = dir / SqlitePrefStore::kFileName;
};

TEST_F(SqliteNotificationsTest, RemindersAreReadAndClaimedByTheirWhole64BitId) {
    // Cut to 32 signed bits, 2^32 + 5 becomes 5, 2^31 + 7 becomes -2147483641 and INT64_MAX
    // becomes -1, so a shortened id would hit the other row of its pair.
    const struct {
        int64_t due;   // a reminder that has come due
        int64_t later; // one that has not, whose id is the due one's cut to 32 bits
    } cases[] = {
        {(int64_t{1} << 32) + 5, 5},
        {(int64_t{1} << 31) + 7, INT64_C(-2147483641)},
        {INT64_MAX, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.due);
        AddRow(c.due, kNow - 10);
        AddRow(c.later, kNow + 3600);
        auto n = Open();
        std::vector<int64_t> pending;
        for (const auto& p : n->Pending()) {
            pending.push_back(p.id);
        }
        // The due reminder comes first although its id is the larger one: the order follows the
        // time, not the id.
        EXPECT_EQ(pending, (std::vector<int64_t>{c.due, c.later}));
        EXPECT_EQ(n->Deliver(), 1);
        EXPECT_EQ(Delivered(c.due), "1");
        EXPECT_EQ(Delivered(c.later), "0") << "a reminder not yet due was marked delivered";
        ASSERT_EQ(test::RawExec(file, "DELETE FROM notify_scheduled"), 0);
    }
}

TEST_F(SqliteNotificationsTest, SendNeverHandsOutAnIdThatNamesAnotherReminder) {
    // The id after this one, 2147483648, no longer fits in an int.
    AddRow(INT_MAX, kNow + 3600);
    auto n = Open();
    Log::StartCapture();
    EXPECT_EQ(n->Send({"Later", "x", kNow + 60, "i", "daily_reward_channel"}), 0);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "not scheduled"), 1);
    EXPECT_EQ(n->Pending().size(), 1u) << "the refused reminder is not kept";
}

TEST_F(SqliteNotificationsTest, ManyDueRemindersAreDeliveredABoundedNumberAtATime) {
    // Rows 1 to 100000 fire at 1001 to 101000, all before kNow, so every one is due and id order
    // is also time order.
    ASSERT_EQ(test::RawExec(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM "
                                  "n WHERE i < 100000) INSERT INTO notify_scheduled(id, channel, "
                                  "title, body, icon, fire_at) SELECT i, 'daily_reward_channel', "
                                  "'t', 'b', 'i', 1000 + i FROM n"),
              0);
    auto n = Open();
    int shown = 0;
    n->shown.AddListener([&shown](const NotificationDef&) { ++shown; });
    EXPECT_EQ(n->Deliver(), SqliteNotifications::kDeliverAtOnce);
    EXPECT_EQ(shown, SqliteNotifications::kDeliverAtOnce);
    EXPECT_EQ(Delivered(1), "1") << "soonest first";
    EXPECT_EQ(Delivered(SqliteNotifications::kDeliverAtOnce + 1), "0") << "the rest wait";
    // The first batch is marked delivered, so this call moves on to the next ids instead of
    // repeating it.
    EXPECT_EQ(n->Deliver(), SqliteNotifications::kDeliverAtOnce);
    EXPECT_EQ(Delivered(SqliteNotifications::kDeliverAtOnce + 1), "1");

    Log::StartCapture();
    // Two batches have gone, yet 100000 less twice kDeliverAtOnce still wait, which is enough for
    // a new reminder to be refused with 0.
    EXPECT_EQ(n->Send({"More", "x", kNow + 60, "i", "daily_reward_channel"}), 0)
        << "the table holds more waiting reminders than it keeps";
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "waiting already"), 1);
}

// Sets an environment variable for the test's lifetime (nullptr: unset).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the text getenv points to may change or vanish once the variable is
            // set again.
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was unset before is unset again, not left as an empty string.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DesktopNotifierTest, WithoutASessionBusNothingIsStartedAndTheLogSaysWhy) {
    Log::Init({}, false);
    test::TestDir runtime; // no bus socket in it
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    // Declared after `runtime`, so the variable is restored before the directory it points to is
    // removed.
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.Path().c_str());
    Log::StartCapture();
    DesktopNotifier notifier;
    EXPECT_FALSE(notifier.Post("Your daily reward is ready", "Claim your free coins now!"));
    EXPECT_FALSE(notifier.Post("again", "logged once"));
    // Both posts fail, but the warning is counted once over the two calls.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "no session bus"), 1);
}

} // namespace
} // namespace gild
