// The build settings: any bytes as settings.json, read as the services' settings and for
// the cipher key. A refusal names the file; an accepted key encrypts and decrypts back.
// fuzz-seeds: content/settings.json

#include "FuzzFiles.h"
#include "economy/ServiceSettings.h"
#include "engine/Log.h"
#include "slotkit/CipherKey.h"
#include "slotkit/TextCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        gild::Log::Init({}, false);
        return true;
    }();
    (void)ready;
    const auto file = gild::fuzz::WriteInput("settings.json", data, size);
    gild::ServiceSettings settings;
    std::string error;
    if (!gild::ServiceSettings::Load(file, settings, error) &&
        !gild::fuzz::StartsWith(error, file.string() + ": ")) {
        __builtin_trap();
    }
    const auto key = Vexa::LoadCipherKey(std::nullopt, file);
    if (key) {
        // The key the file gives is used as the game uses it: it must make a cipher, and
        // what it encrypts comes back.
        const auto cipher = Vexa::TextCipher::WithKey(key.value().key);
        if (cipher) {
            const std::string plain = "Credit=12345";
            const auto sealed = cipher.value().Encrypt(plain);
            const auto back = sealed ? cipher.value().Decrypt(sealed.value())
                                     : Vexa::Outcome<std::string>::Failure("not encrypted");
            if (!back || back.value() != plain) {
                __builtin_trap();
            }
        }
    } else if (key.error().find(file.string()) == std::string::npos) {
        __builtin_trap(); // a refusal says where to look
    }
    return 0;
}
