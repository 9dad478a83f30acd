#include "engine/core/EngineObject.h"

#include <algorithm>
#include <string>

#include "engine/core/EngineLog.h"
#include "engine/core/ObjectTable.h"

EngineObject::EngineObject(std::string name) : name_(std::move(name)) {
    ObjectTable& table = ObjectTable::instance();
    instanceId_ = table.nextInstanceId_++;
    slot_ = table.Register(this);
}

EngineObject::~EngineObject() { ObjectTable::instance().Unregister(this); }

void EngineObject::SetName(std::string name) {
    if (!CheckAlive("SetName")) return;
    name_ = std::move(name);
}

void EngineObject::Destroy() { MarkDestroyed(); }

void EngineObject::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    ObjectTable::instance().QueueCollect(this);
}

bool EngineObject::CheckAlive(std::string_view op) const {
    if (!destroyed_) return true;
    std::string line;
    line.reserve(op.size() + name_.size() + 32);
    line.append(op).append(" on destroyed object '").append(name_).append("'");
    EngineLog::Warning(line);
    return false;
}

bool EngineObject::CanFree() const { return true; }

// ---------------------------------------------------------------------------

ObjectTable& ObjectTable::instance() {
    // Never destroyed: handles in static storage may outlive every engine.
    static ObjectTable* table = new ObjectTable();
    return *table;
}

uint32_t ObjectTable::Register(EngineObject* object) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& s = slots_[slot];
    s.object = object;
    s.refs = 0;
    s.owned = false;
    ++liveCount_;
    return slot;
}

void ObjectTable::Unregister(EngineObject* object) {
    uint32_t slot = object->slot_;
    if (slot >= slots_.size() || slots_[slot].object != object) return;
    slots_[slot].object = nullptr;
    slots_[slot].owned = false;
    --liveCount_;
    // An object deleted by its own owner may still sit in a queue.
    if (!collecting_) {
        auto drop = [object](std::vector<EngineObject*>& v) {
            v.erase(std::remove(v.begin(), v.end(), object), v.end());
        };
        if (object->destroyed_) {
            drop(pending_);
            drop(zombies_);
        }
    }
    FreeSlotIfUnused(slot);
}

void ObjectTable::FreeSlotIfUnused(uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.object == nullptr && s.refs == 0) {
        ++s.generation;
        freeSlots_.push_back(slot);
    }
}

void ObjectTable::Adopt(std::unique_ptr<EngineObject> object) {
    if (!object) return;
    slots_[object->slot()].owned = true;
    object.release();
}

void ObjectTable::Release(uint32_t slot) {
    Slot& s = slots_[slot];
    if (s.refs > 0) --s.refs;
    FreeSlotIfUnused(slot);
}

void ObjectTable::QueueCollect(EngineObject* object) { pending_.push_back(object); }

void ObjectTable::Collect() { Collect(false); }
void ObjectTable::CollectAll() { Collect(true); }

void ObjectTable::Collect(bool force) {
    if (collecting_) return;
    // Detaching may destroy further objects (a hook that destroys another);
    // those join this same collection.
    while (!pending_.empty()) {
        scratch_.clear();
        scratch_.swap(pending_);
        for (EngineObject* object : scratch_) {
            if (!object->collected_) {
                object->collected_ = true;
                object->OnCollect();
            }
            zombies_.push_back(object);
        }
    }
    if (zombies_.empty()) return;
    collecting_ = true;
    scratch_.clear();
    scratch_.swap(zombies_);
    std::vector<EngineObject*> toFree;
    for (EngineObject* object : scratch_) {
        const Slot& s = slots_[object->slot_];
        if (!s.owned) continue;  // its owner frees it; nothing more to do
        if (force || (s.refs == 0 && object->CanFree())) {
            toFree.push_back(object);
        } else {
            zombies_.push_back(object);
        }
    }
    for (EngineObject* object : toFree) delete object;
    collecting_ = false;
    scratch_.clear();
    // Destructors of freed objects may have destroyed others.
    if (!pending_.empty()) Collect(force);
}
