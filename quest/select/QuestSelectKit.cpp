/*
 * Binds the quest views to the app's clock, masters, holdings, image loading and modal stack. The
 * helpers keep no state and ask the singletons at the time of the call, so a result reflects the
 * data of that moment.
 */
#include "quest/select/QuestSelectKit.h"

#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "quest/select/QuestSelectRules.h"

namespace QuestSelectKit {

DateTime Now() { return AppDateTime::Now(); }

void LoadPicture(const Handle<GameImageView>& view, const std::string& path, std::function<void(bool)> done) {
    GameImageView* v = view.Get();
    // A missing view or a refused path still answers the callback, with false, so a caller waiting
    // for the end of the load can go on.
    if (v == nullptr || !QuestSelectRules::IsSafePicturePath(path)) {
        if (done) done(false);
        return;
    }
    v->LoadImageName(path, std::move(done));
}

bool IsExtraEventQuest(int32_t questId) {
    const auto* row = EventMasterTables::instance().eventQuest()->Find(questId);
    return row && *row && (*row)->is_extra;
}

int32_t HeldOfCategory(DEFINE_APP::ITEM_CONSUME_CATEGORY category) {
    int32_t held = 0;
    for (const auto& [id, item] : UserDataPack::instance().userItemDic()) {
        // Quantities add up over ids: two items of the category with 3 and 2 held give 5.
        if (!item || item->item_type != DEFINE_APP::ITEM_TYPE::ITEM) continue;
        const auto* row = MasterTables::instance().item()->Find(item->item_id);
        if (row && *row && (*row)->item_category == category) held += item->item_qty;
    }
    return held;
}

std::string AttributeName(DEFINE_APP::COMMON::ATTRIBUTE attr) {
    const auto& names = DEFINE_APP::COMMON::ATTRIBUTE_NAME();
    auto it = names.find(attr);
    return it == names.end() ? std::string() : it->second;
}

void SetModalButton(const std::shared_ptr<ModalDisplayOption>& option, BTN_TYPE type, const std::string& caption,
                    DEFINE_APP::SE_ID se, std::function<void()> action, bool hide) {
    auto button = std::make_shared<ModalBtnOption>(
        caption, se,
        [action](const std::shared_ptr<ModalDisplayOption>&) {
            // Calling an empty std::function would throw, so a button without an action is allowed
            // here.
            if (action) action();
        },
        hide);
    // The option and its action table must already exist; a button set earlier for the same type
    // is replaced.
    button->SetModalDisplayOption(option);
    (*option->action)[type] = button;
}

void ShowModal(const std::shared_ptr<ModalDisplayOption>& option) {
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(option);
}

}  // namespace QuestSelectKit
