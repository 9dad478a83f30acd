#pragma once
// The in-battle buttons: the menu, the battle skip and the play speed. The
// skip asks first, with the replay paused; a confirmed skip covers the
// screen, jumps to the final state and uncovers it from the other side, in
// fixed times whatever the play speed. None of the buttons works in the
// tutorial.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tween/Tween.h"
#include "frame/core/ContentsBehaviour.h"

class BattleContext;
class ButtonComponent;
class SwitchingButtonComponent;
class Text;

class BattleSideMenu : public ContentsBehaviour {
public:
    static constexpr const char* SKIP_TITLE = "バトルスキップ";
    static constexpr const char* SKIP_MESSAGE = "バトルをスキップしますか？";
    static constexpr const char* SKIP_DONE = "スキップ";
    static constexpr const char* SKIP_CANCEL = "キャンセル";
    // Fixed, not divided by the play speed.
    static constexpr float WIPE_IN = 0.4f;
    static constexpr float WIPE_OUT = 0.3f;

    ButtonComponent* btnOpenMenu = nullptr;
    ButtonComponent* btnBattleSkip = nullptr;
    // State i stands for play speed i + 1; its argument is the speed a click
    // switches to.
    SwitchingButtonComponent* btnChangePlaySpeed = nullptr;
    // Optional: shows the speed as "×2" while the button's sprites are not
    // served.
    Text* txtPlaySpeed = nullptr;

    void Init(BattleContext* context, std::function<void()> onOpenMenu);
    // The skip button's click: asks, with the replay paused, while playing.
    void RequestSkip();
    // The speed button's click.
    void OnChangePlaySpeed(int32_t index, const std::string& argument);
    // The speed an argument text names: a finite number, raised to at least
    // 1; none for anything else.
    static std::optional<float> SpeedOf(std::string_view argument);

    bool isWiping() const { return wipe_ != nullptr; }
    BattleContext* context() const { return context_; }

private:
    void Wipe();
    void ShowSpeed();

    BattleContext* context_ = nullptr;
    std::function<void()> onOpenMenu_;
    TweenPtr wipe_;
};
