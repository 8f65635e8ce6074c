/*
 * Builds screen parts in layers: Element makes an object with a RectTransform, Placed and Panel
 * lay that out, and PillButton puts images and a button on placed elements. The pill pictures sit
 * in a cache shared by all screens.
 */
#include "ui/UiElements.h"

#include <map>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShapes.h"

namespace pp::ui {

GameObject* Element(const char* name, Transform* parent) {
    GameObject* go = Engine::Current().CreateGameObject(name, parent);
    // Added at once, because Placed and Panel fetch it and use it without a check.
    go->AddComponent<RectTransform>();
    return go;
}

GameObject* Placed(const char* name, Transform* parent, float y, Vec2 size, float xFraction) {
    GameObject* go = Element(name, parent);
    go->GetComponent<RectTransform>()->Place({xFraction, 0}, size, {0, y});
    return go;
}

GameObject* Panel(const char* name, Transform* parent) {
    GameObject* go = Element(name, parent);
    go->GetComponent<RectTransform>()->Stretch();
    return go;
}

Text* Label(GameObject* go, const std::string& text, float size, bool bold, float outline) {
    Text* t = go->AddComponent<Text>(text, size);
    t->style.bold = bold;
    t->outline = outline;
    return t;
}

const UiImageRef& PillShape(Vec2 size) {
    // Every scene load builds its screens again: the pictures are made once.
    static std::map<std::pair<int, int>, UiImageRef> shapes;
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    UiImageRef& shape = shapes[{w, h}];
    // Made on the first request for a size: 300 × 100 gives a radius of 50. The key drops
    // fractions, so 100.2 and 100.9 share one picture. Map entries do not move, so returned
    // references stay valid as others are added.
    if (!shape) shape = MakeRoundedRect(w, h, size.y * 0.5f);
    return shape;
}

GameObject* PillButton(const char* name, Transform* parent, float y, Vec2 size, Color color) {
    static const Color kShadow{0.05f, 0.04f, 0.12f, 0.35f};
    // A sibling 14 units lower, made before the button and not its child.
    GameObject* shadow = Placed((std::string(name) + "Shadow").c_str(), parent, y + 14, size);
    shadow->AddComponent<Image>(kShadow, PillShape(size));
    GameObject* go = Placed(name, parent, y, size);
    go->AddComponent<Image>(color, PillShape(size));
    go->AddComponent<Button>();
    return go;
}

}  // namespace pp::ui
