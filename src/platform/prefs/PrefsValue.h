#pragma once
// One preference value in memory, tagged with its kind.

#include <string>
#include <string_view>
#include <variant>

namespace pp {

using PrefsValue = std::variant<int, float, std::string>;

// The kind names are written into the save file: never rename them.
inline const char* PrefsKindName(const PrefsValue& value) {
    static constexpr const char* kNames[] = {"int", "float", "string"};
    return kNames[value.index()];
}

// The value when it exists under the asked kind, else the default.
template <class T>
T PrefsValueOr(const PrefsValue* value, T defaultValue) {
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}

inline std::string PrefsStringOr(const PrefsValue* value, std::string_view defaultValue) {
    const std::string* typed = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return typed != nullptr ? *typed : std::string(defaultValue);
}

}  // namespace pp
