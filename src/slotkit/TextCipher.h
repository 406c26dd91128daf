#pragma once
// TextCipher: the kit's text cipher. A text's UTF-8 bytes are encrypted with AES-256 in
// ECB mode with PKCS#7 padding and written as standard Base64; decryption reverses it.
// OpenSSL's libcrypto does the AES.
//
// ECB encrypts equal 16-byte blocks to equal blocks, so it hides the content of a text
// but not its repetitions; the kit uses it only to keep saved texts from being read or
// edited by hand, which is all it can give.

#include "slotkit/Outcome.h"

#include <array>
#include <string>
#include <string_view>

namespace Vexa {

class TextCipher {
public:
    static constexpr size_t kKeyBytes = 32;

    /// A cipher with `key` as the 256-bit key: exactly 32 bytes (32 ASCII characters), or
    /// a failure that gives the length found (never the key).
    static Outcome<TextCipher> WithKey(std::string_view key);

    TextCipher(const TextCipher&) = default;
    TextCipher& operator=(const TextCipher&) = default;
    /// Wipes the key from memory.
    ~TextCipher();

    /// The Base64 cipher text of `text`. The text must be UTF-8 (so that Decrypt can give
    /// it back); the empty text gives one block of padding.
    Outcome<std::string> Encrypt(std::string_view text) const;
    /// The text of a Base64 cipher text. Fails, saying why, for text that is not Base64,
    /// that is not a whole number of 16-byte blocks, whose padding is wrong (a wrong key or
    /// a damaged text), or whose bytes are not UTF-8 (a wrong key that happened to leave
    /// valid padding).
    Outcome<std::string> Decrypt(std::string_view base64) const;

    /// The AES-256-ECB cipher bytes of any bytes, PKCS#7 padded (no Base64, no UTF-8 rule).
    Outcome<std::string> EncryptBytes(std::string_view bytes) const;
    /// The bytes under AES-256-ECB cipher bytes; fails for a length that is not a whole
    /// number of blocks or for bad padding.
    Outcome<std::string> DecryptBytes(std::string_view sealed) const;

private:
    TextCipher() = default;
    std::array<unsigned char, kKeyBytes> key_{};
};

/// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past
/// U+10FFFF).
bool IsUtf8(std::string_view bytes);

} // namespace Vexa
