#pragma once
// Parsing of the kit's comma-separated number texts ("5,5,5,0,0" weights and rewards).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa {

/// Splits `text` at every ','; an empty text gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view text);

/// Parses a decimal int32 with optional sign and white space around it.
/// Throws std::invalid_argument naming the text when it is not a number, and
/// std::out_of_range when it does not fit in 32 bits.
int32_t ParseInt32(std::string_view text);

} // namespace Vexa
