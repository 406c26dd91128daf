#pragma once
// ContentFile: the one strict reader of the game's content files (JSON under content/ and
// the settings the player or a designer may edit). Every loader reads through it, so a
// file in an odd shape is refused the same way everywhere, with "file: entry: reason" and
// a short excerpt of the value, never the whole value:
//
//   std::string why;
//   auto doc = ContentFile::Read(GameData::Content("shell.json"), why);
//   if (!doc) { Log::Error("{}; using the built-in content", why); ... }
//   const int lights = ContentFile::Int((*doc)["lights"], "lights", 1, 128); // throws
//
// Refused before anything is parsed: a name that is not a regular file (a folder, a FIFO),
// a file over ContentLimits::maxBytes, nesting deeper than ContentLimits::maxDepth (the
// JSON parser recurses once a level: a file nested 100,000 deep would overflow the stack).

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gild {

/// How much a content file may hold.
struct ContentLimits {
    /// Largest file, in bytes. The shipped files are a few KiB; a machine file a few
    /// dozen.
    std::uintmax_t maxBytes = 1u << 20;
    /// Deepest nesting of lists and objects.
    int maxDepth = 32;
};

/// A refused entry of a content file: what() is "entry: reason" (the loader adds the
/// file's name in front).
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace ContentFile {

/// The bytes of `file`; nullopt with `why` = "file: (file): reason" when it is missing, not a
/// regular file, larger than `maxBytes` or cannot be read. Never throws.
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why,
                                    std::uintmax_t maxBytes = ContentLimits{}.maxBytes);

/// Parses `text` as JSON; nullopt with `why` = "name: (file): reason" when it is longer than the
/// limit, nests deeper than the limit (checked before parsing) or is not valid JSON.
/// Never throws.
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view name, std::string& why,
                                    const ContentLimits& limits = {});

/// ReadText, then Parse. Never throws.
std::optional<nlohmann::json> Read(const std::filesystem::path& file, std::string& why,
                                   const ContentLimits& limits = {});

/// Parse, and the document must be an object: else "name: (file): is not a JSON object".
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view name,
                                          std::string& why, const ContentLimits& limits = {});

/// Read, and the document must be an object (every content file is one).
std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, std::string& why,
                                         const ContentLimits& limits = {});

/// How deep `text` nests lists and objects (brackets inside strings do not count); stops
/// counting once past `stopAt`.
int Depth(std::string_view text, int stopAt);

/// `value` as JSON text cut to about 40 bytes ("..." marks the cut), for messages.
std::string Excerpt(const nlohmann::json& value);

/// A whole number in [min, max]; throws ContentError "entry: is not a whole number from
/// min to max (excerpt)" otherwise.
int64_t Int(const nlohmann::json& value, std::string_view entry, int64_t min, int64_t max);
/// A finite number in [min, max]; throws ContentError otherwise.
double Number(const nlohmann::json& value, std::string_view entry, double min, double max);
/// A list of `min` to `max` entries; throws ContentError otherwise.
const nlohmann::json& List(const nlohmann::json& value, std::string_view entry, std::size_t min,
                           std::size_t max);

} // namespace ContentFile
} // namespace gild
