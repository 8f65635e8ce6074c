#include "content/SkinLogos.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collections/PlayerSkin.h"
#include "collections/SkinsManager.h"
#include "content/PlayerBuilder.h"
#include "content/SkinVariants.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "ui/SnapshotController.h"

namespace pp {
namespace {

// Behind the game camera, which looks down +z from z = -4.68: nothing of the booth shows in the
// game, and the booth's camera, looking back down -z, sees nothing of the game.
constexpr Vec3 kBoothPosition{0, 0, -60};
// A portrait from the front: the chest up, the tallest hat included.
constexpr Vec3 kCameraOffset{0, 1.52f, 1.5f};
constexpr float kFieldOfView = 30;
const Color kBackground = Color::FromRgb(0xe9e4fb);

struct LogoCache {
    std::map<std::string, UiImageRef> logos;
    bool settled = false;  // every picture taken, or no renderer to take them
};
LogoCache& Cache() {
    static LogoCache cache;
    return cache;
}

UiImageRef& LogoOf(const std::string& name) {
    UiImageRef& logo = Cache().logos[name];
    if (!logo) {
        logo = std::make_shared<UiImage>();
        logo->width = logo->height = SnapshotController::kSize;
        logo->rgba.assign(static_cast<size_t>(logo->width) * logo->height * 4, 0);
    }
    return logo;
}

// Dresses the booth's model in each skin in turn, one picture a frame, then goes.
class SkinLogoBooth : public Cloneable<SkinLogoBooth> {
  public:
    std::vector<std::string> skinNames;  // in skin-index order
    Transform* skinsRoot = nullptr;
    SnapshotController* snapshot = nullptr;

  protected:
    void Start() override {
        Routine pictures;
        for (size_t i = 0; i < skinNames.size(); ++i)
            pictures.Then([this, i] { Take(i); }).WaitFrame();
        pictures.Then([this] {
            Cache().settled = true;
            gameObject()->engine().Destroy(gameObject());
        });
        StartRoutine(std::move(pictures));
    }

  private:
    void Take(size_t index) {
        if (noRenderer_ || !skinsRoot || !snapshot) return;
        for (int i = 0; i < skinsRoot->childCount(); ++i)
            skinsRoot->GetChild(i)->gameObject()->SetActive(i == static_cast<int>(index));
        snapshot->Snapshot([this, index](UiImageRef picture) {
            if (!picture) {
                noRenderer_ = true;  // headless: no picture will ever come
                return;
            }
            UiImageRef& logo = LogoOf(skinNames[index]);
            logo->rgba = std::move(picture->rgba);
            ++logo->version;
        });
    }
    bool noRenderer_ = false;
};

void BuildBooth(Engine& engine, const SkinsManager& skins) {
    GameObject* booth = engine.CreateGameObject("SkinLogoBooth");
    booth->transform().SetPosition(kBoothPosition);
    GameObject* model = BuildCharacterCopy(engine, &booth->transform());
    GameObject* cameraObject = engine.CreateGameObject("LogoCamera", &booth->transform());
    cameraObject->transform().SetLocalPosition(kCameraOffset);
    cameraObject->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->clearToSky = false;
    camera->background = kBackground;
    camera->depth = -10;  // before the game's view
    cameraObject->SetActive(false);
    auto* snapshot = booth->AddComponent<SnapshotController>();
    snapshot->camera = camera;
    auto* shots = booth->AddComponent<SkinLogoBooth>();
    for (const PlayerSkin* skin : skins.playerSkins)
        shots->skinNames.push_back(skin->name);
    Transform* root = model->transform().Find(kSkinsRootName);
    shots->skinsRoot = root;
    shots->snapshot = snapshot;
}

}  // namespace

void ForgetSkinLogos() {
    Cache() = {};
}

void AttachSkinLogos(Engine& engine, SkinsManager& skins) {
    for (PlayerSkin* skin : skins.playerSkins)
        skin->logo = LogoOf(skin->name);
    if (Cache().settled || skins.playerSkins.empty()) return;
    // Taken when first shown, not while the scene starts: the booth's frames would not be the
    // steady frames a level's start should be.
    skins.takeLogos = [&engine, &skins] {
        if (!Cache().settled) BuildBooth(engine, skins);
    };
}

}  // namespace pp
