#include "teams/deck/DeckEditChoices.h"

#include "base/AppDebug.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "cards/CardSelectModal.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/user/UserDataPack.h"
#include "teams/DeckEditInfo.h"
#include "teams/deck/DeckEditCardChange.h"
#include "teams/deck/DeckEditCharaSelect.h"

namespace DeckEditChoices {

namespace {

void NotBuilt(const char* what) {
    AppDebug::LogWarning(std::string("[DeckEdit] not built yet: ") + what, AppDebug::LogType::Develop);
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("お知らせ", std::string(what) + "はまだ作られていません。", std::function<void()>{});
}

}  // namespace

void OpenCardChoice(int32_t charaId, int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo, int32_t, bool,
                    std::function<void(int32_t)> onSelect) {
    // Until the team's own card list is built this is the plain card choice;
    // a main card must still be of the slot's chara.
    const bool isEditMainCard = charaId > 0;
    auto option = CardSelectModalDisplayOption::Make([=](int32_t cardId) {
        const auto& cards = UserDataPack::instance().card();
        auto it = cards.find(cardId);
        const std::shared_ptr<UserCardData> card = it == cards.end() ? nullptr : it->second;
        if (isEditMainCard && (!card || card->chara_id() != charaId)) {
            if (ModalMonoManager* modal = AppMgrs::modal())
                modal->ShowOneBtnModal("確認", "このキャラのフォトメモを選択してください。", std::function<void()>{});
            return;
        }
        int32_t current = 0;
        if (deckEditInfo)
            if (auto s = deckEditInfo->editSlotInfoDic().find(editSlotNo); s != deckEditInfo->editSlotInfoDic().end())
                current = isEditMainCard ? s->second->mainCardId() : s->second->subCardId();
        // An empty place or the same card answers at once; a swap is
        // compared first, and only its DONE changes the slot.
        if (current < 1 || current == cardId || !card) {
            if (onSelect) onSelect(cardId);
            return;
        }
        auto change = DeckEditCardChangeDisplayOption::Make(card, editSlotNo, isEditMainCard, deckEditInfo);
        // The drawn buttons show their option's name, so these carry one.
        (*change->action)[BTN_TYPE::DONE] = std::make_shared<ModalBtnOption>(
            "決定", DEFINE_APP::SE_ID::DONE,
            [onSelect, cardId](const std::shared_ptr<ModalDisplayOption>&) {
                if (onSelect) onSelect(cardId);
            },
            true);
        (*change->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
            "キャンセル", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
        for (auto& [type, button] : *change->action) button->SetModalDisplayOption(change);
        OpenModal(change, "フォトメモ変更");
    });
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

void OpenCharaChoice(int32_t editSlotNo, std::shared_ptr<DeckEditInfo> deckEditInfo,
                     std::function<void(int32_t)> onSelect) {
    auto option = DeckEditCharaSelectModalDisplayOption::Make(editSlotNo, std::move(deckEditInfo), std::move(onSelect));
    (*option->action)[BTN_TYPE::CANCEL] = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    for (auto& [type, button] : *option->action) button->SetModalDisplayOption(option);
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

void OpenCardDetail(int32_t) { NotBuilt("フォトメモ詳細"); }

void OpenModal(std::shared_ptr<ModalDisplayOption> option, const char* what) {
    Engine* engine = Engine::current();
    if (!option || engine == nullptr || !engine->templates().Contains(option->prefabPath())) {
        NotBuilt(what);
        return;
    }
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(std::move(option));
}

}  // namespace DeckEditChoices
