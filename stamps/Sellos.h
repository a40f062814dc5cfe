#pragma once
// What the stamp-duty screens share: the money text of their amount boxes, the reading of those
// boxes, the official valuation of a model, the week key of a date and the printing of a slip.
//
//   Txt_Total.SetText(Texto_Monto(total));          // "$ 1234,50"
//   Leer_Monto(Txt_Total.Text());                   // 1234,5
//   Caja_de_Monto(Txt_Pactado);                     // "5000" becomes "$ 5000,00" when left
//   obtener_nro_sem_anio(program, fechaPago);       // "5-2005", or "" after "Semana no encontrada"
//   Imprimir_Boleta_Sello(program, 42);             // the slip's preview, kept in Ventana_Reporte

#include "core/Variables_globales.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"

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
// The receipt number a slip keeps (`Nro_Recibo`): at most 20 characters.
inline constexpr int kLargoRecibo = 20;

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

// An amount box: the decimal key filter, and on leaving it a number is written back as its money
// text; anything else stays as typed for the checks to refuse.
void Caja_de_Monto(forms::TextBox& caja);

// The official valuation of a make and model for a tax year and model year, the vehicle type
// taken from the catalogue (`RNAMarMod`). Nothing after "Error al buscar valuacion" when the make
// and model are not in it; -1 (as Buscar_Valuacion gives it) after "No se encontró valuación
// para el vehículo seleccionado. Deberá solicitar el informe a Rentas" when it has none.
std::optional<basic::Currency> Valuacion_Modelo(core::Program& program, int anioImpuesto,
                                                int modanio, int codmar, int codmod);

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
