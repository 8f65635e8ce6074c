/*
 * Redirects pointers inside a copied object tree from the originals to their copies. While a
 * session is current on its thread, NoteCopiedPointer collects slot addresses, and Pair and
 * LeaveOut record what each original became. Finish looks the slots up, so they must not move
 * before then. Sessions nest through previous_ and must finish in reverse order.
 */
#include "platform/scene/CloneSession.h"

#include <algorithm>
#include <functional>

#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPtr.h"

namespace pp {

thread_local CloneSession* CloneSession::current_ = nullptr;

namespace clone_detail {
void NoteCopiedPointer(void** slot) {
    if (CloneSession* session = CloneSession::Current()) session->Note(slot);
}
}  // namespace clone_detail

CloneSession::CloneSession() : previous_(current_) {
    current_ = this;
}

CloneSession::~CloneSession() {
    Finish();
}

// The transform has an address of its own, so it needs its own pair.
void CloneSession::Pair(const GameObject& original, GameObject& copy) {
    pairs_.emplace_back(static_cast<const void*>(&original), static_cast<void*>(&copy));
    pairs_.emplace_back(static_cast<const void*>(&original.transform()),
                        static_cast<void*>(&copy.transform()));
}

void CloneSession::Pair(const Component& original, Component& copy) {
    pairs_.emplace_back(static_cast<const void*>(&original), static_cast<void*>(&copy));
}

void CloneSession::LeaveOut(const GameObject& original) {
    pairs_.emplace_back(static_cast<const void*>(&original), nullptr);
    pairs_.emplace_back(static_cast<const void*>(&original.transform()), nullptr);
    for (const auto& c : original.components())
        pairs_.emplace_back(static_cast<const void*>(c.get()), nullptr);
    for (const Transform* child : original.transform().children())
        LeaveOut(*child->gameObject());
}

void CloneSession::Finish() {
    if (finished_) return;
    finished_ = true;
    // Comes before the early return, so a session without slots still hands back to the outer one.
    current_ = previous_;
    if (slots_.empty()) return;
    auto byOriginal = [](const auto& a, const auto& b) {
        // std::less orders unrelated addresses, which plain < does not guarantee.
        return std::less<const void*>()(a.first, b.first);
    };
    std::sort(pairs_.begin(), pairs_.end(), byOriginal);
    for (void** slot : slots_) {
        const std::pair<const void*, void*> key{*slot, nullptr};
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key, byOriginal);
        // lower_bound may land on the next larger address, hence the equality test; pointers from
        // outside the tree keep their value.
        if (it != pairs_.end() && it->first == *slot) *slot = it->second;
    }
}

}  // namespace pp
