/*
 * Three concrete kinds share one base, which replaces the selection, alignment and grid-link steps
 * of the general furniture class; each kind then overrides the steps where its own behaviour
 * differs. They also differ in isEnabledRelation: a plain piece goes by its height, a border
 * answers false and a group answers true. A group owns its parts, and a part can hold a plain
 * pointer back to the group, so the lifetime of the parts follows that of the group.
 */
#pragma once
// The furniture of the floor. Pieces stand on floor cells and may rest on
// each other: when a carrier is picked up, moved, turned or stored, what
// rests on it follows. Borders stand against a back wall and cover the wall
// cells behind them; groups are one owned piece made of several floor parts
// that move, turn, tint, store and save as one.

#include <memory>
#include <vector>

#include "room/space/RoomFurnitureBase.h"

class RoomFurnitureGroup;

class RoomFurnitureFloorBase : public RoomFurnitureBase {
public:
    // The answer follows contentInfo_ and can change when that is replaced. A piece with size.y 0
    // answers false, one with size.y 1 answers true.
    bool isEnabledRelation() const override { return contentInfo_.size.y > 0; }
    void Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) override;
    void CompleteLoadAssets(const ContentInfo& contentInfo) override;
    void UpdateRect() override;
    using RoomContentBase::Alignment;
    // Declaring this overload alone would hide the other Alignment overloads of the base; the
    // using-declaration above keeps them callable.
    void Alignment(Vector2 pos, bool isIgnoreOutside) override;
    void LinkToGrid(bool isAttach) override;
    void ForceForeground() override;
    bool IsGridOutRange(const RoomRect& rect) const override;
    MenuItems GetSelectMenuItems() override;
    MenuItems GetMoveMenuItems() override;
    MenuItems GetEntryMenuItems() override;
    void MultipleSelect() override;
    void MultipleDeselect() override;
    void OnRelationSelect(RoomFurnitureBase& parent, bool isEnabled, STATE stateId) override;
    void OnRelationAlignment(RoomFurnitureBase& parent) override;
    void OnUpdateFloorGrid() override;
    void OnActionWithAvatar() override;

    virtual void SetHeight();
    virtual RoomGridBase* GetEntryGrid();
    // Does nothing by default. The three kinds below all override it, so a new kind that forgets
    // to do so gets no relation from this call.
    virtual void CreateRelation() {}
    void DeleteRelation();

protected:
    void SelectSettings(bool isSelect) override;
    void StartEntry() override;
    void BuildRelation(bool checkEnabled);
    void AlignRiders();
    RoomGridBase* RecordCell();
    bool isRideCapable() const;
};

class RoomFurnitureFloor : public RoomFurnitureFloorBase {
public:
    RoomGridBase* activeGrid() const override;
    RoomContentBase* entity() override;
    void Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) override;
    void CompleteLoadAssets(const ContentInfo& contentInfo) override;
    // Hides the Alignment overload that takes a position for callers holding a RoomFurnitureFloor;
    // they reach it through a reference to the base.
    void Alignment(RoomGridBase* grid) override;
    void SetDrawOrder(int baseOrder) override;
    void CreateRelation() override;
    void SetGroupParent(RoomFurnitureGroup* group);
    RoomFurnitureGroup* groupParent() const { return groupParent_; }

protected:
    void SetObjectNameOf(const std::string& prefix) override;

private:
    // Not owned, and null until SetGroupParent gives the piece a group.
    RoomFurnitureGroup* groupParent_ = nullptr;
};

class RoomFurnitureBorder : public RoomFurnitureFloorBase {
public:
    // Height plays no part here, unlike in the base: even a tall border answers false.
    bool isEnabledRelation() const override { return false; }
    void Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) override;
    void CompleteLoadAssets(const ContentInfo& contentInfo) override;
    void UpdateRect() override;
    void Alignment(Vector2 pos, bool isIgnoreOutside) override;
    void Alignment(RoomGridBase* grid) override;
    void LinkToGrid(bool isAttach) override;
    const std::vector<RoomGridBase*>& GetGridsFromRect(bool isForDrawing) override;
    void SetRayCastTarget(bool isEnabled) override;
    MenuItems GetMoveMenuItems() override;
    MenuItems GetEntryMenuItems() override;
    void OnUpdateFloorGrid() override;
    void OnUpdateWallGrid() override;
    void OnTouchEnd() override;
    void SetHeight() override;
    RoomGridBase* GetEntryGrid() override;
    void CreateRelation() override { BuildRelation(false); }

    void UpdateWallRect();
    void CheckDirection();
    // Kept apart from the floor rect, because a border takes up floor and wall cells at the same
    // time. It is public, so code outside the class can change it too.
    RoomRect wallRect;

private:
    bool OnUpdateGrid();
    RoomGridBase* StartCell();
};

class RoomFurnitureGroup : public RoomFurnitureFloorBase {
public:
    RoomFurnitureGroup();
    ~RoomFurnitureGroup() override;
    bool isEnabledRelation() const override { return true; }
    void Prepare(RoomContext* context, std::shared_ptr<UserRoomItemData> itemData, STATE firstState) override;
    void CompleteLoadAssets(const ContentInfo& contentInfo) override;
    void UpdateItemData(const std::string& userItemId) override;
    void Alignment(RoomGridBase* grid) override;
    void LinkToGrid(bool isAttach) override;
    void SetRayCastTarget(bool isEnabled) override;
    // The using-declaration below keeps the other SetColor overloads of the base visible, which
    // this override would otherwise hide.
    void SetColor(const Color& color) override;
    using RoomFurnitureBase::SetColor;
    void ForceForeground() override;
    const std::vector<RoomGridBase*>& GetGridsFromRect(bool isForDrawing) override;
    void CreateRelation() override;
    void OnStorage() override;
    void OnDelete() override;

    // The list cannot be changed through this reference, but the parts can, since a unique_ptr
    // does not pass constness on to what it points to.
    const std::vector<std::unique_ptr<RoomFurnitureFloor>>& parts() const { return parts_; }
    std::vector<RoomContentBase*> groupContentList() const;
    void CalculateSize();
    void SetGroupLayout();
    void SetDrawOrderOfGroupMinimum();

private:
    void RemovePartsFromDrawOrder();
    // Owns the parts: destroying the group destroys them, and pointers taken from parts() dangle
    // afterwards.
    std::vector<std::unique_ptr<RoomFurnitureFloor>> parts_;
};
