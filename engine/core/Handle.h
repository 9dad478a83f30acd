#pragma once
// Handle<T>: a generation-checked reference to an EngineObject, for anything
// held across a frame or a co_await. Copying a handle keeps the object's
// storage alive (see EngineObject.h); Get() answers null once the object is
// destroyed, Peek() keeps answering the storage until it is freed (for reading
// fields of something just destroyed).

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/ObjectTable.h"

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object != nullptr) Attach(object->slot());
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) {  // NOLINT
        if (U* p = other.Peek()) Attach(static_cast<T*>(p)->slot());
    }
    Handle(const Handle& other) : slot_(other.slot_), generation_(other.generation_) { Retain(); }
    Handle(Handle&& other) noexcept : slot_(other.slot_), generation_(other.generation_) {
        other.slot_ = ObjectTable::kNoSlot;
    }
    Handle& operator=(const Handle& other) {
        if (this != &other) {
            Handle copy(other);
            Swap(copy);
        }
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Reset();
            slot_ = other.slot_;
            generation_ = other.generation_;
            other.slot_ = ObjectTable::kNoSlot;
        }
        return *this;
    }
    ~Handle() { Reset(); }

    // The object while it is not destroyed; null otherwise.
    T* Get() const {
        T* p = Peek();
        return (p != nullptr && !p->isDestroyed()) ? p : nullptr;
    }
    // The storage, destroyed or not, until it is freed.
    T* Peek() const {
        if (slot_ == ObjectTable::kNoSlot) return nullptr;
        return static_cast<T*>(ObjectTable::instance().Lookup(slot_, generation_));
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }

    // A handle to the same object as U, or an empty handle when it is not one.
    template <class U>
    Handle<U> Cast() const {
        return Handle<U>(dynamic_cast<U*>(Peek()));
    }

    void Reset() {
        if (slot_ != ObjectTable::kNoSlot) {
            uint32_t s = slot_;
            slot_ = ObjectTable::kNoSlot;
            ObjectTable::instance().Release(s);
        }
    }

    // Two handles are equal when they name the same slot and generation (a
    // freed object's handles stay equal to each other).
    bool operator==(const Handle& o) const {
        if (slot_ == ObjectTable::kNoSlot || o.slot_ == ObjectTable::kNoSlot) return slot_ == o.slot_;
        return slot_ == o.slot_ && generation_ == o.generation_;
    }
    bool operator==(const T* p) const { return Peek() == p; }
    // Compared with null, a destroyed object counts as null.
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    void Attach(uint32_t slot) {
        slot_ = slot;
        generation_ = ObjectTable::instance().Generation(slot);
        ObjectTable::instance().Retain(slot);
    }
    void Retain() {
        if (slot_ != ObjectTable::kNoSlot) ObjectTable::instance().Retain(slot_);
    }
    void Swap(Handle& o) {
        std::swap(slot_, o.slot_);
        std::swap(generation_, o.generation_);
    }

    uint32_t slot_ = ObjectTable::kNoSlot;
    uint32_t generation_ = 0;
};
