#pragma once
// What the local publisher SDK shows in the window: its full-screen ads (an interstitial, a
// rewarded video) with a countdown, a progress bar and a close button; the banner as a strip
// at the bottom; the consent banner and the privacy settings as small panels. The SDK decides
// what is up (platform/sdk/LocalSdkBackend); this only mirrors it each frame and passes the
// player's presses back. With any other backend (the tests' scripted one) it stays hidden.
//
// It sits on a canvas of its own over the game's screens (under the save notice), kept across
// scene loads, since an interstitial asked for by the next-level button stays up while the
// next level loads under it.

#include <string>

#include "platform/scene/Component.h"

namespace pp {

class Engine;
class GameObject;
class Image;
class LocalSdkBackend;
class Text;

class SdkOverlays : public Cloneable<SdkOverlays> {
  public:
    // The parts, found by name when it wakes.
    GameObject* ad = nullptr;
    GameObject* banner = nullptr;
    GameObject* consent = nullptr;
    GameObject* privacy = nullptr;

    // The player's presses (the panels' buttons call these).
    void CloseAd();
    void AcceptConsent();
    void ClosePrivacy();

  protected:
    void Awake() override;
    void Update() override;

  private:
    static LocalSdkBackend* Sdk();
    static bool QuietMoment();
    void ShowAd(const LocalSdkBackend& sdk);

    Text* adKind_ = nullptr;
    Text* countdown_ = nullptr;
    Text* hint_ = nullptr;
    Image* card_ = nullptr;
    Image* progress_ = nullptr;
    GameObject* art_ = nullptr;
    int shownSeconds_ = -1;  // the countdown's number now, so its text renders once a second
    int shownKind_ = -1;
};

// Sorting order of the overlays' canvas: over the screens (0) and the gem counter, under the
// save notice (100), which must stay readable whatever is up.
constexpr int kSdkOverlaySortingOrder = 90;

// The overlays, hidden, on their canvas; kept across scene loads. Once per engine.
SdkOverlays* CreateSdkOverlays(Engine& engine);

}  // namespace pp
