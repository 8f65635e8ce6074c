#pragma once
// One scene element that changes look with the level index (material, colour, replacement
// object, and optionally the scene's fog), one entry per step of changeAtLevel.

#include <vector>

#include "collections/Environment.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/scene/Handle.h"

namespace pp {

class GameObject;

struct ChangeableElement {
    Handle<GameObject> gameObject;  // its MeshRenderer receives the material and colour changes
    bool fog = false;               // this element also drives the scene's fog
    std::vector<FogParams> changeFog;
    std::vector<int> changeAtLevel;  // ascending thresholds; with cycling the last is the length
    bool cycleChanges = false;
    bool changeSharedMaterial = false;
    std::vector<Color> changeColorTo;
    std::vector<MaterialRef> changeMaterialTo;
    std::vector<GameObject*> changeGameObjectTo;  // templates (prototypes)
};

// Which step of an element applies at `levelIndex`: the highest j with key >= changeAtLevel[j],
// scanning from the last entry down; the key is the level index, or with cycling the index
// modulo the last entry (a last entry of 0 or less leaves the index unchanged).
struct ChangeStep {
    int step = 0;
    bool matched = false;
};
ChangeStep FindChangeStep(const std::vector<int>& changeAtLevel, bool cycleChanges, int levelIndex);

}  // namespace pp
