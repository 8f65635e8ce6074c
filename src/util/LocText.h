#pragma once
// Localized text of a key, for every floor of the game (fever texts, screens, rewards). It sits
// below the subsystems on purpose: the localization table, when it loads, installs itself as the
// provider, so nothing here reaches up. Without a provider: the English of the keys the game
// shows; a key it does not know reads as empty (and is logged once), never as the key itself.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pp {

std::string LocText(std::string_view key);
// The same text in capitals, for labels drawn in upper case.
std::string LocTextUpper(std::string_view key);

// The localization table's lookup; an empty function restores the built-in English.
using LocProvider = std::function<std::string(std::string_view key)>;
void SetLocProvider(LocProvider provider);

// The built-in English of every key the game shows: what the game reads when its table cannot
// be, and the list of keys the table must translate.
const std::map<std::string_view, std::string_view>& BuiltInEnglish();

}  // namespace pp
