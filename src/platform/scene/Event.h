#pragma once
// Multicast event: handlers run synchronously in the order they were added.
// Safe against changes during a raise: a handler removed during a raise is not called
// afterwards in that raise; a handler added during a raise runs from the next raise on.
// A handler bound to an owner object is skipped and dropped once the owner is destroyed.
// Copying an event gives an empty one: subscriptions belong to the original (a component cloned
// from a prefab starts with no subscribers).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"

namespace pp {

using EventToken = uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    EventToken Add(Handler handler) { return AddEntry(std::move(handler), ObjectId{}); }
    // Bound to `owner`: removed automatically when the owner is destroyed.
    EventToken Add(const Object* owner, Handler handler) {
        return AddEntry(std::move(handler), owner ? owner->id() : ObjectId{});
    }
    void Remove(EventToken token) {
        for (auto& e : entries_)
            if (e->token == token) e->removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_)
            e->removed = true;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (!e->removed && (!e->owner || Object::Find(e->owner))) ++n;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const size_t n = entries_.size();  // handlers added during this raise wait for the next
        for (size_t i = 0; i < n; ++i) {
            Entry* e =
                entries_[i].get();  // entries are heap-allocated: stable while the vector grows
            if (e->removed) continue;
            if (e->owner && !Object::Find(e->owner)) {
                e->removed = true;
                continue;
            }
            e->handler(args...);
        }
        --raising_;
        Compact();
    }

  private:
    struct Entry {
        EventToken token;
        Handler handler;
        ObjectId owner;
        bool removed = false;
    };

    EventToken AddEntry(Handler handler, ObjectId owner) {
        EventToken t = ++nextToken_;
        entries_.push_back(std::make_unique<Entry>(Entry{t, std::move(handler), owner}));
        return t;
    }
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    EventToken nextToken_ = 0;
    int raising_ = 0;
};

}  // namespace pp
