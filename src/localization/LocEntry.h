#pragma once
// One text ID of the localization table and its translation in each stored language, and the
// same for an image ID. Each entry maps the device's language to its stored translation on first
// use; unspecified Chinese reads the Simplified one.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/locale/SystemLanguage.h"
#include "platform/ui/UiDrawList.h"

namespace pp {

// The stored translations, in the table's field order.
enum class LocColumn {
    English,
    French,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Korean,
    Indonesian,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
};
constexpr std::size_t kLocColumnCount = 12;

// The stored column each of the thirteen translated languages reads.
const std::unordered_map<SystemLanguage, LocColumn>& LanguageColumns();

template <class Value>
struct LocTranslations {
    std::string ID;
    std::array<Value, kLocColumnCount> values{};
    // Built by PopulateMap on first use, never stored.
    std::optional<std::unordered_map<SystemLanguage, LocColumn>> translationMap;

    Value& operator[](LocColumn column) { return values[static_cast<std::size_t>(column)]; }
    const Value& operator[](LocColumn column) const {
        return values[static_cast<std::size_t>(column)];
    }
    void PopulateMap() { translationMap = LanguageColumns(); }
    // The translation of `language`, even an empty one; English for a language without one.
    const Value& Get(SystemLanguage language) {
        if (!translationMap) PopulateMap();
        auto it = translationMap->find(language);
        return (*this)[it != translationMap->end() ? it->second : LocColumn::English];
    }
    void Clear() { values.fill(Value{}); }
};

struct LocEntry : LocTranslations<std::string> {};
// A text key as a record of authoring data holds it; it carries no behaviour.
struct DictElement {
    std::string Key;
};
// A null image is "no sprite".
struct LocSpriteEntry : LocTranslations<UiImageRef> {};

}  // namespace pp
