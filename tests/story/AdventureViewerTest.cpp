// The story viewer: pacing by mode and taps, the side menu, the end of an
// episode, the commands and their script errors, actors, balloons, the
// backlog and the settings' cancel.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/LayerServices.h"
#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/ReadableInk.h"
#include "net/access/NetServices.h"
#include "net/download/ResourceDownLoad.h"
#include "net/image/GameImageView.h"
#include "net/image/ImageAccess.h"
#include "story/player/AdventureActors.h"
#include "story/player/AdventureConfig.h"
#include "story/player/AdventureLog.h"
#include "story/player/AdventureViewer.h"
#include "story/player/AdventureBalloonPerformer.h"
#include "tests/data/kvs/KvsTestSupport.h"
#include "tests/data/sqlite/SqliteTestSupport.h"
#include "tests/model/master/MasterTestSupport.h"
#include "ui/basic/ButtonComponent.h"
#include "ui/effect/FadeImage.h"
#include "ui/text/UguiTypewriterAnimation.h"

namespace {

using Mode = AdventureViewer::MESSAGE_PLAY_MODE;
using Side = AdventureViewer::SIDE_MENU_BUTTON_TYPE;

// Records the calls the viewer makes as short strings in one list, so a test can compare a whole
// sequence, order included. Volumes go to their own vector and leave no entry in that list.
class FakeSound : public IStorySound {
public:
    std::vector<std::string> calls;
    // The fade is kept as the first three characters of its decimal text: 1.5 becomes "1.500000"
    // and is stored as "1.5". A fade of 10 or more would lose its decimals, "10.".
    void PlayBgm(const std::string& cue, float fade) override {
        calls.push_back("bgm " + cue + " " + std::to_string(fade).substr(0, 3));
    }
    // The fade time is dropped here, so a test cannot tell from the record which fade a stop was
    // given.
    void StopBgm(float) override { calls.push_back("bgm stop"); }
    void PlaySe(const std::string& cue) override { calls.push_back("se " + cue); }
    void StopSe() override { calls.push_back("se stop"); }
    void PlayVoice(const std::string& cue) override { calls.push_back("voice " + cue); }
    void StopVoice() override { calls.push_back("voice stop"); }
    // Replaces the whole vector, in the order bgm, se, voice. It stays empty until the first call.
    void SetVolumes(float bgm, float se, float voice) override { volumes = {bgm, se, voice}; }
    std::vector<float> volumes;
};

// Builds one script row as the story table would hold it. Arguments fill arg_0 upward by position;
// slots past the end of the list keep their default, and entries after the tenth are ignored.
MstAdventureSceneData Row(std::string command, std::vector<std::string> args = {}) {
    MstAdventureSceneData r;
    r.command_name = std::move(command);
    // The ten arguments are separate members, so a table of pointers lets the loop reach them by
    // index.
    std::string* slots[] = {&r.arg_0, &r.arg_1, &r.arg_2, &r.arg_3, &r.arg_4,
                            &r.arg_5, &r.arg_6, &r.arg_7, &r.arg_8, &r.arg_9};
    for (size_t i = 0; i < args.size() && i < 10; ++i) *slots[i] = args[i];
    return r;
}

// A message row: speaker in arg_0, icon id in arg_1, text in arg_9. The text is assigned after
// Row() because the slots between are left alone. With wait set, the row holds the story until a
// tap; without it the story runs on to the next row.
MstAdventureSceneData Say(const std::string& name, const std::string& message, const std::string& icon = "0",
                          bool wait = true) {
    MstAdventureSceneData r = Row(wait ? "TextSetMessage_WaitTap" : "TextSetMessage", {name, icon});
    r.arg_9 = message;
    return r;
}

// Plays hand-written rows through a real viewer on a real engine. Pictures load only when a test
// says so: requests pile up in images and Arrive() answers them one by one, which lets a test look
// at the state before, between and after loads.
class AdventureViewerTest : public mst_test::MstTableTest {
protected:
    ScopedServices<NetServices> net;
    Engine engine;
    // Built from engine, so it must stay declared after it; members are also destroyed in reverse,
    // which ends the tweens before their engine.
    TweenManager tweens{engine};
    SceneObject* screen = nullptr;
    AdventureViewer* viewer = nullptr;
    FakeSound sound;
    std::vector<std::shared_ptr<ImageAccess>> images;
    std::shared_ptr<ResourceDownLoad> list;
    // How often the viewer has asked to leave through backPageCallback.
    int backs = 0;

    // Also called by hand from the balloon fade test, so it has to reset whatever a former run
    // left in the fixture, such as images and backs.
    void SetUp() override {
        MstTableTest::SetUp();
        kvs_test::ResetStores();
        sqlite_test::CopyPreset("local.db", std::filesystem::path(DEFINE_APP::FILE::TEMP_PATH()) / "db/local.db");
        UIScreen::SetSize(1200, 750);
        images.clear();
        backs = 0;
        // The queue only stores the request. Nothing is loaded from disk or network, and the index
        // in images is the order of the requests.
        net->imageQueue = [this](const std::shared_ptr<ImageAccess>& a) { images.push_back(a); };
        // Two poses of the same actor with different face points, 0,900 and 20,700. Reading the
        // face height therefore tells which pose is in force.
        WriteTable("m_story_actor", R"({"list":[
            {"id":1,"actor_id":3,"pose_id":1,"image_path":"actor/actor_003_01.png","base_pos":"0,0","face_pos":"0,900"},
            {"id":2,"actor_id":3,"pose_id":2,"image_path":"actor/actor_003_02.png","base_pos":"0,0","face_pos":"20,700"}]})");
        // Read now: the download list's first image looks at the resource
        // settings, which would take the plain test tables for encrypted ones.
        ASSERT_NE(ActorCharaDataView::FindPose(3, 1), nullptr);
        AdventureViewer::RegisterTemplates(engine.templates());
        screen = SceneObject::CreateRect("Screen");
        screen->AddComponent<Canvas>();
        screen->rect()->SetSizeDelta({1200, 750});
        viewer = AdventureViewer::Build(screen);
        // The viewer gets a plain pointer to the fixture's member, so the recorder must outlive
        // the screen; TearDown destroys the screen while it still exists.
        viewer->sound = &sound;
        list = ResourceDownLoad::Create({}, false);
    }
    // Prints the captured log only when the test has failed. The screen goes first, then one more
    // frame runs, and only after that are the stores reset, so that last frame still finds its
    // settings.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& l : lines_) std::fprintf(stderr, "log: %s\n", l.c_str());
        screen->Destroy();
        engine.StepFrames(1, 1.0 / 60);
        kvs_test::ResetStores();
        MstTableTest::TearDown();
    }
    // Hands the rows over both as the scene and as the whole scene data, then runs one frame. Rows
    // that wait for nothing are carried out within this call. With start false only Init has run,
    // which lets a test choose the mode or read the download list before the first row.
    void Play(std::vector<MstAdventureSceneData> rows, bool start = true) {
        AdventureViewer::InitializeSettings s;
        s.sceneData = rows;
        s.sceneDataAll = rows;
        s.preDownload = list.get();
        s.name = "はじまりの歌";
        s.summary = "あらすじ";
        s.numberName = "第1章　第1話";
        s.backPageCallback = [this] { ++backs; };
        viewer->Init(std::move(s));
        if (start) viewer->StartAdventure();
        Frames(1);
    }
    void Frames(int n) { engine.StepFrames(n, 1.0 / 60); }
    // Rounds to the nearest whole frame instead of cutting off: 1.1 s is 66 frames, and 30/18 +
    // 1.4 s is 184.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    // The number of backlog entries. Each message the story reaches adds one, so the pacing tests
    // use it as their progress counter.
    size_t Logged() const { return viewer->logListView.Get()->logDataList.size(); }
    // What the typewriter's text holds at this moment, which may be only part of the message.
    std::string Shown() const { return viewer->uguiTypewriter.Get()->attachUguiText.Get()->text(); }
    // Answers the i-th request: success hands over a new w × h texture, failure goes through
    // giveupCallback if one is set and ignores the size. A bad index fails the test but returns
    // only from this helper, so the caller carries on.
    void Arrive(size_t i, int w, int h, bool ok = true) {
        ASSERT_LT(i, images.size());
        if (ok) images[i]->accessSuccess(images[i], Texture2D::Create(w, h));
        else if (images[i]->giveupCallback) images[i]->giveupCallback(images[i]);
    }
    // Does nothing unless APP_TEST_SHOTS is set, so ordinary runs skip the rendering. The
    // directory is used as given and is not created here.
    void Shoot(const std::string& name) {
        if (const char* dir = std::getenv("APP_TEST_SHOTS")) {
            PixelBuffer shot(1200, 750, {30, 40, 50, 255});
            SceneRenderer::Render(engine, &shot);
            ImageCodec::WritePngFile(shot, std::string(dir) + "/" + name);
        }
    }
};

// ---- pacing ----------------------------------------------------------------

TEST_F(AdventureViewerTest, AutoAdvancesOneAndAHalfSecondsAfterTheTextIsWhole) {
    const std::string thirty(30, 'a');
    Play({Say("ひより", thirty), Say("ひより", "next")});
    // Set after the story has started, so this also shows that AUTO takes over a message that is
    // already being typed.
    viewer->messagePlayMode = Mode::AUTO;
    // 30 characters at speed 3 take 30/18 s, then 1.5 s of reading.
    Run(30.0f / 18.0f + 1.4f);
    EXPECT_EQ(Logged(), 1u);
    // The two runs bracket the limit: typing plus reading ends at about 3.17 s, the first check is
    // at about 3.07 s and the second at about 3.27 s.
    Run(0.2f);
    EXPECT_EQ(Logged(), 2u);
}

// The mode has to be set before the first row for the text to appear whole in its first frame,
// hence the start flag of false. As no time is spent typing, the 1.5 s of reading count from the
// start and the checks fall at 1.4 s and 1.6 s.
TEST_F(AdventureViewerTest, FastShowsTheWholeMessageAndMovesOnWithoutTaps) {
    Play({Say("ひより", "急いで行こう！"), Say("ひより", "うん")}, false);
    viewer->messagePlayMode = Mode::FAST;
    viewer->StartAdventure();
    Frames(1);
    EXPECT_EQ(Shown(), "急いで行こう！");
    Run(1.4f);
    EXPECT_EQ(Logged(), 1u);
    Run(0.2f);
    EXPECT_EQ(Logged(), 2u);
}

// A narration line has no speaker: no empty name plate over it.
TEST_F(AdventureViewerTest, TheNamePlateShowsOnlyWithAName) {
    Play({Say("ひより", "行こう"), Say("", "……日が暮れてきたね。")});
    // The plate is found as the parent of the name's text object, so moving that text in the
    // hierarchy would make this look at another object.
    SceneObject* plate = viewer->textName.Get()->object()->parent();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->activeSelf());
    viewer->OnClickScreen();
    Frames(2);
    // Two taps are needed: the first completes the typing, the second moves to the line without a
    // name.
    viewer->OnClickScreen();
    Frames(2);
    EXPECT_EQ(Logged(), 2u);
    EXPECT_FALSE(plate->activeSelf());
}

TEST_F(AdventureViewerTest, TapsFinishTheTextFirstAndAdvanceSecond) {
    Play({Say("ひより", "とても長いお話がここから始まります"), Say("ひより", "次")});
    viewer->OnClickScreen();
    EXPECT_EQ(Shown(), "とても長いお話がここから始まります");
    Frames(2);
    // Still one entry: the first tap was used up by completing the text, even with frames run
    // after it.
    EXPECT_EQ(Logged(), 1u);
    viewer->OnClickScreen();
    Frames(2);
    EXPECT_EQ(Logged(), 2u);
    // A tap always returns to NORMAL.
    viewer->messagePlayMode = Mode::AUTO;
    viewer->OnClickScreen();
    EXPECT_EQ(viewer->messagePlayMode, Mode::NORMAL);
}

TEST_F(AdventureViewerTest, TheOpenMenuPausesAutoUntilItCloses) {
    Play({Say("ひより", "a"), Say("ひより", "b")});
    viewer->OnClickMessageAuto();
    Run(0.2f);  // the closing slides
    viewer->OnClickOpen();
    // While the menu is open the mode reads NORMAL, and closing brings AUTO back without another
    // press, so the viewer has to remember what was chosen before.
    EXPECT_EQ(viewer->messagePlayMode, Mode::NORMAL);
    EXPECT_TRUE(viewer->IsBusy());  // each slide is a busy step
    // Twice the 1.5 s reading time. Had AUTO kept counting behind the menu, the second message
    // would be logged by now.
    Run(3);
    EXPECT_EQ(Logged(), 1u);
    viewer->OnClickClose();
    EXPECT_EQ(viewer->messagePlayMode, Mode::AUTO);
    // Leaves about 0.2 s for the closing slides and 1.5 s for the reading.
    Run(1.7f);
    EXPECT_EQ(Logged(), 2u);
}

// The two mode buttons exclude each other: pressing the other one switches straight over and moves
// the glow, pressing the lit one returns to NORMAL. The 0.2 s after each press lets the slides
// finish before the next.
TEST_F(AdventureViewerTest, ModeTogglesAndGlows) {
    Play({Say("ひより", "a")});
    viewer->OnClickMessageAuto();
    Run(0.2f);
    EXPECT_EQ(viewer->messagePlayMode, Mode::AUTO);
    EXPECT_TRUE(viewer->button(Side::MESSAGE_AUTO).imgEffect.Get()->object()->activeSelf());
    EXPECT_TRUE(viewer->objAuto.Get()->activeSelf());
    // Lit, the caption reads on what lies under it however far the glow has
    // faded: the plate inside the glow.
    SceneObject* autoButton = viewer->button(Side::MESSAGE_AUTO).rtRoot.Get();
    // Read while the button is lit, so this is the colour the caption has in that state.
    const Color caption = autoButton->FindChild("Caption")->GetComponent<Text>()->color();
    SceneObject* plate = viewer->button(Side::MESSAGE_AUTO).imgEffect.Get()->object()->FindChild("ImgEffectPlate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->activeSelf());
    EXPECT_GE(ReadableInk::ContrastRatio(caption, plate->GetComponent<Image>()->color()), 4.5f);
    viewer->OnClickMessageFast();
    Run(0.2f);
    EXPECT_EQ(viewer->messagePlayMode, Mode::FAST);
    EXPECT_FALSE(viewer->button(Side::MESSAGE_AUTO).imgEffect.Get()->object()->activeSelf());
    EXPECT_TRUE(viewer->button(Side::MESSAGE_FAST).imgEffect.Get()->object()->activeSelf());
    EXPECT_FALSE(viewer->objAuto.Get()->activeSelf());
    // The second press on the same button, which switches the mode off.
    viewer->OnClickMessageFast();
    Run(0.2f);
    EXPECT_EQ(viewer->messagePlayMode, Mode::NORMAL);
}

TEST_F(AdventureViewerTest, HiddenInterfaceReturnsOnATapWithoutAdvancing) {
    Play({Say("ひより", "a"), Say("ひより", "b")});
    // With the text already whole, the next tap would normally advance. That makes the single log
    // entry below proof that the tap was spent on bringing the interface back.
    viewer->OnClickScreen();  // the text whole
    viewer->OnClickHideUi();
    EXPECT_EQ(viewer->uiTweenGroup.Get()->alpha(), 0.0f);
    viewer->OnClickScreen();
    Frames(2);
    EXPECT_EQ(viewer->uiTweenGroup.Get()->alpha(), 1.0f);
    EXPECT_EQ(Logged(), 1u);
    // With the backlog showing, taps do nothing at all.
    viewer->OnClickOpenLogListView();
    // The text is still whole and the interface visible, so only the open backlog can be what
    // stops this tap.
    viewer->OnClickScreen();
    Frames(2);
    EXPECT_EQ(Logged(), 1u);
}

// The message does not wait for a tap, so the story runs off its last row by itself within a few
// frames. Calling End() again must not reach the callback a second time, or the page would be left
// twice.
TEST_F(AdventureViewerTest, TheStoryEndsOnceThroughTheBackCallback) {
    Play({Say("ひより", "a", "0", false)});
    Frames(10);
    EXPECT_EQ(viewer->endCount, 1);
    EXPECT_EQ(backs, 1);
    viewer->End();
    EXPECT_EQ(backs, 1);
}

// ---- commands --------------------------------------------------------------

TEST_F(AdventureViewerTest, StageCommandsApplyTheirRules) {
    // Slot 2 shows actor 3 in pose 1. The closing WaitTap keeps the story from ending while the
    // checks read its objects.
    Play({Row("BgSet", {"0", "bg/bg_0001.png"}), Row("ActorSet", {"2", "3", "1"}),
          Row("ActorMove", {"2", "0", "0", "0"}), Row("ScreenFade", {"3", "1", "0"}),
          Row("ScreenFadeFlip", {"1", "True", ""}), Row("WaitSeconds", {"0.1"}),
          Row("ActorBalloonStart", {"2", "2", "RIGHT_LOW"}), Row("WaitTap")});
    Arrive(0, 64, 40);  // the background; the story waits for it
    EXPECT_TRUE(viewer->imgViewBg[0].Get()->targetTexture.Get()->object()->activeSelf());
    Frames(2);
    // The actor's request exists only once the background has arrived and the story has moved on,
    // which is why Arrive(0) and two frames come first.
    Arrive(1, 1000, 1500);
    // Long enough for the 0.1 s of WaitSeconds to pass and the balloon row to run.
    Run(0.2f);
    ActorCharaDataView* actor = viewer->dictActorChara.at(2).Get();
    // The move by 0, 0 leaves the actor at 500, where slot 2 stands.
    EXPECT_FLOAT_EQ(actor->object()->transform()->localPosition().x, 500);
    // 1000 × 1500 pixels stand 778 × 1167 units tall.
    EXPECT_NEAR(actor->imageSize().x, 778, 0.5f);
    EXPECT_NEAR(actor->imageSize().y, 1167, 0.5f);
    // The row asks for 1 and the layer reads 0.5, so the value in the script is not the range
    // itself.
    EXPECT_FLOAT_EQ(viewer->fadeImages[3].Get()->Range(), 0.5f);
    // "True" mirrors the axis to -1, and the empty second argument leaves the other at 1.
    const Vector3 flip = viewer->fadeImages[1].Get()->object()->transform()->localScale();
    EXPECT_EQ(flip.x, -1);
    EXPECT_EQ(flip.y, 1);
    AdventureBalloonPerformer* balloon = viewer->dictBalloon.at(2).Get();
    // Scripts count balloon kinds from 1 and the array from 0, so the row's "2" is index 1.
    EXPECT_EQ(balloon->balloonType, 1);  // Question
    EXPECT_TRUE(balloon->balloons[1].Get()->object()->activeSelf());
    EXPECT_EQ(balloon->balloons[1].Get()->directuon, TypeOfDirectuon::Right);
    // The pose's face point is 0,900. RIGHT_LOW lands at 100,900, beside the face at the same
    // height.
    const Vector2 at = balloon->object()->rect()->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, 100);
    EXPECT_FLOAT_EQ(at.y, 900);
    // Opens the fade layer by hand so that it does not cover the stage in the picture.
    viewer->fadeImages[3].Get()->SetRange(0);
    viewer->OnClickScreen();
    Frames(2);
    Shoot("story-viewer-stage.png");
}

// Whatever time the row gives, the fade lasts 0.6 s. With "0" honoured the balloon would be gone
// at the second check, and with "3" it would still show at the last one.
TEST_F(AdventureViewerTest, BalloonEndAlwaysFadesOverSixTenthsOfASecond) {
    for (const char* seconds : {"0", "0.5", "3"}) {
        SCOPED_TRACE(seconds);
        // The framework has already called SetUp once and will call TearDown once more at the end,
        // so each pass tears down first to keep the pairs matched.
        TearDown();
        SetUp();
        Play({Row("ActorSet", {"1", "3", "1"}), Row("ActorBalloonStart", {"1", "1", "LEFT_HIGH"}),
              Row("WaitSeconds", {"1"}), Row("ActorBalloonEnd", {"1", seconds}), Row("WaitTap")});
        Arrive(0, 10, 10);
        // The fade starts after the 1 s wait. The checks then fall roughly 0.1 s, 0.55 s and 0.8 s
        // into it, on both sides of 0.6 s.
        Run(1.1f);
        BalloonPerformerBase* shown = viewer->dictBalloon.at(1).Get()->balloons[0].Get();
        EXPECT_TRUE(shown->object()->activeSelf());
        Run(0.45f);
        EXPECT_TRUE(shown->object()->activeSelf());
        Run(0.25f);
        EXPECT_FALSE(shown->object()->activeSelf());
    }
}

// The list is filled by Init alone, before the story starts. Sound files are listed by sheet, not
// by cue: voice_chara_03_0123 loses its last part and becomes voice_chara_03.acb.
TEST_F(AdventureViewerTest, PreDownloadsListFilesAndVoiceSheets) {
    Play({Row("BgSet", {"0", "bg/bg_0001.png"}), Row("AudioVoicePlay", {"voice_chara_03_0123"}),
          Row("AudioSePlay", {"se_novel_0001"}), Row("AudioBgmPlay", {"bgm_general_0001"}), Row("WaitTap")},
         false);
    std::vector<std::string> files;
    for (const auto& [key, access] : list->accessList()) files.push_back(access->fileName);
    std::sort(files.begin(), files.end());
    // Looks for a part of the name, so folders in front of the file do not matter.
    auto has = [&](const std::string& part) {
        return std::any_of(files.begin(), files.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("voice_chara_03.acb"));
    EXPECT_TRUE(has("se_novel.acb"));
    EXPECT_TRUE(has("bg_0001.png"));
    // The music row adds no sheet to the list, unlike the voice and effect rows.
    EXPECT_FALSE(has("bgm_general"));
}

// Both the image move and the background fade take 2 s and are cut short by a tap after 0.5 s. The
// fade jumps to its end, while the move goes on at its own pace.
TEST_F(AdventureViewerTest, TapsSnapJoinedTweensButNotImageMoves) {
    Play({Row("ImageSet", {"0", "still/a.png"}), Row("ImageMove", {"0", "300", "0", "2"}),
          Row("BgFade", {"0", "0", "2"}), Say("ひより", "a"), Row("WaitTap")});
    Arrive(0, 10, 10);
    Run(0.5f);
    viewer->OnClickScreen();  // the text whole
    viewer->OnClickScreen();  // the wait ends: joined tweens complete
    Frames(1);
    RawImage* bg = viewer->imgViewBg[0].Get()->targetTexture.Get();
    // Left running, the fade would be far from done at this point, so a plain 0 can only come from
    // the tap.
    EXPECT_FLOAT_EQ(bg->color().a, 0);
    const float x = viewer->imageViews[0].Get()->object()->rect()->anchoredPosition().x;
    // Strictly between start and goal: the move has begun and was not completed.
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 300);
}

// Each faulty row writes its own message and is passed over, so one bad line in a script cannot
// stop the episode. The rows cover a non-number, a path leading out of its folder, and unknown
// kinds, positions, layers, images and flags.
TEST_F(AdventureViewerTest, ScriptErrorsAndUnsafeNamesAreLoggedAndDoNothing) {
    Play({Row("SceneEnd", {"x"}), Row("BgSet", {"0", "../secret.png"}), Row("ActorSet", {"1", "3", "1"}),
          Row("ActorBalloonStart", {"1", "12", "LEFT_LOW"}), Row("ActorBalloonStart", {"1", "1", "TOP"}),
          Row("ScreenFade", {"9", "1", "0"}), Row("ImageClear", {"7"}), Row("ScreenFadeFlip", {"0", "yes", ""}),
          Row("WaitTap")});
    // Searches the log lines captured for this test for a part of the text, so prefixes do not
    // matter.
    auto logged = [&](const std::string& part) {
        for (const std::string& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(logged("SceneEnd: arg_0 \"x\" is not an integer"));
    EXPECT_TRUE(logged("background refused: \"../secret.png\""));
    EXPECT_TRUE(logged("balloon kind 12"));
    EXPECT_TRUE(logged("\"TOP\" is not a balloon position"));
    EXPECT_TRUE(logged("fade layer 9 does not exist"));
    EXPECT_TRUE(logged("[AdventureViewer] Image get failed. targetIndex = 7"));
    EXPECT_TRUE(logged("\"yes\" is neither true nor false"));
    EXPECT_TRUE(viewer->isTapWait);  // the story went on to the last row
    // The refused path must not reach the image queue either; the log line alone would not show
    // that.
    for (const auto& i : images) EXPECT_EQ(i->fileName.find(".."), std::string::npos);
}

// One slot goes through show, hide and show again with another pose. The same component serves
// throughout, so the pointer taken after the first load stays good for the later checks.
TEST_F(AdventureViewerTest, ActorSetHidesAndFadesBackIn) {
    Play({Row("ActorSet", {"1", "3", "1"}), Row("WaitTap"), Row("ActorSet", {"1", ""}), Row("WaitTap"),
          Row("ActorSet", {"1", "3", "2", "0.3", "0.5"}), Row("WaitTap")});
    Arrive(0, 100, 100);
    Frames(2);
    ActorCharaDataView* actor = viewer->dictActorChara.at(1).Get();
    EXPECT_TRUE(actor->object()->activeSelf());
    viewer->OnClickScreen();
    Frames(2);
    EXPECT_FALSE(actor->object()->activeSelf());
    viewer->OnClickScreen();
    Frames(2);
    // The actor is active again before its picture has arrived.
    EXPECT_TRUE(actor->object()->activeSelf());
    // Two requests for three ActorSet rows: the hiding row, with its empty actor id, asks for no
    // picture.
    ASSERT_EQ(images.size(), 2u);
    Arrive(1, 100, 100);
    // The new pose moved the face anchor.
    EXPECT_FLOAT_EQ(actor->GetImagePositionForFace().y, 700);
    // At 0.25 s after the arrival the sprite is partly faded in; at 0.6 s in all it is opaque.
    Run(0.25f);
    EXPECT_GT(actor->charaSprite.Get()->color().a, 0.0f);
    EXPECT_LT(actor->charaSprite.Get()->color().a, 1.0f);
    Run(0.35f);
    EXPECT_FLOAT_EQ(actor->charaSprite.Get()->color().a, 1.0f);
}

// The picture and the pose data change together or not at all. Taking the new face point while the
// old picture stays would put balloons in the wrong place.
TEST_F(AdventureViewerTest, AFailedPoseLoadKeepsTheOldPicture) {
    Play({Row("ActorSet", {"1", "3", "1"}), Row("WaitTap"), Row("ActorSet", {"1", "3", "2"}), Row("WaitTap")});
    Arrive(0, 200, 100);
    Frames(1);
    ActorCharaDataView* actor = viewer->dictActorChara.at(1).Get();
    viewer->OnClickScreen();
    Frames(4);
    ASSERT_EQ(images.size(), 2u);
    Arrive(1, 0, 0, false);
    // 200 pixels at the stage factor of 0.778 are 155.6 units, the width of the first picture. The
    // face height below is still pose 1's 900, not pose 2's 700.
    EXPECT_NEAR(actor->imageSize().x, 155.6f, 0.1f);
    EXPECT_FLOAT_EQ(actor->GetImagePositionForFace().y, 900);
}

// None of the sound rows waits, so the calls are all there as soon as Play() returns, in script
// order.
TEST_F(AdventureViewerTest, SoundCommandsGoToTheStorySound) {
    Play({Row("AudioBgmPlay", {"bgm_general_0001", "1.5"}), Row("AudioSePlay", {"se_novel_0001"}),
          Row("AudioVoicePlay", {"voice_chara_03_0123"}), Row("AudioVoiceStop"), Row("AudioSeStop"),
          Row("AudioBgmStop", {"1"}), Row("WaitTap")});
    EXPECT_EQ(sound.calls,
              (std::vector<std::string>{"bgm bgm_general_0001 1.5", "se se_novel_0001", "voice voice_chara_03_0123",
                                        "voice stop", "se stop", "bgm stop"}));
}

// ---- backlog and settings --------------------------------------------------

TEST_F(AdventureViewerTest, TheBacklogHoldsEveryMessageInOrder) {
    std::vector<MstAdventureSceneData> rows;
    // Forty messages without a tap between them, so they pass in one go. Only the last has an icon
    // id other than 0.
    for (int i = 0; i < 40; ++i) rows.push_back(Say("ひより", "line " + std::to_string(i), i == 39 ? "7" : "0", false));
    rows.push_back(Row("WaitTap"));
    Play(rows);
    viewer->OnClickOpenLogListView();
    AdventureLogListView* log = viewer->logListView.Get();
    // Must stop the test on failure, since the lines below index rows directly.
    ASSERT_EQ(log->rows.size(), 40u);
    EXPECT_EQ(log->rows[0].Get()->txtMessage.Get()->text(), "line 0");
    EXPECT_EQ(log->rows[39].Get()->txtMessage.Get()->text(), "line 39");
    EXPECT_EQ(log->scrollRect.Get()->verticalNormalizedPosition(), 0.0f);
    // Icon id 0 means no face: the icon object is off and objBallonNone is shown in its place.
    EXPECT_FALSE(log->rows[0].Get()->objFaceIcon.Get()->activeSelf());
    EXPECT_TRUE(log->rows[0].Get()->objBallonNone.Get()->activeSelf());
    EXPECT_TRUE(log->rows[39].Get()->objFaceIcon.Get()->activeSelf());
    // The id is padded to three digits, 7 to 007.
    EXPECT_EQ(AdventureLogDataView::IconName(7), "chara/chara_007_icon.jpg");
    // The name shows its first character in red.
    EXPECT_EQ(log->logDataList[0].name.rfind("<color=#FF0000FF>", 0), 0u);
    Shoot("story-viewer-log.png");
    // Leaving the backlog must also bring the story's interface back, or the screen would stay
    // bare.
    log->btnBack.Get()->Done();
    EXPECT_FALSE(log->isShowing());
    EXPECT_TRUE(viewer->objAdventureUi.Get()->activeSelf());
}

// The modal works on its own copy of the settings and the store holds the confirmed ones.
// Cancelling sends the stored volumes to the sound again and writes nothing.
TEST_F(AdventureViewerTest, SettingsReadTheStoreAndCancelRestoresLiveVolumes) {
    AppKvsOption& o = AppKvsOption::instance();
    o.setVoiceVolume(0.3f);
    o.setIsSeMute(true);
    o.setTextSpeed(9);
    AdventureViewer::ConfigSettings c = AdventureViewer::ConfigSettings::Load();
    EXPECT_EQ(c.textSpeed, 3);  // outside 1 … 5
    // Seconds per character at speed 3, the same 1/18 s the AUTO test counts with.
    EXPECT_NEAR(c.typewriterSpeed(), 1.0f / 18.0f, 1e-6f);
    SceneObject* host = SceneObject::Create("config");
    auto* modal = host->AddComponent<AdventureConfigModalController>();
    modal->sound = &sound;
    modal->configSettings.voiceVolume = 0.9f;  // a change not confirmed
    modal->ResetVolumes();
    // Voice returns to the stored 0.3 instead of the edited 0.9, and the muted effects are sent as
    // 0 rather than at their stored volume.
    EXPECT_EQ(sound.volumes, (std::vector<float>{0.5f, 0.0f, 0.3f}));
    EXPECT_NEAR(AppKvsOption::instance().voiceVolume(), 0.3f, 1e-6f);
    host->Destroy();
}

}  // namespace

namespace {

// Drives the balloons directly through their holder, without a viewer or a script, so that each
// kind can be stepped frame by frame from the moment of Initialized().
class BalloonKindsTest : public ::testing::Test {
protected:
    Engine engine;
    TweenManager tweens{engine};
    SceneObject* root = nullptr;
    AdventureBalloonPerformer* holder = nullptr;
    void SetUp() override {
        // The template has to be registered before Instantiate can find it by its path.
        AdventureBalloonPerformer::RegisterTemplate(engine.templates());
        root = SceneObject::CreateRect("Root");
        root->AddComponent<Canvas>();
        holder = engine.templates()
                     .Instantiate(AdventureBalloonPerformer::kTemplatePath, root)
                     ->GetComponent<AdventureBalloonPerformer>();
        ASSERT_NE(holder, nullptr);
    }
    // The extra frame runs after the root is destroyed and while the engine still exists.
    void TearDown() override {
        root->Destroy();
        engine.StepFrames(1, 1.0 / 60);
    }
    // Takes the index counted from 0, not the script's number counted from 1.
    BalloonPerformerBase* Kind(int k) { return holder->balloons[static_cast<size_t>(k)].Get(); }
};

// Facing right, the mark's pivot is at its left edge and it starts upright position included at
// -20, -30; within 0.6 s it has turned to 15 degrees.
TEST_F(BalloonKindsTest, QuestionFacesRightAndTilts) {
    holder->Initialized(1, TypeOfDirectuon::Right);
    BalloonPerformerBase* q = Kind(1);
    Transform* m0 = q->main[0].Get()->transform();
    EXPECT_EQ(q->main[0].Get()->rect()->pivot().x, 0.0f);
    EXPECT_FLOAT_EQ(m0->localPosition().x, -20);
    EXPECT_FLOAT_EQ(m0->localPosition().y, -30);
    engine.StepFrames(36, 1.0 / 60);  // 0.6 s
    EXPECT_NEAR(m0->localRotationZ(), 15, 0.5f);
}

// The mirror holds through the appear and the first loops, in every kind.
TEST_F(BalloonKindsTest, LeftMirrorsTheBackingAndSomeSymbols) {
    // Runs over kKinds, so a kind added later is checked too and must be named in mirrored if its
    // symbol flips.
    for (int k = 0; k < AdventureBalloonParam::kKinds; ++k) {
        holder->Initialized(k, TypeOfDirectuon::Left);
        BalloonPerformerBase* b = Kind(k);
        const bool mirrored = k == 4 || k == 8;       // Sweat_02 and joy
        for (int frame = 0; frame <= 240; ++frame) {  // 4 s
            // Checked before the step, so frame 0 covers the state Initialized() leaves behind,
            // before any tween has run.
            ASSERT_EQ(b->background.Get()->transform()->localScale().x, -1) << k << " at frame " << frame;
            // Only the sign counts for the symbol, because its size is animated as well.
            ASSERT_EQ(b->main[0].Get()->transform()->localScale().x < 0, mirrored) << k << " at frame " << frame;
            engine.StepFrames(1, 1.0 / 60);
        }
        holder->StopFade(0);
    }
    // The cast makes a value that is no known direction; SetFlip must throw instead of picking a
    // side.
    EXPECT_THROW(Kind(0)->SetFlip(static_cast<TypeOfDirectuon>(5)), std::out_of_range);
}

// What each kind's own steps show at chosen times of the appear and of its
// first loop cycle, facing right (t in s from Initialized).
TEST_F(BalloonKindsTest, EachKindPlaysItsOwnAppearAndSymbolLoop) {
    // What a sample looks at: M0 and M1 are the first and second symbol, C0 and C1 the alpha of
    // the first and second canvas group. M0Scale reads the x scale.
    enum class Read { M0X, M0Y, M0ScaleY, M0Scale, M1Y, M1ScaleY, M1RotZ, C0, C1 };
    // One expected value at one time. Within a kind the samples must stand in rising time, because
    // the loop below only steps forward; equal times are fine and step by 0 frames.
    struct Sample {
        int kind;
        float t;
        Read read;
        float expected;
    } samples[] = {
        // Hint: the star ducks to (-4, -10) at 0.7 height, then springs to (0, 4).
        {2, 0.1f, Read::M0ScaleY, 0.7f},
        {2, 0.1f, Read::M0X, -4},
        {2, 0.1f, Read::M0Y, -10},
        {2, 1.1f, Read::M0Y, 4},
        {2, 1.1f, Read::M0ScaleY, 1},
        {2, 1.3f, Read::C1, 0.15f},  // the glint's first flicker, 0.2 s into the loop
        {2, 1.9f, Read::C1, 0.15f},  // the slower second one
        {2, 2.3f, Read::C1, 0},
        // Sweat_01: the drop falls from 10 to 0 from 0.1 s to 1.6 s, then loops.
        {3, 0.0f, Read::M0Y, 10},
        {3, 0.6f, Read::C0, 1},
        {3, 1.6f, Read::M0Y, 0},
        {3, 2.35f, Read::M0Y, -7},  // 0.5 s into the loop
        {3, 2.5f, Read::M0Y, 10},
        // Disappoint: drops to 0 while it fades in, sinks to -14 fading out.
        {5, 1.0f, Read::M0Y, 0},
        {5, 1.0f, Read::C0, 1},
        {5, 2.5f, Read::M0Y, -14},
        {5, 2.5f, Read::C0, 0},
        {5, 3.6f, Read::M0Y, 0},  // the loop's own appear, from 2.6 s to 3.6 s
        // MusicNote: the note rises to 11, then drops to -10 squashed to 0.8.
        {7, 0.6f, Read::M1Y, 11},
        {7, 1.2f, Read::M1Y, -10},
        {7, 1.2f, Read::M1ScaleY, 0.8f},
        {7, 2.4f, Read::M1RotZ, 35},  // the loop's first jump turns it
        {7, 3.6f, Read::M1RotZ, 0},
        // Angry: fades in over 0.3 s; the loop squeezes the mark to 0.8.
        {9, 0.3f, Read::C0, 1},
        {9, 0.8f, Read::M0Scale, 0.8f},
        // ExclamationQuestion: from 1.3 down toward 0.6, then springs to 1.
        {10, 0.0f, Read::M0Scale, 1.3f},
        {10, 0.6f, Read::M0Scale, 1},
        {10, 0.75f, Read::M0Scale, 0.93f},  // the loop's squeeze, until the spring takes over
        {10, 1.4f, Read::M0Scale, 1},
    };
    // Samples of a kind that is not in this list are skipped without a message, so a new kind must
    // be added here as well as to the table.
    for (int kind : {2, 3, 5, 7, 9, 10}) {
        holder->Initialized(kind, TypeOfDirectuon::Right);
        BalloonPerformerBase* b = Kind(kind);
        Transform* m0 = b->main[0].Get()->transform();
        // Fetched for every listed kind, though only kind 7 has samples that read it, so each kind
        // listed needs a second symbol.
        Transform* m1 = b->main[1].Get()->transform();
        auto read = [&](Read r) -> float {
            switch (r) {
                case Read::M0X: return m0->localPosition().x;
                case Read::M0Y: return m0->localPosition().y;
                case Read::M0ScaleY: return m0->localScale().y;
                case Read::M0Scale: return m0->localScale().x;
                case Read::M1Y: return m1->localPosition().y;
                case Read::M1ScaleY: return m1->localScale().y;
                case Read::M1RotZ: return m1->localRotationZ();
                case Read::C0: return b->canvas[0].Get()->alpha();
                case Read::C1: return b->canvas[1].Get()->alpha();
            }
            return 0;
        };
        int frame = 0;
        for (const Sample& s : samples) {
            if (s.kind != kind) continue;
            // Rounded because times such as 2.35 are not exact in a float; it has to give frame
            // 141, not 140.
            const int target = static_cast<int>(std::lround(s.t * 60));
            // Steps only the frames since the previous sample, as the times in the table count
            // from Initialized().
            engine.StepFrames(target - frame, 1.0 / 60);
            frame = target;
            // One tolerance serves positions, scales, alpha and degrees alike.
            EXPECT_NEAR(read(s.read), s.expected, 0.06f) << "kind " << kind << " at " << s.t << " s";
        }
        holder->StopFade(0);
    }
}

// The angry and surprised kinds shake their inner group; the bubble's own
// group keeps its place.
TEST_F(BalloonKindsTest, TheShakenKindsMoveTheirInnerGroup) {
    for (int kind : {9, 10}) {
        holder->Initialized(kind, TypeOfDirectuon::Right);
        BalloonPerformerBase* b = Kind(kind);
        ASSERT_TRUE(b->trGroup.IsAlive()) << kind;
        // A shake passes through 0 again and again, so a single reading could miss it. One frame
        // out of the 60 with a visible offset is enough.
        bool shook = false;
        for (int frame = 0; frame < 60; ++frame) {
            engine.StepFrames(1, 1.0 / 60);
            shook = shook || std::fabs(b->trGroup.Get()->transform()->localPosition().x) > 0.01f;
            // The outer group is checked in every frame, since a shake there would move the bubble
            // away from its actor.
            ASSERT_FLOAT_EQ(b->group.Get()->transform()->localPosition().x, 0) << kind;
        }
        EXPECT_TRUE(shook) << kind;
        holder->StopFade(0);
    }
}

// Each line starts 5 to the right of its goal and 15 above it, for example -13 against -18, and
// reaches the goal fully opaque.
TEST_F(BalloonKindsTest, ShyLinesStartAboveAndSlideApart) {
    holder->Initialized(6, TypeOfDirectuon::Right);
    BalloonPerformerBase* shy = Kind(6);
    auto at = [&](size_t i) { return shy->main[i].Get()->transform()->localPosition(); };
    const float starts[3] = {-13, 5, 23}, goals[3] = {-18, 0, 18};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(at(i).x, starts[i]) << i;
        EXPECT_FLOAT_EQ(at(i).y, 15) << i;
        EXPECT_FLOAT_EQ(shy->main[i].Get()->transform()->localScale().x, 1) << i;
    }
    // 72 frames are 1.2 s.
    engine.StepFrames(72, 1.0 / 60);  // past the 1.1 s appear, before the loop moves them
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(at(i).x, goals[i], 0.01f) << i;
        EXPECT_NEAR(at(i).y, 0, 0.01f) << i;
        EXPECT_NEAR(shy->canvas[i].Get()->alpha(), 1, 1e-4f) << i;
    }
}

}  // namespace
