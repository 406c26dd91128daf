#pragma once
// Files of the game's writable documents area: on the desktop, the game's data directory.
// Only a plain file name is taken, so a name that comes from outside the program cannot
// reach a file elsewhere.

#include "slotkit/Outcome.h"

#include <filesystem>
#include <string_view>

namespace Vexa {

/// The game's default data directory: $XDG_DATA_HOME/gildmere, else
/// ~/.local/share/gildmere, else gildmere-data in the working directory.
std::filesystem::path DefaultDocumentsDirectory();

/// `directory`/`filename`. Refused, with the reason, for an empty name, "." or "..", a
/// name with a '/' or '\' in it (no subfolders, no way out of the directory) or a NUL.
Outcome<std::filesystem::path> DocumentsFile(const std::filesystem::path& directory,
                                             std::string_view filename);

} // namespace Vexa
