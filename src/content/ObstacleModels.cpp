/*
 * Holds the table of obstacle kinds and builds the model for a kind on request. ObstacleInfoOf
 * finds a kind's row by its enum value, so the rows must stand in enum order.
 * BuildObstaclePrototype takes that row, looks in a cache with one slot per kind and calls Build
 * on a miss, which pairs the kind with its recipe. The row's behaviour then steers how the recipe
 * is assembled.
 */
#include "content/ObstacleModels.h"

#include <array>

#include "content/ObstacleRecipe.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Log.h"
#include "platform/scene/PrototypeCache.h"

namespace pp {
namespace {

using B = ObstacleBehaviour;
using R = ObstacleRole;
using E = Environment;
using K = ObstacleKind;

// Piles, breakables and animals stand in the body's path: smashing them keeps the streak. Hard
// furniture and people stand aside, where only a wide pose reaches them.
const std::vector<ObstacleInfo> kTable = {
    {K::Sofa, "Sofa", E::Home, B::Hittable, R::Aside, ""},
    {K::FloorLamp, "FloorLamp", E::Home, B::Breakable, R::InPath, ""},
    {K::CushionPile, "CushionPile", E::Home, B::Piled, R::InPath, ""},
    {K::PersonChillingSofa, "PersonChillingSofa", E::Home, B::Person, R::Aside, "ChillingSofa"},
    {K::LogPile, "LogPile", E::Forest, B::Piled, R::InPath, ""},
    {K::TreeStump, "TreeStump", E::Forest, B::Hittable, R::Aside, ""},
    {K::Deer, "Deer", E::Forest, B::Animated, R::InPath, "Idle"},
    {K::PersonMeditation, "PersonMeditation", E::Forest, B::Person, R::Aside, "Meditation"},
    {K::Parasol, "Parasol", E::Beach, B::Hittable, R::Aside, ""},
    {K::DeckChair, "DeckChair", E::Beach, B::Hittable, R::Aside, ""},
    {K::Sandcastle, "Sandcastle", E::Beach, B::Breakable, R::InPath, ""},
    {K::PersonSitClapping, "PersonSitClapping", E::Beach, B::Person, R::Aside, "SitClapping"},
    {K::PersonLeaning, "PersonLeaning", E::Beach, B::Person, R::Aside, "Leaning"},
    {K::WeightStack, "WeightStack", E::Gym, B::Piled, R::InPath, ""},
    {K::WeightBench, "WeightBench", E::Gym, B::Hittable, R::Aside, ""},
    {K::PersonBurpees, "PersonBurpees", E::Gym, B::Person, R::Aside, "Burpees"},
    {K::NeonCubes, "NeonCubes", E::Bonus, B::Piled, R::InPath, ""},
    {K::NeonStar, "NeonStar", E::Bonus, B::Breakable, R::InPath, ""},
    {K::NeonArch, "NeonArch", E::Bonus, B::Hittable, R::Aside, ""},
};

// Rows with the Person behaviour must go to AssemblePerson, because AssembleObstacle only logs an
// error for them. A new kind needs a case here as well as a row in the table. There is no default,
// so a compiler that warns about unhandled enum values can point out a forgotten one.
GameObject* Build(Engine& engine, const ObstacleInfo& info) {
    switch (info.kind) {
        case K::Sofa:
            return AssembleObstacle(engine, info, SofaRecipe());
        case K::FloorLamp:
            return AssembleObstacle(engine, info, FloorLampRecipe());
        case K::CushionPile:
            return AssembleObstacle(engine, info, CushionPileRecipe());
        case K::PersonChillingSofa:
            return AssemblePerson(engine, info, ChillingSofaRecipe());
        case K::LogPile:
            return AssembleObstacle(engine, info, LogPileRecipe());
        case K::TreeStump:
            return AssembleObstacle(engine, info, TreeStumpRecipe());
        case K::Deer:
            return AssembleObstacle(engine, info, DeerRecipe());
        case K::PersonMeditation:
            return AssemblePerson(engine, info, MeditationRecipe());
        case K::Parasol:
            return AssembleObstacle(engine, info, ParasolRecipe());
        case K::DeckChair:
            return AssembleObstacle(engine, info, DeckChairRecipe());
        case K::Sandcastle:
            return AssembleObstacle(engine, info, SandcastleRecipe());
        case K::PersonSitClapping:
            return AssemblePerson(engine, info, SitClappingRecipe());
        case K::PersonLeaning:
            return AssemblePerson(engine, info, LeaningRecipe());
        case K::WeightStack:
            return AssembleObstacle(engine, info, WeightStackRecipe());
        case K::WeightBench:
            return AssembleObstacle(engine, info, WeightBenchRecipe());
        case K::PersonBurpees:
            return AssemblePerson(engine, info, BurpeesRecipe());
        case K::NeonCubes:
            return AssembleObstacle(engine, info, NeonCubesRecipe());
        case K::NeonStar:
            return AssembleObstacle(engine, info, NeonStarRecipe());
        case K::NeonArch:
            return AssembleObstacle(engine, info, NeonArchRecipe());
    }
    // Reached only by a kind with no case above; the caller then gets no model.
    return nullptr;
}

}  // namespace

// The table is never changed after start-up, so references to its rows stay good while the program
// runs.
const std::vector<ObstacleInfo>& ObstacleTable() {
    return kTable;
}

// The enum value is the row number: value 2 gives the third row, CushionPile. A row inserted out
// of enum order would give the kinds after it the wrong name, behaviour and role.
const ObstacleInfo& ObstacleInfoOf(ObstacleKind kind) {
    const auto i = static_cast<size_t>(kind);
    // The cast to an unsigned type turns a negative value into a huge one, so this one test
    // catches both ends.
    if (i >= kTable.size()) {
        Log::Error("Obstacle kind {} is not in the table; the sofa stands in", static_cast<int>(i));
        return kTable.front();
    }
    return kTable[i];
}

// Kinds come out in table order: Gym gives WeightStack, WeightBench, PersonBurpees. An environment
// with no rows gives an empty list.
std::vector<ObstacleKind> ObstaclesOf(Environment environment) {
    std::vector<ObstacleKind> out;
    for (const ObstacleInfo& info : kTable)
        if (info.environment == environment) out.push_back(info.kind);
    return out;
}

GameObject* BuildObstaclePrototype(Engine& engine, ObstacleKind kind) {
    // Static, so it outlasts any one engine; that is why the engine is passed along with the slot
    // on each call.
    static std::array<Handle<GameObject>, kObstacleKindCount> cache;
    const ObstacleInfo& info = ObstacleInfoOf(kind);
    // The slot comes from info.kind, not `kind`: for a value outside the table, info is the sofa's
    // row, so the index stays in range and the sofa's slot is shared. The lambda may hold info by
    // reference because it refers to a table row, not to a local.
    return CachedPrototype(cache[static_cast<size_t>(info.kind)], engine,
                           [&info](Engine& e) { return Build(e, info); });
}

// Sets the object first, then goes down through its children to any depth. Objects added after the
// call are not visited, so call it once the obstacle is complete.
void SetObstacleLayer(GameObject& obstacle, int layer) {
    obstacle.SetLayer(layer);
    for (Transform* child : obstacle.transform().children())
        SetObstacleLayer(*child->gameObject(), layer);
}

}  // namespace pp
