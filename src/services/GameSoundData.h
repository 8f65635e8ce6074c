#pragma once
// The sound asset: one clip (or a list to draw from) per role in the game.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pp {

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
