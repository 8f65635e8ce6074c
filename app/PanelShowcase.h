#pragma once
// --show: opens one panel over the start screen for a look at it (and a screenshot): the
// settings, the yes/no confirmation asking its default question, or the development overlay.

#include <string>
#include <string_view>

namespace pp {

class PanelShowcase {
  public:
    static constexpr std::string_view kSettings = "settings";
    static constexpr std::string_view kConfirm = "confirm";
    static constexpr std::string_view kDebugOverlay = "debug-overlay";

    explicit PanelShowcase(std::string panel) : panel_(std::move(panel)) {}

    // Before frame `frame` (counted from the scene's load) runs.
    void BeforeFrame(int frame);

  private:
    std::string panel_;
};

}  // namespace pp
