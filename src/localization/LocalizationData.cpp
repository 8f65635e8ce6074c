/*
 * Parses the import document into text entries and answers lookups by ID in the device's language.
 * ParseFromJSONString fills locEntries; the first lookup builds indices from ID to list position,
 * and Get and GetSprite go through them to the entry, which picks the translation. The indices and
 * the font map are built on demand and then kept, so entries and fonts belong in place before the
 * first lookup.
 */
#include "localization/LocalizationData.h"

#include <array>
#include <utility>

#include "platform/json/Json.h"
#include "platform/json/JsonFields.h"

namespace pp {
namespace {

// Far beyond any real table, so a runaway export cannot fill the memory.
constexpr std::size_t kMostRows = 100000;

// The import cell of each stored column (cell 2 is not read).
constexpr std::array<std::pair<int, LocColumn>, kLocColumnCount> kCells = {{
    {1, LocColumn::English},
    {3, LocColumn::French},
    {4, LocColumn::Japanese},
    {5, LocColumn::ChineseSimplified},
    {6, LocColumn::ChineseTraditional},
    {7, LocColumn::Korean},
    {8, LocColumn::Indonesian},
    {9, LocColumn::German},
    {10, LocColumn::Spanish},
    {11, LocColumn::Italian},
    {12, LocColumn::Portuguese},
    {13, LocColumn::Russian},
}};

// A cell as text: strings as they are, numbers as written; a missing or null cell is no
// translation. Lists, objects and true/false are not texts: the export went wrong.
std::string CellText(const Json& row, std::size_t cell, const std::string& rowPath) {
    // Rows may be short: ["A", "Play"] fills English and leaves the other eleven columns empty.
    if (cell >= row.size() || row[cell].is_null()) return {};
    const Json& value = row[cell];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    // No return follows, so this relies on json::Fail not coming back.
    json::Fail(json::Index(rowPath, cell), "not a text");
}

// Maps an ID to its position rather than to a pointer, so the index survives the list moving its
// storage. try_emplace leaves an ID that is already there alone, which is why the first duplicate
// wins.
template <class Entries>
std::unordered_map<std::string, std::size_t> IndexOf(const Entries& entries) {
    std::unordered_map<std::string, std::size_t> index;
    index.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        index.try_emplace(entries[i].ID, i);
    return index;
}

}  // namespace

SystemLanguage LocalizationData::CurrentLanguage() {
    return DeviceLanguage();
}

// Fills both indices at once, whichever lookup came first, so the image entries too must be in
// place before the first text lookup.
void LocalizationData::_populateEntriesMap() {
    entriesMap_ = IndexOf(locEntries);
    spriteEntriesMap_ = IndexOf(locSpriteEntries);
}

const std::unordered_map<std::string, std::size_t>& LocalizationData::entriesMap() {
    if (!entriesMap_) _populateEntriesMap();
    return *entriesMap_;
}

const std::unordered_map<std::string, std::size_t>& LocalizationData::SpriteEntriesMap() {
    if (!spriteEntriesMap_) _populateEntriesMap();
    return *spriteEntriesMap_;
}

std::string LocalizationData::Get(std::string_view id) {
    const auto& index = entriesMap();
    auto it = index.find(std::string(id));
    // The range check covers a list that has become shorter since its positions were indexed.
    if (it == index.end() || it->second >= locEntries.size()) return {};
    return locEntries[it->second].Get(CurrentLanguage());
}

UiImageRef LocalizationData::GetSprite(std::string_view id) {
    const auto& index = SpriteEntriesMap();
    auto it = index.find(std::string(id));
    if (it == index.end() || it->second >= locSpriteEntries.size()) return nullptr;
    return locSpriteEntries[it->second].Get(CurrentLanguage());
}

bool LocalizationData::HasLoc(std::string_view id) {
    return entriesMap().count(std::string(id)) != 0;
}

// The map copies the font fields at the first call, so later changes to them go unseen.
// defaultFont is the exception: it is read afresh for each language not in the map, such as
// English, French, Italian and Indonesian.
UiFont LocalizationData::GetFont() {
    if (!fontMapping_)
        fontMapping_ = std::unordered_map<SystemLanguage, UiFont>{
            {SystemLanguage::Chinese, chineseSFont},
            {SystemLanguage::ChineseSimplified, chineseSFont},
            {SystemLanguage::ChineseTraditional, chineseTFont},
            {SystemLanguage::Russian, russianFont},
            {SystemLanguage::Japanese, japaneseFont},
            {SystemLanguage::Korean, koreanFont},
            {SystemLanguage::Portuguese, liberationSans},
            {SystemLanguage::Spanish, liberationSans},
            {SystemLanguage::German, liberationSans},
        };
    auto it = fontMapping_->find(CurrentLanguage());
    return it != fontMapping_->end() ? it->second : defaultFont;
}

bool LocalizationData::ParseFromJSONString(std::string_view text, std::string& error) {
    auto rows = json::ParseFile("localization table", error, [&] {
        const Json document = Json::parse(text);
        json::RequireObject(document, "document");
        const Json& result = json::Require(document, "result", "document");
        json::RequireList(result, "result", kMostRows);
        // Rows gather in a local list and reach locEntries only after the last one has parsed, so
        // a refusal halfway changes nothing.
        std::vector<LocEntry> entries;
        entries.reserve(result.size());
        for (std::size_t r = 0; r < result.size(); ++r) {
            const Json& row = result[r];
            const std::string rowPath = json::Index("result", r);
            if (!row.is_array()) json::Fail(rowPath, "a row is a list of cells");
            LocEntry entry;
            entry.ID = CellText(row, 0, rowPath);
            // Skipped before its other cells are read, so a bad cell in a row without an ID does
            // not refuse the document.
            if (entry.ID.empty()) continue;
            for (const auto& [cell, column] : kCells)
                entry[column] = CellText(row, cell, rowPath);
            entries.push_back(std::move(entry));
        }
        return entries;
    });
    if (!rows) return false;
    locEntries = std::move(*rows);
    return true;
}

}  // namespace pp
