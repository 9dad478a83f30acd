#pragma once
// The backlog of a story scene: every message shown so far, in order, with
// the speaker's name and face icon; shown from the viewer's menu, scrolled
// to the newest, and closed with its back button.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Handle.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class GameImageView;
class ScrollRect;
class SceneObject;
class Text;

class AdventureLogDataView : public BaseDataView {
public:
    struct LogData {
        std::string name;
        std::string message;
        int32_t iconId = 0;  // 0 or less: no face icon
    };
    static constexpr const char* kCharaIconFormat = "chara/chara_{0:D3}_icon.jpg";

    Handle<Text> txtName;
    Handle<Text> txtMessage;
    Handle<GameImageView> charaImageView;
    Handle<SceneObject> objBallonNormal;
    Handle<SceneObject> objBallonNone;
    Handle<SceneObject> objFaceIcon;

    void Setup(const LogData& data);
    // The icon file of a face icon id ("chara/chara_007_icon.jpg").
    static std::string IconName(int32_t iconId);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureLogDataView)
};

class AdventureLogListView : public Component {
public:
    static constexpr float kRowHeight = 120;

    Handle<ButtonComponent> btnBack;
    Handle<ScrollRect> scrollRect;
    Handle<SceneObject> content;
    std::vector<AdventureLogDataView::LogData> logDataList;
    std::vector<Handle<AdventureLogDataView>> rows;
    std::function<void()> closeAction;

    // Starts an empty backlog; `close` runs after the back button hid it.
    void Init(std::function<void()> close);
    void AddLogData(AdventureLogDataView::LogData data);
    // Fills the rows in order and scrolls to the newest.
    void Show();
    // Destroys the rows and hides the view.
    void Hide();
    bool isShowing() const;

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(AdventureLogListView)
};
