// The read and write rules every PrefStore shares, run against each implementation.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/MemoryPrefStore.h>
#include <platform/SqlitePrefStore.h>

#include <gtest/gtest.h>
#include <memory>

namespace gild {
namespace {

// Runs one set of read and write checks against an in-memory store and an SQLite store, so that
// code written for one behaves the same on the other. A maker turns a temporary directory into a
// PrefStore, and the fixture builds a fresh store with it before each test. A key holds one value
// of one kind, and reading it as another kind gives the caller's default, except that a float read
// converts an integer.
struct MemoryMaker {
    std::unique_ptr<PrefStore> Make(const test::TestDir&) {
        return std::make_unique<MemoryPrefStore>();
    }
};

struct SqliteMaker {
    std::unique_ptr<PrefStore> Make(const test::TestDir& dir) {
        return std::make_unique<SqlitePrefStore>(SqlitePrefStoreDef{.dataDir = dir.Path()});
    }
};

// Maker is default-constructed in SetUp and needs only a Make that takes the directory, so a
// further store joins by adding its maker to Stores.
template <class Maker>
class PrefStoreSemanticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Init({}, false);
        // Capture has to be on before a test uses the store, since the oversized key test counts
        // the error lines.
        Log::StartCapture();
        store = Maker{}.Make(dir);
    }
    // Declared before store and therefore destroyed after it, so the directory object outlives a
    // store that works inside it.
    test::TestDir dir;
    std::unique_ptr<PrefStore> store;
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(PrefStoreSemanticsTest, Stores);

TYPED_TEST(PrefStoreSemanticsTest, AbsentKeyYieldsEachReadersOwnDefault) {
    // The fixture is a template, so its members are found only through this->.
    PrefStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("Credit"));
    EXPECT_EQ(s.GetInt("Credit", 1000), 1000);
    // The same key with another default: the fallback belongs to the call, and the 1000 given
    // before was not stored.
    EXPECT_EQ(s.GetInt("Credit", 0), 0);
    EXPECT_EQ(s.GetFloat("LevelBar3", 0.25f), 0.25f);
    EXPECT_EQ(s.GetString("TIMER_KEY", "now"), "now");
    EXPECT_FALSE(s.HasKey("Credit")) << "a read must not create the key";
}

TYPED_TEST(PrefStoreSemanticsTest, EachKindReadsBackWhatWasSet) {
    PrefStore& s = *this->store;
    s.SetInt("NewAllGold", 10000000);
    s.SetFloat("LevelBar1", 0.04f);
    s.SetString("LastClaimedDate", "2024-06-01 10:00:00");
    EXPECT_EQ(s.GetInt("NewAllGold", 0), 10000000);
    // An exact comparison is right even if a store keeps doubles, because a float widened to
    // double and narrowed again is unchanged.
    EXPECT_EQ(s.GetFloat("LevelBar1", 0.f), 0.04f);
    EXPECT_EQ(s.GetString("LastClaimedDate", ""), "2024-06-01 10:00:00");
    EXPECT_TRUE(s.HasKey("NewAllGold"));
    EXPECT_TRUE(s.HasKey("LevelBar1"));
    EXPECT_TRUE(s.HasKey("LastClaimedDate"));
}

TYPED_TEST(PrefStoreSemanticsTest, KeysDifferingOnlyInCaseAreDifferentKeys) {
    PrefStore& s = *this->store;
    s.SetInt("Sound", 1);
    s.SetInt("sound", 0);
    s.SetInt("LastScene", 1);
    EXPECT_EQ(s.GetInt("Sound", -1), 1);
    EXPECT_EQ(s.GetInt("sound", -1), 0);
    EXPECT_EQ(s.GetInt("LastScene", -1), 1);
    // This spelling was not set, only "LastScene" was, so a lookup that folds case would fail
    // here.
    EXPECT_FALSE(s.HasKey("lastscene"));
    EXPECT_FALSE(s.HasKey("SOUND"));
}

TYPED_TEST(PrefStoreSemanticsTest, FloatReadOfIntegerKeyConvertsTheInteger) {
    PrefStore& s = *this->store;
    s.SetInt("Credit", 123456);
    EXPECT_EQ(s.GetFloat("Credit", 1000.f), 123456.f);
    s.SetInt("Credit", -7);
    EXPECT_EQ(s.GetFloat("Credit", 1000.f), -7.f);
    // Past 2^24 the nearest float is returned.
    s.SetInt("Credit", 16777217);
    // 16777217 is 2^24 + 1 and lies halfway between two floats; the tie goes to the even one,
    // 16777216. The rounding happens on the read, so GetInt still sees the exact number.
    EXPECT_EQ(s.GetFloat("Credit", 1000.f), 16777216.f);
    EXPECT_EQ(s.GetInt("Credit", 0), 16777217) << "the integer itself is unchanged";
}

TYPED_TEST(PrefStoreSemanticsTest, ReadsOfAnotherKindYieldTheDefault) {
    PrefStore& s = *this->store;
    s.SetFloat("bar", 0.5f);
    s.SetString("date", "12");
    s.SetInt("gold", 5);
    struct Case {
        const char* what;
        bool gotDefault;
    };
    // The defaults can't be mistaken for conversions: "12" would parse to 12 and 0.5 would
    // truncate to 0, so -1 can only be the default.
    const Case cases[] = {
        {"int read of a float key", s.GetInt("bar", -1) == -1},
        {"int read of a text key", s.GetInt("date", -1) == -1},
        {"float read of a text key", s.GetFloat("date", -1.f) == -1.f},
        {"text read of an int key", s.GetString("gold", "def") == "def"},
        {"text read of a float key", s.GetString("bar", "def") == "def"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.gotDefault) << c.what;
    }
    // A read of the wrong kind leaves the key in place.
    EXPECT_TRUE(s.HasKey("bar") && s.HasKey("date") && s.HasKey("gold"));
}

TYPED_TEST(PrefStoreSemanticsTest, SettingAKeyReplacesItsValueAndKind) {
    PrefStore& s = *this->store;
    s.SetInt("k", 3);
    s.SetString("k", "three");
    // After a change of kind, the reader of the old kind is back to its default, so no earlier
    // value lingers beside the new one.
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k", ""), "three");
    s.SetFloat("k", 3.5f);
    EXPECT_EQ(s.GetString("k", "gone"), "gone");
    EXPECT_EQ(s.GetFloat("k", 0.f), 3.5f);
    s.SetInt("k", 4);
    EXPECT_EQ(s.GetInt("k", -1), 4);
}

TYPED_TEST(PrefStoreSemanticsTest, OversizedKeyIsRefusedWithAnErrorLine) {
    PrefStore& s = *this->store;
    // One byte over the limit: the write is dropped, the key stays absent and exactly one error
    // line appears. A key of exactly the limit, below, is accepted.
    const std::string key(kPrefsMaxKeyBytes + 1, 'k');
    s.SetInt(key, 1);
    EXPECT_FALSE(s.HasKey(key));
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "refused"), 1);
    const std::string longest(kPrefsMaxKeyBytes, 'k');
    s.SetInt(longest, 2);
    EXPECT_EQ(s.GetInt(longest, 0), 2);
}

} // namespace
} // namespace gild
