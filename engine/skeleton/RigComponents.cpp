/*
 * Turns a rig into draw items, cuts its slot order into separately sorted parts, and moves objects
 * along with bones and points. Each renderer asks the rig for the vertices of its own slot range,
 * projects them and appends one draw item. The splitter hands out those ranges, so that
 * neighbouring parts meet at the named slots. Followers register with a rig when enabled and leave
 * that same rig when disabled.
 */
#include "engine/skeleton/RigComponents.h"

#include <algorithm>

#include "engine/core/ComponentTypes.h"
#include "engine/core/EngineLog.h"
#include "engine/core/Transform.h"

RigPlayer* RigMeshRenderer::target() const {
    if (RigPlayer* r = rig.Get()) return r;
    return object() ? object()->GetComponent<RigPlayer>() : nullptr;
}

void RigMeshRenderer::Emit(const RenderView& view, std::vector<DrawItem>& out) {
    RigPlayer* r = target();
    if (!r || !r->data()) return;
    // The rig's own renderer gives way to the parts when it is split.
    if (r->object() == object())
        if (const RigSplitter* s = r->splitter(); s && s->isSeparated()) return;
    r->BuildMesh(slotStart, slotEnd, scratch_);
    if (scratch_.empty()) return;
    const Affine toWorld = r->transform()->localToWorld();
    DrawItem item = MakeItem();
    if (!HasPropertyBlock()) item.material = r->ResolveMaterial(sharedMaterial());
    item.vertices.reserve(scratch_.size());
    item.indices.reserve(scratch_.size() / 4 * 6);
    float depthSum = 0;
    for (const RigPlayer::MeshVertex& v : scratch_) {
        Vector3 p;
        // One vertex that cannot be projected drops the whole item; nothing has reached out at
        // this point.
        if (!view.project(toWorld.MultiplyPoint({v.x, v.y, 0}), p)) return;
        item.vertices.push_back({p.x, p.y, v.u, v.v, v.color});
        depthSum += p.z;
    }
    // Each run of four vertices is a quad drawn as two triangles: the first uses 0, 1, 2 and 2, 3,
    // 0, the second 4, 5, 6 and 6, 7, 4.
    for (uint32_t q = 0; q < scratch_.size() / 4; ++q)
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) item.indices.push_back(q * 4 + i);
    // The item sorts by the mean depth of its vertices; the empty check above keeps the divisor
    // from being zero.
    item.depth = depthSum / static_cast<float>(item.vertices.size());
    out.push_back(std::move(item));
}

void RigSplitter::Build() {
    RigPlayer* rigPlayer = object() ? object()->GetComponent<RigPlayer>() : nullptr;
    const RigData* data = rigPlayer ? rigPlayer->data() : nullptr;
    if (!data) return;
    // Part boundaries: 0, then each split slot in slot order.
    std::vector<int32_t> starts{0};
    for (const std::string& name : splitSlots) {
        int32_t s = data->FindSlot(name);
        if (s < 0) {
            EngineLog::Warning("rig splitter: the rig has no slot \"" + name + "\"");
            continue;
        }
        // Only a slot past the last boundary is added, so starts keeps rising strictly: slots 3,
        // 7, 5 give 0, 3, 7. A split at slot 0 adds nothing, as the first part already begins
        // there.
        if (s > starts.back()) starts.push_back(s);
    }
    // Dead handles go first, so the loop below makes up for lost parts and the last loop finds an
    // object behind each handle.
    std::erase_if(parts, [](const Handle<RigMeshRenderer>& p) { return !p.IsAlive(); });
    const RigMeshRenderer* main = object()->GetComponent<RigMeshRenderer>();
    while (parts.size() < starts.size()) {
        SceneObject* child = SceneObject::Create("Part" + std::to_string(parts.size()), object());
        child->SetLayer(object()->layer());
        auto* r = child->AddComponent<RigMeshRenderer>();
        if (main) {
            r->SetSharedMaterial(main->sharedMaterial());
            r->SetSortingLayerName(main->sortingLayerName());
            // The new part is not in the list yet, so the size is its index: with a main order of
            // 10, new parts 1 and 2 get 11 and 12.
            r->SetSortingOrder(main->sortingOrder() + static_cast<int>(parts.size()));
        }
        parts.emplace_back(r);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        RigMeshRenderer* r = parts[i].Get();
        r->rig = Handle<RigPlayer>(rigPlayer);
        // Starts of 0, 3, 7 give the ranges 0 to 3, 3 to 7, and 7 to -1 (the last slot). A surplus
        // fourth part gets 0 to 0, which is empty.
        r->slotStart = i < starts.size() ? starts[i] : 0;
        r->slotEnd = i + 1 < starts.size() ? starts[i + 1] : (i < starts.size() ? -1 : 0);
    }
}

int32_t RigSplitter::partCount() const {
    int32_t n = 0;
    for (const auto& p : parts) n += p.IsAlive() ? 1 : 0;
    return n;
}

std::vector<RigMeshRenderer*> RigSplitter::partRenderers() const {
    std::vector<RigMeshRenderer*> out;
    for (const auto& p : parts)
        if (RigMeshRenderer* r = p.Get()) out.push_back(r);
    return out;
}

RigPlayer* RigFollower::target() const {
    if (RigPlayer* r = rig.Get()) return r;
    return object() ? object()->GetComponentInParent<RigPlayer>() : nullptr;
}

void RigFollower::OnEnabled() {
    RigPlayer* r = target();
    if (!r) return;
    // Remembers the rig actually joined, because the rig field or the parents may change before
    // OnDisabled has to leave it.
    registered_ = Handle<RigPlayer>(r);
    r->AddFollower(this);
    if (r->data()) Follow();
}

void RigFollower::OnDisabled() {
    if (RigPlayer* r = registered_.Get()) r->RemoveFollower(this);
    registered_.Reset();
}

void RigFollower::Place(Vector3 position, float rotationDegrees) {
    Transform* t = transform();
    t->SetPosition(position);
    if (followRotation) t->SetRotation(Quaternion::Euler(0, 0, rotationDegrees));
}

void RigBoneFollower::Follow() {
    RigPlayer* r = target();
    if (!r) return;
    Vector3 p;
    float rot = 0;
    // The index is looked up again only when the rig's data or the name changes.
    if (boneData_.lock() != r->sharedData() || boneName != boneLookup_) {
        boneData_ = r->sharedData();
        boneLookup_ = boneName;
        // Whatever FindBone answers is kept, so a name the rig lacks is not searched for again on
        // each call.
        boneIndex_ = r->FindBone(boneName);
    }
    if (r->BoneWorld(boneIndex_, p, rot)) Place(p, rot);
}

void RigPointFollower::Follow() {
    RigPlayer* r = target();
    if (!r) return;
    Vector3 p;
    float rot = 0;
    if (r->PointWorld(slotName, pointName, p, rot)) Place(p, rot);
}

void RegisterRigComponentTypes() {
    ComponentTypes::Register<RigPlayer>("RigPlayer");
    ComponentTypes::Register<RigMeshRenderer>("RigMeshRenderer");
    ComponentTypes::Register<RigSplitter>("RigSplitter");
    ComponentTypes::Register<RigBoneFollower>("RigBoneFollower");
    ComponentTypes::Register<RigPointFollower>("RigPointFollower");
}
