#pragma once
// The sound asset: one clip (or a list to draw from) per role in the game.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pp {

struct GameSoundData;

// One role of the asset: a single clip or a list to draw from (exactly one pointer is set).
struct SoundRole {
    std::string_view name;
    AudioClipRef GameSoundData::*clip = nullptr;
    std::vector<AudioClipRef> GameSoundData::*list = nullptr;
};

struct GameSoundData {
    static constexpr std::string_view RESOURCE_PATH = "Sounds/GameSoundData";

    AudioClipRef buttonClicked;
    AudioClipRef perfectObstacle;
    std::vector<AudioClipRef> nonPerfectObstacle;
    AudioClipRef gemCollect;
    AudioClipRef onDefeat;
    AudioClipRef onVictory;
    AudioClipRef onRevive;
    AudioClipRef glassBreak;
    AudioClipRef feverStart;
    std::vector<AudioClipRef> onStencilExplode;
    AudioClipRef onBonusScreenShow;
    AudioClipRef onUnlockObjective;
    AudioClipRef onUnlockItem;
    AudioClipRef onWinGems;
    AudioClipRef onSwipe;
    AudioClipRef perfectReworkedEndOfLevel;
    AudioClipRef onCollectReward;

    // The seventeen roles in the asset's field order.
    static const std::array<SoundRole, 17>& Roles();
    // Every clip of the asset, role by role (list roles in list order); null clips included.
    std::vector<AudioClipRef> AllClips() const;

    // One clip of the list drawn uniformly (not from the level-seeded generator, so sounds never
    // change a level); null when the list is empty.
    static AudioClipRef Pick(const std::vector<AudioClipRef>& clips);

    // The asset at `resourcePath`, through the installed loader.
    static GameSoundData Load(std::string_view resourcePath = RESOURCE_PATH);
    // Content code installs the real loader; until then every role gets a named, silent clip.
    using Loader = std::function<GameSoundData(std::string_view resourcePath)>;
    static void SetLoader(Loader loader);
    static GameSoundData Placeholder();
};

}  // namespace pp
