/*
 * Finds the button with a wanted role by walking an object tree and asking each usable button what
 * pressing it does. Both the search and outside callers get the role from the same function, so
 * they agree on it.
 */
#include "autoplay/ScreenButtons.h"

#include <string_view>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/ChestVideoButton.h"
#include "ui/LevelButton.h"
#include "ui/MultiplierButton.h"
#include "ui/NoThanksButton.h"
#include "ui/ReviveButton.h"

namespace pp {

// Components are asked before names, so a button that carries one of them keeps that role whatever
// it is called.
std::optional<ButtonRole> RoleOfButton(const GameObject& button) {
    if (const LevelButton* level = button.GetComponent<LevelButton>())
        return level->action == LevelButtonAction::NextLevel ? ButtonRole::Next : ButtonRole::Retry;
    if (button.GetComponent<MultiplierButton>()) return ButtonRole::Claim;
    if (button.GetComponent<ReviveButton>()) return ButtonRole::Revive;
    if (button.GetComponent<NoThanksButton>()) return ButtonRole::NoThanks;
    if (button.GetComponent<ChestVideoButton>()) return ButtonRole::ChestFill;
    // Buttons whose click a screen binds itself carry no component of their own: their names
    // are the interface's (docs/ARCHITECTURE.md lists what a finger presses).
    static constexpr std::pair<std::string_view, ButtonRole> kNamed[] = {
        {"Claim", ButtonRole::Claim},
        {"NoThanks", ButtonRole::NoThanks},
        {"ChestVideo", ButtonRole::ChestFill},
        {"Revive", ButtonRole::Revive},
        {"Next", ButtonRole::Next},
        {"Retry", ButtonRole::Retry},
    };
    // The whole name must match, case included.
    for (const auto& [name, role] : kNamed)
        if (button.name() == name) return role;
    return std::nullopt;
}

// Goes depth first: an object is tested before its children, and the first match ends the search.
GameObject* FindShownButton(GameObject& root, ButtonRole role) {
    if (!root.activeInHierarchy()) return nullptr;
    // A button that is disabled or of another role does not end the search; its children are still
    // looked at.
    if (const Button* b = root.GetComponent<Button>())
        if (b->interactable && b->isActiveAndEnabled() && RoleOfButton(root) == role) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = FindShownButton(*child->gameObject(), role)) return found;
    return nullptr;
}

}  // namespace pp
