#pragma once
// The gems of a run: the gem itself, the rows of gems laid in front of the walls for each move
// that has them and for bonus levels, the path chooser on the hub and the container that
// scrolls the rows with the walls.
//
// A row's gems sit where the character's body passes while it does the move: every gem of a
// move's rows is met by the body at every slide value between the move's first and last wall
// poses, so a player who keeps to the walls takes every gem. A bonus level plays any move, and
// no spot is passed by all of them at every slide; its rows lie at the waist, which every move
// passes at most of its slide values.

namespace pp {

class Engine;
class GameManager;
class GameObject;

// Spacing of the gems along a row, and how many a row holds.
constexpr float kGemSpacing = 0.55f;
constexpr int kGemsPerPath = 12;
// The gem model (BuildGemPrototype) with its CollectableGem: a trigger the body touches, its
// first child "Float" bobbing on the animator's "Float". Built once per engine.
GameObject* BuildCollectableGem(Engine& engine);

// Puts the path chooser (with every row template) on the hub object for the wallet, and the
// gem container into the scene for the hub. Needs the scene's StencilHandler.
void BuildGems(Engine& engine, GameManager& hub);

}  // namespace pp
