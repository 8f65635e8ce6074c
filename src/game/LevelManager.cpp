/*
 * Takes a level from its index to its end, and reaches the next one by reloading the scene.
 * InitLevelManager settles the index, builds the level object, applies the scene changes and then
 * announces the level; StartLevel, LevelFinished and NextLevel or RestartLevel follow as play goes
 * on. A pending bonus level and the latest pose are kept in the save, since the scene's objects
 * are built anew. Offer flags are set before the win or lose event, so listeners find them
 * decided.
 */
#include "game/LevelManager.h"

#include "core/Hub.h"
#include "core/LevelIndex.h"
#include "core/SaveKeys.h"
#include "core/SingleInstance.h"
#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "persistence/PreferencesManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"
#include "services/AdManager.h"
#include "services/PublisherSdk.h"
#include "services/SoundManager.h"

namespace pp {

void LevelManager::InitLevelManager() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    // A forced index takes the place of the saved one but still goes through the range check
    // below.
    if (forceCurrentLevel)
        currentLevel_ = currentLevelForced;
    else if (gm && gm->PreferencesManager())
        gm->PreferencesManager()->LoadCurrentLevel();
    // A damaged or hand-edited save must not index before the level list or overflow the level
    // arithmetic (the seed text, the speed curve): the index is brought into range, with a warning.
    if (const int sane = SaneLevelIndex(currentLevel_); sane != currentLevel_) {
        Log::Warning("Stored level index {} is out of range: playing level {}", currentLevel_,
                     sane);
        currentLevel_ = sane;
    }
    OnGetCurrentLevel.Raise();

    // Every pose draw needs at least one unlocked pose.
    if (!PlayerModeUtils::ModeIsUnlocked(defaultPose)) PlayerModeUtils::ModeLock(defaultPose, true);

    // Read before the level is built, because InstantiateCurrentLevel chooses its template by this
    // flag. Any stored value other than 1 means no bonus level is pending.
    showBonusLevel = Saved::Get(SaveKeys::ShowBonusLevel) == 1;
    InstantiateCurrentLevel();
    SetChangeableElements();

    // Raised after the level object and the scene changes are in place: GameManager's handlers
    // look up the running level to set its flags and wall offset.
    OnLevelLoaded.Raise();
    OnLevelChanged.Raise();
    OnLevelManagerInitialized.Raise();
}

// With five templates, index 7 gives levels[2]. For index -1 the C++ remainder is -1, and adding 5
// before the second modulo turns it into levels[4].
GameObject* LevelManager::GetCurrentLevelControl() const {
    if (levels.empty()) return nullptr;
    const int n = static_cast<int>(levels.size());
    // A hand-edited negative index still maps into the table.
    return levels[((currentLevel_ % n) + n) % n];
}

Transform& LevelManager::LevelParent() {
    if (!levelParent_) levelParent_ = Engine::Current().CreateGameObject(kLevelParentName);
    return levelParent_->transform();
}

void LevelManager::InstantiateCurrentLevel() {
    // Whatever hangs under the level parent goes before a new level is added, so objects placed
    // there do not outlive the level.
    Transform& parent = LevelParent();
    for (Transform* child : parent.children())
        Destroy(child->gameObject());

    GameObject* levelTemplate = nullptr;
    const bool counterVersion = ABTestManager::remoteAb.CounterVersion;
    // With CounterVersion on the pending flag is neither used nor cleared.
    if (showBonusLevel && !counterVersion) {
        GameManager* gm = SingleInstance<GameManager>::Get();
        class BonusLevelManager* bonus = gm ? gm->BonusLevelManager() : nullptr;
        levelTemplate = bonus ? bonus->GetBonusLevel() : nullptr;
        if (levelTemplate) {
            // Cleared in the save as well, so the next scene load plays a regular level instead of
            // this bonus level again. shownBonusLevel then tells EndLevel that this one has been
            // had.
            SetShowBonusLevel(false);
            shownBonusLevel = true;
        } else {
            // Keep the pending flag: the bonus level is still owed once one can be built.
            Log::Error(
                "A bonus level is pending but there is no bonus level template; playing "
                "level {} instead",
                currentLevel_);
        }
    }
    // Index 0 is reserved for the demo level and does not fall back to the table. With five
    // templates, levels[0] is therefore first played at index 5.
    if (!levelTemplate) levelTemplate = currentLevel_ == 0 ? demoLevel : GetCurrentLevelControl();
    if (!levelTemplate) {
        Log::Error("No level template for level {}: set demoLevel and levels", currentLevel_);
        return;
    }
    Instantiate(*levelTemplate, parent.position(), Quat::Identity(), &parent);
}

// Applies to each element the step its level thresholds give for the current index. The lists of
// an element may differ in length: a step beyond the end of one list leaves that aspect as it is
// while the others still change.
void LevelManager::SetChangeableElements() {
    for (ChangeableElement& element : changeableElements) {
        const ChangeStep found =
            FindChangeStep(element.changeAtLevel, element.cycleChanges, currentLevel_);
        const size_t step = static_cast<size_t>(found.step);

        // The fog follows step 0 even when no threshold matched.
        if (element.fog && step < element.changeFog.size()) {
            const FogParams& fog = element.changeFog[step];
            RenderSettingsState& settings = RenderSettings::Get();
            settings.fog = fog.visible;
            settings.fogColor = fog.color;
            settings.fogMode = fog.fogMode;
        }
        if (!found.matched) continue;

        GameObject* target = element.gameObject.Get();
        if (!target) continue;
        MeshRenderer* renderer = target->GetComponent<MeshRenderer>();
        if (renderer && step < element.changeMaterialTo.size() && element.changeMaterialTo[step])
            renderer->SetSharedMaterial(element.changeMaterialTo[step]);
        // The colour comes after the material swap so that it lands on the new material. The
        // shared material is coloured only on request, because other objects drawn with it would
        // change too.
        if (renderer && step < element.changeColorTo.size()) {
            const Color color = element.changeColorTo[step];
            if (element.changeSharedMaterial && renderer->sharedMaterial())
                renderer->sharedMaterial()->SetColor(color);
            renderer->material().SetColor(color);
        }
        if (step < element.changeGameObjectTo.size() && element.changeGameObjectTo[step]) {
            // The replacement takes over position and rotation but not scale. The old object is
            // switched off, not destroyed, and the element goes on referring to it.
            const Transform& t = target->transform();
            Instantiate(*element.changeGameObjectTo[step], t.position(), t.rotation());
            target->SetActive(false);
        }
    }
}

// Tries three sources in turn: the default pose under the NewEnvironments experiment, the stored
// pose while an unlocked pose is flagged, and otherwise a random one. LevelFinished clears that
// flag on a win, so a newly unlocked pose stays through failed attempts and gives way to random
// draws after the first win.
PlayerMode LevelManager::CurrentPose() {
    if (ABTestManager::remoteAb.NewEnvironments) return defaultPose;
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (gm && gm->PreferencesManager() && gm->PreferencesManager()->GetHasUnlockedPose()) {
        const int stored = Saved::Get(SaveKeys::LatestPoseUsed);
        // The key's default value stands for "nothing stored yet", so it leads to the default pose
        // without the warning below.
        if (stored == SaveKeys::LatestPoseUsed.defaultValue) return defaultPose;
        if (stored >= 0 && stored < kPlayerModeCount) return static_cast<PlayerMode>(stored);
        // A damaged save must not name a move that has no animation.
        Log::Warning("Stored pose {} is not a move; using the default pose", stored);
        return defaultPose;
    }
    return PlayerModeUtils::GetRandomPose();
}

void LevelManager::SetCurrentPose(PlayerMode mode) {
    Saved::Set(SaveKeys::LatestPoseUsed, static_cast<int>(mode));
}

void LevelManager::StartLevel() {
    AdManager::SetShowCrossPromo(false);
    SetIsLevelStarted(true);
    // Reset before OnLevelStarted so that its listeners find the clock at zero.
    timeSinceLevelStarted_ = 0;
    OnLevelStarted.Raise();
}

void LevelManager::Update() {
    if (isLevelStarted_) timeSinceLevelStarted_ += Time::deltaTime();
}

void LevelManager::LevelFinished(bool won) {
    // The same switch decides between an ad here and one in NextLevel, so moving on after a win
    // does not show both.
    if (ABTestManager::remoteAb.FsBeforeWinScreen) AdManager::ShowInterstitial();

    // An offer already made in this level is not made again: its gems were settled then.
    showMultiplier = !shownMultiplier && PublisherSdk::RewardedVideoReady();

    // The failed wall is still queued, so only the walls behind the player count as passed.
    int passed = 0;
    // A missing template was never placed, so it is neither passed nor waiting.
    if (Level* level = Level::Instance())
        for (const Stencil* wall : level->Stencils())
            passed += wall ? 1 : 0;
    // The handler's queue holds the walls not yet passed. With ten walls placed and six still
    // queued, four count as passed, which reaches a threshold of 3 and allows a revive if a video
    // is ready. Without a handler every placed wall counts as passed.
    if (StencilHandler* handler = SingleInstance<StencilHandler>::Get())
        passed -= static_cast<int>(handler->Stencils().size());
    GameManager* gm = SingleInstance<GameManager>::Get();
    const int needed = gm ? gm->amountOfStencilsForRevive : 3;
    showRevive = passed >= needed && PublisherSdk::RewardedVideoReady();

    // The run is closed before OnWin or OnLose, which also stops the clock in Update.
    SetIsLevelStarted(false);

    if (won) {
        if (gm && gm->PreferencesManager()) gm->PreferencesManager()->SetHasUnlockedPose(false);
        if (gm && gm->StatisticsManager())
            gm->StatisticsManager()->increment(GameStatType::NUMBER_OF_LEVELS_REACHED, true);
        SoundManager::PlaySfx(SoundManager::GameSoundData().onVictory);
        OnWin.Raise();
    } else {
        SoundManager::PlaySfx(SoundManager::GameSoundData().onDefeat);
        OnLose.Raise();
    }
}

void LevelManager::NextLevel() {
    // Raised before the index moves, so listeners still read the level just finished from
    // CurrentLevel().
    OnNextLevel.Raise();
    currentLevel_ = NextLevelIndex();
    if (!ABTestManager::remoteAb.FsBeforeWinScreen) AdManager::ShowInterstitial();
    Engine::Current().LoadScene(kSceneName);
}

// The index stays the same, so the wall seeds do too; the walls can still differ when a random
// pose is drawn.
void LevelManager::RestartLevel() {
    OnRestartLevel.Raise();
    AdManager::ShowInterstitial();
    Engine::Current().LoadScene(kSceneName);
}

void LevelManager::SetShowBonusLevel(bool show) {
    // Memory and save change together. Setting the field alone would be undone by the next
    // InitLevelManager, which reads the save.
    showBonusLevel = show;
    Saved::Set(SaveKeys::ShowBonusLevel, show ? 1 : 0);
}

}  // namespace pp
