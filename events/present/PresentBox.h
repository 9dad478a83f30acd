#pragma once
// The present box: a modal listing what the server holds for the player, by
// tab (all, with a deadline, without), a page at a time, with receiving of
// one present or the shown page, and the history of received presents. The
// server owns the box; every opening lists it afresh.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "data/tree/AppValue.h"
#include "engine/core/Handle.h"
#include "events/present/PresentDataInfo.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class DataViewListComponent;
class ItemInfoView;
class ScrollRect;
class SceneObject;
class TabChangeComponent;
class TemplateRegistry;
class Text;

class PresentBoxModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Present/PresentBoxModal";
    static std::shared_ptr<PresentBoxModalDisplayOption> Make();

private:
    PresentBoxModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class PresentHistoryModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Present/PresentHistoryModal";
    static std::shared_ptr<PresentHistoryModalDisplayOption> Make();

private:
    PresentHistoryModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class PresentReceivedModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Present/PresentReceivedModal";
    static std::shared_ptr<PresentReceivedModalDisplayOption> Make(std::vector<PresentDataInfo> list);
    std::vector<PresentDataInfo> list;

private:
    PresentReceivedModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

// One row of the box and of the history.
class PresentDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Present/PresentDataView";
    Handle<Text> txtItem;
    Handle<Text> txtMessage;
    Handle<ItemInfoView> itemInfoView;
    Handle<Text> txtDate;
    Handle<ButtonComponent> receiveBtn;
    int32_t presentId = 0;

    // The callback gets the present id when the receive button is pressed;
    // none for the history.
    void Init(const PresentDataInfo& present, std::function<void(int32_t)> onReceive);
    // The date line of a present.
    static std::string DateText(const PresentDataInfo& present);
};

// One row of the received modal.
class PresentReceivedDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Present/PresentReceivedDataView";
    Handle<Text> txtName;
    Handle<Text> txtCount;
    Handle<ItemInfoView> itemInfoView;

    void Init(const PresentDataInfo& present);
};

class PresentBoxModalController : public ModalController {
public:
    // ---- template settings ----
    std::array<Handle<ButtonComponent>, 3> tabButtons;
    // Shows which of the three tabs is the one listed.
    Handle<TabChangeComponent> tabChange;
    std::array<Handle<SceneObject>, 3> badgeObj;
    Handle<ButtonComponent> btnPresentHistory;
    Handle<ButtonComponent> btnAllReceive;
    Handle<ButtonComponent> btnPrePage;
    Handle<ButtonComponent> btnNextPage;
    Handle<Text> pageTxtLabel;
    Handle<SceneObject> pageObj;
    Handle<SceneObject> scrollObj;
    Handle<Text> attentionText;
    Handle<DataViewListComponent> presentListComponent;
    Handle<ScrollRect> scrollRect;

    // ---- state ----
    std::vector<PresentDataInfo> presentList;
    int32_t displayCountPerPage = 1;
    int32_t nowPage = PresentList::FIRST_PAGE_NUM;
    int32_t maxPage = 0;
    PRESENT_TAB nowTab = PRESENT_TAB::ALL;

    void OnClickTab(PRESENT_TAB tab);
    void OnClickBtnPrePage();
    void OnClickBtnNextPage();
    void OnClickAllReceive();
    void OnClickPresentHistory();
    void OnClickReceive(int32_t presentId);

    // The replies (public for the request callbacks).
    void OnListReply(const AppDataPtr& action);
    void OnReceiveReply(const AppDataPtr& action);

    // What the shown page holds.
    const std::vector<PresentDataInfo>& shownPage() const { return shownPage_; }

protected:
    void ViewActionWillAppear() override;

private:
    bool Busy() const;
    void SetBadgeItem();
    void SetShowList();
    void CreatePresentView();
    void SetPager();
    void ReadPageSize(const AppDataPtr& action);
    void Receive(std::vector<int32_t> ids);
    std::vector<PresentDataInfo> shownPage_;
};

class PresentHistoryModalController : public ModalController {
public:
    Handle<SceneObject> scrollObj;
    Handle<DataViewListComponent> listComponent;
    Handle<Text> nullTxt;
    Handle<Text> infoTxt;
    Handle<ScrollRect> scrollRect;
    std::vector<PresentDataInfo> logList;

    void OnLogReply(const AppDataPtr& action);

protected:
    void ViewActionWillAppear() override;
};

class PresentReceivedModalController : public ModalController {
public:
    Handle<DataViewListComponent> listComponent;
    Handle<Text> infoTxt;

protected:
    void ViewActionWillAppear() override;
};

namespace PresentBoxTemplates {
// The three modals and the two rows, drawn in code.
void Register(TemplateRegistry& templates);
}  // namespace PresentBoxTemplates
