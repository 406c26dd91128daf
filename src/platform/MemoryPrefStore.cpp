/*
 * Forwards each read and write to one PrefsMap, which holds the values and decides what a read
 * returns; nothing reaches a disk.
 */
#include "platform/MemoryPrefStore.h"

namespace gild {

int32_t MemoryPrefStore::GetInt(const std::string& key, int32_t def) const {
    return map_.GetInt(key, def);
}

void MemoryPrefStore::SetInt(const std::string& key, int32_t v) {
    // The setters share the name Set, so the type of v tells the map what is being stored.
    map_.Set(key, v);
}

float MemoryPrefStore::GetFloat(const std::string& key, float def) const {
    return map_.GetFloat(key, def);
}

void MemoryPrefStore::SetFloat(const std::string& key, float v) {
    map_.Set(key, v);
}

std::string MemoryPrefStore::GetString(const std::string& key, const std::string& def) const {
    return map_.GetString(key, def);
}

void MemoryPrefStore::SetString(const std::string& key, const std::string& v) {
    map_.Set(key, v);
}

bool MemoryPrefStore::HasKey(const std::string& key) const {
    return map_.HasKey(key);
}

} // namespace gild
