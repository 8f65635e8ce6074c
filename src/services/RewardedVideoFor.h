#pragma once
// A rewarded video asked for by a screen or a button: the outcome goes back to it, or nowhere
// once it is gone (the scene may reload under a video the player is still watching).

#include <string_view>

#include "platform/scene/Handle.h"
#include "services/PublisherSdk.h"

namespace pp {

template <class T>
void PlayRewardedVideoFor(T* owner, void (T::*done)(bool watched), std::string_view tag = {}) {
    Handle<T> self(owner);
    PublisherSdk::PlayRewardedVideo(
        [self, done](bool watched) {
            if (T* alive = self.Get()) (alive->*done)(watched);
        },
        tag);
}

}  // namespace pp
