#pragma once
// Which skin variant each character model shows, for the skin tests.

#include <vector>

#include "collections/SkinsManager.h"
#include "platform/scene/GameObject.h"

namespace pp::testing {

// The shown variant index of every model of `skins` (-1: none, -2: several).
inline std::vector<int> ShownSkinVariants(const SkinsManager& skins) {
    std::vector<int> out;
    for (GameObject* root : skins.skinsRoot) {
        int shown = -1;
        for (int i = 0; i < root->transform().childCount(); ++i)
            if (root->transform().GetChild(i)->gameObject()->activeSelf())
                shown = shown == -1 ? i : -2;
        out.push_back(shown);
    }
    return out;
}

}  // namespace pp::testing
