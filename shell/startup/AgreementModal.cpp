/*
 * Shows the legal texts in tabs, either for the first agreement with two toggles and agree or
 * refuse buttons, or for plain reading from the menu with a close button. Open shows the modal;
 * ViewActionPrep asks the server for the texts, and ApiAccessSuccess stores them, sets up the mode
 * and calls ViewPreped. ViewActionWillAppear makes the tabs, and a tab rebuilds the text through
 * ProcessCommonTabButton. isMenu picks the mode throughout, and agreeCallBack runs once the modal
 * has closed after an agreement. The error handlers lead back to the splash.
 */
#include "shell/startup/AgreementModal.h"

#include "base/AppDebug.h"
#include "data/master/MasterDataPack.h"
#include "data/prefs/UserPrefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/AppMonoManager.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "model/user/UserDataPack.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "frame/options/ShellOptions.h"
#include "ui/basic/ButtonComponent.h"

namespace AgreementTexts {

const char* Title(AGREEMENT_TYPE type) {
    switch (type) {
        case AGREEMENT_TYPE::TERMS: return "利用規約";
        case AGREEMENT_TYPE::POLICY: return "プライバシーポリシー";
        case AGREEMENT_TYPE::TRANSACTION: return "特定商取引法";
        case AGREEMENT_TYPE::PAYMENT: return "資金決済法に基づく表示";
    }
    return "";
}

// These names are matched against the keys of the answer and, apart from payment_law, are also the
// targets that ViewActionPrep asks for.
const char* KeyName(AGREEMENT_TYPE type) {
    switch (type) {
        case AGREEMENT_TYPE::TERMS: return "terms";
        case AGREEMENT_TYPE::POLICY: return "policy";
        case AGREEMENT_TYPE::TRANSACTION: return "transaction_law";
        case AGREEMENT_TYPE::PAYMENT: return "payment_law";
    }
    return "";
}

// Matches by substring, so a key that merely contains keyName counts too, and with several matches
// the last in map order wins. Data that is null or not a map, and a value that does not convert,
// give an empty text.
std::string GetStringData(const AppDataPtr& textData, const std::string& keyName) {
    std::string text;
    if (!textData || !textData->isMap()) return text;
    for (const AppDataItem& item : *textData)
        if (item.key.find(keyName) != std::string::npos) text = AppData::ToString(item.value).value_or("");
    return text;
}

// Cuts the text into blocks of ten lines, each to become a Text of its own. Twelve lines give
// "txtLog (0-9)" and "txtLog (10-19)", the second holding only two; the range in the name is not
// cut to the real count. Empty text still gives one block.
std::vector<std::pair<std::string, std::string>> Blocks(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        lines.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    std::vector<std::pair<std::string, std::string>> blocks;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i % 10 == 0)
            blocks.emplace_back("txtLog (" + std::to_string(i) + "-" + std::to_string(i + 9) + ")", std::string());
        blocks.back().second += lines[i];
        // The tenth line gets no line feed because the next block starts below it anyway.
        if (i % 10 != 9) blocks.back().second += "\n";
    }
    return blocks;
}

// The rich-text tags wrap the whole first character, not its first byte: for "利用規約" the lead byte
// is followed by two continuation bytes, n becomes 3 and "利" alone is enlarged. Cutting inside a
// character would leave broken UTF-8 on both sides of the tag.
std::string FirstCharLargeRed(const std::string& text, int size) {
    if (text.empty()) return text;
    // One UTF-8 character: the lead byte and its continuation bytes.
    size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return "<size=" + std::to_string(size) + "><color=red>" + text.substr(0, n) + "</color></size>" + text.substr(n);
}

}  // namespace AgreementTexts

using AgreementTexts::AGREEMENT_TYPE;

std::shared_ptr<AgreementModalDisplayOption> AgreementModalDisplayOption::Create(std::function<void()> agree,
                                                                                 bool isMenu) {
    std::shared_ptr<AgreementModalDisplayOption> o(new AgreementModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->agreeCallBack = std::move(agree);
    o->isMenu = isMenu;
    return o;
}

void AgreementModalController::Open(bool isMenu, std::function<void()> agree) {
    if (SceneMonoManager* scene = AppMgrs::scene())
        scene->ShowModal(AgreementModalDisplayOption::Create(std::move(agree), isMenu));
}

// Fetches the texts before the modal is reported ready: ViewPreped is called only when the answer
// has arrived. The first agreement asks for terms and policy, the menu for transaction_law as
// well. A missing option counts as the first agreement.
void AgreementModalController::ViewActionPrep() {
    auto opt = GetOption<AgreementModalDisplayOption>();
    isMenu = opt && opt->isMenu;
    AppValue targets = AppValue::NewList();
    targets.list()->push_back(AppValue("terms"));
    targets.list()->push_back(AppValue("policy"));
    if (isMenu) targets.list()->push_back(AppValue("transaction_law"));
    AppValue params = AppValue::NewMap();
    params.map()->set("targets", std::move(targets));
    Handle<AgreementModalController> self(this);
    auto giveUp = [self](const std::shared_ptr<Access>&) {
        if (AgreementModalController* m = self.Get()) m->OnApiError();
    };
    // A status error first goes through the cancel-type error modal, whose callback then reboots
    // through OnApiError_2; giving up on the request goes to OnApiError instead.
    auto status = [self](const std::shared_ptr<ServerAccess>& access, const AppDataPtr&) {
        Access::ErrorModalTypeCancel(
            access,
            [self](const std::shared_ptr<Access>&) {
                if (AgreementModalController* m = self.Get()) m->OnApiError_2();
            },
            false);
    };
    auto access = ApiAccess::Create(
        "util/policy/get", std::move(params),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr& answer) {
            if (AgreementModalController* m = self.Get()) m->ApiAccessSuccess(answer);
        },
        giveUp, status);
    // With no queue the request is not sent and neither callback would come, so the error path is
    // taken here.
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
    else OnApiError();
}

void AgreementModalController::ApiAccessSuccess(const AppDataPtr& answer) {
    // A null answer leaves textData null, which later shows as empty documents.
    textData = answer ? answer->Item("action") : nullptr;
    auto opt = GetOption<AgreementModalDisplayOption>();
    agreeCallBack = opt ? opt->agreeCallBack : nullptr;
    if (SceneObject* o = toggleObject.Get()) o->SetActive(!isMenu);
    if (SceneObject* o = wrapFirst.Get()) o->SetActive(!isMenu);
    if (SceneObject* o = wrapNormal.Get()) o->SetActive(isMenu);
    // Reading mode has no toggles below the text, so the panel takes the menu height and moves to
    // the centre; the first agreement keeps the place the builder gave it.
    if (RectLayout* r = scrollPanel.Get() ? scrollPanel.Get()->rect() : nullptr) {
        r->SetSizeDelta({kScrollWidth, isMenu ? kScrollHeightMenu : kScrollHeightFirst});
        if (isMenu) r->SetAnchoredPosition({0, 0});
    }
    if (!isMenu) {
        // Without a game id there is no stored agreement to compare, so both toggles start off and
        // the update badges stay hidden.
        if (UserPrefs::gameId().empty()) {
            SetToggles(false, false);
            if (SceneObject* b = termBadge.Get()) b->SetActive(false);
            if (SceneObject* b = policyBadge.Get()) b->SetActive(false);
        } else {
            UserParamData& p = UserDataPack::instance().param();
            const MasterDataPack& m = MasterDataPack::instance();
            // A toggle starts on if the user's agreed version is not behind the master's: user 2
            // against master 3 gives off with the badge shown, 3 against 3 gives on without it.
            const bool termsOk = p.termsVersion() >= m.termsVersion();
            const bool policyOk = p.policyVersion() >= m.policyVersion();
            SetToggles(termsOk, policyOk);
            if (SceneObject* b = termBadge.Get()) b->SetActive(!termsOk);
            if (SceneObject* b = policyBadge.Get()) b->SetActive(!policyOk);
        }
        Handle<AgreementModalController> self(this);
        if (auto* t = termToggle.Get())
            t->BtnInit([self] {
                if (auto* m = self.Get()) m->SetToggles(!m->termOn, m->policyOn);
            });
        if (auto* t = policyToggle.Get())
            t->BtnInit([self] {
                if (auto* m = self.Get()) m->SetToggles(m->termOn, !m->policyOn);
            });
    }
    Handle<AgreementModalController> self(this);
    if (auto* b = btnAgree.Get())
        b->BtnInit([self] {
            if (auto* m = self.Get()) m->OnRegisterApiAccess();
        });
    if (auto* b = btnNoAgree.Get())
        b->BtnInit([self] {
            if (auto* m = self.Get()) m->OnNoAgree();
        });
    if (auto* b = btnClose.Get())
        b->BtnInit([self] {
            if (auto* m = self.Get()) m->HideModal();
        });
    ViewPreped();
}

// Both flags are changed through here, which keeps the marks and the agree button in step with
// them.
void AgreementModalController::SetToggles(bool terms, bool policy) {
    termOn = terms;
    policyOn = policy;
    if (Text* t = termMark.Get()) t->SetText(termOn ? "✔" : "");
    if (Text* t = policyMark.Get()) t->SetText(policyOn ? "✔" : "");
    RefreshAgree();
}

// Agreeing takes both toggles. In reading mode the button is hidden with its group, so its state
// is left alone.
void AgreementModalController::RefreshAgree() {
    if (isMenu) return;
    if (auto* b = btnAgree.Get()) b->SetEnabled(termOn && policyOn);
}

// Spreads the tabs evenly over 1040 units: two tabs are 520 apart with centres at -260 and 260,
// three are about 346.7 apart with centres near -347, 0 and 347. Each is drawn 12 narrower to
// leave a gap.
void AgreementModalController::ViewActionWillAppear() {
    const int count = isMenu ? 3 : 2;
    SceneObject* parent = tabParent.Get();
    tabs.clear();
    for (int i = 0; i < count && parent; ++i) {
        const auto type = static_cast<AGREEMENT_TYPE>(i);
        const float width = 1040.0f / count;
        auto* tab = StartupViews::Button("Tab", parent, AgreementTexts::Title(type), {-520 + width * (i + 0.5f), 0},
                                         {width - 12, 52}, StartupViews::Rgb(90, 110, 160));
        Handle<AgreementModalController> self(this);
        tab->BtnInit([self, type] {
            if (auto* m = self.Get()) m->ProcessCommonTabButton(type);
        });
        tab->seId = DEFINE_APP::SE_ID::TAB_SELECT;
        tabs.push_back(tab);
    }
    ProcessCommonTabButton(AGREEMENT_TYPE::TERMS);
    ModalController::ViewActionWillAppear();
}

void AgreementModalController::ProcessCommonTabButton(AGREEMENT_TYPE type) {
    if (IsProcess(false, true, true)) return;
    // The document shown has the strong tab; the others are greyed.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (ButtonComponent* tab = tabs[i].Get())
            if (Image* plate = tab->object()->GetComponent<Image>())
                plate->SetColor(i == static_cast<size_t>(type) ? StartupViews::Rgb(90, 110, 160)
                                                               : StartupViews::Rgb(170, 174, 190));
    const std::string text = AgreementTexts::GetStringData(textData, AgreementTexts::KeyName(type));
    if (Text* h = txtHeading.Get()) h->SetText(AgreementTexts::FirstCharLargeRed(AgreementTexts::Title(type), 38));
    SceneObject* parent = parentObject.Get();
    if (parent == nullptr) return;
    // The old blocks go before new ones are added, or the documents would pile up on each other.
    for (SceneObject* child : parent->children()) child->Destroy();
    float y = 0;
    for (const auto& [name, body] : AgreementTexts::Blocks(text)) {
        Text* block = StartupViews::Label(name.c_str(), parent, body, 20, StartupViews::Rgb(40, 40, 50), {0, 0},
                                          {1040, 10 * 28.0f}, TextAnchor::UpperLeft);
        // Anchored and pivoted at the top centre, so y counts down from the content's top edge:
        // the second block sits at -280. Two blocks give a content height of 2 * 280 + 20 = 580.
        block->object()->rect()->SetAnchorMin({0.5f, 1});
        block->object()->rect()->SetAnchorMax({0.5f, 1});
        block->object()->rect()->SetPivot({0.5f, 1});
        block->object()->rect()->SetAnchoredPosition({0, -y});
        y += 10 * 28.0f;
    }
    // Scrolled back to the top, keeping the horizontal position.
    parent->rect()->SetSizeDelta({parent->rect()->sizeDelta().x, y + 20});
    parent->rect()->SetAnchoredPosition({parent->rect()->anchoredPosition().x, 0});
}

// Without a game id no agreement is sent to the server: the modal just closes and the callback
// goes on. With one, closing and the callback wait for the server's answer.
void AgreementModalController::OnRegisterApiAccess() {
    Handle<AgreementModalController> self(this);
    if (UserPrefs::gameId().empty()) {
        // Copied out so that the closing callback does not depend on the controller still being
        // there.
        auto agree = agreeCallBack;
        HideModal([agree] {
            if (agree) agree();
        });
        return;
    }
    AppValue params = AppValue::NewMap();
    params.map()->set("agree_terms", AppValue(termOn));
    params.map()->set("agree_policy", AppValue(policyOn));
    auto access = ApiAccess::Create(
        "user/policy/agree", std::move(params),
        [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
            AgreementModalController* m = self.Get();
            if (m == nullptr) return;
            auto agree = m->agreeCallBack;
            m->HideModal([agree] {
                if (agree) agree();
            });
        },
        [self](const std::shared_ptr<Access>&) {
            if (auto* m = self.Get()) m->OnApiError();
        },
        [self](const std::shared_ptr<ServerAccess>& access, const AppDataPtr&) {
            Access::ErrorModalTypeCancel(
                access,
                [self](const std::shared_ptr<Access>&) {
                    if (auto* m = self.Get()) m->OnApiError_2();
                },
                false);
        });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

// The change to the title waits until the modal has closed.
void AgreementModalController::OnNoAgree() {
    HideModal([] {
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->Next(std::make_shared<TitleTopPanelDisplayOption>());
    });
}

// The reboot comes after the message is answered, or at once if there is no modal manager to show
// it.
void AgreementModalController::OnApiError() {
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("エラー", "タイトルに戻ります", [] {
            if (AppMonoManager* app = AppMgrs::app()) app->RebootSplash();
        });
    else if (AppMonoManager* app = AppMgrs::app()) app->RebootSplash();
}

// Reached from the callback of the cancel-type error modal, so no further message is put before
// the reboot.
void AgreementModalController::OnApiError_2() {
    baseStatus = BASE_STATUS::ERROR;
    if (AppMonoManager* app = AppMgrs::app()) app->RebootSplash();
}

namespace {

using namespace StartupViews;

// Builds both modes at once under one window; ApiAccessSuccess later shows one of the two wraps.
// The handles filled in here are how the controller reaches its views.
SceneObject* BuildAgreementModal(SceneObject* parent) {
    SceneObject* root = Fill("AgreementModal", parent);
    MakeCanvas(root, StartupPages::kModalOrder);
    auto* ctrl = root->AddComponent<AgreementModalController>();
    auto* backdrop = FillBoard("Backdrop", root, Rgb(0, 0, 0, 150));
    backdrop->SetRaycastTarget(true);  // taps behind the window stop here
    SceneObject* window = Board("Window", root, {0, 0}, {1120, 700}, Rgb(250, 248, 240))->object();
    ctrl->txtHeading = Label("TxtTitle", window, "", 30, Rgb(40, 40, 60), {0, 314}, {1000, 56});
    ctrl->tabParent = StartupViews::Rect("Tabs", window, {0, 260}, {1040, 56});
    // Placed for the first agreement; the reading mode centres and extends it.
    SceneObject* scroll =
        Board("ScrollPanel", window, {0, 30},
              {AgreementModalController::kScrollWidth, AgreementModalController::kScrollHeightFirst}, Color::white())
            ->object();
    ctrl->scrollPanel = scroll;
    scroll->GetComponent<Image>()->SetRaycastTarget(true);  // drags anywhere on the text scroll it
    scroll->AddComponent<RectMask2D>();
    SceneObject* content = StartupViews::Rect("Content", scroll, {0, 0}, {AgreementModalController::kScrollWidth, 0});
    // Pinned to the top of the panel and zero high at first, so that setting the height per
    // document extends it downwards.
    content->rect()->SetAnchorMin({0.5f, 1});
    content->rect()->SetAnchorMax({0.5f, 1});
    content->rect()->SetPivot({0.5f, 1});
    content->rect()->SetAnchoredPosition({0, 0});
    auto* scrollRect = scroll->AddComponent<ScrollRect>();
    scrollRect->content = content->rect();
    scrollRect->horizontal = false;
    ctrl->parentObject = content;

    SceneObject* first = StartupViews::Rect("WrapFirst", window, {0, -250}, {1084, 180});
    ctrl->wrapFirst = first;
    SceneObject* toggles = StartupViews::Rect("Toggles", first, {0, 45}, {1084, 60});
    ctrl->toggleObject = toggles;
    // Lays out one toggle around x: the box is 44 wide, the caption starts at x + 30 and the badge
    // is centred at x - 40. With x at -420 the caption runs from -390 to 30, short of the second
    // box, which starts at 38.
    auto makeToggle = [&](const char* name, const char* caption, float x, Handle<ButtonComponent>& btn,
                          Handle<Text>& mark, Handle<SceneObject>& badge) {
        auto* b = StartupViews::Button(name, toggles, "", {x, 0}, {44, 44}, Rgb(200, 200, 210));
        btn = b;
        mark = Label("Mark", b->object(), "", 32, Rgb(200, 40, 60), {0, 0}, {44, 44});
        Label("Caption", toggles, std::string(caption) + "に同意する", 24, Rgb(40, 40, 60), {x + 240, 0}, {420, 44},
              TextAnchor::MiddleLeft);
        SceneObject* bdg = Board("Badge", toggles, {x - 40, 22}, {54, 26}, Rgb(220, 50, 60))->object();
        Label("New", bdg, "更新", 18, Color::white(), {0, 0}, {54, 26});
        badge = bdg;
    };
    makeToggle("TermToggle", "利用規約", -420, ctrl->termToggle, ctrl->termMark, ctrl->termBadge);
    makeToggle("PolicyToggle", "プライバシーポリシー", 60, ctrl->policyToggle, ctrl->policyMark, ctrl->policyBadge);
    ctrl->btnNoAgree =
        StartupViews::Button("BtnNoAgree", first, "同意しない", {-200, -40}, {300, 70}, Rgb(120, 120, 130));
    ctrl->btnAgree = StartupViews::Button("BtnAgree", first, "同意する", {200, -40}, {300, 70}, Rgb(210, 80, 100));

    SceneObject* normal = StartupViews::Rect("WrapNormal", window, {0, -250}, {1084, 180});
    ctrl->wrapNormal = normal;
    ctrl->btnClose = StartupViews::Button("BtnClose", normal, "閉じる", {0, -40}, {300, 70}, Rgb(120, 120, 130));
    normal->SetActive(false);
    return root;
}

}  // namespace

void RegisterAgreementTemplates() {
    StartupPages::RegisterTemplate(AgreementModalDisplayOption::kPath, BuildAgreementModal);
}
