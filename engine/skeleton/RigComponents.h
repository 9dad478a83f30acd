#pragma once
// Drawing and following a rig.
//
// RigMeshRenderer draws a rig's slots as a triangle mesh through the
// engine's rasteriser, with the renderer's sorting layer, order and material
// (after the rig's material override). On the rig's own object it draws its
// slot range (every slot by default), unless a RigSplitter there cuts the
// rig into parts; a part is a RigMeshRenderer on a child object naming the
// rig and its slot range.
//
// RigSplitter cuts the slot order at the slots it names (each starts a new
// part) into parts with their own renderers and sorting orders; it makes the
// part objects when the template does not carry them.
//
// RigBoneFollower and RigPointFollower move their object to a bone or to a
// point attachment of a slot, right after the rig is posed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderers.h"
#include "engine/skeleton/RigPlayer.h"

class RigMeshRenderer : public Renderer {
public:
    ENGINE_COMPONENT_FIELDS(RigMeshRenderer)

public:
    static const FieldTable& Fields();
    // The rig drawn; empty: the RigPlayer on this object.
    Handle<RigPlayer> rig;
    int32_t slotStart = 0;
    int32_t slotEnd = -1;  // exclusive; -1 to the last slot

    RigPlayer* target() const;
    void Emit(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    std::vector<RigPlayer::MeshVertex> scratch_;
};

class RigSplitter : public Component {
public:
    ENGINE_COMPONENT_FIELDS(RigSplitter)

public:
    static const FieldTable& Fields();
    // Names of the slots that start a new part (in slot order).
    std::vector<std::string> splitSlots;
    // The part renderers, in slot order (made by Build when empty).
    std::vector<Handle<RigMeshRenderer>> parts;

    // Makes the parts (once the rig has data) and sets their slot ranges.
    // Slots the data lacks are skipped (logged).
    void Build();
    int32_t partCount() const;
    // The live part renderers, in slot order.
    std::vector<RigMeshRenderer*> partRenderers() const;
    bool isSeparated() const { return isActiveAndEnabled() && partCount() > 1; }

protected:
    void OnEnabled() override { Build(); }
};

class RigFollower : public Component {
public:
    static const FieldTable& Fields();
    Handle<RigPlayer> rig;  // empty: the nearest RigPlayer in the parents
    bool followRotation = true;

    RigPlayer* target() const;
    // Moves the object now (the rig calls it after each pose).
    virtual void Follow() = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void Place(Vector3 position, float rotationDegrees);

private:
    Handle<RigPlayer> registered_;
};

class RigBoneFollower : public RigFollower {
public:
    ENGINE_COMPONENT_FIELDS(RigBoneFollower)

public:
    static const FieldTable& Fields();
    std::string boneName;
    void Follow() override;

private:
    std::weak_ptr<const RigData> boneData_;
    std::string boneLookup_;
    int32_t boneIndex_ = -1;
};

class RigPointFollower : public RigFollower {
public:
    ENGINE_COMPONENT_FIELDS(RigPointFollower)

public:
    static const FieldTable& Fields();
    std::string slotName;
    std::string pointName;  // empty: the point the slot shows now
    void Follow() override;
};

// Registers RigPlayer, RigMeshRenderer, RigSplitter, RigBoneFollower and
// RigPointFollower under their names for data templates (bundles carry rig
// objects in data form).
void RegisterRigComponentTypes();
