#pragma once
// The badge feed: the latest counts and "new" lists that every good answer's
// "badge" block carries, the two read marks kept in the local store (the
// last news version seen, "INFO"; the exchange shops looked at,
// "EXCHANGE_SHOP"), the story badge from the player's story records, and the
// "badge/remove" call sent when the player opens a card or a character that
// carried a badge. Screens ask it when they draw their marks.
//
// One feed per process, never replaced (instance); the client wires it into
// the request layer. The chrome (sidebar, home screen, menu modal)
// lives in higher layers and is reached through ChromeHooks; the player's
// story records and the exchange-shop table through IBadgeSources. Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "net/access/NetServices.h"

class PanelController;
class ModalController;

enum class BadgeStoryTable : int32_t { Main = 0, Chara = 1, Event = 2 };

class IBadgeSources {
public:
    virtual ~IBadgeSources() = default;
    // Some record of the player's story table has status UNREAD (1).
    virtual bool HasUnreadStory(BadgeStoryTable table) = 0;
    // exchange_shop_id of every m_exchange_shop record open now.
    virtual std::vector<int32_t> OpenExchangeShopIds() = 0;
};

// The default sources. Exchange shops come from the stored m_exchange_shop
// table (open window: no open date or now at or after it, and no close date
// or now not after it, on the app clock). The player's story records belong
// to the user-data pack, which installs its own sources: until then this
// stand-in reports no unread story.
class DefaultBadgeSources : public IBadgeSources {
public:
    bool HasUnreadStory(BadgeStoryTable) override { return false; }
    std::vector<int32_t> OpenExchangeShopIds() override;
};

class BadgeManager : public IAccessBadgeFeed {
public:
    struct ChromeHooks {
        // Redraws the scene's sidebar badges.
        std::function<void()> sidebar;
        // Redraws the home screen's badges; given the current panel, which is HOME_TOP.
        std::function<void(PanelController*)> homeTop;
        // Redraws a menu modal's badges; answers false when the modal is not one.
        std::function<bool(ModalController*)> menuModal;
    };

    static BadgeManager& instance();

    BadgeManager();

    int32_t presentBoxCount() const { return presentBoxCount_; }
    int32_t friendApproval() const { return friendApproval_; }
    int32_t friendRequest() const { return friendRequest_; }
    int32_t missionCount() const { return missionCount_; }
    int32_t infoVersion() const { return infoVersion_; }
    const std::vector<int32_t>& cardIds() const { return cardIds_; }
    const std::vector<int32_t>& charaIds() const { return charaIds_; }
    const std::vector<int32_t>& shopBadgeIds() const { return shopBadgeIds_; }
    const std::vector<int32_t>& gachaBadgeIds() const { return gachaBadgeIds_; }

    void SetServerBadge(const AppDataPtr& badge) override;

    bool IsBadgePresentBox() const { return presentBoxCount_ > 0; }
    bool IsBadgeFriendApproval() const { return friendApproval_ > 0; }
    bool IsBadgeFriendRequest() const { return friendRequest_ > 0; }
    bool IsBadgeFriend() const { return friendApproval_ > 0 || friendRequest_ > 0; }
    bool IsBadgeMission() const { return missionCount_ > 0; }
    bool IsBadgeInfo() const;
    bool IsBadgeCard() const { return !cardIds_.empty(); }
    bool IsBadgeChara() const { return !charaIds_.empty(); }
    bool IsBadgeShop() const { return !shopBadgeIds_.empty(); }
    bool IsBadgeGacha() const { return !gachaBadgeIds_.empty(); }
    bool IsBadgeStoryMain() const;
    bool IsBadgeStoryCharacter() const;
    bool IsBadgeStoryEvent() const;
    bool IsBadgeStory() const;
    bool IsBadgeExchangeShop(int32_t exchangeShopId) const;
    bool IsBadgeExchange() const;

    // Marks the shop read (saved at once); true when it already was.
    bool ReadBadgeExchangeShop(int32_t exchangeShopId);
    void RemoveBadgePresentBox();
    void RemoveBadgeInfo();
    // When the id carries a badge: drops it at once and tells the server.
    // A failed call does not bring it back; the next badge block that still
    // holds the id does.
    void RemoveBadgeCard(int32_t cardId);
    void RemoveBadgeChara(int32_t charaId);
    void RemoveServerBadge(const std::string& badgeType, int32_t id);

    void SetChromeHooks(ChromeHooks hooks) { hooks_ = std::move(hooks); }
    // Redraws the badges of the chrome now (after a change the server's
    // badge block does not carry, such as presents just received).
    void RefreshChrome() { UpdateChrome(); }
    // Null restores the default sources.
    void SetSources(std::shared_ptr<IBadgeSources> sources);

private:
    void UpdateChrome();
    IBadgeSources& sources() const;

    int32_t presentBoxCount_ = 0;
    int32_t friendApproval_ = 0;
    int32_t friendRequest_ = 0;
    int32_t missionCount_ = 0;
    int32_t infoVersion_ = 0;
    std::vector<int32_t> cardIds_;
    std::vector<int32_t> charaIds_;
    std::vector<int32_t> shopBadgeIds_;
    std::vector<int32_t> gachaBadgeIds_;
    ChromeHooks hooks_;
    std::shared_ptr<IBadgeSources> sources_;
};
