/*
 * Converts between bytes and Base64 text, three bytes to four symbols of six bits each. Encoding
 * packs each group into a 24-bit number and reads it off from the top. Decoding first strips white
 * space and checks symbols, length and padding, so the final loop can rebuild bytes without
 * further checks.
 */
#include "slotkit/Base64.h"

#include <array>
#include <cstdint>

namespace Vexa {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int kNotInAlphabet = -1;

// Inverts kAlphabet at compile time, with one entry per byte value so any character can be looked
// up without a range check.
constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> table{};
    for (int& v : table) {
        v = kNotInAlphabet;
    }
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // "Man" packs to 0x4D616E, whose six-bit parts 19, 22, 5 and 46 give "TWFu". The unsigned
        // casts stop bytes above 0x7f from sign-extending over their neighbours.
        const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += kAlphabet[v >> 6 & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes may be left; the missing ones count as zero bits and '=' marks them, so "M"
    // becomes "TQ==".
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) {
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

Outcome<std::string> DecodeBase64(std::string_view text) {
    std::string symbols;
    symbols.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSpace(c)) {
            continue;
        }
        if (c != '=' && kDecode[static_cast<unsigned char>(c)] == kNotInAlphabet) {
            // The position counts from 0 in the original text, white space included.
            return Outcome<std::string>::Failure("not Base64: character " + std::to_string(i) +
                                                 " is outside the alphabet");
        }
        symbols += c;
    }
    // Checked after white space is gone, so wrapped lines do not matter. Empty text passes and
    // decodes to no bytes.
    if (symbols.size() % 4 != 0) {
        return Outcome<std::string>::Failure("not Base64: " + std::to_string(symbols.size()) +
                                             " characters, not a multiple of four");
    }
    const size_t padding = symbols.ends_with("==") ? 2 : symbols.ends_with('=') ? 1 : 0;
    // "A=B=" has one padding sign at the end but its first '=' at 1, before 3, so it fails.
    // Without any '=', find gives npos, which is never smaller.
    if (symbols.find('=') < symbols.size() - padding) {
        return Outcome<std::string>::Failure("not Base64: '=' before the end");
    }
    std::string out;
    out.reserve(symbols.size() / 4 * 3);
    for (size_t i = 0; i < symbols.size(); i += 4) {
        uint32_t v = 0;
        int count = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = symbols[i + k];
            if (c != '=') {
                // The shifts are 18, 12, 6 and 0 for k = 0 to 3, mirroring the encoder.
                v |= static_cast<uint32_t>(kDecode[static_cast<unsigned char>(c)]) << (18 - 6 * k);
                ++count;
            }
        }
        out += static_cast<char>(v >> 16 & 0xFF);
        // Two real symbols carry one byte, three carry two and four carry three, so padding adds
        // no bytes to the output.
        if (count > 2) {
            out += static_cast<char>(v >> 8 & 0xFF);
        }
        if (count > 3) {
            out += static_cast<char>(v & 0xFF);
        }
    }
    return Outcome<std::string>::Success(std::move(out));
}

} // namespace Vexa
