#pragma once
// The fee amounts written in words on the printed forms, from the amount itself (never from a
// double, so no cent is lost):
//
//   Monto_Boleta_Tasa(61,73)        // "Son Pesos: SESENTA Y UN CON 73/100"
//   Total_en_Letras_Deposito(0,50)  // " con CINCUENTA /100"

#include "platform/basic/Currency.h"

#include <string>

namespace fees {

// The fee slip's amount line: "Son Pesos: ", the words of the whole pesos, " CON ", the cents in
// digits without padding (rounded to two decimals) and "/100".
std::string Monto_Boleta_Tasa(basic::Currency total);

// The deposit slip's total in words: the amount in words as a fine prints it (the words of the
// whole pesos, then " con ", the words of the cents and " /100" when there are cents); "Cero con
// Cero /100" for a total of 0,00.
std::string Total_en_Letras_Deposito(basic::Currency total);

} // namespace fees
