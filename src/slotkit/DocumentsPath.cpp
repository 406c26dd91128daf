/*
 * Chooses the game's data directory and joins checked file names to it. Both functions only
 * compute paths; neither creates a directory nor looks for the file.
 */
#include "slotkit/DocumentsPath.h"

#include <cstdlib>
#include <string>

namespace Vexa {

std::filesystem::path DefaultDocumentsDirectory() {
    // A variable that is set but empty counts as unset, which avoids a path relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "gildmere";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "gildmere";
    }
    return std::filesystem::current_path() / "gildmere-data";
}

Outcome<std::filesystem::path> DocumentsFile(const std::filesystem::path& directory,
                                             std::string_view filename) {
    using Result = Outcome<std::filesystem::path>;
    const std::string shown = "\"" + std::string(filename) + "\"";
    if (filename.empty()) {
        return Result::Failure("documents file: the name is empty");
    }
    if (filename == "." || filename == "..") {
        return Result::Failure("documents file " + shown + ": not a file name");
    }
    // The explicit length 3 is needed to include the NUL, where a plain C string would end.
    if (filename.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return Result::Failure("documents file " + shown +
                               ": a plain file name only (no '/', '\\' or NUL)");
    }
    // Joining a path that starts with '/' would replace `directory` altogether; the separator
    // check above has already refused such names.
    return Result::Success(directory / std::filesystem::path(std::string(filename)));
}

} // namespace Vexa
