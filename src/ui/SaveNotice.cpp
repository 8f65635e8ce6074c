/*
 * Polls the save store and raises a hidden panel the first time the store reports that it is not
 * saving. CreateSaveNotice builds the canvas and panel, Awake finds the panel by name, and Update
 * drives it from there, with shown_ as the latch that keeps it from coming up again.
 */
#include "ui/SaveNotice.h"

#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "util/LocText.h"

namespace pp {
namespace {

// Reference-canvas units (1080 × 1920, y down): a slim pill across the top, clear of the start
// screen's headline and of the character in the lower half.
constexpr Vec2 kPanelSize{960, 110};
constexpr float kPanelY = 90;
constexpr int kAboveTheScreens = 100;

}  // namespace

bool SaveNotice::showing() const {
    return panel_ != nullptr && panel_->activeSelf();
}

void SaveNotice::Awake() {
    if (Transform* t = transform().Find("Panel")) panel_ = t->gameObject();
    if (panel_ == nullptr) Log::Error("The save notice has no panel: it cannot show");
}

void SaveNotice::Update() {
    if (panel_ == nullptr) return;  // said when it woke
    if (showing()) {
        // Shown at 12.0 with showSeconds at 5, it goes at the first update from 17.0 on, even if
        // saving has recovered meanwhile.
        if (Time::realtimeSinceStartup() - shownAt_ >= showSeconds) panel_->SetActive(false);
        return;
    }
    if (shown_ || Prefs::Store().Saving()) return;
    // Nothing clears this, so a second failure in the same run stays quiet.
    shown_ = true;
    shownAt_ = Time::realtimeSinceStartup();
    panel_->SetActive(true);
}

SaveNotice* CreateSaveNotice(Engine& engine) {
    GameObject* root = engine.CreateGameObject("SaveNoticeCanvas");
    root->AddComponent<Canvas>()->sortingOrder = kAboveTheScreens;
    engine.DontDestroyOnLoad(root);

    GameObject* panel = engine.CreateGameObject("Panel", &root->transform());
    panel->AddComponent<RectTransform>()->Place({0.5f, 0}, kPanelSize, {0, kPanelY});
    panel->AddComponent<Image>(Color{0.08f, 0.06f, 0.14f, 0.78f},
                               MakeRoundedRect(static_cast<int>(kPanelSize.x),
                                               static_cast<int>(kPanelSize.y), kPanelSize.y / 2));
    GameObject* label = engine.CreateGameObject("Label", &panel->transform());
    label->AddComponent<RectTransform>()->Stretch(12);
    label->AddComponent<Text>(LocText("Save.NotSaving"), 44)->wrap = false;
    panel->SetActive(false);
    // Added last, so the panel already exists under the root when Awake looks for it.
    return root->AddComponent<SaveNotice>();
}

}  // namespace pp
