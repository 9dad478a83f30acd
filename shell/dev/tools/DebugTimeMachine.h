#pragma once
// The time machine: a modal that moves the server's clock for the player
// ("debug/user/timetrip") to an entered date and time, or back to the real
// time. Development builds only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/text/DateTime.h"
#include "engine/core/Handle.h"
#include "frame/modal/ModalController.h"
#include "frame/modal/ModalDisplayOption.h"

class ButtonComponent;
class InputField;

namespace TimeMachineClock {
// Year, month, day, hour, minute as the fields show them.
using Fields = std::array<std::string, 5>;
Fields FieldsOf(DateTime time);
// The fields' time with `second`; none when a field is not a whole number or
// the date does not exist.
std::optional<DateTime> FromFields(const Fields& fields, int second);
// "yyyy-MM-dd HH:mm:ss", the form the server reads.
std::string ServerText(DateTime time);
}  // namespace TimeMachineClock

class DebugTimeMachineModalDisplayOption : public ModalDisplayOption {
public:
    static constexpr const char* kPrefab = "Prefabs/Modal/Debug/DebugTimeMachineModal";
    static std::shared_ptr<DebugTimeMachineModalDisplayOption> Make();
    // The drawn template; once per engine.
    static void RegisterTemplate();

protected:
    DebugTimeMachineModalDisplayOption();
};

class DebugTimeMachineModalController : public ModalController {
public:
    static constexpr const char* DATE_YMDHMS_SERVER = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* kCommand = "debug/user/timetrip";

    Handle<InputField> inputYear, inputMonth, inputDay, inputHour, inputMinute;
    Handle<ButtonComponent> preHourButton, preDayButton, postHourButton, postDayButton, currentTimeButton, execButton;
    DateTime dateTime;  // the time being edited: the last valid one

    // Moves the edited time; a field that is not a number leaves the last
    // valid time (shown again).
    void MoveHours(int hours);
    // Sends the edited time, with the seconds of the clock now; nothing is
    // sent when a field is not a number.
    bool SendTime();
    // Asks the server to go back to the real time.
    void SendCurrentTime();
    // Shows `time` in the fields.
    void SetTime(DateTime time);

    TimeMachineClock::Fields fields() const;

protected:
    // Binds the buttons and shows the application's clock.
    void ViewActionInstantiate() override;

private:
    std::optional<DateTime> Read() const;
    void Send(std::optional<DateTime> time);
    void OnAnswer();
};
