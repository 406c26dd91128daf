/*
 * Wraps OpenSSL's AES in two layers. The byte layer encrypts and decrypts raw strings, and the
 * text layer adds Base64 and a UTF-8 check around it. Failures travel as Outcome values with a
 * message, and the text layer passes on those of the byte layer. The key is set once by WithKey
 * and only read afterwards, so the operations share no other state and can be called in any order.
 */
#include "slotkit/TextCipher.h"

#include "slotkit/Base64.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace Vexa {
namespace {

// The AES block size, which is also the most that padding can add. Taking it off the int limit
// below keeps input plus padding countable by the library.
constexpr size_t kBlock = 16;
// The library counts bytes in an int.
constexpr size_t kMaxBytes = static_cast<size_t>(std::numeric_limits<int>::max()) - kBlock;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The deleter frees the context on every return path. Creation can fail and give null, which
// callers test before using it.
CipherContext NewContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

const unsigned char* Bytes(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

} // namespace

Outcome<TextCipher> TextCipher::WithKey(std::string_view key) {
    if (key.size() != kKeyBytes) {
        return Outcome<TextCipher>::Failure("the cipher key must be 32 bytes; it has " +
                                            std::to_string(key.size()));
    }
    TextCipher cipher;
    std::copy(key.begin(), key.end(), cipher.key_.begin());
    // The outcome receives a copy of the cipher; the local one wipes its own key bytes when it
    // goes out of scope.
    return Outcome<TextCipher>::Success(cipher);
}

TextCipher::~TextCipher() {
    // Unlike a plain memset, this call is not dropped by the optimiser even though the array is
    // never read again.
    OPENSSL_cleanse(key_.data(), key_.size());
}

Outcome<std::string> TextCipher::Encrypt(std::string_view text) const {
    if (!IsUtf8(text)) {
        return Outcome<std::string>::Failure("encrypt: the text is not UTF-8");
    }
    const Outcome<std::string> sealed = EncryptBytes(text);
    if (!sealed) {
        return sealed;
    }
    return Outcome<std::string>::Success(EncodeBase64(sealed.value()));
}

Outcome<std::string> TextCipher::Decrypt(std::string_view base64) const {
    const Outcome<std::string> sealed = DecodeBase64(base64);
    if (!sealed) {
        return Outcome<std::string>::Failure("decrypt: " + sealed.error());
    }
    Outcome<std::string> plain = DecryptBytes(sealed.value());
    // A wrong key leaves valid padding by chance about once in 256 times, so the text itself is
    // tested as a second check.
    if (plain && !IsUtf8(plain.value())) {
        return Outcome<std::string>::Failure("decrypt: the result is not UTF-8 (a wrong key?)");
    }
    return plain;
}

Outcome<std::string> TextCipher::EncryptBytes(std::string_view bytes) const {
    if (bytes.size() > kMaxBytes) {
        return Outcome<std::string>::Failure("encrypt: the text is too long");
    }
    const CipherContext ctx = NewContext();
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32 because a full block gains a
    // whole block of padding.
    std::string out(bytes.size() + kBlock, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    // The chain stops at the first failure, so a null context never reaches the library. The last
    // argument of the init call is null because ECB takes no initialisation vector.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key_.data(), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), dst, &written, Bytes(bytes), static_cast<int>(bytes.size())) !=
            1 ||
        EVP_EncryptFinal_ex(ctx.get(), dst + written, &last) != 1) {
        return Outcome<std::string>::Failure("encrypt: the AES library failed");
    }
    // Update counts the whole blocks and Final the padded last one: 20 bytes give 16 + 16 = 32.
    out.resize(static_cast<size_t>(written + last));
    return Outcome<std::string>::Success(std::move(out));
}

Outcome<std::string> TextCipher::DecryptBytes(std::string_view sealed) const {
    if (sealed.size() > kMaxBytes) {
        return Outcome<std::string>::Failure("decrypt: the text is too long");
    }
    // Even the empty text encrypts to one block, so zero bytes cannot be a valid cipher text.
    if (sealed.empty() || sealed.size() % kBlock != 0) {
        return Outcome<std::string>::Failure("decrypt: " + std::to_string(sealed.size()) +
                                             " bytes are not a whole number of 16-byte blocks");
    }
    const CipherContext ctx = NewContext();
    std::string out(sealed.size() + kBlock, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key_.data(), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), dst, &written, Bytes(sealed),
                          static_cast<int>(sealed.size())) != 1) {
        return Outcome<std::string>::Failure("decrypt: the AES library failed");
    }
    // Kept apart from the calls above because this step checks the padding, so its failure points
    // to the key or the data. The buffer may already hold decrypted blocks and is wiped first.
    if (EVP_DecryptFinal_ex(ctx.get(), dst + written, &last) != 1) {
        OPENSSL_cleanse(out.data(), out.size());
        return Outcome<std::string>::Failure(
            "decrypt: bad padding (a wrong key or a damaged text)");
    }
    out.resize(static_cast<size_t>(written + last));
    return Outcome<std::string>::Success(std::move(out));
}

bool IsUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        size_t length;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and the top bits of the code point. C0 and C1 could only
        // begin overlong forms, and F5 upwards would pass U+10FFFF, so they fall through to the
        // refusal with stray continuation bytes.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            cp = b & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is refused before its missing bytes would be
        // read.
        if (i + length > bytes.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 82 hex and ends as
            // U+20AC.
            cp = cp << 6 | (c & 0x3Fu);
        }
        // These need the finished value: E0 80 80 gives 0, which is overlong, ED A0 80 gives the
        // surrogate D800, and F4 90 80 80 gives 110000 hex, past the limit.
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        if (overlong || surrogate || cp > 0x10FFFF) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace Vexa
