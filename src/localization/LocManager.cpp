#include "localization/LocManager.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/scene/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFonts.h"
#include "util/LocText.h"

namespace pp {
namespace {

struct State {
    std::filesystem::path file;
    std::shared_ptr<LocalizationData> data;
    std::set<std::string, std::less<>> reported;  // unknown IDs already warned about
};
State& Manager() {
    static State state;
    return state;
}

std::shared_ptr<LocalizationData> BuiltInEnglishTable() {
    auto data = std::make_shared<LocalizationData>();
    for (const auto& [id, english] : BuiltInEnglish()) {
        LocEntry entry;
        entry.ID = std::string(id);
        entry.values.fill(std::string(english));  // every language: none is left blank
        data->locEntries.push_back(std::move(entry));
    }
    return data;
}

}  // namespace

std::shared_ptr<LocalizationData> LoadLocalizationData(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto data = std::make_shared<LocalizationData>();
    if (!in.is_open())
        error = "cannot be read";
    else if (!data->ParseFromJSONString(text.str(), error))
        error = "refused (" + error + ")";
    if (error.empty()) return data;
    Log::Error("Localization table {} {}: the game shows its built-in English", path.string(),
               error);
    return BuiltInEnglishTable();
}

namespace LocManager {

void SetResourceFile(std::filesystem::path path) {
    State& state = Manager();
    if (state.file != path) state.data = nullptr;
    state.file = std::move(path);
    SetLocProvider([](std::string_view id) { return Get(id); });
    // Labels that name no font of their own draw in the one of the language they show.
    InstallInterfaceFontResolver([] { return Data().GetFont(); });
}

LocalizationData& Data() {
    State& state = Manager();
    if (!state.data) state.data = LoadLocalizationData(state.file);
    return *state.data;
}

std::string Get(std::string_view id) {
    LocalizationData& data = Data();
    if (data.HasLoc(id) || id.empty()) return data.Get(id);  // no ID: a label of prefix only
    // A player would read a raw ID as a typo on screen; a blank is the lesser fault.
    if (Manager().reported.insert(std::string(id)).second)
        Log::Warning("No text for \"{}\": shown as empty", id);
    return {};
}

UiImageRef GetSprite(std::string_view id) {
    return Data().GetSprite(id);
}

bool HasLoc(std::string_view id) {
    return Data().HasLoc(id);
}

void UpdateTMP(Text& label) {
    label.style.font = Data().GetFont();
}

SystemLanguage CurrentLanguage() {
    return LocalizationData::CurrentLanguage();
}

void _SetLocData(std::shared_ptr<LocalizationData> data) {
    Manager().data = std::move(data);
}

std::string ParseTimespan(std::chrono::seconds span) {
    const long long total = span.count() < 0 ? -span.count() : span.count();
    const long long hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    return fmt::format("{}{:02}:{:02}:{:02}", span.count() < 0 ? "-" : "", hours, minutes, seconds);
}

}  // namespace LocManager
}  // namespace pp
