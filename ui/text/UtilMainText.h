#pragma once
// Text helpers of the shared utility namespace that the toolkit's text
// widgets own: first-character markup (help, tutorial, modal and login-bonus
// titles) and the two input-field filters of name inputs.
//
// The "first character" is the first UTF-16 unit, except that a character
// outside the basic plane is taken whole (both units), so the markup never
// splits it.

#include <cstdint>
#include <string>

#include "engine/render/Color.h"

namespace UtilMain {

// "<color=#RRGGBBAA>" + first character + "</color>" + the rest (upper-case
// hexadecimal). An empty text is returned unchanged.
std::string ChangeTextFirstCharColor(const std::string& text, Color color);
// The same with opaque red (FF0000FF).
std::string ChangeTextFirstCharRed(const std::string& text);
// "<size=N><color=red>" + first character + "</color></size>" + the rest.
std::string ChangeTextFirstCharLargeRed(const std::string& text, int32_t size);

// Per-character validator of name inputs: the added character, or 0 (which
// refuses it) when it is half of a surrogate pair or when the app's input
// filter removes it.
char16_t ValidateInputField(const std::string& text, int32_t index, char16_t added);
// The first `count` characters (UTF-16 units) when the text is longer, else
// the text. A negative count keeps nothing.
std::string OnEndEditCheck(const std::string& text, int32_t count);

}  // namespace UtilMain
