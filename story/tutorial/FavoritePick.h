#pragma once
// The tutorial step where the new player picks a favourite character: a row
// of the characters that may be chosen and a grid of all of them; a choice
// opens the character's profile with the tutorial's overlay (watch the
// introduction movie, go back, or decide). Deciding asks for confirmation,
// stores the favourite, sends the step update with "chara_id" and goes on
// to the next step's page.

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "frame/core/ITutorial.h"
#include "frame/nav/PanelController.h"
#include "frame/options/CardOptions.h"
#include "teams/CharaProfilePanel.h"

class Button;
class CharaLongDataView;
class GameImageView;
class TemplateRegistry;
class Text;

// The profile panel in its tutorial form: no header.
class TutorialCharaProfilePanelDisplayOption : public CharaProfilePanelDisplayOption {
public:
    explicit TutorialCharaProfilePanelDisplayOption(int32_t id) { charaId = id; }
    explicit TutorialCharaProfilePanelDisplayOption(const AppDataPtr& param) : CharaProfilePanelDisplayOption(param) {}
    headerTypeEnum headerType() const override { return headerTypeEnum::NONE; }
};

class TutorialCharaListModal;

class FavoriteTopPanelController : public PanelController, public ITutorial {
public:
    static constexpr const char* kListModalPath = "Prefabs/Parts/Tutorial/TutorialCharaListModal";

    Handle<Button> charaList;
    Handle<SceneObject> contentsParent;
    Handle<TutorialCharaListModal> charaListModal;

    void TutorialViewActionPrep() override;
    void TutorialViewActionInstantiate() override;
    void TutorialViewActionWillAppear() override { ViewActionWillAppear(); }
    void TutorialViewActionDidAppear() override { ViewActionDidAppear(); }
    void TutorialViewActionWillDisappear() override { ViewActionWillDisappear(); }
    void ViewActionPrep() override;

    // The row of the characters that may be chosen, in table order.
    void CreateCharaList();
    void OnSelectChara(CharaLongDataView& row);
    void OnCharaList();
    // Scrolls the row to a character.
    void ViewCenterLongData(int32_t charaId);
    static float CenterX(int32_t charaId);

    std::shared_ptr<PanelDisplayOption> dispOpt;
};

// The grid of every character.
class TutorialCharaListModal : public ContentsBehaviour {
public:
    static constexpr int32_t kColumns = 3;

    Handle<SceneObject> ScrollContents;
    Handle<Button> BackBtn;
    Handle<SceneObject> contentBtn;

    void Init(std::function<void(int32_t)> act);
    void OnCharaProfile(int32_t charaId);
    void OnBack();

    // The content height for n characters, and the place of cell i.
    static float GridHeight(int32_t n);
    static Vector2 CellPosition(int32_t i);

    std::function<void(int32_t)> action;
};

// The tutorial's overlay on the character profile.
class TutorialCharaProfille : public ContentsBehaviour, public ICharaProfileTutorialOverlay {
public:
    static constexpr const char* kPath = CharaProfilePanelController::kTutorialOverlayPath;

    Handle<Button> next;
    Handle<Button> back;
    Handle<Button> startVideo;
    Handle<Button> endVideo;
    Handle<GameImageView> imageView;

    void Init(int32_t charaId, std::function<void()> action) override;
    void OnNext();
    void OnBack();
    void OnSwitchVideo();
    // "決定" in the confirmation.
    void Decide();

    int32_t charaId = 0;
    float volumeBgm = 1;
    float volumeSe = 1;
};

namespace FavoritePick {
// The favourite page's panel, the grid and the profile overlay.
void RegisterTemplates(TemplateRegistry& templates);
}  // namespace FavoritePick
