#include "core/SaveKeys.h"

#include "platform/prefs/PrefsStore.h"

namespace pp {

std::string IntKeyFamily::KeyOf(std::string_view member) const {
    std::string key;
    key.reserve(prefix.size() + member.size() + suffix.size());
    key.append(prefix).append(member).append(suffix);
    return key;
}

namespace Saved {

int Get(const IntKey& key) {
    return Prefs::GetInt(key.name, key.defaultValue);
}

float Get(const FloatKey& key) {
    return Prefs::GetFloat(key.name, key.defaultValue);
}

std::string Get(const TextKey& key) {
    return Prefs::GetString(key.name, key.defaultValue);
}

int Get(const IntKeyFamily& family, std::string_view member) {
    return Prefs::GetInt(family.KeyOf(member), family.defaultValue);
}

void Set(const IntKey& key, int value) {
    Prefs::SetInt(key.name, value);
}

void Set(const FloatKey& key, float value) {
    Prefs::SetFloat(key.name, value);
}

void Set(const TextKey& key, std::string_view value) {
    Prefs::SetString(key.name, value);
}

void Set(const IntKeyFamily& family, std::string_view member, int value) {
    // A family keyed by the member's own name (the statistics) is written without building a
    // key: a statistic changes during play, at a passage.
    if (family.prefix.empty() && family.suffix.empty()) return Prefs::SetInt(member, value);
    Prefs::SetInt(family.KeyOf(member), value);
}

}  // namespace Saved

}  // namespace pp
