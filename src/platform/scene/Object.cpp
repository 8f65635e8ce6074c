#include "platform/scene/Object.h"

#include <vector>

namespace pp {

namespace {

// Process-wide slot table. The engine runs on one thread; handles are resolved there only.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: index 0 is "none"
    std::vector<uint32_t> freeList;

    ObjectId Register(Object* o) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = o;
        return {index, slots[index].generation};
    }

    void Release(ObjectId id) {
        if (!id || id.index >= slots.size()) return;
        Slot& s = slots[id.index];
        if (s.generation != id.generation) return;
        s.object = nullptr;
        // Skip 0 on wrap-around so a default-constructed id never matches a live slot.
        if (++s.generation == 0) s.generation = 1;
        freeList.push_back(id.index);
    }

    Object* Find(ObjectId id) const {
        if (!id || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
};

Registry& registry() {
    static Registry* r = new Registry;  // never destroyed: objects may outlive static teardown
    return *r;
}

}  // namespace

Object::Object() : id_(registry().Register(this)) {}

Object::Object(std::string name) : id_(registry().Register(this)), name_(std::move(name)) {}

Object::Object(const Object& other) : id_(registry().Register(this)), name_(other.name_) {}

Object::~Object() {
    registry().Release(id_);
}

Object* Object::Find(ObjectId id) {
    return registry().Find(id);
}

}  // namespace pp
