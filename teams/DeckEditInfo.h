#pragma once
// The edit state of one team: working copies of its five slots, changed by
// hand edits and automatic builds while the stored team stays as the server
// last sent it. It tells whether the team differs from the stored one (by
// ids, reading the stored slots afresh) and gives the team's entry of the
// save request.

#include <cstdint>
#include <map>
#include <memory>

#include "data/tree/AppValue.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserDeckData.h"

class DeckEditInfo {
public:
    // One working slot: a copy of a stored slot, bound to the player's own
    // records, its stats recomputed after every change.
    class EditSlotInfo : public DeckSlotInfo {
    public:
        explicit EditSlotInfo(const DeckSlotInfoBase& deckSlotInfo) : DeckSlotInfo(deckSlotInfo) {}

        // Empties the slot, both cards included (also for the chara already
        // in it), and puts the chara in; 0 takes the chara off.
        void SetChara(int32_t charaId);
        // Replace one card; 0 takes it off. The sub card is bound even
        // without a main card. Neither checks ownership or duplicates: the
        // team editor does.
        void SetMainCard(int32_t mainCardId);
        void SetSubCard(int32_t subCardId);
    };
    using EditSlotMap = std::map<int32_t, std::shared_ptr<EditSlotInfo>>;

    explicit DeckEditInfo(std::shared_ptr<UserDeckData> userDeckData);

    // Whether any working slot differs from the stored slot of its number
    // in chara, main card or sub card id.
    bool isEdit() const;
    // "deck_no", then "slot{n}_chara_id", "slot{n}_main_card_id" and
    // "slot{n}_sub_card_id" of every working slot in slot order.
    AppValue GetEditDeckData() const;

    const std::shared_ptr<UserDeckData>& userDeckData() const { return userDeckData_; }
    const EditSlotMap& editSlotInfoDic() const { return editSlotInfoDic_; }
    void setEditSlotInfoDic(EditSlotMap slots) { editSlotInfoDic_ = std::move(slots); }
    int32_t deckNo() const { return deckNo_; }
    void setDeckNo(int32_t deckNo) { deckNo_ = deckNo; }

private:
    std::shared_ptr<UserDeckData> userDeckData_;
    EditSlotMap editSlotInfoDic_;
    int32_t deckNo_ = 0;
};
