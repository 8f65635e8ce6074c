#include "ui/LocText.h"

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
    };
    return table;
}
}  // namespace

std::string LocText(std::string_view key) {
    auto it = Defaults().find(key);
    return std::string(it != Defaults().end() ? it->second : key);
}

}  // namespace pp
