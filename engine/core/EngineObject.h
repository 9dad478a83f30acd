#pragma once
// The one identity of everything the engine hands out: scene objects, their
// components and assets (textures, sprites, materials, clips, bundles).
//
// Ownership and lifetime
// - Every EngineObject has a slot in the process-wide ObjectTable. Handles
//   (engine/core/Handle.h) name the slot with a generation, so a handle never
//   reaches a different object that later reuses the slot.
// - Destroy() only marks the object: every holder sees isDestroyed() and
//   Handle::Get() answers null at once. The storage stays readable (zombie
//   reads of fields keep working) until the end-of-frame collection, and after
//   that for as long as any handle still holds the slot.
// - Objects made by ObjectTable::Create (scene objects, and assets that want
//   it) are owned by the table and freed by the collection. An object owned by
//   someone else (a std::unique_ptr, a member) may also be destroyed and
//   deleted by that owner; handles then answer null.

#include <cstdint>
#include <string>
#include <string_view>

class ObjectTable;

class EngineObject {
public:
    explicit EngineObject(std::string name = {});
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    // Unique for the life of the process, never reused, never 0.
    int32_t instanceId() const { return instanceId_; }
    uint32_t slot() const { return slot_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name);

    bool isDestroyed() const { return destroyed_; }

    // Marks the object destroyed and queues it for the end-of-frame
    // collection. A second call does nothing.
    virtual void Destroy();

protected:
    // Logs "<op> on destroyed object '<name>'" and answers false when the
    // object is destroyed: engine calls on a destroyed object are no-ops.
    bool CheckAlive(std::string_view op) const;

    // Sets the destroyed flag and queues collection without calling Destroy
    // (for subclasses that run their own destroy sequence).
    void MarkDestroyed();

    // Called once by the collection after Destroy, before the object may be
    // freed: subclasses detach themselves here (the tree, lists).
    virtual void OnCollect() {}
    // Whether the collection may free this object now (besides its own slot
    // having no handle left).
    virtual bool CanFree() const;

private:
    friend class ObjectTable;
    std::string name_;
    int32_t instanceId_ = 0;
    uint32_t slot_ = 0;
    bool destroyed_ = false;
    bool collected_ = false;
};
