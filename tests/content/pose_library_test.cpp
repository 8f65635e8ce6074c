/*
 * Tests how key poses in JSON become clips, and how those clips look on the real character. One
 * group poses a built player along the slide and measures positions and silhouettes; the other
 * feeds small documents to the parser and compares the faults and the clips that survive. The
 * parser group relies on one rule throughout: a broken move is reported and left out while sound
 * ones still load, except when a count limit is passed, which leaves no clips at all.
 */
#include "content/PoseLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "content/ContentPaths.h"
#include "content/PlayerBuilder.h"
#include "content/Silhouette.h"
#include "core/PlayerMode.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace pp {
namespace {

// The player with both characters posed for `mode` at `slide`, as the game poses them.
class PosedPlayer {
  public:
    PosedPlayer() : root_(BuildPlayer(engine_)) {
        for (int i = 0; i < 2; ++i)
            animators_.push_back(
                root_->transform().GetChild(i)->gameObject()->GetComponent<Animator>());
    }
    void Pose(PlayerMode mode, float slide) {
        // Only the double modes show the second character, so in the others it adds nothing to the
        // silhouette.
        root_->transform().GetChild(1)->gameObject()->SetActive(
            PlayerModeUtils::isDoublePlayerMode(mode));
        // Both characters are posed, the hidden one too, so neither is left in the pose of an
        // earlier mode.
        for (Animator* a : animators_) {
            a->Play(PlayerModeUtils::getAnimationName(mode));
            a->SetFloat("flipTime", slide);
            // No frame loop runs here, so the pose is evaluated by hand, after both the state and
            // the slide value are set.
            a->Evaluate();
        }
    }
    // 3 cm cells over the wall frame: enough to tell poses apart.
    Silhouette Shape() const {
        SilhouetteFrame frame;
        // 120 cells over 3.6 m and 100 over 3 m both come to 0.03 m, so the cells are square.
        frame.width = 120;
        frame.height = 100;
        return RenderSilhouette(*root_, frame);
    }
    GameObject& root() { return *root_; }
    Animator& animator() { return *animators_[0]; }

  private:
    // Must stay above root_: members are initialised in the order of declaration, and root_ is
    // built inside this engine.
    Engine engine_;
    GameObject* root_;
    std::vector<Animator*> animators_;
};

std::string Name(int mode) {
    return PlayerModeUtils::getAnimationName(static_cast<PlayerMode>(mode));
}

TEST(PoseLibraryTest, EveryMoveHasAClipOfTheRigThatSamplesCleanly) {
    PosedPlayer player;
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const PoseClip* clip = player.animator().PoseClipOf(Name(m));
        ASSERT_NE(clip, nullptr) << Name(m);
        EXPECT_GE(clip->keys.size(), 2u) << Name(m);
        // The order counts as well as the names, because a key's rotations are found by the bone's
        // index in this list.
        EXPECT_EQ(clip->bones, RigBoneNames()) << Name(m);
        // Samples 0, 0.05 and so on up to 1, both ends included, so the stretches between keys are
        // tested as well as the keys.
        for (int i = 0; i <= 20; ++i) {
            player.Pose(static_cast<PlayerMode>(m), i / 20.0f);
            for (MeshRenderer* r : player.root().GetComponentsInChildren<MeshRenderer>()) {
                const Vec3 p = r->transform().position();
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                    << Name(m) << " at " << i / 20.0f << ": " << r->gameObject()->name();
            }
        }
    }
}

// Walls are 3.6 m wide and 3 m tall around the feet; a hole must fit, and walls at different
// slide values must ask for visibly different poses.
TEST(PoseLibraryTest, EveryMoveStaysInTheWallFrameAndKeepsChangingItsSilhouette) {
    PosedPlayer player;
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const auto mode = static_cast<PlayerMode>(m);
        std::vector<Silhouette> samples;
        // Nine samples, an eighth of the slide apart; two steps make the quarter measured below.
        for (int i = 0; i <= 8; ++i) {
            const float slide = i / 8.0f;
            player.Pose(mode, slide);
            samples.push_back(player.Shape());
            const Silhouette& s = samples.back();
            EXPECT_GE(s.minX, -1.8f) << Name(m) << " at " << slide;
            EXPECT_LE(s.maxX, 1.8f) << Name(m) << " at " << slide;
            // Allows 6 cm below the floor, which is two cells of the silhouette.
            EXPECT_GE(s.minY, -0.06f) << Name(m) << " at " << slide;  // a sole's touch
            EXPECT_LE(s.maxY, 3.0f) << Name(m) << " at " << slide;
        }
        // Gives the difference as a share of the larger of the two areas, so small and large
        // figures are held to the same limits. A difference of 300 between areas of 400 and 500
        // gives 300 / 500 = 0.6.
        auto changed = [&](size_t a, size_t b) {
            const int area = std::max(samples[a].Area(), samples[b].Area());
            return static_cast<float>(samples[a].Difference(samples[b])) / area;
        };
        EXPECT_GT(changed(0, 8), 0.5f) << Name(m) << ": the two ends look alike";
        // No stretch of a quarter of the slide where the pose stands still.
        float least = 1e9f;
        // Seven overlapping stretches, from samples 0 and 2 to samples 6 and 8. Adding to i,
        // rather than subtracting from the unsigned size, keeps the bound from wrapping round on a
        // short list.
        for (size_t i = 0; i + 2 < samples.size(); ++i)
            least = std::min(least, changed(i, i + 2));
        EXPECT_GT(least, 0.25f) << Name(m) << ": barely changes over a quarter of the slide";
        // Printed for passing moves too, so one can see how close each comes to the limits of 0.5
        // and 0.25.
        std::printf("%-18s ends %.2f  least per quarter %.2f\n", Name(m).c_str(), changed(0, 8),
                    least);
    }
}

TEST(PoseLibraryTest, FaultsNameTheFileAndTheField) {
    // A rig of two bones is enough: Tail and Leg in the cases below are unknown simply because
    // they are not listed here.
    const std::vector<std::string> bones{"Hips", "Arm"};
    struct Case {
        const char* text;
        const char* error;
    };
    // Each path leads to the entry at fault: with times 0.6 and then 0.4, it is key 2, the one
    // that goes back, that is named. A rotation of 200 follows an unturned key, so that single
    // step is over the 180 allowed.
    const Case cases[] = {
        {"{", "poses.json: not valid JSON"},
        {R"({"poses": {}})", "poses.json: moves: expected an object of moves"},
        {R"({"moves": {"Wave": [{}]}})", "poses.json: moves.Wave: expected a list of two or more"},
        {R"({"moves": {"Wave": [{}, {"bones": {"Tail": [0, 0, 1]}}]}})",
         "poses.json: moves.Wave[1].bones.Tail: no such bone"},
        {R"({"moves": {"Wave": [{}, {"bones": {"Arm": [0, 1]}}]}})",
         "poses.json: moves.Wave[1].bones.Arm: expected [x, y, z]"},
        {R"({"moves": {"Wave": [{}, {"offset": [0, "up", 0]}]}})",
         "poses.json: moves.Wave[1].offset: expected [x, y, z] numbers"},
        {R"({"moves": {"Wave": [{}, {"pose": "Star"}]}})",
         "poses.json: moves.Wave[1].pose: no pose named \"Star\""},
        {R"({"moves": {"Wave": [{}, {"t": 0.6}, {"t": 0.4}, {}]}})",
         "poses.json: moves.Wave[2].t: keys must move forward"},
        {R"({"moves": {"Wave": [{"t": 0.2}, {}]}})", "poses.json: moves.Wave[0].t: the first key"},
        {R"({"moves": {"Wave": [{}, {"t": 1.5}]}})",
         "poses.json: moves.Wave[1].t: expected a number"},
        {R"({"moves": {"Wave": [{}, {"rotation": [0, 0, 200]}]}})",
         "poses.json: moves.Wave[1].rotation: turns more than 180 degrees"},
        {R"({"moves": {"Wave": [{}, {"speed": 2}]}})", "poses.json: moves.Wave[1].speed: unknown"},
        {R"({"poses": {"Up": {"bones": {"Leg": [0, 0, 0]}}}, "moves": {}})",
         "poses.json: poses.Up.bones.Leg: no such bone"},
        {R"({"poses": {"Up": {"offset": [0, 0]}}, "moves": {"Wave": [{}, {"pose": "Up"}]}})",
         "poses.json: poses.Up.offset: expected [x, y, z]"},
        // Past the float range a number has no float to become.
        {R"({"moves": {"Wave": [{}, {"t": 1e300}]}})",
         "poses.json: moves.Wave[1].t: expected a number in 0..1"},
        {R"({"moves": {"Wave": [{}, {"bones": {"Arm": [0, 1e300, 0]}}]}})",
         "poses.json: moves.Wave[1].bones.Arm: expected degrees from -1440 to 1440"},
        {R"({"moves": {"Wave": [{}, {"offset": [0, -10.5, 0]}]}})",
         "poses.json: moves.Wave[1].offset: expected metres from -10 to 10"},
    };
    for (const Case& c : cases) {
        PoseLibrary lib;
        std::vector<std::string> faults;
        EXPECT_FALSE(lib.ParseText(c.text, "poses.json", bones, faults)) << c.text;
        ASSERT_FALSE(faults.empty()) << c.text;
        // A search that may only match at position 0, so this asks whether the fault starts with
        // the expected text. The cases can therefore leave off the end of a long message. Only the
        // first fault is compared; others may follow it.
        EXPECT_EQ(faults[0].rfind(c.error, 0), 0u) << c.text << "\n  gave: " << faults[0];
        // No case contains a sound move beside the broken one, so nothing may be left. That
        // includes the move built on the pose Up, whose own keys have no mistake.
        EXPECT_TRUE(lib.clips().empty());
    }
}

// A file of a few bytes per key could ask for millions of keys or moves.
TEST(PoseLibraryTest, CountsHaveLimitsNamedInTheFault) {
    const std::vector<std::string> bones{"Hips", "Arm"};
    // An empty object is a valid key pose, so the number of keys is the only thing that can be
    // wrong with these moves.
    auto keys = [](size_t n) { return Json(std::vector<Json>(n, Json::object())); };
    Json manyMoves = Json::object();
    // One more than the 100 moves allowed; the poses below likewise go one past their 1000.
    for (int i = 0; i < 101; ++i)
        manyMoves["Move" + std::to_string(i)] = keys(2);
    Json manyPoses = Json::object();
    for (int i = 0; i < 1001; ++i)
        manyPoses["Pose" + std::to_string(i)] = Json::object();
    struct Case {
        Json document;
        std::string fault;  // empty: none
        size_t clips;
    };
    // 64 and 65 keys test both sides of the limit. Too many moves yields no clips, not the first
    // hundred, and too many poses also costs the move Wave, although it uses none of them.
    const Case cases[] = {
        {{{"moves", {{"Wave", keys(64)}}}}, "", 1},
        {{{"moves", {{"Wave", keys(65)}}}},
         "poses.json: moves.Wave: has 65 key poses, at most 64 allowed",
         0},
        {{{"moves", manyMoves}}, "poses.json: moves: has 101 moves, at most 100 allowed", 0},
        {{{"poses", manyPoses}, {"moves", {{"Wave", keys(2)}}}},
         "poses.json: poses: has 1001 poses, at most 1000 allowed",
         0},
    };
    for (const Case& c : cases) {
        PoseLibrary lib;
        std::vector<std::string> faults;
        EXPECT_EQ(lib.Parse(c.document, "poses.json", bones, faults), c.fault.empty());
        // The whole list is compared, so passing a limit must give exactly one fault and not one
        // more for each surplus entry.
        EXPECT_EQ(faults,
                  c.fault.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fault});
        EXPECT_EQ(lib.clips().size(), c.clips);
    }
}

// A broken move once cost every move: the character stood still through every level.
TEST(PoseLibraryTest, ABrokenMoveIsNamedAndLeftOutWhileTheOthersLoad) {
    // The shipped file is damaged in memory in two places. Starting from real data lets the count
    // below also show that the file holds one move per mode and no others.
    auto document = LoadJsonFile(ContentFile("poses.json"));
    ASSERT_TRUE(document.has_value());
    (*document)["moves"]["Flip"] = Json::array();
    (*document)["moves"]["Wave"][1]["bones"]["Tail"] = {0, 0, 1};
    PoseLibrary lib;
    std::vector<std::string> faults;
    EXPECT_FALSE(lib.Parse(*document, "poses.json", RigBoneNames(), faults));
    // Both faults are reported in one pass: parsing goes on after the first broken move.
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "poses.json: moves.Flip: expected a list of two or more key poses",
                          "poses.json: moves.Wave[1].bones.Tail: no such bone"}));
    EXPECT_EQ(lib.clips().size(), static_cast<size_t>(kPlayerModeCount - 2));
    for (int m = 0; m < kPlayerModeCount; ++m) {
        const std::string state = Name(m);
        // Compares two truths, so it fails either way: when a broken move was kept, or when a
        // sound one was lost.
        EXPECT_EQ(lib.Find(state) == nullptr, state == "Flip" || state == "Wave") << state;
    }
    // The left-out moves play the first move that loaded, and their walls are cut from it.
    EXPECT_EQ(StandInMove(lib), PlayerMode::Simple_Big_gab);
    EXPECT_EQ(PlayedClip(lib, PlayerMode::Simple_flip), lib.Find("BigGap"));
    EXPECT_EQ(PlayedClip(lib, PlayerMode::Wave), lib.Find("BigGap"));
    EXPECT_EQ(PlayedClip(lib, PlayerMode::Cartwheel), lib.Find("Cartwheel"));
    // With no clip loaded there is nothing to stand in, so the answer is null and callers must be
    // ready for it.
    EXPECT_EQ(PlayedClip(PoseLibrary{}, PlayerMode::Cartwheel), nullptr);
    EXPECT_EQ(StandInMove(PoseLibrary{}), std::nullopt);
}

TEST(PoseLibraryTest, ANamedPoseLeftOutCostsOnlyTheMovesBuiltOnIt) {
    const char* text = R"({
        "poses": {"Up": {"bones": {"Leg": [0, 0, 0]}}, "Down": {"offset": [0, -0.2, 0]}},
        "moves": {"Wave": [{}, {"pose": "Up"}], "Bow": [{}, {"pose": "Down"}]}})";
    PoseLibrary lib;
    std::vector<std::string> faults;
    EXPECT_FALSE(lib.ParseText(text, "poses.json", {"Hips", "Arm"}, faults));
    // The cause comes first and its consequence second. The second fault points back to poses.Up,
    // so that nobody looks for a mistake in Wave itself.
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "poses.json: poses.Up.bones.Leg: no such bone",
                          "poses.json: moves.Wave[1].pose: the pose \"Up\" was left out (see "
                          "poses.Up)"}));
    EXPECT_EQ(lib.Find("Wave"), nullptr);
    ASSERT_NE(lib.Find("Bow"), nullptr);
    // Key 1 takes its offset from the pose Down, which shows that a sound pose still works next to
    // a broken one.
    EXPECT_EQ(lib.Find("Bow")->keys[1].rootOffset, (Vec3{0, -0.2f, 0}));
}

std::filesystem::path TempFile(const std::string& name) {
    // The process id keeps test runs going on at the same time from sharing a file. It goes after
    // the extension: poses.json in process 1234 becomes poses.json-1234.
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

TEST(PoseLibraryTest, TheFileIsReadLikeEveryContentFile) {
    // Comments are allowed, as in the other files, and each fault is logged.
    const auto good = TempFile("posepass-poses.json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the file is loaded.
    std::ofstream(good) << R"({// the arm only
        "moves": {"Wave": [{}, {"bones": {"Arm": [0, 0, 90]}}], "Bow": []}})";
    {
        ScopedLogCapture log;
        const PoseLibrary lib = LoadPoseLibrary(good, {"Hips", "Arm"});
        EXPECT_NE(lib.Find("Wave"), nullptr);
        // Exactly one entry: the sound move logs nothing, and the index 0 used below exists.
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries()[0].message,
                  "Pose clips: " + good.filename().string() +
                      ": moves.Bow: expected a list of two or more key poses");
    }
    std::filesystem::remove(good);

    // Past the 16 MiB every content file may have it is not read at all.
    const auto huge = TempFile("posepass-poses-huge.json");
    std::ofstream(huge) << R"({"moves": {"Wave": [{}, {}]}})";
    // Grows the short file to 16 * 1048576 + 1 = 16777217 bytes, one past the limit, without
    // writing them out here.
    std::filesystem::resize_file(huge, (16u << 20) + 1);
    {
        ScopedLogCapture log;
        EXPECT_TRUE(LoadPoseLibrary(huge, {"Hips", "Arm"}).clips().empty());
        // An empty library alone would not tell why loading failed; the message shows that the
        // size was the reason.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read " + huge.string() +
                                                      ": 16777217 bytes, more than the 16777216 "
                                                      "a content file may have"));
    }
    std::filesystem::remove(huge);
}

TEST(PoseLibraryTest, KeysStartFromNamedPosesAndSpreadEvenly) {
    const char* text = R"({
        "poses": {"Up": {"offset": [0, 0.5, 0], "bones": {"Arm": [0, 0, 90]}}},
        "moves": {"Wave": [{}, {"pose": "Up", "bones": {"Hips": [0, 0, 0]}},
                           {"pose": "Up", "rotation": [0, 0, 30], "bones": {"Arm": [0, 0, 45]}}]}})";
    PoseLibrary lib;
    std::vector<std::string> faults;
    // The text after the assertion is evaluated only when it fails, so faults[0] is not touched on
    // success, when the list is empty.
    ASSERT_TRUE(lib.ParseText(text, "poses.json", {"Hips", "Arm"}, faults)) << faults[0];
    auto clip = lib.Find("Wave");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->keys.size(), 3u);
    // No key gives a time, so three keys spread over 0..1 land at 0, 0.5 and 1.
    EXPECT_EQ(clip->keys[1].time, 0.5f);
    EXPECT_EQ(clip->keys[1].rootOffset, (Vec3{0, 0.5f, 0}));
    // The key names only Hips, so Arm keeps the 90 degrees it got from the pose Up.
    EXPECT_EQ(clip->keys[1].rotations[1], Quat::Euler(0, 0, 90));
    // The key's own rotation ends up on bone 0, the first of the list, here Hips.
    EXPECT_EQ(clip->keys[2].rotations[0], Quat::Euler(0, 0, 30));
    // A bone named in the key replaces the value of the pose: the result is 45, not 90 + 45.
    EXPECT_EQ(clip->keys[2].rotations[1], Quat::Euler(0, 0, 45));
    // A bone that neither the key nor a pose mentions stays unturned.
    EXPECT_EQ(clip->keys[0].rotations[1], Quat::Identity());
    EXPECT_EQ(lib.Find("Flip"), nullptr);
}

}  // namespace
}  // namespace pp
