/*
 * Checks the names of stored keys and the arithmetic on stored balances. The wallet tests put an
 * in-memory store behind the process-wide Prefs, change values through the saved functions and
 * read several back by literal key, so a renamed key fails as well as a wrong sum.
 */
#include "shell/SavedKeys.h"

#include "platform/MemoryPrefStore.h"
#include "platform/Prefs.h"

#include <climits>
#include <gtest/gtest.h>

namespace gild {
namespace {

// The number is not at the end of each name: 3 gives Game3Bar, while DayClaimed puts an underscore
// before it.
TEST(SavedKeys, NumberedKeysPutPlainDecimalAfterTheFixedPart) {
    struct Case {
        std::string name;
        std::string want;
    };
    const Case cases[] = {
        {saved::LevelBar.NameOf(12), "LevelBar12"},
        {saved::LevelBar.NameOf(1), "LevelBar1"},
        {saved::GameBar.NameOf(3), "Game3Bar"},
        {saved::GameLevel.NameOf(4), "Game4Level"},
        {saved::lock.NameOf(2), "lock2"},
        {saved::DayClaimed.NameOf(0), "DayClaimed_0"},
        {saved::LastCollectedTime.NameOf(3), "LastCollectedTime3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, c.want);
    }
}

class WalletChange : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Install(&store_); }
    // The store dies with the fixture, so Prefs has to let go of it first.
    void TearDown() override { Prefs::Install(nullptr); }
    MemoryPrefStore store_;
};

TEST_F(WalletChange, ReadsWithTheReadersDefaultAddsAndStores) {
    // Nothing stored: the town's first income starts from its own default.
    EXPECT_EQ(saved::AddTo(saved::Credit, saved::Credit.town, 25), 1025);
    EXPECT_EQ(Prefs::GetInt("Credit", -1), 1025);
    // Stored: the reader's default no longer matters.
    EXPECT_EQ(saved::AddTo(saved::Credit, saved::Credit.zombieSlot, -1000), 25);
}

TEST_F(WalletChange, StopsAtTheEndsOfTheRangeInsteadOfWrapping) {
    // The amount is 64 bits wide while the balance is 32: 2000000000 + 2000000000 = 4000000000 is
    // past INT32_MAX and must stop at 2147483647.
    struct Case {
        int32_t balance;
        int64_t amount;
        int32_t want;
    };
    const Case cases[] = {
        {INT32_MAX - 5, 100, INT32_MAX},
        {INT32_MIN + 5, -100, INT32_MIN},
        {2000000000, 2000000000, INT32_MAX},
        {10, INT64_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        // With a balance stored, the default of 0 passed to AddTo plays no part.
        Prefs::SetInt("NewAllGold", c.balance);
        EXPECT_EQ(saved::AddTo(saved::NewAllGold, 0, c.amount), c.want)
            << c.balance << " + " << c.amount;
        EXPECT_EQ(Prefs::GetInt("NewAllGold"), c.want);
    }
}

// Both spellings are written before either is read, so a store that ignored case would give back
// the later value, 0 for Sound and 6 for LastScene.
TEST_F(WalletChange, KeysDifferingOnlyInCaseAreTwoKeys) {
    saved::Set(saved::Sound, 1);
    saved::Set(saved::sound, 0);
    saved::Set(saved::LastScene, 1);
    saved::Set(saved::lastscene, 6);
    EXPECT_EQ(saved::Get(saved::Sound, -1), 1);
    EXPECT_EQ(saved::Get(saved::sound, -1), 0);
    EXPECT_EQ(saved::Get(saved::LastScene, -1), 1);
    EXPECT_EQ(saved::Get(saved::lastscene, -1), 6);
}

} // namespace
} // namespace gild
