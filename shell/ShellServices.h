#pragma once
// What the shell needs from the layers above it: the resume confirmation of a
// suspended quest run (quest), the standing picture of a character (teams),
// the room's resource caches (room), the card widget and card modals
// (cards), the stamina recovery choice (quest selection), the present box
// and missions (rewards), the news modal (the shell's menus), and the
// player-detail modal and supporter row the friend screens show (teams,
// quest). Filled only
// by the start-up wiring; until those parts exist a stand-in answers and
// says so.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/LayerServices.h"
#include "shell/friend/FriendDataViewParamList.h"

class IPreDownload;
class SceneObject;
class SupportUserParamData;

// Offers to continue a suspended quest run or to give it up.
class IResumeConfirmation {
public:
    virtual ~IResumeConfirmation() = default;
    // Opened when the break store holds a "quest_main" record.
    virtual void Show() = 0;
};

// What a screen prepared for a speaking character. The screen creates it
// empty; the balloon below fills it. fileName and cueName stay empty for a
// silent character.
struct CharaStandData {
    int32_t charaId = 0;
    int32_t cardId = 0;
    std::string fileName;
    std::string cueName;

    // Adds the stand picture (image type 1301 of cardId) and, when the voice
    // has a cue sheet, the sheet bound for the panel to a panel's
    // pre-download set; no picture without a card.
    void AddDownloads(IPreDownload& set, bool background) const;
};

// A character standing beside its speech balloon, with its voice (the friend
// top). The characters' view implements it; a screen loads the view's
// template and finds this on it (a cross cast).
class ICharaStandBalloon {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaStandBalloonDataView";
    virtual ~ICharaStandBalloon() = default;
    // Picks a character of the home favourite team and one of its lines of
    // the play and action type; the screen pre-downloads its stand picture
    // (image type 1301 of cardId) and the voice's cue sheet when fileName is
    // set.
    virtual void Init(const std::string& playType, const std::string& actionType, CharaStandData& data) = 0;
    // Shows the balloon and the picture and plays a cue name that is not
    // empty as a voice.
    virtual void ShowStandChara(int32_t charaId, const std::string& voiceCueName) = 0;
};

// A character's standing picture (the maintenance page and the movie page).
class IStandingPicture {
public:
    virtual ~IStandingPicture() = default;
    // Puts the normal standing picture (image type 1301) of `charaId` under
    // `parent`, or, for `charaId` 0, that of the card `cardId`; false when
    // none is shown.
    virtual bool Show(SceneObject* parent, int32_t charaId, int32_t cardId) = 0;
};

// The room's loaded resources; the title drops them all.
class IRoomCaches {
public:
    virtual ~IRoomCaches() = default;
    virtual int32_t Count() = 0;
    virtual void UnloadAll() = 0;
    virtual void DestroyPreloader() = 0;
};

// The card widget and the card modals the profile and the home team open.
class ICardViews {
public:
    virtual ~ICardViews() = default;
    // Shows the player's card `cardId` under `parent`, filling it.
    virtual void ShowCard(SceneObject* parent, int32_t cardId) = 0;
    // The full-screen picture of the card.
    virtual void ShowFullScreen(int32_t cardId, int32_t illustType) = 0;
    // Lists the player's cards; `onSelect` gets the chosen card id.
    virtual void ShowCardSelect(std::function<void(int32_t)> onSelect) = 0;
};

// The stamina recovery choice the header's stamina button opens.
class IStaminaRecovery {
public:
    virtual ~IStaminaRecovery() = default;
    virtual void Show() = 0;
};

// The present box (a modal) and the mission screen the home buttons open.
class IRewardScreens {
public:
    virtual ~IRewardScreens() = default;
    virtual void ShowPresentBox() = 0;
    virtual void ShowMissionTop() = 0;
};

// The news modal; `onClose` runs once it has been closed.
class INewsModal {
public:
    virtual ~INewsModal() = default;
    virtual void Show(std::function<void()> onClose) = 0;
};

// Another player's detail, offering the friend actions of the list it was
// opened from (none for a friend; apply or withdraw for a sent request or a
// suggestion by its status; approve and reject for a received request).
class IPlayerDetail {
public:
    virtual ~IPlayerDetail() = default;
    virtual void Show(const FriendDataViewParamList& param) = 0;
};

// A supporter's row as the quest's supporter list draws it, put under
// `parent` (the friend request modal).
class ISupporterRow {
public:
    virtual ~ISupporterRow() = default;
    virtual void Show(SceneObject* parent, const std::shared_ptr<SupportUserParamData>& supporter) = 0;
};

struct ShellServices : LayerServices<ShellServices> {
    IResumeConfirmation* resume = nullptr;
    IStandingPicture* standing = nullptr;
    IRoomCaches* roomCaches = nullptr;
    ICardViews* cards = nullptr;
    IStaminaRecovery* staminaRecovery = nullptr;
    IRewardScreens* rewards = nullptr;
    INewsModal* news = nullptr;
    IPlayerDetail* playerDetail = nullptr;
    ISupporterRow* supporterRow = nullptr;

    static void FillDefaults(ShellServices& s);
    std::vector<ServiceSlotInfo> Slots() const;
};
