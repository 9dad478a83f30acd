/*
 * Builds the screens that show what trust ranks give: a modal for a rank just gained, and a modal
 * listing the reward rows of one character. Master rows and the player's own records are looked up
 * by small helpers that answer null or false when there is no row, so the views decide what to
 * hide. In the rank-up modal the prep step resolves the option, character and costume, the
 * instantiate step builds the figure and the reward rows from them, and the did-appear step plays
 * animation and voice using what was left in the members. The builders at the end put together the
 * scene objects and fill the handles that the Init and ViewAction methods later read, so the
 * templates have to be registered before a modal is opened.
 */
#include "teams/chara/CharaTrustRankUp.h"

#include <algorithm>
#include <cctype>

#include "base/AppDebug.h"
#include "base/util/EnumTable.h"
#include "cards/CardViewKit.h"
#include "cards/CharaStandDataView.h"
#include "cards/CharaStandViews.h"
#include "cards/ModalViews.h"
#include "teams/chara/CharaModalKit.h"
#include "engine/core/SceneObject.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/core/FrameServices.h"
#include "model/master/MasterTables.h"
#include "model/master/story/MstStoryData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/image/GameImageView.h"
#include "teams/TeamsServices.h"
#include "ui/item/ItemInfoView.h"

namespace {

using namespace CardViewKit;

// Null covers both a missing table and a missing id. Callers fall back to an empty name in that
// case, so a title is still written for an unknown character.
std::shared_ptr<MstCharaData> FindChara(int32_t charaId) {
    auto charas = MasterTables::instance().chara();
    const auto* row = charas ? charas->Find(charaId) : nullptr;
    return row ? *row : nullptr;
}

// Null means the player does not own the character. Callers turn that into costume 0, trust rank 0
// or a reward that is not reached.
std::shared_ptr<UserCharaData> OwnedChara(int32_t charaId) {
    const auto& owned = UserDataPack::instance().chara();
    const auto it = owned.find(charaId);
    return it == owned.end() ? nullptr : it->second;
}

// Only the first occurrence is replaced, and a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    if (const auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// "{0} 親密度LV{1}達成報酬" and its kin.
std::string Format2(const std::string& pattern, const std::string& a, int32_t b) {
    // With the pattern "{0} 親密度{1}達成報酬", a name of A and a rank of 5, the inner call gives "A
    // 親密度{1}達成報酬" and the outer one "A 親密度5達成報酬".
    return Replace(Replace(pattern, "{0}", a), "{1}", std::to_string(b));
}

// The reward kind of a trust row: CHARA_STORY or CHARA_VOICE (any letter
// case), none for an item group.
std::optional<DEFINE_APP::ITEM_TYPE> RewardType(const std::string& type) {
    // An empty type is the normal mark of an item reward, so it is answered before any name
    // lookup.
    if (type.empty()) return std::nullopt;
    std::string upper = type;
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return EnumFromName<DEFINE_APP::ITEM_TYPE>(upper);
}

// Id 0 means no story and is answered without touching the table. A table that throws while being
// read is logged and treated like a missing row, so one bad table costs a story name and not the
// whole modal.
std::shared_ptr<MstStoryBaseData> FindStory(int32_t storyId) {
    if (storyId == 0) return nullptr;
    try {
        auto stories = StoryMasterTables::instance().storyChara();
        const auto* row = stories ? stories->Find(storyId) : nullptr;
        return row ? *row : nullptr;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_story_chara could not be read", e, AppDebug::LogType::Develop);
        return nullptr;
    }
}

// The lookup is left to the reward entry type: a temporary entry is built from the character and
// voice id, and the voice row it finds is returned. This way the reward list and the rank-up rows
// resolve voices by the same route.
std::shared_ptr<MstCharaVoiceData> FindVoice(int32_t charaId, const std::string& voiceId) {
    return UserCharaTrustRankUpData(charaId, voiceId).charaVoiceData();
}

// False also stands for a missing row and for a table that throws. The caller uses the answer to
// mute the rank-up voice, so an unreadable costume table leaves the voice on.
bool CostumeIsNocta(int32_t costumeId) {
    try {
        auto costumes = MasterTables::instance().charaCostume();
        const auto* costume = costumes ? costumes->Find(costumeId) : nullptr;
        return costume && *costume && (*costume)->isNocta();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_chara_costume could not be read", e, AppDebug::LogType::Develop);
        return false;
    }
}

// A vertical list of rows that scrolls, its content pinned to the top.
SceneObject* ScrollColumn(SceneObject* parent, float x, float y, float w, float h, SceneObject** viewportOut) {
    SceneObject* view = Box("ScrollView", parent, x, y, w, h);
    view->AddComponent<RectMask2D>();
    // A fully clear panel as large as the view, created before the content so that it lies beneath
    // the rows. It draws nothing; it gives a drag something to land on where no row is.
    Panel("Catcher", view, 0, 0, w, h, Color{0, 0, 0, 0}, true);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    SceneObject* content = Box("Content", view, 0, 0, w, h);
    // Pivot and anchors all sit on the top edge, so an anchored y of 0 shows the first row and a
    // positive y moves the content up by that many units. The centring in the reward list depends
    // on this.
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // The content takes the summed preferred height of its rows, so each row template needs a
    // LayoutElement with its height. The 0-to-h size given above is just the starting value.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content->rect();
    // Optional output: the rank-up modal passes null, while the reward list keeps the view because
    // it needs its height for centring.
    if (viewportOut != nullptr) *viewportOut = view;
    return content;
}

}  // namespace

// ---- one reward row of the rank-up ----------------------------------------

void UserCharaTrustRankUpDataView::Init(const UserCharaTrustRankUpData& entry) {
    // An entry is expected to carry one kind of reward. The three flags switch the icons
    // independently, but the texts follow the order item, story, voice. An entry with none of
    // them, such as a story id of 0, hides all the icons and leaves the texts as they were, which
    // is empty in a fresh row.
    const bool isItem = entry.itemInfo() != nullptr;
    const bool isStory = entry.storyBaseData() != nullptr;
    const bool isVoice = entry.charaVoiceData() != nullptr;
    if (ItemInfoView* face = itemInfoView.Get()) {
        face->object()->SetActive(isItem);
        // The item info is passed on only when it exists; for a story or voice entry the icon has
        // already been hidden above.
        if (isItem) face->Init(entry.itemInfo().get(), false);
    }
    if (SceneObject* o = storyIcon.Get()) o->SetActive(isStory);
    if (SceneObject* o = voiceIcon.Get()) o->SetActive(isVoice);
    if (isItem) {
        if (Text* t = itemName.Get()) t->SetText(entry.itemInfo()->item_name().value_or(""));
        if (Text* t = itemCount.Get()) t->SetText("×" + std::to_string(entry.itemInfo()->item_qty));
    } else if (isStory) {
        if (Text* t = itemName.Get()) t->SetText(entry.storyBaseData()->story_name);
        // The count is cleared explicitly so that a row filled a second time does not keep the
        // number of an earlier item.
        if (Text* t = itemCount.Get()) t->SetText("");
    } else if (isVoice) {
        if (Text* t = itemName.Get()) t->SetText(entry.charaVoiceData()->voice_name);
        if (Text* t = itemCount.Get()) t->SetText("");
    }
    object()->SetActive(true);
}

// ---- the rank-up modal -----------------------------------------------------

std::vector<UserCharaTrustRankUpData> UserCharaTrustRankUpModalController::BuildList(const RankUpData& data) {
    std::vector<UserCharaTrustRankUpData> list;
    for (int32_t storyId : data.charaStoryIds) {
        // The typed null pointer picks the item constructor, giving an entry without an item to
        // which the story is then attached.
        UserCharaTrustRankUpData entry(std::shared_ptr<ItemInfo>{});
        entry.setStoryBaseData(FindStory(storyId));
        // An id of 0 is skipped quietly, while a real id without a row is worth a log line. In
        // both cases the entry is still added, so the list holds one entry for each story id.
        if (!entry.storyBaseData() && storyId != 0)
            AppDebug::Log("trust reward names chara story " + std::to_string(storyId) + " that is not in the master",
                          AppDebug::LogType::Develop);
        list.push_back(std::move(entry));
    }
    for (const std::string& voiceId : data.charaVoiceIds) list.emplace_back(data.charaId, voiceId);
    for (const NoticeItemInfo& item : data.rewards) {
        // The try sits inside the loop so that an item which cannot be built is logged and left
        // out while the ones after it are still added. Unlike a missing story, a dropped item
        // leaves no entry behind.
        try {
            list.emplace_back(std::make_shared<ItemInfo>(static_cast<DEFINE_APP::ITEM_TYPE>(item.item_type),
                                                         item.item_id, item.item_qty));
        } catch (const std::exception& e) {
            AppDebug::LogDropped("trust reward item " + std::to_string(item.item_id), e, AppDebug::LogType::Develop);
        }
    }
    return list;
}

void UserCharaTrustRankUpModalController::ViewActionPrep() {
    // Everything the later steps rely on is stored here: option, charaData and costumeId. If the
    // option is not of the expected type, option stays null and the later steps skip their own
    // work but still call the base class.
    option = GetOption<UserCharaTrustRankUpModalDisplayOption>();
    if (option) {
        charaData = FindChara(option->rankUpData.charaId);
        const auto record = OwnedChara(option->rankUpData.charaId);
        // A character without a record gets costume 0. The same value is used for the preload here
        // and for the figure built in the next step, so both ask for the same costume.
        costumeId = record ? record->chara_costume_id() : 0;
        // The figure is made when the modal is built; the preload is not
        // waited for.
        if (option->rankUpData.isTrustAvatar) TeamsServices::Get().avatars->SetAvatar(costumeId, nullptr, true);
    }
    ModalController::ViewActionPrep();
}

void UserCharaTrustRankUpModalController::ViewActionInstantiate() {
    if (option) {
        const RankUpData& data = option->rankUpData;
        if (Text* t = message.Get())
            t->SetText(
                Format2("{0} 親密度LV{1}達成報酬", charaData ? charaData->charaFullName() : "", data.afterTrustRank));
        // The backdrop belongs to the avatar alone; with the stand picture it is switched off.
        if (SceneObject* bg = avatarBg.Get()) bg->SetActive(data.isTrustAvatar);
        const auto record = OwnedChara(data.charaId);
        // One of two figures is shown. With isTrustAvatar the avatar is built under avatarParent
        // and the stand picture is hidden; otherwise the stand picture is filled from the player's
        // record and shown, and avatar stays null.
        if (data.isTrustAvatar) {
            avatar =
                TeamsServices::Get().avatars->Get(AvatarInfo{data.charaId, costumeId}, avatarParent.Get(),
                                                  DEFINE_APP::LAYERS::UI, DEFINE_APP::SORTING_LAYERS::SystemModal, 51);
            // isNocta is judged by what is on screen: the costume for an avatar, the picture card
            // for a stand image. It has to be set in both branches because ViewActionDidAppear
            // reads it to decide on the voice.
            isNocta = CostumeIsNocta(costumeId);
            if (CharaStandDataView* stand = charaDataView.Get()) stand->object()->SetActive(false);
        } else {
            if (CharaStandDataView* stand = charaDataView.Get()) {
                if (record) stand->Init(record, DEFINE_APP::FILE::IMAGE_TYPE::CARD_STAND_NORMAL);
                stand->object()->SetActive(true);
            }
            auto cards = MasterTables::instance().card();
            // The card is looked up only when there is both a record and a card table; if either
            // is missing, isNocta becomes false.
            const auto* card = record && cards ? cards->Find(record->image_card_id()) : nullptr;
            isNocta = card && *card && (*card)->isNocta();
        }
        rankUpDataList = BuildList(data);
        // The handles are dropped together with the old children below, so rows never mixes
        // entries from two builds.
        rows.clear();
        SceneObject* content = dataView.Get();
        Engine* engine = Engine::current();
        if (content != nullptr && engine != nullptr) {
            content->DestroyChildren();
            for (const auto& entry : rankUpDataList) {
                auto* row = engine->templates().Instantiate<UserCharaTrustRankUpDataView>(
                    UserCharaTrustRankUpDataView::kPrefabPath, content);
                // A row that cannot be instantiated is skipped, so rows can be shorter than
                // rankUpDataList and the two must not be matched by index.
                if (row == nullptr) continue;
                row->Init(entry);
                rows.emplace_back(row);
            }
        }
    }
    // Called last and outside the option check, so that the base step runs after the content
    // exists and also runs when there is no option.
    ModalController::ViewActionInstantiate();
}

void UserCharaTrustRankUpModalController::ViewActionDidAppear() {
    ModalController::ViewActionDidAppear();
    if (!option) return;
    // avatar is set only in the avatar branch of the instantiate step, so with a stand picture
    // there is no animation. This comes before the voice check because the animation plays even
    // when the voice is muted.
    if (avatar != nullptr) avatar->SetAnimation(AvatarAnimationUnit(DEFINE_APP::AVATAR::ANIMATION::GLAD, false));
    // The voice needs both an option that asks for it and a figure that is not nocta. RandomVoice
    // may still find none, and then the modal stays silent.
    if (isNocta || !option->rankUpData.isVoice) return;
    if (auto voice = CharaStandViews::RandomVoice(option->rankUpData.charaId, "chara", kVoiceActionType))
        FrameServices::Get().audio->PlayVoice(voice->cueName);
}

// ---- one rank's reward -----------------------------------------------------

void CharaTrustRewardDataView::Init(const MstCharaTrustRankData& row, int32_t charaId) {
    const auto record = OwnedChara(charaId);
    // The rank itself counts as reached: at trust rank 5 the row for 5 is ticked and the row for 6
    // is not. A character the player does not own has no row ticked.
    isOpen = record && record->trust_rank() >= row.trust_rank;
    if (SceneObject* check = imgCheck.Get()) check->SetActive(isOpen);
    const auto chara = FindChara(charaId);
    if (Text* t = txtRewardTitle.Get())
        t->SetText(Format2("{0} 親密度{1}達成報酬", chara ? chara->charaFullName() : "", row.trust_rank));
    const auto type = RewardType(row.type);
    ItemInfoView* face = itemInfoView.Get();
    // Without a known type the reward is an item group, and a group id of 0 means there is nothing
    // to draw. This branch returns early, so the description below is written only for stories and
    // voices.
    if (!type) {
        // A rank without a group gives nothing to show.
        if (face != nullptr && row.item_group_id == 0) face->object()->SetActive(false);
        if (face != nullptr && row.item_group_id != 0) {
            face->object()->SetActive(true);
            // A group that cannot be shown is logged here, so the exception does not stop the loop
            // in the list modal that is creating the remaining rows.
            try {
                face->Init(row.item_group_id, false);
            } catch (const std::exception& e) {
                AppDebug::LogDropped("trust reward group " + std::to_string(row.item_group_id), e,
                                     AppDebug::LogType::Develop);
            }
        }
        if (SceneObject* o = objStoryIcon.Get()) o->SetActive(false);
        if (SceneObject* o = objVoiceIcon.Get()) o->SetActive(false);
        return;
    }
    if (face != nullptr) face->object()->SetActive(false);
    const bool isStory = *type == DEFINE_APP::ITEM_TYPE::CHARA_STORY;
    const bool isVoice = *type == DEFINE_APP::ITEM_TYPE::CHARA_VOICE;
    if (SceneObject* o = objStoryIcon.Get()) o->SetActive(isStory);
    if (SceneObject* o = objVoiceIcon.Get()) o->SetActive(isVoice);
    Text* description = txtRewardDescription.Get();
    if (description == nullptr) return;
    if (isStory) {
        if (auto story = FindStory(row.target_id)) description->SetText(story->story_name);
    } else if (isVoice) {
        // target_id is a number in the rank row, but voices are keyed by text, hence the
        // conversion. A story or voice that is not found leaves the description untouched.
        if (auto voice = FindVoice(charaId, std::to_string(row.target_id))) description->SetText(voice->voice_name);
    }
}

// ---- the reward list -------------------------------------------------------

std::shared_ptr<CharaTrustRewardListModalDisplayOption> CharaTrustRewardListModalDisplayOption::Make(int32_t charaId) {
    // The constructor is protected, so std::make_shared cannot reach it and the object is created
    // with new inside this member function.
    std::shared_ptr<CharaTrustRewardListModalDisplayOption> o(new CharaTrustRewardListModalDisplayOption());
    o->modalType = MODAL_TYPE::NORMAL;
    o->Setup(nullptr, nullptr);
    o->charaId = charaId;
    o->SetValue(ModalController::kTitleKey, std::string("親密度報酬一覧"));
    // One button option serves both the close button and the curtain, so tapping outside the
    // window does the same as pressing close. Its callback is empty because closing needs no
    // further work from this modal.
    auto close = std::make_shared<ModalBtnOption>(
        "閉じる", DEFINE_APP::SE_ID::CANCEL, [](const std::shared_ptr<ModalDisplayOption>&) {}, true);
    (*o->action)[BTN_TYPE::CANCEL] = close;
    (*o->action)[BTN_TYPE::CURTAIN] = close;
    close->SetModalDisplayOption(o);
    return o;
}

void CharaTrustRewardListModalController::ViewActionInstantiate() {
    auto opt = GetOption<CharaTrustRewardListModalDisplayOption>();
    charaId = opt ? opt->charaId : 0;
    // Both are reset because the loop below appends to rows and counts centerIndex up from zero.
    rows.clear();
    centerIndex = 0;
    SceneObject* content = listComponent.Get();
    Engine* engine = Engine::current();
    auto table = MasterTables::instance().charaTrustRank();
    const auto* ranks = table ? table->Find(charaId) : nullptr;
    const auto record = OwnedChara(charaId);
    // A character that is not owned counts as rank 0, so rows from rank 1 upward are not counted
    // below it and the list starts at the top.
    const int32_t rank = record ? record->trust_rank() : 0;
    if (content != nullptr && engine != nullptr && ranks != nullptr) {
        content->DestroyChildren();
        for (const auto& [r, row] : *ranks) {
            if (!row) continue;
            // Counts the rows below the current rank, which gives the index of the first row at or
            // above it as long as the rows come in ascending order. With rows for ranks 2, 4 and 6
            // and a character at rank 5 the result is 2, the row for rank 6, which is the next
            // reward to reach.
            if (row->trust_rank < rank) ++centerIndex;
            auto* view = engine->templates().Instantiate<CharaTrustRewardDataView>(
                CharaTrustRewardDataView::kPrefabPath, content);
            if (view == nullptr) continue;
            view->Init(*row, charaId);
            rows.emplace_back(view);
        }
        // Centre the list on the row at centerIndex.
        LayoutRebuilder::ForceRebuildLayoutImmediate(content->rect());
        if (SceneObject* view = viewport.Get()) {
            const float viewH = view->rect()->sizeDelta().y;
            const float rowH = CharaTrustRewardDataView::kHeight;
            const float contentH = rowH * static_cast<float>(rows.size());
            // The distance from the content's top to the middle of the chosen row, less half the
            // view. With rows of 96 and a view of 460, index 5 gives 480 + 48 - 230 = 298.
            const float top = static_cast<float>(centerIndex) * rowH + rowH / 2 - viewH / 2;
            // Keeps the content from being moved past either end. Index 0 gives -182 and becomes
            // 0; with 10 rows the limit is 960 - 460 = 500, so index 9 with 682 becomes 500. When
            // the rows are shorter than the view, the inner max makes the limit 0, which also
            // keeps the bounds of std::clamp in order.
            const float offset = std::clamp(top, 0.0f, std::max(0.0f, contentH - viewH));
            content->rect()->SetAnchoredPosition({0, offset});
        }
    }
    ModalController::ViewActionInstantiate();
}

// ---- templates -------------------------------------------------------------

namespace {

SceneObject* BuildRankUpRow(SceneObject* parent) {
    SceneObject* root = Box("UserCharaTrustRankUpDataView", parent, 0, 0, 520, UserCharaTrustRankUpDataView::kHeight);
    // The layout group that stacks the rows reads its size from this element; the plate is 6 units
    // lower than the row, which leaves a gap between neighbours.
    auto* size = root->AddComponent<LayoutElement>();
    size->preferredWidth = 520;
    size->preferredHeight = UserCharaTrustRankUpDataView::kHeight;
    auto* row = root->AddComponent<UserCharaTrustRankUpDataView>();
    Panel("Plate", root, 0, 0, 520, UserCharaTrustRankUpDataView::kHeight - 6, Color{1, 1, 1, 0.92f});
    // The item icon and the two badges share one spot on the left, which works because Init
    // switches them by the kind of reward.
    row->itemInfoView = ItemIcon(root, -210, 0, 72);
    row->storyIcon = Badge("StoryIcon", root, -210, 0, 80, 40, "ストーリー", Color{0.4f, 0.6f, 0.9f, 1}, 15);
    row->voiceIcon = Badge("VoiceIcon", root, -210, 0, 80, 40, "ボイス", Color{0.9f, 0.55f, 0.3f, 1}, 15);
    row->itemName = Label("ItemName", root, 20, 0, 300, 40, "", 22, kInk, TextAnchor::MiddleLeft);
    row->itemCount = Label("ItemCount", root, 200, 0, 100, 40, "", 22, kInk, TextAnchor::MiddleRight);
    return root;
}

SceneObject* BuildRankUpModal(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("UserCharaTrustRankUpModal", parent);
    auto* ctrl = root->AddComponent<UserCharaTrustRankUpModalController>();
    // Built before the window so that it lies behind it, covering the screen around it. Greying is
    // turned off so that its dark tint does not change while the button is disabled.
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 1000, 620, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 270, 900, 60, "", 32, kAccent);
    ctrl->txtTitle = title;
    // Left: the avatar over its backdrop, or the stand picture.
    SceneObject* bg = Panel("AvatarBg", w, -280, 10, 360, 440, Color{0.85f, 0.9f, 1, 1})->object();
    ctrl->avatarBg = bg;
    ctrl->avatarParent = Box("AvatarParent", w, -280, 0, 340, 420);
    // The stand picture comes from its own template, so it is created only when an engine is
    // running and that template is registered. It starts hidden; ViewActionInstantiate decides
    // whether it is shown, and skips it if the handle is empty.
    if (Engine* engine = Engine::current()) {
        if (auto* stand = engine->templates().Instantiate<CharaStandDataView>(CharaStandDataView::kPrefabPath, w)) {
            stand->object()->rect()->SetAnchoredPosition({-280, 0});
            stand->object()->SetActive(false);
            ctrl->charaDataView = stand;
        }
    }
    // Right: what the rank gave.
    ctrl->message = Label("Message", w, 180, 200, 560, 40, "", 24, kInk);
    ctrl->dataView = ScrollColumn(w, 180, -20, 540, 380, nullptr);
    PressModalButton* close =
        PressModalButton::Build("BtnClose", w, 180, -255, 260, 60, "閉じる", Color{0.45f, 0.45f, 0.52f, 1});
    // The table ties the built buttons to the button types under which a modal option stores its
    // actions.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

SceneObject* BuildRewardRow(SceneObject* parent) {
    constexpr float w = 520;
    SceneObject* root = Box("CharaTrustRewardDataView", parent, 0, 0, w, CharaTrustRewardDataView::kHeight);
    auto* size = root->AddComponent<LayoutElement>();
    size->preferredWidth = w;
    // This must stay equal to kHeight, since the list modal computes its scroll position from
    // kHeight and not from the laid-out rows.
    size->preferredHeight = CharaTrustRewardDataView::kHeight;
    auto* row = root->AddComponent<CharaTrustRewardDataView>();
    Panel("Plate", root, 0, 0, w, CharaTrustRewardDataView::kHeight - 6, Color{1, 1, 1, 0.92f});
    row->itemInfoView = ItemIcon(root, -205, 0, 72);
    row->objStoryIcon = Badge("ObjStoryIcon", root, -205, 0, 84, 40, "ストーリー", Color{0.4f, 0.6f, 0.9f, 1}, 15);
    row->objVoiceIcon = Badge("ObjVoiceIcon", root, -205, 0, 84, 40, "ボイス", Color{0.9f, 0.55f, 0.3f, 1}, 15);
    row->txtRewardTitle = Label("TxtRewardTitle", root, 20, 18, 320, 34, "", 20, kInk, TextAnchor::MiddleLeft);
    row->txtRewardDescription = Label("TxtRewardDescription", root, 20, -18, 320, 30, "", 18,
                                      Color{0.4f, 0.4f, 0.45f, 1}, TextAnchor::MiddleLeft);
    row->imgCheck = Badge("ImgCheck", root, 215, 0, 70, 40, "達成", Color{0.35f, 0.72f, 0.5f, 1}, 18);
    return root;
}

SceneObject* BuildRewardListModal(SceneObject* parent) {
    SceneObject* root = CharaModalKit::ModalRoot("CharaTrustRewardListModal", parent);
    auto* ctrl = root->AddComponent<CharaTrustRewardListModalController>();
    PressModalButton* curtain = PressModalButton::Build("Curtain", root, 0, 0, 1200, 750, "", Color{0, 0, 0, 0.55f});
    curtain->greyWhenDisabled = false;
    Image* window = Panel("Window", root, 0, 0, 660, 640, kPaper, true);
    SceneObject* w = window->object();
    auto* title = w->AddComponent<TextModalLabel>();
    title->text = Label("Title", w, 0, 280, 600, 60, "", 30, kInk);
    ctrl->txtTitle = title;
    SceneObject* viewport = nullptr;
    ctrl->listComponent = ScrollColumn(w, 0, 10, 560, 460, &viewport);
    // Kept for ViewActionInstantiate, which reads the view's height from it; without it the list
    // would simply stay at the top.
    ctrl->viewport = viewport;
    PressModalButton* close =
        PressModalButton::Build("BtnClose", w, 0, -270, 260, 60, "閉じる", Color{0.45f, 0.45f, 0.52f, 1});
    // These are the same two keys that CharaTrustRewardListModalDisplayOption::Make fills with its
    // shared close option.
    ctrl->BtnCompTable[BTN_TYPE::CURTAIN] = {curtain};
    ctrl->BtnCompTable[BTN_TYPE::CANCEL] = {close};
    return root;
}

}  // namespace

void UserCharaTrustRankUpModalController::RegisterTemplate(TemplateRegistry& templates) {
    // BuildRankUpModal instantiates the stand picture template while it builds the modal, so that
    // one has to be registered as well.
    CharaStandDataView::RegisterTemplate(templates);
    // The Contains checks make repeated calls harmless and keep a template that is already
    // registered under the same path.
    if (!templates.Contains(UserCharaTrustRankUpDataView::kPrefabPath))
        templates.Register(UserCharaTrustRankUpDataView::kPrefabPath, BuildRankUpRow);
    if (!templates.Contains(UserCharaTrustRankUpModalDisplayOption::kPrefabPath))
        templates.Register(UserCharaTrustRankUpModalDisplayOption::kPrefabPath, BuildRankUpModal);
}

void CharaTrustRewardListModalController::RegisterTemplate(TemplateRegistry& templates) {
    // The row template is registered along with the modal because the list instantiates it by path
    // for each reward; without it the modal would open with an empty list.
    if (!templates.Contains(CharaTrustRewardDataView::kPrefabPath))
        templates.Register(CharaTrustRewardDataView::kPrefabPath, BuildRewardRow);
    if (!templates.Contains(CharaTrustRewardListModalDisplayOption::kPrefabPath))
        templates.Register(CharaTrustRewardListModalDisplayOption::kPrefabPath, BuildRewardListModal);
}
