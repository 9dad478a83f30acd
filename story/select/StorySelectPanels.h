#pragma once
// The story page (1600): the story menu and its three branches, main story
// (chapters of part 1, then a chapter's episodes), character stories (a
// grid of characters, then one character's episodes) and event stories
// (events opened before now, then an event's episodes). What the player may
// read is the server's: an episode exists when a user story row names it;
// UNREAD rows carry a badge. A row's tap starts the story, and the story's
// end rebuilds the panels that were showing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/Sequence.h"
#include "frame/nav/PanelController.h"
#include "model/master/event/MstEventData.h"
#include "model/master/story/MstStoryData.h"
#include "net/badge/BadgeManager.h"
#include "ui/list/BaseDataView.h"

class ButtonComponent;
class CanvasGroup;
class CharaStandBalloonDataView;
class GameImageView;
class Text;
class UserCharaData;

// What the lists show, computed from the master tables and the user story
// rows now held.
namespace StorySelectLogic {

// "プロローグ" for 0, else "第{0}話".
std::string NumberText(int32_t n);

struct Listed {
    std::shared_ptr<const MstStoryBaseData> record;
    bool badge = false;  // an UNREAD row
    bool hasRow = true;  // a user row names it
};
struct ChapterRow {
    std::shared_ptr<MstStoryMainChapterData> chapter;
    bool badge = false;
};
// Chapters of a part that hold a user row, distinct, chapter_no high first.
std::vector<ChapterRow> Chapters(int32_t partId);
// Episodes of a chapter that hold a user row, story_no high first.
std::vector<Listed> MainEpisodes(int32_t chapterId);
// The character's stories (table order) that hold a user row, with the row
// text "title　number".
struct CharaEpisode {
    std::shared_ptr<MstStoryCharaData> story;
    std::string numberText;
    bool badge = false;
};
std::vector<CharaEpisode> CharaEpisodes(int32_t charaId);
struct EventRow {
    std::shared_ptr<MstEvent> event;
    bool badge = false;
    bool lock = false;   // no episode rows, the event runs
    bool close = false;  // no episode rows, the event does not run
};
// Events opened before now, open date late first.
std::vector<EventRow> Events();
struct EventEpisode {
    std::shared_ptr<MstStoryEvent> story;
    bool badge = false;
    bool hasRow = true;
    bool lock = false;
    bool close = false;
    std::string name;  // story_name, or "？？？？？" without a user row
};
// The event's episodes that hold a user row, story_no high first.
std::vector<EventEpisode> EventEpisodes(int32_t eventId);
bool EventRuns(int32_t eventId);

// The character grid: every displayable character, owned or not, with its
// sort key (trust rank 0 for characters without a story row or not owned).
struct GridCell {
    int32_t charaId = 0;
    bool isHave = false;
    int32_t trustRank = 0;
};
std::vector<GridCell> GridCells();
enum class CHARA_SORT_TYPE : int32_t { CHARA_ID = 0, POWER = 1, TRUST_RANK = 2 };
// CHARA_ID: ids low first; TRUST_RANK: rank high first, ids low first among
// equals; stable.
void Sort(std::vector<GridCell>& cells, CHARA_SORT_TYPE type);
const char* SortName(CHARA_SORT_TYPE type);

}  // namespace StorySelectLogic

// Unread stories for the footer badge: the player's story tables.
class UserStoryBadgeSources : public DefaultBadgeSources {
public:
    bool HasUnreadStory(BadgeStoryTable table) override;
};

// The drifting, cross-fading background of a story list.
class StoryBgAnimationView : public Component {
public:
    static constexpr float kCycle = 20;
    Handle<SceneObject> rtImageViewParent;
    std::vector<Handle<GameImageView>> dataViewList;
    SequencePtr sequence;
    int32_t started = 0;  // sequences started, for the tests

    void Init(const std::vector<std::string>& paths);
    void Reset();
    SequencePtr GetAnimationSequence(int32_t index);
    static void ResetImage(GameImageView* view);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryBgAnimationView)
};

// Shared parts of the story-page panels: the busy guard and navigation.
class StoryPanelBase : public PanelController {
public:
    Handle<ButtonComponent> btnBack;
    Handle<SceneObject> listContent;
    Handle<Text> txtAlert;
    Handle<StoryBgAnimationView> bgAnimationView;
    std::vector<Handle<ButtonComponent>> rowButtons;

    bool Busy() const { return IsProcess(true, true, true); }
    // A row: plate, number, name, badge and marks; its tap runs `onTap`
    // unless the page is busy.
    ButtonComponent* AddRow(const std::string& number, const std::string& name, bool badge, bool lock, bool close,
                            std::function<void()> onTap);
    void ClearRows();
    void OpenPanel(std::shared_ptr<PanelDisplayOption> panel);
};

class StorySelectPanelController : public StoryPanelBase {
public:
    static constexpr const char* PLAY_TYPE = "story";
    static constexpr const char* ACTION_TYPE = "in";
    Handle<ButtonComponent> btnMainStory, btnEventStory, btnCharaStory;
    Handle<SceneObject> objMainStoryLockMark, objEventStoryLockMark, objCharaStoryLockMark;
    Handle<CharaStandBalloonDataView> standBalloon;
    int32_t charaId = 0;
    std::string cueName;

    void ViewActionPrep() override;
    void ViewActionWillAppear() override;
    void OnClick_btnMainStory();
    void OnClick_btnEventStory();
    void OnClick_btnCharaStory();
    void OnClick_btnCrossStory();
    // Grey and locked while the table is empty.
    static void ButtonSetEnable(ButtonComponent* button, SceneObject* lockMark, bool enable);

    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StorySelectPanelController)
};

class StoryMainStoryChapterSelectPanel : public StoryPanelBase {
public:
    int32_t pathTargetPartId = 0;
    std::shared_ptr<MstStoryMainPartData> mstStoryMainPartData;
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryMainStoryChapterSelectPanel)
};

class StoryMainStoryEpisodeSelectPanel : public StoryPanelBase {
public:
    int32_t pathTargetChapterId = 0;
    std::shared_ptr<MstStoryMainChapterData> mstStoryMainChapterData;
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryMainStoryEpisodeSelectPanel)
};

class StoryCharaSelectPanelController : public StoryPanelBase {
public:
    Handle<ButtonComponent> btnSort, btnOpenedSort;
    Handle<Text> txtSortName, txtFilterName;
    Handle<SceneObject> parent;
    std::vector<StorySelectLogic::GridCell> cells;
    std::vector<Handle<SceneObject>> cellViews;
    StorySelectLogic::CHARA_SORT_TYPE sortType = StorySelectLogic::CHARA_SORT_TYPE::CHARA_ID;
    bool isAll = false;
    bool built = false;

    void ViewActionInstantiate() override;
    void CreateCharaList();
    void SortedList(StorySelectLogic::CHARA_SORT_TYPE type);
    void OnClickSort();
    void SetViewFilter();
    void OnSelectChara(int32_t charaId);
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryCharaSelectPanelController)

private:
    void Place();
};

class StoryCharaEpisodeSelectPanelController : public StoryPanelBase {
public:
    static constexpr const char* PLAY_TYPE = "story";
    static constexpr const char* ACTION_TYPE = "chara_story_in";
    Handle<CharaStandBalloonDataView> standBalloon;
    int32_t charaId = 0;
    int32_t cardId = 0;
    std::string cueName;
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    void ViewActionWillAppear() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryCharaEpisodeSelectPanelController)
};

class StoryEventStoryChapterSelectPanelController : public StoryPanelBase {
public:
    void ViewActionInstantiate() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryEventStoryChapterSelectPanelController)
};

class StoryEventStoryEpisodeSelectPanelController : public StoryPanelBase {
public:
    int32_t eventId = 0;
    std::vector<StorySelectLogic::EventEpisode> storyEventList;
    void ViewActionPrep() override;
    void ViewActionInstantiate() override;
    static const FieldTable& Fields();
    ENGINE_COMPONENT_FIELDS(StoryEventStoryEpisodeSelectPanelController)
};

namespace StorySelectPanels {
void RegisterTemplates(TemplateRegistry& templates);
}
