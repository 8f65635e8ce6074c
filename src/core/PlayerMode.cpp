/*
 * Maps each mode to its name and animation through one table, and keeps the unlock flags in the
 * save under those names. The flags are read afresh on each query, with no cached list. A random
 * pose is drawn by seeding the generator with the level index and then picking from the modes
 * currently unlocked, so a new unlock can change the pose a given level draws.
 */
#include "core/PlayerMode.h"

#include <algorithm>
#include <stdexcept>

#include "core/Hub.h"
#include "core/SaveKeys.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"

namespace pp {
namespace {

struct ModeInfo {
    std::string_view name;       // the value's identifier, part of persisted keys
    std::string_view animation;  // the animator state that plays it
};

// Indexed by the enum's numeric value, so rows must stay in enum order. Changing a name would
// orphan the unlock flag saved under it, while the animation text can differ freely.
constexpr std::array<ModeInfo, kPlayerModeCount> kModes = {{
    {"Simple_flip", "Flip"},
    {"Simple_Big_gab", "BigGap"},
    {"Simple_Pose", "Pose"},
    {"Double_hand_stand", "DemiFlipHandStand"},
    {"Moonwalk", "Moonwalk"},
    {"Cartwheel", "Cartwheel"},
    {"YMCA", "YMCA"},
    {"Wave", "Wave"},
    {"Legs_Up", "LegsUp"},
    {"Breakdance", "Breakdance"},
    {"Breakdance2", "Breakdance2"},
    {"Flip_Kick", "FlipKick"},
    {"Hand_Walk", "HandWalk"},
    {"Head_Spin", "HeadSpin"},
    {"Kick", "Kick"},
    {"Kip_Up", "KipUp"},
    {"Leg_Dance", "LegDance"},
    {"Locking", "Locking"},
    {"Ninja", "Ninja"},
    {"Running_Man", "RunningMan"},
    {"Squat", "Squat"},
    {"Swing", "Swing"},
    {"Burpee", "Burpee"},
    {"MuscleUp", "MuscleUp"},
    {"MuscleUpSplits", "MuscleUpSplits"},
    {"Jumping_Jacks", "JumpingJacks"},
}};

// A PlayerMode cast from an arbitrary int can hold a value outside the table, so this guards the
// lookups that index kModes.
bool InRange(PlayerMode mode) {
    int v = static_cast<int>(mode);
    return v >= 0 && v < kPlayerModeCount;
}

// The result is in ascending enum order, which GetRandomPose relies on to turn the same drawn
// index into the same mode.
std::vector<PlayerMode> ModesWhere(bool unlocked) {
    std::vector<PlayerMode> out;
    for (int i = 0; i < kPlayerModeCount; ++i) {
        auto mode = static_cast<PlayerMode>(i);
        if (PlayerModeUtils::ModeIsUnlocked(mode) == unlocked) out.push_back(mode);
    }
    return out;
}

}  // namespace

std::string PlayerModeUtils::ModeName(PlayerMode mode) {
    if (!InRange(mode)) return std::to_string(static_cast<int>(mode));
    return std::string(kModes[static_cast<int>(mode)].name);
}

bool PlayerModeUtils::TryParse(std::string_view name, PlayerMode& out) {
    for (int i = 0; i < kPlayerModeCount; ++i) {
        if (kModes[i].name == name) {
            out = static_cast<PlayerMode>(i);
            return true;
        }
    }
    return false;
}

bool PlayerModeUtils::isDoublePlayerMode(PlayerMode mode) {
    return std::find(DOUBLE_PLAYER_MODES.begin(), DOUBLE_PLAYER_MODES.end(), mode) !=
           DOUBLE_PLAYER_MODES.end();
}

std::string PlayerModeUtils::getAnimationName(PlayerMode mode) {
    // ModeName falls back to the number here, so building the message cannot index past the table.
    if (!InRange(mode))
        throw std::invalid_argument("Unknown animation for player mode " + ModeName(mode));
    return std::string(kModes[static_cast<int>(mode)].animation);
}

// Passing true unlocks the mode despite the method's name: Wave is then stored as 1 under
// "PlayerMode-Wave".
void PlayerModeUtils::ModeLock(PlayerMode mode, bool unlocked) {
    Saved::Set(SaveKeys::PoseUnlocked, ModeName(mode), unlocked ? 1 : 0);
}

bool PlayerModeUtils::ModeIsUnlocked(PlayerMode mode) {
    // An absent key reads as the family's default of 0, so a mode never written counts as locked.
    return Saved::Get(SaveKeys::PoseUnlocked, ModeName(mode)) == 1;
}

std::vector<PlayerMode> PlayerModeUtils::ModesUnlocked() {
    return ModesWhere(true);
}

std::vector<PlayerMode> PlayerModeUtils::ModesLocked() {
    return ModesWhere(false);
}

PlayerMode PlayerModeUtils::GetRandomPose() {
    IGameManager* gm = Hub();
    ILevelManager* lm = gm ? gm->LevelManager() : nullptr;
    if (!lm) {
        // Outside a game scene there is no level index to seed with; level 0 stands in.
        Log::Warning("GetRandomPose: no level manager in the scene; using level 0");
        return GetRandomPose(0);
    }
    return GetRandomPose(lm->CurrentLevel());
}

PlayerMode PlayerModeUtils::GetRandomPose(int levelIndex) {
    // Seeding must come right before the draw, since any draw in between would shift the result.
    // It also resets the sequence for later users of Random.
    Random::InitState(levelIndex);
    std::vector<PlayerMode> unlocked = ModesUnlocked();
    if (unlocked.empty()) {
        // The level manager unlocks its default pose first; without it there is nothing to draw.
        Log::Error("GetRandomPose: no player mode is unlocked; using {}",
                   ModeName(PlayerMode::Simple_flip));
        return PlayerMode::Simple_flip;
    }
    // The size serves as an exclusive upper bound: three unlocked modes give index 0, 1 or 2.
    return unlocked[Random::Range(0, static_cast<int>(unlocked.size()))];
}

}  // namespace pp
