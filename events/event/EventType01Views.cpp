// The type-01 event panels, their rows and modals, drawn in code at the
// 1200 x 750 base. The tile set's sprites replace the plain plates of the
// titled areas and the event's buttons when its bundle has them.

#include "cards/CardDataView.h"
#include "cards/CardViewKit.h"
#include "cards/CharaStandDataView.h"
#include "cards/ModalViews.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/ComponentTypes.h"
#include "engine/frame/Engine.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventTopPackage.h"
#include "events/EventViewKit.h"
#include "events/event/EventQuestResult.h"
#include "events/event/EventType01Panels.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalWidgets.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/list/DataViewListComponent.h"

namespace {

using namespace CardViewKit;
using namespace EventViewKit;
using Kind = EventInfoParts::Kind;
namespace Parts = DEFINE_PREFAB::PARTS::EVENT::EVENT_TYPE01;

constexpr Color kStage{0.20f, 0.16f, 0.33f, 1};
constexpr Color kArea{1, 1, 1, 0.9f};
constexpr Color kGold{0.96f, 0.76f, 0.25f, 1};
constexpr Color kDeep{0.38f, 0.25f, 0.62f, 1};

// A titled area: its plate (the tile set's background) and its title image
// with a caption drawn over it.
EventInfoParts* Area(const std::string& name, SceneObject* parent, float x, float y, float w, float h,
                     const std::string& title, Kind titleKind, Kind bgKind) {
    // Coordinates count from the parent's centre with y upwards, so the title sits in the top left
    // corner whatever the size. For a 620 x 130 area it is centred at (-200, 43), which leaves 10
    // units to the left edge and 4 to the top.
    Image* plate = Panel(name, parent, x, y, w, h, kArea);
    auto* parts = plate->object()->AddComponent<EventInfoParts>();
    // The component keeps both the kinds and the images they belong to, so a tile set can be
    // applied later without searching the tree by name. Until then the plain plates stay visible.
    parts->bgResource = bgKind;
    parts->imgBg = plate;
    parts->titleResource = titleKind;
    Image* titleImage = Panel("ImgTitle", plate->object(), -w / 2 + 110, h / 2 - 22, 200, 36, kDeep);
    parts->imgTitle = titleImage;
    // The caption is a child of the title image and therefore moves and hides with it.
    Label("Caption", titleImage->object(), 0, 0, 190, 34, title, 20, Color::white());
    return parts;
}

// An event button: a plate the tile set may skin, its caption and a badge.
TopPanelManager::ButtonInfo EventButton(const std::string& name, SceneObject* parent, float x, float y, float w,
                                        float h, const std::string& caption, Color color, Kind kind,
                                        std::vector<Handle<EventInfoParts>>& parts, bool withBadge = false) {
    // The result is a small value of handles, returned by copy; the button itself belongs to the
    // object tree under the parent.
    TopPanelManager::ButtonInfo info;
    ButtonComponent* button = PushButton(name, parent, x, y, w, h, caption, color);
    info.button = button;
    auto* p = button->object()->AddComponent<EventInfoParts>();
    p->buttonResource = kind;
    p->button = button;
    p->imgButton = button->object()->GetComponent<Image>();
    // The parts list is the caller's and is extended here, so a button made by this helper is
    // listed without a further step. Buttons made with PushButton directly are not listed and keep
    // their plain look.
    parts.push_back(p);
    // The badge centre lies 10 units inside the top right corner, but the badge is 28 wide, so it
    // sticks out by 4. On a 150 x 56 button it is centred at (65, 18) and reaches x = 79, where
    // the button ends at 75.
    if (withBadge) info.badge = Badge("Badge", button->object(), w / 2 - 10, h / 2 - 10, 28, 28, "!", kAccent, 18);
    return info;
}

// The fade and the panel's own group every event panel has.
template <class P>
void PanelFrame(P* ctrl, SceneObject* root, SceneObject* content) {
    // The group sits on the content while the fade hangs from the root. Changing the group's alpha
    // therefore dims the panel's widgets without touching the fade image or the background.
    ctrl->canvasGroup = content->AddComponent<CanvasGroup>();
    // The fade starts fully transparent and is added after the content, so it is drawn over it.
    // Call this helper once the content object exists; what is added to the root later lies above
    // the fade.
    Image* fade = Panel("FadeImage", root, 0, 0, 1200, 750, Color{0, 0, 0, 0});
    ctrl->fadeImage = fade;
}

// Later siblings are drawn over earlier ones, so the order of calls is the layer order:
// background, animation box, widgets, fade, tap sheet. Moving a block can hide another even though
// no coordinate changes.
SceneObject* BuildTopPanel(SceneObject* parent) {
    SceneObject* root = Fill("EventType01TopPanel", parent);
    auto* ctrl = root->AddComponent<TopPanelController>();
    Panel("Background", root, 0, 0, 1200, 750, kStage);
    SceneObject* content = Fill("Content", root);
    ctrl->trAnimePackage = Box("AnimePackage", content, 0, 0, 1200, 750);
    SceneObject* managerObj = Fill("TopPanelManager", content);
    auto* m = managerObj->AddComponent<TopPanelManager>();
    ctrl->topPanelManager = m;

    // Standing: place and points.
    EventInfoParts* ranking = Area("RankingArea", managerObj, -265, 195, 620, 130, "ランキング",
                                   Kind::RANKING_AREA_TITLE, Kind::RANKING_AREA_BG);
    // The area is listed by hand because Area, unlike EventButton, does not take the list. Without
    // this line the tile set would not reach its plate and title.
    m->eventInfoPartsList.push_back(ranking);
    m->txtRank = Label("TxtRank", ranking->object(), -60, -14, 300, 56, "", 40, kInk, TextAnchor::MiddleRight);
    m->btnEventRanking = EventButton("BtnEventRanking", ranking->object(), 220, -14, 150, 56, "ランキング", kTabColor,
                                     Kind::RANKING_AREA_BUTTON, m->eventInfoPartsList);

    // The three areas share one column, x from -575 to 45, and are stacked with gaps of 15:
    // ranking covers y 130 to 260, points -55 to 115, story -170 to -70. A change to one height
    // has to move its neighbours.
    EventInfoParts* point =
        Area("PointArea", managerObj, -265, 30, 620, 170, "ポイント", Kind::POINT_AREA_TITLE, Kind::POINT_AREA_BG);
    m->eventInfoPartsList.push_back(point);
    m->txtTotalPoint = Label("TxtTotalPoint", point->object(), -60, 40, 300, 50, "", 38, kInk, TextAnchor::MiddleRight);
    // The next reward's line, then its icon on the area's lower edge (the
    // area reaches 85 below its centre).
    Label("NextLabel", point->object(), -200, -12, 150, 30, "次の報酬まで", 18, kMuted, TextAnchor::MiddleLeft);
    m->txtNextRewardNeedPoint =
        Label("TxtNextRewardNeedPoint", point->object(), -40, -12, 180, 30, "", 22, kInk, TextAnchor::MiddleRight);
    // The icon is 50 high around -55 and so spans -80 to -30. That keeps it 5 above the area's
    // edge and 3 below the text line, which ends at -27.
    m->nextRewardItemInfoView = ItemIcon(point->object(), -230, -55, 50);
    m->txtNextRewardItem =
        Label("TxtNextRewardItem", point->object(), -30, -55, 300, 30, "", 18, kInk, TextAnchor::MiddleLeft);
    m->btnEventReward = EventButton("BtnEventReward", point->object(), 220, 40, 150, 56, "報酬一覧", kTabColor,
                                    Kind::POINT_AREA_BUTTON, m->eventInfoPartsList);

    // The title gets Kind::NONE, so no tile set image is named for it, while its plate and button
    // have kinds of their own.
    EventInfoParts* story =
        Area("StoryArea", managerObj, -265, -120, 620, 100, "ストーリー", Kind::NONE, Kind::POINT_STORY_BG);
    m->eventInfoPartsList.push_back(story);
    Label("NextStoryLabel", story->object(), -200, 0, 150, 30, "次の解放まで", 18, kMuted, TextAnchor::MiddleLeft);
    m->txtNextStoryRewardNeedPoint =
        Label("TxtNextStoryRewardNeedPoint", story->object(), -40, 0, 180, 30, "", 22, kInk, TextAnchor::MiddleRight);
    // This text spans -48 to -20 in an area that ends at -50, so there is no room for a second
    // line. Its right end at 80 stays clear of the button, which begins at 145.
    m->txtNextStoryReward =
        Label("TxtNextStoryReward", story->object(), -100, -34, 360, 28, "", 18, kInk, TextAnchor::MiddleLeft);
    m->btnEventStoryTop = EventButton("BtnEventStoryTop", story->object(), 220, 0, 150, 56, "ストーリー", kTabColor,
                                      Kind::POINT_STORY_BUTTON, m->eventInfoPartsList, true);

    // The way out to what the event offers.
    m->btnEventQuestMain = EventButton("BtnEventQuestMain", managerObj, 330, 170, 380, 110, "イベントクエスト", kGo,
                                       Kind::QUEST_BUTTON, m->eventInfoPartsList);
    // The gacha and mission buttons are each 190 wide and meet at x = 330, which makes the pair
    // exactly as wide as the 380 of the quest and exchange buttons above and below.
    m->btnGachaTop = EventButton("BtnGachaTop", managerObj, 235, 45, 190, 84, "ガチャ", kDeep, Kind::GACHA_BUTTON,
                                 m->eventInfoPartsList);
    m->btnMissionList = EventButton("BtnMissionList", managerObj, 425, 45, 190, 84, "ミッション", kDeep,
                                    Kind::MISSION_BUTTON, m->eventInfoPartsList, true);
    m->btnExchange = EventButton("BtnExchange", managerObj, 330, -50, 380, 70, "交換所", kDeep, Kind::EXCHANGE_BUTTON,
                                 m->eventInfoPartsList);
    Panel("CoinPlate", managerObj, 330, -130, 380, 60, kArea);
    // The coin's picture, label and count are children of the manager, not of CoinPlate, so hiding
    // or moving the plate alone leaves them where they are.
    m->imgCoin = Picture("ImgCoin", managerObj, 190, -130, 44, 44);
    Label("CoinLabel", managerObj, 295, -130, 170, 40, "イベントコイン", 18, kMuted);
    m->txtCoinNum = Label("TxtCoinNum", managerObj, 430, -130, 160, 40, "", 26, kInk, TextAnchor::MiddleRight);
    m->extraObject = Badge("ExtraObject", managerObj, 330, 235, 220, 34, "EXTRA 開放中", kAccent, 18);
    // The banner takes the strip from -298 to -242, below the period text that ends at -218, so
    // the two can be shown together.
    m->eventEndBanner =
        Badge("EventEndBanner", managerObj, -265, -270, 560, 56, "このイベントは終了しました", kPlain, 26);
    m->btnWinner = PushButton("BtnWinner", managerObj, 330, -215, 380, 64, "当選者ページへ", kGold);
    m->btnSubTutorial = PushButton("BtnSubTutorial", managerObj, 560, 262, 64, 64, "?", kMuted, 30);
    m->txtOpenCloseData = Label("TxtOpenCloseData", managerObj, -265, -200, 620, 36, "", 20, Color::white());

    // This call must stay ahead of the tap sheet below, since the sheet is meant to lie over the
    // fade image created here.
    PanelFrame(ctrl, root, content);
    // The result animation's tap prompt sits above the fade.
    ButtonComponent* end = PushButton("BtnResultAnimationEnd", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0});
    ctrl->tapObject.btnResultAnimationEnd = end;
    // The plate starts with zero alpha and is a child of the button, so it cannot appear while the
    // button is inactive.
    Image* prompt = Panel("ImgTapScreen", end->object(), 0, -300, 520, 60, Color{1, 1, 1, 0});
    Label("Prompt", prompt->object(), 0, 0, 500, 56, "画面をタップしてください", 26, kInk);
    ctrl->tapObject.imgTapScreen = prompt;
    // Left active, the sheet would lie over the panel's own buttons and take their taps, so the
    // template starts with it off.
    end->object()->SetActive(false);
    return root;
}

// ---- ranking ----

SceneObject* BuildRankingRow(SceneObject* parent) {
    // The size of 640 x 96 is repeated in the RowList call of BuildRankingPanel; keep the two
    // equal, or the list will space rows by a size they do not have.
    SceneObject* root = Panel("EventRankingDataView", parent, 0, 0, 640, 96, kRow)->object();
    auto* row = root->AddComponent<RankingInfoDataView>();
    row->txtUserEventRanking =
        Label("TxtUserEventRanking", root, -250, 0, 120, 60, "", 30, kInk, TextAnchor::MiddleRight);
    SceneObject* card = Box("CardHolder", root, -140, 0, 80, 80);
    // The card is optional. With no current engine, no registered card template or a failed
    // instantiation, cardInfoView stays empty and the rest of the row is still built. The lookup
    // happens when a row is built, so the card template must be registered by then.
    if (Engine* engine = Engine::current())
        if (engine->templates().Contains(CardDataView::kPrefabPath)) {
            auto* icon = engine->templates().Instantiate<CardDataView>(CardDataView::kPrefabPath, card);
            if (icon != nullptr) {
                // The factor 80 / 120, about 0.67, brings a card drawn 120 units wide down to the
                // holder's 80. It scales the content too, which a plain resize might not do.
                icon->object()->transform()->SetLocalScale({80.0f / 120.0f, 80.0f / 120.0f, 1});
                row->cardInfoView = icon;
            }
        }
    row->txtUserName = Label("TxtUserName", root, 40, 18, 240, 36, "", 22, kInk, TextAnchor::MiddleLeft);
    row->txtUserRank = Label("TxtUserRank", root, 40, -20, 240, 30, "", 18, kMuted, TextAnchor::MiddleLeft);
    row->txtTotalEventPoint = Label("TxtTotalEventPoint", root, 230, 0, 160, 40, "", 24, kInk, TextAnchor::MiddleRight);
    return root;
}

// The left third holds the character, x from -570 to -230, and the manager's widgets begin at
// -170. The character's widgets belong to the controller and the rest to the manager.
SceneObject* BuildRankingPanel(SceneObject* parent) {
    SceneObject* root = Fill("EventType01RankingPanel", parent);
    auto* ctrl = root->AddComponent<RankingPanelController>();
    Panel("Background", root, 0, 0, 1200, 750, kStage);
    SceneObject* content = Fill("Content", root);
    // The focus character and a line of theirs.
    ctrl->charaStandDataView = CharaStandDataView::BuildTemplate(Box("Stand", content, -400, -40, 340, 520), 340, 520);
    Panel("NamePlate", content, -400, 240, 320, 56, kArea);
    ctrl->charaName = Label("CharaName", content, -400, 240, 300, 50, "", 28, kInk);
    Panel("SerifPlate", content, -400, -250, 360, 90, kArea);
    ctrl->charaSerif = Label("CharaSerif", content, -400, -250, 340, 84, "", 20, kInk);

    SceneObject* managerObj = Fill("RankingInfoManager", content);
    auto* m = managerObj->AddComponent<RankingInfoManager>();
    ctrl->rankingManager = m;
    EventInfoParts* mine = Area("MyRanking", managerObj, 180, 205, 620, 130, "ランキング", Kind::RANKING_AREA_TITLE,
                                Kind::RANKING_AREA_BG);
    m->eventInfoPartsList.push_back(mine);
    // Place and points side by side, the points ending left of the button
    // so that their unit shows.
    m->pointRankText =
        Label("PointRankText", mine->object(), -150, -14, 200, 50, "", 34, kInk, TextAnchor::MiddleRight);
    // The points end at x = 125 and the button begins at 145. The texts are right aligned, so a
    // longer number grows to the left, towards the rank that ends at -50.
    m->totalPointText =
        Label("TotalPointText", mine->object(), 40, -14, 170, 50, "", 30, kInk, TextAnchor::MiddleRight);

    SceneObject* tabRow = Box("RankingTabs", managerObj, 180, 105, 700, 56);
    // Tabs are 165 wide at steps of 175, which leaves gaps of 10: tab 0 is centred at -262, tab 1
    // at -87, tab 2 at 88. A fourth would end at 345.5, just inside the row's edge at 350, and a
    // fifth would run out of the row.
    for (int32_t i = 0; i < DEFINE_APP::Event::EventType01::Ranking::RANKING_TAB_NUM; ++i) {
        ButtonComponent* tab = PushButton("Tab" + std::to_string(i), tabRow, -262.0f + 175.0f * static_cast<float>(i),
                                          0, 165, 52, "", Color::white(), 20);
        // The tab's plate is white, so its caption is set to the dark ink colour. The check covers
        // a button that yields no label.
        if (Text* caption = ButtonLabel(tab)) caption->SetColor(kInk);
        // Tabs start hidden and without text, so a slot that no page claims does not show up as an
        // empty button.
        tab->object()->SetActive(false);
        m->tabButtons.push_back(tab);
    }

    Panel("ListPlate", managerObj, 180, -140, 700, 400, Color{1, 1, 1, 0.35f});
    m->dataViewList = RowList(managerObj, 180, -140, 680, 390, {640, 96}, nullptr);
    // Added after the list and centred on the same point, so the message is drawn over the list
    // area.
    m->txtNoDataView = Label("TxtNoDataView", managerObj, 180, -140, 640, 60, "", 26, Color::white());
    // Made with PushButton, so it is not in the parts list, although it sits inside an area that
    // is.
    m->btnRewardList = PushButton("BtnRewardList", mine->object(), 220, -14, 150, 56, "報酬一覧", kGo);
    PanelFrame(ctrl, root, content);
    return root;
}

// ---- rewards ----

SceneObject* BuildPointRewardRow(SceneObject* parent, const char* name) {
    // The name is a parameter because two templates share this layout, the reward list's row and
    // the achieved modal's row. A change here shows in both.
    SceneObject* root = Panel(name, parent, 0, 0, 760, 96, kRow)->object();
    auto* row = root->AddComponent<RewardPointInfoDataView>();
    row->rewardReachPointText =
        Label("RewardReachPointText", root, -260, 0, 200, 50, "", 28, kInk, TextAnchor::MiddleRight);
    row->itemInfoView = ItemIcon(root, -110, 0, 76);
    row->rewardItemName = Label("RewardItemName", root, 120, 0, 360, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    row->storyItemIcon = Badge("StoryItemIcon", root, 320, 24, 90, 28, "STORY", kDeep, 16);
    // The filter is added last and matches the row's full size, so it darkens the icon, texts and
    // story badge together. Widgets added after it would stay bright.
    SceneObject* filter = Panel("AlreadyGetItemFilter", root, 0, 0, 760, 96, Color{0, 0, 0, 0.45f})->object();
    Label("Got", filter, 250, 0, 200, 50, "達成済み", 26, Color::white());
    row->alreadyGetItemFilter = filter;
    return root;
}

// This overload has the one-parameter form of the other builders, so Register can pass it by name;
// the two-parameter form above does not fit there.
SceneObject* BuildPointRewardRow(SceneObject* parent) {
    return BuildPointRewardRow(parent, "EventPointRewardDataView");
}
SceneObject* BuildAchievedRow(SceneObject* parent) { return BuildPointRewardRow(parent, "EventPointAchievedDataView"); }

SceneObject* BuildRankingRewardRow(SceneObject* parent) {
    SceneObject* root = Panel("EventRankingRewardDataView", parent, 0, 0, 760, 120, kRow)->object();
    auto* row = root->AddComponent<RewardRankingInfoDataView>();
    // The plate with its text and the picture have the same centre and size. The picture is
    // created later and lies in front, so it has to be hidden or empty for the text to be read.
    SceneObject* plate = Panel("RankingImageObj", root, -270, 0, 190, 90, kDeep)->object();
    row->rankingImageObj = plate;
    row->txtRankingText = Label("TxtRankingText", plate, 0, 0, 180, 80, "", 26, Color::white());
    row->rankingRawImageView = Picture("RankingRawImageView", root, -270, 0, 190, 90);
    // The caption on the row's top edge, the icons (76 high) below it.
    row->txtRewardItemText = Label("TxtRewardItemText", root, 80, 42, 480, 26, "", 18, kMuted, TextAnchor::MiddleLeft);
    // A 10 x 10 anchor, not a frame. Icons 76 high centred on it span -55 to 21, which keeps them
    // below the caption starting at 29 and inside the row, which ends at -60.
    row->gridLayoutParent = Box("GridLayoutParent", root, -90, -17, 10, 10);
    return root;
}

// Two managers fill the same content area. Their plates both sit at y 165 and their lists at y
// -130, so with both active they would be drawn over each other. The title and the two tab buttons
// belong to the content and stay whichever manager is shown.
SceneObject* BuildRewardPanel(SceneObject* parent) {
    SceneObject* root = Fill("EventType01RewardPanel", parent);
    auto* ctrl = root->AddComponent<RewardPanelController>();
    Panel("Background", root, 0, 0, 1200, 750, kStage);
    SceneObject* content = Fill("Content", root);
    ctrl->txtPageTitle =
        Label("TxtPageTitle", content, -330, 245, 400, 56, "", 32, Color::white(), TextAnchor::MiddleLeft);
    ctrl->btnRankingReward =
        PushButton("BtnRankingReward", content, 150, 245, 220, 56, "ランキング報酬", kTabColor, 20);
    ctrl->btnPointReward = PushButton("BtnPointReward", content, 390, 245, 220, 56, "ポイント達成報酬", kTabColor, 20);

    SceneObject* rankingObj = Fill("RewardRankingInfoManager", content);
    auto* ranking = rankingObj->AddComponent<RewardRankingInfoManager>();
    ctrl->rankingInfoManager = ranking;
    Panel("RankPlate", rankingObj, 0, 165, 800, 80, kArea);
    ranking->txtNowRankingExplain = Label("TxtNowRankingExplain", rankingObj, -300, 165, 160, 40, "", 20, kMuted);
    ranking->txtNowRanking =
        Label("TxtNowRanking", rankingObj, -110, 165, 200, 60, "", 34, kInk, TextAnchor::MiddleRight);
    ranking->txtNextRankingExplain = Label("TxtNextRankingExplain", rankingObj, 100, 165, 160, 40, "", 20, kMuted);
    ranking->txtNextRewardRankingDiff =
        Label("TxtNextRewardRankingDiff", rankingObj, 290, 165, 200, 60, "", 34, kInk, TextAnchor::MiddleRight);
    // The row size must match BuildRankingRewardRow, which is 120 high; the point list below uses
    // 96 for its own rows. The list spans y -340 to 80 and so stays under the plate, which ends at
    // 125.
    ranking->dataViewList = RowList(rankingObj, 0, -130, 800, 420, {760, 120}, nullptr);

    SceneObject* pointObj = Fill("RewardPointInfoManager", content);
    auto* point = pointObj->AddComponent<RewardPointInfoManager>();
    ctrl->pointInfoManager = point;
    Panel("PointPlate", pointObj, 0, 165, 800, 80, kArea);
    Label("TotalLabel", pointObj, -250, 165, 200, 40, "累計ポイント", 20, kMuted);
    point->txtTotalPoint = Label("TxtTotalPoint", pointObj, 150, 165, 360, 60, "", 34, kInk, TextAnchor::MiddleRight);
    point->dataViewList = RowList(pointObj, 0, -130, 800, 420, {760, 96}, nullptr);
    PanelFrame(ctrl, root, content);
    return root;
}

// ---- modals ----

SceneObject* BuildAchievedModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("EventPointAchievedModal", parent);
    auto* ctrl = root->AddComponent<EventPointAchievedModalController>();
    SceneObject* w = ModalFrame(ctrl, root, 860, 600, "ポイント報酬達成");
    // Four rows of 96 need 384 of the 400 units, so a longer list of rewards has to scroll. The
    // list ends at -180 and the close button starts at -220.
    ctrl->listComponent = RowList(w, 0, 20, 800, 400, {760, 96}, nullptr);
    // Handed to the controller as its own handle and not entered in BtnCompTable here, unlike the
    // close button of the ranking reward modal.
    ctrl->btnCancel = PushButton("BtnCancel", w, 0, -250, 240, 60, "閉じる", kPlain);
    return root;
}

SceneObject* BuildRankingRewardModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("EventRankingRewardAcquireModal", parent);
    auto* ctrl = root->AddComponent<EventRankingRewardAcquireModalController>();
    // The frame gets an empty title because the text depends on the option the modal is opened
    // with.
    SceneObject* w = ModalFrame(ctrl, root, 760, 520, "");
    // The title is found by its object name, so it depends on the frame calling that child
    // "Title". The added ModalLabel gives the controller a handle for setting the text later;
    // without such a child txtTitle stays empty.
    if (SceneObject* title = w->FindChild("Title")) ctrl->txtTitle = title->AddComponent<ModalLabel>();
    ctrl->txtModalTopExplain = Label("TxtModalTopExplain", w, 0, 140, 700, 44, "", 26, kInk);
    ctrl->layoutGroupParent = Box("LayoutGroupParent", w, 0, 20, 10, 10);
    ctrl->txtModalBottomExplain = Label("TxtModalBottomExplain", w, 0, -110, 700, 80, "", 22, kInk);
    PressModalButton* close = PressModalButton::Build("BtnClose", w, 0, -210, 240, 60, "閉じる", kPlain);
    // Entering the button as CANCEL makes it known to the modal by its role. The assignment
    // replaces the whole entry, so a second cancel button has to go into the same list.
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

// ---- the event part of a quest's result ----

SceneObject* BuildResultRewardView(SceneObject* parent) {
    // The view sits on the root and the performer on a child. The root can therefore stay active
    // while the child is switched off, and the view keeps a handle for switching it on.
    SceneObject* root = Fill("ResultRewardView", parent);
    auto* view = root->AddComponent<ResultRewardView>();
    SceneObject* po = Fill("Performer", root);
    auto* p = po->AddComponent<EventType01QuestResultPerformer>();
    view->performer = p;
    Panel("Window", po, 0, 20, 720, 460, Color{0.14f, 0.12f, 0.24f, 0.92f});
    Label("Title", po, 0, 210, 600, 50, "イベント結果", 30, kGold);

    SceneObject* point = Box("CanvasPoint", po, 0, 130, 680, 70);
    // Points, coins, story and tap prompt each get their own CanvasGroup, so they can be faded in
    // one after another. A widget placed outside its group would not follow that fade.
    p->canvasPoint = point->AddComponent<CanvasGroup>();
    Label("PointLabel", point, -200, 0, 240, 50, "獲得ポイント", 24, Color::white(), TextAnchor::MiddleLeft);
    p->getPoint = Label("GetPoint", point, 150, 0, 260, 56, "", 40, Color::white(), TextAnchor::MiddleRight);
    // The two effect badges span x -130 to 50 and 70 to 250, so both fit side by side. They are
    // children of the point group and fade with it.
    SceneObject* skip = Badge("ObjSkipEffect", point, -40, -34, 180, 26, "", kDeep, 16);
    p->objSkipEffect = skip;
    p->skipEffectNumText = Label("SkipEffectNumText", skip, 0, 0, 170, 24, "", 16, Color::white());
    SceneObject* bonus = Badge("ObjSnapmemoEffect", point, 160, -34, 180, 26, "", kAccent, 16);
    p->objSnapmemoEffect = bonus;
    p->SnapmemoEffectNumText = Label("SnapmemoEffectNumText", bonus, 0, 0, 170, 24, "", 16, Color::white());

    SceneObject* coin = Box("CanvasCoin", po, 0, 30, 680, 70);
    p->canvasCoin = coin->AddComponent<CanvasGroup>();
    auto* coinPicture = Box("CoinImage", coin, -290, 0, 48, 48)->AddComponent<RawImage>();
    // The picture is decoration; with raycasts off it does not take a tap meant for something
    // else.
    coinPicture->SetRaycastTarget(false);
    p->coinImage = coinPicture;
    Label("CoinLabel", coin, -150, 0, 200, 50, "イベントコイン", 24, Color::white(), TextAnchor::MiddleLeft);
    p->getCoin = Label("GetCoin", coin, 150, 0, 260, 56, "", 40, Color::white(), TextAnchor::MiddleRight);

    SceneObject* story = Box("CanvasScenario", po, 0, -70, 680, 60);
    p->canvasScenario = story->AddComponent<CanvasGroup>();
    Badge("StoryBadge", story, -260, 0, 150, 34, "ストーリー解放", kGold, 16);
    p->unLockScenarioTitle =
        Label("UnLockScenarioTitle", story, 70, 0, 440, 40, "", 22, Color::white(), TextAnchor::MiddleLeft);

    SceneObject* tap = Box("CanvasTapScreen", po, 0, -170, 680, 50);
    p->canvasTapScreen = tap->AddComponent<CanvasGroup>();
    Label("TapPrompt", tap, 0, 0, 600, 44, "画面をタップしてください", 24, Color::white());
    // Created last under the performer and as large as the panel, so it lies over the whole result
    // and a tap anywhere counts. It has no colour and no caption.
    ButtonComponent* screenTap = PushButton("BtnScreenTap", po, 0, 0, 1200, 750, "", Color{0, 0, 0, 0});
    p->btnScreenTap = screenTap;
    // Off at first, so a tap cannot reach the result before the button is switched on.
    screenTap->object()->SetActive(false);
    // Done after the tree is complete: the result stays hidden until the performer's object is
    // activated. The tap button has its own switch and remains off even then.
    po->SetActive(false);
    return root;
}

}  // namespace

// Must run before anything asks the registry for one of these panels, rows or modals by path,
// since the path is the link between a controller's request and its builder.
void EventType01Templates::Register(TemplateRegistry& templates) {
    // The package templates of an event's bundle name their package and pages by these.
    ComponentTypes::Register<EventTopPackage>("EventTopPackage");
    ComponentTypes::Register<EventTopPackagePage>("EventTopPackagePage");
    // The strings are static because their c_str() pointers are handed over below. As locals they
    // would be destroyed on return, and a pointer kept beyond this call would dangle.
    static const std::string top = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::EVENT_01_TOP);
    static const std::string ranking = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::EVENT_01_RANKING);
    static const std::string reward = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::EVENT_01_REWARD);
    RegisterOnce(templates, top.c_str(), BuildTopPanel);
    RegisterOnce(templates, ranking.c_str(), BuildRankingPanel);
    RegisterOnce(templates, reward.c_str(), BuildRewardPanel);
    // The row names are passed as bare character pointers, so the constants behind them have to
    // end with a null character.
    RegisterOnce(templates, Parts::EVENT_RANKING_DATA_VIEW.data(), BuildRankingRow);
    RegisterOnce(templates, Parts::EVENT_POINT_REWARD_DATA_VIEW.data(), BuildPointRewardRow);
    RegisterOnce(templates, Parts::EVENT_POINT_ACHIEVED_DATA_VIEW.data(), BuildAchievedRow);
    RegisterOnce(templates, Parts::EVENT_RANKING_REWARD_DATA_VIEW.data(), BuildRankingRewardRow);
    // The two modal paths are written out here, so code that opens these modals has to use exactly
    // the same text.
    RegisterOnce(templates, "Prefabs/Modal/Event/EventPointAchievedModal", BuildAchievedModal);
    RegisterOnce(templates, "Prefabs/Modal/Event/EventRankingRewardAcquireModal", BuildRankingRewardModal);
    RegisterOnce(templates, Parts::RESULT_REWARD_VIEW.data(), BuildResultRewardView);
}
