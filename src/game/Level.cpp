/*
 * Prepares one level and answers for its speed, gate multiple and fever statistics while it runs.
 * Awake settles the pose; Start then chooses the speed factor and the wall list for that pose, and
 * calls the wall handler's Prepare once the list is final. Regular walls are drawn from the
 * catalogue with seeds made from the level index, while bonus walls are preset and swapped where
 * they do not suit the pose. The fever count links FeverStared, which raises it, with OnWin, which
 * reads it.
 */
#include "game/Level.h"

#include <algorithm>

#include "collections/EnvironmentManager.h"
#include "core/Hub.h"
#include "core/LevelRules.h"
#include "core/SingleInstance.h"
#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/StencilManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "scoring/FeverManager.h"
#include "scoring/ProgressionScore.h"
#include "scoring/ScoreManager.h"
#include "scoring/StatisticsManager.h"
#include "services/ABTestManager.h"

namespace pp {

Level* Level::Instance() {
    // The cast gives nullptr both when no level is running and when the running ILevel is of
    // another type, so callers need a single null check.
    return dynamic_cast<Level*>(ILevel::Instance());
}

LevelManager* Level::LevelManagerRef() {
    // The lookup is repeated as long as the handle is empty, so a call made before the game
    // manager exists does not fix the answer at nullptr.
    if (!levelManager_) {
        GameManager* gm = SingleInstance<GameManager>::Get();
        levelManager_ = gm ? gm->LevelManager() : nullptr;
    }
    return levelManager_.Get();
}

void Level::Awake() {
    // The pose has to be known before Start, because both ways of filling the wall list filter by
    // playerMode. Without a level manager the value set on the level object stays.
    if (class LevelManager* lm = LevelManagerRef()) playerMode = lm->CurrentPose();
}

// Worked out anew on each call, so fever takes effect and wears off without anything being
// restored. With a default speed of 10 and a factor of 1.6 the result is 16; a fever multiplier of
// 1.5 makes it 24.
float Level::Speed() {
    float speed = speedMultiply * defaultSpeed;
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (gm && gm->FeverManager() && gm->FeverManager()->feverActivated)
        speed *= gm->feverSpeedMultiplier;
    return speed;
}

void Level::IncreaseCurrentBonusMultiplier(int amount) {
    currentBonusMultiplier += amount;
    // The test looks at this one step, not at the sum: several smaller steps that add up to
    // kGateCount do not count towards the statistic.
    if (amount == kGateCount) {
        GameManager* gm = SingleInstance<GameManager>::Get();
        if (gm && gm->StatisticsManager())
            gm->StatisticsManager()->incrementConsecutive(GameStatType::NUMBER_OFX_10_REACHED);
    }
}

void Level::FeverStared() {
    ++numberOfFeversInLevel;
}

void Level::OnWin() {
    // A single fever in the level is enough to leave the statistic alone; it is not reset here.
    if (numberOfFeversInLevel != 0) return;
    GameManager* gm = SingleInstance<GameManager>::Get();
    if (gm && gm->StatisticsManager())
        gm->StatisticsManager()->incrementConsecutive(GameStatType::NUMBER_OF_GAMES_WITHOUT_FEVER);
}

void Level::OnLevelChanged() {
    numberOfFeversInLevel = 0;
}

// Fills the wall list with a repeatable draw: the same level index, pose, environment and
// catalogue give the same walls. It also returns false when the level manager or the catalogue is
// missing, and on any failure the existing list stays untouched.
bool Level::GenerateStencils() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    class LevelManager* lm = LevelManagerRef();
    class StencilManager* catalogue = gm ? gm->StencilManager() : nullptr;
    if (!lm || !catalogue) return false;

    const int levelIndex = lm->CurrentLevel();
    const std::string prefix = LevelSeedPrefix(levelIndex);
    const int wallCount =
        WallCountForLevel(lm->stencilAmounts, lm->maxAmountOfStencilsPerLevel, levelIndex);

    class EnvironmentManager* environments = gm->EnvironmentManager();
    const Environment current =
        environments ? environments->CurrentEnvironment() : Environment::Home;
    // With the experiment switched off the walls are drawn for Home, whatever environment is
    // current.
    const Environment environment =
        ABTestManager::remoteAb.NewEnvironments ? current : Environment::Home;

    std::vector<Stencil*> list;
    int previousPosition = -1;
    // Counting starts at 1, so a wall count of 8 gives seven walls, k = 1 to 7. A count of 1 or
    // less gives an empty list, which still counts as success.
    for (int k = 1; k < wallCount; ++k) {
        // Seeding again for each wall makes its draw independent of how many random numbers were
        // used before it.
        Random::InitState(WallSeed(prefix, k));
        std::vector<Stencil*> candidates =
            catalogue->GetStencilByModeAndEnvironment(playerMode, environment);
        if (candidates.empty()) {
            Log::Error("No stencils for the environment {} found! Please create or select some.",
                       EnvironmentName(current));
            return false;
        }
        // Drop the previous wall's position, unless it is the only candidate: a repeated wall
        // beats drawing from an empty list.
        if (previousPosition >= 0 && candidates.size() > 1 &&
            previousPosition < static_cast<int>(candidates.size()))
            candidates.erase(candidates.begin() + previousPosition);
        // The size is read after the erase above, because the result indexes the shortened list.
        const int position = Random::Range(0, static_cast<int>(candidates.size()));
        previousPosition = position;
        Stencil* drawn = candidates[static_cast<size_t>(position)];
        drawn->SetEnvironment(environment);
        list.push_back(drawn);
    }
    stencils = list;
    return true;
}

// A bonus level's walls are preset for one move while its pose is drawn like any level's; a hole
// cut for another move could never be passed. Each preset wall that does not fit the level's
// pose is replaced by the wall of that pose in the same place of its move's list.
void Level::FitPresetWallsToPose() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    class StencilManager* catalogue = gm ? gm->StencilManager() : nullptr;
    if (!catalogue) return;
    const std::vector<Stencil*> fitting =
        catalogue->GetStencilByModeAndEnvironment(playerMode, Environment::Bonus);
    if (fitting.empty()) {
        Log::Error("No stencils for the environment Bonus found! Please create or select some.");
        return;
    }
    // Taken by reference so that a replacement lands in the level's own list. Empty slots are left
    // empty.
    for (Stencil*& wall : stencils) {
        if (!wall) continue;
        const auto& poses = wall->poses;
        if (std::find(poses.begin(), poses.end(), playerMode) == poses.end()) {
            // The place decides which fitting wall steps in. A wall third in its own move's list
            // has place 2; with five fitting walls it becomes fitting[2], with two it wraps to
            // fitting[0]. A wall without poses uses place 0, and one not found in the list gets
            // the list's size, which the modulo also brings into range.
            size_t place = 0;
            if (!poses.empty()) {
                const std::vector<Stencil*> own = catalogue->GetStencilByMode(poses.front());
                place = static_cast<size_t>(std::find(own.begin(), own.end(), wall) - own.begin());
            }
            wall = fitting[place % fitting.size()];
        }
        // A template keeps the environment its last level gave it: a kept wall would otherwise
        // stand in the colours and furniture of the regular level played before.
        wall->SetEnvironment(Environment::Bonus);
    }
}

void Level::Start() {
    GameManager* gm = SingleInstance<GameManager>::Get();
    class LevelManager* lm = LevelManagerRef();
    StencilHandler* handler = SingleInstance<StencilHandler>::Get();

    // The demo level keeps its preset walls and its own speed factor, and it subscribes to no
    // events, so it adds nothing to the fever and win statistics.
    if (isDemo) {
        for (Stencil* stencil : stencils)
            if (stencil) stencil->SetEnvironment(Environment::Home);
        if (handler) handler->Prepare();
        return;
    }
    if (!gm || !lm) return;

    const int levelIndex = lm->CurrentLevel();
    speedMultiply = SpeedFactorForLevel(levelIndex, MAX_SPEED_AT_LEVEL);

    // With CounterVersion on, a bonus level is generated like a regular one. When generation
    // fails, Start stops here: the wall handler is not prepared and no events are subscribed.
    if (!isBonusLevel || ABTestManager::remoteAb.CounterVersion) {
        if (!GenerateStencils()) return;
    } else {
        // Replaces the factor the speed curve gave above, so a bonus level runs equally fast at
        // every level index.
        speedMultiply = 1.6f;
        if (gm->BonusLevelManager()) gm->BonusLevelManager()->SetupBonusLevel();
        FitPresetWallsToPose();
    }

    // Needs the finished wall list, as the maximum score is the number of walls. Seeding by level
    // index replaces the state left by the last wall draw, so the random numbers that follow start
    // from the same point each time this level is played.
    if (fatnessLevelRandom) {
        class ScoreManager* scores = gm->ScoreManager();
        if (auto* progression = dynamic_cast<ProgressionScore*>(scores ? scores->Score() : nullptr))
            progression->SetMaxScore(static_cast<int>(stencils.size()));
        Random::InitState(levelIndex);
    }

    if (handler) handler->Prepare();

    if (gm->FeverManager()) gm->FeverManager()->OnFeverStart.Add(this, [this] { FeverStared(); });
    lm->OnWin.Add(this, [this] { OnWin(); });
    lm->OnLevelChanged.Add(this, [this] { OnLevelChanged(); });
}

}  // namespace pp
