#pragma once
// What a trust rank gives: the rank-up modal the notice feed opens (the
// chara's avatar or stand picture, and the stories, voices and items the
// new rank gave), one rank's reward row, and the list of every rank's
// reward with the ranks reached ticked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/template/TemplateRegistry.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "model/user/UserRewardData.h"
#include "net/notice/options/NoticeModalOptions.h"
#include "ui/list/BaseDataView.h"

class CharaStandDataView;
class IAvatarModel;
class ItemInfoView;
class MstCharaData;
class MstCharaTrustRankData;
class SceneObject;
class Text;

class UserCharaTrustRankUpDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Notice/UserCharaTrustRankUpDataView";
    static constexpr float kHeight = 92;

    Handle<ItemInfoView> itemInfoView;
    Handle<Text> itemName;
    Handle<Text> itemCount;
    Handle<SceneObject> storyIcon;
    Handle<SceneObject> voiceIcon;

    void Init(const UserCharaTrustRankUpData& entry);
};

class UserCharaTrustRankUpModalController : public ModalController {
public:
    using RankUpData = UserCharaTrustRankUpModalDisplayOption::UserCharaTrustRankUpData;
    static constexpr const char* kVoiceActionType = "closeness_up";

    Handle<SceneObject> dataView;
    Handle<CharaStandDataView> charaDataView;
    Handle<SceneObject> avatarBg;
    Handle<SceneObject> avatarParent;
    Handle<Text> message;

    std::vector<UserCharaTrustRankUpData> rankUpDataList;
    std::vector<Handle<UserCharaTrustRankUpDataView>> rows;
    std::shared_ptr<UserCharaTrustRankUpModalDisplayOption> option;
    std::shared_ptr<MstCharaData> charaData;
    IAvatarModel* avatar = nullptr;
    int32_t costumeId = 0;
    bool isNocta = false;

    // Stories, then voices, then items. A story id of 0 or without a row
    // gives an entry without a story.
    static std::vector<UserCharaTrustRankUpData> BuildList(const RankUpData& data);

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionDidAppear() override;
};

class CharaTrustRewardDataView : public BaseDataView {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Parts/Chara/CharaTrustRewardDataView";
    static constexpr float kHeight = 96;

    Handle<ItemInfoView> itemInfoView;
    Handle<SceneObject> objStoryIcon;
    Handle<SceneObject> objVoiceIcon;
    Handle<Text> txtRewardTitle;
    Handle<Text> txtRewardDescription;
    Handle<SceneObject> imgCheck;
    bool isOpen = false;

    void Init(const MstCharaTrustRankData& row, int32_t charaId);
};

class CharaTrustRewardListModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Chara/CharaTrustRewardListModal";
    static std::shared_ptr<CharaTrustRewardListModalDisplayOption> Make(int32_t charaId);
    int32_t charaId = 0;

protected:
    CharaTrustRewardListModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class CharaTrustRewardListModalController : public ModalController {
public:
    Handle<SceneObject> listComponent;
    Handle<SceneObject> viewport;
    int32_t charaId = 0;
    std::vector<Handle<CharaTrustRewardDataView>> rows;
    // The row the list is centred on: how many rows rank below the chara.
    int32_t centerIndex = 0;

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionInstantiate() override;
};
