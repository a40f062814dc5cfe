#pragma once
// What the stamp-duty screens share: the money text of their amount boxes, the reading of those
// boxes, the week key of a date and the printing of a slip.
//
//   Txt_Total.SetText(Texto_Monto(total));          // "$ 1234,50"
//   Leer_Monto(Txt_Total.Text());                   // 1234,5
//   obtener_nro_sem_anio(program, fechaPago);       // "5-2005", or "" after "Semana no encontrada"
//   Imprimir_Boleta_Sello(program, 42);             // the slip's preview, kept in Ventana_Reporte

#include "core/Variables_globales.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {
class Program;
}

namespace stamps {

// The template and the preview window's caption of a slip.
inline constexpr const char* kReporteBoleta = "Boleta_Sello.rpt";
inline constexpr const char* kTituloBoleta = "Impresión del Comprobante de Sellos";

// An amount as the stamp-duty boxes show it: "$" followed by the amount with the pattern
// " ######0.00" (a blank, the whole part without grouping, the decimal comma, two decimals,
// rounded half away from zero): 1234,5 is "$ 1234,50".
std::string Texto_Monto(double importe);
std::string Texto_Monto(basic::Currency importe);

// A box read as a number: typed with the decimal comma, or a money text; nothing when the box
// does not hold a number (blank included).
std::optional<double> Leer_Numero(std::string_view texto);
// The same as an amount of four decimals (half to even).
std::optional<basic::Currency> Leer_Monto(std::string_view texto);
// A whole number (digits only, blanks around ignored); nothing for anything else or beyond 32 bits.
std::optional<std::int32_t> Leer_Entero(std::string_view texto);

// The week key of a day: the number of the one week of `Periodos` that holds it, without a
// leading zero, "-" and the four-digit year of the day itself ("5-2005"). When no week or more
// than one holds the day: "Semana no encontrada" and the empty text.
std::string obtener_nro_sem_anio(core::Program& program, basic::Date vFecha);

// The part of a slip's selection formula that picks the agent's record:
// " and {RNARegistro.CodDoc} = 30 and {RNARegistro.NroDoc} = 20123456789", or empty when the
// agent's record is missing. The fee slip prints with it too.
std::string Seleccion_Registro(core::Program& program);

// Prints the slip (with the agent's record) in its preview window and keeps the window in
// `Ventana_Reporte`; 0 when the report could not be made (its error has been shown).
core::WindowHandle Imprimir_Boleta_Sello(core::Program& program, std::int32_t nro_boleta);

} // namespace stamps
