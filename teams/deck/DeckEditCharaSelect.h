#pragma once
// The chara choice of a team slot: one cell per displayed chara of the master
// table, owned or not, sortable by power or trust rank in either order and
// narrowed to the released charas on request. The slot's chara can be taken
// off (0), the team's other charas are marked. The answer goes to onSelect.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "teams/chara/CharaSortLogic.h"
#include "teams/chara/CharaTopPanel.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class DeckEditInfo;
class GameImageView;
class MstCharaData;
class Text;
class UserCharaData;

class DeckEditCharaSelectModalDisplayOption : public CharaSelectModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/DeckEditCharaSelectModal";
    static std::shared_ptr<DeckEditCharaSelectModalDisplayOption> Make(int32_t editSlotNo,
                                                                       std::shared_ptr<DeckEditInfo> deckEditInfo,
                                                                       std::function<void(int32_t)> onSelect);
    int32_t editSlotNo = 0;
    std::shared_ptr<DeckEditInfo> deckEditInfo;

protected:
    explicit DeckEditCharaSelectModalDisplayOption(std::function<void(int32_t)> onSelect)
        : CharaSelectModalDisplayOption(kPrefabPath, std::move(onSelect)) {}
};

class DeckEditCharaDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/DeckEditCharaDataView";

    Handle<GameImageView> imageViewChara;
    Handle<ButtonComponent> btnSelect;
    Handle<ButtonComponent> btnDetach;
    Handle<SceneObject> objLock;
    Handle<SceneObject> objEdited;
    Handle<SceneObject> objDetach;
    Handle<Text> txtName;
    std::shared_ptr<MstCharaData> mstCharaData;
    std::shared_ptr<UserCharaData> userCharaData;
    std::function<void(DeckEditCharaDataView*)> onSelect;
    int32_t editSlotNo = 0;
    std::shared_ptr<DeckEditInfo> deckEditInfo;
    bool isEdited = false;
    bool isDetach = false;
    bool isHasCharaData = false;
    int32_t charaId = 0;

    void Init(int32_t charaId, int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo,
              std::function<void(DeckEditCharaDataView*)> onSelect);
    void Init();
    void OnSelect();
    // Hands 0 back: the slot's chara is taken off.
    void OnDetach();

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditCharaDataView)
};

class DeckEditCharaSelectModalController : public CharaSelectModalController {
public:
    static constexpr const char* kAll = "すべて";
    static constexpr const char* kReleasedOnly = "解放済みのみ";
    using SORT_ORDER = CharaSortLogic::SORT_ORDER;

    Handle<ButtonComponent> btnSort;
    Handle<ButtonComponent> btnOrder;
    Handle<ButtonComponent> btnOpenedSort;
    bool isAll = true;
    CHARA_SORT_TYPE sortType = CHARA_SORT_TYPE::TRUST_RANK;
    SORT_ORDER sortOrder = SORT_ORDER::ASCEND;
    std::vector<Handle<DeckEditCharaDataView>> charaDataViewList;
    CharaSortLogic::CharaList userCharaDataList;
    std::vector<CharaSortLogic::SortSetting> sortSettingList;

    void ViewActionPrep() override;
    void CreateCharaList() override;
    void SortedList(CHARA_SORT_TYPE type, SORT_ORDER order);
    void OnClickSort();
    void OnClickOrder();
    // Shows the view its text names and makes the next press the other one.
    void SetViewFilter();
    void SetTextOpenedBtn();
    void OnSelect(BaseDataView* view) override;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditCharaSelectModalController)

private:
    void ReCreateCharaList();
    // Places the shown cells in a grid in their sibling order.
    void Layout();
};
