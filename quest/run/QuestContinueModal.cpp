/*
 * Turns a run's paid balance and its quest's price into the texts of a modal window. Make packs
 * the run, the fixed texts and up to two buttons into a display option. The factory registered
 * under the option's prefab path draws the window and fills the controller's handles, and just
 * before the window shows, ViewActionPrep reads the option back and writes the numbers through
 * those handles. The run travels as a plain pointer and is only read here, so it has to stay alive
 * while the window is open.
 */
#include "quest/run/QuestContinueModal.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalWidgets.h"
#include "model/itemlookup/ItemLookup.h"
#include "model/master/MstQuestData.h"
#include "quest/run/QuestContext.h"

namespace {

constexpr Color kInk(0.15f, 0.15f, 0.18f, 1);
constexpr Color kPrice(0.75f, 0.2f, 0.3f, 1);
constexpr Color kCaution(0.85f, 0.15f, 0.15f, 1);

// The balance has 64 bits but the display helper is handed an int32_t, so the amount is clamped
// first: -5 is shown as 0, and 3,000,000,000 as 2,147,483,647 instead of wrapping to a negative
// number.
std::string Crystals(int64_t n) {
    const auto qty = static_cast<int32_t>(std::clamp<int64_t>(n, 0, INT32_MAX));
    return ITEM::GetDisplayCount(DEFINE_APP::ITEM_TYPE::CRYSTAL, qty, DEFINE_APP::ITEM_DISPLAY_TYPE::QTY);
}

}  // namespace

std::shared_ptr<QuestContinueModalDisplayOption> QuestContinueModalDisplayOption::Make(
    QuestContext* questContext, std::shared_ptr<ModalBtnOption> done, std::shared_ptr<ModalBtnOption> cancel) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new inside
    // a member function.
    std::shared_ptr<QuestContinueModalDisplayOption> o(new QuestContinueModalDisplayOption());
    auto texts = std::make_shared<ModalOptionMap>();
    (*texts)["title"] = std::string(TITLE);
    (*texts)["message"] = std::string(MESSAGE);
    auto buttons = std::make_shared<ModalBtnMap>();
    // A null button gets no map entry at all, so the map never holds a null option.
    if (done) (*buttons)[BTN_TYPE::DONE] = std::move(done);
    if (cancel) (*buttons)[BTN_TYPE::CANCEL] = std::move(cancel);
    o->Setup(texts, buttons);
    o->questContext = questContext;
    return o;
}

void QuestContinueModalController::ViewActionPrep() {
    // Must come before the base preparation, because it may still extend the option's message; a
    // label filled from the option earlier would keep the shorter text.
    InitializeModal();
    ModalController::ViewActionPrep();
}

void QuestContinueModalController::InitializeModal() {
    auto option = GetOption<QuestContinueModalDisplayOption>();
    QuestContext* ctx = option ? option->questContext : nullptr;
    if (ctx == nullptr) return;
    const std::shared_ptr<MstQuestData> quest = ctx->mstQuest();
    // A quest without a master row costs nothing and has no limit: both numbers are then equal and
    // no warning appears.
    const int64_t price = quest ? quest->continue_coin : 0;
    const int64_t limit = quest ? quest->continue_count : 0;
    const int64_t have = ctx->PaidCurrency();
    if (ModalLabel* t = txtBeforeNum.Get()) t->SetText(Crystals(have));
    // Floored at 0: with 30 held and a price of 50 the label reads 0, not -20, and the caution
    // explains it.
    if (ModalLabel* t = txtAfterNum.Get()) t->SetText(Crystals(std::max<int64_t>(0, have - price)));
    // A limit of 0 adds no line. With a limit of 3 and one continue used the line says 2. The text
    // is rebuilt from MESSAGE rather than from the current value, so a second call does not append
    // the line twice.
    if (limit != 0) {
        const int64_t left = std::max<int64_t>(0, limit - ctx->continueCount);
        option->SetValue("message", std::string(QuestContinueModalDisplayOption::MESSAGE) + "\n残りコンティニュー回数" +
                                        std::to_string(left) + "回");
    }
    // Holding exactly the price is enough. The state is written both ways, so a repeated call can
    // also hide the warning.
    if (SceneObject* o = caution.Get()) o->SetActive(price != 0 && have < price);
}

const FieldTable& QuestContinueModalController::Fields() {
    using C = QuestContinueModalController;
    static const FieldTable table = FieldTableOf<C>("QuestContinueModalController")
                                        .Add("txtBeforeNum", &C::txtBeforeNum)
                                        .Add("txtAfterNum", &C::txtAfterNum)
                                        .Add("caution", &C::caution);
    return table;
}

void QuestContinueModalController::RegisterTemplate(TemplateRegistry& templates) {
    ComponentTypes::Register<QuestContinueModalController>("QuestContinueModalController");
    // The path is registered once; a repeated call stops here and keeps the first factory.
    if (templates.Contains(QuestContinueModalDisplayOption::PREFAB_PATH)) return;
    templates.Register(QuestContinueModalDisplayOption::PREFAB_PATH, [](SceneObject* parent) {
        SceneObject* root = DrawnModal::Root("QuestContinueModal", parent);
        auto* ctrl = root->AddComponent<QuestContinueModalController>();
        SceneObject* window = DrawnModal::Fill(*ctrl, root, true);
        // The question above, the balance below it: held now → after paying.
        if (ModalLabel* message = ctrl->txtMessage.Get()) {
            message->object()->rect()->SetAnchoredPosition({0, 85});
            message->object()->rect()->SetSizeDelta({700, 110});
        }
        DrawnParts::Label("TxtHeld", window, -250, -5, 160, 50, 24, kInk)->SetText("所持数");
        ctrl->txtBeforeNum = DrawnParts::Label("TxtBeforeNum", window, -60, -5, 180, 50, 30, kInk);
        DrawnParts::Label("TxtArrow", window, 60, -5, 60, 50, 30, kInk)->SetText("→");
        ctrl->txtAfterNum = DrawnParts::Label("TxtAfterNum", window, 190, -5, 180, 50, 30, kPrice);
        SceneObject* caution = DrawnParts::Panel("Caution", window, 0, -75, 600, 44, Color(1, 0.9f, 0.9f, 1));
        DrawnParts::Label("TxtCaution", caution, 0, 0, 580, 40, 22, kCaution)->SetText("星環石が足りません");
        // Stays hidden until InitializeModal has compared balance and price.
        caution->SetActive(false);
        ctrl->caution = caution;
        return root;
    });
}
