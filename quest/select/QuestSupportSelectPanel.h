#pragma once
// The supporter selection (panel 1201): the candidates the server offers,
// friends first and then the strongest, each with its leader's picture and
// card, rank, power and last login. A tap (or the no-supporter button)
// goes on to the team selection; a long tap shows the leader's power
// detail. The tutorial runs a reduced form with the header locked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/tree/AppData.h"
#include "engine/core/Handle.h"
#include "frame/core/ITutorial.h"
#include "frame/core/PrefabBehaviour.h"
#include "frame/nav/PanelController.h"

class ButtonComponent;
class CardDataView;
class GameImageView;
class HeaderSimpleComponent;
class ItemInfoView;
class LongTapContents;
class RectLayout;
class SceneObject;
class SupportUserParamData;
class TemplateRegistry;
class Text;

class QuestSupportDataView : public PrefabBehaviour {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Quest/QuestSupportDataView";
    static constexpr float kHeight = 124;

    Handle<GameImageView> imgDataView;
    Handle<SceneObject> cardParent;
    Handle<CardDataView> cardDataView;
    Handle<Text> txtUserName;
    Handle<Text> txtLevel;
    Handle<Text> txtPower;
    Handle<Text> txtLastLogin;
    Handle<SceneObject> objImgFriend;
    Handle<ButtonComponent> btnTap;
    Handle<LongTapContents> longTap;
    std::shared_ptr<SupportUserParamData> supportUserData;

    // `longTapAction` may be empty (the tutorial).
    void Init(std::shared_ptr<SupportUserParamData> data, std::function<void()> tapAction,
              std::function<void()> longTapAction);
    void SetEventEffectTag(int32_t eventId);
};

class QuestSupportSelectPanelController : public PanelController, public ITutorial {
public:
    Handle<RectLayout> listContent;
    Handle<ButtonComponent> btnNotSelectSupport;
    Handle<Text> friendPointMessage;
    Handle<ItemInfoView> friendPointItemInfoView;

    int32_t questId = 0;
    int32_t extraSpotFreeCount = 0;
    int32_t eventId = 0;
    std::vector<std::shared_ptr<SupportUserParamData>> supportUserParamList;
    std::vector<Handle<QuestSupportDataView>> rows;
    std::string api = "quest/supporter";
    bool btnBackEnabled = true;
    bool btnHomeEnabled = true;
    Handle<HeaderSimpleComponent> headerSimpleComponent;

    // A tap on a row, or the no-supporter button (null).
    void OnSelect(const std::shared_ptr<SupportUserParamData>& support);
    void OnLongTap(const std::shared_ptr<SupportUserParamData>& support);
    // Reads the answer's "supporter_list" members in their order.
    void OnSupporterReply(const AppDataPtr& answer);

    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override { ViewActionInstantiate(); }
    void TutorialViewActionWillAppear() override;
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;

private:
    bool Busy() const;
    void OpenTeamSelection(const std::shared_ptr<SupportUserParamData>& support);
};
