#pragma once
// The room's character choice: every owned character with a check mark on
// the chosen ones, the chosen ones (one to five, ascending) in a row of
// slots, a sort key and direction, and the done button that sends
// "room/status/change_chara" when the choice changed. The opener's callback
// runs after the modal has closed through the done button.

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
class CharaIconDataView;
class RoomContext;
class SceneObject;
class TemplateRegistry;
class Text;

class RoomCharaSelectModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Room/RoomCharaSelectModal";

    // With the cancel button the room menu gives it: "キャンセル", the cancel
    // sound, closing without the callback.
    static std::shared_ptr<RoomCharaSelectModalDisplayOption> Make(RoomContext* context, int32_t roomId,
                                                                   std::function<void()> onSelectChara);

    RoomContext* Context = nullptr;
    std::function<void()> OnSelectChara;
    int32_t RoomId = 0;

protected:
    RoomCharaSelectModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One character: its icon as a button, and the check mark.
class RoomCharaSelectDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Room/RoomCharaSelectDataView";

    Handle<CharaIconDataView> charaIconDataView;
    Handle<ButtonComponent> btn;
    Handle<SceneObject> checkMark;
    Handle<SceneObject> scaler;
    // Told the character id when the view is pressed.
    std::function<void(int32_t)> onSelect;
    int32_t CharaId = 0;

    void Init(int32_t charaId);
    void SetLocalScale(float scale);
    void SetCheckMarkEnable(bool isSelected);
    void Select();
};

class RoomCharaSelectModalController : public ModalController {
public:
    static constexpr int kMaxCount = 5;
    static constexpr float kSlotPitch = 130;
    static constexpr const char* kTitle = "キャラクター選択";
    static constexpr const char* kSortChara = "キャラクター";
    static constexpr const char* kSortAcquired = "入手";

    Handle<SceneObject> charaListParent;
    Handle<SceneObject> selectedCharaListParent;
    Handle<ButtonComponent> btnDone, btnSort, btnReverseOrder;
    Handle<Text> btnSortTitle, btnOrderTitle;
    std::vector<Handle<RoomCharaSelectDataView>> charaSelectedDataViewList;
    std::vector<Handle<RoomCharaSelectDataView>> charaDataViewList;
    std::vector<int32_t> charaIdList;
    std::vector<int32_t> selectedCharaIdList;
    std::vector<int32_t> currentSelectedCharaIdList;
    std::shared_ptr<RoomCharaSelectModalDisplayOption> opt;
    bool isSortCharacter = true;
    bool isAscending = true;

    // The request's parameters: the room id and "chara_ids" with the keys
    // "1" to "5", each the n-th chosen id (ascending) as decimal text or "".
    static AppValue ChangeCharaParams(int32_t roomId, std::vector<int32_t> charaIds);
    // The room's slot values, ascending, without the empty ones.
    static std::vector<int32_t> RoomCharaIds(int32_t roomId);
    // Owned ids ordered by id, or by acquisition (ties by id), either way.
    static std::vector<int32_t> SortedCharaIds(std::vector<int32_t> ids, bool isSortCharacter, bool isAscending);

    void UpdateCharaSelectView(int32_t charaId);
    void Sort(bool sortCharacter, bool ascending);
    bool IsChanged() const;
    void OnClickDone();

    static void RegisterTemplates(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;

private:
    void RefreshCheckMarks();
    void Close();
};

namespace RoomCharaScreens {
// The templates of the character select and the two costume modals.
void RegisterTemplates(TemplateRegistry& templates);
}  // namespace RoomCharaScreens
