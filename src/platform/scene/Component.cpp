/*
 * Holds a component's enabled state and passes routine and enable calls to the engine of the
 * object it is attached to.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"

namespace pp {

Component::~Component() = default;

// A new field that copies should keep must be added to this list.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), unusedStages_(other.unusedStages_) {}

// Reaching these base versions marks the stage, bits 0 to 2; an override that calls its base sets
// the bit too.
void Component::FixedUpdate() {
    unusedStages_ |= 1u << 0;
}
void Component::Update() {
    unusedStages_ |= 1u << 1;
}
void Component::LateUpdate() {
    unusedStages_ |= 1u << 2;
}

// Needs an attached object; there is no null check.
Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so the engine sees the new value.
    if (gameObject_ && !destroyed_) gameObject_->engine_->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!gameObject_) {
        Log::Error("StartRoutine on a component that is not attached to an object");
        return 0;
    }
    return gameObject_->engine_->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    if (gameObject_) gameObject_->engine_->StopRoutine(id);
}

void Component::StopAllRoutines() {
    if (gameObject_) gameObject_->engine_->StopRoutines(this);
}

}  // namespace pp
