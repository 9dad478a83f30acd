/*
 * Fetches the news, sorts it into lists and shows it as rows with a detail page. ViewActionPrep
 * sends the request; the answer passes through ApiAccessSuccess to InfoRules::Build, and
 * CreateDataView draws the resulting lists. A tap on a row or banner runs SetDetailDataList, which
 * puts the entry in infoData, and then ShowDetailDataView, which reads it from there, so that
 * order must hold. shownTab decides in which list a tapped id is looked up. The list and the
 * detail page take turns being visible, and the footer changes with them.
 */
#include "shell/news/InfoModal.h"

#include <algorithm>
#include <utility>

#include "base/AppDebug.h"
#include "data/define/DefineApp.h"
#include "data/define/DefineAppGame.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "model/master/front/FrontMasterTables.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "net/badge/BadgeManager.h"
#include "net/image/GameImageView.h"
#include "net/notice/NoticeManager.h"
#include "shell/banner/BannerDataListView.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

// ---- the entries ----

namespace {

// An entry must contain each of these keys, but the value may be empty. transition_id is not
// listed because FromData treats it as optional.
constexpr const char* kRequiredKeys[] = {"info_id",        "info_tab",     "title",     "info_category", "image1",
                                         "image2",         "image3",       "image4",    "description1",  "description2",
                                         "description3",   "description4", "os_type",   "priority",      "banner_url",
                                         "is_show_banner", "open_date",    "close_date"};

// Answers null for a null map, for a value that is not a map and for a missing key, so lookups can
// be chained without a check between them.
AppDataPtr Member(const AppDataPtr& map, const char* key) {
    return map && map->isMap() && map->ContainsKey(key) ? map->Item(key) : nullptr;
}

// A missing member, or one with no text form, becomes an empty string, which the detail page takes
// as a block to hide.
std::string TextOf(const AppDataPtr& map, const char* key) { return AppData::ToString(Member(map, key)).value_or(""); }

int32_t IntOf(const AppDataPtr& map, const char* key) { return AppData::ToInt(Member(map, key)); }

}  // namespace

// Answers an entry only when it is complete enough to be shown; otherwise nothing, with the reason
// in `why` if the caller passed one. A refusal concerns this entry alone.
std::optional<InfoModalData> InfoModalData::FromData(const AppDataPtr& element, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<InfoModalData> {
        if (why != nullptr) *why = std::move(reason);
        return std::nullopt;
    };
    if (!element || !element->isMap()) return refuse("the entry is not an object");
    // Runs before any field is read, and the reason names the first key that is missing.
    for (const char* key : kRequiredKeys)
        if (!element->ContainsKey(key)) return refuse(std::string("the entry lacks \"") + key + "\"");
    InfoModalData d;
    d.info_id = IntOf(element, "info_id");
    d.info_tab = IntOf(element, "info_tab");
    d.title = TextOf(element, "title");
    d.info_category = IntOf(element, "info_category");
    d.image_path1 = TextOf(element, "image1");
    d.image_path2 = TextOf(element, "image2");
    d.image_path3 = TextOf(element, "image3");
    d.image_path4 = TextOf(element, "image4");
    d.description1 = TextOf(element, "description1");
    d.description2 = TextOf(element, "description2");
    d.description3 = TextOf(element, "description3");
    d.description4 = TextOf(element, "description4");
    d.os_type = IntOf(element, "os_type");
    d.priority = IntOf(element, "priority");
    d.banner_url = TextOf(element, "banner_url");
    // Absent, empty or not a whole number: no destination.
    d.transition_id = element->IsInt("transition_id") ? element->GetInt("transition_id", 0) : 0;
    d.is_show_banner = IntOf(element, "is_show_banner");
    d.open_date = TextOf(element, "open_date");
    d.close_date = TextOf(element, "close_date");
    // The dates are kept both as text and parsed. The text is compared for equality when sorting,
    // the parsed values decide the order and whether the entry is shown now. If either does not
    // parse, the entry is refused, as its period cannot be judged.
    const std::optional<DateTime> open = DateTime::TryParse(d.open_date);
    const std::optional<DateTime> close = DateTime::TryParse(d.close_date);
    if (!open || !close) return refuse("the entry " + std::to_string(d.info_id) + " has a date that does not parse");
    d.openData = *open;
    d.closeData = *close;
    return d;
}

namespace InfoRules {

namespace {

// Larger priority first; equal priority and equal open-date text: larger id
// first; else the later open date first.
bool Before(int32_t pa, const std::string& oa, DateTime da, int32_t ia, int32_t pb, const std::string& ob, DateTime db,
            int32_t ib) {
    // Priority 5 comes before 3 whatever the dates. With equal priority and the same open-date
    // text, id 12 comes before id 9. Two entries alike in all of these answer false both ways, as
    // the standard sort requires.
    if (pa != pb) return pa > pb;
    if (oa == ob) return ia > ib;
    return da > db;
}

}  // namespace

// The sort is stable, so entries that tie completely keep the order in which the server sent them.
void SortInfoData(std::vector<InfoModalDataPtr>& list) {
    std::stable_sort(list.begin(), list.end(), [](const InfoModalDataPtr& a, const InfoModalDataPtr& b) {
        return Before(a->priority, a->open_date, a->openData, a->info_id, b->priority, b->open_date, b->openData,
                      b->info_id);
    });
}

// Applies the same rule through the banner accessors for priority, date text and id, while the
// parsed open date is taken from the entry itself.
void SortBannerData(std::vector<InfoModalDataPtr>& list) {
    std::stable_sort(list.begin(), list.end(), [](const InfoModalDataPtr& a, const InfoModalDataPtr& b) {
        return Before(a->basePriority(), a->baseOpenDate(), a->openData, a->baseBannerId(), b->basePriority(),
                      b->baseOpenDate(), b->openData, b->baseBannerId());
    });
}

// Splits the server's entries into the two tabs and the banner strip and sorts each list. A bad
// entry is logged and skipped without affecting the others; missing data gives three empty lists.
// `now` is passed in, so one moment is used for the whole list.
InfoLists Build(const AppDataPtr& infoData, DateTime now) {
    InfoLists lists;
    if (!infoData) return lists;
    for (const AppDataItem& element : infoData) {
        std::string why;
        std::optional<InfoModalData> entry = InfoModalData::FromData(element.value, &why);
        if (!entry) {
            AppDebug::LogWarning("a news entry was skipped: " + why, AppDebug::LogType::Develop);
            continue;
        }
        // Shown from its open time up to, not including, its close time.
        if (now < entry->openData || !(now < entry->closeData)) continue;
        // The entry is moved from here, so the lines below must read `shared` and no longer
        // `entry`.
        auto shared = std::make_shared<InfoModalData>(std::move(*entry));
        if (shared->info_tab == INFO_TAB_NORMAL_NUM) {
            lists.info.push_back(shared);
            // A banner needs the normal tab, a picture name and the flag set to 1. The entry then
            // stands in both lists as the same shared object, which lets a tapped banner be found
            // by its id among the normal news.
            if (!shared->banner_url.empty() && shared->is_show_banner == 1) lists.banner.push_back(shared);
        } else {
            // Every tab number other than the normal one ends here, not just a single value.
            lists.defect.push_back(shared);
        }
    }
    SortInfoData(lists.info);
    SortInfoData(lists.defect);
    SortBannerData(lists.banner);
    return lists;
}

std::string DateLine(const InfoModalData& entry) { return entry.openData.ToString("yyyy-MM-dd HH:mm"); }

Color TagColor(int32_t category) {
    const define_types::Color c = DEFINE_APP::INFO::GetCategoryColor(category);
    return Color(c.r, c.g, c.b, c.a);
}

// An unknown category or a table that cannot be read gives an empty name, so the tag loses its
// text but the news is still shown. Find answers a pointer to a pointer, and both are checked.
std::string TagName(int32_t category) {
    try {
        const auto* row = FrontMasterTables::instance().infoCategory()->Find(category);
        if (row != nullptr && *row != nullptr) return (*row)->name;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the news categories cannot be read", e, AppDebug::LogType::Develop);
    }
    return "";
}

}  // namespace InfoRules

// ---- the option and the service ----

std::shared_ptr<InfoModalDisplayOption> InfoModalDisplayOption::Make() {
    std::shared_ptr<InfoModalDisplayOption> o(new InfoModalDisplayOption());
    o->Setup(nullptr, nullptr);
    return o;
}

// Created on the first call and kept until the program ends, so the reference stays valid for
// every caller.
InfoNews& InfoNews::Instance() {
    static InfoNews news;
    return news;
}

// Without `onClose` the option keeps the buttons it was set up with. With it, both ways of closing
// are replaced so that each goes on to the callback. If there is no scene the news cannot open;
// that is logged and `onClose` is not called.
void InfoNews::Show(std::function<void()> onClose) {
    SceneMonoManager* scene = AppMgrs::scene();
    if (scene == nullptr) {
        AppDebug::LogError("no scene to show the news on", AppDebug::LogType::Develop);
        return;
    }
    auto option = InfoModalDisplayOption::Make();
    if (onClose) {
        // The close button and the curtain hide the modal, then go on.
        auto close = std::make_shared<ModalBtnOption>(
            "閉じる", DEFINE_APP::SE_ID::CANCEL, [onClose](const std::shared_ptr<ModalDisplayOption>&) { onClose(); },
            true);
        close->SetModalDisplayOption(option);
        // The same button option is entered for the cancel button and the curtain, and in both of
        // the option's tables, so the two ways of closing cannot behave differently.
        for (BTN_TYPE type : {BTN_TYPE::CANCEL, BTN_TYPE::CURTAIN}) {
            (*option->action)[type] = close;
            option->modalBtnOptionDic[type] = close;
        }
    }
    scene->ShowModal(option);
}

// ---- the rows and the detail ----

namespace {

// Shared by the list rows and the detail page, so a category looks the same in both. Parts that
// the template lacks are skipped.
void SetTag(Image* img, Text* txt, int32_t category) {
    if (img != nullptr) img->SetColor(InfoRules::TagColor(category));
    if (txt != nullptr) txt->SetText(InfoRules::TagName(category));
}

}  // namespace

void InfoModalDataView::Init(const InfoModalData& entry, std::function<void(int32_t)> onSelect) {
    // The id is copied because the tap comes long after this call, when the reference to the entry
    // may no longer be valid.
    const int32_t id = entry.info_id;
    if (ButtonComponent* b = btnSelect.Get())
        b->BtnInit([id, onSelect = std::move(onSelect)] {
            if (onSelect) onSelect(id);
        });
    if (Text* t = titleTxt.Get()) t->SetText(entry.title);
    if (Text* t = dayTxt.Get()) t->SetText(InfoRules::DateLine(entry));
    SetTag(tagImg.Get(), tagTxt.Get(), entry.info_category);
}

// Fills the whole detail page from one entry. Blocks without content are hidden, so the page
// closes up around what the entry really has.
void InfoModalDetailDataView::Init(const InfoModalData& entry, std::function<void(bool)> onBack) {
    if (ButtonComponent* b = btnBack.Get())
        b->BtnInit([onBack = std::move(onBack)] {
            if (onBack) onBack(true);
        });
    // All blocks are switched on first because SetText and SetImage only ever switch them off.
    // Without this, a block hidden for one entry would stay hidden for the next.
    for (const auto& o : discriptObj)
        if (SceneObject* s = o.Get()) s->SetActive(true);
    for (const auto& o : imgObj)
        if (SceneObject* s = o.Get()) s->SetActive(true);
    for (const Handle<Text>* t : {&titleTxt_1, &titleTxt_2})
        if (Text* label = t->Get()) label->SetText(entry.title);
    if (Text* t = dayTxt.Get()) t->SetText(InfoRules::DateLine(entry));
    SetTag(tagImg.Get(), tagTxt.Get(), entry.info_category);
    const std::string* texts[] = {&entry.description1, &entry.description2, &entry.description3, &entry.description4};
    for (size_t i = 0; i < 4; ++i) SetText(i, *texts[i]);
    // The banner is always the first picture.
    const std::string* images[] = {&entry.banner_url, &entry.image_path1, &entry.image_path2, &entry.image_path3,
                                   &entry.image_path4};
    for (size_t i = 0; i < 5; ++i) SetImage(i, *images[i]);
}

// Empty text hides the whole block, not just the label. A text that is present does not switch the
// block on; Init has done that already.
void InfoModalDetailDataView::SetText(size_t index, const std::string& text) {
    SceneObject* block = discriptObj[index].Get();
    if (text.empty()) {
        if (block != nullptr) block->SetActive(false);
        return;
    }
    if (Text* t = discriptTxt[index].Get()) t->SetText(text);
}

// The block is hidden when there is no file name or no view to load into. Otherwise the load is
// started and the size follows in the callback.
void InfoModalDetailDataView::SetImage(size_t index, const std::string& fileName) {
    SceneObject* block = imgObj[index].Get();
    GameImageView* view = gameImageView[index].Get();
    if (fileName.empty() || view == nullptr) {
        if (block != nullptr) block->SetActive(false);
        return;
    }
    // Pictures arrive after the view was built: each block takes its
    // picture's size once it has loaded, scaled down to the allowed width.
    Handle<GameImageView> image(view);
    // The callback holds handles and a copy of the width, not `this`: the detail page is destroyed
    // when another entry is opened, possibly while its pictures are still loading.
    Handle<LayoutElement> element = layoutElement[index];
    const float allowed = imageWidth;
    view->LoadImageName(fileName, [image, element, allowed, fileName](bool ok) {
        GameImageView* v = image.Get();
        LayoutElement* e = element.Get();
        // Logged before the check on the view, so a failed load is reported even when the page has
        // been closed.
        if (!ok) AppDebug::LogWarning("a news picture did not load: " + fileName, AppDebug::LogType::Develop);
        if (v == nullptr || e == nullptr || !ok) return;
        Vector2 size = v->textureSize;
        if (size.x <= 0 || size.y <= 0) return;
        // Both sides shrink by the same factor. With 800 allowed, a picture of 1200 x 600 becomes
        // 800 x 600 * (800 / 1200) = 400. Narrower pictures keep their size and are not enlarged.
        if (size.x > allowed) size = {allowed, size.y * (allowed / size.x)};
        // The layout element tells the column how much room to keep, and the rectangle is set to
        // the same size. The minimum height keeps the layout from squeezing the picture flat.
        e->preferredWidth = size.x;
        e->preferredHeight = size.y;
        e->minHeight = size.y;
        if (RectLayout* r = v->object()->rect()) r->SetSizeDelta(size);
    });
}

// ---- the controller ----

void InfoModalController::ViewActionPrep() {
    // The page opens before its data is there: buttons are bound and the request is queued, while
    // the list stays empty until the answer comes. The handle covers an answer that arrives after
    // the modal was closed.
    Handle<InfoModalController> self(this);
    auto tabAction = [self](INFO_TAB tab) {
        return [self, tab] {
            if (InfoModalController* c = self.Get()) c->OnClickTab(tab);
        };
    };
    // Index 0 is the normal tab and index 1 the defect tab; MarkTab relies on the same order for
    // the faces.
    if (ButtonComponent* b = tabButtons[0].Get()) b->BtnInit(tabAction(INFO_TAB::NORMAL));
    if (ButtonComponent* b = tabButtons[1].Get()) b->BtnInit(tabAction(INFO_TAB::DEFECT));
    if (ButtonComponent* b = btnTransition.Get())
        b->BtnInit([self] {
            if (InfoModalController* c = self.Get()) c->OnClickTransition();
        });
    MarkTab(INFO_TAB::NORMAL);
    // Only the "action" part of the answer is passed on. If it is missing, Member gives null and
    // the lists come out empty.
    auto access = ApiAccess::Create("info/list", AppValue(),
                                    [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
                                        if (InfoModalController* c = self.Get())
                                            c->ApiAccessSuccess(Member(answer, "action"));
                                    });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else AppDebug::LogError("no request queue for the news", AppDebug::LogType::Develop);
    // Starts on the list side with the one-button footer, the same state BackToList returns to.
    if (SceneObject* d = detailObj.Get()) d->SetActive(false);
    ShowFooter(false);
    ModalController::ViewActionPrep();
}

// All three lists are replaced together before anything is drawn, because the banners are entries
// of the normal list and are looked up there when tapped.
void InfoModalController::ApiAccessSuccess(const AppDataPtr& action) {
    InfoLists lists = InfoRules::Build(Member(action, "info_data"), AppDateTime::Now());
    infoDataList = std::move(lists.info);
    defectDataList = std::move(lists.defect);
    bannerData = std::move(lists.banner);
    loaded = true;
    CreateDataView(INFO_TAB::NORMAL);
    // The badge goes only once the list has arrived and been drawn; a request without an answer
    // leaves it on.
    BadgeManager::instance().RemoveBadgeInfo();
}

// Open modals are left out of the question because the news is one itself and would otherwise
// block its own buttons.
bool InfoModalController::Busy() const { return IsProcess(false, true, true); }

std::vector<InfoModalDataView*> InfoModalController::rows() const {
    std::vector<InfoModalDataView*> out;
    // Destroyed rows can still be among the children for a while after CreateDataView has cleared
    // them, so they are filtered out. The banner strip's holder has no row component and is not
    // counted either.
    if (SceneObject* parent = infoParent.Get())
        for (SceneObject* child : parent->children())
            if (auto* row = child->GetComponent<InfoModalDataView>(); row != nullptr && !child->isDestroyed())
                out.push_back(row);
    return out;
}

// Rebuilds the column from nothing on each call: the old children are destroyed, then the banner
// strip, if there is one, and the rows are added in list order.
void InfoModalController::CreateDataView(INFO_TAB tab) {
    SceneObject* parent = infoParent.Get();
    if (parent == nullptr) return;
    for (SceneObject* child : parent->children()) child->Destroy();
    // Set before the rows exist, so a tap on any of them is looked up in the list it was drawn
    // from.
    shownTab = tab;
    const std::vector<InfoModalDataPtr>& list = tab == INFO_TAB::DEFECT ? defectDataList : infoDataList;
    Handle<InfoModalController> self(this);
    // Used by both the rows and the banner strip. The list is hidden first, then the entry is
    // chosen, and only then is the detail page drawn from it.
    auto onTap = [self](int32_t id) {
        InfoModalController* c = self.Get();
        if (c == nullptr) return;
        if (SceneObject* o = c->infoObj.Get()) o->SetActive(false);
        c->SetDetailDataList(id);
        c->ShowDetailDataView();
    };
    // The strip appears only on the normal tab and only when there are banners. It is added before
    // the rows and so comes first in the column.
    if (tab == INFO_TAB::NORMAL && !bannerData.empty()) {
        SceneObject* holder = StartupViews::Rect("bannerObj", parent, {0, 0}, {1040, 100});
        holder->transform()->SetLocalScale({1, 1, 1});
        auto* layout = holder->AddComponent<LayoutElement>();
        // The minimum size reserves the strip's room in the column, whatever the template inside
        // asks for.
        layout->minWidth = 1040;
        layout->minHeight = 100;
        auto* strip =
            PrefabBehaviour::Load<BannerDataListView>(std::string(DEFINE_PREFAB::PARTS::BANNER::NORMAL_BANNER), holder);
        if (strip != nullptr) {
            strip->SetInsideArrow();
            // Copies the pointers under the banner interface, not the entries, so the strip shows
            // the same objects the lists hold.
            std::vector<std::shared_ptr<IBannerData>> banners(bannerData.begin(), bannerData.end());
            strip->Init(banners, onTap);
        }
    }
    for (const InfoModalDataPtr& entry : list) {
        auto* row = PrefabBehaviour::Load<InfoModalDataView>(InfoModalDataView::kPrefabPath, parent);
        // A row whose template cannot be loaded is left out and the rest are still drawn.
        if (row == nullptr) continue;
        row->Init(*entry, onTap);
        row->object()->SetActive(true);
    }
}

void InfoModalController::SetDetailDataList(int32_t infoId) {
    const std::vector<InfoModalDataPtr>& list = shownTab == INFO_TAB::DEFECT ? defectDataList : infoDataList;
    // The last entry of the id wins; an unknown id keeps the shown entry.
    for (const InfoModalDataPtr& entry : list)
        if (entry->info_id == infoId) infoData = entry;
}

// Draws the page for the entry in infoData, so SetDetailDataList has to run first. The footer is
// settled before the page is built, since it depends only on the entry's destination.
void InfoModalController::ShowDetailDataView() {
    if (SceneObject* d = detailObj.Get()) d->SetActive(true);
    std::optional<FrontTransitionRow> row;
    // Destination 0 stands for none and is not looked up. The jump button appears only if a row is
    // found, so an entry with an id missing from the table gets the one-button footer too.
    if (infoData && infoData->transition_id != 0) row = FrontMasterTables::FindTransitionRow(infoData->transition_id);
    ShowFooter(row.has_value());
    if (row) {
        std::string name;
        // The name comes from a separate read that may fail. In that case the button has no
        // caption, but the jump itself is still offered.
        try {
            if (const auto* full = FrontMasterTables::instance().frontTransition()->Find(infoData->transition_id);
                full != nullptr && *full != nullptr)
                name = (*full)->transition_name;
        } catch (const std::exception& e) {
            AppDebug::LogDropped("the jump's name cannot be read", e, AppDebug::LogType::Develop);
        }
        if (Text* t = txtTransition.Get()) t->SetText(name);
    }
    SceneObject* parent = detailParent.Get();
    if (parent == nullptr || !infoData) return;
    // The previous page is removed first, so at most one entry's page is live under the parent.
    for (SceneObject* child : parent->children()) child->Destroy();
    auto* view = PrefabBehaviour::Load<InfoModalDetailDataView>(InfoModalDetailDataView::kPrefabPath, parent);
    detailDataView = view;
    if (view == nullptr) return;
    Handle<InfoModalController> self(this);
    view->Init(*infoData, [self](bool) {
        if (InfoModalController* c = self.Get()) c->BackToList();
    });
    view->object()->SetActive(true);
    // A vertical position of 1 is the top, so a new entry is read from its beginning and not from
    // where the last one was left.
    if (ScrollRect* s = scrollRectComponent[1].Get()) s->SetNormalizedPosition({1, 1});
}

// Only switches visibility. The rows are not rebuilt, so the list comes back as it was left.
void InfoModalController::BackToList() {
    if (SceneObject* d = detailObj.Get()) d->SetActive(false);
    if (SceneObject* o = infoObj.Get()) o->SetActive(true);
    ShowFooter(false);
}

// Sets the two footers to opposite states, so they are never both visible. The two-button one is
// for entries with a destination.
void InfoModalController::ShowFooter(bool twoButtons) {
    if (SceneObject* o = objOneButton.Get()) o->SetActive(!twoButtons);
    if (SceneObject* o = objTwoButton.Get()) o->SetActive(twoButtons);
}

// Paints every face on each call, so the tab left behind loses its colour without being
// remembered. The index is read as the tab's enum value, so the faces must be stored in that
// order.
void InfoModalController::MarkTab(INFO_TAB tab) {
    for (size_t i = 0; i < tabFaces.size(); ++i)
        if (Image* face = tabFaces[i].Get())
            face->SetColor(static_cast<INFO_TAB>(i) == tab ? Color(0.36f, 0.3f, 0.55f, 1)
                                                           : Color(0.7f, 0.68f, 0.76f, 1));
}

// Also leaves the detail page when one is open: the list of the chosen tab is rebuilt and shown,
// and both scroll views go back to the top. Tapping the tab already shown does the same.
void InfoModalController::OnClickTab(INFO_TAB tab) {
    if (Busy()) return;
    CreateDataView(tab);
    MarkTab(tab);
    if (SceneObject* o = infoObj.Get()) o->SetActive(true);
    if (SceneObject* d = detailObj.Get()) d->SetActive(false);
    ShowFooter(false);
    for (const auto& s : scrollRectComponent)
        if (ScrollRect* scroll = s.Get()) scroll->SetNormalizedPosition({1, 1});
}

void InfoModalController::OnClickTransition() {
    if (Busy() || !infoData) return;
    NoticeManager::instance().ClearFriendPointNotice();
    const int32_t id = infoData->transition_id;
    // Looked up before the jump because its type is needed afterwards, when a page jump may
    // already have closed this modal. An id without a row still goes to Transition but never hides
    // the news here.
    const std::optional<FrontTransitionRow> row = FrontMasterTables::FindTransitionRow(id);
    if (AppMonoManager* app = AppMonoManager::instance()) app->Transition(id);
    // The shop opens above the news, which then steps aside; a page jump has
    // already closed every modal, a web page leaves the news open.
    if (row && row->transition_type == static_cast<int32_t>(DEFINE_APP::TRANSITION_TYPE::SHOP)) HideModal();
}
