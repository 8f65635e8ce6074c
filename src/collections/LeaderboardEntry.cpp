/*
 * Looks up the row's rectangle on its own object at each call.
 */
#include "collections/LeaderboardEntry.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace pp {

RectTransform* LeaderboardEntry::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace pp
