#pragma once
// The printed fee slip: template "Boleta_Tasa" over the slip of `Tasas_Pagos` and the agent's
// record, shown in its preview window, kept in `Ventana_Reporte` to bring it back later.
//
//   Imprimir_Boleta_Tasa(program, 57);  // "{Tasas_Pagos.Nro_Boleta} = 57 and {RNARegistro...}"

#include "core/Variables_globales.h"

#include <cstdint>
#include <string>

namespace core {
class Program;
}

namespace fees {

inline constexpr const char* kReporteBoletaTasa = "Boleta_Tasa.rpt";
inline constexpr const char* kTituloBoletaTasa = "Impresión del Comprobante de Tasas";

// The selection formula of the slip.
std::string Formula_Boleta_Tasa(core::Program& program, std::int32_t nro_boleta);

// Prints the slip and returns its window (0 when the report could not be made: its error has
// been shown).
core::WindowHandle Imprimir_Boleta_Tasa(core::Program& program, std::int32_t nro_boleta);

} // namespace fees
