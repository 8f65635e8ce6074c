/*
 * Shows the frame rate and device figures on a panel that a key switches on and off. Each Update
 * checks the key, then passes the unscaled frame time to Sample, which counts down to the next
 * reading, stores the rate and pulls the quality figures through the installed reader.
 * CreateDebugCanvas builds the objects and wires the texts before waking them, because Awake
 * checks the texts and reads the figures straight away.
 */
#include "util/DebugCanvas.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pp {
namespace {

// Over the SDK's overlays (90) and the save notice (100): it must read whatever is up.
constexpr int kSortingOrder = 110;
// Reference-canvas units (1080 × 1920, y down): under the settings gear, clear of the gem
// counter and of the run's label.
constexpr float kPanelX = 40;
constexpr float kPanelY = 200;
constexpr float kPanelWidth = 560;
// Holds both lines: the rate spans 10 to 70 and the figures 72 to 142, which leaves 8 units below.
constexpr float kPanelHeight = 150;
constexpr float kFpsSize = 48;
constexpr float kQualitySize = 30;

QualityInfoReader& Reader() {
    // A local static, so it exists whenever a reader is first installed or asked for, whichever
    // comes first.
    static QualityInfoReader reader;
    return reader;
}

// Writes `text` only when it changed, so a steady rate costs no allocation.
void SetIfChanged(Text& text, std::string_view value) {
    if (text.text() != value) text.SetText(std::string(value));
}

}  // namespace

void SetQualityInfoReader(QualityInfoReader reader) {
    Reader() = std::move(reader);
}

void DebugCanvas::Awake() {
    if (!fpsText || !qualityText)
        Log::Error("DebugCanvas '{}' lacks its frame-rate or quality text", gameObject()->name());
    ReadQuality();
}

bool DebugCanvas::shown() const {
    return panel && panel->activeSelf();
}

void DebugCanvas::SetShown(bool shown) {
    if (panel) panel->SetActive(shown);
}

void DebugCanvas::Update() {
    // Ignored while text is being typed, so a D in a name does not flip the panel.
    if (Input::GetKeyDown(Key::D) && !Input::textInputActive()) SetShown(!shown());
    Sample(Time::unscaledDeltaTime());
}

void DebugCanvas::Sample(float dt) {
    // The frame that reloads the timer is not counted down. With refresh 0.5 and frames of 0.25 s,
    // the first sets 0.5, the second leaves 0.25 and the third reaches 0 and samples 4 FPS; the
    // fourth reloads.
    if (timer_ > 0)
        timer_ -= dt;
    else
        timer_ = refresh;
    // A frame of no time has no rate: the last sample stands.
    if (timer_ <= 0 && dt > 0) {
        // The fraction is cut, not rounded: a frame of 0.017 s is 58.8 a second and shows as 58.
        avgFramerate_ = std::trunc(1.0f / dt);
        ReadQuality();
    }
    if (!fpsText) return;  // named when it woke
    // A long long takes at most 20 characters and " FPS" adds 4, so the text fits and end.size is
    // the length actually written.
    std::array<char, 32> buffer{};
    const auto end = fmt::format_to_n(buffer.data(), buffer.size(), fmt::runtime(c_Display),
                                      static_cast<long long>(avgFramerate_));
    SetIfChanged(*fpsText, std::string_view(buffer.data(), end.size));
}

void DebugCanvas::ReadQuality() {
    const QualityInfoReader& reader = Reader();
    // An unset reader and a reader with nothing to give both end as an empty optional, and so show
    // the same notice.
    const std::optional<QualityInfo> info = reader ? reader() : std::nullopt;
    if (!info) {
        if (qualityText) SetIfChanged(*qualityText, "quality: not rated yet");
        return;
    }
    UpdateQualityInfo(info->ram, info->cpu, info->thread, info->cpuCount, info->gpu, info->result);
}

void DebugCanvas::UpdateQualityInfo(const std::string& ram, const std::string& cpu,
                                    const std::string& thread, const std::string& cpucount,
                                    const std::string& gpu, const std::string& result) {
    if (!qualityText) return;  // named when it woke
    SetIfChanged(*qualityText,
                 fmt::format("{} {} {} {} {} {}", ram, cpu, thread, cpucount, gpu, result));
}

DebugCanvas* CreateDebugCanvas(Engine& engine) {
    GameObject* root = engine.CreateGameObject("DebugCanvas");
    root->SetActive(false);  // it wakes with its texts in place
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    engine.DontDestroyOnLoad(root);

    GameObject* panel = engine.CreateGameObject("Panel", &root->transform());
    panel->AddComponent<RectTransform>()->Place({0, 0}, {kPanelWidth, kPanelHeight},
                                                {kPanelX, kPanelY}, {0, 0});
    panel->AddComponent<Image>(Color{0, 0, 0, 0.55f});
    auto text = [&engine, panel](const char* name, float y, float height, float size) {
        GameObject* go = engine.CreateGameObject(name, &panel->transform());
        go->AddComponent<RectTransform>()->Place({0, 0}, {kPanelWidth - 32, height}, {16, y},
                                                 {0, 0});
        Text* t = go->AddComponent<Text>("", size);
        t->style.align = TextAlign::Left;
        t->style.color = Color::FromRgb(0x7dff9a);
        return t;
    };
    // It sits on the root, not the panel: hiding the panel leaves this object active, so the key
    // can bring the panel back.
    auto* canvas = root->AddComponent<DebugCanvas>();
    canvas->fpsText = text("Fps", 10, 60, kFpsSize);
    canvas->fpsText->wrap = false;
    canvas->qualityText = text("Quality", 72, 70, kQualitySize);
    canvas->panel = panel;
    // Hidden before the root wakes, so the overlay starts out of sight while its component runs.
    panel->SetActive(false);
    root->SetActive(true);
    return canvas;
}

}  // namespace pp
