#pragma once
// The game's entry point to saved player state: Prefs::GetInt("Credit", 0) and friends.

#include "platform/PrefStore.h"

#include <cstdint>
#include <string>

namespace gild {

/// Static facade over the installed PrefStore. Every call forwards to Store(); the
/// semantics (case-sensitive keys, reads of the other kind, when writes reach the disk)
/// are those documented in PrefStore.h. Main thread only.
///
/// Before any Install, and after Install(nullptr), the facade uses a built-in in-memory
/// store, so a scene that runs before start-up finishes (or a test) never crashes.
class Prefs {
public:
    /// The integer under `key`, or `def` (0 when not given) when absent or of another kind.
    static int32_t GetInt(const std::string& key, int32_t def = 0);
    /// Stores an integer under `key`, replacing any value.
    static void SetInt(const std::string& key, int32_t v);
    /// The float under `key`, an integer key converted to float, or `def` (0 when not
    /// given).
    static float GetFloat(const std::string& key, float def = 0.f);
    /// Stores a float under `key`, replacing any value.
    static void SetFloat(const std::string& key, float v);
    /// The text under `key`, or `def` (empty when not given) when absent or a number.
    static std::string GetString(const std::string& key, const std::string& def = "");
    /// Stores a text under `key`, replacing any value.
    static void SetString(const std::string& key, const std::string& v);
    /// True when any value is stored under `key`.
    static bool HasKey(const std::string& key);
    /// Forces every write so far to durable storage (a disk flush; call sparingly).
    static void Save();

    /// Makes `store` the store every call forwards to. The facade does not own it: the
    /// caller keeps it alive until it installs another store or nullptr. nullptr goes back
    /// to the built-in in-memory store (whose values survive in it).
    static void Install(PrefStore* store);
    /// The store calls forward to; the engine calls Store().CommitFrame() at frame end.
    static PrefStore& Store();
};

} // namespace gild
