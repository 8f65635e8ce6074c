/*
 * Holds the one table that says which stored translation a device language reads; a language not
 * listed is left to the lookup in LocTranslations, which falls back to English.
 */
#include "localization/LocEntry.h"

namespace pp {

const std::unordered_map<SystemLanguage, LocColumn>& LanguageColumns() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // PopulateMap copies the map into each entry that is looked up.
    static const std::unordered_map<SystemLanguage, LocColumn> columns = {
        {SystemLanguage::English, LocColumn::English},
        {SystemLanguage::French, LocColumn::French},
        {SystemLanguage::German, LocColumn::German},
        {SystemLanguage::Spanish, LocColumn::Spanish},
        {SystemLanguage::Italian, LocColumn::Italian},
        {SystemLanguage::Portuguese, LocColumn::Portuguese},
        {SystemLanguage::ChineseSimplified, LocColumn::ChineseSimplified},
        {SystemLanguage::ChineseTraditional, LocColumn::ChineseTraditional},
        {SystemLanguage::Chinese, LocColumn::ChineseSimplified},
        {SystemLanguage::Indonesian, LocColumn::Indonesian},
        {SystemLanguage::Russian, LocColumn::Russian},
        {SystemLanguage::Japanese, LocColumn::Japanese},
        {SystemLanguage::Korean, LocColumn::Korean},
    };
    return columns;
}

}  // namespace pp
