/*
 * Supplies default answers for the services the shell calls through ShellServices, and collects a
 * character's pre-downloads. FillDefaults points each slot at an object that lives until the
 * program ends, and callers reach it through the interface pointer. Most of the defaults only log
 * or open a dialog, while the standing picture loads a real image and the player detail can still
 * run a friend action. Slots describes the current occupants by name.
 */
#include "shell/ShellServices.h"

#include "base/AppDebug.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnParts.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/user/SupportUserParamData.h"
#include "frame/options/ShellOptions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "model/master/MasterTables.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "frame/nav/PreDownload.h"

// Picture and voice are decided separately: cardId 0 with a file name adds only the sheet, and a
// card with an empty file name adds only the picture. The set may have no keeper, and then the
// picture is left out.
void CharaStandData::AddDownloads(IPreDownload& set, bool background) const {
    std::shared_ptr<ResourceDownLoad> keeper = cardId > 0 ? set.keeper() : nullptr;
    if (keeper)
        keeper->AddImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, cardId,
                         DEFINE_APP::ACCESS::LOADER_TYPE::None);
    if (!fileName.empty()) set.AddAcb(fileName, IPreDownload::BIND_TEMP, background);
}

namespace {

// Keeps the suspend record (nothing here deletes it) and goes home, so a
// player with a suspended run still reaches the home screen.
class StandInResume final : public IResumeConfirmation, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the quest run's resume confirmation (quest)"; }
    void Show() override {
        AppDebug::Log("resume confirmation not built yet: the suspended quest run is kept, going home",
                      AppDebug::LogType::Develop);
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<HomePageDisplayOption>(), true);
    }
};

// The plain downloaded picture, without the character view's framing and
// motion: the character's default card, else the given card.
class StandInStanding final : public IStandingPicture, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the character standing picture (teams)"; }
    // Returns true once the load has been started, not once the picture is visible; a load that
    // fails later is not reported to the caller.
    bool Show(SceneObject* parent, int32_t charaId, int32_t cardId) override {
        if (parent == nullptr) return false;
        // A nonzero charaId takes precedence and overwrites the cardId passed in. An unknown
        // character or one without a default card returns false before any object is created under
        // the parent.
        if (charaId != 0) {
            auto charas = MasterTables::instance().chara();
            const auto* row = charas ? charas->Find(charaId) : nullptr;
            if (row == nullptr || !*row || (*row)->default_image_card_id == 0) return false;
            cardId = (*row)->default_image_card_id;
        }
        SceneObject* o = SceneObject::CreateRect("StandPicture", parent);
        auto* view = o->AddComponent<GameImageView>();
        auto* raw = o->AddComponent<RawImage>();
        raw->SetRaycastTarget(false);
        view->targetTexture = Handle<RawImage>(raw);
        // The picture keeps its proportions at the height of the place given.
        float height = parent->rect() ? parent->rect()->sizeDelta().y : 0.0f;
        // sizeDelta is relative to the anchors, so a parent stretched with its own parent can have
        // 0 or less there; its laid-out height is used instead.
        if (height <= 0 && parent->rect()) height = parent->rect()->rect().height;
        // The load may end after the view has been destroyed, so the callback keeps a handle and
        // asks it again; a raw pointer could dangle.
        Handle<GameImageView> self(view);
        view->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, cardId, [self, height](bool ok) {
            GameImageView* v = self.Get();
            // Besides a failed load and a view that is gone, this stops a zero texture height,
            // which the width below divides by.
            if (!ok || v == nullptr || v->textureSize.y <= 0) return;
            RectLayout* rt = v->object()->rect();
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
            rt->SetAnchoredPosition({0, 0});
            // The width follows from the texture's proportions: a place 600 high and a texture of
            // 800 by 1200 give 600 * 800 / 1200 = 400, so the picture is 400 by 600.
            rt->SetSizeDelta({height * v->textureSize.x / v->textureSize.y, height});
        });
        return true;
    }
};

// No room exists yet, so no room resource is ever held.
class StandInRoomCaches final : public IRoomCaches, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the room resource caches (room)"; }
    int32_t Count() override { return 0; }
    void UnloadAll() override {}
    void DestroyPreloader() override {}
};

// Every stand-in screen below says in a dialog that it is not there yet, so a
// player who taps it learns why nothing opens.
void SayNotBuilt(const std::string& what, std::function<void()> onClose = {}) {
    AppDebug::Log(what + " is not built yet", AppDebug::LogType::Develop);
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("準備中", what + "はまだ作られていません。", std::move(onClose));
    else if (onClose) onClose();
}

// The card widget only logs and draws nothing under the parent; the other two open the dialog. The
// selection callback is dropped, so callers get no card id from it.
class StandInCards final : public ICardViews, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the card widget and card modals (cards)"; }
    void ShowCard(SceneObject*, int32_t cardId) override {
        AppDebug::Log("card widget not built yet: card " + std::to_string(cardId), AppDebug::LogType::Develop);
    }
    void ShowFullScreen(int32_t, int32_t) override { SayNotBuilt("カードの全画面表示"); }
    void ShowCardSelect(std::function<void(int32_t)>) override { SayNotBuilt("カード選択"); }
};

class StandInStaminaRecovery final : public IStaminaRecovery, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the stamina recovery choice (quest selection)"; }
    void Show() override { SayNotBuilt("スタミナ回復"); }
};

class StandInRewards final : public IRewardScreens, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the present box and missions (rewards)"; }
    void ShowPresentBox() override { SayNotBuilt("プレゼントボックス"); }
    void ShowMissionTop() override { SayNotBuilt("ミッション"); }
};

// The wiring puts the real news modal here; without it (tests of single
// screens) a dialog says so and its close goes on as the news modal's would.
class StandInNews final : public INewsModal, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the news modal (InfoNews, wired at start-up)"; }
    // The callback must be passed on, because the caller may wait for the news to close before it
    // continues.
    void Show(std::function<void()> onClose) override { SayNotBuilt("お知らせ", std::move(onClose)); }
};

// Until the characters' screens bring the player detail, a dialog names the
// player and says the detail is missing, and still offers the one action the
// list allows, so the friend screens stay usable.
class StandInPlayerDetail final : public IPlayerDetail, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the player-detail modal (teams)"; }
    // Chooses at most one friend action from the list's kind and the player's status, then shows
    // one button or two. Without a modal manager or a player nothing is shown.
    void Show(const FriendDataViewParamList& param) override {
        ModalMonoManager* modal = AppMgrs::modal();
        const auto& player = param.supportUserParamData;
        if (modal == nullptr || !player) return;
        const std::string title = player->userName();
        const std::string message = "プレイヤー詳細はまだ作られていません。";
        FriendDataViewParamList::Action action;
        std::string label;
        const auto status = static_cast<FRIEND_STATUS>(player->FriendStatus());
        // For a list of sent requests or search results the status decides: APPLY offers the
        // withdrawal, OTHERS offers a new request, and any other status offers nothing. A received
        // request offers approval whatever the status, and the friend list leaves `action` empty.
        switch (param.panelType) {
            case FRIEND_PANEL_TYPE::APPLY:
            case FRIEND_PANEL_TYPE::SEARCH:
                // The comma joins both assignments into one statement, so the label changes only
                // together with its action.
                if (status == FRIEND_STATUS::APPLY) action = param.onCancel, label = "申請取り消し";
                if (status == FRIEND_STATUS::OTHERS) action = param.onApply, label = "申請する";
                break;
            case FRIEND_PANEL_TYPE::APPROVE: action = param.onApprove, label = "承認"; break;
            case FRIEND_PANEL_TYPE::LIST: break;
        }
        // Also reached when the list supplied no callback for the chosen case, so a button without
        // an effect is not offered.
        if (!action) {
            modal->ShowOneBtnModal(title, message, std::function<void()>());
            return;
        }
        // `param` is only a reference and may be gone when the button is pressed, so the lambda
        // holds its own copies of the action and of the shared player pointer.
        auto done = std::make_shared<ModalBtnOption>(
            label, DEFINE_APP::SE_ID::DONE,
            [action, player](const std::shared_ptr<ModalDisplayOption>&) { action(player, {}); }, true);
        auto close =
            std::make_shared<ModalBtnOption>("閉じる", DEFINE_APP::SE_ID::CANCEL, ModalBtnOption::ModalAction(), true);
        modal->ShowTwoBtnModal(title, message, done, close);
    }
};

// Until the quest's supporter row is shared, the player's name and level.
class StandInSupporterRow final : public ISupporterRow, public IStandin {
public:
    std::string_view standinReplacedBy() const override { return "the supporter row (quest selection)"; }
    void Show(SceneObject* parent, const std::shared_ptr<SupportUserParamData>& supporter) override {
        // Nothing is created without both a parent and a supporter. A supporter named Aki with
        // rank 12 gives the text "Aki  LV 12".
        if (parent == nullptr || !supporter) return;
        ModalLabel* label = DrawnParts::Label("SupporterName", parent, 0, 0, 600, 60, 26, Color(0.2f, 0.16f, 0.27f, 1));
        label->SetText(supporter->userName() + "  LV " + std::to_string(supporter->rank()));
    }
};

}  // namespace

// Overwrites all the slots without looking at them, so real services must be put in afterwards.
// The objects are function-local statics, built on the first call and shared by each ShellServices
// filled here; the slots borrow them and must not delete them.
void ShellServices::FillDefaults(ShellServices& s) {
    static StandInResume resume;
    static StandInStanding standing;
    static StandInRoomCaches room;
    s.resume = &resume;
    s.standing = &standing;
    s.roomCaches = &room;
    static StandInCards cards;
    static StandInStaminaRecovery stamina;
    static StandInRewards rewards;
    static StandInNews news;
    s.cards = &cards;
    s.staminaRecovery = &stamina;
    s.rewards = &rewards;
    s.news = &news;
    static StandInPlayerDetail playerDetail;
    static StandInSupporterRow supporterRow;
    s.playerDetail = &playerDetail;
    s.supporterRow = &supporterRow;
}

// Reads the pointers at the time of the call, so the result shows whether a slot was replaced
// since FillDefaults. A new slot needs an entry here as well as a default above.
std::vector<ServiceSlotInfo> ShellServices::Slots() const {
    return {DescribeSlot("shell.resume", resume),
            DescribeSlot("shell.standing", standing),
            DescribeSlot("shell.roomCaches", roomCaches),
            DescribeSlot("shell.cards", cards),
            DescribeSlot("shell.staminaRecovery", staminaRecovery),
            DescribeSlot("shell.rewards", rewards),
            DescribeSlot("shell.news", news),
            DescribeSlot("shell.playerDetail", playerDetail),
            DescribeSlot("shell.supporterRow", supporterRow)};
}
