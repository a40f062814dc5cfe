#pragma once
// The payment date of a weekly declaration's deposit slip, asked each time the slip is printed:
// the declaration's stored payment date is proposed (the screen's reference day when it lies
// before 2000), and a cancel or a date before the due date is refused with its message.
//
//     const auto fecha = Fecha_Pago_Boleta(program, cabecera, Fecha_Hoy_Rendicion(),
//                                          "Impresion del Formulario DGR A1322");

#include "declarations/Marco_Rendicion.h"

#include <optional>
#include <string_view>

namespace declarations {

// The date chosen; nothing after "Operación cancelada" or the refusal of a date before the due
// date (critical, "Error").
std::optional<basic::Date> Fecha_Pago_Boleta(core::Program& program, const Cabecera_DDJJ& cabecera,
                                             basic::Date fechaHoyRendicion,
                                             std::string_view titulo);

} // namespace declarations
