/*
 * Turns a text key into the words to draw. LocText asks the installed provider first and takes its
 * answer as final; only while none is set does it search the built-in English table, where an
 * unknown key gives an empty string and one warning. LocTextUpper makes the same lookup and
 * capitalizes the result, so it follows a change of provider too. The provider and the set of
 * reported keys are function-local statics shared by all callers.
 */
#include "util/LocText.h"

#include <map>
#include <set>

#include "platform/scene/Log.h"
#include "util/TextCase.h"

namespace pp {
// Every key has a row in data/localization.json too: the suite fails on one that has not.
const std::map<std::string_view, std::string_view>& BuiltInEnglish() {
    // Built on the first call and kept from then on. Keys and values are views of string literals,
    // so they need no copies and cannot dangle. Each key must appear once: of two rows with the
    // same key only one would stay, with no error. Iteration follows the order of the keys, not of
    // these rows, so Bonus.Level comes first.
    static const std::map<std::string_view, std::string_view> table = {
        {"Generic.Level", "Level"},
        {"Start.TapToPlay", "Tap to play"},
        {"Start.HoldAndSlide", "Hold and slide to strike the pose"},
        {"Win.LevelComplete", "Level complete!"},
        {"Win.WellDone", "Nice moves!"},
        {"Win.Next", "Next"},
        {"Win.OpenChest", "Fill the chest"},
        {"Lose.TryAgain", "Try again"},
        {"Lose.HitTheWall", "The wall got you"},
        {"Lose.Retry", "Retry"},
        {"Bonus.Title", "Bonus level!"},
        {"Bonus.Level", "Bonus level"},
        {"Bonus.Reward", "Watch a video to play a bonus level and win 50 gems"},
        {"Bonus.WatchVideo", "Watch a video"},
        {"Bonus.Play", "Play"},
        {"Multiplier.Headline", "Multiply your gems!"},
        {"Multiplier.Claim", "Claim"},
        {"Revive.Headline", "Second chance!"},
        {"Revive.WatchVideo", "Watch a video"},
        {"Revive.Revive", "Revive"},
        {"Offer.NoThanks", "No thanks"},
        {"Start.YourName", "Your name"},
        {"Shop.Title", "Shop"},
        {"Shop.Back", "Back"},
        {"Shop.BuyRandom", "BUY RANDOM"},
        {"Shop.Get", "GET"},
        {"Shop.InUse", "In use"},
        {"Save.NotSaving", "Your progress is not being saved right now"},
        {"Loading.Title", "POSE PASS"},
        {"Sdk.RewardedVideo", "Rewarded video"},
        {"Sdk.Ad", "Advertisement"},
        {"Sdk.RewardedHint", "Watch to the end for your reward"},
        {"Sdk.AdHint", "The game goes on right after"},
        {"Sdk.Banner", "Your banner here"},
        {"Sdk.ConsentBody", "Ads and play statistics stay on this device."},
        {"Sdk.ConsentAccept", "OK"},
        {"Sdk.PrivacyTitle", "Privacy"},
        {"Sdk.PrivacyBody",
         "This build shows practice ads and keeps its statistics in its "
         "data folder. Nothing is sent anywhere."},
        {"Sdk.PrivacyClose", "Close"},
        {"Feedback.Perfect", "PERFECT"},
        {"Feedback.Fever", "FEVER"},
        {"Feedback.SlowMotion", "SLOW MOTION"},
        {"Generic.YouWon", "You won"},
        {"Generic.Gems", "gems"},
        {"Generic.YouUnlocked", "You unlocked"},
        {"Generic.WoodenChest", "Wooden chest"},
        {"Generic.SilverChest", "Silver chest"},
        {"Generic.GoldenChest", "Golden chest"},
        {"Generic.TileChest", "Tile chest"},
        {"Generic.GoldenTileChest", "Golden tile chest"},
        {"NewEnvironments.Forest", "the Forest"},
        {"NewEnvironments.Beach", "the Beach"},
        {"NewEnvironments.Gym", "the Gym"},
        {"Environments.Forest", "Forest"},
        {"Environments.Beach", "Beach"},
        {"Environments.Gym", "Gym"},
        {"Poses.BigGap", "Big gap"},
        {"Poses.Pose", "Pose"},
        {"Poses.Moonwalk", "Moonwalk"},
        {"Poses.Cartwheel", "Cartwheel"},
        {"Poses.YMCA", "YMCA"},
        {"Poses.Wave", "Wave"},
        {"Poses.LegsUp", "Legs up"},
        {"Poses.JumpingJacks", "Jumping jacks"},
        {"Poses.Squat", "Squat"},
        {"Poses.RunningMan", "Running man"},
        {"Poses.Ninja", "Ninja"},
        {"Poses.Kick", "Kick"},
        {"Objectives.Win5", "Win 5 levels"},
        {"Objectives.Win25", "Win 25 levels"},
        {"Objectives.Perfect150", "Make 150 perfect passes"},
        {"Objectives.Perfect500", "Make 500 perfect passes"},
        {"Objectives.Fevers10", "Start 10 fevers"},
        {"Objectives.Fevers40", "Start 40 fevers"},
        {"Objectives.Chests3", "Open 3 chests"},
        {"Objectives.Chests10", "Open 10 chests"},
        {"Objectives.PerfectRow20", "Make 20 perfect passes in a row"},
        {"Objectives.Win10", "Win 10 levels"},
        {"Objectives.Smash12", "Smash 12 things in one level"},
        {"Objectives.Revives3", "Come back 3 times"},
        {"Objectives.LastWall3", "Fall at the very last wall 3 times"},
        {"Settings.Title", "Settings"},
        {"Settings.Sound", "Sound"},
        {"Settings.Haptics", "Vibration"},
        {"Settings.PrivacyPolicy", "Privacy policy"},
        {"Confirm.AreYouSure", "Are you sure?"},
        {"Confirm.Yes", "Yes"},
        {"Confirm.No", "No"},
        {"Skins.Title", "Skins"},
        {"Skins.Back", "Back"},
        {"Skins.Use", "Wear"},
        {"Skins.NewSkin", "New skin!"},
        {"Skins.Great", "Great!"},
        {"Skins.Ok", "OK"},
        {"Skins.Waiting", "A new skin is waiting for you in the skins."},
        {"CrossPromo.MoreGames", "More games"},
    };
    return table;
}

namespace {
LocProvider& Provider() {
    // Starts empty, which is what selects the English. As a local static it is built when first
    // asked for, so a provider can be installed even while other globals are starting up.
    static LocProvider provider;
    return provider;
}
}  // namespace

void SetLocProvider(LocProvider provider) {
    // Text fetched earlier does not change, since LocText returns strings by value: a label must
    // ask again to show the new provider's words.
    Provider() = std::move(provider);
}

std::string LocText(std::string_view key) {
    // Returned as it is, even when empty: a key the provider lacks neither falls back to English
    // nor is logged here.
    if (const LocProvider& provider = Provider()) return provider(key);
    auto it = BuiltInEnglish().find(key);
    if (it != BuiltInEnglish().end()) return std::string(it->second);
    // A player would read the raw key as a typo on screen; a blank is the lesser fault.
    static std::set<std::string, std::less<>> reported;
    // insert reports true only for a key not yet in the set, so a label that asks for the same
    // unknown key every frame logs once. The set owns copies, because the caller's view may not
    // outlive this call.
    if (reported.insert(std::string(key)).second)
        Log::Warning("No text for \"{}\": shown as empty", key);
    return {};
}

std::string LocTextUpper(std::string_view key) {
    // Capitals are taken from the text found, not from the key: Win.Next gives "Next", then
    // "NEXT". An empty text stays empty.
    return UpperCase(LocText(key));
}

}  // namespace pp
