// Base64 and the text cipher: any bytes decoded as Base64 and decrypted with a fixed key;
// what encodes must decode to the same bytes, and what encrypts must decrypt to the same
// text.
// fuzz-seeds: fuzz/seeds/cipher/*

#include "slotkit/Base64.h"
#include "slotkit/TextCipher.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    static const auto cipher = Vexa::TextCipher::WithKey("0123456789abcdef0123456789abcdef");

    const auto decoded = Vexa::DecodeBase64(bytes);
    const auto plain = cipher.value().Decrypt(bytes);
    if (plain && !Vexa::IsUtf8(plain.value())) {
        __builtin_trap(); // Decrypt promises UTF-8
    }
    (void)decoded;

    const auto again = Vexa::DecodeBase64(Vexa::EncodeBase64(bytes));
    if (!again || again.value() != bytes) {
        __builtin_trap();
    }
    const auto sealed = cipher.value().EncryptBytes(bytes);
    const auto opened = sealed ? cipher.value().DecryptBytes(sealed.value())
                               : Vexa::Outcome<std::string>::Failure("not sealed");
    if (!opened || opened.value() != bytes) {
        __builtin_trap();
    }
    if (Vexa::IsUtf8(bytes)) {
        const auto text = cipher.value().Encrypt(bytes);
        const auto back = text ? cipher.value().Decrypt(text.value())
                               : Vexa::Outcome<std::string>::Failure("not encrypted");
        if (!back || back.value() != bytes) {
            __builtin_trap();
        }
    }
    return 0;
}
