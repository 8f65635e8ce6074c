/*
 * Labels and colours a gate by its multiplier, then on the first collision swaps its intact glass
 * and circles for a short-lived broken copy whose pieces are pushed along z.
 */
#include "gameplay/BonusStencil.h"

#include <string>

#include "core/Hub.h"
#include "gameplay/LabelText.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"

namespace pp {

void BonusStencil::SetMultiplier(int val) {
    const std::string label = "x" + std::to_string(val);
    if (text) text->text = label;
    if (text2) text2->text = label;
    IGameManager* gm = Hub();
    // Multipliers count from 1 and colours from 0, so 3 takes bonusColors[2]; outside 1..size the
    // label still changes but the circles keep their colour.
    if (!gm || val < 1 || val > static_cast<int>(gm->bonusColors.size())) return;
    const Color color = gm->bonusColors[static_cast<size_t>(val - 1)];
    for (GameObject* circle : circles)
        if (circle)
            if (auto* renderer = circle->GetComponent<MeshRenderer>())
                renderer->material().SetColor(color);
}

void BonusStencil::Collided() {
    if (alreadyCollide) return;
    alreadyCollide = true;
    if (glass) glass->SetActive(false);
    for (GameObject* circle : circles)
        if (circle) circle->SetActive(false);
    if (!brokenGlass) return;

    Engine& engine = gameObject()->engine();
    GameObject* broken = engine.Instantiate(*brokenGlass, &transform());
    // The hidden pane still supplies the position; without a pane the gate's own is used.
    const Vec3 at = glass ? glass->transform().position() : transform().position();
    broken->transform().SetPosition(at);
    broken->transform().SetLocalScale({0.52f, 0.52f, 1});
    for (Transform* piece : broken->transform().children())
        if (auto* body = piece->gameObject()->GetComponent<Rigidbody>())
            body->AddForce(Vec3{0, 0, kShardImpulse}, ForceMode::Impulse);
    // Kept as a handle because the delayed Destroy below ends the object while this gate may live
    // on.
    live_.brokenInstance = broken;
    engine.Destroy(broken, kShardLifetime);
}

GameObject* BonusStencil::BrokenGlassInstance() const {
    return live_.brokenInstance.Get();
}

}  // namespace pp
