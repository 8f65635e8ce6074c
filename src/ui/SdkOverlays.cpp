/*
 * Draws what the local SDK backend reports: an ad, a banner, a consent question or the privacy
 * settings. CreateSdkOverlays builds the four parts hidden, on a canvas kept across scene loads,
 * and Awake finds them by name and wires their buttons, so the names given while building and the
 * paths in Awake must agree. Update then asks the backend each frame which parts should be up. The
 * buttons hide nothing themselves: they tell the backend, and a later Update follows the state it
 * is then in.
 */
#include "ui/SdkOverlays.h"

#include <cmath>

#include "core/Hub.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/sdk/LocalSdkBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "services/PublisherSdk.h"
#include "ui/ScreenManager.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using namespace ui;  // Element, Placed, Panel, Label

// Reference-canvas units (1080 × 1920, y down).
constexpr Vec2 kCardSize{880, 820};
// Centre of the card, which spans 250 to 1070 (660 ± 410); the close button's lower edge is at 185
// (110 + 75).
constexpr float kCardY = 660;  // clear of the close button in the corner
constexpr Vec2 kProgressSize{760, 36};
constexpr float kProgressY = 1500;
constexpr Vec2 kCloseSize{150, 150};  // a touch target above the 120 minimum
constexpr float kCloseY = 110;
// Under the fever gauge (1756 to 1824), so the run's HUD stays whole above it.
constexpr float kBannerHeight = 96;
constexpr Vec2 kConsentSize{1000, 300};
constexpr Vec2 kPrivacySize{900, 640};
constexpr Vec2 kSmallButtonSize{360, 130};

const Color kCurtain{0.04f, 0.03f, 0.10f, 1};  // an ad hides the game whole
const Color kRewardedCard = Color::FromRgb(0x7a45e0);
const Color kInterstitialCard = Color::FromRgb(0x1f9bb5);
const Color kPanelColor{0.10f, 0.08f, 0.20f, 0.94f};
const Color kTrackColor{1, 1, 1, 0.22f};
const Color kFillColor = Color::FromRgb(0xffd23f);
const Color kOkColor = Color::FromRgb(0x2fbf68);

// Sizes lose their fraction; a radius of half the height gives a pill.
UiImageRef Rounded(Vec2 size, float radius) {
    return MakeRoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), radius);
}

GameObject* SmallButton(Transform* parent, const char* name, float y, float xFraction,
                        const char* key, Color color) {
    GameObject* go = Placed(name, parent, y, kSmallButtonSize, xFraction);
    go->AddComponent<Image>(color, Rounded(kSmallButtonSize, kSmallButtonSize.y / 2));
    go->AddComponent<Button>();
    Label(Panel("Label", &go->transform()), LocText(key), 60, true, 4);
    return go;
}

void BuildAd(GameObject* ad) {
    Transform* root = &ad->transform();
    // As a raycast target it takes the presses that miss the close button, so they do not reach
    // the game under the ad.
    Panel("Curtain", root)->AddComponent<Image>(kCurtain)->raycastTarget = true;

    GameObject* card = Placed("Card", root, kCardY, kCardSize);
    card->AddComponent<Image>(kRewardedCard, Rounded(kCardSize, 64));
    // Empty here and filled by ShowAd, which also recolours the card: one set of objects serves
    // both kinds of ad.
    Label(Placed("Kind", &card->transform(), 70, {820, 110}), "", 64, true, 5);
    // The "film": a star that breathes while the ad plays.
    GameObject* art = Placed("Art", &card->transform(), 440, {420, 420});
    art->AddComponent<Image>(Color{1, 1, 1, 0.92f}, MakeStar(420, 0.48f));

    Label(Placed("Countdown", root, 1330, {600, 220}), "", 180, true, 8);
    GameObject* track = Placed("Progress", root, kProgressY, kProgressSize);
    track->AddComponent<Image>(kTrackColor, Rounded(kProgressSize, kProgressSize.y / 2));
    GameObject* fill = Element("Fill", &track->transform());
    fill->GetComponent<RectTransform>()->Stretch();
    Image* fillImage =
        fill->AddComponent<Image>(kFillColor, Rounded(kProgressSize, kProgressSize.y / 2));
    fillImage->fillMethod = FillMethod::Horizontal;
    // Empty until ShowAd writes the share of the ad already played.
    fillImage->fillAmount = 0;
    Label(Placed("Hint", root, 1620, {960, 130}), "", 54, false, 4);

    GameObject* close = Placed("Close", root, kCloseY, kCloseSize, 0.9f);
    close->AddComponent<Image>(Color{1, 1, 1, 0.20f}, MakeCircle(static_cast<int>(kCloseSize.x)));
    close->AddComponent<Button>();
    Label(Panel("Label", &close->transform()), "X", 80, true, 4);
}

void BuildBanner(GameObject* banner) {
    banner->GetComponent<RectTransform>()->Place({0.5f, 1}, {1080, kBannerHeight}, {}, {0.5f, 1});
    Image* strip = banner->AddComponent<Image>(Color{0.97f, 0.96f, 1.0f, 1});
    strip->raycastTarget = true;  // a banner takes its own taps
    GameObject* label = Panel("Label", &banner->transform());
    Text* text = Label(label, LocText("Sdk.Banner"), 44, true, 0);
    text->style.color = Color::FromRgb(0x3b2a6e);
}

void BuildConsent(GameObject* consent) {
    // Hung by its lower edge 120 units (96 + 24) above the bottom of the canvas, so it spans 1500
    // to 1800 and leaves a gap of 24 over the banner.
    consent->GetComponent<RectTransform>()->Place({0.5f, 1}, kConsentSize,
                                                  {0, -(kBannerHeight + 24)}, {0.5f, 1});
    consent->AddComponent<Image>(kPanelColor, Rounded(kConsentSize, 48))->raycastTarget = true;
    Transform* root = &consent->transform();
    // Room for two lines inside the panel: most languages need them.
    Label(Placed("Body", root, 82, {920, 130}), LocText("Sdk.ConsentBody"), 46, false, 0);
    // Centred at 220 and 130 high, it spans 155 to 285 of the panel's 300, under the text, which
    // ends at 147.
    SmallButton(root, "Accept", 220, 0.5f, "Sdk.ConsentAccept", kOkColor);
}

void BuildPrivacy(GameObject* privacy) {
    // The dim curtain keeps the game's buttons from taking a press meant for the panel.
    privacy->AddComponent<Image>(Color{0, 0, 0, 0.35f})->raycastTarget = true;
    GameObject* card = Element("Card", &privacy->transform());
    card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, kPrivacySize);
    card->AddComponent<Image>(kPanelColor, Rounded(kPrivacySize, 56));
    Transform* root = &card->transform();
    Label(Placed("Title", root, 60, {820, 120}), LocText("Sdk.PrivacyTitle"), 80, true, 5);
    Label(Placed("Body", root, 200, {800, 240}), LocText("Sdk.PrivacyBody"), 48, false, 0);
    SmallButton(root, "Close", 470, 0.5f, "Sdk.PrivacyClose", kOkColor);
}

}  // namespace

// Null when there is no backend or when it is another kind; callers take that as nothing to show
// or answer. Asked afresh each time, so a replaced backend is not held on to.
LocalSdkBackend* SdkOverlays::Sdk() {
    return dynamic_cast<LocalSdkBackend*>(PublisherSdk::Backend());
}

void SdkOverlays::Awake() {
    // A missing top-level part is logged here and left null, which the later code checks for;
    // missing pieces inside a part are skipped without a word.
    auto find = [this](const char* path) -> GameObject* {
        Transform* t = transform().Find(path);
        if (!t) Log::Error("The SDK overlays have no \"{}\": it cannot show", path);
        return t ? t->gameObject() : nullptr;
    };
    ad = find("Ad");
    banner = find("Banner");
    consent = find("Consent");
    privacy = find("Privacy");
    if (ad) {
        Transform& a = ad->transform();
        if (Transform* t = a.Find("Card")) card_ = t->gameObject()->GetComponent<Image>();
        if (Transform* t = a.Find("Card/Kind")) adKind_ = t->gameObject()->GetComponent<Text>();
        if (Transform* t = a.Find("Card/Art")) art_ = t->gameObject();
        if (Transform* t = a.Find("Countdown")) countdown_ = t->gameObject()->GetComponent<Text>();
        if (Transform* t = a.Find("Hint")) hint_ = t->gameObject()->GetComponent<Text>();
        if (Transform* t = a.Find("Progress/Fill"))
            progress_ = t->gameObject()->GetComponent<Image>();
        if (Transform* t = a.Find("Close"))
            if (Button* b = t->gameObject()->GetComponent<Button>())
                b->onClick.Add(this, [this] { CloseAd(); });
    }
    if (consent)
        if (Transform* t = consent->transform().Find("Accept"))
            if (Button* b = t->gameObject()->GetComponent<Button>())
                b->onClick.Add(this, [this] { AcceptConsent(); });
    if (privacy)
        if (Transform* t = privacy->transform().Find("Card/Close"))
            if (Button* b = t->gameObject()->GetComponent<Button>())
                b->onClick.Add(this, [this] { ClosePrivacy(); });
}

void SdkOverlays::CloseAd() {
    LocalSdkBackend* sdk = Sdk();
    if (!sdk || !PublisherSdk::CoversGame()) return;  // closed by itself in the same frame
    sdk->CloseOverlay();
}

void SdkOverlays::AcceptConsent() {
    // Only the backend is told; the panel goes when consentBannerVisible turns false.
    if (LocalSdkBackend* sdk = Sdk()) sdk->AnswerConsent();
}

void SdkOverlays::ClosePrivacy() {
    LocalSdkBackend* sdk = Sdk();
    // CloseOverlay serves ads as well, so the kind is checked first: a press that arrives after an
    // ad has taken over must not close that ad.
    if (sdk && sdk->overlay().kind == SdkOverlayKind::PrivacySettings) sdk->CloseOverlay();
}

void SdkOverlays::ShowAd(const LocalSdkBackend& sdk) {
    const SdkOverlay& o = sdk.overlay();
    const bool rewarded = o.kind == SdkOverlayKind::RewardedVideo;
    // Texts and colour are written only when the kind changes, not on each frame of the ad.
    if (shownKind_ != static_cast<int>(o.kind)) {
        shownKind_ = static_cast<int>(o.kind);
        if (card_) card_->color = rewarded ? kRewardedCard : kInterstitialCard;
        if (adKind_) adKind_->SetText(LocTextUpper(rewarded ? "Sdk.RewardedVideo" : "Sdk.Ad"));
        if (hint_) hint_->SetText(LocText(rewarded ? "Sdk.RewardedHint" : "Sdk.AdHint"));
    }
    // Rounded up, so 2.3 seconds left reads 3 and 0 appears only when no time remains.
    const int seconds = static_cast<int>(std::ceil(o.remaining()));
    if (countdown_ && seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        countdown_->SetText(std::to_string(seconds));
    }
    // 3 seconds into a 5-second ad fills 0.6; a duration of 0 counts as finished and avoids the
    // division.
    if (progress_) progress_->fillAmount = o.duration > 0 ? o.elapsed / o.duration : 1;
    // The scale swings between 0.94 and 1.06, one breath taking about 1.26 seconds (2π / 5).
    if (art_) {
        // Real time: the game's clock stands still under the ad.
        const float beat = 1 + 0.06f * static_cast<float>(std::sin(o.elapsed * 5.0));
        art_->transform().SetLocalScale({beat, beat, 1});
    }
}

void SdkOverlays::Update() {
    const LocalSdkBackend* sdk = Sdk();
    const SdkOverlayKind kind = sdk ? sdk->overlay().kind : SdkOverlayKind::None;
    const bool adUp = kind == SdkOverlayKind::Interstitial || kind == SdkOverlayKind::RewardedVideo;
    // Touches the object only on a change, and skips a part that Awake did not find.
    auto show = [](GameObject* go, bool on) {
        if (go && go->activeSelf() != on) go->SetActive(on);
    };
    show(ad, adUp);
    if (adUp) {
        // adUp implies a backend, since the kind is None without one.
        ShowAd(*sdk);
    } else {
        // Forgotten between ads, so the next one writes its texts again even if it is of the same
        // kind.
        shownKind_ = -1;
        shownSeconds_ = -1;
    }
    show(privacy, kind == SdkOverlayKind::PrivacySettings);
    show(banner, sdk && sdk->bannerVisible());
    // An ad puts the question off; it comes back afterwards if the backend still wants it and the
    // moment is quiet.
    show(consent, sdk && sdk->consentBannerVisible() && !adUp && QuietMoment());
}

// The consent question waits for the start screen: over the end screens it would cover their
// lower buttons (no thanks, next) until answered, and during a run the finger's slide.
bool SdkOverlays::QuietMoment() {
    IGameManager* gm = Hub();
    const ScreenManager* screens = gm ? gm->ScreenManager() : nullptr;
    if (!screens) return true;  // no game scene: nothing to cover
    // The settings, the shop and the skins count as busy too, not just a run and the end screens.
    const ScreenFlowState state = screens->CurrentState();
    return state == ScreenFlowState::Start || state == ScreenFlowState::None;
}

SdkOverlays* CreateSdkOverlays(Engine& engine) {
    GameObject* root = engine.CreateGameObject("SdkOverlayCanvas");
    root->AddComponent<Canvas>()->sortingOrder = kSdkOverlaySortingOrder;
    engine.DontDestroyOnLoad(root);
    Transform* canvas = &root->transform();

    GameObject* banner = Element("Banner", canvas);
    BuildBanner(banner);
    GameObject* consent = Element("Consent", canvas);
    BuildConsent(consent);
    GameObject* privacy = Panel("Privacy", canvas);
    BuildPrivacy(privacy);
    GameObject* ad = Panel("Ad", canvas);
    BuildAd(ad);
    // All parts start hidden; Update shows those the backend asks for.
    for (GameObject* part : {banner, consent, privacy, ad})
        part->SetActive(false);
    // Added last, because Awake searches the children built above.
    return root->AddComponent<SdkOverlays>();
}

}  // namespace pp
