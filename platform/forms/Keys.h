#pragma once
// Key codes of the entry fields, as the KeyPress handlers receive them: the control keys
// by their ASCII codes and every typed character by its code. A character's code is its Unicode
// code point; for every letter, digit and sign of Windows-1252 below 256 (ñ, Ñ, á, º ...) that is
// its Windows-1252 code, the number the handlers test. A handler that sets the code to 0
// swallows the key.

namespace forms {

inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;

} // namespace forms
