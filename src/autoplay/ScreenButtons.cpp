#include "autoplay/ScreenButtons.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "ui/LevelButton.h"

namespace pp {

std::optional<ButtonRole> RoleOfButton(const GameObject& button) {
    if (const LevelButton* level = button.GetComponent<LevelButton>())
        return level->action == LevelButtonAction::NextLevel ? ButtonRole::Next : ButtonRole::Retry;
    return std::nullopt;
}

GameObject* FindShownButton(GameObject& root, ButtonRole role) {
    if (!root.activeInHierarchy()) return nullptr;
    if (const Button* b = root.GetComponent<Button>())
        if (b->interactable && b->isActiveAndEnabled() && RoleOfButton(root) == role) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = FindShownButton(*child->gameObject(), role)) return found;
    return nullptr;
}

}  // namespace pp
