#pragma once
// The localization table: every text ID with its translations, every image ID with its images,
// and the font each language draws with. Filled from the import document (an object whose
// "result" holds one row per text ID, cells by position: 0 ID, 1 English, 2 unused, 3 French,
// 4 Japanese, 5 Chinese Simplified, 6 Chinese Traditional, 7 Korean, 8 Indonesian, 9 German,
// 10 Spanish, 11 Italian, 12 Portuguese, 13 Russian; further cells are ignored).

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localization/LocEntry.h"
#include "platform/locale/SystemLanguage.h"
#include "platform/ui/UiFonts.h"

namespace pp {

class LocalizationData {
  public:
    UiFont defaultFont = UiFont::Default;
    UiFont chineseSFont = UiFont::ChineseSimplified;
    UiFont chineseTFont = UiFont::ChineseTraditional;
    UiFont russianFont = UiFont::Russian;
    UiFont japaneseFont = UiFont::Japanese;
    UiFont koreanFont = UiFont::Korean;
    UiFont liberationSans = UiFont::Latin;  // Portuguese, Spanish, German
    std::vector<LocSpriteEntry> locSpriteEntries;
    std::vector<LocEntry> locEntries;

    // The translation of `id` in the device's language; empty when the table has no such ID.
    std::string Get(std::string_view id);
    // The image of `id` in the device's language; null when the table has no such ID.
    UiImageRef GetSprite(std::string_view id);
    bool HasLoc(std::string_view id);
    UiFont GetFont();
    static SystemLanguage CurrentLanguage();

    // Replaces the text entries with the rows of `json` (images are authored apart and kept).
    // A document that is not JSON, has no "result" list, or holds a row or cell of the wrong
    // kind is refused as a whole: false, `error` names the place, and the entries stay as they
    // were. Rows with a missing or empty ID are skipped.
    bool ParseFromJSONString(std::string_view json, std::string& error);

    // The ID indices: built once, at the first lookup, and never rebuilt (the first of two
    // entries with one ID wins).
    void _populateEntriesMap();
    const std::unordered_map<std::string, std::size_t>& entriesMap();
    const std::unordered_map<std::string, std::size_t>& SpriteEntriesMap();

  private:
    std::optional<std::unordered_map<std::string, std::size_t>> entriesMap_;
    std::optional<std::unordered_map<std::string, std::size_t>> spriteEntriesMap_;
    std::optional<std::unordered_map<SystemLanguage, UiFont>> fontMapping_;
};

}  // namespace pp
