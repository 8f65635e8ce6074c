#pragma once
// The engine's private state, shared by its implementation files (objects and destruction,
// scenes, the frame, routines). Nothing outside src/platform/scene includes this.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace pp {

constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxDestroyRounds = 1000;  // OnDestroy that keeps destroying fresh objects

// The per-frame stages; bit 1 << stage of Component::unusedStages_.
enum PassStage : int { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };

struct Engine::RoutineState {
    RoutineId id = 0;
    ObjectId owner;
    std::vector<Routine::Step> steps;
    size_t index = 0;
    bool stopped = false;
    long enteredFrame = 0;
    double start = 0;  // clock reading when the current wait began
};

struct Engine::Impl {
    struct Hook {
        HookToken token;
        FrameStage stage;
        StageHook fn;
        bool removed = false;
    };
    struct Delayed {
        ObjectId id;
        double due;
    };
    struct PendingLoad {
        std::string name;
        bool async = false;
        bool tornDown = false;
        std::function<void()> done;
    };

    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; null = freed
    // Per stage, the components that may use it, in creation order (null = freed or unused).
    std::vector<Component*> stages[kPassCount];
    size_t freedInStage[kPassCount] = {};
    size_t freedObjects = 0;
    size_t freedComponents = 0;
    size_t liveCount = 0;

    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::optional<PendingLoad> pending;
    bool building = false;

    int batchDepth = 0;
    // The children of the trees being (de)activated, as a stack shared by the nested walks:
    // each walk works on a snapshot (a callback may move children) without allocating one.
    std::vector<Transform*> treeWalk;
    std::vector<ObjectId> batch;  // components waiting for the end of their batch
    bool waking = false;          // the end of a batch is waking its components
    bool runningAfterWaking = false;
    std::vector<std::pair<ObjectId, void (*)(Component*)>> afterWaking;
    std::vector<ObjectId> startQueue;  // components waiting for Start
    std::vector<ObjectId> destroyQueue;
    // Kept buffers, so that a frame that destroys something takes nothing from the heap for
    // the walk: the queue being flushed, and the outermost destroy's lists of objects.
    std::vector<ObjectId> flushing;
    std::vector<GameObject*> dying, tree;
    int destroyDepth = 0, flushDepth = 0;
    std::vector<Delayed> delayed;

    std::vector<std::unique_ptr<Hook>> hooks;  // heap entries: a running hook may add others
    HookToken nextHook = 0;
    int hookDepth = 0;

    std::vector<std::unique_ptr<RoutineState>> routines;
    RoutineId nextRoutine = 0;
    int routineDepth = 0;

    double accumulator = 0;
    bool inFrame = false;
    int passDepth = 0;
};

}  // namespace pp
