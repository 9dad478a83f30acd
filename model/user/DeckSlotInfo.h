/*
 * Splits a slot into two layers: the base binds ids to character and card records, and the derived
 * class adds cached stat sums and answers the battle interface from them. Each constructor of the
 * derived class lets the base settle the records first and then runs CalculateParameters, so a new
 * slot starts with sums that match its records. Later changes made through the base alone do not
 * refresh those sums; SetAppData does both steps.
 */
#pragma once
// One team slot: a character with a main card and a sub card, resolved
// against the player's records (or holding the records it was handed, for a
// supporter), with its summed stats and power. The battle reads it through
// IBattleDeckSlotInfo.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/battle/IBattleDeckSlotInfo.h"
#include "model/user/UserCardData.h"
#include "model/user/UserProperty.h"

// Holds ids next to shared pointers to the records. The two can differ: an id stays set when its
// lookup found nothing.
class DeckSlotInfoBase {
public:
    DeckSlotInfoBase() = default;
    // A copy looked up again in the player's own data; never a follower.
    DeckSlotInfoBase(const DeckSlotInfoBase& source);
    // Assignment copies member by member, so it keeps the source's record pointers and follower
    // flag, whereas copy construction looks the ids up again. As copying is declared here, no
    // implicit move exists, and moving a slot into a new one runs the copy constructor.
    DeckSlotInfoBase& operator=(const DeckSlotInfoBase&) = default;
    virtual ~DeckSlotInfoBase() = default;
    // Deck and slot number become 0, for a slot that belongs to no deck position.
    DeckSlotInfoBase(int32_t charaId, int32_t mainCardId, int32_t subCardId);
    DeckSlotInfoBase(int32_t deckNo, int32_t slotNo, int32_t charaId, int32_t mainCardId, int32_t subCardId);
    // Takes the records as given, without consulting the player's data; null is allowed for each
    // of them.
    DeckSlotInfoBase(std::shared_ptr<UserCharaData> charaData, std::shared_ptr<UserCardData> mainCardData,
                     std::shared_ptr<UserCardData> subCardData, bool isFollower);
    DeckSlotInfoBase(int32_t deckNo, int32_t slotNo, std::shared_ptr<UserCharaData> charaData,
                     std::shared_ptr<UserCardData> mainCardData, std::shared_ptr<UserCardData> subCardData,
                     bool isFollower);

    // Refills the slot from ids: the sub card is bound only with a main card.
    void SetData(int32_t deckNo, int32_t slotNo, int32_t charaId, int32_t mainCardId, int32_t subCardId);

    // Computed from the records on each call, so it does not depend on CalculateParameters.
    int32_t slotPower() const;
    // The sub card is optional: a character and a main card are enough, and either one alone is
    // not.
    bool isSet() const { return chara_ && main_; }

    // The initializer after the macro becomes the default of the field it declares, so a
    // default-built slot has zero ids and null records.
    USER_PROPERTY(int32_t, deckNo, setDeckNo) = 0;
    USER_PROPERTY(int32_t, slotNo, setSlotNo) = 0;
    USER_PROPERTY(int32_t, charaId, setCharaId) = 0;
    USER_PROPERTY(std::shared_ptr<UserCharaData>, chara, setChara);
    USER_PROPERTY(int32_t, mainCardId, setMainCardId) = 0;
    USER_PROPERTY(std::shared_ptr<UserCardData>, main, setMain);
    USER_PROPERTY(int32_t, subCardId, setSubCardId) = 0;
    USER_PROPERTY(std::shared_ptr<UserCardData>, sub, setSub);
    // Becomes true only through a constructor that takes records, the setter or assignment;
    // SetData never changes it.
    USER_PROPERTY(bool, isFollower, setIsFollower) = false;
};

// The cached sums are plain fields, so code that swaps a record or calls SetData directly must
// call CalculateParameters before reading them.
class DeckSlotInfo : public DeckSlotInfoBase, public IBattleDeckSlotInfo {
public:
    DeckSlotInfo() { CalculateParameters(); }
    // Not explicit, so a plain base slot converts to a DeckSlotInfo wherever one is expected, with
    // a fresh lookup and fresh sums.
    DeckSlotInfo(const DeckSlotInfoBase& source) : DeckSlotInfoBase(source) { CalculateParameters(); }
    // Written out because a generated copy would take the source's sums while the base looks the
    // records up anew, and the two could disagree.
    DeckSlotInfo(const DeckSlotInfo& source) : DeckSlotInfoBase(source), IBattleDeckSlotInfo() {
        CalculateParameters();
    }
    DeckSlotInfo& operator=(const DeckSlotInfo&) = default;
    DeckSlotInfo(int32_t charaId, int32_t mainCardId, int32_t subCardId)
        : DeckSlotInfoBase(charaId, mainCardId, subCardId) {
        CalculateParameters();
    }
    DeckSlotInfo(int32_t deckNo, int32_t slotNo, int32_t charaId, int32_t mainCardId, int32_t subCardId)
        : DeckSlotInfoBase(deckNo, slotNo, charaId, mainCardId, subCardId) {
        CalculateParameters();
    }
    // The sums come from the handed records themselves, so a supporter's levels and bonuses count,
    // not those of the player's own cards.
    DeckSlotInfo(std::shared_ptr<UserCharaData> charaData, std::shared_ptr<UserCardData> mainCardData,
                 std::shared_ptr<UserCardData> subCardData, bool isFollower)
        : DeckSlotInfoBase(std::move(charaData), std::move(mainCardData), std::move(subCardData), isFollower) {
        CalculateParameters();
    }
    DeckSlotInfo(int32_t deckNo, int32_t slotNo, std::shared_ptr<UserCharaData> charaData,
                 std::shared_ptr<UserCardData> mainCardData, std::shared_ptr<UserCardData> subCardData, bool isFollower)
        : DeckSlotInfoBase(deckNo, slotNo, std::move(charaData), std::move(mainCardData), std::move(subCardData),
                           isFollower) {
        CalculateParameters();
    }

    void SetAppData(int32_t deckNo, int32_t slotNo, int32_t charaId, int32_t mainCardId, int32_t subCardId);
    void CalculateParameters();

    // A slot with only a character is empty by this test, yet its base stats may be non-zero,
    // since the sums ask for a character alone.
    bool isEmpty() const override { return !isSet(); }
    std::string contentName() const override;
    int32_t baseHp() const override { return slotHp_; }
    int32_t baseAtk() const override { return slotAtk_; }
    int32_t baseDef() const override { return slotDef_; }
    int32_t baseSpd() const override { return slotSpd_; }
    DEFINE_APP::COMMON::ATTRIBUTE attribute() const override;
    std::vector<BattleSkillInfo> passiveSkillInfos() const override;
    std::vector<BattleSkillInfo> activeSkillInfos() const override;

    // The two cards' stats without the character's bonus; all four are 0 when there is no
    // character.
    USER_PROPERTY(int32_t, cardHp, setCardHp) = 0;
    USER_PROPERTY(int32_t, cardAtk, setCardAtk) = 0;
    USER_PROPERTY(int32_t, cardDef, setCardDef) = 0;
    USER_PROPERTY(int32_t, cardSpd, setCardSpd) = 0;
    // The card sums plus the character's up_ values; these are what baseHp and its siblings report
    // to the battle.
    USER_PROPERTY(int32_t, slotHp, setSlotHp) = 0;
    USER_PROPERTY(int32_t, slotAtk, setSlotAtk) = 0;
    USER_PROPERTY(int32_t, slotDef, setSlotDef) = 0;
    USER_PROPERTY(int32_t, slotSpd, setSlotSpd) = 0;
};
