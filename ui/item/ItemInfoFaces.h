#pragma once
// The faces that the item view shows for the item types with a view of their
// own: cards, furniture and costumes, and the detail modal of a reward
// bundle. Their real views live in the card, room and character screens,
// which sit above this layer; each implements the interface here, and the
// item view finds it on the component its template wires (a cross cast).
//
// The StandIn... classes are placeholders for templates built before those
// screens exist: they keep what they were asked and do the least the face
// promises (the costume face loads its picture). The furniture face of the
// room's own lists is the room's RoomItemDataView; the item icons of the
// other screens show furniture by its thumbnail (RoomItemThumbnailView).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class MstRoomItemData;
class SceneObject;

// The card face (CardDataView of the card screens).
class ICardDataView {
public:
    virtual ~ICardDataView() = default;
    // The card's master record, with the player's record of it when
    // useUserData is set and the player owns it.
    virtual void Init(int32_t cardId, bool useUserData) = 0;
    virtual void SetActiveLv(bool active) = 0;
    // Enables or disables the long-tap area; a given callback is stored.
    virtual void SetEnableLongTap(bool enable, BaseDataView::ViewAction callback) = 0;
    // Enables or disables the select button; a given callback is stored.
    virtual void SetEnableSelectBtn(bool enable, BaseDataView::ViewAction callback) = 0;
};

// The furniture face (RoomItemDataView of the room screens).
class IRoomItemDataView {
public:
    virtual ~IRoomItemDataView() = default;
    // The furniture record; null when the item was no furniture record.
    virtual void Init(std::shared_ptr<const MstRoomItemData> data) = 0;
};

// The furniture face of an item icon outside the room: the furniture's
// thumbnail, as the room's rows show it, and nothing else.
class RoomItemThumbnailView : public BaseDataView, public IRoomItemDataView {
public:
    Handle<GameImageView> imageView;

    // Loads the record's thumbnail; hidden while it loads, when it fails and
    // for a null record, rather than a blank plate.
    void Init(std::shared_ptr<const MstRoomItemData> data) override;

    // "room/thumbnail/<id>.png": an all-digit id as its number, any other
    // as written.
    static std::string ThumbnailFile(const MstRoomItemData& data);
    // The face over a whole `size` square under `parent`, hidden until used.
    static RoomItemThumbnailView* Build(SceneObject* parent, float size);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(RoomItemThumbnailView)
};

// The costume face (CharaCostumeDataView of the character screens).
class ICharaCostumeDataView {
public:
    virtual ~ICharaCostumeDataView() = default;
    virtual void Init(int32_t costumeId) = 0;
};

// The display option of the item-group detail modal, made by the events
// layer once it registers a maker; until then the stand-in below.
namespace ItemGroupDetailModal {
using OptionMaker = std::function<std::shared_ptr<ModalDisplayOption>(int32_t itemGroupId)>;
// An empty maker restores the stand-in.
void SetOptionMaker(OptionMaker maker);
std::shared_ptr<ModalDisplayOption> MakeOption(int32_t itemGroupId);
}  // namespace ItemGroupDetailModal

// Stand-in for the item-group detail option: the modal's template path and
// the group id, nothing more.
class StandInItemGroupDetailModalDisplayOption : public ModalDisplayOption {
public:
    static std::shared_ptr<StandInItemGroupDetailModalDisplayOption> Make(int32_t itemGroupId);
    int32_t itemGroupId = 0;

protected:
    StandInItemGroupDetailModalDisplayOption();
};

// Stand-in card face: keeps the card id and the switches; when a select
// button is wired it enables it and taps call the stored callback.
class StandInCardDataView : public BaseDataView, public ICardDataView {
public:
    Handle<ButtonComponent> btnSelect;
    Handle<SceneObject> objLv;

    void Init(int32_t cardId, bool useUserData) override;
    void SetActiveLv(bool active) override;
    void SetEnableLongTap(bool enable, ViewAction callback) override;
    void SetEnableSelectBtn(bool enable, ViewAction callback) override;

    int32_t cardId = 0;
    bool useUserData = false;
    bool isLongTapEnabled = false;
    bool isSelectEnabled = false;
    ViewAction longTapCallback;
    ViewAction selectCallback;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StandInCardDataView)
};

// Stand-in costume face: keeps the id and loads the costume picture (image
// type CHARA_COSTUME) when an image view is wired.
class StandInCharaCostumeDataView : public BaseDataView, public ICharaCostumeDataView {
public:
    Handle<GameImageView> imageView;
    void Init(int32_t costumeId) override;
    int32_t costumeId = 0;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StandInCharaCostumeDataView)
};
