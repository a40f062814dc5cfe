/*
 * Settles the one date that the slip's interest runs to: proposal, question to the clerk, then two
 * refusals that each show their message, so a caller only has to stop on an empty result.
 */
#include "declarations/Fecha_Pago_Boleta.h"

#include "core/Procedimientos_globales.h"

namespace declarations {

std::optional<basic::Date> Fecha_Pago_Boleta(core::Program& program, const Cabecera_DDJJ& cabecera,
                                             basic::Date fechaHoyRendicion,
                                             std::string_view titulo) {
    const basic::Date propuesta =
        cabecera.fechaPago < basic::DateSerial(2000, 1, 1) ? fechaHoyRendicion : cabecera.fechaPago;
    const basic::Date fechaPago = core::Pedir_Fecha_Pago(
        program, "Ingrese la fecha de pago (para el cálculo de intereses)", titulo, propuesta);
    // A zero date means the question was cancelled; tested first, or it would go on to the
    // due-date comparison.
    if (fechaPago.IsZero()) {
        program.Host().MsgBox("Operación cancelada");
        return std::nullopt;
    }
    // The due date itself is accepted.
    if (fechaPago < cabecera.vencimiento) {
        program.Host().MsgBox("No se puede elegir Fecha de Pago anterior a la fecha de "
                              "vencimiento.\r\nOperacion Cancelada",
                              forms::MsgBoxStyle::Critical, "Error");
        return std::nullopt;
    }
    return fechaPago;
}

} // namespace declarations
