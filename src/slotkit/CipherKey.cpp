#include "slotkit/CipherKey.h"

#include "engine/ContentFile.h"
#include "engine/GameData.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Vexa {
namespace {

// The kit's key unless the build sets another.
constexpr const char* kDefaultKey = "83715926048371592604837159260483";

std::optional<std::string> Environment(const char* name) {
    if (const char* v = std::getenv(name)) {
        return std::string(v);
    }
    return std::nullopt;
}

} // namespace

Outcome<CipherKeySetting> LoadCipherKey() {
    return LoadCipherKey(Environment("GILD_CIPHER_KEY"), gild::GameData::Content("settings.json"));
}

Outcome<CipherKeySetting> LoadCipherKey(const std::optional<std::string>& environment,
                                        const std::filesystem::path& settingsFile) {
    using Result = Outcome<CipherKeySetting>;
    if (environment) {
        return Result::Success({*environment, "GILD_CIPHER_KEY"});
    }
    std::error_code ec;
    if (!std::filesystem::exists(settingsFile, ec)) {
        return Result::Success({kDefaultKey, "the built-in default"});
    }
    std::string why;
    const auto parsed = gild::ContentFile::ReadObject(settingsFile, why);
    if (!parsed) {
        return Result::Failure(why);
    }
    const nlohmann::json& doc = *parsed;
    const auto entry = doc.find("cipher_key");
    if (entry == doc.end()) {
        return Result::Success({kDefaultKey, "the built-in default"});
    }
    if (!entry->is_string()) {
        return Result::Failure(settingsFile.string() + ": cipher_key is not a text");
    }
    return Result::Success({entry->get<std::string>(), settingsFile.string()});
}

} // namespace Vexa
