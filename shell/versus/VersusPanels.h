#pragma once
// The versus page (1400): a walk-through of a player-against-player mode
// whose game logic does not exist yet. Six panels and one modal only move
// between each other and show fixed dialogs; nothing is sent to the server
// and nothing is given. The "result" carries 30 points in the navigation
// request alone, which the next top panel greets once.

#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "frame/core/PrefabBehaviour.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"
#include "frame/nav/DisplayOption.h"
#include "frame/nav/PanelController.h"

class ButtonComponent;
class SceneDisplayOption;

// ---- options (the top panel's and the page's live with the id factory) ----

class PvpRewardListPanelDisplayOption : public PanelDisplayOption {
public:
    PvpRewardListPanelDisplayOption() = default;
    explicit PvpRewardListPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::PVP_REWARD_LIST; }
};

class PvpDeckEditPanelDisplayOption : public PanelDisplayOption {
public:
    PvpDeckEditPanelDisplayOption() = default;
    explicit PvpDeckEditPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::PVP_DECK_EDIT; }
};

class PvpMatchingPanelDisplayOption : public PanelDisplayOption {
public:
    PvpMatchingPanelDisplayOption() = default;
    explicit PvpMatchingPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::PVP_MATCHING; }
};

class PvpResulPanelDisplayOption : public PanelDisplayOption {
public:
    PvpResulPanelDisplayOption() = default;
    explicit PvpResulPanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::PVP_RESULT; }
};

class PvpBattlePanelDisplayOption : public PanelDisplayOption {
public:
    PvpBattlePanelDisplayOption() = default;
    explicit PvpBattlePanelDisplayOption(const AppDataPtr& param) : PanelDisplayOption(param) {}
    DEFINE_APP::PANEL_ID panelId() const override { return DEFINE_APP::PANEL_ID::PVP_BATTLE; }
    bool isHighFrameRate() const override { return true; }
};

class PvpResultRewardListModalDisplayOption : public ModalDisplayOption {
public:
    static std::shared_ptr<PvpResultRewardListModalDisplayOption> Make();

protected:
    PvpResultRewardListModalDisplayOption();
};

// ---- panels ----

class PvpTopPanelController : public PanelController {
public:
    Handle<ButtonComponent> btnReward, btnMatching, btnDeckEdit;
    int32_t point = 0;

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;

private:
    bool isBound_ = false;
};

// One button that moves on; the three differ in what they ask first.
class PvpStepPanelController : public PanelController {
public:
    Handle<ButtonComponent> btnNextPanel;

protected:
    void ViewActionPrep() override;
    virtual void OnNext() = 0;

private:
    bool isBound_ = false;
};

class PvpMatchingPanelController : public PvpStepPanelController {
protected:
    void OnNext() override;
};

class PvpBattlePanelController : public PvpStepPanelController {
protected:
    void OnNext() override;
};

class PvpResultPanelController : public PvpStepPanelController {
public:
    static constexpr int32_t kDummyPoint = 30;

protected:
    void OnNext() override;
};

class PvpRewardListPanelController : public PanelController {};
class PvpDeckEditPanelController : public PanelController {};

class PvpResultRewardListModalController : public ModalController {};

// A view base for a scene-level controller; nothing derives from it yet.
class GMController : public PrefabBehaviour {
public:
    virtual void Init();
    // Frees memory and switches to the option's scene, keeping the caches.
    virtual void Quit(std::shared_ptr<SceneDisplayOption> option);
};

namespace VersusViews {
// Registers the drawn panels and the reward modal; once per engine.
void Register();
}  // namespace VersusViews
