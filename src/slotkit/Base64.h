#pragma once
// Standard Base64 (RFC 4648 alphabet A-Z a-z 0-9 + /, '=' padding), as the kit's cipher
// texts are written.

#include "slotkit/Outcome.h"

#include <string>
#include <string_view>

namespace Vexa {

/// The Base64 text of `bytes`, padded to a multiple of four characters.
std::string EncodeBase64(std::string_view bytes);

/// The bytes of a Base64 text. Spaces, tabs and line breaks between characters are
/// skipped; anything else outside the alphabet, a length that is not a multiple of four,
/// or padding anywhere but at the end is a failure that says what and where.
Outcome<std::string> DecodeBase64(std::string_view text);

} // namespace Vexa
