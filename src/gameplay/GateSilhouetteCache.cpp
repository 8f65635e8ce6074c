/*
 * Keeps silhouettes in a flat list searched by mode and exact float value. A running counter
 * stamps an entry when it is added or found, and a full list drops the one with the lowest stamp.
 */
#include "gameplay/GateSilhouetteCache.h"

#include <algorithm>

namespace pp {

const GateSilhouette* GateSilhouetteCache::Find(PlayerMode mode, float value) {
    for (Entry& e : entries_)
        if (e.mode == mode && e.value == value) {
            e.lastUse = ++uses_;
            return &e.silhouette;
        }
    return nullptr;
}

void GateSilhouetteCache::Add(PlayerMode mode, float value, GateSilhouette silhouette) {
    if (entries_.size() >= kCapacity)
        entries_.erase(
            std::min_element(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    entries_.push_back({mode, value, ++uses_, std::move(silhouette)});
}

}  // namespace pp
