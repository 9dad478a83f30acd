#pragma once
// The run's menu, opened from the board and from a battle: the quest's
// name, its three missions ("探索目標") with the achieved marks, the
// settings button and the retire button with its confirmation. The opener
// adds the button that closes it and plays on.

#include <array>
#include <functional>

#include "engine/core/Handle.h"
#include "frame/core/PrefabBehaviour.h"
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

// A compact three-line mission panel of its own, apart from the menu's rows:
// each line shows when its mission has a reward group, with the achieved
// mark of that mission. Its line order (clear, reward, alive) is its own.
class QuestMission : public PrefabBehaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Parts/Quest/QuestMission";
    enum class MissionType : int32_t { CLEAR = 0, REWARD = 1, ALIVE = 2, MAX = 3 };

    Handle<Text> txtMissionClear;
    Handle<Text> txtMissionReward;
    Handle<Text> txtMissionAlive;
    Handle<SceneObject> imgAchieveClear;
    Handle<SceneObject> imgAchieveReward;
    Handle<SceneObject> imgAchieveAlive;
    Handle<SceneObject> objClear;
    Handle<SceneObject> objReward;
    Handle<SceneObject> objAlive;
    int32_t questId = 0;

    static void RegisterTemplate(TemplateRegistry& templates);
    // Reads the quest's master row and the player's row of `id`: a quest the
    // master lacks shows no line, one never played shows no mark.
    void Init(int32_t id);
};
