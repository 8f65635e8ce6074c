#include "content/MainScene.h"

#include <algorithm>
#include <memory>

#include "collections/EnvironmentManager.h"
#include "collections/LeaderboardManager.h"
#include "collections/SkinsManager.h"
#include "content/CameraBuilder.h"
#include "content/ChestBuilder.h"
#include "content/ChestContent.h"
#include "content/ContentPaths.h"
#include "content/EnvironmentDecor.h"
#include "content/FeedbackContent.h"
#include "content/GateBuilder.h"
#include "content/GemContent.h"
#include "content/HubBuilder.h"
#include "content/LeaderboardContent.h"
#include "content/LevelContent.h"
#include "content/MeshBatch.h"
#include "content/ObjectiveContent.h"
#include "content/PlayerBuilder.h"
#include "content/PosePictures.h"
#include "content/ProjectionBuilder.h"
#include "content/SkinVariants.h"
#include "content/SoundContent.h"
#include "content/StencilCatalogue.h"
#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/StencilManager.h"
#include "gameplay/TrackScroll.h"
#include "localization/LocManager.h"
#include "obstacles/GemsManager.h"
#include "persistence/PreferencesManager.h"
#include "platform/device/QualitySettings.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "rewards/Chest.h"
#include "rewards/RewardKinds.h"
#include "scoring/FeverManager.h"
#include "scoring/ObjectivesManager.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"
#include "services/AnalyticsManager.h"
#include "services/HapticsManager.h"
#include "services/PublisherSdk.h"
#include "ui/BonusLevelScreenBuilder.h"
#include "ui/CrossPromoScreen.h"
#include "ui/DefaultScreens.h"
#include "ui/GemCounter.h"
#include "ui/LeaderboardPanel.h"
#include "ui/LevelCompletedStarsScreen.h"
#include "ui/ModalLayerBuilder.h"
#include "ui/ModalManager.h"
#include "ui/MultiplierBar.h"
#include "ui/OfferScreens.h"
#include "ui/PlayerNameField.h"
#include "ui/RunHudBuilder.h"
#include "ui/ScreenManager.h"
#include "ui/SdkOverlays.h"
#include "ui/SettingsScreenBuilder.h"
#include "ui/ShopScreenBuilder.h"
#include "ui/SkinsScreen.h"
#include "ui/SkinsScreenBuilder.h"
#include "util/DebugCanvas.h"

namespace pp {
namespace {

// Where the fixed game camera frames the whole character: feet just above the bottom edge, head
// near the middle, the oncoming wall filling the width. The judging lines in levels.json sit
// 0.4 m in front of this.
constexpr Vec3 kPlayerPosition{0, 0, 3.0f};
constexpr float kFallPush = 4000.0f;  // newtons, for one step
// The walkway the walls slide along: across x, from just behind the player far down +z.
constexpr Vec3 kTrackMin{-2.0f, -0.1f, -6.0f};
constexpr Vec3 kTrackMax{2.0f, 0.0f, 400.0f};
constexpr float kGroundHalfWidth = 8.0f;
// Under the ground's metre of depth and the decor's floors, where no view of the run reaches:
// a piece that flew off the ground's edge stops there instead of falling on for its lifetime.
constexpr float kSleepDepth = -3.0f;
const Color kTrackColor{0.91f, 0.84f, 0.71f, 1};  // warm wood, the Home floor

// The runway rug is woven in bands with a darker seam between them; the rug passes by with the
// run and steps back a whole band at a time, so the seams flow toward the player for ever.
constexpr float kTrackBand = 2.5f;
constexpr float kTrackSeam = 0.12f;
constexpr float kTrackSeamShade = 0.86f;

MeshRef TrackMesh() {
    MeshBatch batch;
    const Color plain{1, 1, 1, 1};
    const Color seam{kTrackSeamShade, kTrackSeamShade, kTrackSeamShade, 1};
    for (float z = kTrackMin.z; z < kTrackMax.z; z += kTrackBand) {
        const float end = std::min(z + kTrackBand, kTrackMax.z);
        const float seamStart = std::max(z, end - kTrackSeam);
        batch.FlatTop(kTrackMin.x, z, kTrackMax.x, seamStart, kTrackMax.y, plain);
        batch.FlatTop(kTrackMin.x, seamStart, kTrackMax.x, end, kTrackMax.y, seam);
    }
    // The rug's edges, under its top.
    batch.Box(kTrackMin, {kTrackMax.x, kTrackMax.y - 0.01f, kTrackMax.z}, plain);
    return batch.Finish("Track");
}

GameObject* BuildTrack(Engine& engine) {
    GameObject* track = engine.CreateGameObject("Track");
    auto material = std::make_shared<Material>("Track");
    material->SetColor(kTrackColor);
    track->AddComponent<MeshRenderer>(TrackMesh(), std::move(material));
    auto* scroll = track->AddComponent<TrackScroll>();
    scroll->wrapBelowZ = -kTrackBand;
    scroll->wrapBy = kTrackBand;
    // The ground the fallen character and the shattered glass land on: wider than the room, a
    // metre deep, its top at the floor.
    GameObject* ground = engine.CreateGameObject("Ground");
    ground->SetTag("Floor");  // what a knocked-over obstacle lands on rather than falls through
    auto* box = ground->AddComponent<BoxCollider>();
    box->size = {kGroundHalfWidth * 2, 1.0f, kTrackMax.z - kTrackMin.z};
    box->center = {0, -0.5f, (kTrackMax.z + kTrackMin.z) * 0.5f};
    PhysicsWorld::Attach(engine).SetSleepDepth(kSleepDepth);
    return track;
}

void ApplyLevelContent(Engine& engine, const LevelContent& content, GameManager& gm,
                       StencilHandler& handler) {
    const LevelData& data = content.data;
    LevelManager& lm = *gm.LevelManager();
    lm.demoLevel = content.demoLevel;
    lm.levels = content.levels;
    lm.stencilAmounts = data.stencilAmounts;
    lm.defaultPose = data.defaultPose;
    lm.maxAmountOfStencilsPerLevel = data.maxAmountOfStencilsPerLevel;
    lm.forceCurrentLevel = data.forceCurrentLevel;
    lm.currentLevelForced = data.currentLevelForced;
    for (size_t i = 0; i < data.changeableElements.size(); ++i) {
        const ChangeableElementData& wanted = data.changeableElements[i];
        GameObject* target = engine.Find(wanted.object);
        if (!target) {
            Log::Warning("levels.json: ChangeableElements[{}].object: no scene object named \"{}\"",
                         i, wanted.object);
            continue;
        }
        ChangeableElement element;
        element.gameObject = target;
        element.fog = wanted.fog;
        element.changeFog = wanted.changeFog;
        element.changeAtLevel = wanted.changeAtLevel;
        element.cycleChanges = wanted.cycleChanges;
        element.changeSharedMaterial = wanted.changeSharedMaterial;
        element.changeColorTo = wanted.changeColorTo;
        element.changeMaterialTo = wanted.changeMaterialTo;
        lm.changeableElements.push_back(std::move(element));
    }

    BonusLevelManager& bonus = *gm.BonusLevelManager();
    bonus.bonusLevelFrequency = data.bonusLevelFrequency;
    bonus.bonusLevelPrefabs = content.bonusLevels;

    gm.bonusSpeedMultiplier = data.hub.bonusSpeedMultiplier;
    gm.speedMultiplier = data.hub.speedMultiplier;
    gm.amountOfStencilsForRevive = data.hub.amountOfStencilsForRevive;
    gm.feverSpeedMultiplier = data.hub.feverSpeedMultiplier;
    if (!data.hub.bonusColors.empty()) gm.bonusColors = data.hub.bonusColors;

    handler.singleActorFailOffset = data.stencilHandler.singleActorFailOffset;
    handler.doubleActorFailOffset = data.stencilHandler.doubleActorFailOffset;
    handler.stencilsGap = data.stencilHandler.stencilsGap;
    handler.transform().SetPosition(data.stencilHandler.position);
}

}  // namespace

namespace {
struct ProgramServices {
    bool initialised = false;
    uint64_t remoteListener = 0;
};
ProgramServices& Services() {
    static ProgramServices services;
    return services;
}
}  // namespace

void InitProgramServices() {
    ProgramServices& services = Services();
    if (services.initialised) return;
    services.initialised = true;
    InstallSoundContent();
    LocManager::SetResourceFile(ContentFile("localization.json"));
    // The remote configuration is read once per run, as soon as the SDK is up (unless the
    // loading scene's preloader already started it).
    if (ABTestManager::IsInitialized()) return;
    services.remoteListener = PublisherSdk::AddInitFinishedListener([] {
        Services().remoteListener = 0;
        if (!ABTestManager::IsInitialized()) ABTestManager::Initialize();
    });
}

void ResetProgramServices() {
    ProgramServices& services = Services();
    if (services.remoteListener) PublisherSdk::RemoveInitFinishedListener(services.remoteListener);
    services = {};
}

void PrepareEngine(Engine& engine) {
    // The overlays below are the first texts made: the table must be in place before them.
    LocManager::SetResourceFile(ContentFile("localization.json"));
    engine.AddHook(FrameStage::Input, [](float) { Input::BeginFrame(); });
    PhysicsWorld::Attach(engine);
    PublisherSdk::AttachToEngine(engine);
    // The local SDK's ads, banner and panels over everything, in the window and headless alike
    // (headless they are never drawn, but their buttons take the same presses).
    CreateSdkOverlays(engine);
    if constexpr (kDevelopmentBuild) CreateDebugCanvas(engine);
}

void BuildMainScene(Engine& engine, const MainSceneConfigure& configure) {
    // A calm moment for the store to fold its log back, on its own thread: the fold waits
    // for the disk, which a level change must not.
    Prefs::Store().CheckpointInBackground();
    InitProgramServices();
    RegisterGameLayers();
    // The device's tier sets the step (0.02 s or 0.0325 s); unrated (tests, tools) it is one
    // step per 60 Hz frame, so each frame moves the walls once and tests one pass.
    Time::SetFixedDeltaTime(QualitySettings::FixedStep());

    GameManager* gm = BuildHub(engine);
    gm->managers.leaderboard->playerNameList = LoadOpponentNames();
    AttachStencilCatalogue(engine, *gm->managers.stencils);
    gm->reworkedEndLevelStencil = BuildGateTemplate(engine);
    gm->chestPrefab = BuildChestTemplate(engine);

    GameObject* environment = engine.CreateGameObject("Environment");
    gm->managers.environments->environmentParent = &environment->transform();
    gm->managers.environments->environments = BuildEnvironmentTable(engine);
    GameObject* track = BuildTrack(engine);
    gm->managers.environments->floor = track->GetComponent<MeshRenderer>();
    BuildGameCamera(engine, *gm);

    GameObject* ui = engine.CreateGameObject("UI");
    Transform* screensCanvas = CreateDefaultScreens(*gm->managers.screens, &ui->transform());
    gm->multiplierBar = CreateOfferScreens(*gm->managers.screens, screensCanvas);
    BuildLeaderboardPanel(*gm->managers.screens);
    if (auto* win = dynamic_cast<LevelCompletedStarsScreen*>(gm->managers.screens->winScreen))
        if (win->m_Chest) win->m_Chest->variants = LoadChestVariants();
    gm->managers.objectives->objectives = ObjectivesForScene();
    PoseReward::DrawMove = [](PlayerMode mode) { return PosePicture(Engine::Current(), mode); };
    BuildBonusLevelScreen(*gm->managers.screens, screensCanvas);
    BuildSettingsScreen(*gm->managers.screens, screensCanvas,
                        &gm->managers.screens->startLevelScreen->transform());
    SkinsScreen* skinsScreen =
        BuildSkinsScreen(*gm->managers.screens, *gm->managers.modals, screensCanvas);
    BuildShopScreen(*gm->managers.screens, screensCanvas);
    BuildPlayerNameField(*gm->managers.screens);
    BuildCrossPromoScreen(screensCanvas);
    CreateRunHud(&ui->transform(), gm->managers.fever);
    gm->managers.gems->gemUI = BuildGemCounter(&ui->transform());
    BuildModalLayer(*gm->managers.modals, *gm->managers.screens, &ui->transform());

    GameObject* handlerObject = engine.CreateGameObject("StencilHandler");
    auto* handler = handlerObject->AddComponent<StencilHandler>();
    const StencilHandlerTuning defaults;
    handler->singleActorFailOffset = defaults.singleActorFailOffset;
    handler->doubleActorFailOffset = defaults.doubleActorFailOffset;
    handler->stencilsGap = defaults.stencilsGap;
    handlerObject->transform().SetPosition(defaults.position);

    GameObject* playerObject = BuildPlayer(engine, nullptr, kPlayerPosition);
    // Pushed once, for one physics step, on a 60 kg rig: strong enough to tumble it back.
    if (auto* player = playerObject->GetComponent<Player>()) player->failRagdollForce = kFallPush;
    WireSkins(engine, *gm->managers.skins, *playerObject, *LoadSkinList());
    skinsScreen->character = &playerObject->transform();
    BuildCharacterProjection(engine, *handler, playerObject->transform());
    BuildRunFeedback(engine, *gm, *handler, playerObject, &ui->transform());
    BuildGems(engine, *gm);

    // Without level data the scene still runs; the level manager reports the missing level.
    if (const LevelContent* content = LoadLevelContent(engine))
        ApplyLevelContent(engine, *content, *gm, *handler);

    if (configure) configure(*gm);
}

// The game's scene: the loading scene loads it once, and every level reloads it.
void RegisterMainScene(Engine& engine, MainSceneConfigure configure) {
    engine.RegisterScene(kMainSceneName, [configure = std::move(configure)](Engine& e) {
        BuildMainScene(e, configure);
    });
}

}  // namespace pp
