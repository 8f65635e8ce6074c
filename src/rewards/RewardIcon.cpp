/*
 * Scales the icon to zero on Awake, then PlayIcon sets the picture before growing it; without an
 * image it logs an error and stays at zero.
 */
#include "rewards/RewardIcon.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace pp {

void RewardIcon::Awake() {
    transform().SetLocalScale({0, 0, 0});
}

void RewardIcon::PlayIcon(const UiImageRef& sprite) {
    if (!m_Icon) {
        Log::Error("RewardIcon '{}' has no image to show", gameObject()->name());
        return;
    }
    m_Icon->sprite = sprite;
    Tweens::Scale(transform(), 1.0f, kGrowSeconds);
}

}  // namespace pp
