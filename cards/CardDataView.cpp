/*
 * Shows a card as a square icon or a medium picture and builds the object trees those views sit
 * on. The Init overloads that take arguments store the id, the data rows and the callbacks, then
 * end in the argument-less Init, which binds the tap, draws and hides the marks; calls that switch
 * a mark on therefore belong after Init. Taps and long presses come back through the virtual
 * OnSelect and OnLongTapCard, which run the stored callbacks. The builders near the end fill the
 * handles that the drawing code reads, and the RegisterTemplate methods enter them under prefab
 * paths.
 */
#include "cards/CardDataView.h"

#include <fmt/format.h>

#include "cards/CardArt.h"
#include "cards/CardViewKit.h"
#include "cards/CardsServices.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/core/UtilComponent.h"
#include "frame/options/CardOptions.h"
#include "model/master/MasterTables.h"
#include "model/master/event/MstEventData.h"
#include "model/user/UserCardData.h"
#include "model/user/UserDataPack.h"
#include "net/atlas/SpriteAtlas.h"
#include "net/image/GameImageView.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/basic/PressAreas.h"

namespace {

using IMAGE_TYPE = DEFINE_APP::FILE::IMAGE_TYPE;

// Switches a part on or off whether its handle holds a scene object or a component. The branch is
// chosen at compile time, so the cast to Component is instantiated just for component types and
// picks that overload of SetActive.
template <class C>
void ShowPart(const Handle<C>& part, bool active) {
    if constexpr (std::is_same_v<C, SceneObject>) {
        UtilComponent::SetActive(part.Get(), active);
    } else {
        UtilComponent::SetActive(static_cast<Component*>(part.Get()), active);
    }
}

// Find yields a pointer to the table's entry, or null for an unknown id. The entry is copied out
// as a shared pointer, so callers test one result for null and share ownership of the row.
std::shared_ptr<MstCardData> MasterCard(int32_t cardId) {
    auto cards = MasterTables::instance().card();
    const auto* row = cards->Find(cardId);
    return row ? *row : nullptr;
}

// Null means the player has no record of this card, which callers treat as "not owned" and not as
// an error.
std::shared_ptr<UserCardData> OwnedCard(int32_t cardId) {
    const auto& cards = UserDataPack::instance().card();
    auto it = cards.find(cardId);
    return it == cards.end() ? nullptr : it->second;
}

// The picture's graphic: what the alpha of an empty cell applies to.
Graphic* PictureGraphic(GameImageView* view) {
    if (view == nullptr) return nullptr;
    // The raw image that receives the texture comes first; without one, a Graphic on the view's
    // own object stands in. The result can still be null, so callers check it before setting the
    // alpha.
    if (RawImage* raw = view->targetTexture.Get()) return raw;
    return view->object()->GetComponent<Graphic>();
}

}  // namespace

// ---- CardDataView ----------------------------------------------------

void CardDataView::Init(int32_t cardId, bool useUserData) {
    // The id is stored even when no master row is found. Draw works from the id and userCard and
    // does not read mstCard, so the picture is still requested in that case.
    cardId_ = cardId;
    if (auto row = MasterCard(cardId)) mstCard = row;
    if (useUserData) {
        if (auto owned = OwnedCard(cardId)) userCard = owned;
    }
    Init();
}

// Both callbacks are replaced even by empty ones, so passing empty functions clears what was set
// before. SetEnableSelectBtn and SetEnableLongTap differ here: they keep the old callback when
// given an empty one.
void CardDataView::Init(int32_t cardId, ViewAction select, ViewAction longTap, bool useUserData) {
    onSelect = std::move(select);
    onLongTap = std::move(longTap);
    Init(cardId, useUserData);
}

// A null row gives id 0, which Draw shows as an empty cell.
void CardDataView::Init(std::shared_ptr<MstCardData> mstCardData) {
    mstCard = std::move(mstCardData);
    cardId_ = mstCard ? mstCard->card_id : 0;
    Init();
}

void CardDataView::Init(std::shared_ptr<UserCardData> userCardData) {
    userCard = std::move(userCardData);
    // Reads the member because the parameter has just been moved from. A null record gives id 0
    // and so an empty cell.
    cardId_ = userCard ? userCard->card_id() : 0;
    if (auto row = MasterCard(cardId_)) mstCard = row;
    Init();
}

void CardDataView::Init(std::shared_ptr<UserCardData> userCardData, ViewAction select, ViewAction longTap) {
    // The callbacks are in place before the record is handed on, since the call below already
    // binds and draws the icon.
    onSelect = std::move(select);
    onLongTap = std::move(longTap);
    Init(std::move(userCardData));
}

void CardDataView::Init() {
    // The button is bound to the virtual OnSelect and not to the stored callback. A callback set
    // later, or an override in a subclass, thus takes effect without binding the button again.
    InitBtn(btnSelect.Get(), [](BaseDataView* v) {
        if (auto* self = dynamic_cast<CardDataView*>(v)) self->OnSelect(v);
    });
    // Draw comes before HideMarks: it gives the two awakening marks their sprites, and HideMarks
    // then switches them off whether or not Draw returned early for an empty cell.
    Draw(DEFINE_APP::SE_ID::SELECT);
    HideMarks();
}

// Draws what both icons share: tap sound, long press, picture, level and awakening sprites. It can
// run again at any time, because the empty and the filled branch both set the level plate, the
// level text and the picture's alpha.
void CardDataView::Draw(DEFINE_APP::SE_ID selectSe) {
    SetBtnSelectSE(selectSe);
    InitBtn(longTapCard.Get(), [](BaseDataView* v) {
        if (auto* self = dynamic_cast<CardDataView*>(v)) self->OnLongTapCard(v);
    });
    GameImageView* picture = imageView.Get();
    // Ids below 1 mean an empty cell. The picture is hidden by alpha 0 and its object stays
    // active; the filled branch has to set the alpha back to 1, or a reused cell would stay
    // invisible.
    if (cardId_ < 1) {
        ShowPart(objLv, false);
        if (Text* t = txtLv.Get()) t->SetText("");
        if (Graphic* g = PictureGraphic(picture)) g->SetAlpha(0);
        return;
    }
    // The illustration is the one chosen in the player's record; a card drawn without a record
    // uses type 0.
    if (picture != nullptr) picture->LoadImage(IMAGE_TYPE::CARD_S, cardId_, userCard ? userCard->illust_type() : 0);
    ShowPart(objLv, userCard != nullptr);
    // Without a record the text becomes "0", but it is not seen because the plate above it was
    // just switched off.
    if (Text* t = txtLv.Get()) t->SetText(std::to_string(userCard ? userCard->lv() : 0));
    if (Graphic* g = PictureGraphic(picture)) g->SetAlpha(1);
    // The pattern is a runtime string, so fmt checks it when this runs and throws if it does not
    // fit the integer argument. With an evolve_count of 3 the 3 goes into the name; without a
    // record it is 0.
    if (SpriteAtlasUV* mark = imgEvolveIcon.Get())
        mark->setSpriteName(fmt::format(fmt::runtime(DEFINE_APP::CARD_AWAKENING::EVOLVE_ICON_NAME),
                                        userCard ? userCard->evolve_count() : 0));
    if (SpriteAtlasUV* mark = imgOverlimitIcon.Get())
        mark->setSpriteName(fmt::format(fmt::runtime(DEFINE_APP::CARD_AWAKENING::OVERLIMIT_ICON_NAME),
                                        userCard ? userCard->overlimit_count() : 0));
}

// The new badge is left out on purpose of this list's effect: an Init does not change it, so a
// reused cell needs its own SetNewBadge call.
void CardDataView::HideMarks() {
    ShowPart(objMainBadge, false);
    ShowPart(objSubBadge, false);
    ShowPart(imgEvolveIcon, false);
    ShowPart(imgOverlimitIcon, false);
    ShowPart(objEffectBadge, false);
    ShowPart(objEvolveBadge, false);
}

// At most one of the two team badges is on afterwards; a job that is neither MAIN nor SUB turns
// both off.
void CardDataView::SetJob(DEFINE_APP::DECK_CARD_JOB_TYPE jobType) {
    ShowPart(objMainBadge, jobType == DEFINE_APP::DECK_CARD_JOB_TYPE::MAIN);
    ShowPart(objSubBadge, jobType == DEFINE_APP::DECK_CARD_JOB_TYPE::SUB);
}

void CardDataView::SetEventEffectBadge(int32_t eventId) {
    // Works in two steps: pick the event, then look for this card in that event's list. With
    // eventId 0 and open events 7 (effect off) and 9 (effect on), the loop stops at 9. With
    // eventId 7 the effect is off, so id stays 0 and the badge is hidden. openEvents must be set
    // by now, as it is dereferenced at once.
    IOpenEventSource& events = *CardsServices::Get().openEvents;
    int32_t id = 0;
    if (eventId < 1) {
        for (const ValidEventData& e : events.openEventDict()) {
            if (e.isEffectiveEnable) {
                id = e.eventId;
                break;
            }
        }
    } else if (const ValidEventData* e = events.FindOpen(eventId); e && e->isEffectiveEnable) {
        id = eventId;
    }
    if (id == 0) {
        ShowPart(objEffectBadge, false);
        return;
    }
    // A world without the effective-card table marks no card.
    decltype(EventMasterTables::instance().eventEffectiveCard()) table;
    // Reading the table may throw. The pointer then stays null, and the lookup below hides the
    // badge, so one missing table does not stop the screen from drawing.
    try {
        table = EventMasterTables::instance().eventEffectiveCard();
    } catch (const std::exception& e) {
        AppDebug::LogDropped("m_event_effective_card could not be read; no card is marked", e);
    }
    const auto* cards = table ? table->Find(id) : nullptr;
    // The result holds for the current cardId_ alone, so this has to be called again after the
    // view is given another card.
    ShowPart(objEffectBadge, cards != nullptr && cards->ContainsKey(cardId_));
}

void CardDataView::SetActiveEvolveBadge(bool active) { ShowPart(objEvolveBadge, active); }
void CardDataView::SetNewBadge(bool active) { ShowPart(objNewBadge, active); }
void CardDataView::SetActiveLv(bool active) { ShowPart(objLv, active); }
void CardDataView::SetActiveEvolveIcon(bool active) { ShowPart(imgEvolveIcon, active); }
void CardDataView::SetActiveOverlimitIcon(bool active) { ShowPart(imgOverlimitIcon, active); }

void CardDataView::SetBtnSelectSE(DEFINE_APP::SE_ID seId) {
    if (ButtonComponent* b = btnSelect.Get()) b->seId = seId;
}

void CardDataView::SetEnableSelectBtn(bool isEnable, ViewAction callBack) {
    // The qualified call runs Component's SetEnabled and bypasses the button's own version, which
    // is what keeps the colours unchanged.
    if (ButtonComponent* b = btnSelect.Get()) b->Component::SetEnabled(isEnable);
    if (callBack) onSelect = std::move(callBack);
}

void CardDataView::SetEnableLongTap(bool isEnable, ViewAction callBack) {
    if (LongTapContents* l = longTapCard.Get()) l->SetEnabled(isEnable);
    // An empty callback means "keep the current one", so a caller can toggle the input without
    // knowing what is bound.
    if (callBack) onLongTap = std::move(callBack);
}

// The stored callback takes over completely: when it is set, no detail panel opens from here.
// Without it, an empty cell ignores the tap and a card above 0 goes to its detail through the
// scene manager.
void CardDataView::OnSelect(BaseDataView* view) {
    if (onSelect) {
        onSelect(view);
        return;
    }
    if (cardId_ < 1) return;
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->Next(std::make_shared<CardDetailPanelDisplayOption>(cardId_, DEFINE_APP::PANEL_ID::NONE));
}

void CardDataView::OnLongTapCard(BaseDataView* view) {
    if (onLongTap) onLongTap(view);
}

const FieldTable& CardDataView::Fields() {
    // Built once, on the first call, and shared by all instances after that. Each entry ties a
    // field's name to its member pointer, so renaming a member means changing both halves.
    static const FieldTable table = FieldTableOf<CardDataView>("CardDataView")
                                        .Add("imageView", &CardDataView::imageView)
                                        .Add("btnSelect", &CardDataView::btnSelect)
                                        .Add("longTapCard", &CardDataView::longTapCard)
                                        .Add("objLv", &CardDataView::objLv)
                                        .Add("txtLv", &CardDataView::txtLv)
                                        .Add("objEffectBadge", &CardDataView::objEffectBadge)
                                        .Add("objEvolveBadge", &CardDataView::objEvolveBadge)
                                        .Add("objNewBadge", &CardDataView::objNewBadge)
                                        .Add("objMainBadge", &CardDataView::objMainBadge)
                                        .Add("objSubBadge", &CardDataView::objSubBadge)
                                        .Add("imgEvolveIcon", &CardDataView::imgEvolveIcon)
                                        .Add("imgOverlimitIcon", &CardDataView::imgOverlimitIcon);
    return table;
}

// ---- AlbumCardDataView -------------------------------------------------

void AlbumCardDataView::Init() {
    // This does not call the base Init, so it must bind the button itself and hide the marks
    // itself. OnSelect is overridden below without the step that opens the detail panel.
    InitBtn(btnSelect.Get(), [](BaseDataView* v) {
        if (auto* self = dynamic_cast<AlbumCardDataView*>(v)) self->OnSelect(v);
    });
    // The sound depends on the id, so cardId must be set before this runs; the inherited Init
    // overloads do that.
    Draw(cardId() < 1 ? DEFINE_APP::SE_ID::NONE : DEFINE_APP::SE_ID::SELECT);
    // NONE matches neither team badge, so this one call hides both.
    SetJob(DEFINE_APP::DECK_CARD_JOB_TYPE::NONE);
    SetActiveEvolveIcon(false);
    SetActiveOverlimitIcon(false);
    ShowPart(objEffectBadge, false);
    ShowPart(objEvolveBadge, false);
}

void AlbumCardDataView::OnSelect(BaseDataView* view) {
    if (onSelect) onSelect(view);
}

void AlbumCardDataView::OnLongTapCard(BaseDataView* view) {
    if (onLongTap) onLongTap(view);
}

const FieldTable& AlbumCardDataView::Fields() {
    static const FieldTable table = FieldTableOf<AlbumCardDataView>("AlbumCardDataView")
                                        .Add("imageView", &CardDataView::imageView)
                                        .Add("btnSelect", &CardDataView::btnSelect)
                                        .Add("longTapCard", &CardDataView::longTapCard)
                                        .Add("objLv", &CardDataView::objLv)
                                        .Add("txtLv", &CardDataView::txtLv);
    return table;
}

// ---- CardDataViewM -----------------------------------------------------

void CardDataViewM::Init(const std::shared_ptr<UserCardData>& userCardData) {
    // A null record leaves the view as it was. A missing master row gives rarity 0, and a missing
    // serial code becomes an empty string, which the next overload treats as an unsigned card.
    if (!userCardData) return;
    auto row = userCardData->mstCard();
    Init(userCardData->card_id(), row ? row->rarity : 0, userCardData->chara_id(), userCardData->illust_type(),
         userCardData->serial_code().value_or(""));
}

void CardDataViewM::Init(int32_t cardId, int32_t rarity, int32_t charaId, int32_t illustType,
                         const std::string& serialCode) {
    if (GameImageView* picture = imgCardView.Get()) picture->LoadImage(IMAGE_TYPE::CARD_M, cardId, illustType);
    // The code decides for the signature and the plate together. Both are switched off here
    // explicitly, so a view that showed a signed card before does not keep its signature.
    if (serialCode.empty()) {
        ShowPart(imgSignView, false);
        ShowPart(objSerialCode, false);
        return;
    }
    ShowPart(imgSignView, true);
    if (GameImageView* sign = imgSignView.Get()) sign->LoadImage(IMAGE_TYPE::CARD_SIGN_M, charaId, rarity);
    if (Text* t = txtSerialCode.Get()) t->SetText(serialCode);
    ShowPart(objSerialCode, true);
}

void CardDataViewM::Init(const std::shared_ptr<MstCardData>& mstCardData) {
    if (!mstCardData) return;
    // Master data belongs to no player, so it is drawn with illustration 0 and no serial code,
    // which takes the unsigned branch.
    Init(mstCardData->card_id, mstCardData->rarity, mstCardData->chara_id, 0, "");
}

const FieldTable& CardDataViewM::Fields() {
    static const FieldTable table = FieldTableOf<CardDataViewM>("CardDataViewM")
                                        .Add("imgCardView", &CardDataViewM::imgCardView)
                                        .Add("imgSignView", &CardDataViewM::imgSignView)
                                        .Add("txtSerialCode", &CardDataViewM::txtSerialCode)
                                        .Add("objSerialCode", &CardDataViewM::objSerialCode);
    return table;
}

// ---- templates -----------------------------------------------------------

namespace {

using namespace CardViewKit;

// The image ignores raycasts so that the mark does not catch taps meant for the icon's tap area.
// Just the atlas is named here; Draw supplies the sprite name.
SpriteAtlasUV* Mark(const std::string& name, SceneObject* parent, float x, float y) {
    SceneObject* o = Box(name, parent, x, y, 30, 30);
    o->AddComponent<Image>()->SetRaycastTarget(false);
    auto* uv = o->AddComponent<SpriteAtlasUV>();
    uv->atlasPathName = CardArt::kIconAtlasName;
    return uv;
}

SceneObject* BuildIconWith(SceneObject* parent, const char* name,
                           const std::function<CardDataView*(SceneObject*)>& addView) {
    // Comes first, as the marks built below refer to this atlas by name.
    CardArt::EnsureIconAtlas();
    SceneObject* root = Box(name, parent, 0, 0, CardDataView::kIconSize, CardDataView::kIconSize);
    Image* frame = root->AddComponent<Image>();
    frame->SetColor(kInk);
    // addView must return a non-null view and place it on this root: the view is dereferenced on
    // the next line, and BuildTemplate later fetches it from the root. The 112 picture inside the
    // 120 frame leaves a border of 4 on each side.
    CardDataView* view = addView(root);
    view->imageView = Picture("Image", root, 0, 0, 112, 112);
    view->objEvolveBadge = Badge("EvolveBadge", root, 30, 47, 56, 20, "開花可", kAccent, 13);
    view->objEffectBadge = Badge("EffectBadge", root, -34, 47, 48, 20, "特効", Color{0.95f, 0.6f, 0.1f, 1}, 14);
    // The main and sub badges share one position, which works because SetJob shows at most one of
    // them.
    view->objMainBadge = Badge("MainBadge", root, -30, 24, 56, 20, "メイン", Color{0.85f, 0.25f, 0.3f, 1}, 14);
    view->objSubBadge = Badge("SubBadge", root, -30, 24, 56, 20, "サブ", Color{0.25f, 0.45f, 0.85f, 1}, 14);
    view->objNewBadge = Badge("NewBadge", root, 36, 24, 44, 20, "NEW", Color{0.9f, 0.2f, 0.2f, 1}, 14);
    view->imgEvolveIcon = Mark("EvolveIcon", root, -42, -16);
    view->imgOverlimitIcon = Mark("OverlimitIcon", root, 42, -16);
    Image* plate = Panel("Lv", root, 0, -46, 112, 24, kPlate);
    view->objLv = plate->object();
    Label("LvCaption", plate->object(), -30, 0, 40, 24, "LV", 15, Color{1, 0.85f, 0.4f, 1});
    view->txtLv = Label("TxtLv", plate->object(), 18, 0, 60, 24, "", 18, Color::white(), TextAnchor::MiddleLeft);
    // One transparent area takes taps and long presses over the whole icon.
    Image* area = Panel("Tap", root, 0, 0, 120, 120, Color::clear(), true);
    view->btnSelect = area->object()->AddComponent<ButtonComponent>();
    view->longTapCard = area->object()->AddComponent<LongTapContents>();
    // A fresh icon is an empty cell until it is given a card: no marks and
    // no picture (a view that shows a slot without a chara never inits it).
    for (const Handle<SceneObject>* mark :
         {&view->objNewBadge, &view->objEvolveBadge, &view->objEffectBadge, &view->objMainBadge, &view->objSubBadge})
        mark->Get()->SetActive(false);
    // These two handles hold components, not scene objects, so they cannot join the loop above and
    // are switched off through their objects.
    view->imgEvolveIcon.Get()->object()->SetActive(false);
    view->imgOverlimitIcon.Get()->object()->SetActive(false);
    if (Graphic* g = PictureGraphic(view->imageView.Get())) g->SetAlpha(0);
    return root;
}

template <class View>
SceneObject* BuildIcon(SceneObject* parent, const char* name) {
    // The view type is the one difference between the two icons, so it is passed as a small
    // function that adds the component.
    return BuildIconWith(parent, name, [](SceneObject* root) { return root->AddComponent<View>(); });
}

SceneObject* BuildMedium(SceneObject* parent) {
    // The 288 by 388 picture leaves a border of 6 all round. Signature and serial plate start out
    // active; the view's Init decides whether they stay visible.
    SceneObject* root = Box("CardDataViewM", parent, 0, 0, 300, 400);
    root->AddComponent<Image>()->SetColor(kInk);
    auto* view = root->AddComponent<CardDataViewM>();
    view->imgCardView = Picture("CardImage", root, 0, 0, 288, 388);
    view->imgSignView = Picture("SignImage", root, 60, 130, 160, 90);
    Image* plate = Panel("SerialCode", root, 0, -176, 280, 32, kPlate);
    view->objSerialCode = plate->object();
    view->txtSerialCode = Label("TxtSerialCode", plate->object(), 0, 0, 270, 32, "", 18, Color::white());
    return root;
}

}  // namespace

CardDataView* CardDataView::BuildTemplate(SceneObject* parent) {
    return BuildIcon<CardDataView>(parent, "CardDataView")->GetComponent<CardDataView>();
}

CardDataView* CardDataView::BuildTemplate(SceneObject* parent, const char* name,
                                          const std::function<CardDataView*(SceneObject* root)>& addView) {
    return BuildIconWith(parent, name, addView)->GetComponent<CardDataView>();
}

void CardDataView::RegisterTemplate(TemplateRegistry& templates) {
    // The Contains check lets several screens call this in any order; the first registration for a
    // path stays.
    if (!templates.Contains(kPrefabPath))
        templates.Register(kPrefabPath,
                           [](SceneObject* parent) { return BuildIcon<CardDataView>(parent, "CardDataView"); });
    if (!templates.Contains("Prefabs/Parts/Card/AlbumCardDataView"))
        templates.Register("Prefabs/Parts/Card/AlbumCardDataView", [](SceneObject* parent) {
            return BuildIcon<AlbumCardDataView>(parent, "AlbumCardDataView");
        });
}

void CardDataViewM::RegisterTemplate(TemplateRegistry& templates) {
    if (!templates.Contains(kPrefabPath)) templates.Register(kPrefabPath, BuildMedium);
}
