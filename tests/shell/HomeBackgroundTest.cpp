// The home background's animated layer, the background selection list and
// the home panel's layout.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "data/define/DefinePrefab.h"
#include "engine/render/Texture2D.h"
#include "engine/template/TemplateRegistry.h"
#include "engine/ui/Graphic.h"
#include "net/image/GameImageView.h"
#include "tests/engine/ui/ScreenBox.h"
#include "shell/home/HomeBg.h"
#include "shell/home/HomeViews.h"
#include "frame/core/FrameServices.h"
#include "net/download/ResourceDownLoad.h"
#include "net/download/ResourcePreDownload.h"
#include "tests/model/master/MasterTestSupport.h"
#include "tests/ui/basic/BasicFixture.h"

namespace {

using Performances::HomeTopBgPerformer;

// Builds the animated layer by hand from plain boxes instead of a template, so the tests depend
// only on the parts the performer is given: the moving background, its cover, two lines and two
// fill images.
class HomeBgPerformerTest : public BasicFixture {
protected:
    HomeTopBgPerformer* p = nullptr;
    void SetUp() override {
        BasicFixture::SetUp();
        SceneObject* root = Box("Bg", nullptr, {0, 0}, {800, 600});
        p = root->AddComponent<HomeTopBgPerformer>();
        p->bgTrans = Box("BgTrans", root, {0, 0}, {800, 600})->rect();
        p->fader = Box("Fader", root, {0, 0}, {800, 600})->AddComponent<CanvasGroup>();
        p->lineTrans = Box("Lines", root, {0, 0}, {10, 10})->rect();
        // Each line hangs in its own pivot, and the pivot carries the rotation. That is why LineZ
        // reads lineRotations and not the line itself.
        for (int i = 0; i < 2; ++i) {
            SceneObject* pivot = Box("Pivot", p->lineTrans.Get()->object(), {0, 0}, {10, 10});
            p->lineRotations[i] = pivot->rect();
            SceneObject* line = Box("Line", pivot, {0, 0}, {100, 4});
            p->lineTransforms[i] = line->rect();
            p->lineChildren[i] = Box("Deco", line, {0, 0}, {100, 4})->AddComponent<CanvasGroup>();
            p->fillImages[i] = ImageAt("Fill", root, {0, 0}, {800, 10});
        }
    }
    // Euler angles come back in 0 to 360, so a line turned to -56 reads as 304; taking off 360
    // restores the sign.
    float LineZ(int i) const {
        float z = p->lineRotations[i].Get()->object()->transform()->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    float BgX() const { return p->bgTrans.Get()->anchoredPosition().x; }
};

// Times in the remarks are totals since RunAnimation, at 0.05 s a frame. The value arrives between
// 2.25 s and 2.35 s, while the pan, which goes on after it, has by then already begun.
TEST_F(HomeBgPerformerTest, EntryRevealsTheBackgroundThenPansItBackAndForth) {
    int done = 0;
    p->RunAnimation().Subscribe([&] { ++done; });
    Step(1, 0.05);
    EXPECT_NEAR(BgX(), 397, 1e-3);
    EXPECT_NEAR(p->fader.Get()->alpha(), 1, 1e-4);
    Step(44, 0.05);  // 2.25 s
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(LineZ(0), 56, 0.01);
    EXPECT_NEAR(LineZ(1), -56, 0.01);
    EXPECT_NEAR(p->fader.Get()->alpha(), 0, 1e-4);  // the cover went at 1.65 s
    EXPECT_NEAR(p->bgTrans.Get()->object()->transform()->localScale().x, 1, 1e-3);
    Step(2, 0.05);  // 2.35 s
    EXPECT_EQ(done, 1);
    // The pan started when the reveal ended (2.15 s): 397 -> 0 over 15 s.
    Step(150, 0.05);  // 9.85 s: 7.7 s into the pan
    // 7.7 of 15 s leaves 397 * 0.487, about 193. A frame moves the background by about 1.3 units,
    // so the tolerance of 2 allows for the pan starting a frame early or late.
    EXPECT_NEAR(BgX(), 397 * (1 - 7.7f / 15), 2.0);
    Step(146, 0.05);  // 17.15 s: at the far end
    EXPECT_NEAR(BgX(), 0, 2.0);
    Step(300, 0.05);  // 32.15 s: back home
    EXPECT_NEAR(BgX(), 397, 2.0);
    // The entry run must not leave the layer marked as zoomed.
    EXPECT_FALSE(p->isZoom);
}

// Only the first call is subscribed. A living first run would have finished by 2.35 s, so a count
// of 0 at 2.5 s shows it was killed. The second run ends at about 2.8 s, and its value then
// reaches the first subscriber, making the count 1.
TEST_F(HomeBgPerformerTest, ASecondRunKillsTheFirstWithoutItsValue) {
    int done = 0;
    p->RunAnimation().Subscribe([&] { ++done; });
    Step(10, 0.05);
    p->RunAnimation();
    Step(40, 0.05);  // 2.5 s after the first start, 2.0 s into the second
    EXPECT_EQ(done, 0);
    Step(8, 0.05);
    EXPECT_EQ(done, 1);
}

TEST_F(HomeBgPerformerTest, ZoomChangesOnlyWhenARunCompletes) {
    p->RunAnimation();
    // 3 s takes the entry run past its end, so the zoom starts from the settled layer.
    Step(60, 0.05);
    p->ZoomInAnimation();
    // 0.1 s is too short for the zoom to finish, so the flag is still false. It changes at the end
    // of a run and not at its start.
    Step(2, 0.05);
    EXPECT_FALSE(p->isZoom);
    p->ZoomOutAnimation();  // kills the zoom-in before it ends
    // 0.5 s completes the zoom-out: the lines are back at 56 and -56 degrees, although the zoom-in
    // was cut off part way.
    Step(10, 0.05);
    EXPECT_FALSE(p->isZoom);
    EXPECT_NEAR(LineZ(0), 56, 0.01);
    EXPECT_NEAR(LineZ(1), -56, 0.01);
    p->ZoomInAnimation();
    // Left alone for the same 0.5 s, the zoom-in completes, sets the flag and lays both lines flat
    // at 0.
    Step(10, 0.05);
    EXPECT_TRUE(p->isZoom);
    EXPECT_NEAR(LineZ(0), 0, 0.01);
    EXPECT_NEAR(LineZ(1), 0, 0.01);
}

std::shared_ptr<MstHomeBgData> Bg(int32_t id, bool isDefault) {
    auto row = std::make_shared<MstHomeBgData>();
    row->home_bg_id = id;
    row->is_default = isDefault;
    return row;
}

// The list joins the default rows with the owned ones and then sorts by id. Id 1 is both default
// and owned in the second case, so it appears twice. A row that is neither default nor owned stays
// out, which can leave the list empty.
TEST(HomeBgSelectList, DefaultsThenOwnedSortedByIdDuplicatesKept) {
    const std::vector<std::shared_ptr<MstHomeBgData>> table = {Bg(2, true), Bg(1, true), Bg(3, false)};
    auto ids = [](const std::vector<std::shared_ptr<MstHomeBgData>>& list) {
        std::vector<int32_t> out;
        for (const auto& r : list) out.push_back(r->home_bg_id);
        return out;
    };
    EXPECT_EQ(ids(HomeBgSelectList(table, {3})), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ids(HomeBgSelectList(table, {3, 1})), (std::vector<int32_t>{1, 1, 2, 3}));
    EXPECT_EQ(ids(HomeBgSelectList(table, {99})), (std::vector<int32_t>{1, 2}));  // unknown owned id left out
    EXPECT_TRUE(HomeBgSelectList({Bg(5, false)}, {}).empty());
}

// The selection modal fetches every listed thumbnail before it shows.
class HomeBgSelectModalTest : public mst_test::MstTableTest {};

TEST_F(HomeBgSelectModalTest, QueuesTheThumbnailsOfTheListBeforeShowing) {
    // Rows are stored as 2, 1, 3, so the order expected at the end can only come from sorting.
    WriteTable("m_home_bg", R"({"list": [
        {"home_bg_id": 2, "thumbnail_path": "bg/thumb_2.png", "is_default": 1},
        {"home_bg_id": 1, "thumbnail_path": "bg/thumb_1.png", "is_default": 1},
        {"home_bg_id": 3, "thumbnail_path": "bg/thumb_3.png", "is_default": 0}]})");
    // Declared before the engine, so it is destroyed after it and the services outlive the objects
    // the engine holds.
    ScopedServices<FrameServices> frame;
    // The factory has to be set before the modal is prepared, since the option's downloads are
    // read right after ViewPrep.
    FrameServices::Get().preDownloadFactory = ResourcePreDownload::Make;
    auto engine = std::make_unique<Engine>();
    RegisterHomeBgTemplates();
    auto option = HomeBgSelectModalDisplayOption::Make([](int32_t) {});
    auto* modal = PrefabBehaviour::Load<HomeBgSelectModalController>(option, nullptr);
    ASSERT_NE(modal, nullptr);
    modal->ViewPrep();
    std::shared_ptr<ResourceDownLoad> keeper = option->preDownload()->keeper();
    ASSERT_NE(keeper, nullptr);
    std::vector<std::string> images;
    // Other resources may be queued as well. Only names with thumb_ in them are kept, cut to start
    // there so that the folder does not matter.
    for (const std::string& name : keeper->accessOrder())
        if (name.find("thumb_") != std::string::npos) images.push_back(name.substr(name.find("thumb_")));
    // The two defaults in id order; the background the player does not own is not listed.
    EXPECT_EQ(images, (std::vector<std::string>{"thumb_1.png", "thumb_2.png"}));
}

// A loaded picture fits its texture first (which pins the anchors); the
// home pictures must then fill their frame again, untinted by the backing
// colour that stood in while nothing was loaded.
class HomePictureTest : public BasicFixture {};

TEST_F(HomePictureTest, ALoadedPictureFillsItsFrameUntinted) {
    SceneObject* frame = Box("Frame", nullptr, {0, 0}, {400, 560});
    GameImageView* view = HomeViews::Picture("Stand", frame, {0, 0}, {400, 560}, Color{1, 1, 1, 0});
    RawImage* raw = view->targetTexture.Get();
    ASSERT_NE(raw, nullptr);
    // An 8 x 12 texture at its native size shrinks the picture well below its 400 x 560 frame. The
    // assertion makes sure of that; otherwise the stretch could pass without doing anything.
    raw->SetTexture(Texture2D::Create(8, 12));
    raw->SetNativeSize();
    ASSERT_NEAR(raw->rectTransform()->rect().width, 8, 1e-3);
    // StretchAfterLoad returns a callback that takes whether the load succeeded; it is called here
    // by hand, with no real download.
    StretchAfterLoad(view)(true);
    EXPECT_NEAR(raw->rectTransform()->rect().width, 400, 1e-3);
    EXPECT_NEAR(raw->rectTransform()->rect().height, 560, 1e-3);
    EXPECT_EQ(raw->color().ToColor32(), Color::white().ToColor32());
    // A failed load keeps the backing.
    GameImageView* other = HomeViews::Picture("Other", frame, {0, 0}, {400, 560}, Color{1, 1, 1, 0});
    // On failure the transparent colour given at creation must remain, so alpha is still 0 and no
    // white box covers the frame.
    StretchAfterLoad(other)(false);
    EXPECT_EQ(other->targetTexture.Get()->color().a, 0);
}

}  // namespace

namespace {

using HomeTopLayoutTest = BasicFixture;

}  // namespace

// Checks each of the two arrows against five neighbours on the home panel as built from its
// template. Moving any of these in the layout, or making one larger, can fail it.
TEST_F(HomeTopLayoutTest, TheArrowsStayClearOfTheWordBalloonAndTheSideButtons) {
    HomeViews::Register();
    SceneObject* root =
        engine.templates().Instantiate(DEFINE_PREFAB::GetPanelPath(DEFINE_APP::PANEL_ID::HOME_TOP), nullptr);
    ASSERT_NE(root, nullptr);
    for (const char* arrow : {"LeftArrow", "RightArrow"})
        for (const char* other : {"WordBalloon", "BtnInfo", "BtnPresent", "BtnMission", "BtnWarning"}) {
            // Lookup is by object name, so the names in the template and in these lists have to be
            // changed together.
            SceneObject* a = root->Find(arrow);
            SceneObject* o = root->Find(other);
            ASSERT_NE(a, nullptr) << arrow;
            ASSERT_NE(o, nullptr) << other;
            EXPECT_FALSE(ui_test::ScreenBox(a).Overlaps(ui_test::ScreenBox(o))) << arrow << " overlaps " << other;
        }
}
