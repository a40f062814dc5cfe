/*
 * Prints one fee slip by its number, limiting the report with a selection formula.
 */
#include "fees/Boleta_Tasa.h"

#include "core/Con_Cristal.h"
#include "core/Procedimientos_globales.h"
#include "stamps/Sellos.h"

namespace fees {

// The part added by Seleccion_Registro brings its own leading " and ".
std::string Formula_Boleta_Tasa(core::Program& program, std::int32_t nro_boleta) {
    return "{Tasas_Pagos.Nro_Boleta} = " + std::to_string(nro_boleta) +
           stamps::Seleccion_Registro(program);
}

core::WindowHandle Imprimir_Boleta_Tasa(core::Program& program, std::int32_t nro_boleta) {
    // Lives until the function returns, so the wait cursor covers the whole printing.
    core::Cursor_de_Espera espera(program);
    return core::Imprimir_Reporte(program, {.reporte = kReporteBoletaTasa,
                                            .titulo = kTituloBoletaTasa,
                                            .formula = Formula_Boleta_Tasa(program, nro_boleta),
                                            .ventana = core::Ventana::Reporte});
}

} // namespace fees
