/*
 * Supplies the wheel's segments and colours, and the rules that say which segment wins. On first
 * use Get loads the content file, whose text goes through Parse to FromJson for checking; a
 * failure gives an empty result and a logged reason, and Get turns to BuiltIn instead. WinsOn and
 * SegmentMultiplier work on segment names alone and never look at the layout, so a renamed segment
 * changes what it wins and pays.
 */
#include "casino/WheelLayout.h"

#include "casino/BetRules.h"
#include "engine/ContentFile.h"
#include "engine/GameData.h"
#include "engine/Log.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gild {
namespace {

// Maps a chosen colour to the segment names it wins on: Orange wins on "20" and on "0". The colour
// a segment is painted in plays no part.
const std::map<std::string, std::vector<std::string>>& WinTable() {
    static const std::map<std::string, std::vector<std::string>> kTable = {
        {"Red", {"10"}}, {"Orange", {"20", "0"}}, {"White", {"3"}},
        {"Blue", {"8"}}, {"Purple", {"9"}},       {"Green", {"7", "5"}},
    };
    return kTable;
}

// Returns a layout only when every check passes; otherwise `why` holds the reason. A missing key
// or a value of the wrong type throws from the JSON library instead, which Parse catches.
std::optional<WheelLayout> FromJson(const nlohmann::json& j, std::string& why) {
    WheelLayout layout;
    const auto& colours = j.at("colours");
    const auto& segments = j.at("segments");
    if (!colours.is_object() || colours.size() > WheelLayout::kMaxColours) {
        why = "\"colours\" must name at most " + std::to_string(WheelLayout::kMaxColours) +
              " colours";
        return std::nullopt;
    }
    if (!segments.is_array() || segments.size() < WheelLayout::kMinSegments ||
        segments.size() > WheelLayout::kMaxSegments) {
        why = "\"segments\" must list " + std::to_string(WheelLayout::kMinSegments) + " to " +
              std::to_string(WheelLayout::kMaxSegments) + " segments";
        return std::nullopt;
    }
    for (const auto& [name, hex] : colours.items()) {
        if (name.size() > WheelLayout::kMaxNameBytes) {
            why = "a colour name is longer than " + std::to_string(WheelLayout::kMaxNameBytes) +
                  " bytes";
            return std::nullopt;
        }
        const auto c = Color::Parse(hex.get<std::string>());
        if (!c) {
            why = "colour " + name + " is not #RRGGBB";
            return std::nullopt;
        }
        layout.colours[name] = *c;
    }
    double total = 0;
    for (const auto& s : segments) {
        const double degrees = s.at("degrees").get<double>();
        // Tested as a double, so a value such as 1e300 is turned away before it is narrowed to
        // float. The negated form also refuses NaN, which fails every comparison.
        if (!(degrees <= 360)) {
            why = "a segment's angle is over 360 degrees";
            return std::nullopt;
        }
        WheelSegment seg{s.at("name").get<std::string>(), s.at("colour").get<std::string>(),
                         static_cast<float>(degrees)};
        if (seg.name.empty() || seg.name.size() > WheelLayout::kMaxNameBytes) {
            why = "a segment name must have 1 to " + std::to_string(WheelLayout::kMaxNameBytes) +
                  " bytes";
            return std::nullopt;
        }
        // Guarantees that the colour of each accepted segment can be found in layout.colours.
        if (!(seg.degrees >= WheelLayout::kMinDegrees) || !layout.colours.count(seg.colour)) {
            why = "segment " + seg.name + " has an angle under " +
                  std::to_string(static_cast<int>(WheelLayout::kMinDegrees)) +
                  " degrees or an unknown colour";
            return std::nullopt;
        }
        total += seg.degrees;
        layout.segments.push_back(std::move(seg));
    }
    // Angles held as floats rarely add up exactly, hence the tolerance: the built-in wheel's 21
    // segments come to 360 within rounding, while a total of 359.98 is refused.
    if (std::fabs(total - 360.0) > 0.01) {
        why = "the angles add up to " + std::to_string(total) + ", not 360";
        return std::nullopt;
    }
    return layout;
}

} // namespace

// The size is checked before any parsing work. Whatever goes wrong, the caller gets an empty
// result rather than an exception.
std::optional<WheelLayout> WheelLayout::Parse(std::string_view text, std::string& why) {
    if (text.size() > kMaxFileBytes) {
        why = "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    const auto doc =
        ContentFile::Parse(text, "the layout", why, ContentLimits{.maxBytes = kMaxFileBytes});
    if (!doc) {
        return std::nullopt;
    }
    try {
        return FromJson(*doc, why);
    } catch (const std::exception& e) {
        why = e.what();
    }
    return std::nullopt;
}

// Logs an unreadable file and an unusable one separately; both return empty, which makes Get fall
// back.
std::optional<WheelLayout> WheelLayout::Load(const std::filesystem::path& file) {
    std::string error;
    const auto read = ContentFile::ReadText(file, error, kMaxFileBytes);
    if (!read) {
        Log::Error("casino: cannot read the wheel layout ({}); using the built-in wheel", error);
        return std::nullopt;
    }
    const std::string& text = *read;
    std::string why;
    if (auto layout = Parse(text, why)) {
        return layout;
    }
    Log::Error("casino: the wheel layout {} is not usable ({}); using the built-in wheel",
               file.string(), why);
    return std::nullopt;
}

// The layout is worked out once, on the first call, and the reference stays valid from then on. A
// file edited later is not picked up until the next start.
const WheelLayout& WheelLayout::Get() {
    static const WheelLayout kLayout = [] {
        auto loaded = Load(GameData::Content("casino_wheel.json"));
        return loaded ? *loaded : BuiltIn();
    }();
    return kLayout;
}

WheelLayout WheelLayout::BuiltIn() {
    // The shipped content file, for a game whose content folder went missing.
    static const char* kJson = R"({
      "colours": {"Red": "#C8263E", "Orange": "#EE7F1A", "White": "#F4EEE2",
                  "Blue": "#2C68D0", "Purple": "#7B3FC4", "Green": "#1F9D58"},
      "segments": [
        {"name": "20", "colour": "Orange", "degrees": 16.38},
        {"name": "3", "colour": "White", "degrees": 18.2},
        {"name": "5", "colour": "Green", "degrees": 13.65},
        {"name": "10", "colour": "Red", "degrees": 16.38},
        {"name": "3", "colour": "White", "degrees": 18.2},
        {"name": "0", "colour": "Orange", "degrees": 17.4275},
        {"name": "8", "colour": "Blue", "degrees": 20.475},
        {"name": "3", "colour": "White", "degrees": 18.2},
        {"name": "7", "colour": "Green", "degrees": 13.65},
        {"name": "9", "colour": "Purple", "degrees": 18.2},
        {"name": "0", "colour": "Orange", "degrees": 17.4275},
        {"name": "3", "colour": "White", "degrees": 18.2},
        {"name": "5", "colour": "Green", "degrees": 13.65},
        {"name": "8", "colour": "Blue", "degrees": 20.475},
        {"name": "0", "colour": "Orange", "degrees": 17.4275},
        {"name": "3", "colour": "White", "degrees": 18.2},
        {"name": "7", "colour": "Green", "degrees": 13.65},
        {"name": "10", "colour": "Red", "degrees": 16.38},
        {"name": "0", "colour": "Orange", "degrees": 17.4275},
        {"name": "3", "colour": "White", "degrees": 18.2},
        {"name": "9", "colour": "Purple", "degrees": 18.2}
      ]})";
    std::string why;
    // The result is dereferenced without a test, so an edit of the text above must still pass
    // FromJson: every colour listed, and angles within 0.01 of 360.
    return *FromJson(nlohmann::json::parse(kJson), why);
}

float WheelLayout::StartAngle(size_t index) const {
    float a = 0;
    for (size_t i = 0; i < index && i < segments.size(); ++i) {
        a += segments[i].degrees;
    }
    return a;
}

// Both names must match exactly, including case. A colour that is not in the table, such as one
// not chosen yet, loses on every segment.
bool WinsOn(const std::string& colour, const std::string& segment) {
    const auto it = WinTable().find(colour);
    if (it == WinTable().end()) {
        return false;
    }
    for (const std::string& s : it->second) {
        if (s == segment) {
            return true;
        }
    }
    return false;
}

// The segment's name doubles as its multiplier; a name that ParseBet cannot read counts as 0.
int SegmentMultiplier(const std::string& segment) {
    return ParseBet(segment).value_or(0);
}

} // namespace gild
