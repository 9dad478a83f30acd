#pragma once
// The chara page's first panel: one long banner per displayed character,
// owned or not, with its trust meter and chara power; sorted by power or
// trust rank in either order, and narrowable to the characters the player
// has released. A tap on a banner opens that character's profile.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/PanelController.h"
#include "teams/chara/CharaSortLogic.h"

class BaseDataView;
class ButtonComponent;
class CharaLongDataView;
class SceneObject;
class Text;
class UserCharaData;

class CharaTopPanelController : public PanelController {
public:
    using SORT_ORDER = CharaSortLogic::SORT_ORDER;

    Handle<SceneObject> parent;
    Handle<ButtonComponent> btnSort;
    Handle<ButtonComponent> btnOrder;
    Handle<ButtonComponent> btnOpenedSort;
    Handle<ButtonComponent> btnBack;

    // What the next press of the switch shows: true all banners, false the
    // released ones only.
    bool isAll = true;
    CHARA_SORT_TYPE sortType = CHARA_SORT_TYPE::TRUST_RANK;
    SORT_ORDER sortOrder = SORT_ORDER::DESCEND;
    std::vector<Handle<CharaLongDataView>> charaDataViewList;
    std::vector<std::shared_ptr<UserCharaData>> userCharaDataList;
    std::vector<CharaSortLogic::SortSetting> sortSettingList;

    void SortedList(CHARA_SORT_TYPE type, SORT_ORDER order);
    void OnClickSort();
    void OnClickOrder();
    void SetViewFilter();
    void OnSelectChara(CharaLongDataView& banner);

    // The banners under `parent` in their drawn order.
    std::vector<CharaLongDataView*> BannersInOrder() const;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionInstantiate() override;

private:
    void CreateBanners();
    void BindButtons();
};

// The request of a chara choice modal; derived requests pass their own
// view template.
class CharaSelectModalDisplayOption : public ModalDisplayOption {
public:
    CharaSelectModalDisplayOption(std::string prefabPath, std::function<void(int32_t)> onSelect)
        : ModalDisplayOption(std::move(prefabPath)), onSelect(std::move(onSelect)) {}
    std::function<void(int32_t)> onSelect;
};

// The base of chara choice modals: when built it creates its list and the
// step completes.
class CharaSelectModalController : public ModalController {
public:
    Handle<SceneObject> parent;

    virtual void CreateCharaList() {}
    virtual void OnSelect(BaseDataView* /*view*/) {}

protected:
    void ViewActionInstantiate() override {
        CreateCharaList();
        ModalController::ViewActionInstantiate();
    }
};
