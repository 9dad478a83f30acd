/*
 * Fetches the supporters on offer, lists them and hands the chosen one to the team selection.
 * ViewActionPrep queues the request and holds back the base step until OnSupporterReply has filled
 * supportUserParamList; ViewActionInstantiate then sorts that list and builds one row per entry.
 * Row taps and the no-supporter button meet in OnSelect, where null means no supporter. The
 * tutorial methods wrap the same steps with another request path and a locked header, whose former
 * state they save on the way in and restore on the way out. The builders at the end create the
 * object trees and connect the handles that the code above fills.
 */
#include "quest/select/QuestSupportSelectPanel.h"

#include "base/AppDebug.h"
#include "base/text/Format.h"
#include "cards/CardDataView.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "data/master/MstConfig.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/options/QuestOptions.h"
#include "model/user/SupportUserParamData.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/image/GameImageView.h"
#include "quest/select/QuestSelectKit.h"
#include "quest/select/QuestStartRules.h"
#include "shell/header/HeaderController.h"
#include "teams/CharaPowerDetailModalDisplayOption.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"
#include "ui/item/ItemInfoView.h"

using namespace CardViewKit;

namespace {

// Null when there is no scene or its header is of another class, so callers test the result each
// time.
HeaderController* Header() {
    SceneMonoManager* scene = AppMgrs::scene();
    return scene ? dynamic_cast<HeaderController*>(scene->headerCtrl()) : nullptr;
}

}  // namespace

// ---- row ----

void QuestSupportDataView::Init(std::shared_ptr<SupportUserParamData> data, std::function<void()> tapAction,
                                std::function<void()> longTapAction) {
    // The pointer is stored before the null test. A null supporter leaves the texts, the picture
    // and the button as the template made them.
    supportUserData = std::move(data);
    const SupportUserParamData* s = supportUserData.get();
    if (s == nullptr) return;
    const auto& leader = s->leaderCardData();
    // A supporter whose leader picture is missing shows none, not a blank plate.
    if (GameImageView* img = imgDataView.Get())
        img->LoadImageNameOrHide(leader ? GameImageView::GetImageFileName(DEFINE_APP::FILE::IMAGE_TYPE::CARD_DECK_ICON,
                                                                          leader->leaderCharaImageCardId())
                                        : std::string());
    // Without a leader or the leader's main card the card part is left as it was built.
    if (CardDataView* card = cardDataView.Get(); card && leader && leader->mainUserCardData()) {
        card->Init(leader->mainUserCardData());
        card->SetJob(DEFINE_APP::DECK_CARD_JOB_TYPE::MAIN);
    }
    SetActive(objImgFriend, s->isFriend());
    SetText(txtUserName, s->userName());
    SetText(txtLevel, std::to_string(s->rank()));
    // The fallback of 0 is the one SortSupporters uses, so the figure shown agrees with the row's
    // place in the list. A power of 12345 reads "12,345".
    SetText(txtPower, FormatValue(s->slotInfo() ? s->slotInfo()->slotPower() : 0, "#,0"));
    SetText(txtLastLogin, QuestStartRules::LastLoginText(s->lastLoginedAt(), QuestSelectKit::Now()));
    if (ButtonComponent* b = btnTap.Get()) b->BtnInit(std::move(tapAction));
    if (LongTapContents* l = longTap.Get()) {
        // The action is copied here, not moved, because the next line still tests it; a moved-from
        // function could read as empty and switch the long tap off.
        l->Init(longTapAction);
        l->SetEnabled(static_cast<bool>(longTapAction));
    }
}

// Does nothing for a row whose card could not be created.
void QuestSupportDataView::SetEventEffectTag(int32_t eventId) {
    if (CardDataView* card = cardDataView.Get()) card->SetEventEffectBadge(eventId);
}

// ---- panel ----

bool QuestSupportSelectPanelController::Busy() const {
    // Both OnSelect and OnLongTap ask this first, so a second tap during a running process or page
    // change is dropped, not queued. Having no page manager counts as not navigating.
    if (isProcess()) return true;
    const PageMonoManager* pages = AppMgrs::page();
    return pages != nullptr && pages->isNavigating();
}

void QuestSupportSelectPanelController::ViewActionPrep() {
    // Once displayed is set, only the base step runs: the list is not requested again and the
    // loaded supporters stay.
    if (displayed) {
        PanelController::ViewActionPrep();
        return;
    }
    // Without an option of this type the three values keep what they had, 0 on a new panel.
    if (auto option = GetOption<QuestSupportSelectPanelDisplayOption>()) {
        questId = option->questId;
        extraSpotFreeCount = option->extraSpotFreeCount;
        eventId = option->eventId;
    }
    // The callbacks hold a handle instead of `this` because the reply or a tap can come after the
    // panel is gone; Get() then gives null and the callback does nothing.
    Handle<QuestSupportSelectPanelController> self(this);
    if (ButtonComponent* b = btnNotSelectSupport.Get())
        b->BtnInit([self] {
            if (auto* p = self.Get()) p->OnSelect(nullptr);
        });
    // The base step waits for the reply, since running it right after queueing would go on with an
    // unfilled supporter list. It is called by its qualified name: a plain ViewActionPrep() would
    // dispatch back to this override and, with displayed still unset, send the request again.
    auto access = ApiAccess::Create(api, AppValue::NewMap(),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                        auto* p = self.Get();
                                        if (p == nullptr) return;
                                        p->OnSupporterReply(answer);
                                        p->PanelController::ViewActionPrep();
                                    });
    AccessMonoManager* queue = AccessMonoManager::Current();
    // Without a queue no reply will come, so the error view is raised and the base step is not
    // run.
    if (queue == nullptr) {
        AppDebug::LogError("no request queue for \"" + api + "\"", AppDebug::LogType::Develop);
        ApiErrorViewAppear();
        return;
    }
    queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// An answer of the wrong shape adds no supporters but does not stop the panel: the caller goes on
// to the base step, and the list is then drawn empty with the no-supporter button still there.
void QuestSupportSelectPanelController::OnSupporterReply(const AppDataPtr& answer) {
    AppDataPtr action = answer && answer->isMap() && answer->ContainsKey("action") ? answer->Item("action") : nullptr;
    if (!action || !action->isMap() || !action->ContainsKey("supporter_list")) return;
    const AppDataPtr list = action->Item("supporter_list");
    if (!list || !list->isMap()) return;
    for (const AppDataItem& member : *list) {
        // The try block surrounds a single record, so one that cannot be read is logged and
        // dropped while the others are kept. The answer's order still matters later, as the stable
        // sort keeps it between equal supporters.
        try {
            supportUserParamList.push_back(std::make_shared<SupportUserParamData>(member.value));
        } catch (const std::exception& e) {
            AppDebug::LogDropped("a supporter record could not be read", e, AppDebug::LogType::Develop);
        }
    }
}

void QuestSupportSelectPanelController::ViewActionInstantiate() {
    if (displayed) {
        PanelController::ViewActionInstantiate();
        return;
    }
    // The friend-point counter first: its picture is then asked for before
    // the rows' pictures and does not stand empty after the list is drawn.
    std::string message = Format("同行者を選択して探索をクリアした場合フレンドポイントを{0}ポイント獲得できます。",
                                 MST_CONFIG::FRIEND_PT_USE_SUPPORT());
    const int32_t friendPt = UserDataPack::instance().param().friendPt();
    // The notice already appears when the total equals the limit: with a limit of 1000 it shows at
    // 1000 but not at 999.
    if (friendPt >= MST_CONFIG::MAX_FRIEND_PT())
        message += "\n<color=#FF0000>所持上限に達しているためこれ以上獲得できません。</color>";
    SetText(friendPointMessage, message);
    // The counter shows the points the player holds now, not the points this quest would give.
    if (ItemInfoView* v = friendPointItemInfoView.Get())
        v->Init(static_cast<int32_t>(DEFINE_APP::ITEM_TYPE::FRIEND_PT), 0, friendPt, false);
    // Must come before the loop below, which takes each row's position from its index in the list.
    QuestStartRules::SortSupporters(supportUserParamList);
    // Rows from an earlier pass are destroyed before new ones are made, or both sets would lie on
    // top of each other. A handle whose row is already gone is passed over.
    for (const auto& h : rows)
        if (QuestSupportDataView* r = h.Get()) r->object()->Destroy();
    rows.clear();
    RectLayout* content = listContent.Get();
    const bool tutorial = ITutorialState::IsTutorialRunning();
    Handle<QuestSupportSelectPanelController> self(this);
    for (size_t i = 0; i < supportUserParamList.size() && content != nullptr; ++i) {
        auto* row = PrefabBehaviour::Load<QuestSupportDataView>(QuestSupportDataView::kPrefabPath, content->object());
        // A row that fails to load leaves a gap, because the others are placed by list index and
        // not by the number of rows built.
        if (row == nullptr) continue;
        // Rows hang from the top edge of the content, and the added 0.5 gives the row's centre.
        // With a height of 124 the first row sits at -62 and the second at -186.
        row->object()->rect()->SetAnchoredPosition(
            {0, -(static_cast<float>(i) + 0.5f) * QuestSupportDataView::kHeight});
        // The tap actions capture this shared pointer by value, so the supporter lives as long as
        // its row can be tapped, even if the list changes.
        const std::shared_ptr<SupportUserParamData> support = supportUserParamList[i];
        auto tap = [self, support] {
            if (auto* p = self.Get()) p->OnSelect(support);
        };
        // Stays empty in the tutorial, which makes Init switch the long tap off.
        std::function<void()> longTap;
        if (!tutorial)
            longTap = [self, support] {
                if (auto* p = self.Get()) p->OnLongTap(support);
            };
        row->Init(support, tap, longTap);
        if (!tutorial && eventId > 0) row->SetEventEffectTag(eventId);
        rows.emplace_back(row);
    }
    // The height comes from the whole list, so the last row can always be scrolled to: 10
    // supporters give 1240 units behind a window of 440.
    if (content != nullptr)
        content->SetSizeDelta(
            {content->sizeDelta().x, QuestSupportDataView::kHeight * static_cast<float>(supportUserParamList.size())});
    PanelController::ViewActionInstantiate();
}

// A null supporter is passed on as it is and stands for going without one.
void QuestSupportSelectPanelController::OpenTeamSelection(const std::shared_ptr<SupportUserParamData>& support) {
    NextPanel(std::make_shared<QuestDeckSelectPanelDisplayOption>(questId, support, extraSpotFreeCount, eventId));
}

void QuestSupportSelectPanelController::OnSelect(const std::shared_ptr<SupportUserParamData>& support) {
    if (Busy()) return;
    if (!ITutorialState::IsTutorialRunning()) {
        OpenTeamSelection(support);
        return;
    }
    // In the tutorial the choice is recorded first, and the team selection opens only when the
    // callback of ApiTutorialBlank runs. Null is recorded too when no supporter was chosen.
    AppMgrs::tutorial().SetSupportUserParamData(support);
    Handle<QuestSupportSelectPanelController> self(this);
    AppMgrs::tutorial().ApiTutorialBlank([self, support] {
        if (auto* p = self.Get()) p->OpenTeamSelection(support);
    });
}

void QuestSupportSelectPanelController::OnLongTap(const std::shared_ptr<SupportUserParamData>& support) {
    // The null and tutorial tests repeat what the rows already ensure, so the method also holds
    // when called from elsewhere.
    if (Busy() || !support || ITutorialState::IsTutorialRunning()) return;
    // The event id goes along only with the badge; without an event the modal gets false and 0.
    const bool badge = eventId >= 1;
    // The candidate's lent slot: the detail opens at once, on its power.
    QuestSelectKit::ShowModal(
        CharaPowerDetailModalDisplayOption::Make(CharaPowerDetailModalDisplayOption::TAB_STATE::TAB_POWER_INFO,
                                                 support->slotInfo(), badge, badge ? eventId : 0));
}

// ---- the tutorial variant ----

void QuestSupportSelectPanelController::TutorialViewActionPrep() {
    // Has to be set before ViewActionPrep runs at the end, since the request is created from this
    // path.
    api = "tutorial/quest/supporter";
    if (HeaderController* header = Header()) {
        // The state is read before the button is disabled; in the other order the saved value
        // would always be false and the button would stay off after the tutorial.
        btnBackEnabled = header->GetEnabledBackButton();
        header->SetEnabledBackButton(false);
        if (auto* simple = dynamic_cast<HeaderSimpleComponent*>(header->currentHeader())) {
            // Kept as a handle so that the home button is restored on this very component, even if
            // the header shows another one by then.
            headerSimpleComponent = simple;
            btnHomeEnabled = simple->GetEnabledHomeButton();
            simple->SetEnabledHomeButton(false);
        }
    }
    ViewActionPrep();
}

// The sidebar and the header's purchase part are turned off here, before the shared step, and not
// in the prep method that locks the buttons.
void QuestSupportSelectPanelController::TutorialViewActionWillAppear() {
    if (SceneMonoManager* scene = AppMgrs::scene())
        if (ISidebarController* sidebar = scene->sidebarCtrl()) sidebar->SetSidebarActive(false, {});
    if (HeaderController* header = Header()) header->SetPurchaseActive(false);
    ViewActionWillAppear();
}

// Back and home return to the states saved in TutorialViewActionPrep, whereas the purchase part is
// switched on without a saved state.
void QuestSupportSelectPanelController::TutorialViewActionWillDisappear() {
    if (HeaderController* header = Header()) {
        header->SetEnabledBackButton(btnBackEnabled);
        header->SetPurchaseActive(true);
    }
    // The handle is empty if the header was not a simple one during prep or has gone since; there
    // is then nothing to restore.
    if (HeaderSimpleComponent* simple = headerSimpleComponent.Get()) simple->SetEnabledHomeButton(btnHomeEnabled);
    ViewActionWillDisappear();
}

// ---- templates ----

namespace {

// The plate is 8 units lower than kHeight, 116 against 124, which leaves a gap between
// neighbouring rows.
SceneObject* BuildRow(SceneObject* parent) {
    SceneObject* root = Box("QuestSupportDataView", parent, 0, 0, 1000, QuestSupportDataView::kHeight - 8);
    // Anchored to the top centre of the parent, so the offsets set in ViewActionInstantiate stay
    // right when the content's height changes afterwards.
    root->rect()->SetAnchorMin({0.5f, 1});
    root->rect()->SetAnchorMax({0.5f, 1});
    auto* row = root->AddComponent<QuestSupportDataView>();
    Image* back = Panel("Back", root, 0, 0, 1000, QuestSupportDataView::kHeight - 8, kPaper, true);
    row->btnTap = back->object()->AddComponent<ButtonComponent>();
    if (ButtonComponent* b = row->btnTap.Get()) b->isAutoTweenScale = false;
    row->longTap = back->object()->AddComponent<LongTapContents>();
    row->imgDataView = Picture("ImgDataView", root, -430, 0, 104, 104);
    SceneObject* card = Box("CardParent", root, -300, 0, 100, 100);
    row->cardParent = card;
    // Without an engine or a card template the row is still built; cardDataView then stays empty,
    // and Init and SetEventEffectTag both test for that.
    if (Engine* engine = Engine::current())
        if (auto* icon = engine->templates().Instantiate<CardDataView>(CardDataView::kPrefabPath, card)) {
            // Scales by about 0.83, so that a card drawn 120 units wide fits the 100-unit
            // CardParent.
            icon->object()->transform()->SetLocalScale({100.0f / 120.0f, 100.0f / 120.0f, 1});
            row->cardDataView = icon;
        }
    row->txtUserName = Label("TxtUserName", root, -80, 24, 300, 40, "", 26, kInk, TextAnchor::MiddleLeft);
    Label("LevelCaption", root, -180, -24, 60, 34, "Lv.", 20, kInk, TextAnchor::MiddleLeft);
    row->txtLevel = Label("TxtLevel", root, -120, -24, 80, 34, "", 22, kInk, TextAnchor::MiddleLeft);
    Label("PowerCaption", root, 100, 24, 100, 34, "総合力", 20, kInk, TextAnchor::MiddleLeft);
    row->txtPower = Label("TxtPower", root, 220, 24, 140, 34, "", 26, kInk, TextAnchor::MiddleRight);
    Label("LoginCaption", root, 100, -24, 140, 34, "最終ログイン", 18, kInk, TextAnchor::MiddleLeft);
    row->txtLastLogin = Label("TxtLastLogin", root, 240, -24, 160, 34, "", 20, kInk, TextAnchor::MiddleRight);
    row->objImgFriend = Badge("ObjImgFriend", root, 410, 30, 120, 32, "フレンド", kAccent, 18);
    return root;
}

SceneObject* BuildPanel(SceneObject* parent) {
    SceneObject* root = Fill("QuestSupportSelectPanel", parent);
    auto* ctrl = root->AddComponent<QuestSupportSelectPanelController>();
    // The app's header (title and back) stands above; the list fills the rest.
    Panel("Back", root, 0, 0, 1200, 750, Color{0.93f, 0.9f, 0.96f, 1});
    SceneObject* list = Box("SupportList", root, -80, 40, 1020, 440);
    // Clips the rows to the list's 1020 by 440 area; without it, rows scrolled out would be drawn
    // over the rest of the panel.
    list->AddComponent<RectMask2D>();
    list->AddComponent<Image>()->SetColor(Color{0.1f, 0.1f, 0.16f, 0.35f});
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* content = Box("Content", list, 0, 0, 1000, 10);
    // Anchors and pivot all lie on the top edge, so the content grows downwards when its height is
    // set and the first row stays at the top. The height of 10 only lasts until
    // ViewActionInstantiate sets the real one.
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    // The scroll view and the controller share this rectangle: the controller resizes it and the
    // scroll view moves it.
    scroll->content = content->rect();
    ctrl->listContent = content->rect();
    ctrl->btnNotSelectSupport =
        FlatButton("BtnNotSelectSupport", root, 515, -120, 150, 90, "同行者\nなし", Color{0.45f, 0.45f, 0.55f, 1}, 22);
    SceneObject* friendPt = Box("FriendPoint", root, 0, -235, 1150, 70);
    Panel("Back", friendPt, 0, 0, 1150, 70, Color{0.2f, 0.22f, 0.32f, 1});
    ctrl->friendPointMessage =
        Label("FriendPointMessage", friendPt, -120, 0, 860, 64, "", 18, Color::white(), TextAnchor::MiddleLeft);
    ItemInfoView* counter = ItemIcon(friendPt, 430, 0, 56);
    // Points the item view's quantity text at a label beside the icon, so the point total has room
    // of its own.
    counter->txtItemQuantity =
        Label("TxtItemQuantity", friendPt, 515, 0, 100, 40, "", 22, Color::white(), TextAnchor::MiddleLeft);
    ctrl->friendPointItemInfoView = counter;
    return root;
}

}  // namespace

// Both templates must be registered before the panel is opened, since ViewActionInstantiate loads
// its rows by kPrefabPath. The Contains test lets this be called again without a second
// registration of the panel.
void QuestSupportSelectPanelController::RegisterTemplate(TemplateRegistry& templates) {
    RegisterOnce(templates, QuestSupportDataView::kPrefabPath, BuildRow);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::QUEST_SUPPORT_SELECT);
    if (!templates.Contains(path)) templates.Register(path, BuildPanel);
}
