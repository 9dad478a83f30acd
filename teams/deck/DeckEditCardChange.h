#pragma once
// The card change modal of a team slot: the slot's current card beside the
// card that would replace it, with the slot power before and after and the
// four stats of the two cards; the after values are coloured by whether they
// rise (emerald), fall (light red) or stay (white). Only its DONE changes
// the slot.

#include <cstdint>
#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class CardDataView;
class DeckEditInfo;
class DeckSlotInfo;
class Text;
class UserCardData;

class DeckEditCardChangeDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Card/DeckEditCardChangeModal";
    static std::shared_ptr<DeckEditCardChangeDisplayOption> Make(std::shared_ptr<UserCardData> userCardData,
                                                                 int32_t editSlotNo, bool isEditMainCard,
                                                                 std::shared_ptr<DeckEditInfo> deckEditInfo);
    std::shared_ptr<DeckEditInfo> deckEditInfo;
    std::shared_ptr<UserCardData> userCardData;
    int32_t editSlotNo = 0;
    bool isEditMainCard = true;

protected:
    DeckEditCardChangeDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class DeckEditCardChangeModalController : public ModalController {
public:
    Handle<CardDataView> beforeCardDataView, afterCardDataView;
    Handle<Text> beforeSlotPowerTxt, beforeHpTxt, beforeAtkTxt, beforeDefTxt, beforeSpdTxt;
    Handle<Text> afterSlotPowerTxt, afterHpTxt, afterAtkTxt, afterDefTxt, afterSpdTxt;
    int32_t beforeSlotPower = 0, beforeHp = 0, beforeAtk = 0, beforeDef = 0, beforeSpd = 0, beforeCardId = 0;

    void ViewActionPrep() override;

    // The slot's chara power, the new card's power and the slot's other card's.
    static int32_t GetReplaceSlotPower(const DeckSlotInfo& slot, const UserCardData& card, bool isEditMainCard);
    static Color GetLabelColor(int32_t before, int32_t after);

    static void RegisterTemplate(TemplateRegistry& templates);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(DeckEditCardChangeModalController)
};
