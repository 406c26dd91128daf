/*
 * Gives the kit one class-wide entry point to helpers for scale pulses, dates, file paths and text
 * encryption. Most methods forward to a helper and pass its error on as an Outcome of their own
 * result type. Two pieces of state lie behind them, each created on first use: the documents
 * directory, which can be replaced, and the cipher, which is fixed for the rest of the run. The
 * component itself only keeps `instance` up to date.
 */
#include "slotkit/VexaUtil.h"

#include "engine/Log.h"
#include "slotkit/CipherKey.h"
#include "slotkit/DocumentsPath.h"
#include "slotkit/DurationText.h"
#include "slotkit/ScalePulse.h"
#include "slotkit/TextCipher.h"
#include "slotkit/VexaSetting.h"

namespace Vexa {

VexaUtil* VexaUtil::instance = nullptr;

namespace {

// A function-local static, so the default is worked out at the first call rather than during
// program start-up. The reference is mutable because SetDocumentsDirectory assigns through it.
std::filesystem::path& DocumentsDir() {
    static std::filesystem::path dir = DefaultDocumentsDirectory();
    return dir;
}

// The cipher of the build's key, set up on first use. Its source is logged once; the key
// never is.
const Outcome<TextCipher>& KitCipher() {
    // The lambda runs once and its result is kept, failures included. After a bad key setting,
    // every later Encrypt and Decrypt returns the same error, and a corrected setting takes effect
    // only in a new run.
    static const Outcome<TextCipher> cipher = [] {
        const Outcome<CipherKeySetting> setting = LoadCipherKey();
        if (!setting) {
            gild::Log::Error("text cipher: {}", setting.error());
            return Outcome<TextCipher>::Failure("cipher key setting: " + setting.error());
        }
        Outcome<TextCipher> made = TextCipher::WithKey(setting.value().key);
        if (!made) {
            gild::Log::Error("text cipher: key from {}: {}", setting.value().source, made.error());
            return Outcome<TextCipher>::Failure("cipher key from " + setting.value().source + ": " +
                                                made.error());
        }
        gild::Log::Info("text cipher: key from {}", setting.value().source);
        return made;
    }();
    return cipher;
}

} // namespace

void VexaUtil::OnWake() {
    instance = this;
}

void VexaUtil::OnDestroy() {
    // A newer component may have taken over `instance` by now; only the current holder clears it.
    if (instance == this) {
        instance = nullptr;
    }
}

gild::Routine VexaUtil::ImageScale(gild::Image* img, gild::Color color, float ScaleStart,
                                   float ScaleMax, float ScaleEnd, float ScaleTime, float fDelay) {
    // The five floats are passed by position, so their order must match what the pulse settings
    // expect.
    return ImageScalePulse(img, color, {ScaleStart, ScaleMax, ScaleEnd, ScaleTime, fDelay});
}

gild::Routine VexaUtil::ObjectScale(gild::Node* tr, float ScaleStart, float ScaleMax,
                                    float ScaleEnd, float ScaleTime, float fDelay) {
    return NodeScalePulse(tr, {ScaleStart, ScaleMax, ScaleEnd, ScaleTime, fDelay});
}

bool VexaUtil::MakeUIInsideScreen(gild::RectTransform* tr) {
    return VexaSetting::MakeUIInsideScreen(tr);
}

std::string VexaUtil::SecToString(int32_t second) {
    return DurationText(second);
}

Outcome<std::string> VexaUtil::DateStringChange(std::string_view Regdate) {
    // The clock is read only here; the two-argument form depends on nothing but its inputs, which
    // makes its results repeatable.
    return DateStringChange(Regdate, LocalNow());
}

Outcome<std::string> VexaUtil::DateStringChange(std::string_view Regdate, LocalDateTime now) {
    const Outcome<LocalDateTime> then = StringToDateTimeG(Regdate);
    // The error is rewrapped because the parser's Outcome carries a date while this one carries
    // text.
    if (!then) {
        return Outcome<std::string>::Failure(then.error());
    }
    return Outcome<std::string>::Success(TimeAgoText(then.value(), now));
}

Outcome<LocalDateTime> VexaUtil::StringToDateTimeG(std::string_view strDate) {
    return ParseTimeStamp12(strDate);
}

Outcome<std::chrono::year_month_day> VexaUtil::StringToDateTime(std::string_view strYYYYMMDD) {
    Outcome<std::chrono::year_month_day> date = ParseDate8(strYYYYMMDD);
    // Only a successful parse is logged; a malformed date goes back to the caller as an error
    // without a log line.
    if (date) {
        gild::Log::Info("StringToDateTime {}->{}", strYYYYMMDD, DateText(date.value()));
    }
    return date;
}

Outcome<std::string> VexaUtil::pathForDocumentsFile(std::string_view filename) {
    // The directory is looked up on each call, so a path built after SetDocumentsDirectory uses
    // the new one, while strings returned earlier keep the old.
    const Outcome<std::filesystem::path> path = DocumentsFile(DocumentsDir(), filename);
    if (!path) {
        return Outcome<std::string>::Failure(path.error());
    }
    return Outcome<std::string>::Success(path.value().string());
}

void VexaUtil::SetDocumentsDirectory(std::filesystem::path directory) {
    DocumentsDir() = std::move(directory);
}

const std::filesystem::path& VexaUtil::DocumentsDirectory() {
    // Refers to the stored path itself, so a caller holding this reference sees later changes;
    // copy it to keep the current value.
    return DocumentsDir();
}

Outcome<std::string> VexaUtil::Encrypt(std::string_view toEncrypt) {
    // Bound by reference to the shared cipher, so no copy of it is made per call. Decrypt uses the
    // same one.
    const Outcome<TextCipher>& cipher = KitCipher();
    if (!cipher) {
        return Outcome<std::string>::Failure(cipher.error());
    }
    return cipher.value().Encrypt(toEncrypt);
}

Outcome<std::string> VexaUtil::Decrypt(std::string_view toDecrypt) {
    const Outcome<TextCipher>& cipher = KitCipher();
    if (!cipher) {
        return Outcome<std::string>::Failure(cipher.error());
    }
    return cipher.value().Decrypt(toDecrypt);
}

} // namespace Vexa
