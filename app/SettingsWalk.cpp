/*
 * Drives the settings modal through a fixed list of presses and checks each one against the stored
 * options before making the next. Actions() builds that list up front as pairs of closures, one
 * finding what to press and one comparing the result. SettingsDrive then works through it as a
 * small state machine: press, wait until the screen has been settled for a while, check, move on.
 * After the last action it presses the close button and succeeds once the modal is gone. A failed
 * check, a missing target or a step that takes too long ends the walk with a message. Make() ties
 * the driver to a TouchWalk through its open and drive callbacks.
 */
#include "app/SettingsWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/kvs/AppKvsOption.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/frame/Engine.h"
#include "engine/ui/Controls.h"
#include "frame/core/AppMgrs.h"
#include "frame/core/SceneMonoManager.h"
#include "frame/modal/ModalMonoManager.h"
#include "shell/settings/ConfigModal.h"
#include "shell/settings/SoundVolumeSlider.h"
#include "ui/basic/ButtonComponent.h"

namespace {

using OPTION_TYPE = DEFINE_APP::OPTION::OPTION_TYPE;

// Null covers every state in which a press would be premature: no manager, no modal, another modal
// on top, or this one still appearing or animating. dynamic_cast passes a null top through as
// null, so one test is enough. While closing, Drive() reads the same null as the modal being gone.
ConfigModalController* Config() {
    ModalMonoManager* modals = AppMgrs::modal();
    ModalController* top = modals != nullptr ? modals->topModal() : nullptr;
    auto* config = dynamic_cast<ConfigModalController*>(top);
    if (config == nullptr || config->baseStatus != BASE_STATUS::DID_APPEAR || config->isDoingAnimation())
        return nullptr;
    return config;
}

// A point of an object on the screen: `fx` of the way from its left edge,
// at its middle.
Vector2 PointOf(SceneObject* o, float fx) {
    Vector3 c[4];
    // Corners 0 and 2 are diagonal opposites, so they give the full width and height. With a left
    // edge at 100 and a right edge at 500, fx 0.25 gives x = 200.
    o->rect()->GetWorldCorners(c);
    return {c[0].x + (c[2].x - c[0].x) * fx, (c[0].y + c[2].y) / 2};
}

// One press and what it must have changed: "" when the stores followed,
// else what they hold instead.
struct Action {
    std::string what;
    // Runs once, just before the press, and may record what it chose for the check to read. A null
    // result ends the walk as a failure.
    std::function<SceneObject*(ConfigModalController&)> target;
    float fx = 0.5f;  // where on the target
    std::function<std::string(ConfigModalController&)> check;
    std::string shot = {};  // a picture once it is checked ("" none)
};

std::string Near(float got, float want, const char* store) {
    // A press lands on a whole track, not an exact value, hence the tolerance: for 0.25, a stored
    // 0.27 passes and 0.30 does not.
    if (std::fabs(got - want) <= 0.03f) return "";
    char text[96];
    std::snprintf(text, sizeof text, "%s holds %.2f, not about %.2f", store, got, want);
    return text;
}

std::vector<Action> Actions() {
    std::vector<Action> list;
    using S = Handle<SoundVolumeSlider> ConfigModalController::*;
    // Pointers to members let one loop serve the three channels. They are resolved against the
    // live controller and option store only when an action runs.
    struct Volume {
        const char* name;
        S slider;
        float (AppKvsOption::*volume)();
        bool (AppKvsOption::*mute)();
    } volumes[] = {
        {"music", &ConfigModalController::bgmSlider, &AppKvsOption::bgmVolume, &AppKvsOption::isBgmMute},
        {"effects", &ConfigModalController::seSlider, &AppKvsOption::seVolume, &AppKvsOption::isSeMute},
        {"voices", &ConfigModalController::voiceSlider, &AppKvsOption::voiceVolume, &AppKvsOption::isVoiceMute}};
    // Four actions per channel. A quarter and three quarters lie further apart than the tolerance,
    // so a slider that never moves fails at least one of them, whatever it held at the start. No
    // tab is pressed first, so the sliders have to be on the page the modal opens with.
    for (const Volume& v : volumes) {
        // The closures copy the member pointer instead of referring to v, because the list
        // outlives this function's locals.
        auto track = [s = v.slider](ConfigModalController& c) -> SceneObject* {
            SoundVolumeSlider* row = (c.*s).Get();
            Slider* slider = row != nullptr ? row->volumeSlider.Get() : nullptr;
            return slider != nullptr ? slider->object() : nullptr;
        };
        auto mute = [s = v.slider](ConfigModalController& c) -> SceneObject* {
            SoundVolumeSlider* row = (c.*s).Get();
            ButtonComponent* b = row != nullptr ? row->btnMute.Get() : nullptr;
            return b != nullptr ? b->object() : nullptr;
        };
        list.push_back({std::string(v.name) + " volume to a quarter", track, 0.25f,
                        [volume = v.volume, name = v.name](ConfigModalController&) {
                            return Near((AppKvsOption::instance().*volume)(), 0.25f, name);
                        }});
        list.push_back({std::string(v.name) + " volume to three quarters", track, 0.75f,
                        [volume = v.volume, name = v.name](ConfigModalController&) {
                            return Near((AppKvsOption::instance().*volume)(), 0.75f, name);
                        }});
        // Both passes press the same button: the first has to leave the store muted, the second
        // unmuted.
        for (bool on : {true, false})
            list.push_back({std::string(v.name) + (on ? " muted" : " unmuted"), mute, 0.5f,
                            [m = v.mute, on](ConfigModalController&) {
                                return (AppKvsOption::instance().*m)() == on ? std::string()
                                                                             : std::string("the mute did not follow");
                            }});
    }
    list.back().shot = "config-sound";
    auto tab = [](ConfigModalController::TAB t, const char* shot) {
        // The shot name serves only as the label here; the picture itself is taken after the last
        // row of the tab, by rows().
        return Action{std::string("the ") + shot + " tab",
                      [t](ConfigModalController& c) -> SceneObject* {
                          ButtonComponent* b = c.tabButtons[static_cast<size_t>(t)].Get();
                          return b != nullptr ? b->object() : nullptr;
                      },
                      0.5f,
                      [t](ConfigModalController& c) {
                          return c.nowTab == t ? std::string() : std::string("the tab did not open");
                      },
                      ""};
    };
    using R = Handle<ConfigToggleDataView> ConfigModalController::*;
    struct Row {
        R row;
        OPTION_TYPE type;
    };
    // Expects the tab's own action to be in the list already, since the rows can be pressed only
    // once that tab is open.
    auto rows = [&list](std::vector<Row> rowsOfTab, const char* shot) {
        for (const Row& r : rowsOfTab) {
            const size_t choices = ConfigChoices::Texts(r.type).size();
            // Each press the next choice after the one shown, round the row
            // to where it started: every press is a change.
            for (size_t k = 0; k < choices; ++k) {
                // Shared by the two closures of one action: the target writes the index it is
                // about to press, and the check compares against it. Each action has its own.
                auto pressed = std::make_shared<int32_t>(-1);
                list.push_back({ConfigChoices::Title(r.type) + ", choice " + std::to_string(k + 1) + " of " +
                                    std::to_string(choices),
                                [row = r.row, pressed, choices](ConfigModalController& c) -> SceneObject* {
                                    // The index is worked out from the row as it stands at press
                                    // time. With three choices and 1 showing, the presses go to 2,
                                    // 0 and 1. A row with nothing selected counts as showing 0, so
                                    // its first press goes to 1.
                                    ConfigToggleDataView* v = (c.*row).Get();
                                    if (v == nullptr) return nullptr;
                                    *pressed = (std::max(v->selectedIndex(), 0) + 1) % static_cast<int32_t>(choices);
                                    Toggle* t = v->toggle[static_cast<size_t>(*pressed)].Get();
                                    return t != nullptr ? t->object() : nullptr;
                                },
                                0.5f,
                                [type = r.type, pressed, row = r.row](ConfigModalController& c) {
                                    // Store and row are compared separately, so a toggle that
                                    // changes only its look, or only the stored value, is caught.
                                    const int32_t stored = ConfigChoices::ReadIndex(type);
                                    const ConfigToggleDataView* v = (c.*row).Get();
                                    if (stored != *pressed)
                                        return "the store holds choice " + std::to_string(stored) + ", not " +
                                               std::to_string(*pressed);
                                    if (v == nullptr || v->selectedIndex() != *pressed)
                                        return std::string("the row does not show the choice");
                                    return std::string();
                                }});
            }
        }
        list.back().shot = shot;
    };
    list.push_back(tab(ConfigModalController::TAB::PUSH, "push"));
    rows({{&ConfigModalController::noticeStaminaToggle, OPTION_TYPE::NOTICE_STAMINA}}, "config-push");
    list.push_back(tab(ConfigModalController::TAB::SYSTEM, "system"));
    rows({{&ConfigModalController::skillToggle, OPTION_TYPE::GAME_EFFECT_SKILL},
          {&ConfigModalController::questToggle, OPTION_TYPE::QUEST_SPEED},
          {&ConfigModalController::battleToggle, OPTION_TYPE::BATTLE_SPEED},
          {&ConfigModalController::lowSpecToggle, OPTION_TYPE::LOW_SPEC_MODE},
          {&ConfigModalController::fileSizeToggle, OPTION_TYPE::FILE_SIZE}},
         "config-system");
    return list;
}

// Moves at most one step per Drive() call. A press and its check always fall in different calls,
// with the settling wait between them.
class SettingsDrive {
public:
    explicit SettingsDrive(Engine& engine) : engine_(engine), actions_(Actions()) {}

    void Open() {
        std::printf("walk: opening the settings\n");
        std::fflush(stdout);
        // The clock starts before the modal is requested, so a modal that never appears also runs
        // into the stall limit.
        since_ = engine_.time().realtimeSinceStartup();
        if (SceneMonoManager* scene = AppMgrs::scene()) scene->ShowModal(ConfigModalDisplayOption::Make());
    }

    void Drive(TouchWalk& walk) {
        const double now = engine_.time().realtimeSinceStartup();
        // Tested before any early return, so a pending picture, a held finger or an endless
        // animation cannot keep the walk waiting forever.
        if (now - since_ > walk.stallSeconds()) {
            walk.Finish(false, "no progress at '" + (next_ < actions_.size() ? actions_[next_].what : "the end") +
                                   "' for " + std::to_string(static_cast<int>(walk.stallSeconds())) + " s");
            return;
        }
        if (walk.shotPending() || walk.fingerDown()) return;
        ConfigModalController* config = Config();
        const bool settled = TouchWalk::Settled();
        // Counts consecutive settled calls; one unsettled call starts it again from zero. Once
        // closing, a missing modal no longer resets it, as that is the state being waited for.
        settledFrames_ = settled && (config != nullptr || closing_) ? settledFrames_ + 1 : 0;
        // Half a second between presses: two presses closer than a double
        // click would count as one.
        if (settledFrames_ < 30) return;
        if (closing_) {
            if (config == nullptr) walk.Finish(true, "");
            return;
        }
        if (config == nullptr) return;
        if (next_ >= actions_.size()) {
            // Set before the press, so that later calls wait for the modal to go and do not look
            // for another action.
            closing_ = true;
            since_ = now;
            settledFrames_ = 0;
            if (SceneObject* close = TouchWalk::FindActive(config->object(), "BtnClose")) walk.Press(close);
            else walk.Finish(false, "the settings have no close button");
            return;
        }
        Action& a = actions_[next_];
        if (!pressed_) {
            SceneObject* target = a.target(*config);
            if (target == nullptr) {
                walk.Finish(false, "nothing to press for '" + a.what + "'");
                return;
            }
            const Vector2 at = PointOf(target, a.fx);
            std::printf("walk: %s\n", a.what.c_str());
            walk.PressAt(at.x, at.y);
            pressed_ = true;
            // Makes the check wait out a full settled stretch after the press. The count is not
            // reset after a check, so the next press can follow as soon as the screen allows.
            settledFrames_ = 0;
            return;
        }
        if (std::string wrong = a.check(*config); !wrong.empty()) {
            walk.Finish(false, a.what + ": " + wrong);
            return;
        }
        if (!a.shot.empty()) walk.Shot(a.shot);
        pressed_ = false;
        ++next_;
        // Each passed check restarts the clock: the stall limit applies to one step, not to the
        // whole walk.
        since_ = now;
    }

private:
    Engine& engine_;
    std::vector<Action> actions_;
    size_t next_ = 0;
    // False when the current action still has to be pressed, true when it has been pressed and
    // awaits its check.
    bool pressed_ = false;
    bool closing_ = false;
    int64_t settledFrames_ = 0;
    double since_ = 0;
};

}  // namespace

namespace SettingsWalk {

std::unique_ptr<TouchWalk> Make(Engine& engine, FrameOutput& output, const std::string& screenshotDir) {
    // Both callbacks hold the driver, which keeps it alive as long as the script. Shared ownership
    // is needed because std::function requires copyable closures.
    auto drive = std::make_shared<SettingsDrive>(engine);
    TouchWalk::Script script{"settings", "changed every setting and read each back", "settings walk"};
    script.open = [drive] { drive->Open(); };
    script.drive = [drive](TouchWalk& walk) { drive->Drive(walk); };
    return std::make_unique<TouchWalk>(engine, output, screenshotDir, 60, std::move(script));
}

}  // namespace SettingsWalk
