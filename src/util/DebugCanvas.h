#pragma once
// The development overlay: the frame rate, sampled from a single frame every `refresh` seconds,
// and the device figures the quality tier was worked out from. Key D shows and hides it. It is
// made only in development builds (POSEPASS_DEVELOPMENT_BUILD), on a canvas of its own kept
// across scene loads.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

class Engine;
class GameObject;
class Text;

#ifdef POSEPASS_DEVELOPMENT_BUILD
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

// The six ready-made texts of the quality tier's figures, in the order they are shown.
struct QualityInfo {
    std::string ram, cpu, thread, cpuCount, gpu, result;
};
// Where the overlay reads them (the quality manager points it at its own figures); none until
// a tier was worked out.
using QualityInfoReader = std::function<std::optional<QualityInfo>()>;
void SetQualityInfoReader(QualityInfoReader reader);

class DebugCanvas : public Cloneable<DebugCanvas> {
  public:
    static constexpr std::string_view c_Display = "{0} FPS";

    ObjectPtr<Text> fpsText;
    ObjectPtr<Text> qualityText;
    ObjectPtr<GameObject> panel;  // what the key shows and hides
    float refresh = 0.5f;         // seconds between two samples

    // The handler of the quality manager's update: the six texts joined with single spaces.
    void UpdateQualityInfo(const std::string& ram, const std::string& cpu,
                           const std::string& thread, const std::string& cpucount,
                           const std::string& gpu, const std::string& result);

    float timer() const { return timer_; }
    float averageFramerate() const { return avgFramerate_; }
    bool shown() const;
    void SetShown(bool shown);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Sample(float dt);
    void ReadQuality();
    float timer_ = 0;
    float avgFramerate_ = 0;  // a whole number
};

// The overlay, hidden, on its canvas over everything; kept across scene loads. Once per engine.
DebugCanvas* CreateDebugCanvas(Engine& engine);

}  // namespace pp
