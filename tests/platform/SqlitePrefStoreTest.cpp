// What reaches prefs.sqlite3 and when: frame commits, Save, Close, and exact round trips.

#include "StoreTestSupport.h"

#include <engine/Log.h>
#include <platform/SqlitePrefStore.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace gild {
namespace {

namespace fs = std::filesystem;

// Drives the store against a real database file in one test directory and checks what the getters
// answer, what a second SQLite connection reads, and what a later store finds there. Log capture
// starts before a test opens its first store, so the error counts cover opening too. Tests of
// persistence let the first store go out of scope before they open the next one on the same
// directory. The odd-value suite builds on the same fixture and sends a table of keys and values
// through write, close and reopen.
class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Init({}, false);
        Log::StartCapture();
    }
    // Builds a separate store on the same directory each time, so a call made after the earlier
    // store is gone plays the next start of the game.
    std::unique_ptr<SqlitePrefStore> Open() {
        return std::make_unique<SqlitePrefStore>(SqlitePrefStoreDef{.dataDir = dir.Path()});
    }
    fs::path File() const { return dir / SqlitePrefStore::kFileName; }
    // The keys a later start would find, read through a connection of its own.
    std::vector<std::string> KeysOnDisk() const {
        return test::RawQuery(File(), "SELECT key FROM prefs ORDER BY key");
    }

    // Outlives the stores, which are locals of the test bodies, so no store is open when this is
    // destroyed.
    test::TestDir dir;
};

TEST_F(SqlitePrefStoreTest, ReopenShowsCommittedValues) {
    {
        auto store = Open();
        EXPECT_TRUE(store->IsWriting());
        store->SetInt("NewAllGold", 10000000);
        // 0.36 has no exact binary form, so the exact compare after reopening would show any
        // rounding on the way through the file.
        store->SetFloat("LevelBar2", 0.36f);
        store->SetString("LastClaimedDate", "06/01/2024 10:00:00");
        store->CommitFrame();
        // The second frame holds only this key. The three keys of the first frame must still be
        // there later, so a commit adds to the file and does not replace it.
        store->SetInt("Gems", 50);
        store->CommitFrame();
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("NewAllGold", 0), 10000000);
    EXPECT_EQ(store->GetFloat("LevelBar2", 0.f), 0.36f);
    EXPECT_EQ(store->GetString("LastClaimedDate", ""), "06/01/2024 10:00:00");
    EXPECT_EQ(store->GetInt("Gems", 0), 50);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

TEST_F(SqlitePrefStoreTest, FrameWritesAreReadableAtOnceAndReachTheFileTogetherAtFrameEnd) {
    auto store = Open();
    for (int i = 0; i < 20; ++i) {
        store->SetInt("k" + std::to_string(i), i);
        // The default of -1 is outside 0..19, so a missing key cannot pass for a stored one; a
        // default of 0 would hide a lost k0.
        EXPECT_EQ(store->GetInt("k" + std::to_string(i), -1), i);
    }
    EXPECT_EQ(store->PendingKeys(), 20u);
    EXPECT_TRUE(KeysOnDisk().empty()) << "nothing reaches the file before the frame ends";
    store->CommitFrame();
    // Read while the store is still open, so the frame has to be visible to other connections
    // without waiting for Close.
    EXPECT_EQ(KeysOnDisk().size(), 20u);
    EXPECT_EQ(store->PendingKeys(), 0u);
}

TEST_F(SqlitePrefStoreTest, RewritingAKeyInOneFrameCommitsItsLastValue) {
    {
        auto store = Open();
        store->SetInt("Credit", 1);
        // Changing the kind midway must not leave a second entry: three sets of one key count as
        // one pending key.
        store->SetString("Credit", "two");
        store->SetInt("Credit", 3);
        EXPECT_EQ(store->PendingKeys(), 1u);
        store->CommitFrame();
    }
    EXPECT_EQ(Open()->GetInt("Credit", 0), 3);
}

TEST_F(SqlitePrefStoreTest, StoringTheValueAKeyHoldsWritesNothingButAnyOtherBitsDo) {
    auto store = Open();
    store->SetInt("Score", 0);
    store->SetFloat("bar", 0.0f);
    store->SetFloat("nan", std::bit_cast<float>(0x7fc00001u));
    store->SetString("date", "d");
    store->CommitFrame();
    struct Case {
        const char* what;
        std::function<void()> set;
        size_t pending;
    };
    // The cases run in order on one store. -0.0f == 0.0f is true and a NaN never equals itself, so
    // a compare with == would report 0 pending for "-0 over +0" and 1 for "same NaN payload"; the
    // expected counts need a compare of bits and of kind.
    const Case cases[] = {
        {"same integer", [&] { store->SetInt("Score", 0); }, 0},
        {"same float", [&] { store->SetFloat("bar", 0.0f); }, 0},
        {"same NaN payload", [&] { store->SetFloat("nan", std::bit_cast<float>(0x7fc00001u)); }, 0},
        {"same text", [&] { store->SetString("date", "d"); }, 0},
        {"-0 over +0", [&] { store->SetFloat("bar", -0.0f); }, 1},
        {"other NaN payload", [&] { store->SetFloat("nan", std::bit_cast<float>(0x7fc00002u)); },
         1},
        {"same number as another kind", [&] { store->SetFloat("Score", 0.0f); }, 1},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(store->PendingKeys(), c.pending) << c.what;
        // Empties the pending set for the next case. Without it the counts would add up, and
        // "other NaN payload" would see 2 keys.
        store->CommitFrame();
    }
    EXPECT_EQ(store->GetFloat("Score", 1.f), 0.f);
    // A getter of the wrong kind answers with its default and does not convert the stored 0.0f to
    // 0.
    EXPECT_EQ(store->GetInt("Score", -1), -1) << "Score is a float now";
}

TEST_F(SqlitePrefStoreTest, SaveWritesAtOnceWithOrWithoutPendingKeys) {
    auto store = Open();
    store->SetInt("Sound", 1);
    // No CommitFrame comes first: Save itself has to write the pending key.
    store->Save();
    EXPECT_EQ(KeysOnDisk(), std::vector<std::string>{"Sound"});
    store->SetInt("Music", 0);
    store->CommitFrame();
    store->Save(); // nothing pending: flushes the frames committed before
    EXPECT_EQ(KeysOnDisk(), (std::vector<std::string>{"Music", "Sound"}));
    EXPECT_TRUE(store->IsWriting());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

TEST_F(SqlitePrefStoreTest, CloseLeavesTheDatabaseFileCompleteOnItsOwn) {
    {
        auto store = Open();
        for (int frame = 0; frame < 50; ++frame) {
            store->SetInt("frame", frame);
            store->SetString("text" + std::to_string(frame), std::string(3000, 'x'));
            store->CommitFrame();
        }
        store->SetInt("pending", 1); // written at Close
        store->Close();
        // A closed store still takes values, but the commit after this must not reach the file;
        // the copy is checked for that at the end.
        store->SetInt("afterClose", 1);
        EXPECT_EQ(store->GetInt("afterClose", 0), 1) << "still answers from memory";
        store->CommitFrame();
    }
    // Nothing may be left in the write-ahead log, or the copy below, which leaves the log behind,
    // would miss frames.
    EXPECT_EQ(test::ReadBytes(dir / "prefs.sqlite3-wal"), "");
    // Only the database file is carried to another folder.
    test::TestDir other;
    fs::copy_file(File(), other / SqlitePrefStore::kFileName);
    SqlitePrefStore copy(SqlitePrefStoreDef{.dataDir = other.Path()});
    EXPECT_EQ(copy.GetInt("frame", -1), 49);
    EXPECT_EQ(copy.GetString("text49", ""), std::string(3000, 'x'));
    EXPECT_EQ(copy.GetInt("pending", 0), 1);
    EXPECT_FALSE(copy.HasKey("afterClose"));
}

TEST_F(SqlitePrefStoreTest, FileHasTheDocumentedLayout) {
    // No key is set, so the table must come from opening alone.
    Open()->Close();
    EXPECT_EQ(test::RawQuery(File(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // SQLite keeps the text of the statement, so even a changed space between columns fails here.
    // The single row also shows that there is no other table or index.
    EXPECT_EQ(test::RawQuery(File(), "SELECT sql FROM sqlite_schema"),
              std::vector<std::string>{"CREATE TABLE prefs(key TEXT NOT NULL PRIMARY KEY, "
                                       "kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID"});
}

// Odd values: each one must come back exactly after a close and a reopen.
struct OddValue {
    // Also used as the gtest case name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string key;
    PrefsValue value;
};

// Takes unsigned char because a value such as 0xff in a list of plain char is a narrowing error
// where char is signed.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string TenMiBText() {
    std::string s(10u * 1024u * 1024u, '\0');
    for (size_t i = 0; i < s.size(); ++i) {
        // 131 is odd, so each run of 256 bytes holds every value once: the text starts 7, 138, 13.
        s[i] = static_cast<char>((i * 131u + 7u) % 256u); // every byte value, NUL included
    }
    return s;
}

// Each row runs on a store of its own, so keys such as "nan" may repeat. Strings with an inner NUL
// are given their length, since a plain literal would end at the first NUL. 0xffa00001 has the top
// fraction bit clear, which a conversion to double and back would normally set, so it shows
// whether the bits are kept.
const OddValue kOddValues[] = {
    {"EmptyKey", "", PrefsValue{int32_t{7}}},
    {"EmptyText", "t", PrefsValue{std::string()}},
    {"TenMiBText", "big", PrefsValue{TenMiBText()}},
    {"EmbeddedNul", std::string("a\0b", 3), PrefsValue{std::string("x\0y\0", 4)}},
    {"InvalidUtf8", Bytes({0xff, 0xc0, 0x80}), PrefsValue{Bytes({0xfe, 0xed, 0xc3, 0x28, 0x80})}},
    {"QuietNaNWithPayload", "nan", PrefsValue{std::bit_cast<float>(0x7fc12345u)}},
    {"NegativeNaNWithPayload", "nan", PrefsValue{std::bit_cast<float>(0xffa00001u)}},
    {"NegativeZero", "z", PrefsValue{-0.0f}},
    {"PlusInfinity", "inf", PrefsValue{std::numeric_limits<float>::infinity()}},
    {"MinusInfinity", "inf", PrefsValue{-std::numeric_limits<float>::infinity()}},
    {"SmallestDenormal", "d", PrefsValue{std::numeric_limits<float>::denorm_min()}},
    {"Int32Min", "i", PrefsValue{std::numeric_limits<int32_t>::min()}},
    {"Int32Max", "i", PrefsValue{std::numeric_limits<int32_t>::max()}},
};

// gtest would print a failing case's whole value; the name says enough.
void PrintTo(const OddValue& v, std::ostream* os) {
    *os << v.name;
}

class SqlitePrefStoreOddValueTest : public SqlitePrefStoreTest,
                                    public ::testing::WithParamInterface<OddValue> {};

// Chooses the setter by the alternative the variant holds. The last branch takes the rest for
// text, so std::get would throw if PrefsValue gained another kind.
void Set(PrefStore& store, const std::string& key, const PrefsValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

void ExpectExact(const PrefStore& store, const std::string& key, const PrefsValue& value) {
    ASSERT_TRUE(store.HasKey(key));
    if (const auto* i = std::get_if<int32_t>(&value)) {
        // The default always differs from the expected value, 1 for 0 and 0 for the others, so an
        // answer from the default fails.
        EXPECT_EQ(store.GetInt(key, *i == 0 ? 1 : 0), *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        // Compared as bits: NaN would fail an ordinary compare even when right, and -0 would pass
        // as +0.
        EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat(key, 1.f)), std::bit_cast<uint32_t>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        const std::string got = store.GetString(key, "absent");
        EXPECT_EQ(got.size(), s.size());
        EXPECT_TRUE(got == s);
    }
}

TEST_P(SqlitePrefStoreOddValueTest, RoundTripsExactlyThroughCloseAndReopen) {
    const OddValue& c = GetParam();
    {
        auto store = Open();
        Set(*store, c.key, c.value);
        // Checked before the commit as well, so a failure here points to the values in memory and
        // one after the reopen to the file.
        ExpectExact(*store, c.key, c.value);
        store->CommitFrame();
    }
    auto store = Open();
    ExpectExact(*store, c.key, c.value);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SqlitePrefStoreOddValueTest, ::testing::ValuesIn(kOddValues),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace gild
