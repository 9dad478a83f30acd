/*
 * Builds the confirmation and the report of a furniture sale, both from a RoomStorageModalInfo.
 * Make packs the info and the button actions into an option; the controller reads that option when
 * its dialog is about to appear, fills the list and works out the balance before and after. The
 * sale itself is left to the caller's saleAction. The report counts back from the current balance,
 * so it has to open after the proceeds have been added.
 */
#include "room/life/RoomSaleModals.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "model/master/room/RoomMasterTables.h"
#include "room/life/RoomShopSequencer.h"
#include "room/life/RoomShopViewKit.h"
#include "room/life/RoomStorageSequencer.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/list/DataViewListComponent.h"

using namespace RoomShopViewKit;

namespace {

constexpr const char* kSaleSe = "se_main_0222";
inline constexpr Color kRareFrame{0.9f, 0.2f, 0.2f, 1};
inline constexpr Color kPlainFrame{1, 1, 1, 1};

// Gives null for an id the master table does not have, so callers must test the result.
std::shared_ptr<const MstRoomItemData> Kind(const std::string& id) {
    auto kinds = RoomMasterTables::instance().roomItem();
    const auto* found = kinds->Find(id);
    return found ? *found : nullptr;
}

void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

void RoomStorageSaleFurnitureDataView::Init(std::shared_ptr<const MstRoomItemData> kind, int32_t count) {
    // Read before kind is moved into the base Init, which leaves the pointer null here. A null
    // kind gets the plain frame.
    const bool rare = kind && kind->is_rare;
    RoomItemDataView::Init(std::move(kind));
    if (Image* frame = imgFlame.Get()) frame->SetColor(rare ? kRareFrame : kPlainFrame);
    SetText(txtSaleCount, std::to_string(count));
}

void RoomStorageSaleFurnitureConfirmModalController::FillRows(DataViewListComponent* list,
                                                              const RoomStorageModalInfo& info) {
    if (!list) return;
    // The entry type must stay exactly pair<string, int32_t>: the pointer form of any_cast gives
    // null on any other type, and the row would be left unfilled without an error.
    list->InitSetting(RoomStorageSaleFurnitureDataView::kPrefabPath, [list](BaseDataView* view, const std::any& data) {
        auto* row = dynamic_cast<RoomStorageSaleFurnitureDataView*>(view);
        const auto* entry = std::any_cast<std::pair<std::string, int32_t>>(&data);
        if (!row || !entry) return;
        row->Init(Kind(entry->first), entry->second);
        FitCell(row, list);
        row->object()->SetActive(true);
    });
    list->InitData(info.saleFurnitureData());
}

// Stops at the first rare kind. Ids without a master record count as not rare, and an empty
// selection gives false.
bool RoomStorageSaleFurnitureConfirmModalController::HasRare(const RoomStorageModalInfo& info) {
    for (const auto& [id, count] : info.saleFurnitureData())
        if (auto k = Kind(id); k && k->is_rare) return true;
    return false;
}

std::shared_ptr<RoomStorageSaleFurnitureConfirmModalDisplayOption>
RoomStorageSaleFurnitureConfirmModalDisplayOption::Make(std::shared_ptr<RoomStorageModalInfo> modalInfo,
                                                        std::function<void()> saleAction,
                                                        std::function<void()> cancelAction) {
    // The constructor is private, so make_shared cannot reach it and new is used here.
    std::shared_ptr<RoomStorageSaleFurnitureConfirmModalDisplayOption> o(
        new RoomStorageSaleFurnitureConfirmModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->modalInfo = std::move(modalInfo);
    o->saleAction = std::move(saleAction);
    o->cancelAction = cancelAction;
    // The back key cancels as the cancel button does.
    auto cancel = std::make_shared<ModalBtnOption>(
        "キャンセル", DEFINE_APP::SE_ID::CANCEL,
        [cancelAction](const std::shared_ptr<ModalDisplayOption>&) { Call(cancelAction); }, true);
    // One button object fills both slots below, so the cancel button and the curtain behave alike.
    cancel->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::CANCEL] = cancel;
    (*o->action)[BTN_TYPE::CURTAIN] = cancel;
    return o;
}

// The balance after the sale is a forecast: with 1000 in hand and a price sum of 300 it shows 1000
// and 1300. Exactly one of the two notice objects is shown, depending on whether a rare kind is
// selected.
void RoomStorageSaleFurnitureConfirmModalController::ViewActionWillAppear() {
    auto option = GetOption<RoomStorageSaleFurnitureConfirmModalDisplayOption>();
    const int64_t money = RoomShopRequests::Money();
    if (option && option->modalInfo) {
        FillRows(listComponent.Get(), *option->modalInfo);
        const bool rare = HasRare(*option->modalInfo);
        SetActive(objNotes, rare);
        SetActive(objConfirm, !rare);
        SetText(txtMoneyBeforeValue, std::to_string(money));
        SetText(txtMoneyAfterValue, std::to_string(money + option->modalInfo->priceSum()));
    }
    if (ButtonComponent* b = btnSale.Get()) {
        if (Text* t = ButtonLabel(b)) t->SetText("売却");
        Handle<RoomStorageSaleFurnitureConfirmModalController> self(this);
        // The button keeps a weak reference, so its callback does not by itself keep the option
        // alive.
        std::weak_ptr<RoomStorageSaleFurnitureConfirmModalDisplayOption> weak = option;
        b->BtnInit([self, weak] {
            auto* c = self.Get();
            if (!c || c->IsProcess(false, true, true)) return;
            auto o = weak.lock();
            // Copied out before the dialog is hidden, so the action can still run if hiding
            // releases the option. The sale starts after HideModal.
            std::function<void()> sale = o ? o->saleAction : nullptr;
            c->HideModal();
            Call(sale);
        });
    }
    ModalController::ViewActionWillAppear();
}

std::shared_ptr<RoomStorageSaleFurnitureSuccessModalDisplayOption>
RoomStorageSaleFurnitureSuccessModalDisplayOption::Make(std::shared_ptr<RoomStorageModalInfo> modalInfo) {
    std::shared_ptr<RoomStorageSaleFurnitureSuccessModalDisplayOption> o(
        new RoomStorageSaleFurnitureSuccessModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->modalInfo = modalInfo;
    auto close = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::CANCEL,
        [modalInfo](const std::shared_ptr<ModalDisplayOption>&) {
            // Closing the report ends multiple selection in the shared info. The cancel action of
            // the confirmation leaves that flag alone.
            if (modalInfo) modalInfo->isMultipleSelect = false;
        },
        true);
    close->SetModalDisplayOption(o);
    (*o->action)[BTN_TYPE::CANCEL] = close;
    (*o->action)[BTN_TYPE::CURTAIN] = close;
    return o;
}

// Here the current balance already holds the proceeds, so the earlier one is found by subtracting:
// 1300 now and a price sum of 300 show 1000 before and 1300 after.
void RoomStorageSaleFurnitureSuccessModalController::ViewActionWillAppear() {
    if (IAppAudio* audio = FrameServices::Get().audio) audio->PlaySeName(kSaleSe);
    auto option = GetOption<RoomStorageSaleFurnitureSuccessModalDisplayOption>();
    const int64_t money = RoomShopRequests::Money();
    if (option && option->modalInfo) {
        RoomStorageSaleFurnitureConfirmModalController::FillRows(listComponent.Get(), *option->modalInfo);
        SetText(txtMoneyBeforeValue, std::to_string(money - option->modalInfo->priceSum()));
        SetText(txtMoneyAfterValue, std::to_string(money));
    }
    ModalController::ViewActionWillAppear();
}
