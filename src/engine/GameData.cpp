/*
 * Picks one folder as the root of the game's data and builds paths to files below it. The choice
 * is made from inputs gathered about this process, and a candidate is accepted only after its
 * required entries are found on disk. The chosen root lives in one mutex-guarded state that is
 * either set up front or filled by the first path request. Later requests reuse it until it is
 * replaced or reset.
 */
#include "engine/GameData.h"

#include "engine/Log.h"

#include <cstdlib>
#include <fmt/format.h>
#include <mutex>
#include <optional>

namespace gild {
namespace {

namespace fs = std::filesystem;

struct State {
    // Guards root. It is not recursive, so code running under it must not call Use, Reset, Root,
    // Asset or Content.
    std::mutex mutex;
    // Unset means no search has run yet; an engaged but empty path still counts as set and stops
    // further searches.
    std::optional<fs::path> root;
};

State& TheState() {
    static State state;
    return state;
}

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        out += (out.empty() ? "" : ", ") + item;
    }
    return out;
}

// The folder itself is usable when it exists and has everything; otherwise the reason.
std::string Check(const fs::path& root, const std::string& how) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        return fmt::format("the game data folder {} ({}) does not exist", root.string(), how);
    }
    const auto missing = GameData::Missing(root);
    if (!missing.empty()) {
        return fmt::format("the game data folder {} ({}) is incomplete: missing {}", root.string(),
                           how, Join(missing));
    }
    return {};
}

// Leaves root and how empty on failure, so callers test error before using either.
GameDataFound Take(const fs::path& root, const std::string& how) {
    GameDataFound found;
    found.error = Check(root, how);
    if (found.error.empty()) {
        found.root = root;
        found.how = how;
    }
    return found;
}

// True when `path` is `folder` or lies somewhere under it.
bool Inside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec || f.empty()) {
        return false;
    }
    auto pi = p.begin();
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        if (fi->empty()) {
            continue; // a trailing separator
        }
        if (pi == p.end() || *pi != *fi) {
            return false;
        }
    }
    return true;
}

GameDataSearch ThisProcess(const fs::path& given) {
    GameDataSearch s;
    s.given = given;
    // getenv returns null for an unset variable, which must not reach the string assignment.
    if (const char* env = std::getenv("GILDMERE_ASSETS")) {
        s.environment = env;
    }
    s.executable = GameData::ExecutablePath();
    // Needs the executable set just above, since the tree is found by walking up from it.
    s.buildTree = GameData::BuildTreeOf(s.executable);
    return s;
}

} // namespace

GameDataFound GameData::Find(const GameDataSearch& search) {
    if (!search.given.empty()) {
        return Take(search.given, "--assets-dir");
    }
    if (!search.environment.empty()) {
        return Take(search.environment, "GILDMERE_ASSETS");
    }
    std::error_code ec;
    if (!search.executable.empty()) {
        // Drops the file name, then its folder: /opt/g/bin/gildmere gives /opt/g, so the data is
        // sought in /opt/g/share/gildmere.
        const fs::path prefix = search.executable.parent_path().parent_path();
        const fs::path installed = prefix / "share" / "gildmere";
        if (fs::is_directory(installed, ec)) {
            return Take(installed, "install prefix");
        }
    }
    // An unknown executable skips the Inside test. ThisProcess never gives that mix, because an
    // empty executable yields an empty build tree; it arises only when a caller fills the search
    // by hand.
    const bool inBuildTree =
        !search.buildTree.empty() &&
        (search.executable.empty() || Inside(search.executable, search.buildTree));
    if (inBuildTree) {
        GameDataFound found = Take(search.buildTree, "build tree");
        if (!found.error.empty()) {
            found.error += " (build the gildmere_assets target)";
        }
        return found;
    }
    GameDataFound none;
    none.error = fmt::format(
        "no game data folder: looked for {} beside the executable; give --assets-dir DIR or "
        "set GILDMERE_ASSETS to the folder holding assets/ and content/",
        search.executable.empty()
            ? std::string("<prefix>/share/gildmere")
            : (search.executable.parent_path().parent_path() / "share" / "gildmere").string());
    return none;
}

// A failed search leaves any root already in use untouched.
bool GameData::Locate(const fs::path& assetsDir, std::string& error) {
    const GameDataFound found = Find(ThisProcess(assetsDir));
    if (!found.error.empty()) {
        error = "gildmere: " + found.error;
        Log::Error("{}", found.error);
        return false;
    }
    Log::Info("game data from {} ({})", found.root.string(), found.how);
    Use(found.root);
    return true;
}

void GameData::Use(const fs::path& root) {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.root = root;
}

void GameData::Reset() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    s.root.reset();
}

// Holds the lock during the search, so threads racing on first use wait and share one result. The
// path is returned by value, so no caller keeps a reference to guarded state.
fs::path GameData::Root() {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    if (!s.root) {
        const GameDataFound found = Find(ThisProcess({}));
        if (!found.error.empty()) {
            Log::Error("{}", found.error);
            // Storing the fallback stops the next call from searching and logging again.
            s.root = ThisProcess({}).buildTree;
        } else {
            s.root = found.root;
        }
    }
    return *s.root;
}

// The argument must not start with a slash: joining an absolute path would discard the root.
fs::path GameData::Asset(std::string_view relative) {
    return Root() / "assets" / relative;
}

fs::path GameData::Content(std::string_view relative) {
    return Root() / "content" / relative;
}

const std::vector<std::string>& GameData::RequiredEntries() {
    // One entry for each part of the data, each made or copied by a different build step:
    // the content files, the rasterised art, the sound definitions, the spoken lines.
    static const std::vector<std::string> kEntries = {
        "content/shell.json", "content/settings.json",       "assets/ui/palette.json",
        "assets/ui/coin.png", "assets/sounds/synth/ui.json", "assets/speech/welcome.wav",
    };
    return kEntries;
}

std::vector<std::string> GameData::Missing(const fs::path& root) {
    std::vector<std::string> missing;
    for (const auto& entry : RequiredEntries()) {
        std::error_code ec;
        // With an error code passed, exists returns false instead of throwing, so an entry that
        // cannot be examined is listed as missing.
        if (!fs::exists(root / entry, ec)) {
            missing.push_back(entry);
        }
    }
    return missing;
}

fs::path GameData::BuildTreeOf(const fs::path& executable) {
    std::error_code ec;
    for (fs::path dir = executable.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / kBuildTreeMarker, ec)) {
            return dir;
        }
        // The parent of "/" is "/" itself, so without this check the walk would never end; a
        // relative path ends at the empty parent instead.
        if (dir == dir.parent_path()) {
            break;
        }
    }
    return {};
}

fs::path GameData::ExecutablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

} // namespace gild
