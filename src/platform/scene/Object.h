#pragma once
// Base of everything the engine tracks (game objects and components): a name and a
// generation-checked id that weak handles resolve through.

#include <cstdint>
#include <string>

namespace pp {

// Slot index plus generation: a freed slot bumps its generation, so stale ids resolve to nothing.
struct ObjectId {
    uint32_t index = 0;  // 0 is "no object"
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
  public:
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectId id() const { return id_; }

    // Resolves an id to the live object, or nullptr once it has been freed.
    static Object* Find(ObjectId id);

  protected:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: it gets a fresh id and keeps the name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

  private:
    ObjectId id_;
    std::string name_;
};

}  // namespace pp
