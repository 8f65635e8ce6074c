/*
 * Checks that keyed moves written as JSON become looping clips, first on small inline documents
 * and then on the loops the game itself uses. The parser tests need only text and a hips position,
 * and sample the tracks directly. The later tests build a person in an Engine, pose it with the
 * Animator's Play followed by Evaluate, and read back its silhouette or its local rotations.
 * BoneTurns and LargestTurn reduce two such poses to one angle, which is held against limits in
 * degrees.
 */
#include "content/IdleClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/CharacterRig.h"
#include "content/ObstacleModels.h"
#include "content/PoseLibrary.h"
#include "content/Silhouette.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

// A key's offset is added to this place: the middle key of kTwoKeys gives a height of 0.96 + 0.1 =
// 1.06, and keys without an offset stay at 0.96.
constexpr Vec3 kHipsRest{0, 0.96f, 0};

// The t of 0.5 is a share of the length, so with 2 seconds the middle key falls at 1 s. The last
// key repeats the first, which closes the loop.
const char* const kTwoKeys = R"({
  "moves": {
    "Wave": [
      {"bones": {"UpperArm_L": [0, 0, -90]}},
      {"t": 0.5, "bones": {"UpperArm_L": [0, 0, -150]}, "offset": [0, 0.1, 0]},
      {"bones": {"UpperArm_L": [0, 0, -90]}}
    ]
  },
  "lengths": {"Wave": 2}
})";

// Returns tracks.size() when no track matches, so a caller must check the index before using it.
size_t TrackOf(const TimedClip& clip, const std::string& target, TrackProperty property) {
    for (size_t i = 0; i < clip.tracks.size(); ++i)
        if (clip.tracks[i].target == target && clip.tracks[i].property == property) return i;
    return clip.tracks.size();
}

TEST(IdleClipsTest, AMoveBecomesALoopThroughTheSameKeys) {
    TimedClipMap clips;
    std::string error;
    ASSERT_TRUE(ParseIdleClips(kTwoKeys, "idles.json", kHipsRest, clips, error)) << error;
    ASSERT_EQ(clips.size(), 1u);
    const TimedClip& loop = *clips.at("Wave");
    EXPECT_EQ(loop.length, 2.0f);
    EXPECT_TRUE(loop.loop);
    // The root's place and a turn per bone of the rig.
    EXPECT_EQ(loop.tracks.size(), RigBoneNames().size() + 1);

    const size_t root = TrackOf(loop, "Hips", TrackProperty::Position);
    const size_t arm = TrackOf(loop, "UpperArm_L", TrackProperty::Rotation);
    ASSERT_LT(root, loop.tracks.size());
    ASSERT_LT(arm, loop.tracks.size());
    // At the keys (0 s, 1 s, 2 s) the loop holds the key poses.
    const Vec3 middle = SampleTrack(loop.tracks[root], 1, nullptr);
    EXPECT_FLOAT_EQ(middle.y, 1.06f);
    EXPECT_FLOAT_EQ(SampleTrack(loop.tracks[root], 2, nullptr).y, 0.96f);
    // The arm turns about z alone, so z and w hold the whole rotation and x and y need no check.
    for (const auto& [seconds, degrees] :
         {std::pair{0.0f, -90.0f}, {1.0f, -150.0f}, {2.0f, -90.0f}}) {
        Quat q;
        SampleTrack(loop.tracks[arm], seconds, &q);
        const Quat want = Quat::Euler(0, 0, degrees);
        EXPECT_NEAR(q.z, want.z, 1e-5f) << seconds;
        EXPECT_NEAR(q.w, want.w, 1e-5f) << seconds;
    }
    // Between the keys the bones ease as a move's do, not at a steady rate.
    PoseLibrary poses;
    std::vector<std::string> faults;
    // The same text goes through the pose library, so the expected easing comes from the code that
    // moves use and not from a formula copied here.
    ASSERT_TRUE(poses.ParseText(kTwoKeys, "idles.json", RigBoneNames(), faults));
    size_t k = 0;
    float w = 0;
    // Locate takes a share of the move: 0.25 s of 2 s is 0.125, a quarter of the way from the
    // first key to the one at 0.5.
    poses.Find("Wave")->Locate(0.125f, k, w);
    const Quat eased = Quat::Slerp(Quat::Euler(0, 0, -90), Quat::Euler(0, 0, -150), w);
    Quat q;
    SampleTrack(loop.tracks[arm], 0.25f, &q);
    EXPECT_NEAR(q.z, eased.z, 2e-3f);
    // At a steady rate a quarter of the way from -90 to -150 would be -105 degrees. The clip must
    // stay clearly off that value, by more than the tolerance allowed above.
    EXPECT_GT(std::fabs(q.z - Quat::Euler(0, 0, -105).z), 5e-3f);
}

TEST(IdleClipsTest, AFaultyFileNamesItsField) {
    // Two keys without bones make a valid move, so the cases built on this fragment fail on their
    // lengths alone.
    const std::string moves = R"("moves": {"Wave": [{"bones": {}}, {"bones": {}}]})";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{" + moves + "}", "idles.json: lengths: expected an object of seconds per state"},
        {"{" + moves + R"(, "lengths": {}})", "idles.json: lengths.Wave: missing"},
        {"{" + moves + R"(, "lengths": {"Wave": 0}})",
         "idles.json: lengths.Wave: expected seconds above 0, at most 60"},
        {"{" + moves + R"(, "lengths": {"Wave": -1}})",
         "idles.json: lengths.Wave: expected seconds above 0, at most 60"},
        {"{" + moves + R"(, "lengths": {"Wave": 61}})",
         "idles.json: lengths.Wave: expected seconds above 0, at most 60"},
        {"{" + moves + R"(, "lengths": {"Wave": "2"}})",
         "idles.json: lengths.Wave: expected seconds above 0, at most 60"},
        {"{" + moves + R"(, "lengths": {"Wave": 2, "Bow": 2}})",
         "idles.json: lengths.Bow: no such state in moves"},
        {R"({"moves": {"Wave": [{"bones": {"Tail": [0, 0, 0]}}, {}]}, "lengths": {"Wave": 2}})",
         "idles.json: moves.Wave[0].bones.Tail: no such bone"},
        {"{", "idles.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        TimedClipMap clips;
        std::string error;
        EXPECT_FALSE(ParseIdleClips(c.text, "idles.json", kHipsRest, clips, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        // A refused file must leave no clips behind, not even those read before the fault.
        EXPECT_TRUE(clips.empty()) << c.text;
    }
}

// The game's file gives the people their loops, and none of them sinks into the floor.
TEST(IdleClipsTest, ThePeoplesLoopsKeepThemAboveTheFloor) {
    const TimedClipMap& clips = IdleClips(kHipsRest);
    ASSERT_EQ(clips.size(), 15u);
    // Any person may play any of them.
    Engine engine;
    GameObject* person =
        engine.Instantiate(*BuildObstaclePrototype(engine, ObstacleKind::PersonLeaning));
    GameObject* character = person->transform().Find(kPersonCharacterName)->gameObject();
    auto* animator = character->GetComponent<Animator>();
    for (const auto& [state, clip] : clips) {
        ASSERT_TRUE(animator->HasState(state)) << state;
        // Both ends are included, so each loop is looked at in 41 places.
        for (int i = 0; i <= 40; ++i) {
            animator->Play(state, 0, static_cast<float>(i) / 40);
            // No engine frame runs here; Evaluate is what puts the pose on the bones before the
            // silhouette is taken.
            animator->Evaluate();
            const Silhouette s = RenderSilhouette(*character);
            EXPECT_GT(s.minY, -0.04f) << state << " at " << i << "/40";
        }
    }
}

// The largest turn, in degrees, of any bone between two poses of the same rig.
float LargestTurn(const std::vector<Quat>& a, const std::vector<Quat>& b) {
    float most = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // A quaternion and its negative are the same turn, so the sign of the dot product is
        // dropped.
        const float dot =
            std::fabs(a[i].x * b[i].x + a[i].y * b[i].y + a[i].z * b[i].z + a[i].w * b[i].w);
        // Rounding can push the dot just above 1, where acos gives NaN. A dot of 0.9659 gives 2 *
        // 15 = 30 degrees.
        most = std::max(most, 2 * std::acos(std::min(dot, 1.0f)) * kRad2Deg);
    }
    return most;
}

// Walks the hierarchy depth first, starting with the character itself. The order depends only on
// the hierarchy, so entry i is the same transform in each call, as LargestTurn needs.
std::vector<Quat> BoneTurns(Transform& character) {
    std::vector<Quat> turns;
    std::vector<Transform*> stack{&character};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        turns.push_back(t->localRotation());
        for (Transform* child : t->children())
            stack.push_back(child);
    }
    return turns;
}

// Every idle state of a person plays its own loop: none stands in the neutral pose, none holds
// still, and each loop comes back to where it started.
TEST(IdleClipsTest, EveryIdleStateOfAPersonIsALoopThatMoves) {
    const std::vector<std::string> states = {
        "Burpees",     "ChillingSofa", "Cleaning1",  "Cleaning2", "ElderWalk",
        "KissBoy",     "KissGirl",     "Kettlebell", "Laying",    "Leaning",
        "SitClapping", "Meditation",   "LegStretch", "Situps",    "Toilet"};
    // The last two names are cut off before the comparison; the others must match in this order.
    ASSERT_EQ(std::vector<std::string>(PersonStateNames().begin(), PersonStateNames().end() - 2),
              states);
    const TimedClipMap& clips = IdleClips(kHipsRest);
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips)
        names.push_back(name);
    // The names come straight from the map, which has to iterate in ascending order to match this
    // sorted copy.
    std::vector<std::string> sorted = states;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);

    Engine engine;
    GameObject* person =
        engine.Instantiate(*BuildObstaclePrototype(engine, ObstacleKind::PersonLeaning));
    GameObject* character = person->transform().Find(kPersonCharacterName)->gameObject();
    auto* animator = character->GetComponent<Animator>();
    // Must be taken before the first Play, while the bones still have the pose they were built
    // with.
    const std::vector<Quat> neutral = BoneTurns(character->transform());
    for (const std::string& state : states) {
        ASSERT_TRUE(clips.count(state)) << state;
        EXPECT_TRUE(clips.at(state)->loop) << state;
        std::vector<std::vector<Quat>> poses;
        for (int i = 0; i <= 8; ++i) {
            animator->Play(state, 0, static_cast<float>(i) / 8);
            animator->Evaluate();
            poses.push_back(BoneTurns(character->transform()));
        }
        // Both are maxima over the nine poses, so one pose far enough away is enough to pass.
        float fromNeutral = 0, along = 0;
        for (const auto& pose : poses) {
            fromNeutral = std::max(fromNeutral, LargestTurn(neutral, pose));
            along = std::max(along, LargestTurn(poses.front(), pose));
        }
        EXPECT_GT(fromNeutral, 20.0f) << state << " stands in the neutral pose";
        EXPECT_GT(along, 10.0f) << state << " holds still";
        EXPECT_LT(LargestTurn(poses.front(), poses.back()), 0.5f) << state << " jumps at the loop";
    }
}

}  // namespace
}  // namespace pp
