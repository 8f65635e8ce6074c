#pragma once
// The 26 moves a level can be played in, their animation states, and which ones the player has
// unlocked (persisted per mode under SaveKeys::PoseUnlocked).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pp {

enum class PlayerMode {
    Simple_flip = 0,
    Simple_Big_gab,
    Simple_Pose,
    Double_hand_stand,
    Moonwalk,
    Cartwheel,
    YMCA,
    Wave,
    Legs_Up,
    Breakdance,
    Breakdance2,
    Flip_Kick,
    Hand_Walk,
    Head_Spin,
    Kick,
    Kip_Up,
    Leg_Dance,
    Locking,
    Ninja,
    Running_Man,
    Squat,
    Swing,
    Burpee,
    MuscleUp,
    MuscleUpSplits,
    Jumping_Jacks,
};

constexpr int kPlayerModeCount = 26;

class PlayerModeUtils {
  public:
    static constexpr std::array<PlayerMode, 1> DOUBLE_PLAYER_MODES = {
        PlayerMode::Double_hand_stand};

    // The value's identifier text ("Simple_flip"), or its number when it has no name.
    static std::string ModeName(PlayerMode mode);
    // Parses a value name; false when the text names no mode.
    static bool TryParse(std::string_view name, PlayerMode& out);

    static bool isDoublePlayerMode(PlayerMode mode);
    // Throws std::invalid_argument "Unknown animation for player mode <name or number>".
    static std::string getAnimationName(PlayerMode mode);
    static void ModeLock(PlayerMode mode, bool unlocked);
    static bool ModeIsUnlocked(PlayerMode mode);
    static std::vector<PlayerMode> ModesUnlocked();
    static std::vector<PlayerMode> ModesLocked();
    // Seeded with the current level index: same index and unlocked set, same mode.
    static PlayerMode GetRandomPose();
    // The same draw for a given level index (what GetRandomPose uses).
    static PlayerMode GetRandomPose(int levelIndex);
};

}  // namespace pp
