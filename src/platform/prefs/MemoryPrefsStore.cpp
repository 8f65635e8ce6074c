/*
 * Keeps preferences in a map from key to typed value. The getters pass what Find returns, null for
 * a missing key, to shared helpers together with the default; the setters replace whatever the key
 * held, even a value of another kind.
 */
#include "platform/prefs/MemoryPrefsStore.h"

#include <cmath>

#include "platform/scene/Log.h"

namespace pp {

const PrefsValue* MemoryPrefsStore::Find(std::string_view key) const {
    // The map's std::less<> compares a string_view with the stored strings directly, so a lookup
    // builds no temporary string.
    auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

int MemoryPrefsStore::GetInt(std::string_view key, int defaultValue) {
    return PrefsValueOr(Find(key), defaultValue);
}

float MemoryPrefsStore::GetFloat(std::string_view key, float defaultValue) {
    return PrefsValueOr(Find(key), defaultValue);
}

std::string MemoryPrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    return PrefsStringOr(Find(key), defaultValue);
}

void MemoryPrefsStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), PrefsValue(value));
}

void MemoryPrefsStore::SetFloat(std::string_view key, float value) {
    // Same rule as the file store, which cannot hold NaN: a test passing here passes there.
    if (std::isnan(value)) {
        Log::Error("Preference \"{}\" not set: NaN is not a storable float", key);
        // A value set earlier under this key stays as it was.
        return;
    }
    values_.insert_or_assign(std::string(key), PrefsValue(value));
}

void MemoryPrefsStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), PrefsValue(std::string(value)));
}

bool MemoryPrefsStore::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

}  // namespace pp
