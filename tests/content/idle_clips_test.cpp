#include "content/IdleClips.h"

#include <gtest/gtest.h>

#include <string>

#include "content/CharacterRig.h"
#include "content/ObstacleModels.h"
#include "content/PoseLibrary.h"
#include "content/Silhouette.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"

namespace pp {
namespace {

constexpr Vec3 kHipsRest{0, 0.96f, 0};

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
    ASSERT_TRUE(poses.ParseText(kTwoKeys, "idles.json", RigBoneNames(), faults));
    size_t k = 0;
    float w = 0;
    poses.Find("Wave")->Locate(0.125f, k, w);
    const Quat eased = Quat::Slerp(Quat::Euler(0, 0, -90), Quat::Euler(0, 0, -150), w);
    Quat q;
    SampleTrack(loop.tracks[arm], 0.25f, &q);
    EXPECT_NEAR(q.z, eased.z, 2e-3f);
    EXPECT_GT(std::fabs(q.z - Quat::Euler(0, 0, -105).z), 5e-3f);
}

TEST(IdleClipsTest, AFaultyFileNamesItsField) {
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
        EXPECT_TRUE(clips.empty()) << c.text;
    }
}

// The game's file gives the people their loops, and none of them sinks into the floor.
TEST(IdleClipsTest, ThePeoplesLoopsKeepThemAboveTheFloor) {
    const TimedClipMap& clips = IdleClips(kHipsRest);
    for (const char* state : {"Burpees", "ChillingSofa", "Meditation", "SitClapping", "Leaning",
                              "Situps", "LegStretch"}) {
        ASSERT_EQ(clips.count(state), 1u) << state;
        EXPECT_TRUE(clips.at(state)->loop) << state;
    }
    // Any person may play any of them.
    Engine engine;
    GameObject* person =
        engine.Instantiate(*BuildObstaclePrototype(engine, ObstacleKind::PersonLeaning));
    GameObject* character = person->transform().Find(kPersonCharacterName)->gameObject();
    auto* animator = character->GetComponent<Animator>();
    for (const auto& [state, clip] : clips) {
        ASSERT_TRUE(animator->HasState(state)) << state;
        for (int i = 0; i <= 40; ++i) {
            animator->Play(state, 0, static_cast<float>(i) / 40);
            animator->Evaluate();
            const Silhouette s = RenderSilhouette(*character);
            EXPECT_GT(s.minY, -0.04f) << state << " at " << i << "/40";
        }
    }
}

}  // namespace
}  // namespace pp
