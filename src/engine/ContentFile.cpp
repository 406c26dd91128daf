/*
 * Turns a file or text into a JSON document in stages, cheapest check first: the opened file's
 * type and size, then its bytes under the same cap, then bracket depth, and only then the parser.
 * Failures of a whole document come back as nullopt with a message in `why`, which is written only
 * on failure, so callers test the optional. The checks on single values throw ContentError instead
 * and name the entry. No state is kept between calls.
 */
#include "engine/ContentFile.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gild::ContentFile {
namespace {

constexpr std::size_t kExcerptBytes = 40;

} // namespace

// Type and size are taken from the open descriptor, not from the path, so they describe the very
// file that is read even if the name is repointed in between. Once the file is open, each branch
// sets either `text` or `why` and falls through to the single close.
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why,
                                    std::uintmax_t maxBytes) {
    // O_NONBLOCK: a FIFO under the name must not hang the start; it is refused below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = fmt::format("{}: (file): cannot be read ({})", file.string(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> text;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = fmt::format("{}: (file): is not a regular file", file.string());
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        why = fmt::format("{}: (file): is {} bytes, more than the {} a content file may hold",
                          file.string(), info.st_size, maxBytes);
    } else {
        std::string bytes;
        char buf[16384];
        ssize_t n = 0;
        // A file can grow after fstat, so the loop also counts what it has received. It stops once
        // past maxBytes, which leaves at most one 16384-byte buffer beyond the limit in memory.
        while ((n = ::read(fd, buf, sizeof buf)) > 0 && bytes.size() <= maxBytes) {
            bytes.append(buf, static_cast<std::size_t>(n));
        }
        if (n < 0) {
            why =
                fmt::format("{}: (file): cannot be read ({})", file.string(), std::strerror(errno));
        } else if (bytes.size() > maxBytes) {
            why = fmt::format("{}: (file): grew past the {} bytes a content file may hold",
                              file.string(), maxBytes);
        } else {
            // An empty file gets here too and counts as read; it is the JSON parser that refuses
            // it.
            text = std::move(bytes);
        }
    }
    ::close(fd);
    return text;
}

// One pass over the characters without recursion. `{"a":[1,"]"]}` counts 1, then 2, ignores the
// quoted bracket and returns 2. The result is at most stopAt + 1, enough to tell that the limit
// was passed. Brackets are not matched by kind; that is left to the parser.
int Depth(std::string_view text, int stopAt) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= stopAt; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so \" does not end the string and the second
                // backslash of a pair does not start a new escape.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> Parse(std::string_view text, std::string_view name, std::string& why,
                                    const ContentLimits& limits) {
    if (text.size() > limits.maxBytes) {
        why = fmt::format("{}: (file): is {} bytes, more than the {} a content file may hold", name,
                          text.size(), limits.maxBytes);
        return std::nullopt;
    }
    if (Depth(text, limits.maxDepth) > limits.maxDepth) {
        why = fmt::format("{}: (file): nests lists and objects more than {} deep", name,
                          limits.maxDepth);
        return std::nullopt;
    }
    try {
        // The nesting is bounded above, so the parser's recursion is too.
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // Syntax errors, and numbers beyond a double ("1e400").
        why = fmt::format("{}: (file): not readable JSON ({})", name, e.what());
    }
    return std::nullopt;
}

std::optional<nlohmann::json> Read(const std::filesystem::path& file, std::string& why,
                                   const ContentLimits& limits) {
    const auto text = ReadText(file, why, limits.maxBytes);
    if (!text) {
        return std::nullopt;
    }
    return Parse(*text, file.string(), why, limits);
}

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view name,
                                          std::string& why, const ContentLimits& limits) {
    auto doc = Parse(text, name, why, limits);
    if (!doc) {
        const std::string prefix = fmt::format("{}: (file): not readable JSON", name);
        // Only syntax errors carry this prefix, so size and depth refusals keep their own wording.
        // "x: (file): not readable JSON (...)" becomes "x: (file): is not a JSON object: not
        // readable JSON (...)".
        if (why.starts_with(prefix)) {
            why = fmt::format("{}: (file): is not a JSON object: not readable JSON{}", name,
                              why.substr(prefix.size()));
        }
        return std::nullopt;
    }
    if (!doc->is_object()) {
        why = fmt::format("{}: (file): is not a JSON object", name);
        return std::nullopt;
    }
    return doc;
}

std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, std::string& why,
                                         const ContentLimits& limits) {
    // Goes through ParseObject rather than Read, so a syntax error in a file gets the same
    // reworded message as one in text.
    const auto text = ReadText(file, why, limits.maxBytes);
    if (!text) {
        return std::nullopt;
    }
    return ParseObject(*text, file.string(), why, limits);
}

std::string Excerpt(const nlohmann::json& value) {
    // A deep or long value is cut while it is written, never dumped whole.
    std::string out;
    if (value.is_structured()) {
        out = value.is_array() ? fmt::format("a list of {} entries", value.size())
                               : fmt::format("an object of {} entries", value.size());
        return out;
    }
    if (value.is_string() && value.get_ref<const std::string&>().size() > kExcerptBytes) {
        // The string is cut before it is dumped, so its full length is never escaped. A cut at
        // byte 40 can split a UTF-8 character; the replace handler substitutes the broken part
        // where the default one would throw.
        out = nlohmann::json(value.get_ref<const std::string&>().substr(0, kExcerptBytes))
                  .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return out + "...";
    }
    out = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Quotes and escapes count here: a string of 39 plain bytes dumps to 41 and loses its closing
    // quote to the cut.
    if (out.size() > kExcerptBytes) {
        out.resize(kExcerptBytes);
        out += "...";
    }
    return out;
}

int64_t Int(const nlohmann::json& value, std::string_view entry, int64_t min, int64_t max) {
    // Accepts 3 and 3.0 but not 3.5. The 9.0e15 bound stays below 2^53, where a double still holds
    // each whole number exactly, and keeps the later cast within int64_t.
    const bool whole = value.is_number_integer() ||
                       (value.is_number_float() && std::isfinite(value.get<double>()) &&
                        std::floor(value.get<double>()) == value.get<double>() &&
                        std::fabs(value.get<double>()) < 9.0e15);
    if (whole) {
        // Unsigned is tested first because is_number_integer is true for it as well. Values above
        // INT64_MAX are clamped instead of wrapping to a negative number, and then fail any
        // smaller `max`.
        const int64_t n = value.is_number_unsigned()
                              ? static_cast<int64_t>(std::min<uint64_t>(
                                    value.get<uint64_t>(), static_cast<uint64_t>(INT64_MAX)))
                          : value.is_number_integer() ? value.get<int64_t>()
                                                      : static_cast<int64_t>(value.get<double>());
        if (n >= min && n <= max) {
            return n;
        }
    }
    throw ContentError(fmt::format("{}: is not a whole number from {} to {} ({})", entry, min, max,
                                   Excerpt(value)));
}

double Number(const nlohmann::json& value, std::string_view entry, double min, double max) {
    if (value.is_number()) {
        const double n = value.get<double>();
        if (std::isfinite(n) && n >= min && n <= max) {
            return n;
        }
    }
    throw ContentError(
        fmt::format("{}: is not a number from {} to {} ({})", entry, min, max, Excerpt(value)));
}

const nlohmann::json& List(const nlohmann::json& value, std::string_view entry, std::size_t min,
                           std::size_t max) {
    // The type must be settled before the count, since size() also answers for objects and
    // scalars. The result is the caller's own value by reference, so it lives only as long as that
    // value.
    if (!value.is_array()) {
        throw ContentError(fmt::format("{}: is not a list ({})", entry, Excerpt(value)));
    }
    if (value.size() < min || value.size() > max) {
        throw ContentError(
            fmt::format("{}: has {} entries; it takes {} to {}", entry, value.size(), min, max));
    }
    return value;
}

} // namespace gild::ContentFile
