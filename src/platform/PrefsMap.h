#pragma once
// The in-memory table of preferences and the read rules every store shares.

#include "platform/PrefsValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gild {

/// Keys mapped to values, with the typed reads of the game's store.
///
/// Read rules (the same for every store):
/// - an absent key yields the caller's default;
/// - GetInt of an integer key yields it; of a float or text key, the default;
/// - GetFloat of a float key yields it bit for bit; of an integer key, the integer
///   converted to the nearest float (exact up to 2^24 in magnitude); of a text key, the
///   default;
/// - GetString of a text key yields it; of an integer or float key, the default.
/// Keys compare byte for byte, so "Sound" and "sound" are different keys; the empty key
/// is an ordinary key.
class PrefsMap {
public:
    int32_t GetInt(const std::string& key, int32_t def) const;
    float GetFloat(const std::string& key, float def) const;
    std::string GetString(const std::string& key, const std::string& def) const;
    bool HasKey(const std::string& key) const;

    /// Stores `value` under `key`, replacing any value of any kind. Returns false (and
    /// logs an error naming the key) when the key or the text is over the size limits of
    /// PrefsValue.h; the map is then unchanged.
    bool Set(const std::string& key, PrefsValue value);

    /// The value under `key`, or nullptr when absent. The pointer is valid until the next
    /// Set of the same key.
    const PrefsValue* Find(const std::string& key) const;

    /// Number of keys held.
    std::size_t Size() const { return values_.size(); }
    /// Every key held, in key order.
    std::vector<std::string> Keys() const;

private:
    std::map<std::string, PrefsValue, std::less<>> values_;
};

} // namespace gild
