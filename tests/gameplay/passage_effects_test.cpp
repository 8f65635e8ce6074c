// Everything one passage causes, kind by kind, on the real scene: the score, the statistics (live
// and stored), the sound roles, the haptic pulses, the row's speed, the counters the handler
// keeps for analytics and what reaches the analytics. Each row plays a real level with real
// walls and real rays up to the passage it is about, then records exactly what changed over the
// frame that judged it and the frame after.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HoleWalls.h"
#include "core/SaveKeys.h"
#include "game/BonusLevelManager.h"
#include "game/GameManager.h"
#include "game/Level.h"
#include "game/LevelManager.h"
#include "gameplay/CharacterProjection.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "gameplay/ReworkedEndLevelStencil.h"
#include "gameplay/Stencil.h"
#include "gameplay/StencilHandler.h"
#include "gameplay/WallLayer.h"
#include "obstacles/CrashableObstacle.h"
#include "obstacles/GemsManager.h"
#include "obstacles/HittableCharacterAnimations.h"
#include "obstacles/HittableObstacle.h"
#include "obstacles/ObstacleShapes.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/haptics/RecordingHapticDevice.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "platform/ui/Text.h"
#include "scoring/FeverManager.h"
#include "scoring/ScoreManager.h"
#include "scoring/StarScore.h"
#include "scoring/StatisticsManager.h"
#include "services/AnalyticsManager.h"
#include "services/GameSoundData.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"

namespace pp {

void PrintTo(const CollisionEvents& e, std::ostream* os) {
    *os << "{hit " << e.hittableCollidedCount << ", lost at \"" << e.obstacleLostName
        << "\", passed " << e.obstaclePassedCount << "}";
}

namespace {

using testing::HoleWallLevel;
using testing::kWideHole;
using testing::TestObstacle;
using Stat = GameStatType;
using Progression = ScriptedSdkBackend::Progression;

// Not 1, so a row speed that leaves the hub's multiplier out shows.
constexpr float kHubSpeedMultiplier = 1.25f;
constexpr float kFrame = 1.0f / 60.0f;

// The role of a clip of the loaded sound asset, by identity; the clip's name otherwise.
std::string RoleOf(const AudioClipRef& clip) {
    const GameSoundData& data = SoundManager::GameSoundData();
    for (const SoundRole& role : GameSoundData::Roles()) {
        if (role.clip && data.*role.clip == clip && clip) return std::string(role.name);
        if (role.list)
            for (const AudioClipRef& c : data.*role.list)
                if (c == clip && clip) return std::string(role.name);
    }
    return clip ? "loop " + clip->name : "no clip";
}

// What the game shows of itself at one moment.
struct Snapshot {
    float score = 0;
    int stars = 0;
    std::array<int, kGameStatTypeCount> stats{};
    size_t sounds = 0, haptics = 0, progressions = 0;
    int passed = 0, perfect = 0, smashed = 0, feverSmashes = 0;
    int gatesPassedPlusOne = 0;
    int wins = 0, losses = 0;
    int wallet = 0;
    std::string perfectLabel;  // what the perfect feedback label shows
    bool ragdoll = false;      // the character let go of its pose and falls
};

// Where a row plays.
struct Stage {
    int levelIndex = 1;
    bool bonusLevel = false;  // a pending bonus level, on the catalogue's own walls
    bool gems = false;        // a path of one gem in front of each wall; no gem otherwise
    // The catalogue's obstacles in front of its walls (they have tests of their own); none
    // otherwise, so each row shows the passage's own effects.
    bool obstacles = false;
    float start = 8;  // world z of the first wall
    float gap = 2;    // between walls
    float hubSpeed = kHubSpeedMultiplier;
    float gapMultiply = 1;  // the levels' own gap multiplier
};

// A level of the real scene with walls whose holes fit the body, the sound and haptic outputs
// recording, haptics switched on and the hub's speed multiplier not 1.
class PassageScene {
  public:
    explicit PassageScene(const Stage& stage)
        : stage_(stage), scene_([stage](GameManager& gm) {
              if (!stage.bonusLevel) HoleWallLevel{&kWideHole, stage.gap, stage.start}(gm);
              for (GameObject* go : gm.LevelManager()->levels)
                  go->GetComponent<Level>()->defaultGapMultiply = stage.gapMultiply;
              gm.speedMultiplier = stage.hubSpeed;
              // Gates a three-frame slide can follow to the tenth; the gate rows check the
              // speed-up against this value.
              gm.bonusSpeedMultiplier = 0.1f;
              // One bonus level to draw (the five walls of the last), so its row knows its walls.
              auto& bonusLevels = gm.BonusLevelManager()->bonusLevelPrefabs;
              if (stage.bonusLevel) bonusLevels = {bonusLevels.back()};
              std::vector<GameObject*> levels = gm.LevelManager()->levels;
              for (GameObject* bonus : bonusLevels)
                  levels.push_back(bonus);
              for (GameObject* go : levels) {
                  Level* level = go->GetComponent<Level>();
                  level->gemProbability = stage.gems ? 1.0f : 0.0f;
                  level->minGemAmount = 1;
                  level->maxGemAmount = 2;  // exclusive: one gem
                  // A hand-made level's own rows give way to the stage's: drawn as above.
                  level->gemRows.clear();
              }
          }) {
        audio_ = Audio::Install<NullAudioDevice>();
        haptics_ = Haptics::Install<RecordingHapticDevice>();
        Prefs::SetInt("HapticActive", 1);
        Prefs::SetInt("KEY_CURRENT_LEVEL", stage.levelIndex);
        if (stage.bonusLevel) Prefs::SetInt("showBonusLevel", 1);
    }
    ~PassageScene() {
        Audio::Install(nullptr);
        Haptics::Install(nullptr);
    }

    void Start() {
        scene_.Load();
        scene_.RunFrames(1);
        if (!stage_.obstacles) ClearObstacles();
        scene_.Tap();
    }
    void ClearObstacles() {
        for (GameObject* wall : handler().Stencils()) {
            for (CrashableObstacle* o : wall->GetComponentsInChildren<CrashableObstacle>(true))
                scene_.engine().Destroy(o->gameObject());
            for (HittableObstacle* o : wall->GetComponentsInChildren<HittableObstacle>(true))
                scene_.engine().Destroy(o->gameObject());
        }
        scene_.RunFrames(1);
    }

    GameScene& scene() { return scene_; }
    GameManager& hub() { return scene_.hub(); }
    StencilHandler& handler() { return *scene_.stencilHandler(); }
    Level& level() { return *scene_.level(); }
    Player& player() { return *scene_.player(); }
    FeverManager& fever() { return *hub().FeverManager(); }
    StatisticsManager& stats() { return *hub().StatisticsManager(); }

    Snapshot Take() {
        Snapshot s;
        ScoreBehaviour* score = hub().ScoreManager()->Score();
        s.score = score ? score->GetScore() : -1;
        auto* stars = dynamic_cast<StarScore*>(score);
        s.stars = stars ? stars->NumberOfStars() : -1;
        for (Stat t : AllGameStatTypes())
            s.stats[static_cast<size_t>(t)] = stats().get(t)->value;
        s.sounds = audio_->played().size();
        s.haptics = haptics_->pulses().size();
        s.progressions = scene_.sdk().progressions.size();
        s.passed = handler().totalStencilsPassed;
        s.perfect = handler().obstaclePassedCount;
        s.smashed = handler().hittableCollidedCount;
        s.feverSmashes = handler().obstaclesPassedWithFever;
        s.gatesPassedPlusOne = level().currentBonusMultiplier;
        s.wallet = hub().GemsManager()->TotalGems();
        s.wins = scene_.events().Count("OnWin");
        s.losses = scene_.events().Count("OnLose");
        const Text* label = fever().perfectTextLabel;
        s.perfectLabel = label ? label->text() : "no label";
        const std::vector<Rigidbody*>& bones = player().RagdollRigidbodies();
        s.ragdoll = !bones.empty() && !bones.front()->isKinematic();
        return s;
    }

    // The object the next judgement is about: the front gate in the gate phase, else the front
    // wall.
    GameObject* Front() {
        if (level().playingEndLevel)
            return handler().BonusStencils().empty()
                       ? nullptr
                       : handler().BonusStencils().front()->gameObject();
        return handler().FrontStencil();
    }

    // True when something was judged, or a gem counted, between the two snapshots.
    static bool Judged(const Snapshot& a, const Snapshot& b) {
        return a.passed != b.passed || a.wins != b.wins || a.losses != b.losses ||
               a.wallet != b.wallet;
    }

    void Frame() { scene_.RunFrames(1); }

    // Frames until `done` (false after `limit`).
    bool RunUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    // Until `n` walls or gates were passed.
    bool PassUntil(int n) {
        return RunUntil([&] { return handler().totalStencilsPassed >= n; });
    }

    void SlideTo(float value) { scene_.SlideTo(value); }
    // Through the walls into the gate phase, then matching gates until `gatesLeft` remain.
    bool PlayGatesUntil(size_t gatesLeft) {
        return RunUntil([&] {
            if (!level().playingEndLevel) return false;
            if (handler().BonusStencils().size() <= gatesLeft) return true;
            MatchFrontGate(true);
            return false;
        });
    }
    // Slides onto each wall's own pose, as a player would, until `wallsLeft` remain.
    bool FollowWallsUntil(size_t wallsLeft) {
        return RunUntil([&] {
            if (handler().Stencils().size() <= wallsLeft) return true;
            MatchFrontWall();
            return false;
        });
    }
    void MatchFrontWall() {
        const Stencil* wall = handler().FrontStencil()->GetComponent<Stencil>();
        if (std::abs(player().C1AnimationSlideValue() - wall->slideValue) > 0.01f)
            SlideTo(wall->slideValue);
    }
    // Slides onto the front gate's pose (or well away from it).
    void MatchFrontGate(bool match) {
        const float target = handler().BonusStencils().front()->GetHoleAnimationPosition();
        const float wanted = match ? target : (target < 0.5f ? 1.0f : 0.0f);
        if (std::abs(player().C1AnimationSlideValue() - wanted) > 0.01f) SlideTo(wanted);
    }

    // The row's speed over one frame, in units per second (0 once it stopped).
    float MeasureSpeed() {
        const float z0 = handler().transform().position().z;
        Frame();
        return (z0 - handler().transform().position().z) / kFrame;
    }

    // The speed the rules give the row now, from the level's tuning.
    float ExpectedSpeed(float speedMultiply, bool fever) {
        return level().defaultSpeed * speedMultiply * (fever ? hub().feverSpeedMultiplier : 1) *
               stage_.hubSpeed;
    }

    NullAudioDevice& audio() { return *audio_; }
    RecordingHapticDevice& haptics() { return *haptics_; }

  private:
    Stage stage_;
    GameScene scene_;
    NullAudioDevice* audio_ = nullptr;
    RecordingHapticDevice* haptics_ = nullptr;
};

// The wall's hole filled: no pose passes it.
void PlugHole(GameObject& wall) {
    testing::AddBox(wall, kWideHole.x0, kWideHole.x1, kWideHole.y0, kWideHole.y1);
}

// An obstacle just in front of the front wall, in the way of the first marker's ray.
TestObstacle* PutObstacleInFront(PassageScene& s, bool breaksStreak) {
    GameObject* wall = s.handler().FrontStencil();
    GameObject* thing = s.scene().engine().CreateGameObject("Obstacle", &wall->transform());
    thing->SetLayer(kStencilLayer);
    const Vec3 marker = s.player().c1Andc2RayGenPoints.front()->position();
    thing->transform().SetPosition({marker.x, marker.y, wall->transform().position().z - 0.2f});
    thing->AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.05f};
    auto* obstacle = thing->AddComponent<TestObstacle>();
    obstacle->breaks = breaksStreak;
    return obstacle;
}

// An obstacle of the game's own classes (plain boxes for its parts) in front of the front wall,
// in the way of marker `marker`'s ray; the front wall takes it onto the rays' layer with itself.
template <class T>
T* RealObstacleInFront(PassageScene& s, const GameObject& prototype, size_t marker) {
    GameObject* wall = s.handler().FrontStencil();
    const Vec3 m = s.player().c1Andc2RayGenPoints.at(marker)->position();
    const Vec3 at{m.x, m.y, wall->transform().position().z - 0.2f};
    T* obstacle =
        testing::Place<T>(s.scene().engine(), prototype, &wall->transform(), at, kWallsLayer);
    SetWallLayer(*wall, kStencilLayer);
    return obstacle;
}

// People and furniture stand from the third level on.
constexpr int kLevelWithPeople = 2;

// A person (breaks the streak, fades when smashed) and a lamp (breakable, keeps it).
GameObject* PersonTemplate(Engine& engine) {
    GameObject* person = testing::HittableTemplate(engine, {0.05f, 0.05f, 0.05f});
    person->GetComponent<HittableObstacle>()->animator = person->AddComponent<Animator>(
        std::vector<std::string>{"Idle", std::string(kFadeAwayState)});
    return person;
}
GameObject* LampTemplate(Engine& engine) {
    return testing::BreakableTemplate(engine, {0.05f, 0.05f, 0.05f});
}

enum class Ending { None, Lost, Won, WinLater };

struct Expected {
    float score = 0;                            // added
    std::vector<std::pair<Stat, int>> stats{};  // stored statistics that change, by how much
    int perfectRun = 0, hitRun = 0;             // the runs after the passage
    std::vector<std::string> sounds{};          // roles, in play order
    std::vector<HapticKind> haptics{};
    // The row after the passage: gate steps added to the level's speed factor, fever on, stopped.
    int gateSpeedUps = 0;
    bool feverAfter = false;
    bool stops = false;
    int passed = 0, perfect = 0, smashed = 0;  // handler counters added
    int feverSmashes = 0;                      // after
    int feverCounter = 0;                      // after
    int bonusMultiplier = 0;                   // added
    int obstacleSmashedTimes = -1;             // the row's obstacle, when it has one
    int gems = 0;                              // added to the wallet
    bool judged = true;                        // false: no wall or gate is judged
    std::string perfectText{};                 // what the perfect label was given ("" none)
    bool ragdoll = false;                      // the character falls
    Ending ending = Ending::None;
    // Reported to analytics with the judged object's name: {smashed, perfect passages}.
    std::optional<std::pair<int, int>> collisionEvents{};
    std::optional<ProgressionStatus> progression{};
};

struct PassageRow {
    const char* name;
    Stage stage;
    // Plays the level up to the row's passage; may return the obstacle it placed.
    std::function<TestObstacle*(PassageScene&)> setUp;
    Expected expected;
};

const std::vector<std::string> kPerfectWall = {"perfectObstacle"};
const std::vector<std::string> kHit = {"nonPerfectObstacle"};
const std::vector<std::string> kFeverSmash = {"onStencilExplode", "nonPerfectObstacle"};
const std::vector<HapticKind> kMedium = {HapticKind::MediumImpact};

// Level index 12 has nine walls, its 70 % count is 6; played with the fever out of reach up to
// the plugged wall `plugged` (0-based).
TestObstacle* FailWallAfterPassing(PassageScene& s, int plugged) {
    s.Start();
    s.fever().amountForFever = 1000;
    EXPECT_EQ(s.handler().Stencils().size(), 9u);
    EXPECT_EQ(s.level().GetNumberOfStencilsInLevel(), 6);
    PlugHole(*s.handler().Stencils()[static_cast<size_t>(plugged)]);
    EXPECT_TRUE(s.PassUntil(plugged));
    return nullptr;
}

TestObstacle* StartInFever(PassageScene& s) {
    s.Start();
    s.fever().activateFever = true;  // as three perfect passages would
    s.Frame();
    EXPECT_TRUE(s.fever().feverActivated);
    for (GameObject* wall : s.handler().Stencils())
        PlugHole(*wall);
    return nullptr;
}

TestObstacle* ToTheGates(PassageScene& s, size_t gatesLeft, bool match) {
    s.Start();
    s.fever().amountForFever = 1000;
    EXPECT_TRUE(s.PlayGatesUntil(gatesLeft));
    s.MatchFrontGate(match);
    return nullptr;
}

const std::vector<PassageRow>& Rows() {
    static const std::vector<PassageRow> rows = {
        {"a clean passage is perfect",
         {.levelIndex = 1},
         [](PassageScene& s) -> TestObstacle* {
             s.Start();
             return nullptr;
         },
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_PERFECTS, 1}, {Stat::NUMBER_OF_CONSECUTIVE_PERFECTS, 1}},
          .perfectRun = 1,
          .sounds = kPerfectWall,
          .haptics = kMedium,
          .passed = 1,
          .perfect = 1,
          .feverCounter = 1,
          .perfectText = "PERFECT"}},
        {"the third perfect passage in a row starts a fever",
         {.levelIndex = 2},
         [](PassageScene& s) -> TestObstacle* {
             s.Start();
             EXPECT_TRUE(s.PassUntil(2));
             return nullptr;
         },
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_FEVERS, 1},
                    {Stat::NUMBER_OF_PERFECTS, 1},
                    {Stat::NUMBER_OF_CONSECUTIVE_PERFECTS, 1}},
          .perfectRun = 3,
          .sounds = {"perfectObstacle", "feverStart", "loop feverPulse"},
          .haptics = kMedium,
          .feverAfter = true,
          .passed = 1,
          .perfect = 1,
          .feverCounter = 0}},
        {"a passage that meets a person smashes it and is not perfect",
         {.levelIndex = 1},
         [](PassageScene& s) {
             s.Start();
             s.fever().feverCounter = 2;  // one more perfect would start a fever
             return PutObstacleInFront(s, true);
         },
         {.stats = {{Stat::NUMBER_OF_ITEMS_HIT, 1}},
          .hitRun = 1,
          .sounds = kHit,
          .haptics = kMedium,
          .passed = 1,
          .smashed = 1,
          .feverCounter = 0,
          .obstacleSmashedTimes = 1}},
        {"a passage that meets a pile is still perfect",
         {.levelIndex = 1},
         [](PassageScene& s) {
             s.Start();
             return PutObstacleInFront(s, false);
         },
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_PERFECTS, 1}, {Stat::NUMBER_OF_CONSECUTIVE_PERFECTS, 1}},
          .perfectRun = 1,
          .sounds = kPerfectWall,
          .haptics = kMedium,
          .passed = 1,
          .perfect = 1,
          .feverCounter = 1,
          .obstacleSmashedTimes = 0,
          .perfectText = "PERFECT"}},
        {"fever smashes a wall no pose passes",
         {.levelIndex = 2},
         StartInFever,
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_ITEMS_HIT, 1}},
          .hitRun = 1,
          .sounds = kFeverSmash,
          .haptics = kMedium,
          .feverAfter = true,
          .passed = 1,
          .feverSmashes = 1}},
        {"the third wall smashed ends the fever",
         {.levelIndex = 2},
         [](PassageScene& s) {
             StartInFever(s);
             EXPECT_TRUE(s.PassUntil(2));
             return nullptr;
         },
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_ITEMS_HIT, 1}},
          .hitRun = 3,
          .sounds = kFeverSmash,
          .haptics = kMedium,
          .feverAfter = false,
          .passed = 1,
          .feverSmashes = 0}},
        {"a failed wall ends the level as lost",
         {.levelIndex = 1},
         [](PassageScene& s) -> TestObstacle* {
             s.Start();
             PlugHole(*s.handler().FrontStencil());
             return nullptr;
         },
         {.sounds = {"onDefeat"},
          .haptics = {HapticKind::Failure},
          .stops = true,
          .ragdoll = true,
          .ending = Ending::Lost,
          .collisionEvents = std::pair{0, 0},
          .progression = ProgressionStatus::Fail}},
        {"a wall failed after a smash reports the smash with the loss",
         {.levelIndex = 1},
         [](PassageScene& s) {
             s.Start();
             TestObstacle* person = PutObstacleInFront(s, true);
             PlugHole(*s.handler().Stencils()[1]);
             EXPECT_TRUE(s.PassUntil(1));
             return person;
         },
         {.hitRun = 1,
          .sounds = {"onDefeat"},
          .haptics = {HapticKind::Failure},
          .stops = true,
          .obstacleSmashedTimes = 1,
          .ragdoll = true,
          .ending = Ending::Lost,
          .collisionEvents = std::pair{1, 0},
          .progression = ProgressionStatus::Fail}},
        {"a wall failed after the counted walls plus one is a loss at the last obstacle",
         {.levelIndex = 12},
         [](PassageScene& s) { return FailWallAfterPassing(s, 7); },
         {.stats = {{Stat::NUMBER_OF_LOSSES_AT_LAST_OBSTACLE, 1}},
          .perfectRun = 7,
          .sounds = {"onDefeat"},
          .haptics = {HapticKind::Failure},
          .stops = true,
          .feverCounter = 7,
          .ragdoll = true,
          .ending = Ending::Lost,
          .collisionEvents = std::pair{0, 7},
          .progression = ProgressionStatus::Fail}},
        {"a wall failed right after the counted walls is not",
         {.levelIndex = 12},
         [](PassageScene& s) { return FailWallAfterPassing(s, 6); },
         {.perfectRun = 6,
          .sounds = {"onDefeat"},
          .haptics = {HapticKind::Failure},
          .stops = true,
          .feverCounter = 6,
          .ragdoll = true,
          .ending = Ending::Lost,
          .collisionEvents = std::pair{0, 6},
          .progression = ProgressionStatus::Fail}},
        {"a gate matched in its window is perfect and speeds the gates up",
         {.levelIndex = 1},
         [](PassageScene& s) { return ToTheGates(s, 10, true); },
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_PERFECTS, 1}, {Stat::NUMBER_OF_CONSECUTIVE_PERFECTS, 1}},
          .perfectRun = 4,
          .sounds = {"perfectReworkedEndOfLevel"},
          .haptics = kMedium,
          .gateSpeedUps = 1,
          .passed = 1,
          .perfect = 1,
          .feverCounter = 3,  // the gates leave the streak alone
          .bonusMultiplier = 1}},
        {"a gate missed ends the level as won with the gates passed",
         {.levelIndex = 1},
         [](PassageScene& s) { return ToTheGates(s, 7, false); },
         {.stats = {{Stat::NUMBER_OF_GAMES_WITHOUT_FEVER, 1}, {Stat::NUMBER_OF_LEVELS_REACHED, 1}},
          .perfectRun = 6,
          .sounds = {"onVictory"},
          .haptics = {HapticKind::Success},
          .stops = true,
          .feverCounter = 3,
          .ending = Ending::Won,
          .collisionEvents = std::pair{0, 6},
          .progression = ProgressionStatus::Complete}},
        {"the tenth gate opens the chest and wins later",
         {.levelIndex = 1},
         [](PassageScene& s) { return ToTheGates(s, 1, true); },
         {.score = 0,  // the score is capped at 10 by then
          .stats = {{Stat::NUMBER_OF_PERFECTS, 1}, {Stat::NUMBER_OF_CONSECUTIVE_PERFECTS, 1}},
          .perfectRun = 13,
          .sounds = {"perfectReworkedEndOfLevel"},
          .haptics = kMedium,
          .gateSpeedUps = 1,
          .stops = true,
          .passed = 1,
          .perfect = 1,
          .feverCounter = 3,
          .bonusMultiplier = 1,
          .ending = Ending::WinLater,
          .collisionEvents = std::pair{0, 13}}},
        {"a bonus level's last wall is perfect, smashes what it met and wins later",
         {.levelIndex = 3, .bonusLevel = true},
         [](PassageScene& s) -> TestObstacle* {
             s.Start();
             EXPECT_TRUE(s.level().isBonusLevel);
             EXPECT_TRUE(s.FollowWallsUntil(1));
             s.MatchFrontWall();
             return nullptr;
         },
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_PERFECTS, 1}, {Stat::NUMBER_OF_ITEMS_HIT, 1}},
          .perfectRun = 0,
          .hitRun = 5,  // every wall of the bonus level counts as a hit
          .sounds = {"perfectObstacle", "nonPerfectObstacle"},
          .haptics = kMedium,
          .stops = true,
          .passed = 1,
          .perfect = 1,
          .ending = Ending::WinLater,
          .collisionEvents = std::pair{0, 5}}},
        // A gem on the track: the body touches it, it flies to the counter and is counted on
        // arrival, 0.7 s later. The walls are held where they stand (the hub's multiplier at 0,
        // which the gems do not take), so nothing is judged meanwhile.
        {"a gem picked up is heard, felt and counted on arrival",
         {.levelIndex = 1, .gems = true, .start = 16, .gap = 12, .hubSpeed = 0},
         [](PassageScene& s) -> TestObstacle* {
             s.Start();
             return nullptr;
         },
         {.stats = {{Stat::NUMBER_OF_GEMS_COLLECTED, 1}},
          .sounds = {"gemCollect"},
          .haptics = {HapticKind::SoftImpact},
          .gems = 1,
          .judged = false}},
        // The game's obstacles: the last one met decides whether the passage is perfect.
        {"a passage that meets a person, then a lamp, is perfect and smashes nothing",
         {.levelIndex = kLevelWithPeople},
         [](PassageScene& s) -> TestObstacle* {
             s.Start();
             Engine& e = s.scene().engine();
             RealObstacleInFront<HittableObstacle>(s, *PersonTemplate(e), 0);
             RealObstacleInFront<BreakableObstacle>(s, *LampTemplate(e), 1);
             return nullptr;
         },
         {.score = 1,
          .stats = {{Stat::NUMBER_OF_PERFECTS, 1}, {Stat::NUMBER_OF_CONSECUTIVE_PERFECTS, 1}},
          .perfectRun = 1,
          .sounds = kPerfectWall,
          .haptics = kMedium,
          .passed = 1,
          .perfect = 1,
          .feverCounter = 1,
          .perfectText = "PERFECT"}},
        {"a passage that meets a lamp, then a person, is a hit that smashes both",
         {.levelIndex = kLevelWithPeople},
         [](PassageScene& s) -> TestObstacle* {
             s.Start();
             Engine& e = s.scene().engine();
             RealObstacleInFront<BreakableObstacle>(s, *LampTemplate(e), 0);
             RealObstacleInFront<HittableObstacle>(s, *PersonTemplate(e), 1);
             return nullptr;
         },
         {.stats = {{Stat::NUMBER_OF_ITEMS_HIT, 2}},
          .hitRun = 2,  // the hit and the break
          .sounds = kHit,
          .haptics = {HapticKind::MediumImpact, HapticKind::MediumImpact},
          .passed = 1,
          .smashed = 2}},
    };
    return rows;
}

// One case per row of the table, each on its own scene.
class PassageEffects : public ::testing::TestWithParam<size_t> {};

TEST_P(PassageEffects, ThePassageCausesExactlyItsEffects) {
    const PassageRow& row = Rows()[GetParam()];
    {
        SCOPED_TRACE(row.name);
        PassageScene s(row.stage);
        TestObstacle* obstacle = row.setUp(s);
        if (::testing::Test::HasFatalFailure()) return;
        const Expected& e = row.expected;

        // Before: the row moves at the speed the rules give it.
        const float speedMultiply = s.level().speedMultiply;
        const bool feverBefore = s.fever().feverActivated;
        {
            const Snapshot a = s.Take();
            const float speed = s.MeasureSpeed();
            ASSERT_FALSE(PassageScene::Judged(a, s.Take())) << "judged while measuring";
            EXPECT_NEAR(speed, s.ExpectedSpeed(speedMultiply, feverBefore), 1e-3f);
        }

        // The judging frame and the one after it. The front object is judged in the step that
        // takes it past the judging line, one unit further out while fever runs.
        // The label is blanked first, so what it shows after is what this passage popped.
        ASSERT_NE(s.fever().perfectTextLabel, nullptr);
        s.fever().perfectTextLabel->SetText("");
        const Snapshot before = s.Take();
        GameObject* front = s.Front();
        ASSERT_NE(front, nullptr);
        const std::string frontName = front->name();
        const float line = s.handler().failOffset + (feverBefore ? 1.0f : 0.0f);
        float zBefore = front->transform().position().z;
        for (int i = 0; i < 600 && !PassageScene::Judged(before, s.Take()); ++i) {
            zBefore = front->transform().position().z;
            s.Frame();
        }
        ASSERT_TRUE(PassageScene::Judged(before, s.Take()));
        if (e.judged) {
            EXPECT_GE(zBefore, line);
            EXPECT_LT(front->transform().position().z, line);
        }
        s.Frame();
        const Snapshot after = s.Take();

        EXPECT_FLOAT_EQ(after.score - before.score, e.score);
        for (Stat t : AllGameStatTypes()) {
            const size_t i = static_cast<size_t>(t);
            int change = 0;
            for (const auto& [stat, by] : e.stats)
                if (stat == t) change = by;
            EXPECT_EQ(after.stats[i] - before.stats[i], change) << GameStatTypeName(t);
            // Every change reaches the save at once.
            EXPECT_EQ(Prefs::GetInt(std::string(GameStatTypeName(t)), 0), after.stats[i])
                << GameStatTypeName(t);
        }
        EXPECT_EQ(s.stats().statsConsecutive[Stat::NUMBER_OF_CONSECUTIVE_PERFECTS], e.perfectRun);
        EXPECT_EQ(s.stats().statsConsecutive[Stat::NUMBER_OF_ITEMS_HIT], e.hitRun);

        std::vector<std::string> sounds;
        for (size_t i = before.sounds; i < after.sounds; ++i)
            sounds.push_back(RoleOf(s.audio().played()[i].params.clip));
        EXPECT_EQ(sounds, e.sounds);
        const std::vector<HapticKind> haptics(s.haptics().pulses().begin() + before.haptics,
                                              s.haptics().pulses().end());
        EXPECT_EQ(haptics, e.haptics);

        EXPECT_EQ(after.passed - before.passed, e.passed);
        EXPECT_EQ(after.perfect - before.perfect, e.perfect);
        EXPECT_EQ(after.smashed - before.smashed, e.smashed);
        EXPECT_EQ(after.feverSmashes, e.feverSmashes);
        EXPECT_EQ(s.fever().feverCounter, e.feverCounter);
        EXPECT_EQ(s.fever().feverActivated, e.feverAfter);
        EXPECT_EQ(after.gatesPassedPlusOne - before.gatesPassedPlusOne, e.bonusMultiplier);
        if (obstacle) {
            EXPECT_EQ(obstacle->smashed, e.obstacleSmashedTimes);
        }
        EXPECT_EQ(after.wallet - before.wallet, e.gems);
        EXPECT_EQ(after.perfectLabel, e.perfectText);
        EXPECT_FALSE(before.ragdoll);
        EXPECT_EQ(after.ragdoll, e.ragdoll);
        EXPECT_EQ(Saved::Get(SaveKeys::TotalGems), after.wallet) << "the wallet reaches the save";

        EXPECT_EQ(after.losses - before.losses, e.ending == Ending::Lost ? 1 : 0);
        EXPECT_EQ(after.wins - before.wins, e.ending == Ending::Won ? 1 : 0);
        EXPECT_EQ(s.handler().hasWon, e.ending == Ending::WinLater);

        const CollisionEvents& reported = s.hub().AnalyticsManager()->collisionEvents();
        if (e.collisionEvents)
            EXPECT_EQ(reported, (CollisionEvents{e.collisionEvents->first, frontName,
                                                 e.collisionEvents->second}));
        else
            EXPECT_EQ(reported, CollisionEvents{});
        const std::vector<Progression> progressions(
            s.scene().sdk().progressions.begin() + static_cast<long>(before.progressions),
            s.scene().sdk().progressions.end());
        if (e.progression)
            EXPECT_EQ(
                progressions,
                (std::vector<Progression>{{*e.progression, std::to_string(row.stage.levelIndex)}}));
        else
            EXPECT_TRUE(progressions.empty());

        // After: the row's speed with the passage's change.
        const float speedAfter = s.MeasureSpeed();
        EXPECT_NEAR(
            s.level().speedMultiply,
            speedMultiply + static_cast<float>(e.gateSpeedUps) * s.hub().bonusSpeedMultiplier,
            1e-6f);
        EXPECT_NEAR(speedAfter,
                    e.stops ? 0.0f : s.ExpectedSpeed(s.level().speedMultiply, e.feverAfter), 1e-3f);
    }
}

// The row's name in words, as a case name: "a clean passage is perfect" -> ACleanPassageIsPerfect.
std::string CaseName(const ::testing::TestParamInfo<size_t>& info) {
    std::string out;
    bool upper = true;
    for (char c : std::string(Rows()[info.param].name)) {
        if (c == '\'') continue;  // "level's" stays one word
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PassageEffects, ::testing::Range<size_t>(0, Rows().size()),
                         CaseName);

// A revive takes one passage back from the count, after the revive itself; the failed wall,
// pushed 18 units back, is judged again and this time passes.
TEST(PassageRevive, AReviveTakesOnePassageBackAndTheFailedWallIsJudgedAgain) {
    PassageScene s({.levelIndex = 2});
    s.Start();
    s.fever().amountForFever = 1000;
    ASSERT_EQ(s.handler().Stencils().size(), 4u);
    GameObject* third = s.handler().Stencils()[2];
    auto* plug = third->AddComponent<BoxCollider>();
    plug->size = {kWideHole.x1 - kWideHole.x0, kWideHole.y1 - kWideHole.y0, 0.2f};
    plug->center = {0, (kWideHole.y0 + kWideHole.y1) * 0.5f, 0.1f};
    ASSERT_TRUE(s.RunUntil([&] { return s.scene().events().Count("OnLose") == 1; }));
    EXPECT_EQ(s.handler().totalStencilsPassed, 2);
    ASSERT_EQ(s.handler().FrontStencil(), third);
    const float failedAt = third->transform().position().z;

    s.handler().OnRevive();
    s.player().RevivePlayer();
    s.scene().levelManager().SetIsLevelStarted(true);
    EXPECT_EQ(s.handler().totalStencilsPassed, 1);
    EXPECT_NEAR(third->transform().position().z, failedAt + 18, 1e-4f);

    s.scene().engine().Destroy(plug);  // the player now fits
    ASSERT_TRUE(s.PassUntil(2));
    EXPECT_EQ(s.handler().FrontStencil(), s.handler().Stencils().back());
    EXPECT_EQ(s.handler().Stencils().size(), 1u);
    EXPECT_EQ(s.scene().events().Count("OnLose"), 1);
    EXPECT_EQ(s.handler().obstaclePassedCount, 3);
}

// The silhouette stands just in front of the front wall's face; each passage moves it on by the
// level's own gap (the base gap times the level's multiplier), a hundredth short, onto the next
// wall.
TEST(PassageSilhouette, EachPassageMovesTheSilhouetteOntoTheNextWall) {
    PassageScene s({.levelIndex = 2, .gapMultiply = 1.25f});
    s.Start();
    s.fever().amountForFever = 1000;
    const CharacterProjection* projection = s.handler().characterProjection.get();
    ASSERT_NE(projection, nullptr);
    auto offset = [&] {
        return projection->transform().position().z -
               s.handler().FrontStencil()->transform().position().z;
    };
    const float first = offset();
    EXPECT_NEAR(first, -0.02f, 1e-4f) << "just in front of the first wall's face";
    for (int passed = 1; passed <= 3; ++passed) {
        ASSERT_TRUE(s.PassUntil(passed));
        EXPECT_NEAR(offset(), first - 0.01f * static_cast<float>(passed), 1e-4f) << passed;
    }
}

}  // namespace
}  // namespace pp
