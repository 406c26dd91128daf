// The static facade the game calls: its defaults and its forwarding to the installed store.

#include <platform/MemoryPrefStore.h>
#include <platform/Prefs.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gild {
namespace {

using ::testing::Return;

// Calls the static Prefs functions and checks that they reach whichever store is installed, with a
// built-in store serving when there is none. The mock checks the exact arguments passed on, and a
// second memory store shows that values stay with the store they were written to. The installed
// store is state shared by the whole process, so a test that installs a local one must install
// null again before that object goes out of scope.
class MockPrefStore : public PrefStore {
public:
    MOCK_METHOD(int32_t, GetInt, (const std::string&, int32_t), (const, override));
    MOCK_METHOD(void, SetInt, (const std::string&, int32_t), (override));
    MOCK_METHOD(float, GetFloat, (const std::string&, float), (const, override));
    MOCK_METHOD(void, SetFloat, (const std::string&, float), (override));
    MOCK_METHOD(std::string, GetString, (const std::string&, const std::string&),
                (const, override));
    MOCK_METHOD(void, SetString, (const std::string&, const std::string&), (override));
    MOCK_METHOD(bool, HasKey, (const std::string&), (const, override));
    MOCK_METHOD(void, Save, (), (override));
    MOCK_METHOD(void, CommitFrame, (), (override));
    MOCK_METHOD(void, Close, (), (override));
};

TEST(PrefsTest, WorksBeforeAnyStoreIsInstalled) {
    EXPECT_EQ(Prefs::GetInt("Credit"), 0);
    EXPECT_EQ(Prefs::GetFloat("LevelBar1"), 0.f);
    EXPECT_EQ(Prefs::GetString("TIMER_KEY"), "");
    // With no store installed the write is still kept, in the built-in store, and can be read
    // back.
    Prefs::SetInt("Login", 1);
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("Login"), 1);
    EXPECT_TRUE(Prefs::HasKey("Login"));
}

TEST(PrefsTest, ForwardsEveryCallWithTheGameDefaults) {
    MockPrefStore mock;
    Prefs::Install(&mock);
    // The calls below that give no default must arrive with 0, 0.f and an empty text, while the
    // explicit 1 for "lastscene" must pass through unchanged.
    EXPECT_CALL(mock, GetInt("Credit", 0)).WillOnce(Return(5));
    EXPECT_CALL(mock, GetFloat("Credit", 0.f)).WillOnce(Return(5.f));
    EXPECT_CALL(mock, GetString("TIMER_KEY", "")).WillOnce(Return("t"));
    EXPECT_CALL(mock, GetInt("lastscene", 1)).WillOnce(Return(1));
    EXPECT_CALL(mock, SetInt("Gems", 50));
    EXPECT_CALL(mock, SetFloat("LevelBar2", 0.5f));
    EXPECT_CALL(mock, SetString("TIMER_KEY", "x"));
    EXPECT_CALL(mock, HasKey("MusicVolume")).WillOnce(Return(true));
    EXPECT_CALL(mock, Save());
    EXPECT_EQ(Prefs::GetInt("Credit"), 5);
    EXPECT_EQ(Prefs::GetFloat("Credit"), 5.f);
    EXPECT_EQ(Prefs::GetString("TIMER_KEY"), "t");
    EXPECT_EQ(Prefs::GetInt("lastscene", 1), 1);
    Prefs::SetInt("Gems", 50);
    Prefs::SetFloat("LevelBar2", 0.5f);
    Prefs::SetString("TIMER_KEY", "x");
    EXPECT_TRUE(Prefs::HasKey("MusicVolume"));
    Prefs::Save();
    EXPECT_EQ(&Prefs::Store(), &mock);
    // The mock is destroyed at the end of this test, so the facade has to let go of it first.
    Prefs::Install(nullptr);
}

TEST(PrefsTest, InstallingNullGoesBackToTheBuiltInStoreWithItsValues) {
    Prefs::SetInt("NewAllGold", 10000000);
    MemoryPrefStore other;
    Prefs::Install(&other);
    // The value is hidden, not lost: other has never seen this key, and the built-in store returns
    // it once null is installed.
    EXPECT_FALSE(Prefs::HasKey("NewAllGold"));
    Prefs::SetInt("Gems", 3);
    Prefs::Install(nullptr);
    EXPECT_EQ(Prefs::GetInt("NewAllGold"), 10000000);
    // "Gems" was written while other was installed, so it exists only there; switching stores
    // copies nothing.
    EXPECT_FALSE(Prefs::HasKey("Gems"));
    EXPECT_EQ(other.GetInt("Gems", 0), 3);
}

} // namespace
} // namespace gild
