/*
 * Checks the text encryption from the raw block cipher up to the kit's key lookup. Fixed vectors
 * tie the output to AES-256 in ECB mode with PKCS#7 padding, round trips cover the block
 * boundaries, and damaged text, wrong keys and bad settings must come back as error results with a
 * telling message. The key lookup asks the environment first, then the settings file, then falls
 * back to a default. Lookup and length check are separate steps: a key can be found and still be
 * refused when a cipher is made from it. Tests that touch process-wide state undo it through a
 * fixture.
 */
#include <engine/GameData.h>
#include <engine/Log.h>
#include <slotkit/Base64.h>
#include <slotkit/CipherKey.h>
#include <slotkit/TextCipher.h>
#include <slotkit/VexaUtil.h>
#include <support/EngineFixture.h>

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using Vexa::TextCipher;

// The 32 characters are themselves the 32 key bytes; they are not hex digits to be decoded. The
// last test requires the shipped settings to hold the same text.
constexpr const char* kDefaultKey = "83715926048371592604837159260483";

// Two digits make one byte, and an odd last digit is dropped. The result is a byte container that
// may hold zero bytes, so its size counts and not a terminator. A pair that does not start with a
// hex digit makes stoi throw.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

TextCipher Cipher(std::string_view key) {
    // EXPECT is used because the fatal ASSERT macros need a function that returns void.
    const auto made = TextCipher::WithKey(key);
    EXPECT_TRUE(made) << made.error();
    return made.value();
}

// NIST SP 800-38A, F.1.5 ECB-AES256.Encrypt, block 1; the second block is the padding.
TEST(TextCipher, MatchesTheNistVector) {
    const TextCipher cipher =
        Cipher(FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"));
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto sealed = cipher.EncryptBytes(plain);
    ASSERT_TRUE(sealed) << sealed.error();
    ASSERT_EQ(sealed.value().size(), 32u) << "one block of text, one of padding";
    // In ECB mode a block's result depends only on the key and that block, so the first 16 bytes
    // can be compared with the published vector although padding follows.
    EXPECT_EQ(sealed.value().substr(0, 16), FromHex("f3eed1bdb5d2a03c064b5a7e3db181f8"));
    const auto opened = cipher.DecryptBytes(sealed.value());
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_EQ(opened.value(), plain);
}

// Made with: printf '...' | openssl enc -aes-256-ecb -K <hex of the key> -nosalt -base64 -A
TEST(TextCipher, MatchesOpensslWithTheBuildsKey) {
    struct Row {
        const char* text;
        const char* base64;
    };
    // The first literal is split before "ck" because c is a hex digit and would otherwise be read
    // as part of the \xBC escape.
    const Row rows[] = {
        {"Gildmere 777 \xE2\x98\x85 Gl\xC3\xBC"
         "ck",
         "KFPSkwL38g53V/vdxQzmKXC6DBtjBxSQ9J/+/zClOj4="},
        {"", "25K8r2rkiL7KHqB8x004xQ=="},
    };
    for (const Row& r : rows) {
        // No key is passed here: the helper finds its own. There is no random part in the output,
        // so it can be compared with a fixed text.
        const auto sealed = Vexa::VexaUtil::Encrypt(r.text);
        ASSERT_TRUE(sealed) << sealed.error();
        EXPECT_EQ(sealed.value(), r.base64) << r.text;
        const auto opened = Vexa::VexaUtil::Decrypt(r.base64);
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(opened.value(), r.text);
    }
}

TEST(TextCipher, RoundTrips) {
    const TextCipher cipher = Cipher(kDefaultKey);
    const std::string texts[] = {
        "",
        "a",
        "fifteen bytes!!",
        "sixteen bytes!!!",
        "seventeen bytes!!",
        "\xEC\x98\xA4\xED\x9B\x84 3\xEC\x8B\x9C",    // Korean
        "\xF0\x9F\x8E\xB0 jackpot \xF0\x9F\x92\x8E", // emoji
        std::string(1000, 'x') + "\n\t\"quoted\"",
    };
    for (const std::string& t : texts) {
        const auto sealed = cipher.Encrypt(t);
        ASSERT_TRUE(sealed) << sealed.error();
        // The lengths 15, 16 and 17 straddle a block edge: 15 bytes seal to 16, while 16 and 17
        // both seal to 32. A text that fills its last block gets a whole block of padding, so the
        // end of the text can be told from the padding.
        EXPECT_EQ(Vexa::DecodeBase64(sealed.value()).value().size(), (t.size() / 16 + 1) * 16)
            << "PKCS#7 always adds padding";
        const auto opened = cipher.Decrypt(sealed.value());
        ASSERT_TRUE(opened) << opened.error();
        EXPECT_EQ(opened.value(), t);
    }
}

TEST(TextCipher, UnreadableInputIsAnError) {
    const TextCipher cipher = Cipher(kDefaultKey);
    const std::string good = cipher.Encrypt("4200 credits").value();
    std::string damaged = good;
    // The replacement is still a valid base64 character, so decoding succeeds and the fault
    // appears only after decryption. The 12-byte text fits one block, so the changed byte
    // scrambles the padding too.
    damaged[3] = damaged[3] == 'A' ? 'B' : 'A';
    std::string wrapped = good;
    wrapped.insert(8, "\r\n ");
    struct Row {
        std::string input;
        const char* says;
    };
    // The rows follow the stages of reading: alphabet and '=' placement, then the decoded size,
    // then the padding. Four characters without '=' decode to three bytes, which is no whole
    // block.
    const Row rows[] = {
        {"not base64!", "outside the alphabet"},
        {"QUJD=", "multiple of four"},
        {"QU=D", "'=' before the end"},
        {"====", "'=' before the end"},
        {"", "not a whole number of 16-byte blocks"},
        {"QUJD", "not a whole number of 16-byte blocks"},
        {damaged, "wrong key"},
    };
    for (const Row& r : rows) {
        const auto got = cipher.Decrypt(r.input);
        ASSERT_FALSE(got) << "\"" << r.input << "\" decrypted to " << got.value();
        EXPECT_NE(got.error().find(r.says), std::string::npos) << r.input << ": " << got.error();
    }
    EXPECT_EQ(cipher.Decrypt(wrapped).value_or("?"), "4200 credits") << "line breaks are skipped";

    // The bytes FF and FE never occur in UTF-8, so sealing fails before there is anything to
    // decrypt.
    const auto notText = cipher.Encrypt("\xFF\xFE");
    ASSERT_FALSE(notText);
    EXPECT_NE(notText.error().find("not UTF-8"), std::string::npos);
}

// A wrong key almost always breaks the padding; when the padding survives by chance the
// bytes are still not text. Every one of these keys must be refused, none may "succeed".
TEST(TextCipher, WrongKeysAreErrors) {
    const TextCipher right = Cipher(kDefaultKey);
    const std::string sealed = right.Encrypt("the player's saved balance: 123456").value();
    for (int i = 0; i < 200; ++i) {
        std::string key = kDefaultKey;
        // Each key differs from the right one in a single byte: i picks the position by i % 32 and
        // the letter by i / 32, so 33 puts 'b' at position 1. The right key has only digits, so a
        // letter is a real change.
        key[static_cast<size_t>(i % 32)] = static_cast<char>('a' + i / 32);
        const auto got = Cipher(key).Decrypt(sealed);
        ASSERT_FALSE(got) << "key " << i << " decrypted to " << got.value();
        EXPECT_NE(got.error().find("wrong key"), std::string::npos) << got.error();
    }
}

TEST(TextCipher, KeysMustBeThirtyTwoBytes) {
    const std::string keys[] = {"", "short", std::string(kDefaultKey) + "9",
                                std::string(kDefaultKey).substr(1),
                                std::string(31, 'k') + "\xC3\xA9"}; // 32 characters, 33 bytes
    for (const std::string& key : keys) {
        const auto made = TextCipher::WithKey(key);
        ASSERT_FALSE(made) << key;
        // The message gives the length in bytes, so the last key is reported as 33 although it has
        // 32 characters.
        EXPECT_NE(made.error().find("it has " + std::to_string(key.size())), std::string::npos)
            << made.error();
        // An empty search text is found at position 0 of any string, so the check can't be made
        // for an empty key.
        if (!key.empty()) {
            EXPECT_EQ(made.error().find(key), std::string::npos) << "the key must not be shown";
        }
    }
}

// Gives each test its own directory and afterwards clears the variable and the game data root.
// Both belong to the process, so a value left behind would change the key that later tests find.
class CipherKeyTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = gild::test::MakeTempDir("gild-key"); }
    void TearDown() override {
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of the teardown.
        std::filesystem::remove_all(dir_, ec);
        unsetenv("GILD_CIPHER_KEY");
        gild::GameData::Reset();
    }
    std::filesystem::path Settings(const std::string& text) {
        const auto file = dir_ / "settings.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller reads it.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path dir_;
};

TEST_F(CipherKeyTest, SourcesInOrder) {
    const std::string fromFile(32, 'f');
    const std::string fromEnv(32, 'e');
    struct Row {
        const char* what;
        // None means the variable is not set; an empty text means it is set, and then it still
        // wins over the file.
        std::optional<std::string> environment;
        std::optional<std::string> settings; // none: no file
        std::string key;
        const char* source;
    };
    const Row rows[] = {
        {"the environment wins", fromEnv, R"({"cipher_key": ")" + fromFile + R"("})", fromEnv,
         "GILD_CIPHER_KEY"},
        {"an empty variable is still set", std::string(), std::nullopt, "", "GILD_CIPHER_KEY"},
        {"the settings file", std::nullopt, R"({"cipher_key": ")" + fromFile + R"("})", fromFile,
         "settings.json"},
        {"a file without the key", std::nullopt, R"({"other": 1})", kDefaultKey, "default"},
        {"no file", std::nullopt, std::nullopt, kDefaultKey, "default"},
    };
    for (const Row& r : rows) {
        // The rows share one directory, so a file left by the row before would be read in the rows
        // that expect none.
        std::filesystem::remove(dir_ / "settings.json");
        const auto file = r.settings ? Settings(*r.settings) : dir_ / "settings.json";
        const auto got = Vexa::LoadCipherKey(r.environment, file);
        ASSERT_TRUE(got) << r.what << ": " << got.error();
        EXPECT_EQ(got.value().key, r.key) << r.what;
        EXPECT_NE(got.value().source.find(r.source), std::string::npos) << r.what;
    }
}

TEST_F(CipherKeyTest, BrokenSettingsAreErrors) {
    struct Row {
        const char* settings;
        const char* says;
    };
    // A settings file that is present but unusable must not fall back to the default key. The
    // second row is valid JSON, only not an object, and the number in the third is not converted
    // to text.
    const Row rows[] = {
        {"{ not json", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {R"({"cipher_key": 12345})", "not a text"},
    };
    for (const Row& r : rows) {
        const auto got = Vexa::LoadCipherKey(std::nullopt, Settings(r.settings));
        ASSERT_FALSE(got) << r.settings;
        EXPECT_NE(got.error().find(r.says), std::string::npos) << got.error();
        EXPECT_NE(got.error().find("settings.json"), std::string::npos) << got.error();
    }
}

TEST_F(CipherKeyTest, ReadsTheProcessEnvironment) {
    const std::string fromFile(32, 'f');
    std::filesystem::create_directories(dir_ / "content");
    std::ofstream(dir_ / "content" / "settings.json") << R"({"cipher_key": ")" + fromFile + R"("})";
    gild::GameData::Use(dir_);
    // Without arguments the lookup reads the process variable and content/settings.json under the
    // game data root. This first load needs the variable to be unset.
    EXPECT_EQ(Vexa::LoadCipherKey().value().key, fromFile);
    setenv("GILD_CIPHER_KEY", "from the environment", 1);
    // The new value shows at once, so the lookup does not hold on to its earlier answer. The text
    // has 20 bytes and is returned as it is, because length is checked only when a cipher is made.
    EXPECT_EQ(Vexa::LoadCipherKey().value().key, "from the environment");
}

// The shipped settings hold the kit's default key, and nothing ever logs it.
TEST(TextCipher, ShippedSettingsAndNoKeyInTheLog) {
    gild::Log::Init({}, false);
    // Capturing has to start before the key is loaded, or lines logged during the load would
    // escape the check.
    gild::Log::StartCapture();
    const auto setting =
        Vexa::LoadCipherKey(std::nullopt, gild::GameData::Content("settings.json"));
    ASSERT_TRUE(setting) << setting.error();
    EXPECT_EQ(setting.value().key, kDefaultKey);
    ASSERT_TRUE(Vexa::VexaUtil::Encrypt("x"));
    // Three characters are not whole base64, so this takes the failing path, where an error
    // message might be tempted to quote the key.
    ASSERT_FALSE(Vexa::VexaUtil::Decrypt("bad"));
    for (const gild::LoggedLine& line : gild::Log::Captured()) {
        EXPECT_EQ(line.text.find(kDefaultKey), std::string::npos) << line.text;
    }
}

} // namespace
