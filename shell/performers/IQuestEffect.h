#pragma once
// What every presentation effect of a quest run fulfils, wherever it lives
// (the quest's own effects, and the battle's effects that the quest table
// also serves): it starts from a list of tagged arguments and reports its end
// (IQuestEffect) or the player's choice (IQuestEffectSelected) through an
// observable whose first value counts; the run hands it the play speed.

#include <cstdint>
#include <memory>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reactive/Observable.h"

class MstCharaVoiceData;
class UserCharaData;

namespace Performances {

// The side of a two-button effect.
enum class TypeOfDirectuon : int32_t { Left = 0, Right = 1 };
// Which standing picture a cut-in shows.
enum class FacialType : int32_t { NORMAL = 0, SURPRISE = 1 };
enum class EnemyType : int32_t { ENEMY = 0, BOSS = 1, DANGER_BOSS = 2 };
enum class SizeType : int32_t { SMALL = 0, MEDIUM = 1, LARGE = 2 };

// One argument; an empty slot is std::monostate.
using QuestEffectArg =
    std::variant<std::monostate, std::shared_ptr<UserCharaData>, std::shared_ptr<MstCharaVoiceData>, std::string,
                 std::vector<std::string>, TypeOfDirectuon, FacialType, EnemyType, SizeType, Vector3, int32_t>;

// The argument list of an effect. Effects walk it in order and take the
// kinds they know; of one kind the last value wins. Empty shared pointers
// count as missing values.
class QuestEffectArgs {
public:
    QuestEffectArgs() = default;
    QuestEffectArgs(std::initializer_list<QuestEffectArg> values) : values_(values) {}

    void Add(QuestEffectArg value) { values_.push_back(std::move(value)); }
    const std::vector<QuestEffectArg>& values() const { return values_; }

    // Calls f with every value of kind T, in list order.
    template <class T, class F>
    void Each(F&& f) const {
        for (const QuestEffectArg& v : values_)
            if (const T* t = std::get_if<T>(&v); t != nullptr && Present(*t)) f(*t);
    }
    // The last value of kind T, if any.
    template <class T>
    std::optional<T> Last() const {
        std::optional<T> last;
        Each<T>([&](const T& t) { last = t; });
        return last;
    }

private:
    template <class T>
    static bool Present(const T&) {
        return true;
    }
    template <class T>
    static bool Present(const std::shared_ptr<T>& p) {
        return p != nullptr;
    }
    std::vector<QuestEffectArg> values_;
};

class IQuestEffect {
public:
    virtual ~IQuestEffect() = default;
    // Starts the effect; the first value of the answer means it has ended.
    virtual Observable<Unit> Initialize(const QuestEffectArgs& args) = 0;
    virtual void SetSpeed(float speed) = 0;
};

class IQuestEffectSelected {
public:
    virtual ~IQuestEffectSelected() = default;
    // Starts the effect; the first value of the answer is the player's choice.
    virtual Observable<TypeOfDirectuon> Initialize(const QuestEffectArgs& args) = 0;
    virtual void SetSpeed(float speed) = 0;
};

// Enumeration arguments outside their values fail the effect that reads
// them; `name` names the argument.
template <class E>
E CheckedQuestEnum(E value, int32_t count, const char* name) {
    const auto v = static_cast<int32_t>(value);
    if (v < 0 || v >= count) throw std::out_of_range(std::string(name) + " out of range: " + std::to_string(v));
    return value;
}

}  // namespace Performances
