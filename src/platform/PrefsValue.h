#pragma once
// One stored preference value: a 32-bit signed integer, a 32-bit float or a text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace gild {

/// The value kept under a key. The alternative held is the value's kind; setting a key
/// replaces both the value and its kind. A text is a sequence of bytes: embedded NUL bytes
/// and bytes that are not valid UTF-8 are kept exactly as given.
using PrefsValue = std::variant<int32_t, float, std::string>;

/// The longest key the store accepts, in bytes. Keys are short names ("Credit",
/// "LevelBar12"); a longer key is refused with an error line and nothing is stored.
inline constexpr std::size_t kPrefsMaxKeyBytes = 64 * 1024;

/// The longest text value the store accepts, in bytes (64 MiB). A longer text is refused
/// with an error line and the key keeps its previous value.
inline constexpr std::size_t kPrefsMaxTextBytes = 64u * 1024u * 1024u;

} // namespace gild
