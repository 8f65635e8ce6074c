// What each kind of obstacle does when it is smashed or touched, on the game's own scene and
// real physics: the pieces thrown, the timers in game and real time, the contacts, and which
// obstacles show at all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ObstacleShapes.h"
#include "RecordedFeedback.h"
#include "content/CharacterRig.h"
#include "content/ObstacleModels.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "gameplay/GameLayers.h"
#include "gameplay/Player.h"
#include "obstacles/CollectableGem.h"
#include "obstacles/HittableChild.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollController.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/sdk/ScriptedSdkBackend.h"
#include "scoring/FeverManager.h"
#include "scoring/StatisticsManager.h"
#include "services/SoundManager.h"
#include "support/GameSceneFixture.h"

namespace pp {
namespace {

using namespace testing;

constexpr Vec3 kSmall{0.3f, 0.3f, 0.3f};
// Off the track, clear of the level's walls and decor.
constexpr float kAside = 8;

class ObstacleReactions : public ::testing::Test {
  protected:
    // The time scale is static state shared by the whole process. Resetting it in the destructor
    // also covers a test that a failed ASSERT leaves early, so a scale of 0.5 cannot stretch the
    // timers of the next test.
    ~ObstacleReactions() override { Time::SetTimeScale(1); }
    // Both settings are stored before the scene loads, so that start-up reads them. Level indices
    // count from zero, so the default 2 is the third level, the first one where furniture stays
    // visible. Haptics are switched on because a fresh store leaves them off and many tests here
    // compare the recorded pulses.
    void Load(int levelIndex = 2) {
        Prefs::SetInt("KEY_CURRENT_LEVEL", levelIndex);
        Prefs::SetInt("HapticActive", 1);
        scene.Load();
        scene.RunFrames(1);
    }
    // Seconds of real time, in frames of 1/60 s.
    void RunSeconds(float seconds) { scene.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
    Engine& engine() { return scene.engine(); }
    // An object standing for the row of walls the obstacle rides with.
    Transform* Row() { return &engine().CreateGameObject("Row")->transform(); }
    // Reads the consecutive count, which tests may preset, and not the stored total of the same
    // statistic.
    int ItemsHitRun() {
        return scene.hub().StatisticsManager()->statsConsecutive[GameStatType::NUMBER_OF_ITEMS_HIT];
    }
    // Returns the first collider below the player whose object carries this name, or null when
    // none does. The bones serve as real player contacts for the touch tests.
    Collider* PlayerBone(const char* name) {
        for (Collider* c : scene.player()->GetComponentsInChildren<Collider>())
            if (c->gameObject()->name() == name) return c;
        return nullptr;
    }

    // Declared before the feedback recorder, so the scene is constructed first and is still alive
    // while the recorder is destroyed.
    GameScene scene;
    RecordedFeedback feedback;
};

// The table spells out one rule: an obstacle shows when the level index is at least 2 and it is
// either not the isAB variant or the flag is on. For example {2, true, false} passes the level but
// lacks the flag, so it hides, while {1, true, true} has the flag but fails on the level.
TEST(ObstacleVisibility, FurnitureAndPeopleShowFromTheThirdLevelAndTheirVariantOnlyWithItsFlag) {
    struct Case {
        int level;
        bool isAB, diverse, shown;
    };
    for (const Case& c :
         {Case{0, false, true, false}, Case{1, false, false, false}, Case{1, true, true, false},
          Case{2, false, false, true}, Case{2, true, false, false}, Case{2, true, true, true},
          Case{7, false, true, true}}) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " isAB " << c.isAB << " diverse " << c.diverse);
        // Each case builds its own scene, since the level and the remote flag are taken in while a
        // scene starts and could not be changed cleanly for the next row.
        GameScene own;
        if (c.diverse) own.sdk().SetRemoteRecord("RemoteConfigsAb", {{"DiverseObstacles", true}});
        Prefs::SetInt("KEY_CURRENT_LEVEL", c.level);
        own.Load();
        own.sdk().FinishInit();  // the remote configuration arrives before the first frame
        own.RunFrames(1);
        auto* sofa =
            Place<HittableObstacle>(own.engine(), *HittableTemplate(own.engine(), kSmall, c.isAB),
                                    nullptr, {3, 0, 20}, kWallsLayer);
        EXPECT_TRUE(sofa->gameObject()->activeSelf()) << "until its first run";
        // The obstacle decides on its visibility in its first frame and not when it is placed, so
        // the active state is checked on both sides of this single frame.
        own.RunFrames(1);
        EXPECT_EQ(sofa->gameObject()->activeSelf(), c.shown);
    }
}

// Index 0 is a level at which furniture is hidden, so a pile that still shows there proves that
// piles have no level threshold. The two piles differ only in the last template argument and in
// the side they stand on.
TEST_F(ObstacleReactions, CrashablesShowOnlyForTheirCohortWhateverTheLevel) {
    Load(0);
    auto* kept = Place<PiledHittableObstacle>(engine(), *PileTemplate(engine(), kSmall, true),
                                              nullptr, {3, 0, 20}, kWallsLayer);
    auto* dropped = Place<PiledHittableObstacle>(engine(), *PileTemplate(engine(), kSmall, false),
                                                 nullptr, {-3, 0, 20}, kWallsLayer);
    EXPECT_TRUE(dropped->gameObject()->activeSelf()) << "until its first run";
    scene.RunFrames(1);
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    EXPECT_FALSE(dropped->gameObject()->activeSelf());
}

TEST_F(ObstacleReactions, GemsOnACrashableBobATenthOfACycleApart) {
    Load();
    GameObject* pileTemplate = PileTemplate(engine(), kSmall);
    // The gems go onto the template before it is placed, so the clone is created with all three
    // already among its children.
    for (int i = 0; i < 3; ++i)
        engine().Instantiate(*BuildGemPrototype(engine()), &pileTemplate->transform());
    auto* pile = Place<PiledHittableObstacle>(engine(), *pileTemplate, nullptr, {kAside, 0, 20},
                                              kWallsLayer);
    scene.RunFrames(1);
    const std::vector<CollectableGem*> gems = pile->GetComponentsInChildren<CollectableGem>();
    ASSERT_EQ(gems.size(), 3u);
    // The floating animator sits on the gem's first child, not on the gem itself, so that child
    // has to stay at index 0.
    const auto floatOf = [](CollectableGem* gem) {
        return gem->transform().GetChild(0)->gameObject()->GetComponent<Animator>();
    };
    for (size_t i = 0; i < gems.size(); ++i) {
        ASSERT_TRUE(floatOf(gems[i])->IsInState("Float"));
        // Measuring against gem 0 cancels the time already played, leaving only the offsets 0, 0.1
        // and 0.2. The check relies on the children being returned in the order in which they were
        // added.
        EXPECT_NEAR(floatOf(gems[i])->normalizedTime() - floatOf(gems[0])->normalizedTime(),
                    0.1f * static_cast<float>(i), 1e-5f)
            << i;
    }
}

// Covers the state before any hit: every body is kinematic, including those on inactive objects,
// and the references inside a clone lead to the clone's own parts.
TEST_F(ObstacleReactions, LooseItemsHoldEveryPieceStillUntilHitHiddenOnesIncluded) {
    Load();
    auto* pile = Place<PiledHittableObstacle>(engine(), *PileTemplate(engine(), kSmall), Row(),
                                              {kAside, 0, 20}, kWallsLayer);
    auto* lamp = Place<BreakableObstacle>(engine(), *BreakableTemplate(engine(), kSmall), Row(),
                                          {kAside + 1, 0, 20}, kWallsLayer);
    ASSERT_EQ(pile->Rigidbodies().size(), 3u);
    ASSERT_EQ(lamp->Rigidbodies().size(), 2u);
    for (auto* item : {static_cast<PhysicedItem*>(pile), static_cast<PhysicedItem*>(lamp)})
        for (Rigidbody* body : item->Rigidbodies())
            EXPECT_TRUE(body->isKinematic()) << body->gameObject()->name();
    // The broken bits are inactive until the smash, yet they were counted above. A search limited
    // to active objects would miss them and leave them unfrozen when they appear.
    EXPECT_FALSE(lamp->Rigidbodies().front()->gameObject()->activeInHierarchy());
    // The clone points at its own parts, not the template's.
    EXPECT_FALSE(pile->collider->gameObject()->isPrototype());
    EXPECT_EQ(pile->collider->gameObject(), pile->gameObject());
    EXPECT_EQ(lamp->cleanObjects.size(), 1u);
    EXPECT_EQ(lamp->cleanObjects.front()->transform().parent(), &lamp->transform());
    // Half a second is enough for a free body to drop visibly, so an unchanged height of 0.3 / 8 =
    // 0.0375 shows that the piece is really held.
    scene.RunFrames(30);
    EXPECT_FLOAT_EQ(pile->Rigidbodies().front()->transform().position().y, kSmall.x / 8)
        << "held against gravity";
}

// Follows a smash through three stages: what changes within the call itself, what physics shows
// one frame later, and what the two timers do afterwards. The slow motion set halfway separates
// real time from game time.
TEST_F(ObstacleReactions, ASmashedPileThrowsItsPiecesSpinningAndGoesTwoRealSecondsLater) {
    Load();
    Transform* row = Row();
    auto* pile = Place<PiledHittableObstacle>(engine(), *PileTemplate(engine(), kSmall), row,
                                              {kAside, 0.5f, 20}, kWallsLayer);
    // The pile destroys itself during the test. The handle then yields null, whereas the raw
    // pointer would dangle, so the last checks go through the handle only.
    Handle<GameObject> pileObject(pile->gameObject());
    scene.RunFrames(1);
    const Vec3 standing = pile->transform().position();
    GameObject* idle = pile->showParticles;
    GameObject* burst = pile->collisionParticles->gameObject();
    ASSERT_TRUE(idle->activeSelf());
    ASSERT_FALSE(burst->activeSelf());

    // Predicts the spins by drawing from the same seed that the smash will use: three whole
    // numbers per piece, in the order x, y, z. If the smash drew anything else first, or in
    // another order, every expected axis would be wrong.
    Random::InitState(11);
    std::vector<Vec3> torques;
    for (int i = 0; i < 3; ++i) {
        const float x = static_cast<float>(Random::Range(-200, 200));
        const float y = static_cast<float>(Random::Range(-200, 200));
        const float z = static_cast<float>(Random::Range(-200, 200));
        torques.push_back({x, y, z});
    }
    // Rewinds the generator so that the smash repeats the nine draws just recorded. No other draw
    // may come between this line and the call.
    Random::InitState(11);
    pile->OnCollision();

    EXPECT_FALSE(idle->activeSelf());
    EXPECT_EQ(feedback.haptics->pulses(), std::vector<HapticKind>{HapticKind::MediumImpact});
    EXPECT_EQ(pile->transform().parent(), nullptr) << "it leaves the row";
    EXPECT_EQ(pile->transform().position(), standing);
    EXPECT_FALSE(pile->collider->enabled());
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_TRUE(pile->collisionParticles->isEmitting());
    // The throw and twist show up as velocities only after a physics step, so one frame runs
    // before the pieces are inspected.
    scene.RunFrames(1);
    // Moves the old parent to show that the pile has really been detached: a pile still attached
    // would shift by -1 in z and fail the position check below.
    row->Translate({0, 0, -1});
    for (size_t i = 0; i < 3; ++i) {
        Rigidbody* piece = pile->Rigidbodies()[i];
        EXPECT_FALSE(piece->isKinematic());
        EXPECT_FLOAT_EQ(piece->velocity().z, PiledHittableObstacle::kThrow) << i;
        // Each cube spins about the axis of its own draw (a cube turns the same way it is
        // twisted, however fast Bullet lets it).
        const Vec3 spin = piece->angularVelocity().Normalized();
        const Vec3 twist = torques[i].Normalized();
        EXPECT_NEAR(spin.x, twist.x, 1e-3f) << i;
        EXPECT_NEAR(spin.y, twist.y, 1e-3f) << i;
        EXPECT_NEAR(spin.z, twist.z, 1e-3f) << i;
    }
    EXPECT_EQ(pile->transform().position(), standing) << "the row moved on without it";

    Time::SetTimeScale(0.5f);  // a slow motion holds neither the burst nor the pile

    // Counted from the smash, the checks fall shortly before the burst ends, shortly after it, at
    // about 1.9 s and at about 2.1 s. The 1/60 taken off below accounts for the frame already run.
    // At scale 0.5 only about 1.05 s of game time has passed by the end, so a timer in game time
    // would leave the pile standing.
    RunSeconds(testing::kBurstSeconds - 0.1f);
    EXPECT_TRUE(burst->activeSelf());
    RunSeconds(0.15f);
    EXPECT_FALSE(burst->activeSelf()) << "the burst ends in real time";
    RunSeconds(2 - testing::kBurstSeconds - 0.15f - 1.0f / 60);
    EXPECT_NE(pileObject.Get(), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(pileObject.Get(), nullptr) << "gone 2 s of real time after the smash";
}

TEST_F(ObstacleReactions, ABreakableGivesWayToItsBitsBlownUpAndOut) {
    Load();
    auto* lamp = Place<BreakableObstacle>(engine(), *BreakableTemplate(engine(), kSmall), Row(),
                                          {kAside, 0.5f, 20}, kWallsLayer);
    Handle<GameObject> lampObject(lamp->gameObject());
    scene.RunFrames(1);
    // Taken before the smash, as the fixed point from which the bits must fly apart.
    const Vec3 centre = lamp->transform().position();
    StatisticsManager* stats = scene.hub().StatisticsManager();
    // Starting from 4 tells an increment from an assignment: setting the run to 1 would pass from
    // zero but fails here.
    stats->statsConsecutive[GameStatType::NUMBER_OF_ITEMS_HIT] = 4;

    lamp->OnCollision();

    EXPECT_EQ(ItemsHitRun(), 5) << "a break counts as an item hit";
    EXPECT_FALSE(lamp->showParticles->activeSelf());
    EXPECT_FALSE(lamp->cleanObjects.front()->activeSelf());
    EXPECT_TRUE(lamp->brokenObjects.front()->activeSelf());
    EXPECT_EQ(feedback.haptics->pulses(), std::vector<HapticKind>{HapticKind::MediumImpact});
    EXPECT_EQ(lamp->transform().parent(), nullptr);
    EXPECT_FALSE(lamp->collider->enabled());
    EXPECT_TRUE(lamp->collisionParticles->gameObject()->activeSelf());
    scene.RunFrames(1);
    for (Rigidbody* bit : lamp->Rigidbodies()) {
        EXPECT_FALSE(bit->isKinematic());
        const Vec3 v = bit->velocity();
        const Vec3 out = bit->transform().position() - centre;
        EXPECT_GT(v.y, 0) << "lifted";
        // The product is positive only when the sideways velocity and the offset from the centre
        // have the same sign, so one check covers bits on either side.
        EXPECT_GT(v.x * out.x, 0) << "away from the middle";
    }
    // With the frame above, these checks fall at about 1.92 s and 2.12 s, on either side of a
    // removal after two seconds.
    RunSeconds(1.9f);
    EXPECT_NE(lampObject.Get(), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(lampObject.Get(), nullptr);
}

// Unlike piles and breakables, this kind is neither detached nor destroyed when smashed. Only its
// collider goes, so the runner passes while the prop keeps moving with its row.
TEST_F(ObstacleReactions, AnAnimatedPropPlaysItsFallAndLetsTheRunnerThrough) {
    Load();
    Transform* row = Row();
    auto* deer = Place<AnimatedObstacle>(engine(), *AnimatedTemplate(engine(), kSmall), row,
                                         {kAside, 0, 20}, kWallsLayer);
    scene.RunFrames(1);
    ASSERT_TRUE(deer->animator->IsInState("Idle"));
    deer->OnCollision();
    EXPECT_FALSE(deer->showParticles->activeSelf());
    EXPECT_EQ(feedback.haptics->pulses(), std::vector<HapticKind>{HapticKind::MediumImpact});
    EXPECT_FALSE(deer->collider->enabled());
    EXPECT_TRUE(deer->animator->IsInState(kOnCollisionState));
    EXPECT_TRUE(deer->collisionParticles->gameObject()->activeSelf());
    EXPECT_EQ(deer->transform().parent(), row) << "it stays with its wall";
    // Longer than the two seconds after which a smashed pile or breakable is gone, so a removal on
    // that schedule would be noticed.
    RunSeconds(3);
    EXPECT_TRUE(deer->gameObject()->activeSelf());
}

TEST_F(ObstacleReactions, SmashedFurnitureFadesAndHidesSixSecondsOfGameTimeLater) {
    Load();
    GameObject* sofaTemplate = HittableTemplate(engine(), kSmall);
    // The animator is added and assigned on the template, before placement, so that the placed
    // sofa has one of its own with the fade state in it.
    sofaTemplate->GetComponent<HittableObstacle>()->animator = sofaTemplate->AddComponent<Animator>(
        std::vector<std::string>{"Idle", std::string(kFadeAwayState)});
    auto* sofa =
        Place<HittableObstacle>(engine(), *sofaTemplate, Row(), {kAside, 0, 20}, kWallsLayer);
    scene.RunFrames(1);
    ASSERT_TRUE(sofa->gameObject()->activeSelf());
    Time::SetTimeScale(0.5f);  // a slow motion holds it twice as long
    sofa->OnCollision();
    EXPECT_TRUE(sofa->animator->IsInState(kFadeAwayState));
    EXPECT_FALSE(sofa->collided) << "smashing is not touching";
    // At scale 0.5, 11.9 s of real time are 5.95 s of game time, just short of the six. The next
    // 0.2 s bring it to 6.05 s, when the sofa must be hidden. A timer in real time would already
    // have fired here.
    RunSeconds(11.9f);
    EXPECT_TRUE(sofa->gameObject()->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(sofa->gameObject()->activeSelf());
}

// Two contacts happen in turn: the trigger part reports the runner first, then the pushed sofa's
// own collider meets the chest. Only the first may push, sound and count; the second just makes
// physics ignore the pair.
TEST_F(ObstacleReactions, TheFirstTouchPushesAndReportsAHitTheSecondIsIgnored) {
    Load();
    Collider* chest = PlayerBone("Chest");
    ASSERT_NE(chest, nullptr);
    const Vec3 at = chest->transform().position();
    // The sofa overlaps the chest; the runner reaches it through a trigger part around it.
    auto* sofa = Place<HittableObstacle>(engine(), *HittableTemplate(engine(), kSmall), nullptr, at,
                                         kWallsLayer);
    // Without gravity the sofa stays at chest height, so its own collider can still meet the chest
    // in the second frame.
    sofa->rb->useGravity = false;
    GameObject* reach = engine().CreateGameObject("Reach");
    reach->transform().SetPosition(at);
    // The trigger is twice the sofa's size, a cube of 0.6 around one of 0.3, and is a separate
    // object that passes its contact on to the sofa.
    AddBoxShape(*reach, kSmall * 2)->isTrigger = true;
    reach->AddComponent<HittableChild>()->hittableObstacle = sofa;
    FeverManager* fever = scene.hub().FeverManager();
    // The fever counter and the run of perfects start above zero, so that the resets caused by the
    // hit can be seen.
    fever->feverCounter = 2;
    StatisticsManager* stats = scene.hub().StatisticsManager();
    stats->statsConsecutive[GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS] = 3;

    scene.RunFrames(1);  // its first run, and the trigger meets the chest
    ASSERT_TRUE(sofa->gameObject()->activeSelf());
    EXPECT_TRUE(sofa->collided);
    EXPECT_FALSE(sofa->rb->isKinematic());
    // The push acts as an impulse: the forward speed gained is the force value divided by the
    // mass.
    EXPECT_FLOAT_EQ(sofa->rb->velocity().z, sofa->extraForceOnImpact / sofa->rb->mass);
    // The hit, as the row of walls reports one.
    EXPECT_EQ(feedback.NonPerfectSounds(), 1);
    EXPECT_EQ(fever->feverCounter, 0);
    EXPECT_EQ(ItemsHitRun(), 1);
    EXPECT_EQ(stats->statsConsecutive[GameStatType::NUMBER_OF_CONSECUTIVE_PERFECTS], 0);
    // So far only the trigger part has reported the chest, so the pair of chest and sofa collider
    // is not yet ignored.
    EXPECT_FALSE(Physics::World().IsIgnored(chest, sofa->GetComponent<Collider>()));

    scene.RunFrames(1);  // now a moving body, it touches the chest itself
    EXPECT_TRUE(Physics::World().IsIgnored(chest, sofa->GetComponent<Collider>()));
    scene.RunFrames(30);
    EXPECT_EQ(feedback.NonPerfectSounds(), 1) << "the second touch reports nothing";
    EXPECT_EQ(ItemsHitRun(), 1);
}

// Once pushed, a sofa collides with objects tagged Floor and has physics ignore its pair with any
// other object it lands on. Both cases use the same slab and drop, so the tag alone decides.
TEST_F(ObstacleReactions, ATouchedSofaRestsOnTheFloorAndPassesThroughAnythingElse) {
    Load();
    struct Case {
        const char* tag;
        bool ignored;
    };
    for (const Case& c : {Case{"Floor", false}, Case{"", true}}) {
        SCOPED_TRACE(c.tag);
        GameObject* ground = engine().CreateGameObject("Ground");
        ground->SetTag(c.tag);
        ground->transform().SetPosition({6, 1, 30});
        // The slab is 0.2 thick around y = 1, so its top is at 1.1 and its underside at 0.9. A
        // sofa resting on it has its centre at 1.1 + 0.15 = 1.25, and one below 0.9 has gone
        // through.
        BoxCollider* top = AddBoxShape(*ground, {2, 0.2f, 2});
        auto* sofa = Place<HittableObstacle>(engine(), *HittableTemplate(engine(), kSmall), nullptr,
                                             {6, 1.5f, 30}, kWallsLayer);
        scene.RunFrames(1);
        // Frees the body directly instead of through a touch, so no hit is reported and the sound
        // count must stay at zero.
        sofa->rb->SetIsKinematic(false);  // as a push leaves it
        RunSeconds(1);
        EXPECT_EQ(Physics::World().IsIgnored(top, sofa->GetComponent<Collider>()), c.ignored);
        if (c.ignored)
            EXPECT_LT(sofa->transform().position().y, 0.9f) << "fell through";
        else
            EXPECT_NEAR(sofa->transform().position().y, 1.1f + kSmall.y / 2, 0.02f);
        EXPECT_EQ(feedback.NonPerfectSounds(), 0);
        // The next case uses the same spot, so both objects are removed and a frame is run first.
        // A slab left behind would catch the second sofa.
        engine().Destroy(ground);
        engine().Destroy(sofa->gameObject());
        scene.RunFrames(1);
    }
}

// Repeats the landing on the level's own ground, which must therefore carry the Floor tag or the
// sofa would sink through. Its surface is at y = 0, so the centre settles at 0.15.
TEST_F(ObstacleReactions, ATouchedSofaLandsOnTheGamesFloor) {
    Load();
    auto* sofa = Place<HittableObstacle>(engine(), *HittableTemplate(engine(), kSmall), nullptr,
                                         {5, 1, 30}, kWallsLayer);
    scene.RunFrames(1);
    sofa->rb->SetIsKinematic(false);
    RunSeconds(1.5f);
    EXPECT_NEAR(sofa->transform().position().y, kSmall.y / 2, 0.02f);
}

// Calls the trigger handler directly, so no real overlap is needed and the order of contacts is
// fixed: a stranger, then the runner's hand twice.
TEST_F(ObstacleReactions, APartReportsOnlyTheRunnerAndOnlyOnce) {
    Load();
    auto* sofa = Place<HittableObstacle>(engine(), *HittableTemplate(engine(), kSmall), nullptr,
                                         {5, 0.5f, 25}, kWallsLayer);
    auto* part = engine().CreateGameObject("Reach")->AddComponent<HittableChild>();
    part->hittableObstacle = sofa;
    scene.RunFrames(1);

    GameObject* stranger = engine().CreateGameObject("Ball");
    Collider* ball = AddBoxShape(*stranger, kSmall);
    part->OnTriggerEnter(ball);
    EXPECT_FALSE(sofa->collided);
    Collider* hand = PlayerBone("Hand_L");
    part->OnTriggerEnter(hand);
    EXPECT_TRUE(sofa->collided);
    // The sofa is already marked as collided, so this repeat must leave the sound count at one.
    part->OnTriggerEnter(hand);
    EXPECT_EQ(feedback.NonPerfectSounds(), 1);
}

// Separates the two events a person can receive: HandleCollision, the touch, turns the body into a
// ragdoll, and OnCollision, the smash, starts the fade and the six-second timer.
TEST_F(ObstacleReactions, APersonIsThrownAsARagdollAndFadesAway) {
    Load();
    GameObject* personTemplate = engine().CreatePrototype("TestPerson");
    const CharacterParts parts =
        BuildCharacter(engine(), &personTemplate->transform(), "Character", {}, CharacterLook{});
    parts.root->AddComponent<RagdollController>();
    auto* animator = parts.root->GetComponent<Animator>();
    // Both states must exist on the template before it is placed, because the clone plays
    // Meditation straight away and later switches to the fade.
    animator->AddState("Meditation");
    animator->AddState(std::string(kFadeAwayState));
    auto* person = personTemplate->AddComponent<HittableObstacle>();
    person->animator = animator;
    person->ragdoll = parts.root->GetComponent<RagdollController>();
    person->animated = true;
    person->animation = HittableCharacterAnimations::Meditation;
    person->playOnAwake = true;
    person->ragdollOnCollide = true;

    person = Place<HittableObstacle>(engine(), *personTemplate, nullptr, {2, 0, 12}, kWallsLayer);
    // Derived from the enum value during placement, since the test sets only the enum and never
    // this text.
    EXPECT_EQ(person->animationName, "Meditation");
    ASSERT_NE(person->animator, nullptr);
    EXPECT_FALSE(person->animator->gameObject()->isPrototype());
    EXPECT_TRUE(person->animator->IsInState("Meditation"));
    scene.RunFrames(10);
    Transform* hips = person->transform().Find("Character/Hips");
    const Vec3 standing = hips->position();

    person->HandleCollision();
    EXPECT_TRUE(person->ragdoll->IsRagdoll());
    EXPECT_FALSE(person->animator->enabled());
    for (Rigidbody* bone : person->GetComponentsInChildren<Rigidbody>())
        EXPECT_FALSE(bone->isKinematic()) << bone->gameObject()->name();
    // Gives the ragdoll half a second to move, enough for the hips to travel forward and sink
    // measurably.
    scene.RunFrames(30);
    EXPECT_GT(hips->position().z, standing.z + 0.5f) << "thrown away from the runner";
    EXPECT_LT(hips->position().y, standing.y) << "falling";

    // The ragdoll has disabled the animator by now, yet the smash must still bring it into the
    // fade state.
    person->OnCollision();
    EXPECT_TRUE(person->animator->IsInState(kFadeAwayState));
    // The six seconds count from the smash, not from the throw half a second earlier. Counted from
    // the throw, about 6.4 s would have passed here and the person would already be hidden.
    RunSeconds(5.9f);
    EXPECT_TRUE(person->gameObject()->activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(person->gameObject()->activeSelf());
}

}  // namespace
}  // namespace pp
