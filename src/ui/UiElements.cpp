#include "ui/UiElements.h"

#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pp::ui {

GameObject* Element(const char* name, Transform* parent) {
    GameObject* go = Engine::Current().CreateGameObject(name, parent);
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

}  // namespace pp::ui
