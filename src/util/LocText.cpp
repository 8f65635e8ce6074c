#include "util/LocText.h"

#include <map>

namespace pp {
namespace {
// English for the keys the first screens show, until the localization table lands.
const std::map<std::string_view, std::string_view>& Defaults() {
    static const std::map<std::string_view, std::string_view> table = {
        {"Generic.Level", "Level"},
        {"Start.TapToPlay", "Tap to play"},
        {"Start.HoldAndSlide", "Hold and slide to strike the pose"},
        {"Win.LevelComplete", "Level complete!"},
        {"Win.WellDone", "Nice moves!"},
        {"Win.Next", "Next"},
        {"Lose.TryAgain", "Try again"},
        {"Lose.HitTheWall", "The wall got you"},
        {"Lose.Retry", "Retry"},
        {"Save.NotSaving", "Your progress is not being saved right now"},
    };
    return table;
}

LocProvider& Provider() {
    static LocProvider provider;
    return provider;
}
}  // namespace

void SetLocProvider(LocProvider provider) {
    Provider() = std::move(provider);
}

std::string LocText(std::string_view key) {
    if (const LocProvider& provider = Provider()) return provider(key);
    auto it = Defaults().find(key);
    return std::string(it != Defaults().end() ? it->second : key);
}

}  // namespace pp
