/*
 * Builds the name field as a child of the start screen: a pill-shaped background, the text input
 * and the label it writes to. The start screen must already be assigned to the manager, because
 * the field is both parented to it and stored in it.
 */
#include "ui/PlayerNameField.h"

#include "collections/LeaderboardManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"
#include "ui/ScreenManager.h"
#include "ui/TapToPlay.h"
#include "ui/UiElements.h"
#include "util/LocText.h"

namespace pp {
namespace {

using namespace ui;

// Reference-canvas units (1080 × 1920, y down): under the hold-and-slide hint, over the
// character's head.
constexpr float kFieldY = 840;
constexpr Vec2 kFieldSize{560, 100};
const Color kFieldColor{1, 1, 1, 0.9f};
const Color kNameColor = Color::FromRgb(0x2b2250);

}  // namespace

TextInput* BuildPlayerNameField(ScreenManager& manager) {
    // Null when no start screen is assigned and also when the assigned one is not a TapToPlay;
    // nothing is built in either case.
    auto* start = dynamic_cast<TapToPlay*>(manager.startLevelScreen);
    if (!start) {
        Log::Error("BuildPlayerNameField: no start screen for the name field");
        return nullptr;
    }
    GameObject* field = Placed("PlayerName", &start->transform(), kFieldY, kFieldSize);
    field->AddComponent<Image>(kFieldColor, PillShape(kFieldSize));
    auto* input = field->AddComponent<TextInput>();
    // The limit comes from the leaderboard, so the field and the board share one longest name.
    input->maxLength = LeaderboardManager::kLongestName;
    input->placeholder = LocText("Start.YourName");
    GameObject* label = Element("Label", &field->transform());
    // The inset keeps the text off the pill's edge.
    label->GetComponent<RectTransform>()->Stretch(16);
    Text* text = Label(label, "", 50, true, 0);
    text->wrap = false;
    text->style.color = kNameColor;
    input->label = text;
    start->_PlayerName = input;
    return input;
}

}  // namespace pp
