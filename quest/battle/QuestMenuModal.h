#pragma once
// The run's menu, opened from the board and from a battle: the quest's
// name, its three missions ("探索目標") with the achieved marks, the
// settings button and the retire button with its confirmation. The opener
// adds the button that closes it and plays on.

#include <array>
#include <functional>

#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"

class ButtonComponent;
class QuestMissionInfoDataView;
class SceneObject;
class TemplateRegistry;
class Text;

class QuestMenuModalController : public ModalController {
public:
    static constexpr const char* MISSION_TITLE = "探索目標";
    static constexpr const char* SUB_TITLE = "メニュー選択";
    static constexpr const char* GIVE_UP_TITLE = "リタイア";
    static constexpr const char* GIVE_UP_MESSAGE =
        "リタイアしますか？\n探索の進行状況と、探索で獲得した\nトレジャーBOX各種は失われます。";

    Handle<ButtonComponent> btnConfig;
    Handle<ButtonComponent> btnGiveUp;
    Handle<SceneObject> trMissionListParent;
    Handle<Text> txtMissionTitle;
    Handle<Text> txtHeaderTitle;
    Handle<Text> txtHeaderSubTitle;
    std::array<Handle<QuestMissionInfoDataView>, 3> questMissionInfoDataViews;

    // The retire confirmation; the scene's two-button dialog unless a test
    // replaces it ("リタイア" runs `onDone`, "キャンセル" only closes it).
    std::function<void(std::function<void()> onDone)> showGiveUpConfirm;

    static void RegisterTemplate(TemplateRegistry& templates);

    void OnConfig();
    void OnGiveUp();

protected:
    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
};
