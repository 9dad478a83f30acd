#pragma once
// The card choice of a team slot: the player's cards (for a main card only
// the slot chara's), sorted and filtered with the team editor's own stored
// choice, the slot's current card with a take-off button and the team's
// other cards marked. Picking a card for a place that holds another one
// asks through the card change modal first, with this list kept open below.

#include <cstdint>
#include <functional>
#include <memory>

#include "cards/CardDataView.h"
#include "cards/CardSelectModal.h"
#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"

class ButtonComponent;
class DeckEditInfo;
class SceneObject;

class DeckEditCardSelectDisplayOption : public CardSelectModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/DeckEditCardSelectModal";

    // A sub card: any card of the player.
    static std::shared_ptr<DeckEditCardSelectDisplayOption> Make(int32_t editSlotNo,
                                                                 std::shared_ptr<DeckEditInfo> deckEditInfo,
                                                                 OnSelect onSelect, int32_t eventId,
                                                                 bool enableEventEffectBadge);
    // A main card: only the cards of charaId.
    static std::shared_ptr<DeckEditCardSelectDisplayOption> Make(int32_t charaId, int32_t editSlotNo,
                                                                 std::shared_ptr<DeckEditInfo> deckEditInfo,
                                                                 OnSelect onSelect, int32_t eventId,
                                                                 bool enableEventEffectBadge);

    int32_t charaId = 0;
    int32_t editSlotNo = 0;
    int32_t eventId = 0;
    bool enableEventEffectBadge = false;
    std::shared_ptr<DeckEditInfo> deckEditInfo;

protected:
    DeckEditCardSelectDisplayOption() : CardSelectModalDisplayOption(kPrefabPath) {}
};

// One cell of the list: the card icon with the take-off mark on the slot's
// current card, or the in-team mark on a card some slot of the team holds.
class DeckEditCardDataView : public CardDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Card/DeckEditCardDataView";
    using CellAction = std::function<void(DeckEditCardDataView*)>;

    Handle<ButtonComponent> btnCard;
    Handle<ButtonComponent> btnDetach;
    Handle<SceneObject> objDetach;
    Handle<SceneObject> objEdited;
    std::shared_ptr<UserCardData> userCardData;
    std::shared_ptr<DeckEditInfo> deckEditInfo;
    int32_t editSlotNo = 0;
    bool isEditMainCard = false;
    CellAction onSelectCell;

    using CardDataView::Init;
    void Init(std::shared_ptr<UserCardData> card, int32_t editSlotNo, bool isEditMainCard,
              std::shared_ptr<DeckEditInfo> deckEditInfo, CellAction onSelect);
    void Init() override;
    // Takes the slot's card off: the cell hands 0.
    void OnDetach();

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditCardDataView)
};

class DeckEditCardSelectModalController : public CardSelectModalController {
public:
    bool isEditMainCard = false;
    int32_t eventId = 0;
    bool isEventEffect = false;

    void CreateCardList() override;
    void OnShowCardDataView(CardDataView* icon, const std::shared_ptr<UserCardData>& record) override;
    void OnSelect(BaseDataView* icon) override;

    // The slot's current card in the edited place (0 when empty).
    int32_t CurrentCardId() const;

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditCardSelectModalController)

private:
    void OpenChangeModal(const std::shared_ptr<UserCardData>& card, int32_t cardId);
};
