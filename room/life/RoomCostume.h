#pragma once
// The room's costume change: two modals that alternate. The character list
// shows each character of the room as a small animated figure with its name
// and a change button; the change button closes it and opens the costume
// modal for that character: its owned costumes, a larger figure previewing
// the chosen one, and the done button that sends
// "room/status/change_chara_costume". However the costume modal ends (done,
// no change, cancel) it calls the opener back with the character id and
// opens the character list again.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppValue.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CharaCostumeDataView;
class IAvatarModel;
class RoomContext;
class SceneObject;
class TemplateRegistry;
class Text;

namespace RoomCostume {
using OnChangeCostume = std::function<void(int32_t charaId)>;
inline constexpr int32_t kAvatarSortingOrder = 41;
inline constexpr const char* kChangeTitle = "衣装選択";
}  // namespace RoomCostume

// The character list's request (the name keeps its historical spelling).
class RoomCostumeDipslayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomCostumeModal";
    static std::shared_ptr<RoomCostumeDipslayOption> Make(RoomContext* context, int32_t roomId,
                                                          RoomCostume::OnChangeCostume onChangeCostume);

    RoomContext* Context = nullptr;
    int32_t RoomId = 0;
    RoomCostume::OnChangeCostume OnChangeCostume;

protected:
    RoomCostumeDipslayOption() : ModalDisplayOption(kPrefabPath) {}
};

class RoomCostumeChangeDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomCostumeChangeModal";
    // With its two buttons: cancel "キャンセル" and done "決定", neither of
    // which hides the modal by itself.
    static std::shared_ptr<RoomCostumeChangeDisplayOption> Make(RoomContext* context, int32_t roomId, int32_t charaId,
                                                                RoomCostume::OnChangeCostume onChangeCostume);

    RoomContext* Context = nullptr;
    int32_t RoomId = 0;
    int32_t CharaId = 0;
    RoomCostume::OnChangeCostume OnChangeCostume;

protected:
    RoomCostumeChangeDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One character of the room: its figure, name and change button.
class RoomCostumeModalDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomCostumeModalDataView";

    Handle<ButtonComponent> btnChangeCostume;
    Handle<SceneObject> avatarParent;
    Handle<Text> txtCharaName;
    int32_t CharaId = 0;
    IAvatarModel* avatar = nullptr;

    // Name, button, and the figure in the character's current costume once
    // its bundles are loaded.
    void Init(int32_t charaId, std::function<void(int32_t charaId)> onChange);
};

class RoomCostumeModalController : public ModalController {
public:
    Handle<SceneObject> dataViewParent;
    Handle<ButtonComponent> btnClose;
    std::shared_ptr<RoomCostumeDipslayOption> opt;
    std::vector<Handle<RoomCostumeModalDataView>> rows;

    // The room's characters in slot order, empty slots left out.
    static std::vector<int32_t> RoomCharaIdsInSlotOrder(int32_t roomId);
    // Hides this modal and, once hidden, opens the costume modal.
    void OpenCostumeChange(int32_t charaId);

    static void RegisterTemplates(TemplateRegistry& templates);

protected:
    void ViewActionInstantiate() override;
};

// One owned costume.
class RoomCostumeChangeModalDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomCostumeChangeModalDataView";

    Handle<ButtonComponent> btnSelectCostume;
    Handle<CharaCostumeDataView> charaCostume;
    Handle<SceneObject> objSelectFrame;
    Handle<SceneObject> objSelecting;
    Handle<Text> txtCostumeName;
    int32_t costumeId = 0;
    std::function<void(int32_t costumeId)> onSelectCostume;

    void Init(int32_t costumeId, bool isSelected, bool isWorn, std::function<void(int32_t)> onSelect);
};

class RoomCostumeChangeModalController : public ModalController {
public:
    Handle<SceneObject> avatarRoot;
    // The rows' parent inside the scrolled list.
    Handle<SceneObject> dataViewListParent;
    int32_t firstSelectingCostumeId = 0;
    int32_t selectingCostumeId = 0;
    RoomContext* context = nullptr;
    IAvatarModel* avatar = nullptr;
    std::shared_ptr<RoomCostumeChangeDisplayOption> opt;
    std::vector<Handle<RoomCostumeChangeModalDataView>> rows;

    // The character's owned costume ids, ascending.
    static std::vector<int32_t> OwnedCostumeIds(int32_t charaId);
    static AppValue ChangeCostumeParams(int32_t charaId, int32_t costumeId);

    void SelectCostume(int32_t costumeId);
    void ShowAvatar(int32_t costumeId);
    void OnDone();
    void OnCancel();
    // Calls the opener back, hides this modal and, once hidden, opens the
    // character list again.
    void HideAndShowCostumeModal(int32_t roomId, int32_t charaId, RoomCostume::OnChangeCostume onChangeCostume);

protected:
    void ViewActionInstantiate() override;

private:
    void InitRows();
    void MakeAvatar(int32_t costumeId, bool isChange);
    bool ending_ = false;
};
