#pragma once
// The player's teams ("user_deck"): five live slots bound to the current
// card and character records, with stat totals; and the favourite line-up
// of the home screen ("user_favorite_deck").

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "model/master/MstCardData.h"
#include "model/user/DeckSlotInfo.h"
#include "model/user/UserProperty.h"

class UserDeckData {
public:
    using SlotMap = std::map<int32_t, std::shared_ptr<DeckSlotInfo>>;

    UserDeckData() = default;
    explicit UserDeckData(const AppDataPtr& row) { SetData(row); }

    void SetData(const AppDataPtr& row);
    // Re-binds every slot to the current records and recomputes the totals.
    void UpdateData() { SetData(appData_); }
    // Power of every slot in the map, set or not.
    int32_t totalStatus() const;

    USER_PROPERTY(int32_t, deck_no, set_deck_no) = 0;
    USER_PROPERTY(std::string, name, set_name);
    USER_PROPERTY(SlotMap, slotInfoDic, set_slotInfoDic);
    USER_PROPERTY(int32_t, totalCardHp, setTotalCardHp) = 0;
    USER_PROPERTY(int32_t, totalCardAtk, setTotalCardAtk) = 0;
    USER_PROPERTY(int32_t, totalCardDef, setTotalCardDef) = 0;
    USER_PROPERTY(int32_t, totalCardSpd, setTotalCardSpd) = 0;
    USER_PROPERTY(int32_t, totalCharaHp, setTotalCharaHp) = 0;
    USER_PROPERTY(int32_t, totalCharaAtk, setTotalCharaAtk) = 0;
    USER_PROPERTY(int32_t, totalCharaDef, setTotalCharaDef) = 0;
    USER_PROPERTY(int32_t, totalCharaSpd, setTotalCharaSpd) = 0;
    USER_PROPERTY(int32_t, totalHp, setTotalHp) = 0;
    USER_PROPERTY(int32_t, totalAtk, setTotalAtk) = 0;
    USER_PROPERTY(int32_t, totalDef, setTotalDef) = 0;
    USER_PROPERTY(int32_t, totalSpd, setTotalSpd) = 0;
    USER_PROPERTY(AppDataPtr, appData, set_appData);
};

class UserFavoriteDeckData {
public:
    static constexpr int32_t FAVORITE_DECK_SLOT_LIMIT = 5;

    class SlotInfo {
    public:
        SlotInfo(int32_t cardId, int32_t homeBgId) : cardId_(cardId), homeBgId_(homeBgId) {}
        void SetData(int32_t cardId, int32_t homeBgId) {
            cardId_ = cardId;
            homeBgId_ = homeBgId;
        }
        // Plain lookup: std::out_of_range when the card row is missing.
        std::shared_ptr<MstCardData> mstCardData() const;

        USER_PROPERTY(int32_t, cardId, setCardId) = 0;
        USER_PROPERTY(int32_t, homeBgId, setHomeBgId) = 0;
    };
    using SlotMap = std::map<int32_t, std::shared_ptr<SlotInfo>>;

    UserFavoriteDeckData() = default;
    explicit UserFavoriteDeckData(const AppDataPtr& row) { SetData(row); }
    void SetData(const AppDataPtr& row);
    // The slots holding a card, in slot order; a slot without a background
    // gets the default one (2500) written into it.
    std::vector<std::shared_ptr<SlotInfo>> useSlotList();

    USER_PROPERTY(SlotMap, slotInfoDic, set_slotInfoDic);
};
