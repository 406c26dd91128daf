#pragma once
// Where the kit's cipher key comes from. It is a build setting, never written in code and
// never logged:
//   1. the environment variable GILD_CIPHER_KEY, when it is set;
//   2. otherwise "cipher_key" in <content>/settings.json, when the file has it;
//   3. otherwise the kit's built-in default key.
// <content> is the game's content folder (engine/GameData.h). The key must be exactly 32
// bytes; TextCipher refuses any other length (nothing is padded or cut).

#include "slotkit/Outcome.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Vexa {

/// A key and where it came from ("GILD_CIPHER_KEY", the settings file's path, or "the
/// built-in default"), so a refusal can say where to look without showing the key.
struct CipherKeySetting {
    std::string key;
    std::string source;
};

/// The key setting from this process's environment and GameData::Content("settings.json").
Outcome<CipherKeySetting> LoadCipherKey();

/// The same from given sources: `environment` is GILD_CIPHER_KEY's value (none when
/// unset). A settings file that is missing, or has no "cipher_key", gives the default; one
/// that cannot be read or parsed, or whose "cipher_key" is not a text, is a failure.
Outcome<CipherKeySetting> LoadCipherKey(const std::optional<std::string>& environment,
                                        const std::filesystem::path& settingsFile);

} // namespace Vexa
