/*
 * Sends each preference call to one process-wide store, looked up afresh every time, so an Install
 * takes effect with the very next call. Values are not carried over from one store to another on a
 * switch.
 */
#include "platform/Prefs.h"

#include "platform/MemoryPrefStore.h"

namespace gild {
namespace {

// Returned by reference so that Install can assign through it. Being local to the function, the
// pointer is ready even for calls made during static initialisation.
PrefStore*& Installed() {
    static PrefStore* installed = nullptr;
    return installed;
}

PrefStore& BuiltIn() {
    static MemoryPrefStore builtIn;
    return builtIn;
}

} // namespace

void Prefs::Install(PrefStore* store) {
    Installed() = store;
}

PrefStore& Prefs::Store() {
    PrefStore* s = Installed();
    return s != nullptr ? *s : BuiltIn();
}

int32_t Prefs::GetInt(const std::string& key, int32_t def) {
    return Store().GetInt(key, def);
}

void Prefs::SetInt(const std::string& key, int32_t v) {
    Store().SetInt(key, v);
}

float Prefs::GetFloat(const std::string& key, float def) {
    return Store().GetFloat(key, def);
}

void Prefs::SetFloat(const std::string& key, float v) {
    Store().SetFloat(key, v);
}

std::string Prefs::GetString(const std::string& key, const std::string& def) {
    return Store().GetString(key, def);
}

void Prefs::SetString(const std::string& key, const std::string& v) {
    Store().SetString(key, v);
}

bool Prefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}

void Prefs::Save() {
    Store().Save();
}

} // namespace gild
