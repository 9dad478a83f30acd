#pragma once
// The rates and details of a gacha: the pick-up cards as pictures, every
// card it can give with its rate under one header per rarity, and the notes
// (a picture and a notice). A tap on a card opens its detail.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "gacha/draw/GachaDrawRules.h"

class ButtonComponent;
class GameImageView;
class Image;
class RectLayout;
class SceneObject;
class ScrollRect;
class TemplateRegistry;
class Text;

class GachaInfoModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefabPath = "Prefabs/Modal/Gacha/GachaInfoModal";
    static std::shared_ptr<GachaInfoModalDisplayOption> Make(int32_t gachaId);
    int32_t gachaId = 0;

private:
    GachaInfoModalDisplayOption() : ModalDisplayOption(kPrefabPath) {}
};

class GachaInfoModalController : public ModalController {
public:
    enum class INFO_TAB : int32_t { PICKUP = 0, LIST = 1, ATTENTION = 2 };
    static const char* TabTitle(INFO_TAB tab);

    Handle<SceneObject> normalTabObj, fewTabObj;
    std::vector<Handle<ButtonComponent>> normalTabs, fewTabs;
    Handle<RectLayout> pickUpContent, cardListContent;
    Handle<Text> cardListDescription;
    Handle<RectLayout> textGroupTransform;
    Handle<SceneObject> pickupObj, cardListObj, attentionObj;
    std::vector<Handle<ScrollRect>> scrollRectComponent;  // by tab
    int32_t cardListOffset = 50;
    Handle<GameImageView> gameImageView;
    Handle<RectLayout> layoutElement;
    Handle<Text> txtNotice;

    GachaDraw::RatesData rates;
    bool cardListBuilt = false;
    int32_t cardListRows = 0;  // rows made (headers and cards)
    INFO_TAB currentTab = INFO_TAB::LIST;

    void ApiAccessSuccess(const AppDataPtr& result);
    void OnClickTab(INFO_TAB tab);
    void OpenCardDetailModal(int32_t cardId);

    static void RegisterTemplate(TemplateRegistry& templates);

protected:
    void ViewActionPrep() override;
    void OnUpdate() override;

private:
    void CreateCardList();
    bool listWanted_ = false;
};
