#pragma once
// The buttons the bot looks for on the end-of-level screens, by what pressing them does.

#include <optional>

namespace pp {

class GameObject;

enum class ButtonRole {
    Claim,      // watch a video for the offer (multiplier, bonus level)
    NoThanks,   // decline the offer
    Revive,     // watch a video to play on
    ChestFill,  // watch a video to fill the chest
    Next,       // on to the next level
    Retry,      // the same level again
};

// What pressing `button` does, from the components on it; none for a button of no such role.
std::optional<ButtonRole> RoleOfButton(const GameObject& button);

// The first shown, interactable button of `role` under `root` (itself included), in the order
// a player reads a panel; nullptr when there is none.
GameObject* FindShownButton(GameObject& root, ButtonRole role);

}  // namespace pp
