/*
 * Keeps preferences in an ordered map of variants. The typed reads look the key up with Find and
 * then test which kind the variant holds, falling back to the caller's default; GetFloat alone
 * also accepts a second kind. Set is the one way in and checks both size limits before it touches
 * the map, so a refused write leaves the old value readable.
 */
#include "platform/PrefsMap.h"

#include "engine/Log.h"

namespace gild {

int32_t PrefsMap::GetInt(const std::string& key, int32_t def) const {
    const PrefsValue* v = Find(key);
    if (v == nullptr) {
        return def;
    }
    if (const auto* i = std::get_if<int32_t>(v)) {
        return *i;
    }
    return def;
}

float PrefsMap::GetFloat(const std::string& key, float def) const {
    const PrefsValue* v = Find(key);
    if (v == nullptr) {
        return def;
    }
    if (const auto* f = std::get_if<float>(v)) {
        return *f;
    }
    // The kit reads the integer wallet "Credit" as a float.
    if (const auto* i = std::get_if<int32_t>(v)) {
        // Above 2^24 neighbouring integers can merge: 16777217 comes back as 16777216.
        return static_cast<float>(*i);
    }
    return def;
}

std::string PrefsMap::GetString(const std::string& key, const std::string& def) const {
    const PrefsValue* v = Find(key);
    if (v == nullptr) {
        return def;
    }
    if (const auto* s = std::get_if<std::string>(v)) {
        return *s;
    }
    return def;
}

bool PrefsMap::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

bool PrefsMap::Set(const std::string& key, PrefsValue value) {
    // The limit itself is accepted: a key of 65536 bytes passes, one of 65537 is refused.
    if (key.size() > kPrefsMaxKeyBytes) {
        // The line quotes just the first 40 bytes, so that an oversized key does not flood the
        // log.
        Log::Error("preference key of {} bytes refused (longest accepted: {} bytes), starts "
                   "with \"{}\"",
                   key.size(), kPrefsMaxKeyBytes, key.substr(0, 40));
        return false;
    }
    if (const auto* s = std::get_if<std::string>(&value); s && s->size() > kPrefsMaxTextBytes) {
        Log::Error("preference text of {} bytes for key \"{}\" refused (longest accepted: {} "
                   "bytes); the key keeps its previous value",
                   s->size(), key, kPrefsMaxTextBytes);
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        // Assigning to the variant replaces the kind along with the value.
        it->second = std::move(value);
    }
    return true;
}

const PrefsValue* PrefsMap::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

std::vector<std::string> PrefsMap::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace gild
