#pragma once
// Amounts in words, in upper-case Spanish without accents, as the tax office's forms print
// them: 21 is "VEINTIUN", 1000 "UN MIL", 0 the empty text. The callers pass the digits of the
// whole part of the amount and add the cents themselves.

#include <string>
#include <string_view>

namespace core {

inline constexpr const char* kMaximoCentenas = "Máximo permitido: 999";
inline constexpr const char* kMaximoNumero = "Máximo permitido: 999999999";

// The words of a number of up to three digits; `terminacion` follows "UN" ("" gives VEINTIUN,
// "O" VEINTIUNO). More than three characters give kMaximoCentenas. A character that is not a
// digit counts as 0.
std::string Centenas_en_Letras(std::string_view digitos, std::string_view terminacion = {});

// The words of a whole number of up to nine digits; `terminacion` applies to the last group of
// three only. More than nine characters give kMaximoNumero.
std::string Numero_en_Letras(std::string_view digitos, std::string_view terminacion = {});

} // namespace core
