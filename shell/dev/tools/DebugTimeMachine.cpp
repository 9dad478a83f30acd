/*
 * A modal that moves the application's clock for testing. Its buttons shift or send the time typed
 * into five number fields, and dateTime keeps the last valid value to fall back on. A send queues
 * a server request; when the answer arrives, the modal reports the new time, refills its fields
 * from the application clock and refreshes the header. Seconds have no field and are taken from
 * the clock whenever the fields are parsed.
 */
#include "shell/dev/tools/DebugTimeMachine.h"

#include <charconv>

#include "base/AppDebug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextControls.h"
#include "frame/clock/AppDateTime.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/IChromeControllers.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/DrawnModal.h"
#include "frame/modal/ModalMonoManager.h"
#include "frame/nav/PageMonoManager.h"
#include "frame/nav/PanelController.h"
#include "net/access/AccessMonoManager.h"
#include "net/access/ServerAccess.h"
#include "shell/startup/StartupPages.h"
#include "shell/startup/StartupViews.h"
#include "ui/basic/ButtonComponent.h"

namespace TimeMachineClock {

// Numbers are not padded, so May is "5" and not "05"; the seconds are dropped.
Fields FieldsOf(DateTime time) {
    return {std::to_string(time.Year()), std::to_string(time.Month()), std::to_string(time.Day()),
            std::to_string(time.Hour()), std::to_string(time.Minute())};
}

// Strict parsing: each field must be a whole number from its first to its last character. "05"
// reads as 5, while an empty field, "12a" or "+5" gives no time.
std::optional<DateTime> FromFields(const Fields& fields, int second) {
    std::array<int, 5> v{};
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        const char* end = f.data() + f.size();
        auto [ptr, ec] = std::from_chars(f.data(), end, v[i]);
        if (f.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    }
    // Digits alone do not make a date; the constructor throws for values out of range, and that
    // too becomes "no time".
    try {
        return DateTime(v[0], v[1], v[2], v[3], v[4], second);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::string ServerText(DateTime time) { return time.ToString(DebugTimeMachineModalController::DATE_YMDHMS_SERVER); }

}  // namespace TimeMachineClock

// ---- option and template ----

DebugTimeMachineModalDisplayOption::DebugTimeMachineModalDisplayOption() : ModalDisplayOption(kPrefab) {}

std::shared_ptr<DebugTimeMachineModalDisplayOption> DebugTimeMachineModalDisplayOption::Make() {
    std::shared_ptr<DebugTimeMachineModalDisplayOption> o(new DebugTimeMachineModalDisplayOption());
    o->Setup(nullptr, nullptr);
    o->SetValue("title", std::string("タイムマシン"));
    return o;
}

namespace {

namespace SV = StartupViews;

// The x given is the centre of the box. The unit's label is centred 18 past the right edge: the
// year box at -290 with width 120 puts it at -212.
InputField* Field(SceneObject* window, const char* name, const char* unit, float x, float width) {
    Image* box = SV::Board(name, window, {x, 70}, {width, 60}, Color::white());
    // The box has to catch taps, since the input field sits on the same object.
    box->SetRaycastTarget(true);
    Text* text = SV::Label("Text", box->object(), "", 28, SV::Rgb(40, 40, 60), {0, 0}, {width - 10, 56});
    auto* input = box->object()->AddComponent<InputField>();
    input->textComponent = text;
    input->contentType = InputField::ContentType::IntegerNumber;
    SV::Label("Unit", window, unit, 24, SV::Rgb(40, 40, 60), {x + width / 2 + 18, 70}, {36, 56});
    return input;
}

SceneObject* Build(SceneObject* parent) {
    SceneObject* root = DrawnModal::Root("DebugTimeMachineModal", parent);
    // The controller is added before the window is filled, because Fill takes it; its handles are
    // then set to the views built below.
    auto* ctrl = root->AddComponent<DebugTimeMachineModalController>();
    SceneObject* window = DrawnModal::Fill(*ctrl, root, false);
    ctrl->inputYear = Field(window, "InputYear", "年", -290, 120);
    ctrl->inputMonth = Field(window, "InputMonth", "月", -140, 70);
    ctrl->inputDay = Field(window, "InputDay", "日", -30, 70);
    ctrl->inputHour = Field(window, "InputHour", "時", 80, 70);
    ctrl->inputMinute = Field(window, "InputMinute", "分", 190, 70);
    const Color shift = SV::Rgb(80, 110, 190);
    ctrl->preDayButton = SV::Button("PreDayButton", window, "-1日", {-270, -15}, {160, 56}, shift);
    ctrl->preHourButton = SV::Button("PreHourButton", window, "-1時間", {-90, -15}, {160, 56}, shift);
    ctrl->postHourButton = SV::Button("PostHourButton", window, "+1時間", {90, -15}, {160, 56}, shift);
    ctrl->postDayButton = SV::Button("PostDayButton", window, "+1日", {270, -15}, {160, 56}, shift);
    ctrl->currentTimeButton =
        SV::Button("CurrentTimeButton", window, "現在時刻に戻す", {-170, -95}, {280, 60}, SV::Rgb(120, 120, 130));
    ctrl->execButton = SV::Button("ExecButton", window, "移動する", {170, -95}, {280, 60}, SV::Rgb(210, 80, 100));
    return root;
}

}  // namespace

// Ties the name that the option passes to its base class to the builder above.
void DebugTimeMachineModalDisplayOption::RegisterTemplate() { StartupPages::RegisterTemplate(kPrefab, Build); }

// ---- controller ----

void DebugTimeMachineModalController::ViewActionInstantiate() {
    // A button that is absent from the view is skipped, so a layout may leave some out.
    auto bind = [](const Handle<ButtonComponent>& h, std::function<void()> act) {
        if (ButtonComponent* b = h.Get()) b->BtnInit(std::move(act));
    };
    bind(execButton, [this] { SendTime(); });
    bind(preHourButton, [this] { MoveHours(-1); });
    bind(postHourButton, [this] { MoveHours(1); });
    bind(preDayButton, [this] { MoveHours(-24); });
    bind(postDayButton, [this] { MoveHours(24); });
    bind(currentTimeButton, [this] { SendCurrentTime(); });
    // The modal opens on the application's clock, which may already have been moved, and not on
    // the device's.
    SetTime(AppDateTime::Now());
    ModalController::ViewActionInstantiate();
}

// A missing input reads as empty text, which FromFields refuses, so a partial view never yields a
// made-up time.
TimeMachineClock::Fields DebugTimeMachineModalController::fields() const {
    auto read = [](const Handle<InputField>& h) { return h.Get() != nullptr ? h.Get()->text() : std::string(); };
    return {read(inputYear), read(inputMonth), read(inputDay), read(inputHour), read(inputMinute)};
}

void DebugTimeMachineModalController::SetTime(DateTime time) {
    const TimeMachineClock::Fields f = TimeMachineClock::FieldsOf(time);
    const Handle<InputField>* inputs[] = {&inputYear, &inputMonth, &inputDay, &inputHour, &inputMinute};
    for (size_t i = 0; i < f.size(); ++i)
        if (InputField* in = inputs[i]->Get()) in->SetTextWithoutNotify(f[i]);
    // The time is parsed back from the texts just written, so dateTime matches what Read would
    // return, with the clock's current second in place of the one passed in.
    dateTime = TimeMachineClock::FromFields(f, AppDateTime::Now().Second()).value_or(time);
}

std::optional<DateTime> DebugTimeMachineModalController::Read() const {
    std::optional<DateTime> t = TimeMachineClock::FromFields(fields(), AppDateTime::Now().Second());
    if (!t) AppDebug::LogWarning("time machine: a field is not a number; the last valid time stays");
    return t;
}

// Shifts what is typed, or the last valid time if the fields do not parse. Going through AddHours
// carries over days, months and years: 31 December 23:30 plus 1 hour is 1 January 00:30. A result
// outside the calendar's range restores the last valid time.
void DebugTimeMachineModalController::MoveHours(int hours) {
    std::optional<DateTime> t = Read();
    try {
        SetTime((t ? *t : dateTime).AddHours(hours));
    } catch (const std::out_of_range&) {
        SetTime(dateTime);
    }
}

// True means that the fields held a valid time and it was passed on, not that the server accepted
// it. On bad input nothing is sent and the fields return to the last valid time.
bool DebugTimeMachineModalController::SendTime() {
    std::optional<DateTime> t = Read();
    if (!t) {
        SetTime(dateTime);
        return false;
    }
    dateTime = *t;
    Send(dateTime);
    return true;
}

void DebugTimeMachineModalController::SendCurrentTime() { Send(std::nullopt); }

void DebugTimeMachineModalController::Send(std::optional<DateTime> time) {
    AppValue params = AppValue::NewMap();
    // With no time given, the key is still sent, holding a default AppValue; this is how the
    // button for returning to the present differs from a chosen time.
    params.map()->set("set_timestamp", time ? AppValue(TimeMachineClock::ServerText(*time)) : AppValue());
    // The answer can arrive after the modal is closed, so the callback holds a handle and does
    // nothing once the controller is gone.
    Handle<DebugTimeMachineModalController> self(this);
    auto access = ApiAccess::Create(kCommand, params, [self](const std::shared_ptr<ServerAccess>&, const AppDataPtr&) {
        if (DebugTimeMachineModalController* c = self.Get()) c->OnAnswer();
    });
    if (AccessMonoManager* queue = AccessMonoManager::Current())
        queue->AccessSet(access, DEFINE_APP::ACCESS::LOADER_TYPE::Normal, false);
}

void DebugTimeMachineModalController::OnAnswer() {
    // The answer's server time has already moved the application's clock.
    const DateTime now = AppDateTime::Now();
    if (ModalMonoManager* modal = AppMgrs::modal())
        modal->ShowOneBtnModal("完了",
                               TimeMachineClock::ServerText(now) +
                                   "  に移動しました。\n※日付をまたぐ場合はタイトルに戻ってから確認してください。"
                                   "\n※元に戻すときは「現在時刻に戻す」を押してください。",
                               std::function<void()>());
    // Shows the time the clock really took, which can differ from the one that was typed.
    SetTime(now);
    SceneMonoManager* scene = AppMgrs::scene();
    PageMonoManager* page = AppMgrs::page();
    PanelController* panel = page != nullptr ? page->currentPanelCtrl() : nullptr;
    // The header is redrawn with the current panel's own options, so only what depends on the time
    // changes. Each manager may be absent, in which case this step is skipped.
    if (scene != nullptr && panel != nullptr)
        if (IHeaderController* header = scene->headerCtrl()) header->UpdateHeader(panel->panelDispOpt());
}
