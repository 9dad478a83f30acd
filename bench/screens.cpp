// Real screens of the client drawn in process: the whole client wired as it
// starts, against the stand-in server on loopback (the end-to-end tests'
// fixture), taken to a screen and left to settle there. Each screen is
// drawn at 1200 x 750 beside the peer, a memcpy of the same frame. "Time" is
// wall time; "CPU" is the process's, over every thread (the drawing bands'
// workers too): what the aims count as "of one core". The stand-in server
// answers on threads of its own, idle once a screen has settled.
//  - BM_ScreenDraw/<screen>: the screen drawn whole, as a frame in which
//    everything changed. Aim: under 8 ms.
//  - BM_ScreenIdle/<screen>: the frame output's frame when nothing changed
//    since the last one (gathered, compared, left undrawn). Aim: under 1 ms.
//    Counter "drawn": the share of those frames that were drawn (0 when
//    the screen holds still).
//  - BM_ScreenFrame/<screen>: one whole frame of 1/60 s on the screen as it
//    plays (update, layout and the screen drawn where anything changed).
//    Counters "drawn": the share of frames drawn; "rows": the share of the
//    screen's rows drawn (a frame is drawn only where it changed); "kept":
//    the leading items of a frame taken from kept pixels, on average.
//  - BM_Peer_MemcpyFrame: memcpy of the frame's pixels.
// Screens: home, a quest battle, the ten-card gacha show at its touch.
// APP_BENCH_SCREEN_PICTURES=<dir> writes each screen as it is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FramePeer.h"
#include "base/util/AppRandom.h"
#include "data/tree/AppData.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "frame/modal/ModalController.h"
#include "frame/options/GachaRoomOptions.h"
#include "frame/options/QuestOptions.h"
#include "frame/options/ShellOptions.h"
#include "gacha/draw/GachaConfirmModal.h"
#include "gacha/draw/GachaPerformerPlayerPanel.h"
#include "gacha/draw/GachaShows.h"
#include "gacha/draw/GachaTopPanel.h"
#include "shell/explain/ExplainModal.h"
#include "quest/battle/QuestBattlePanel.h"
#include "quest/run/QuestContext.h"
#include "quest/run/QuestMainPanel.h"
#include "quest/run/QuestRunOptions.h"
#include "tests/app/RewardsScreenFixture.h"

namespace {

constexpr int kScreenW = 1200, kScreenH = 750;
const char* const kScreens[] = {"home", "battle", "gacha-show"};

// The tests' wired client, driven outside a test: its waits report through
// the test framework's failure record, read back after each step.
class ScreenClient : public wired_test::RewardsScreenTest {
public:
    void TestBody() override {}
    bool Start() {
        SetUp();
        return ok("the client did not start");
    }
    void Stop() { TearDown(); }

    // Takes the client to the screen, unless it is there already.
    bool Open(int screen) {
        if (screen == shown_) return true;
        shown_ = -1;
        switch (screen) {
            case 0: OpenHome(); break;
            case 1: OpenBattle(); break;
            default: OpenGachaShow(); break;
        }
        if (!ok(std::string("the client did not reach ") + kScreens[screen])) return false;
        shown_ = screen;
        return true;
    }
    Engine& engine() { return runtime_->engine(); }
    FrameOutput& output() { return runtime_->output(); }
    void Step() { runtime_->engine().Step(1.0 / 60); }
    const std::string& error() const { return error_; }

private:
    bool ok(const std::string& what) {
        if (!::testing::Test::HasFailure() && error_.empty()) return true;
        if (error_.empty()) error_ = what;
        return false;
    }
    void OpenHome() {
        FetchGameData("user_chara,user_card,user_item,user_deck");
        AppMgrs::scene()->Next(std::make_shared<HomePageDisplayOption>(), true);
        if (!RunUntil([] {
                PageMonoManager* page = AppMgrs::page();
                return page && page->currentPanelId() == DEFINE_APP::PANEL_ID::HOME_TOP && !page->isNavigating() &&
                       !AppMgrs::access()->isAccessProcess();
            }))
            error_ = "home did not open";
        // The first visit explains home in pages, then opens the news:
        // turn the pages to the end and close what opens.
        for (int i = 0; i < 12; ++i) {
            Frames(30);
            ModalController* top = AppMgrs::modal()->topModal();
            if (top == nullptr) continue;
            if (auto* explain = dynamic_cast<ExplainModalController*>(top)) {
                SceneObject* end = explain->btnEnd.Get();
                if (end != nullptr && end->activeInHierarchy()) Touch(end->GetComponent<ButtonComponent>());
                else if (!explain->btnNext.empty()) Touch(explain->btnNext.front().Get());
            } else if (top->BtnCompTable.count(BTN_TYPE::CANCEL)) {
                Touch(top->BtnCompTable.at(BTN_TYPE::CANCEL).front().Get());
            }
        }
        if (AppMgrs::modal()->topModal() != nullptr) error_ = "a dialog stays open on home";
        Frames(120);
    }
    void OpenBattle() {
        AppRandom::InitState(20261227);
        FetchMasters({"m_quest", "m_quest_area", "m_quest_spot", "m_quest_map", "m_quest_zone", "m_quest_treasure",
                      "m_quest_enemy", "m_chara_trust_rank", "m_card_skill", "m_chara_voice"});
        run_ = std::make_shared<QuestContext>(10101, 1, nullptr, -1);
        AppMgrs::scene()->Next(
            std::make_shared<QuestPageDisplayOption>(std::make_shared<QuestMainPanelDisplayOption>(run_)), true);
        if (!RunUntil([&] { return run_->questState() == QuestContext::QUEST_STATE::SELECT_WAIT; }, 60 * 60)) {
            error_ = "the quest board did not open";
            return;
        }
        // What an enemy mass does once its encounter effect has played.
        run_->SetQuestStateDirect(QuestContext::QUEST_STATE::ENEMY_ENCOUNT);
        AppMgrs::scene()->Next(
            std::make_shared<QuestBattlePanelDisplayOption>(run_.get(), std::vector<int32_t>{1}, false));
        if (!RunUntil([] {
                PageMonoManager* page = AppMgrs::page();
                return page && page->currentPanelId() == DEFINE_APP::PANEL_ID::QUEST_BATTLE && !page->isNavigating();
            }))
            error_ = "the battle did not open";
        Frames(180);
    }
    void OpenGachaShow() {
        FetchMasters({"m_gacha", "m_gacha_shop", "m_gacha_step", "m_item_consume", "m_card"});
        if (!FetchUserTables("user_item,user_card")) error_ = "the player's items and cards did not come";
        AppMgrs::scene()->Next(std::make_shared<GachaPageDisplayOption>(AppDataPtr(TreeData::New(AppValue::NewMap()))),
                               true);
        auto* list = ShownPanel<GachaTopPanelController>(DEFINE_APP::PANEL_ID::GACHA_TOP);
        if (!list) return;
        Frames(20);
        for (const auto& h : list->gachaShopDataViews)
            if (GachaShopDataView* r = h.Get(); r && r->mstGachaShop->gacha_shop_id == 102) Touch(r->btnSelect.Get());
        auto* confirm = Top<GachaConfirmModalController>();
        if (!confirm) return;
        confirm->BtnCompTable[BTN_TYPE::DONE][0]->Tap();
        GachaPerformerPlayerPanelController* panel = nullptr;
        if (!RunUntil([&] {
                panel = AppMgrs::page()->GetCurrentPanelCtrl<GachaPerformerPlayerPanelController>();
                return panel && panel->show.Get();
            }))
            return;
        auto* show = panel->show.Get()->GetComponent<Performances::GachaPerformer>();
        if (!show || !RunUntil([&] { return !show->stages.empty() && show->stages.back() == "Touch"; }))
            error_ = "the gacha show did not reach its touch";
        Frames(60);
    }

    std::shared_ptr<QuestContext> run_;
    std::string error_;
    int shown_ = -1;
};

ScreenClient* gClient = nullptr;

ScreenClient* Client(benchmark::State& state, int screen) {
    if (!gClient) {
        gClient = new ScreenClient;
        if (!gClient->Start()) {
            state.SkipWithError(gClient->error().c_str());
            return nullptr;
        }
    }
    if (!gClient->Open(screen)) {
        state.SkipWithError(gClient->error().c_str());
        return nullptr;
    }
    return gClient;
}

double DrawnShare(const FrameOutput& out, uint64_t changed0, uint64_t drawn0) {
    return static_cast<double>(out.screenFramesChanged() - changed0) /
           static_cast<double>(std::max<uint64_t>(1, out.screenFramesDrawn() - drawn0));
}

void Picture(int screen, const PixelBuffer& frame) {
    const char* dir = std::getenv("APP_BENCH_SCREEN_PICTURES");
    if (!dir) return;
    std::filesystem::create_directories(dir);
    ImageCodec::WritePngFile(frame, std::string(dir) + "/" + kScreens[screen] + ".png");
}

void BM_ScreenDraw(benchmark::State& state, int s) {
    ScreenClient* c = Client(state, s);
    if (!c) return;
    PixelBuffer screen(kScreenW, kScreenH, {0, 0, 0, 255});
    SceneRenderer::Render(c->engine(), &screen);
    Picture(s, screen);
    for (auto _ : state) {
        screen.Fill({0, 0, 0, 255});
        SceneRenderer::Render(c->engine(), &screen);
        benchmark::DoNotOptimize(screen.pixels.data());
    }
}

void BM_ScreenIdle(benchmark::State& state, int s) {
    ScreenClient* c = Client(state, s);
    if (!c) return;
    FrameOutput& out = c->output();
    out.RenderNow(true);
    const uint64_t changed0 = out.screenFramesChanged(), drawn0 = out.screenFramesDrawn();
    for (auto _ : state) out.RenderNow(true);
    state.counters["drawn"] = DrawnShare(out, changed0, drawn0);
}

void BM_ScreenFrame(benchmark::State& state, int s) {
    ScreenClient* c = Client(state, s);
    if (!c) return;
    FrameOutput& out = c->output();
    out.SetDrawEveryFrame(true);
    const uint64_t changed0 = out.screenFramesChanged(), drawn0 = out.screenFramesDrawn();
    double rows = 0, kept = 0;
    for (auto _ : state) {
        c->Step();
        rows += static_cast<double>(RowCount(out.lastRowsDrawn()));
        kept += static_cast<double>(out.lastItemsKept());
    }
    out.SetDrawEveryFrame(false);
    state.counters["drawn"] = DrawnShare(out, changed0, drawn0);
    state.counters["rows"] = rows / (static_cast<double>(state.iterations()) * kScreenH);
    state.counters["kept"] = kept / static_cast<double>(state.iterations());
}

void BM_Peer_MemcpyFrame(benchmark::State& state) { MemcpyFrame(state, kScreenW, kScreenH); }
BENCHMARK(BM_Peer_MemcpyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Screen by screen, so that the client goes to each screen once.
    for (int s = 0; s < static_cast<int>(std::size(kScreens)); ++s) {
        const std::string name = kScreens[s];
        benchmark::RegisterBenchmark(("BM_ScreenDraw/" + name).c_str(), BM_ScreenDraw, s)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ScreenIdle/" + name).c_str(), BM_ScreenIdle, s)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ScreenFrame/" + name).c_str(), BM_ScreenFrame, s)
            ->Iterations(120)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The client goes before the process's statics it uses.
    if (gClient) gClient->Stop();
    delete gClient;
    benchmark::Shutdown();
    return 0;
}
