/*
 * Asks the server which login bonuses were granted and shows one panel for each, in priority
 * order, before reporting that it is finished. The reply fills the manager's list, which is
 * sorted, has its backgrounds queued for download and is then consumed from the front. Each panel
 * receives a callback that leads back to the manager, so closing one opens the next. Within a
 * panel, the prep step chooses character and voice, the instantiate step fills the view and the
 * calendar, and a coroutine plays stamp, popup and closing taps. That coroutine and the per-frame
 * update share a single tap flag.
 */
#include "events/loginbonus/LoginBonus.h"

#include <algorithm>
#include <exception>

#include "base/AppDebug.h"
#include "base/util/AppRandom.h"
#include "cards/CardViewKit.h"
#include "data/define/DefineAppGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/EventsApi.h"
#include "frame/cache/Cache.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/FrameServices.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/nav/PreDownload.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCharaData.h"
#include "model/master/shop/MstShopData.h"
#include "net/access/AccessMonoManager.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/item/ItemInfoView.h"
#include "ui/text/UtilMainText.h"

namespace LB = DEFINE_APP::LOGIN_BONUS;

namespace {

void LogDevelop(const std::string& text) { AppDebug::Log(text, AppDebug::LogType::Develop); }

// A missing member and one whose value throws on conversion both come back as nullopt, so callers
// need only one check for either case.
std::optional<int32_t> IntMember(const AppDataPtr& map, const char* key) {
    AppDataPtr v = EventsApi::Member(map, key);
    if (!v) return std::nullopt;
    try {
        return v->Int();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Without an engine this returns 0, in which case a timed wait does not count down and only a tap
// ends it.
float FrameSeconds() {
    Engine* engine = Engine::current();
    return engine != nullptr ? static_cast<float>(engine->time().deltaTime()) : 0.0f;
}

void ShowPart(const Handle<SceneObject>& o, bool shown) {
    if (SceneObject* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

// ---- the granted bonus ----------------------------------------------------

std::optional<LoginBonusGrant> LoginBonusGrant::From(const AppDataPtr& entry) {
    // The id and its master row are both required. Every grant returned from here has a non-null
    // mstLoginBonusData, and SortForShow and Init dereference it without checking.
    const std::optional<int32_t> id = IntMember(entry, "login_bonus_id");
    if (!id) {
        LogDevelop("a login bonus entry without \"login_bonus_id\" is skipped");
        return std::nullopt;
    }
    std::shared_ptr<MstLoginBonusData> mst;
    try {
        if (const auto* row = ShopMasterTables::instance().loginBonus()->Find(*id)) mst = *row;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_login_bonus could not be read", e, AppDebug::LogType::Develop);
    }
    if (mst == nullptr) {
        LogDevelop("login bonus " + std::to_string(*id) + " is not in m_login_bonus: skipped");
        return std::nullopt;
    }
    LoginBonusGrant data;
    data.mstLoginBonusData = mst;
    // The granted day is optional. If the number is absent or matches no day of the master, the
    // grant is still shown, but no day becomes the stamp target and the item popup stays hidden.
    if (const std::optional<int32_t> no = IntMember(entry, "login_bonus_no")) {
        for (const auto& day : mst->itemDatas())
            if (day && day->login_bonus_no == *no) {
                data.currentLoginBonusItemData = day;
                break;
            }
    }
    data.panelId = mst->loginBonusCategory() == DEFINE_APP::LOGIN_BONUS::CATEGORY::MAIN
                       ? DEFINE_APP::PANEL_ID::LOGIN_BONUS_NORMAL
                       : DEFINE_APP::PANEL_ID::LOGIN_BONUS_SUB;
    return data;
}

// Lower priority values come first, and equal ones keep the server's order. Priorities 20, 10, 20
// become 10, then the first 20, then the second.
void LoginBonusRules::SortForShow(std::vector<LoginBonusGrant>& list) {
    std::stable_sort(list.begin(), list.end(), [](const LoginBonusGrant& a, const LoginBonusGrant& b) {
        return a.mstLoginBonusData->priority < b.mstLoginBonusData->priority;
    });
}

// A table that fails partway yields the rows gathered up to that point, since the exception is
// caught outside the loop.
std::vector<IGameDateTimeContext::LoginBonusRow> LoginBonusRules::Rows() {
    std::vector<IGameDateTimeContext::LoginBonusRow> rows;
    try {
        if (auto table = ShopMasterTables::instance().loginBonus())
            for (const auto& [id, row] : *table) {
                if (row == nullptr) continue;
                rows.push_back({row->openDateTime(), row->closeDateTime(), row->checkTimeStamp()});
            }
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_login_bonus could not be read", e, AppDebug::LogType::Develop);
    }
    return rows;
}

// ---- the manager ------------------------------------------------------------

void LoginBonusManager::Start(std::function<void()> finished) {
    // Ownership has to be shared because Initalize calls shared_from_this. Once Start returns,
    // only the callbacks that captured the manager keep it alive.
    auto manager = std::make_shared<LoginBonusManager>();
    manager->Initalize(std::move(finished));
}

void LoginBonusManager::Initalize(std::function<void()> finished) {
    auto self = shared_from_this();
    EventsApi::Send("loginbonus/check", AppValue::NewMap(), [self, finished](const AppDataPtr& action) {
        // The list must be filled before Init sorts it and collects its images. A reply without a
        // usable list leaves it empty, and the sequence then goes straight to the finished
        // callback.
        self->OnCheckReply(action);
        self->Init(finished);
    });
}

void LoginBonusManager::OnCheckReply(const AppDataPtr& action) {
    // The check time is recorded before the list is examined, so a reply that grants nothing still
    // counts as a check.
    Cache::lastCheckLoginBounusDate = AppDateTime::Now();
    AppDataPtr list = EventsApi::Member(action, "login_bonus_data");
    if (!list || !list->isArray()) return;
    for (const AppDataItem& entry : list)
        if (std::optional<LoginBonusGrant> data = LoginBonusGrant::From(entry.value))
            loginBonusDataList.push_back(std::move(*data));
}

void LoginBonusManager::Init(std::function<void()> finished) {
    finished_ = std::move(finished);
    LoginBonusRules::SortForShow(loginBonusDataList);
    auto self = shared_from_this();
    // The panels begin from the download's completion callback, which also holds the manager while
    // the images load.
    auto download =
        ResourceDownLoad::Create([self](const std::shared_ptr<ResourceDownLoad>&) { self->ShowLoginBonus(); }, true);
    for (const auto& data : loginBonusDataList)
        if (!data.mstLoginBonusData->bg_image_name.empty())
            download->AddImage(data.mstLoginBonusData->bg_image_name, DEFINE_APP::ACCESS::LOADER_TYPE::None);
    if (AccessMonoManager* access = AppMgrs::access()) {
        access->AccessKeeperSet(std::static_pointer_cast<AccessKeeper>(download),
                                DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false, nullptr);
    } else {
        // With no access manager to take the download, its completion callback is not relied on
        // and the first panel is opened directly.
        ShowLoginBonus();
    }
}

// Each call consumes one grant and passes itself on as that panel's closed callback. With grants A
// and B, the first call shows A, closing A shows B, and closing B finds the list empty and runs
// the finished callback.
void LoginBonusManager::ShowLoginBonus() {
    if (loginBonusDataList.empty()) {
        if (std::function<void()> done = std::move(finished_)) done();
        return;
    }
    // The grant leaves the list before its panel opens, so the callback that runs on closing sees
    // only the remaining ones.
    LoginBonusGrant next = std::move(loginBonusDataList.front());
    loginBonusDataList.erase(loginBonusDataList.begin());
    auto self = shared_from_this();
    auto option = std::make_shared<LoginBonusDisplayOption>(std::move(next), [self] { self->ShowLoginBonus(); });
    if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::static_pointer_cast<PanelDisplayOption>(option));
}

// ---- one day ----------------------------------------------------------------

void LoginBonusItemDataView::Init(std::shared_ptr<MstLoginBonusItemData> day, int32_t today) {
    mstLoginBonusItemData = std::move(day);
    // A null day is a valid calendar cell: it is drawn as vacant, without icon or stamp.
    if (!mstLoginBonusItemData) {
        InitVacantData();
        return;
    }
    const std::shared_ptr<ItemInfo>& item = mstLoginBonusItemData->itemInfo();
    if (item)
        CardViewKit::ShowItemIcon(itemInfoView, static_cast<int32_t>(item->item_type), item->item_id, item->item_qty,
                                  false);
    if (Text* t = numberLabel.Get()) t->SetText(std::to_string(mstLoginBonusItemData->login_bonus_no));
    if (Image* frame = numberSprite.Get()) frame->object()->SetActive(mstLoginBonusItemData->frame_type != 0);
    SetBase(item != nullptr);
    // Only earlier days are stamped here. With today at 3, days 1 and 2 carry the stamp, and day 3
    // receives it from StartGetIconAnim. With today at 0, no day numbered from 1 up is stamped.
    ShowPart(objStamp, mstLoginBonusItemData->login_bonus_no < today);
}

void LoginBonusItemDataView::InitVacantData() {
    if (ItemInfoView* icon = itemInfoView.Get()) icon->object()->SetActive(false);
    ShowPart(objStamp, false);
    SetBase(false);
}

// Both cases use the same dark colour, and a cell without an item differs only by its alpha of
// 0.4. The matching sprite name is kept in baseSpriteName.
void LoginBonusItemDataView::SetBase(bool hasItem) {
    baseSpriteName = hasItem ? kBaseBlack : kBaseVacant;
    if (Image* base = sprBase.Get())
        base->SetColor(hasItem ? Color{0.2f, 0.2f, 0.28f, 1} : Color{0.2f, 0.2f, 0.28f, 0.4f});
}

void LoginBonusItemDataView::StartGetIconAnim() {
    ShowPart(objStamp, true);
    SceneObject* stamp = objStamp.Get();
    if (stamp == nullptr) return;
    // The enlarged scale has to be set before the tween starts, so that the stamp shrinks from 2.2
    // to its normal size as if pressed onto the day.
    stamp->transform()->SetLocalScale({2.2f, 2.2f, 1});
    Tweens::DoScale(stamp->transform(), {1, 1, 1}, kStampSeconds);
    FrameServices::Get().audio->PlaySeName(LoginBonusPanelController::kStampSe);
}

void LoginBonusItemDataView::StartGetIconAnimForceEnd() {
    ShowPart(objStamp, true);
    if (SceneObject* stamp = objStamp.Get()) {
        // The tween is stopped before the final scale is written, otherwise its next step could
        // overwrite that scale. If the tween has already ended, this simply confirms the resting
        // state.
        Tweens::Kill(stamp->transform());
        stamp->transform()->SetLocalScale({1, 1, 1});
    }
}

// ---- the panel ----------------------------------------------------------------

void LoginBonusPanelController::ViewDidLoad() {
    PanelController::ViewDidLoad();
    // The button callbacks hold a handle and not a raw pointer, so a press that arrives after the
    // panel is gone does nothing.
    Handle<LoginBonusPanelController> self(this);
    auto tap = [self] {
        if (LoginBonusPanelController* c = self.Get()) c->OnTap();
    };
    if (ButtonComponent* b = btnGetItemModal.Get()) b->BtnInit(tap);
    if (ButtonComponent* b = btnLoginBonusModal.Get()) b->BtnInit(tap);
    if (ButtonComponent* b = btnSkip.Get())
        b->BtnInit([self] {
            if (LoginBonusPanelController* c = self.Get()) c->OnSkip();
        });
}

void LoginBonusPanelController::OnUpdate() {
    PanelController::OnUpdate();
    // The flag is only ever raised here, never lowered. It stays set until the coroutine consumes
    // it, so a tap is not lost if the coroutine looks at it later.
    if (SceneMonoManager* scene = AppMgrs::scene(); scene != nullptr && scene->IsScreenTap(0)) isTapScreen = true;
}

void LoginBonusPanelController::ViewActionPrep() {
    displayOption = GetOption<LoginBonusDisplayOption>();
    if (displayOption) {
        userData = displayOption->userData;
        closed = displayOption->closed;
    }
    const std::shared_ptr<MstLoginBonusData>& mst = userData.mstLoginBonusData;
    std::shared_ptr<IPreDownload> set = displayOption ? displayOption->preDownload() : nullptr;
    // A random character is picked only when the panel has a view for one. In other panels charaId
    // keeps its earlier value.
    if (charaDataView.Get() != nullptr) {
        std::vector<int32_t> ids;
        try {
            if (auto charas = MasterTables::instance().chara())
                for (const auto& [id, row] : *charas) ids.push_back(id);
        } catch (const std::exception& e) {
            AppDebug::LogDropped("m_chara could not be read", e, AppDebug::LogType::Develop);
        }
        if (!ids.empty()) charaId = ids[static_cast<size_t>(AppRandom::Range(0, static_cast<int32_t>(ids.size())))];
        // The standing picture joins the panel's own pre-download, using the same image type and
        // card id that ViewActionInstantiate later loads.
        if (charaId > 0 && set)
            if (const auto* row = MasterTables::instance().chara()->Find(charaId); row && *row)
                if (std::shared_ptr<ResourceDownLoad> keeper = set->keeper())
                    keeper->AddImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, (*row)->default_image_card_id,
                                     DEFINE_APP::ACCESS::LOADER_TYPE::None);
    }
    // A voice file named by the bonus takes precedence over the character's. In that case
    // loginBonusCharaVoiceData is not looked up, and ViewActionInstantiate uses its absence to
    // hide the balloon and play the bonus's own cue.
    const bool ownVoice = mst && !mst->voice_audio_path.empty();
    if (!ownVoice && charaId > 0) {
        loginBonusCharaVoiceData = AppVoiceManager::instance().GetLoginBonusVoiceData(charaId);
        if (loginBonusCharaVoiceData && set)
            set->AddAcb(loginBonusCharaVoiceData->file_name, IPreDownload::BIND_TEMP, true);
    }
    if (ownVoice && set) set->AddAcb(mst->voice_audio_path, IPreDownload::BIND_TEMP, true);
    // The base step runs last, when the picture and the voice files have already been added to the
    // pre-download.
    PanelController::ViewActionPrep();
}

void LoginBonusPanelController::ViewActionInstantiate() {
    const std::shared_ptr<MstLoginBonusData>& mst = userData.mstLoginBonusData;
    if (GameImageView* bg = bgImage.Get(); bg != nullptr && mst && !mst->bg_image_name.empty()) {
        // Loading finishes through a callback, so the view is looked up again through its handle
        // and fitted only if it still exists and the load succeeded.
        Handle<GameImageView> h(bg);
        bg->LoadImageName(mst->bg_image_name, [h](bool ok) {
            if (GameImageView* v = h.Get(); v != nullptr && ok) CardViewKit::FitToBox(v);
        });
    }
    if (GameImageView* stand = charaDataView.Get(); stand != nullptr && charaId > 0)
        if (const auto* row = MasterTables::instance().chara()->Find(charaId); row && *row) {
            Handle<GameImageView> h(stand);
            stand->LoadImage(DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL, (*row)->default_image_card_id,
                             [h](bool ok) {
                                 if (GameImageView* v = h.Get(); v != nullptr && ok) CardViewKit::FitToBox(v);
                             });
        }
    IAppAudio& audio = *FrameServices::Get().audio;
    // The balloon belongs to the character's line. A bonus that brings its own voice is played
    // without balloon, name or words.
    ShowPart(objVoiceBalloon, loginBonusCharaVoiceData != nullptr);
    if (loginBonusCharaVoiceData) {
        if (const auto* row = MasterTables::instance().chara()->Find(charaId); row && *row)
            if (Text* t = txtCharaName.Get()) t->SetText(UtilMain::ChangeTextFirstCharRed((*row)->charaFullName()));
        if (Text* t = txtVoice.Get()) t->SetText(loginBonusCharaVoiceData->voice_words);
        audio.PlayVoice(loginBonusCharaVoiceData->cue_name);
    } else if (mst && !mst->voice_audio_path.empty()) {
        audio.PlayVoice(mst->voice_cue_name);
    }
    BuildCalendar();
    // The prompt and the popup start hidden, and Presentation reveals them when their step comes.
    ShowPart(objTapScreenItem, false);
    ShowPart(popupObject, false);
    PanelController::ViewActionInstantiate();
}

namespace {
// The normal calendar's first day, the pitch of its days and the rows its
// area holds at full size.
constexpr Vector2 kFirstDay{-360, 120};
// Seven columns at this pitch put the day centres at x from -360 to 390, and three full-size rows
// put them at y 120, -30 and -180.
constexpr Vector2 kDayPitch{125, 150};
constexpr Vector2 kDaySize{120, 140};
constexpr float kCalendarRows = 3;
}  // namespace

void LoginBonusPanelController::BuildCalendar() {
    SceneObject* root = trnItemRoot.Get();
    const std::shared_ptr<MstLoginBonusData>& mst = userData.mstLoginBonusData;
    Engine* engine = Engine::current();
    if (root == nullptr || !mst || engine == nullptr) return;
    const int32_t today = userData.currentLoginBonusItemData ? userData.currentLoginBonusItemData->login_bonus_no : 0;
    // Days take their position and scale from the master unless the display option says the
    // calendar is normal. A panel without an option also counts as placed.
    const bool placed = !(displayOption && displayOption->isNormal());
    // The normal calendar: rows of seven from the top left, shrunk when more
    // rows than three would leave the calendar's area, so a month shows whole.
    const int32_t rows = std::max<int32_t>(1, (static_cast<int32_t>(mst->itemDatas().size()) + 6) / 7);
    // The row count is rounded up: 31 days give (31 + 6) / 7 = 5 rows and a scale of 3 / 5 = 0.6,
    // while 21 days give 3 rows and stay at full size. The minimum of one row keeps an empty
    // calendar from dividing by zero.
    const float fit = std::min(1.0f, kCalendarRows / static_cast<float>(rows));
    int32_t index = 0;
    for (const auto& day : mst->itemDatas()) {
        auto* view = engine->templates().Instantiate<LoginBonusItemDataView>(LoginBonusItemDataView::kPrefabPath, root);
        // Skipping ahead of the increment means a day whose view could not be made leaves no gap;
        // the following day takes its cell.
        if (view == nullptr) continue;
        SceneObject* copy = view->object();
        copy->SetActive(true);
        view->Init(day, today);
        if (placed && day) {
            copy->rect()->SetAnchoredPosition(day->position());
            copy->transform()->SetLocalScale(day->itemScale());
        } else if (RectLayout* r = copy->rect()) {
            const float column = static_cast<float>(index % 7), row = static_cast<float>(index / 7);
            // Shrunk below the full-size grid's top edge, centred across it.
            const float width = 6 * kDayPitch.x + kDaySize.x;
            // At scale 1 this reduces to kFirstDay plus the pitch. At 0.6 the full width is 870,
            // so column 0 lands at -420 + 174 + 36 = -210 and column 6 at 240, centred on 15 as at
            // full size. Row 0 lands at 190 - 42 = 148 and row 4 at -212.
            r->SetAnchoredPosition(
                {kFirstDay.x - kDaySize.x / 2 + width * (1 - fit) / 2 + fit * (kDaySize.x / 2 + column * kDayPitch.x),
                 kFirstDay.y + kDaySize.y / 2 - fit * (kDaySize.y / 2 + row * kDayPitch.y)});
            if (fit < 1) copy->transform()->SetLocalScale({fit, fit, 1});
        }
        // The view remembered here is the one Presentation stamps. If no day was granted, today is
        // 0, no view is chosen and the stamp steps are skipped.
        if (day && today > 0 && day->login_bonus_no == today) targetDataView = view;
        dayViews.emplace_back(view);
        ++index;
    }
}

void LoginBonusPanelController::ViewActionWillAppear() {
    StartRoutine(Presentation());
    PanelController::ViewActionWillAppear();
}

// Ends on a tap or when the time is used up, whichever comes first. With 1.3 seconds and frames of
// 0.5, the remainder goes 0.8, 0.3, -0.2 and the wait ends after three frames. A tap already
// recorded ends it without waiting a frame.
Routine LoginBonusPanelController::WaitForSecondsORTapScreen(float seconds) {
    float left = seconds;
    while (!isTapScreen && left > 0) {
        left -= FrameSeconds();
        co_await NextFrame{};
    }
    // Clearing the flag on the way out makes one tap end one wait; left set, it would cut short
    // the next one too.
    isTapScreen = false;
}

Routine LoginBonusPanelController::WaitTap() {
    auto untapped = [this] { return !isTapScreen; };
    co_await WaitWhile(untapped);
    isTapScreen = false;
}

// Runs the panel from opening to Close, recording each phase in step. A tap shortens the current
// phase and does not skip the whole sequence, since each wait consumes the tap that ended it.
Routine LoginBonusPanelController::Presentation() {
    step = Step::Opening;
    if (LoginBonusItemDataView* today = targetDataView.Get()) {
        Routine opening = WaitForSecondsORTapScreen(1.3f);
        co_await std::move(opening);
        step = Step::Stamp;
        if (LoginBonusItemDataView* v = targetDataView.Get()) v->StartGetIconAnim();
        const float length = today->GetAnimationLength();
        Routine stamping = WaitForSecondsORTapScreen(length);
        co_await std::move(stamping);
        // Reached both when the animation time has passed and when a tap cut it short. Either way
        // the stamp ends visible and at normal size.
        if (LoginBonusItemDataView* v = targetDataView.Get()) v->StartGetIconAnimForceEnd();
        step = Step::Settle;
        Routine settle = WaitForSecondsORTapScreen(2.2f);
        co_await std::move(settle);
    } else {
        Routine wait = WaitForSecondsORTapScreen(2.2f);
        co_await std::move(wait);
    }
    step = Step::Popup;
    // Without a granted day or without an item, the popup object is not shown, yet the prompt and
    // the two closing taps still follow.
    if (const auto& day = userData.currentLoginBonusItemData; day && day->itemInfo()) {
        const std::shared_ptr<ItemInfo>& item = day->itemInfo();
        CardViewKit::ShowItemIcon(popupItemInfoView, static_cast<int32_t>(item->item_type), item->item_id,
                                  item->item_qty, false);
        ShowPart(popupObject, true);
    }
    // Taps made before this point are dropped, so they cannot rush the popup's opening.
    isTapScreen = false;
    if (Animator* a = popupAnimator.Get()) {
        // The popup has just been shown: its animator enters its first state
        // on its next step.
        if (!a->GetCurrentAnimatorStateInfo(0).valid) co_await NextFrame{};
        // A tap while the popup still opens takes it to its open state at once.
        while (!isTapScreen && PopupIn(LB::ITEM_OPEN_STATE)) co_await NextFrame{};
        // The loop above ends either through a tap or because the opening state is over. The state
        // is checked again so that the animator is only pushed forward while it is still opening.
        if (isTapScreen && PopupIn(LB::ITEM_OPEN_STATE))
            a->SetInteger(std::string(LB::LOGIN_BONUS_TRIGGER), LB::ITEM_OPEN);
        isTapScreen = false;
    }
    step = Step::TapPrompt;
    ShowPart(objTapScreenItem, true);
    if (ButtonComponent* b = btnGetItemModal.Get()) b->SetEnabled(true);
    co_await NextFrame{};
    // The base step once more, now that the popup and the prompt are up.
    PanelController::ViewActionWillAppear();
    // One tap closes the popup, the next leaves the panel.
    Routine firstTap = WaitTap();
    co_await std::move(firstTap);
    step = Step::Leaving;
    if (Animator* a = popupAnimator.Get()) {
        a->SetInteger(std::string(LB::LOGIN_BONUS_TRIGGER), LB::PANEL_CLOSE);
        // Taps while the popup closes do not count as the leaving tap.
        while (PopupIn(LB::LOGIN_BONUS_PANE_ACTIVE_STATE)) co_await NextFrame{};
    } else {
        // Without an animator there is no closing motion to wait for, so the popup is hidden at
        // once.
        ShowPart(popupObject, false);
    }
    isTapScreen = false;
    Routine secondTap = WaitTap();
    co_await std::move(secondTap);
    Close();
}

// Returns false when there is no animator, so the loops that wait for a state to end cannot hang
// on a missing one.
bool LoginBonusPanelController::PopupIn(std::string_view state) const {
    const Animator* a = popupAnimator.Get();
    return a != nullptr && a->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// Leaves from whatever phase the panel is in. Should Presentation still reach its own Close
// afterwards, the guard there ignores the second call.
void LoginBonusPanelController::OnSkip() { Close(); }

void LoginBonusPanelController::Close() {
    if (closedOnce_) return;
    // The guard is set before the callback runs, so a repeated or nested call cannot advance the
    // manager twice and use up a bonus that was not shown.
    closedOnce_ = true;
    step = Step::Closed;
    // The callback runs from a local copy, because it can open the next panel and the running
    // function must not depend on this panel's member staying in place.
    if (std::function<void()> done = closed) done();
}
