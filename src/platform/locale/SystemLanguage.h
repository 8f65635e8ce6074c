#pragma once
// The device's language as the system reports it. Read at each call: a language changed in the
// system settings while the game runs shows in every text looked up afterwards.

#include <optional>
#include <string_view>

namespace pp {

// The languages the game tells apart; the rest read as Other.
enum class SystemLanguage {
    English,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Indonesian,
    Russian,
    Japanese,
    Korean,
    Chinese,  // no script given
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    Other,
};

std::string_view SystemLanguageName(SystemLanguage language);

// A short code as typed on the command line: en, fr, de, es, it, pt, id, ru, ja, ko, zh, zh-Hans,
// zh-Hant. Nullopt for anything else.
std::optional<SystemLanguage> LanguageOfCode(std::string_view code);
// The codes LanguageOfCode takes, for help and error texts ("en, fr, ...").
std::string_view LanguageCodes();

// A system locale name, in either spelling the systems use ("fr_FR.UTF-8", "zh-Hant-TW",
// "pt-BR", "C"). Chinese without a script reads its region: mainland and Singapore write
// Simplified, Taiwan, Hong Kong and Macau Traditional; no region is Chinese without script.
// Nullopt for names that carry no language ("C", "POSIX", empty).
std::optional<SystemLanguage> LanguageOfLocale(std::string_view locale);

// The system's first preferred language that names one: the preferred-locale source when one is
// installed (the window module installs the windowing library's), then $LC_ALL, $LC_MESSAGES,
// $LANG. English when none says.
SystemLanguage DeviceLanguage();

// The preferred locales, first choice first; the window module plugs the library's list in.
using PreferredLocaleSource = std::optional<SystemLanguage> (*)();
void InstallPreferredLocaleSource(PreferredLocaleSource source);

// Every DeviceLanguage call answers `language` instead (tests, screenshots); nullopt ends it.
void OverrideDeviceLanguage(std::optional<SystemLanguage> language);

}  // namespace pp
