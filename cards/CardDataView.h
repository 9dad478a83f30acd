#pragma once
// The card widgets shown wherever the game needs a card:
//  - CardDataView, the square icon: the small picture with its level plate,
//    tap and long-press areas, badges (team job, event effect, can-evolve,
//    new) and the awakening marks;
//  - CardDataViewM, the medium picture, with the signature and serial code
//    of a signed card;
//  - AlbumCardDataView, the album's icon: no default tap action and a
//    silent tap on an empty cell.
// Every Init sets its fields and then draws through the virtual argument-
// less Init, so a subclass that redraws changes all of them. After any
// Init the marks are prepared but hidden; screens switch them on.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/define/DefineAppGame.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "ui/item/ItemInfoFaces.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class LongTapContents;
class MstCardData;
class SceneObject;
class SpriteAtlasUV;
class Text;
class UserCardData;

class CardDataView : public BaseDataView, public ICardDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/CardDataView";

    Handle<GameImageView> imageView;
    Handle<ButtonComponent> btnSelect;
    Handle<LongTapContents> longTapCard;
    Handle<SceneObject> objLv;
    Handle<Text> txtLv;
    Handle<SceneObject> objEffectBadge;
    Handle<SceneObject> objEvolveBadge;
    Handle<SceneObject> objNewBadge;
    Handle<SceneObject> objMainBadge;
    Handle<SceneObject> objSubBadge;
    Handle<SpriteAtlasUV> imgEvolveIcon;
    Handle<SpriteAtlasUV> imgOverlimitIcon;
    std::shared_ptr<MstCardData> mstCard;
    std::shared_ptr<UserCardData> userCard;
    ViewAction onSelect;
    ViewAction onLongTap;

    int32_t cardId() const { return cardId_; }
    void setCardId(int32_t id) { cardId_ = id; }

    // The master row of the id (kept as it was when the table lacks it) and,
    // with useUserData, the player's record when the player owns the card.
    void Init(int32_t cardId, bool useUserData) override;
    virtual void Init(int32_t cardId, ViewAction onSelect, ViewAction onLongTap, bool useUserData);
    virtual void Init(std::shared_ptr<MstCardData> mstCardData);
    virtual void Init(std::shared_ptr<UserCardData> userCardData);
    virtual void Init(std::shared_ptr<UserCardData> userCardData, ViewAction onSelect, ViewAction onLongTap);
    // Draws the icon from the fields.
    virtual void Init();

    void SetJob(DEFINE_APP::DECK_CARD_JOB_TYPE jobType);
    // Shows the badge when the event (the first open one whose effect is
    // live, for an id below 1) lists this card among its effective cards.
    void SetEventEffectBadge(int32_t eventId);
    void SetActiveEvolveBadge(bool active);
    void SetNewBadge(bool active);
    void SetActiveLv(bool active) override;
    void SetActiveEvolveIcon(bool active);
    void SetActiveOverlimitIcon(bool active);
    void SetBtnSelectSE(DEFINE_APP::SE_ID seId);
    // Input on or off, colours unchanged; a given callback replaces onSelect.
    void SetEnableSelectBtn(bool isEnable, ViewAction callBack) override;
    void SetEnableLongTap(bool isEnable, ViewAction callBack) override;

    // With onSelect set it is called; else a card above 0 opens its detail.
    virtual void OnSelect(BaseDataView* view);
    virtual void OnLongTapCard(BaseDataView* view);

    static void RegisterTemplate(TemplateRegistry& templates);
    // The template's tree, for templates that place an icon themselves.
    static CardDataView* BuildTemplate(SceneObject* parent);
    // The drawn icon's side, for callers that scale it to their own size.
    static constexpr float kIconSize = 120;
    // The same tree with the view that `addView` puts on its root (a derived
    // cell's own component).
    static CardDataView* BuildTemplate(SceneObject* parent, const char* name,
                                       const std::function<CardDataView*(SceneObject* root)>& addView);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardDataView)

protected:
    // The common drawing of both icons; the album binds its own tap.
    void Draw(DEFINE_APP::SE_ID selectSe);
    void HideMarks();

private:
    int32_t cardId_ = 0;
};

class AlbumCardDataView : public CardDataView {
public:
    using CardDataView::Init;
    void Init() override;
    // Only the callbacks; an album cell opens nothing itself.
    void OnSelect(BaseDataView* view) override;
    void OnLongTapCard(BaseDataView* view) override;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AlbumCardDataView)
};

class CardDataViewM : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/CardDataViewM";

    Handle<GameImageView> imgCardView;
    Handle<GameImageView> imgSignView;
    Handle<Text> txtSerialCode;
    Handle<SceneObject> objSerialCode;

    void Init(const std::shared_ptr<UserCardData>& userCardData);
    // The medium picture; with a serial code also the signature (by chara
    // and rarity) and the code itself.
    void Init(int32_t cardId, int32_t rarity, int32_t charaId, int32_t illustType, const std::string& serialCode);
    void Init(const std::shared_ptr<MstCardData>& mstCardData);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(CardDataViewM)
};
