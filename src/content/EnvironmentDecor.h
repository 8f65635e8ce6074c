#pragma once
// The five places a level can be dressed as: a decor template per environment (floor, sides,
// furniture or scenery along the track) with its fog and sky, built once per engine.

#include <memory>

namespace pp {

class Engine;
class Environments;

// The environment table with its decor templates (cached: later calls on the same engine return
// the same table).
std::shared_ptr<const Environments> BuildEnvironmentTable(Engine& engine);

}  // namespace pp
