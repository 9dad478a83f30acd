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
#include "teams/deck/DeckEditCharaSelect.h"

namespace DeckEditChoices {

namespace {

void NotBuilt(const char* what) {
    AppDebug::LogWarning(std::string("[DeckEdit] not built yet: ") + what, AppDebug::LogType::Develop);
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("お知らせ", std::string(what) + "はまだ作られていません。", std::function<void()>{});
}

}  // namespace

void OpenCardChoice(int32_t charaId, int32_t, std::shared_ptr<DeckEditInfo>, int32_t, bool,
                    std::function<void(int32_t)> onSelect) {
    // Until the team's own card choice is built this is the plain card
    // choice; a main card must still be of the slot's chara.
    auto option = CardSelectModalDisplayOption::Make([charaId, onSelect](int32_t cardId) {
        if (charaId > 0) {
            const auto& cards = UserDataPack::instance().card();
            auto it = cards.find(cardId);
            if (it == cards.end() || !it->second || it->second->chara_id() != charaId) {
                if (ModalMonoManager* modal = AppMgrs::modal())
                    modal->ShowOneBtnModal("確認", "このキャラのフォトメモを選択してください。",
                                           std::function<void()>{});
                return;
            }
        }
        if (onSelect) onSelect(cardId);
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
