// The versus page's panels and the result reward modal, drawn in code at the
// 1200 x 750 base. The mode has no data yet: the reward list, the team and
// the opponent are fixed placeholders that say so.

#include <string>

#include "data/define/DefinePrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/modal/DrawnModal.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "shell/versus/VersusPanels.h"
#include "ui/basic/ButtonComponent.h"

namespace {

namespace SV = StartupViews;
using SV::Rgb;

const Color kInk = Rgb(40, 40, 60);
const Color kAccent = Rgb(210, 80, 100);
const Color kBlue = Rgb(80, 110, 190);

// The page's common backdrop with a heading whose first character is red.
SceneObject* Screen(const char* name, SceneObject* parent, const std::string& first, const std::string& rest,
                    const std::string& note) {
    // Built from back to front: the art, a half-transparent veil over it, then the texts, which
    // need the darkened ground to stay readable.
    SceneObject* root = SV::Fill(name, parent);
    SV::Art("Backdrop", root, "home_bg.png", {0, 0}, {SV::kWidth, SV::kHeight}, Rgb(60, 70, 120));
    SV::FillBoard("Veil", root, Rgb(20, 22, 50, 170));
    // Callers pass the first character separately, so no multi-byte string has to be cut here: "対"
    // and "戦" become one label reading 対戦 with only 対 in red.
    SV::Label("Heading", root, "<color=red>" + first + "</color>" + rest, 40, Color::white(), {0, 250}, {800, 60});
    // An empty note adds no label at all, as on the reward list and the result.
    if (!note.empty()) SV::Label("Note", root, note, 20, Rgb(220, 220, 235), {0, 205}, {900, 32});
    return root;
}

SceneObject* Card(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, const std::string& caption,
                  const std::string& detail, Color band) {
    SceneObject* card = SV::Board(name, parent, pos, size, Rgb(255, 255, 255, 230))->object();
    // Positions count from the card's centre, so this puts the 48-high band flush with the top
    // edge. For a height of 250 its centre is at 101 and it covers 77 to 125.
    SV::Board("Band", card, {0, size.y / 2 - 24}, {size.x, 48}, band);
    SV::Label("Caption", card, caption, 24, Color::white(), {0, size.y / 2 - 24}, {size.x - 20, 44});
    // The detail box is 80 lower than the card and shifted down by 20 to clear the band. At height
    // 250 it covers -105 to 65, leaving 12 below the band and 20 above the bottom edge.
    SV::Label("Detail", card, detail, 22, kInk, {0, -20}, {size.x - 30, size.y - 80});
    return card;
}

SceneObject* BuildTop(SceneObject* parent) {
    SceneObject* root =
        Screen("PvpTopPanel", parent, "対", "戦", "対戦機能は準備中です。模擬戦の流れを確かめられます。");
    auto* ctrl = root->AddComponent<PvpTopPanelController>();
    Image* emblem = SV::Art("Emblem", root, "title_logo.png", {0, 60}, {420, 200}, Rgb(240, 200, 90));
    // A child of the emblem, so its position is relative to the emblem and it moves along with it.
    SV::Label("EmblemText", emblem->object(), "模擬戦モード", 44, Rgb(90, 40, 30), {0, 0}, {400, 80});
    // These three handles are what PvpTopPanelController::ViewActionPrep binds. It skips an empty
    // handle without a message, so a button not assigned here would be drawn but do nothing.
    ctrl->btnMatching = SV::Button("BtnMatching", root, "マッチング", {0, -110}, {380, 84}, kAccent);
    ctrl->btnReward = SV::Button("BtnReward", root, "報酬一覧", {-320, -230}, {260, 64}, kBlue);
    ctrl->btnDeckEdit = SV::Button("BtnDeckEdit", root, "対戦デッキ編成", {320, -230}, {260, 64}, kBlue);
    return root;
}

SceneObject* BuildRewardList(SceneObject* parent) {
    SceneObject* root = Screen("PvpRewardListPanel", parent, "報", "酬一覧", "");
    root->AddComponent<PvpRewardListPanelController>();
    const char* ranks[] = {"1位", "2位〜10位", "11位〜100位", "参加賞"};
    // The count must match the `ranks` array above; a new rank needs both changed.
    for (int i = 0; i < 4; ++i) {
        // Rows are 90 apart and 76 high, which leaves gaps of 14. Their centres are at 120, 30,
        // -60 and -150, so the last one ends at -188, above the label at -250.
        SceneObject* row =
            SV::Board("Row", root, {0, 120.0f - 90.0f * i}, {760, 76}, Rgb(255, 255, 255, 225))->object();
        SV::Label("Rank", row, ranks[i], 26, kAccent, {-250, 0}, {220, 60});
        SV::Label("Reward", row, "未定", 24, kInk, {120, 0}, {460, 60});
    }
    SV::Label("Empty", root, "報酬はまだ設定されていません", 22, Rgb(220, 220, 235), {0, -250}, {800, 40});
    return root;
}

SceneObject* BuildDeckEdit(SceneObject* parent) {
    SceneObject* root =
        Screen("PvpDeckEditPanel", parent, "対", "戦デッキ編成", "対戦用のデッキはまだ編成できません。");
    root->AddComponent<PvpDeckEditPanelController>();
    for (int i = 0; i < 5; ++i) {
        // Slots are 220 apart and 200 wide, centred at -440, -220, 0, 220 and 440. The outer edges
        // lie at -540 and 540, within the 1200 base; a sixth slot at this spacing would run past
        // it.
        SceneObject* slot =
            SV::Board("Slot", root, {-440.0f + 220.0f * i, 0}, {200, 300}, Rgb(255, 255, 255, 215))->object();
        SV::Label("No", slot, std::to_string(i + 1), 26, kAccent, {0, 120}, {180, 40});
        SV::Label("Empty", slot, "空き", 24, Rgb(120, 120, 140), {0, 0}, {180, 40});
    }
    return root;
}

SceneObject* BuildMatching(SceneObject* parent) {
    SceneObject* root = Screen("PvpMatchingPanel", parent, "マ", "ッチング", "対戦相手が見つかりました（ダミー）");
    auto* ctrl = root->AddComponent<PvpMatchingPanelController>();
    Card("Opponent", root, {0, 30}, {520, 250}, "対戦相手", "ダミー相手\nランク 1\nデッキ総合力 ―", kBlue);
    // The handle belongs to PvpStepPanelController, whose preparation binds it to this panel's
    // OnNext. It has to be set here, since the controller does not look the button up itself.
    ctrl->btnNextPanel = SV::Button("BtnNextPanel", root, "対戦する", {0, -200}, {320, 80}, kAccent);
    return root;
}

SceneObject* BuildBattle(SceneObject* parent) {
    SceneObject* root =
        Screen("PvpBattlePanel", parent, "模", "擬戦", "バトルはまだありません。終了したものとして進みます。");
    auto* ctrl = root->AddComponent<PvpBattlePanelController>();
    Card("Own", root, {-300, 30}, {380, 250}, "あなた", "対戦デッキ\n（準備中）", kAccent);
    Card("Enemy", root, {300, 30}, {380, 250}, "相手", "ダミー相手", kBlue);
    // The two cards leave -110 to 110 free between them, and this 160-wide label covers -80 to 80
    // of that.
    SV::Label("Versus", root, "VS", 64, Rgb(255, 220, 90), {0, 30}, {160, 90});
    ctrl->btnNextPanel = SV::Button("BtnNextPanel", root, "バトル終了", {0, -200}, {320, 80}, kAccent);
    return root;
}

SceneObject* BuildResult(SceneObject* parent) {
    SceneObject* root = Screen("PvpResultPanel", parent, "リ", "ザルト", "");
    auto* ctrl = root->AddComponent<PvpResultPanelController>();
    SV::Label("Outcome", root, "勝利", 96, Rgb(255, 220, 90), {0, 70}, {600, 140});
    // Uses the constant that OnNext puts into the page option, so the figure shown here and the
    // one greeted on the top panel agree.
    SV::Label("Point", root, "獲得ポイント " + std::to_string(PvpResultPanelController::kDummyPoint) + "Pt", 30,
              Color::white(), {0, -40}, {600, 50});
    ctrl->btnNextPanel = SV::Button("BtnNextPanel", root, "次へ", {0, -200}, {320, 80}, kAccent);
    return root;
}

SceneObject* BuildRewardModal(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("PvpResultRewardListModal", parent);
    auto* ctrl = root->AddComponent<PvpResultRewardListModalController>();
    // The builder supplies no wording of its own; title and message are set on the display option
    // in Make.
    DrawnModal::Fill(*ctrl, root, false);
    return root;
}

}  // namespace

std::shared_ptr<PvpResultRewardListModalDisplayOption> PvpResultRewardListModalDisplayOption::Make() {
    // The constructor is protected, so std::make_shared could not call it; a plain `new` inside
    // this static member can.
    std::shared_ptr<PvpResultRewardListModalDisplayOption> o(new PvpResultRewardListModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->SetValue("title", std::string("対戦報酬"));
    o->SetValue("message", std::string("今回の対戦で獲得した報酬はありません"));
    return o;
}

namespace VersusViews {

// Panels are filed under the id that their display option's panelId() returns, so an id changed on
// one side must be changed on the other. The modal has no panel id and is filed under its prefab
// path instead.
void Register() {
    using P = DEFINE_APP::PANEL_ID;
    StartupPages::RegisterPanel(P::PVP_TOP, BuildTop);
    StartupPages::RegisterPanel(P::PVP_REWARD_LIST, BuildRewardList);
    StartupPages::RegisterPanel(P::PVP_DECK_EDIT, BuildDeckEdit);
    StartupPages::RegisterPanel(P::PVP_MATCHING, BuildMatching);
    StartupPages::RegisterPanel(P::PVP_BATTLE, BuildBattle);
    StartupPages::RegisterPanel(P::PVP_RESULT, BuildResult);
    StartupPages::RegisterTemplate(std::string(DEFINE_PREFAB::MODAL::PVP::PVP_RESULT_REWARD_LIST_MODAL),
                                   BuildRewardModal);
}

}  // namespace VersusViews
