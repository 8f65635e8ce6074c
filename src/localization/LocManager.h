#pragma once
// The one way the game looks up a text or an image by its ID, in the device's language, and the
// font a label draws it with. The table is loaded on first use from the resource file the game
// names at start-up (its data folder's localization.json) and kept for the run.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "localization/LocalizationData.h"

namespace pp {

class Text;

namespace LocManager {

// Where the table is read from on first use. Also makes the table LocText's provider, so every
// text of the game goes through it, and the font of the device's language the one of every label
// that names none (UiFont::Interface).
void SetResourceFile(std::filesystem::path path);

// The translation of `id`; empty, and a warning the first time, for an ID not in the table.
std::string Get(std::string_view id);
// The image of `id`; null (the image shows nothing) for an ID not in the table.
UiImageRef GetSprite(std::string_view id);
bool HasLoc(std::string_view id);
// Gives `label` the font of the device's language.
void UpdateTMP(Text& label);
SystemLanguage CurrentLanguage();
// Replaces the table in use (null: load it again from the resource file on next use).
void _SetLocData(std::shared_ptr<LocalizationData> data);
// The table in use, loading it when there is none.
LocalizationData& Data();

// "HH:MM:SS" of the span's hours (0 to 23: whole days are not shown), minutes and seconds.
std::string ParseTimespan(std::chrono::seconds span);

}  // namespace LocManager

// Reads the table at `path`. A file that is missing or refused is logged as an error naming it,
// and the table is then made of the game's built-in English, so no text goes blank.
std::shared_ptr<LocalizationData> LoadLocalizationData(const std::filesystem::path& path);

}  // namespace pp
