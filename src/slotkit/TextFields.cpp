/*
 * Cuts a comma-separated text into fields and turns one such field into an int32. The fields are
 * views into the caller's text, which must outlive them, and they keep their white space, since
 * trimming is left to ParseInt32.
 */
#include "slotkit/TextFields.h"

#include <charconv>
#include <stdexcept>

namespace Vexa {

std::vector<std::string_view> SplitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        // After a trailing comma start equals the text's size, which substr still accepts: "5,"
        // gives "5" and one empty field.
        start = comma + 1;
    }
}

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

int32_t ParseInt32(std::string_view text) {
    std::string_view digits = Trim(text);
    // from_chars takes a leading '-' but not '+'; a designer's "+5" is still a number.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // Without this check "+-5" would lose its plus and parse as -5.
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            throw std::invalid_argument("\"" + std::string(text) + "\" is not a whole number");
        }
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw std::out_of_range("\"" + std::string(text) + "\" does not fit in 32 bits");
    }
    // from_chars stops at the first character it cannot use: "5x" yields 5 with end short of the
    // text, and the end test rejects it.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        throw std::invalid_argument("\"" + std::string(text) + "\" is not a whole number");
    }
    return value;
}

} // namespace Vexa
