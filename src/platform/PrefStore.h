#pragma once
// The preference store interface: everything the game remembers between runs.
//
// All calls come from the main thread. Nothing here throws or reports failure to the
// game: a read of an absent key is not an error, and trouble with the disk is written to
// the diagnostic log while the store keeps answering from memory.

#include <cstdint>
#include <string>

namespace gild {

/// A flat key-value store of 32-bit integers, 32-bit floats and texts.
///
/// Keys are case-sensitive byte strings ("Sound" and "sound" differ; the empty key is a
/// key like any other). Setting a key replaces its value and its kind.
///
/// Reads of the other kind:
/// - GetFloat of an integer key returns the integer converted to float (nearest float;
///   exact up to 2^24 in magnitude);
/// - GetInt of a float key, and any other read of a key that holds another kind, returns
///   the caller's default, as if the key were absent (HasKey still says true).
///
/// Writes are visible to reads at once. When they reach the disk depends on the store:
/// see CommitFrame and Save.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    /// The integer under `key`; `def` when the key is absent or holds another kind.
    virtual int32_t GetInt(const std::string& key, int32_t def) const = 0;
    /// Stores the integer `v` under `key`, replacing any value of any kind.
    virtual void SetInt(const std::string& key, int32_t v) = 0;

    /// The float under `key` bit for bit (NaN payloads, -0 and infinities included), the
    /// integer under `key` converted to float, or `def` when absent or a text.
    virtual float GetFloat(const std::string& key, float def) const = 0;
    /// Stores the float `v` under `key`, replacing any value of any kind.
    virtual void SetFloat(const std::string& key, float v) = 0;

    /// The text under `key`; `def` when the key is absent or holds a number.
    virtual std::string GetString(const std::string& key, const std::string& def) const = 0;
    /// Stores the bytes of `v` under `key` (embedded NUL and non-UTF-8 bytes kept),
    /// replacing any value of any kind. Keys over 64 KiB and texts over 64 MiB are refused
    /// with an error line; the key keeps its previous value.
    virtual void SetString(const std::string& key, const std::string& v) = 0;

    /// True when any value, of any kind, is stored under `key`.
    virtual bool HasKey(const std::string& key) const = 0;

    /// Forces every write so far to durable storage before returning. Costs a disk flush;
    /// the game calls it only after settings toggles, best scores and on pause.
    virtual void Save() = 0;

    /// Called by the engine once at the end of every frame: the keys written during the
    /// frame reach the store's file together, in one transaction. Cheap when nothing was
    /// written.
    virtual void CommitFrame() = 0;

    /// Called once at quit: writes what is pending and leaves the file complete on its
    /// own. Afterwards the store still answers reads and takes writes in memory, but
    /// writes nothing more. Calling it again does nothing.
    virtual void Close() = 0;
};

} // namespace gild
