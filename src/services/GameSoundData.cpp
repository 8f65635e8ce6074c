/*
 * Supplies the game's sound asset, either from an installed loader or as generated placeholder
 * clips. The role table ties each name to a field through a member pointer, which lets AllClips
 * walk the asset without naming fields. Pick draws one clip from a list role at random.
 */
#include "services/GameSoundData.h"

#include <random>
#include <string>

namespace pp {

namespace {

// A function-local static is built on first use, so a loader can be installed even during static
// initialisation of another source file.
GameSoundData::Loader& LoaderSlot() {
    static GameSoundData::Loader loader;
    return loader;
}

// Numbers the names from 1: role "onStencilExplode" with count 2 gives onStencilExplode_1 and
// onStencilExplode_2.
std::vector<AudioClipRef> Clips(const std::string& role, int count, float length) {
    std::vector<AudioClipRef> clips;
    for (int i = 0; i < count; ++i)
        clips.push_back(MakeClip(role + "_" + std::to_string(i + 1), length));
    return clips;
}

}  // namespace

const std::array<SoundRole, 17>& GameSoundData::Roles() {
    using D = GameSoundData;
    // The array size is fixed, so a new role needs a larger size here and in the header as well as
    // its row. A row left out would be filled with null pointers, and AllClips would then
    // dereference a null list pointer.
    static const std::array<SoundRole, 17> roles = {{
        {"buttonClicked", &D::buttonClicked, nullptr},
        {"perfectObstacle", &D::perfectObstacle, nullptr},
        {"nonPerfectObstacle", nullptr, &D::nonPerfectObstacle},
        {"gemCollect", &D::gemCollect, nullptr},
        {"onDefeat", &D::onDefeat, nullptr},
        {"onVictory", &D::onVictory, nullptr},
        {"onRevive", &D::onRevive, nullptr},
        {"glassBreak", &D::glassBreak, nullptr},
        {"feverStart", &D::feverStart, nullptr},
        {"onStencilExplode", nullptr, &D::onStencilExplode},
        {"onBonusScreenShow", &D::onBonusScreenShow, nullptr},
        {"onUnlockObjective", &D::onUnlockObjective, nullptr},
        {"onUnlockItem", &D::onUnlockItem, nullptr},
        {"onWinGems", &D::onWinGems, nullptr},
        {"onSwipe", &D::onSwipe, nullptr},
        {"perfectReworkedEndOfLevel", &D::perfectReworkedEndOfLevel, nullptr},
        {"onCollectReward", &D::onCollectReward, nullptr},
    }};
    return roles;
}

std::vector<AudioClipRef> GameSoundData::AllClips() const {
    std::vector<AudioClipRef> clips;
    for (const SoundRole& role : Roles()) {
        // No clip pointer means a list role. A placeholder asset gives 20 clips: 15 single ones
        // plus lists of 3 and 2.
        if (role.clip)
            clips.push_back(this->*role.clip);
        else
            clips.insert(clips.end(), (this->*role.list).begin(), (this->*role.list).end());
    }
    return clips;
}

AudioClipRef GameSoundData::Pick(const std::vector<AudioClipRef>& clips) {
    // Must come before the range below: size() - 1 on an empty list would wrap to the largest
    // size_t.
    if (clips.empty()) return nullptr;
    static std::minstd_rand generator{std::random_device{}()};
    // Both bounds are inclusive, so three clips give an index from 0 to 2.
    std::uniform_int_distribution<size_t> pick(0, clips.size() - 1);
    return clips[pick(generator)];
}

GameSoundData GameSoundData::Load(std::string_view resourcePath) {
    // An empty std::function tests false, which selects the placeholder.
    if (const Loader& loader = LoaderSlot()) return loader(resourcePath);
    return Placeholder();
}

void GameSoundData::SetLoader(Loader loader) {
    // Affects later Load calls only; an empty loader brings the placeholders back.
    LoaderSlot() = std::move(loader);
}

GameSoundData GameSoundData::Placeholder() {
    GameSoundData d;
    d.buttonClicked = MakeClip("buttonClicked", 0.1f);
    d.perfectObstacle = MakeClip("perfectObstacle", 0.5f);
    d.nonPerfectObstacle = Clips("nonPerfectObstacle", 3, 0.4f);
    d.gemCollect = MakeClip("gemCollect", 0.2f);
    d.onDefeat = MakeClip("onDefeat", 1.2f);
    d.onVictory = MakeClip("onVictory", 1.5f);
    d.onRevive = MakeClip("onRevive", 0.8f);
    d.glassBreak = MakeClip("glassBreak", 0.6f);
    d.feverStart = MakeClip("feverStart", 0.9f);
    d.onStencilExplode = Clips("onStencilExplode", 2, 0.7f);
    d.onBonusScreenShow = MakeClip("onBonusScreenShow", 0.8f);
    d.onUnlockObjective = MakeClip("onUnlockObjective", 0.8f);
    d.onUnlockItem = MakeClip("onUnlockItem", 0.9f);
    d.onWinGems = MakeClip("onWinGems", 0.7f);
    d.onSwipe = MakeClip("onSwipe", 0.2f);
    d.perfectReworkedEndOfLevel = MakeClip("perfectReworkedEndOfLevel", 0.5f);
    d.onCollectReward = MakeClip("onCollectReward", 0.5f);
    return d;
}

}  // namespace pp
