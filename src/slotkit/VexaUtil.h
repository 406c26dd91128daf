#pragma once
// VexaUtil: the kit's toolbox. A component that registers itself class-wide when it wakes
// (`instance`); every operation is class-wide too, so code without a VexaUtil in its scene
// can call them as well.
//
//   StartRoutine(VexaUtil::ImageScale(panel, Color::White, 1, 1.1f, 1, 0.1f, 0));  // a dialog pops
//   const auto sealed = VexaUtil::Encrypt("4200");                                 // "…=" or an
//   error
//
// Everything that reads outside input answers with an Outcome: a malformed date, bad
// Base64, a wrong key or an unsafe file name is an error for the caller, never a crash.

#include "engine/Behaviour.h"
#include "engine/render/Color.h"
#include "slotkit/KitDates.h"
#include "slotkit/Outcome.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace gild {
class Image;
class Node;
class RectTransform;
} // namespace gild

namespace Vexa {

class VexaUtil : public gild::Behaviour {
public:
    /// The toolbox component that woke last; nullptr once it is destroyed.
    static VexaUtil* instance;

    void OnWake() override;
    void OnDestroy() override;

    // --- animation -----------------------------------------------------------------------

    /// A routine that sets `img`'s colour to `color` and pulses its scale from ScaleStart up
    /// to ScaleMax and down to ScaleEnd over ScaleTime seconds, after fDelay seconds (none
    /// when 0.01 or less), in fixed 0.03 s steps (see ScalePulse.h). Start it on your own
    /// component; it ends early once the image is destroyed.
    static gild::Routine ImageScale(gild::Image* img, gild::Color color, float ScaleStart,
                                    float ScaleMax, float ScaleEnd, float ScaleTime, float fDelay);
    /// The same pulse on any node's scale, without recolouring.
    static gild::Routine ObjectScale(gild::Node* tr, float ScaleStart, float ScaleMax,
                                     float ScaleEnd, float ScaleTime, float fDelay);

    /// Moves a UI element back onto the canvas: exactly VexaSetting::MakeUIInsideScreen.
    static bool MakeUIInsideScreen(gild::RectTransform* tr);

    // --- texts of times ------------------------------------------------------------------

    /// A duration as its two largest units: "1D 1H", "23H 59M", "59M 59S", "0S".
    static std::string SecToString(int32_t second);
    /// How long ago a 12-hour time stamp (see StringToDateTimeG) was, in local time:
    /// "2day 3hoursbefore", "2hour 5minutebefore", "4minute 30secondbefore" or
    /// "justbefore"; an error for a malformed stamp.
    static Outcome<std::string> DateStringChange(std::string_view Regdate);
    /// The same measured from `now`.
    static Outcome<std::string> DateStringChange(std::string_view Regdate, LocalDateTime now);
    /// Parses "2020-01-02 오후 03:04:05" (15:04:05 that day; any other marker word: 03:04:05).
    static Outcome<LocalDateTime> StringToDateTimeG(std::string_view strDate);
    /// Parses "20200102" as 2 January 2020, whatever the device's date conventions, and
    /// logs "StringToDateTime 20200102->2020-01-02".
    static Outcome<std::chrono::year_month_day> StringToDateTime(std::string_view strYYYYMMDD);

    // --- files ---------------------------------------------------------------------------

    /// The full path of a file in the game's documents area (the data directory). Only a
    /// plain file name is accepted; names with '/', '\', NUL, "." or ".." are refused.
    static Outcome<std::string> pathForDocumentsFile(std::string_view filename);
    /// The documents area; the default data directory until the game names its own.
    static void SetDocumentsDirectory(std::filesystem::path directory);
    static const std::filesystem::path& DocumentsDirectory();

    // --- text cipher ---------------------------------------------------------------------

    /// The text's UTF-8 bytes under AES-256-ECB with PKCS#7 padding, as standard Base64,
    /// with the build's cipher key (see CipherKey.h). An error when the key setting is
    /// unusable (it names where the key came from, never the key).
    static Outcome<std::string> Encrypt(std::string_view toEncrypt);
    /// The text back; an error for bad Base64, a wrong key, a damaged text or an unusable
    /// key setting.
    static Outcome<std::string> Decrypt(std::string_view toDecrypt);
};

} // namespace Vexa
