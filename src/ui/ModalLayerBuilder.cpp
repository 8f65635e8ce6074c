/*
 * Builds the confirmation card and the message panel in code and leaves both where the managers
 * can reach them. Each panel is switched off while its parts are added, then scaled to zero and
 * switched on, so its component wakes fully wired but nothing shows. The canvas, slot and panels
 * hang under the given parent.
 */
#include "ui/ModalLayerBuilder.h"

#include "localization/LocManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"
#include "ui/ConfirmModal.h"
#include "ui/ModalManager.h"
#include "ui/ModalsScreen.h"
#include "ui/ScreenManager.h"
#include "ui/UIMessageInfo.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using L = ModalLayerLayout;
using namespace ui;

// The alpha of 0.55 leaves the screen behind dimly visible.
const Color kCurtain{0.03f, 0.02f, 0.08f, 0.55f};
const Color kCardColor{0.12f, 0.09f, 0.24f, 0.96f};
const Color kConfirmColor = Color::FromRgb(0x2fbf68);
const Color kCancelColor{0.30f, 0.27f, 0.42f, 1};
const Color kMessageColor{0.08f, 0.06f, 0.16f, 0.85f};

// Builds one pill button with its label on the card. The vertical middle is 560 - 75 - 60 = 425,
// which leaves 60 units under the button. With centres at 0.27 and 0.73 of a 900-wide card, the
// two buttons stand 414 apart and keep a gap of 34 between their 380-wide bodies.
GameObject* CardButton(Transform* card, const char* name, float xFraction, Color color,
                       const std::string& label, Text** labelText) {
    const Vec2 size{L::kButtonWidth, L::kButtonHeight};
    GameObject* go =
        Placed(name, card, L::kCardHeight - L::kButtonHeight * 0.5f - 60, size, xFraction);
    go->AddComponent<Image>(color, PillShape(size));
    go->AddComponent<Button>();
    Text* text = Label(Panel("Label", &go->transform()), label, L::kButtonLabelSize, true, 4);
    text->wrap = false;
    LocManager::UpdateTMP(*text);
    // Optional: a caller that needs no access to the label passes null.
    if (labelText) *labelText = text;
    return go;
}

ConfirmModal* BuildConfirm(Transform* canvas) {
    GameObject* root = Panel("ConfirmModal", canvas);
    root->SetActive(false);  // it wakes with its parts in place
    // The curtain keeps the screen behind from taking a press meant for the question.
    root->AddComponent<Image>(kCurtain)->raycastTarget = true;
    GameObject* card = Element("Card", &root->transform());
    card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {L::kCardWidth, L::kCardHeight});
    card->AddComponent<Image>(kCardColor, SharedRoundedRect(static_cast<int>(L::kCardWidth),
                                                            static_cast<int>(L::kCardHeight), 56));
    Transform* at = &card->transform();
    GameObject* question =
        Placed("Question", at, L::kQuestionY, {L::kCardWidth - 100, L::kQuestionHeight});
    // Added while the root is inactive, so the fields below are filled before the modal wakes.
    auto* modal = root->AddComponent<ConfirmModal>();
    modal->modalText = Label(question, "", L::kQuestionSize, true, 0);
    // The modal has a field for the confirm button's label, so that pointer is fetched; the cancel
    // label is not handed over.
    Text* confirmLabel = nullptr;
    modal->confirmButton =
        CardButton(at, "Confirm", 0.73f, kConfirmColor, LocText("Confirm.Yes"), &confirmLabel)
            ->GetComponent<Button>();
    modal->confirmButtonText = confirmLabel;
    modal->cancelButton =
        CardButton(at, "Cancel", 0.27f, kCancelColor, LocText("Confirm.No"), nullptr)
            ->GetComponent<Button>();
    // The zero scale covers the whole root, curtain included, so switching it on below shows
    // nothing before the manager hides it.
    root->transform().SetLocalScale(Vec3{0, 0, 0});
    root->SetActive(true);  // the modal manager hides it when it first runs
    return modal;
}

UIMessageInfo* BuildMessage(Transform* canvas) {
    const Vec2 size{L::kMessageWidth, L::kMessageHeight};
    GameObject* panel = Placed("MessageInfo", canvas, L::kMessageY, size);
    panel->SetActive(false);  // it wakes with its text in place
    panel->AddComponent<Image>(kMessageColor, PillShape(size));
    GameObject* label = Element("Text", &panel->transform());
    // The label fills the panel less a margin of 16 units, so its size follows the panel's.
    label->GetComponent<RectTransform>()->Stretch(16);
    auto* info = panel->AddComponent<UIMessageInfo>();
    info->text = Label(label, "", L::kMessageSize, true, 0);
    info->text->wrap = false;
    LocManager::UpdateTMP(*info->text);
    // Unlike the confirmation, this panel is not switched off by the modal manager's reset; the
    // zero scale alone keeps it out of sight.
    panel->transform().SetLocalScale(Vec3{0, 0, 0});
    panel->SetActive(true);
    return info;
}

}  // namespace

// Meant to run once per scene: a second call would add another canvas and point the managers at
// the new panels, leaving the first set in place.
void BuildModalLayer(ModalManager& modals, ScreenManager& screens, Transform* parent) {
    GameObject* canvasObject = Engine::Current().CreateGameObject("ModalCanvas", parent);
    canvasObject->AddComponent<Canvas>()->sortingOrder = kModalLayerSortingOrder;
    Transform* canvas = &canvasObject->transform();

    // The modals' slot among the screens; nothing of the game shows it, and the modals keep
    // their own objects beside it so the screen manager's resets never hide an open question.
    GameObject* slot = Panel("ModalsScreen", canvas);
    screens.modalsScreen = slot->AddComponent<ModalsScreen>();

    ConfirmModal* confirm = BuildConfirm(canvas);
    // The manager keeps the object and not the component; its Confirm looks the component up
    // again.
    modals.confirmModal = confirm->gameObject();
    modals.messageInfo = BuildMessage(canvas);
}

}  // namespace pp
