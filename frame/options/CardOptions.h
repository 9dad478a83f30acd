#pragma once
// Page and panel options of the card screens and of the team and character
// screens.

#include <cstdint>
#include <memory>
#include <optional>

#include "frame/nav/DisplayOption.h"

class VoiceActionMap;

class CardTopPanelDisplayOption : public PanelDisplayOption {
public:
    CardTopPanelDisplayOption() = default;
    explicit CardTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_TOP; }
};

// The three views of the card list; TAB_MAX while none is chosen yet.
enum class CARD_LIST_VIEW_STATE : int32_t { VIEW_ENHANCE = 0, VIEW_AWAKENING = 1, VIEW_ALL = 2, TAB_MAX = 3 };

// A card list opened by panel id (the parameter tree) shows VIEW_ENHANCE.
class CardListPanelDisplayOption : public PanelDisplayOption {
public:
    CardListPanelDisplayOption() = default;
    explicit CardListPanelDisplayOption(CARD_LIST_VIEW_STATE viewState) : viewState(viewState) {}
    explicit CardListPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_LIST; }

    CARD_LIST_VIEW_STATE viewState = CARD_LIST_VIEW_STATE::VIEW_ENHANCE;
};

// The enhancement of one card; opened from the parameter tree it names no
// card (0).
class CardEnhancePanelDisplayOption : public PanelDisplayOption {
public:
    explicit CardEnhancePanelDisplayOption(int32_t cardId) : cardId(cardId) {}
    explicit CardEnhancePanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_ENHANCE; }
    bool isHighFrameRate() const override { return true; }

    int32_t cardId = 0;
};

// The awakening of one card; opened from the parameter tree it names no
// card (0).
class CardAwakeningPanelDisplayOption : public PanelDisplayOption {
public:
    explicit CardAwakeningPanelDisplayOption(int32_t cardId) : cardId(cardId) {}
    explicit CardAwakeningPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_AWAKENING; }

    int32_t cardId = 0;
};

class CardAlbumPanelDisplayOption : public PanelDisplayOption {
public:
    CardAlbumPanelDisplayOption() = default;
    explicit CardAlbumPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_ALBUM; }
};

// The card detail of one card, from the player's record or from the master
// row in its initial or final state; beforePanelId names the panel it was
// opened from (CARD_LIST clears the card's new badge).
class CardDetailPanelDisplayOption : public PanelDisplayOption {
public:
    // Master data shows the final state only when both flags are set.
    CardDetailPanelDisplayOption(int32_t cardId, bool useMasterData, bool isShowMaxLv, bool isShowButtons)
        : cardId(cardId),
          useMasterData(useMasterData),
          isShowMaxLv(isShowMaxLv && useMasterData),
          isShowButtons(isShowButtons) {}
    // The player's data with the buttons.
    CardDetailPanelDisplayOption(int32_t cardId, DEFINE_APP::PANEL_ID beforePanelId)
        : cardId(cardId), beforePanelId(beforePanelId) {}
    // Master data with the buttons.
    CardDetailPanelDisplayOption(int32_t cardId, bool isShowMaxLv)
        : cardId(cardId), useMasterData(true), isShowMaxLv(isShowMaxLv) {}
    // "card_id" when present; the player's data without buttons.
    explicit CardDetailPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CARD_DETAIL; }

    int32_t cardId = 0;
    bool useMasterData = false;
    bool isShowMaxLv = false;
    bool isShowButtons = true;
    DEFINE_APP::PANEL_ID beforePanelId = DEFINE_APP::PANEL_ID::NONE;
};

class CardPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::CARD; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<CardTopPanelDisplayOption>();
    }
};

class DeckEditPanelDisplayOption : public PanelDisplayOption {
public:
    DeckEditPanelDisplayOption() = default;
    // The panel it is opened from and the event whose bonus cards are
    // marked (0: none named).
    DeckEditPanelDisplayOption(DEFINE_APP::PANEL_ID prePanelId, int32_t eventId)
        : prePanelId(prePanelId), eventId(eventId) {}
    // From navigation parameters: both stay 0.
    explicit DeckEditPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::DECK_EDIT; }
    sidebarTypeEnum sidebarType() const override { return sidebarTypeEnum::CLOSE; }

    DEFINE_APP::PANEL_ID prePanelId = static_cast<DEFINE_APP::PANEL_ID>(0);
    int32_t eventId = 0;
};

class CharaTopPanelDisplayOption : public PanelDisplayOption {
public:
    CharaTopPanelDisplayOption() = default;
    explicit CharaTopPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CHARA_TOP; }
};

class CharaProfilePanelDisplayOption : public PanelDisplayOption {
public:
    CharaProfilePanelDisplayOption() = default;
    // "chara_id" when present.
    explicit CharaProfilePanelDisplayOption(const AppDataPtr& param);
    explicit CharaProfilePanelDisplayOption(int32_t id) : charaId(id) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CHARA_PROFILE; }
    bool isHighFrameRate() const override { return true; }

    std::optional<int32_t> charaId;
};

// The grow board of one chara; the profile hands in the chara's voices by
// action type (none: the releases stay silent).
class CharaGrowBoardPanelDisplayOption : public PanelDisplayOption {
public:
    CharaGrowBoardPanelDisplayOption() = default;
    CharaGrowBoardPanelDisplayOption(int32_t id, std::shared_ptr<const VoiceActionMap> voices)
        : charaId(id), voiceHash(std::move(voices)) {}
    // "chara_id" when present.
    explicit CharaGrowBoardPanelDisplayOption(const AppDataPtr& param);
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::CHARA_GROWBOARD; }
    bool isHighFrameRate() const override { return true; }

    int32_t charaId = 0;
    std::shared_ptr<const VoiceActionMap> voiceHash;
};

class CharaPageDisplayOption : public PageDisplayOption {
public:
    DEFINE_APP::PAGE_ID pageId() const override { return DEFINE_APP::PAGE_ID::CHARA; }
    std::shared_ptr<PanelDisplayOption> firstPnlDispOpt() const override {
        return std::make_shared<CharaTopPanelDisplayOption>();
    }
};
