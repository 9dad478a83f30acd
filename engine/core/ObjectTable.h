#pragma once
// The slot table behind every Handle, and the end-of-frame collection of
// destroyed objects. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineObject.h"

class ObjectTable {
public:
    static constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

    static ObjectTable& instance();

    // Makes an object owned by the table: the collection frees it once it is
    // destroyed and no handle holds it.
    template <class T, class... Args>
    T* Create(Args&&... args) {
        T* object = new T(std::forward<Args>(args)...);
        slots_[object->slot()].owned = true;
        return object;
    }
    // Hands an existing object to the table.
    void Adopt(std::unique_ptr<EngineObject> object);

    // Handle support.
    EngineObject* Lookup(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }
    uint32_t Generation(uint32_t slot) const { return slots_[slot].generation; }
    void Retain(uint32_t slot) { ++slots_[slot].refs; }
    void Release(uint32_t slot);
    uint32_t HandleCount(uint32_t slot) const { return slots_[slot].refs; }

    // The end-of-frame collection: detaches every object destroyed since the
    // last one and frees the owned ones that nothing holds any more. Objects
    // still held stay readable as zombies and are looked at again next time.
    void Collect();
    // Frees every destroyed owned object even if handles still hold it (their
    // Get and Peek then answer null). Used when an engine shuts down.
    void CollectAll();

    size_t liveCount() const { return liveCount_; }
    size_t zombieCount() const { return zombies_.size(); }
    size_t pendingCount() const { return pending_.size(); }

private:
    friend class EngineObject;
    struct Slot {
        EngineObject* object = nullptr;
        uint32_t generation = 1;
        uint32_t refs = 0;
        bool owned = false;
    };

    ObjectTable() = default;
    uint32_t Register(EngineObject* object);
    void Unregister(EngineObject* object);
    void QueueCollect(EngineObject* object);
    void FreeSlotIfUnused(uint32_t slot);
    void Collect(bool force);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<EngineObject*> pending_;
    std::vector<EngineObject*> zombies_;
    std::vector<EngineObject*> scratch_;
    size_t liveCount_ = 0;
    int32_t nextInstanceId_ = 1;
    bool collecting_ = false;
};
