#pragma once
// The colour wheel's segments and what each colour wins on.
//
// The layout is scene data (content/casino_wheel.json): segments counter-clockwise from the
// wheel's right, each named with the number it pays, in a colour, over an angle. Which
// segments a chosen colour wins on is the game's rule (WinsOn), not data.

#include "engine/render/Color.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gild {

struct WheelSegment {
    std::string name;   // the number it pays, as text ("20")
    std::string colour; // the colour name it is painted in ("Orange")
    float degrees = 0;  // its angle
};

struct WheelLayout {
    std::vector<WheelSegment> segments;
    std::map<std::string, Color> colours; // paint of each colour name

    /// Limits of a layout file: beyond them the wheel would draw slowly or fall apart.
    static constexpr size_t kMinSegments = 2;
    static constexpr size_t kMaxSegments = 64;
    static constexpr float kMinDegrees = 3;     ///< the narrowest segment
    static constexpr size_t kMaxNameBytes = 16; ///< a segment's or a colour's name
    static constexpr size_t kMaxColours = 32;
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    /// The layout in a content file; none (with a log line saying why) when the file is
    /// missing, malformed, outside the limits above, or its angles do not add up to 360.
    static std::optional<WheelLayout> Load(const std::filesystem::path& file);
    /// The same from the file's text; none with `why` set.
    static std::optional<WheelLayout> Parse(std::string_view text, std::string& why);
    /// content/casino_wheel.json of the game's data folder, or, when that
    /// cannot be read, the same layout built in.
    static const WheelLayout& Get();
    /// The built-in copy of the shipped layout.
    static WheelLayout BuiltIn();

    /// Where segment `index` starts, in degrees counter-clockwise from the wheel's right.
    float StartAngle(size_t index) const;
};

/// The six colours a player can choose, in the order the picker shows them.
inline const char* const kWheelColours[] = {"Red", "Orange", "White", "Blue", "Purple", "Green"};

/// True when a round on `colour` wins on the segment named `segment`: Red on "10", Orange
/// on "20" and "0", White on "3", Blue on "8", Purple on "9", Green on "7" and "5". An
/// unknown colour (none chosen) or segment never wins.
bool WinsOn(const std::string& colour, const std::string& segment);

/// What a segment pays per gold of bet: its name as a whole number (0 when it is not one).
int SegmentMultiplier(const std::string& segment);

} // namespace gild
