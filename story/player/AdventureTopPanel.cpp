/*
 * Turns a story row into a running scene. ViewActionPrep settles which row to play, asks for the
 * common script and, from that answer, for the scene's own script; OnScripts then picks the rows,
 * fills the viewer's settings and runs the base class step that was held back until then.
 * ViewActionWillAppear starts the viewer or, when emptyStory_ is set, goes back. Problems on the
 * way end in LeaveAtOnce, which keeps the page's normal order of steps, so that the way back runs
 * from a page that has come up.
 */
#include "story/player/AdventureTopPanel.h"

#include <fmt/format.h>

#include "base/AppDebug.h"
#include "cards/CardViewKit.h"
#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/sound/AppAudioManager.h"
#include "frame/sound/AppVoiceManager.h"
#include "model/master/MasterTables.h"
#include "model/master/MstCardData.h"
#include "model/master/MstCharaData.h"
#include "model/user/UserDataPack.h"
#include "model/user/UserDeckData.h"
#include "net/access/AccessMonoManager.h"
#include "net/download/ResourceDownLoad.h"
#include "net/notice/NoticeManager.h"
#include "net/resource/ResourceAccess.h"
#include "story/player/AdventureViewer.h"
#include "story/player/StoryNames.h"
#include "story/player/UtilMainStory.h"
#include "story/tutorial/TutorialManager.h"

namespace {

// A missing table and a missing key both give null, so callers need one test. The result points at
// the stored shared pointer, which is why callers dereference twice, as in (*card)->name.
template <class Table, class Key>
auto FindIn(const Table& table, Key key) -> decltype(table->Find(key)) {
    return table ? table->Find(key) : nullptr;
}

std::shared_ptr<MstStoryMainChapterData> ChapterOf(const MstStoryMainEpisodeData& episode) {
    const auto* row = FindIn(StoryMasterTables::instance().storyMainChapter(), episode.chapter_id);
    return row ? *row : nullptr;
}

// scene_id modulo 20 (the signed remainder).
std::string CharaEpisodeNumber(int32_t sceneId) {
    // Scene ids count in blocks of 20: 43 leaves 3 and reads 第3話, while 40 leaves 0 and reads as
    // the prologue.
    const int32_t n = sceneId % 20;
    return n == 0 ? std::string("プロローグ") : fmt::format("第{}話", n);
}

std::string CharaPrefix(const MstStoryCharaData& row) {
    MasterTables& mst = MasterTables::instance();
    // A non-zero card_id marks a card's story, titled with the card's name; otherwise the chara's
    // full name is used. An unknown id gives an empty prefix, and GetSceneNumberName still adds
    // the episode number after it.
    if (row.card_id != 0) {
        const auto* card = FindIn(mst.card(), row.card_id);
        return card ? (*card)->name : "";
    }
    const auto* chara = FindIn(mst.chara(), row.chara_id);
    return chara ? (*chara)->charaFullName() : "";
}

}  // namespace

std::string AdventureTopPanelController::GetScriptFilePath(const MstStoryBaseData* row) {
    if (row == nullptr) return "";
    if (const auto* main = dynamic_cast<const MstStoryMainEpisodeData*>(row)) {
        std::shared_ptr<MstStoryMainChapterData> chapter = ChapterOf(*main);
        // Part and chapter numbers live on the chapter row, so no path can be built without it.
        // The empty result makes ViewActionPrep skip the second request.
        if (!chapter) {
            AppDebug::LogWarning("main story " + std::to_string(main->main_story_id) + " has no chapter row");
            return "";
        }
        // Part 1, chapter 2 gives main_part_0001/story_main_scene_002.csv. The episode is not in
        // the name: a chapter's episodes share one file, and SelectRows picks the scene out of it
        // by id.
        return fmt::format("adventure_script/main/main_part_{:04}/story_main_scene_{:03}.csv", chapter->part_id,
                           chapter->chapter_no);
    }
    if (const auto* chara = dynamic_cast<const MstStoryCharaData*>(row)) {
        // Chara 7 with card 123 gives chara_007/story_card_00000123.csv; with card_id 0 the same
        // chara gives chara_007/story_chara_007.csv.
        if (chara->card_id != 0)
            return fmt::format("adventure_script/chara/chara_{:03}/story_card_{:08}.csv", chara->chara_id,
                               chara->card_id);
        return fmt::format("adventure_script/chara/chara_{0:03}/story_chara_{0:03}.csv", chara->chara_id);
    }
    if (const auto* tutorial = dynamic_cast<const MstFrontTutorialStoryData*>(row))
        return fmt::format("adventure_script/tutorial/story_tutorial_{}.csv", tutorial->story_id);
    if (const auto* event = dynamic_cast<const MstStoryEvent*>(row))
        return fmt::format("adventure_script/event/story_event_{}.csv", event->event_id);
    return "";
}

std::string AdventureTopPanelController::GetSceneNumberName(const MstStoryBaseData* row) {
    if (row == nullptr) return "";
    if (const auto* main = dynamic_cast<const MstStoryMainEpisodeData*>(row)) {
        std::shared_ptr<MstStoryMainChapterData> chapter = ChapterOf(*main);
        // Unlike the script path, the title does not need the chapter row: a missing one shows as
        // chapter 0. Chapter 2, story 5 reads 第2章, a full-width space, then 第5話.
        return fmt::format("第{}章\u3000第{}話", chapter ? chapter->chapter_no : 0, main->story_no);
    }
    if (const auto* chara = dynamic_cast<const MstStoryCharaData*>(row))
        return CharaPrefix(*chara) + "\u3000" + CharaEpisodeNumber(chara->scene_id);
    if (dynamic_cast<const MstFrontTutorialStoryData*>(row)) return "";
    if (const auto* event = dynamic_cast<const MstStoryEvent*>(row)) return fmt::format("第{}話", event->story_no);
    return "";
}

AdventureTopPanelController::SceneRows AdventureTopPanelController::SelectRows(const std::string& commonText,
                                                                               const std::string& sceneText,
                                                                               int32_t sceneId) {
    SceneRows out;
    std::optional<std::vector<MstAdventureSceneData>> common =
        UtilMain::ShapeListCsv<MstAdventureSceneData>(commonText);
    std::optional<std::vector<MstAdventureSceneData>> scene = UtilMain::ShapeListCsv<MstAdventureSceneData>(sceneText);
    // A text that could not be shaped into rows adds nothing here. If that is the scene file,
    // sceneData stays empty, which OnScripts takes as nothing to play.
    if (common) out.sceneDataAll = *common;
    if (scene) {
        out.sceneDataAll.insert(out.sceneDataAll.end(), scene->begin(), scene->end());
        for (const MstAdventureSceneData& r : *scene)
            if (r.scene_id == sceneId) out.sceneData.push_back(r);
    }
    return out;
}

std::shared_ptr<const MstStoryBaseData> AdventureTopPanelController::TutorialRow(
    const AdventureTopPanelDisplayOption& option, int32_t favoriteId) {
    if (!ITutorialState::IsTutorialRunning() || !option.type) return nullptr;
    StoryMasterTables& tables = StoryMasterTables::instance();
    if (*option.type == "main") {
        const auto* row = FindIn(tables.storyMain(), option.episodeId);
        return row ? *row : nullptr;
    }
    if (*option.type == "tutorial") {
        auto table = tables.frontTutorialStory();
        if (!table) return nullptr;
        // The search is by chara and scene, not by the table's key, so the rows are walked in
        // table order and the first match wins.
        for (const auto& [id, row] : *table)
            if (row->chara_id == favoriteId && row->scene_id == option.sceneIdParam) return row;
    }
    return nullptr;
}

// Falls back to 1 at each step that can fail: no deck, no slots, an empty first slot, no card for
// it, or a card lookup that throws.
int32_t AdventureTopPanelController::ConfigVoiceCharaId() {
    const std::shared_ptr<UserFavoriteDeckData>& deck = UserDataPack::instance().favoriteDeck();
    if (!deck) return 1;
    const auto& slots = deck->slotInfoDic();
    if (slots.empty() || !slots.begin()->second) return 1;
    try {
        std::shared_ptr<MstCardData> card = slots.begin()->second->mstCardData();
        return card ? card->chara_id : 1;
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the first favourite slot names no card", e);
        return 1;
    }
}

// The base class step is not called here but at the end of OnScripts or LeaveAtOnce, so the page
// waits for its scripts. The two requests run one after the other: the second is made in the first
// one's callback and carries the common text along to OnScripts.
void AdventureTopPanelController::ViewActionPrep() {
    displayOption = std::dynamic_pointer_cast<AdventureTopPanelDisplayOption>(panelDispOpt());
    if (!displayOption) {
        LeaveAtOnce("the story page has no story option");
        return;
    }
    // A row already in the option wins over the tutorial lookup. The end callback is replaced just
    // when the lookup found a row, so a failed lookup leaves the caller's own way back in place.
    if (!displayOption->storyData && displayOption->type) {
        const int32_t favorite = AppMgrs::tutorial().favoriteId();
        displayOption->storyData = TutorialRow(*displayOption, favorite);
        if (displayOption->storyData)
            displayOption->endCallback = [] {
                if (auto* manager = dynamic_cast<TutorialManager*>(&AppMgrs::tutorial())) manager->CallbackAdv();
            };
    }
    AccessMonoManager* queue = AccessMonoManager::Current();
    if (queue == nullptr) {
        LeaveAtOnce("no request queue for the story scripts");
        return;
    }
    Handle<AdventureTopPanelController> self(this);
    auto common =
        TextAccess::Create(kCommonScript, [self](const std::shared_ptr<TextAccess>&, const std::string& text) {
            AdventureTopPanelController* panel = self.Get();
            // The panel may be gone when the text arrives; the handle then gives null and the
            // answer is dropped.
            if (panel == nullptr) return;
            const std::string path = GetScriptFilePath(panel->displayOption->storyData.get());
            AccessMonoManager* q = AccessMonoManager::Current();
            // Without a scene file the common text still goes through OnScripts, because the
            // viewer's set-up and the held-back base step both happen there.
            if (path.empty() || q == nullptr) {
                panel->OnScripts(text, "");
                return;
            }
            auto scene = TextAccess::Create(
                path, [self, text](const std::shared_ptr<TextAccess>&, const std::string& sceneText) {
                    if (AdventureTopPanelController* p = self.Get()) p->OnScripts(text, sceneText);
                });
            q->AccessSet(scene, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
        });
    queue->AccessSet(common, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void AdventureTopPanelController::OnScripts(const std::string& commonText, const std::string& sceneText) {
    const MstStoryBaseData* story = displayOption->storyData.get();
    SceneRows rows = SelectRows(commonText, sceneText, story ? story->scene_id : 0);
    AdventureViewer* viewer = adventureViewer.Get();
    if (viewer == nullptr) {
        LeaveAtOnce("the story page has no viewer");
        return;
    }
    // A script without rows for the scene (or no story row at all) has
    // nothing to play: the way back runs once the page has come up.
    emptyStory_ = rows.sceneData.empty();
    if (emptyStory_) AppDebug::LogWarning("story scene has no rows; the page goes back at once");
    const std::shared_ptr<IPreDownload>& set = displayOption->preDownload();
    // Keeps the download list alive in this scope, since the settings carry a bare pointer to it
    // that Init uses.
    std::shared_ptr<ResourceDownLoad> keeper = set->keeper();
    AdventureViewer::InitializeSettings settings;
    // The rows are moved out here, so the emptiness test above has to come first.
    settings.sceneData = std::move(rows.sceneData);
    settings.sceneDataAll = std::move(rows.sceneDataAll);
    settings.preDownload = keeper.get();
    settings.numberName = GetSceneNumberName(story);
    settings.name = story ? story->story_name : "";
    settings.summary = story ? story->story_summary : "";
    settings.backPageCallback = displayOption->endCallback;
    viewer->object()->SetActive(true);
    viewer->Init(std::move(settings));
    // The settings voice is an extra: a sheet name refused by CheckName is left out, an exception
    // is logged, and the page comes up either way.
    try {
        if (VoiceRecordPtr voice = AppMgrs::voice().GetConfigVoiceData(ConfigVoiceCharaId());
            voice && !voice->file_name.empty() && StoryNames::CheckName("voice sheet", voice->file_name))
            set->AddAcb(voice->file_name, IPreDownload::BIND_TEMP, true);
    } catch (const std::exception& e) {
        AppDebug::LogDropped("the settings voice could not be chosen", e);
    }
    // Notices are stopped for the length of the story; the viewer's End asks for them again.
    AppMgrs::notice().StopNotice();
    PanelController::ViewActionPrep();
}

// Init may not have run at this point, so the callback is put straight into the viewer's settings,
// where FinishEnd looks for it. The base step still runs; ViewActionWillAppear then sees
// emptyStory_ and takes the way back.
void AdventureTopPanelController::LeaveAtOnce(const std::string& why) {
    AppDebug::LogWarning(why + "; the story ends at once");
    emptyStory_ = true;
    if (AdventureViewer* viewer = adventureViewer.Get(); viewer && displayOption)
        viewer->initSettings.backPageCallback = displayOption->endCallback;
    PanelController::ViewActionPrep();
}

void AdventureTopPanelController::ViewActionWillAppear() {
    if (AppAudioManager* audio = AppMgrs::audio()) audio->FadeOutBgm(0.5f);
    // Three cases: with rows the scene plays; with nothing to play the viewer's End shows the
    // notices and goes back; with no viewer at all the end callback is run directly.
    if (AdventureViewer* viewer = adventureViewer.Get(); viewer && !emptyStory_) {
        viewer->StartAdventure();
    } else if (viewer != nullptr) {
        viewer->End();
    } else if (displayOption && displayOption->endCallback) {
        displayOption->endCallback();
    }
    PanelController::ViewActionWillAppear();
}

namespace {

SceneObject* BuildTop(SceneObject* parent) {
    SceneObject* root = CardViewKit::Fill("AdventureTopPanel", parent);
    auto* ctrl = root->AddComponent<AdventureTopPanelController>();
    ctrl->adventureViewer = Handle<AdventureViewer>(AdventureViewer::Build(root));
    return root;
}

}  // namespace

void AdventureTopPanelController::RegisterTemplate(TemplateRegistry& templates) {
    AdventureViewer::RegisterTemplates(templates);
    const std::string path = DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::ADVENTURE_TOP);
    // A path that is already registered is left alone, so a repeated call does not replace the
    // panel's builder.
    if (!templates.Contains(path)) templates.Register(path, BuildTop);
}

const FieldTable& AdventureTopPanelController::Fields() {
    static const FieldTable table = FieldTableOf<AdventureTopPanelController>("AdventureTopPanelController")
                                        .Add("adventureViewer", &AdventureTopPanelController::adventureViewer);
    return table;
}
