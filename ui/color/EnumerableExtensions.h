#pragma once
// ForEach over any sequence, in enumeration order, with an action that
// takes nothing, the element, or the element and its 0-based position.
// An exception from the action ends the loop and passes on to the caller.

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Performances::EnumerableExtensions {

template <class Sequence, class Action>
void ForEach(Sequence&& sequence, Action&& action) {
    int32_t index = 0;
    for (auto&& element : sequence) {
        if constexpr (std::is_invocable_v<Action&>) {
            (void)element;
            action();
        } else if constexpr (std::is_invocable_v<Action&, decltype(element)>) {
            action(element);
        } else {
            static_assert(std::is_invocable_v<Action&, decltype(element), int32_t>,
                          "ForEach: the action takes nothing, the element, or the element and its index");
            action(element, index);
        }
        ++index;
    }
}

}  // namespace Performances::EnumerableExtensions
