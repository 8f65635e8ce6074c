/*
 * Maps language codes and locale names to SystemLanguage and decides which one the device uses. A
 * locale name is cut into lower-case parts, then matched: Chinese by script or region, the rest by
 * the code table and a few special cases. DeviceLanguage asks the override, the installed source
 * and the environment in that order, and the first to name a language wins. The override and the
 * source are process-wide state, read afresh at each call.
 */
#include "platform/locale/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace pp {
namespace {

struct CodeRow {
    std::string_view code;
    SystemLanguage language;
};
// Serves two lookups: LanguageOfCode matches any row exactly, while LanguageOfLocale uses just the
// two-letter rows. A new row also needs the array size and the text in LanguageCodes updated.
constexpr std::array<CodeRow, 13> kCodes = {{
    {"en", SystemLanguage::English},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},
    {"pt", SystemLanguage::Portuguese},
    {"id", SystemLanguage::Indonesian},
    {"ru", SystemLanguage::Russian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"zh", SystemLanguage::Chinese},
    {"zh-Hans", SystemLanguage::ChineseSimplified},
    {"zh-Hant", SystemLanguage::ChineseTraditional},
}};

// Splits "zh_Hant-TW.UTF-8@euro" into its lower-cased parts: "zh", "hant", "tw".
std::array<std::string, 3> LocaleParts(std::string_view locale) {
    const size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    std::array<std::string, 3> parts;
    size_t part = 0;
    for (char c : locale) {
        if (c == '_' || c == '-') {
            // Parts after the third are dropped; this also keeps the index inside the array.
            if (++part == parts.size()) break;
            continue;
        }
        // The cast to unsigned char is required: tolower is undefined for negative char values
        // other than EOF.
        parts[part] += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return parts;
}

// The script outranks the region, so "zh-Hans-TW" is Simplified. An unrecognised script falls
// through to the region. Both arguments must already be lower case.
SystemLanguage ChineseOf(const std::string& script, const std::string& region) {
    if (script == "hans") return SystemLanguage::ChineseSimplified;
    if (script == "hant") return SystemLanguage::ChineseTraditional;
    if (region == "cn" || region == "sg") return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo")
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

// A static inside a function is set up by its first use at the latest, so installing a source
// works even during static initialisation. The returned reference is used for writing as well as
// reading.
PreferredLocaleSource& Source() {
    static PreferredLocaleSource source = nullptr;
    return source;
}
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

}  // namespace

// The views point at string literals and stay valid for the whole run. With no default case,
// compilers can warn when a new enumerator lacks a name.
std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::Other:
            return "Other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Other";
}

// Case matters here: "zh-Hans" matches and "zh-hans" does not.
std::optional<SystemLanguage> LanguageOfCode(std::string_view code) {
    for (const CodeRow& row : kCodes)
        if (row.code == code) return row.language;
    return std::nullopt;
}

std::string_view LanguageCodes() {
    return "en, fr, de, es, it, pt, id, ru, ja, ko, zh, zh-Hans, zh-Hant";
}

std::optional<SystemLanguage> LanguageOfLocale(std::string_view locale) {
    const auto [language, second, third] = LocaleParts(locale);
    if (language.empty() || language == "c" || language == "posix") return std::nullopt;
    if (language == "zh") {
        // A script has four letters ("Hant"), a region two ("TW") or three digits.
        const bool secondIsScript = second.size() == 4;
        // With "zh_TW" the second part is the region; with "zh-Hant-TW" it is the script and the
        // region moves to third place.
        return ChineseOf(secondIsScript ? second : "", secondIsScript ? third : second);
    }
    // Dutch has no row in kCodes, so the loop below would report it as Other.
    if (language == "nl") return SystemLanguage::Dutch;
    if (language == "in") return SystemLanguage::Indonesian;  // the older code some systems keep
    for (const CodeRow& row : kCodes)
        if (row.code.size() == 2 && row.code == language) return row.language;
    // A language is named but is not one the game knows. That differs from nullopt: it counts as
    // an answer and ends the search in DeviceLanguage.
    return SystemLanguage::Other;
}

SystemLanguage DeviceLanguage() {
    if (Override()) return *Override();
    if (Source())
        if (auto language = Source()()) return *language;
    // A variable that names no language does not stop the search: LC_ALL=C with LANG=fr_FR.UTF-8
    // gives French when LC_MESSAGES is unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        if (auto language = LanguageOfLocale(value)) return *language;
    }
    return SystemLanguage::English;
}

// Replaces any earlier source; nullptr removes it and leaves the environment to decide.
void InstallPreferredLocaleSource(PreferredLocaleSource source) {
    Source() = source;
}

void OverrideDeviceLanguage(std::optional<SystemLanguage> language) {
    Override() = language;
}

}  // namespace pp
