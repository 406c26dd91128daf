/*
 * Gives the game typed access to its saved values, passing each key's name to Prefs with the
 * matching int, float or string call. Callers supply the default on every read, so one key can
 * have different defaults in different places.
 */
#include "shell/SavedKeys.h"

#include "platform/Prefs.h"
#include "platform/Wallet.h"

namespace gild::saved {
namespace {
std::string Name(std::string_view name) {
    return std::string(name);
}
} // namespace

int32_t Get(Key<int32_t> key, int32_t def) {
    return Prefs::GetInt(Name(key.name), def);
}
float Get(Key<float> key, float def) {
    return Prefs::GetFloat(Name(key.name), def);
}
std::string Get(Key<std::string> key, const std::string& def) {
    return Prefs::GetString(Name(key.name), def);
}
void Set(Key<int32_t> key, int32_t value) {
    Prefs::SetInt(Name(key.name), value);
}
void Set(Key<float> key, float value) {
    Prefs::SetFloat(Name(key.name), value);
}
void Set(Key<std::string> key, const std::string& value) {
    Prefs::SetString(Name(key.name), value);
}
bool HasName(std::string_view name) {
    return Prefs::HasKey(Name(name));
}

// Numbered keys work like the plain ones, except that NameOf builds the name from n.
int32_t Get(const NumberedKey<int32_t>& key, int n, int32_t def) {
    return Prefs::GetInt(key.NameOf(n), def);
}
float Get(const NumberedKey<float>& key, int n, float def) {
    return Prefs::GetFloat(key.NameOf(n), def);
}
void Set(const NumberedKey<int32_t>& key, int n, int32_t value) {
    Prefs::SetInt(key.NameOf(n), value);
}
void Set(const NumberedKey<float>& key, int n, float value) {
    Prefs::SetFloat(key.NameOf(n), value);
}

// Reads, adds and stores in one step, and returns the balance just stored so that callers can show
// it without another read.
int32_t AddTo(Key<int32_t> wallet, int32_t def, int64_t amount) {
    const int32_t balance = Wallet::Add(Get(wallet, def), amount);
    Set(wallet, balance);
    return balance;
}

bool SoundOn() {
    return Get(Sound, Sound.settingsPanel) == 1;
}

// Two keys whose names differ only in case are written together to keep them in step; SoundOn
// reads only the first.
void SetSoundOn(bool on) {
    Set(Sound, on ? 1 : 0);
    Set(sound, on ? 1 : 0);
}

} // namespace gild::saved
