#pragma once
// Late-payment interest of the vehicle tax and the moratorium.
//
// The interest of an amount runs from its due date to the payment date at the daily rate that
// table `Tasas` gives for each month. Inside a moratorium old vehicles owe none, and the caller
// forgives a percentage of the rest (`Intereses_a_Cobrar` does both for the caller).

#include "core/Program.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <string_view>

namespace engine {

// The interest of `importe` from `fechaVto` to `fechaPago`, in currency: 0 when the payment is
// not later than the due date. Within one month: amount x rate x days / 100, at least 0.01 for
// an amount that is not 0. Over several months: the rate of each month times the days charged
// in it (the due day counts, the payment day does not), summed in single precision. A month
// missing from `Tasas` is taken from the latest month of the table when it is the current month
// or later; a past month missing shows "OJO !!! Falta registro en tabla Tasas ..." and gives 0.
basic::Currency Calcular_Intereses(core::Program& program, basic::Date fechaVto,
                                   basic::Date fechaPago, basic::Currency importe);

// As `Calcular_Intereses`, except that inside the moratorium (payment on or after its start,
// due date not after its end, today on or after its start) a vehicle of model year 1983 or
// earlier owes none; a model year 0 owes none only on debts due up to 1983. The forgiveness
// percentage is not applied here.
basic::Currency Intereses_con_Moratoria(core::Program& program, basic::Date fechaVto,
                                        basic::Date fechaPago, basic::Currency importe,
                                        std::int16_t modeloAnio);

// True when the payment date lies within the moratorium (both ends included) and today is not
// before its start. The due date is not consulted.
bool Pago_en_Moratoria(core::Program& program, basic::Date fechaVto, basic::Date fechaPago);

// The model year of the vehicle whose `Dominio` is exactly the plate (deregistered vehicles
// included); 0 when there is none or it has no model year.
std::int16_t Modelo_Anio_Dominio(core::Program& program, std::string_view dominio);

// The interest a clerk collects: inside the moratorium `Intereses_con_Moratoria` less the
// forgiven percentage (`Porcentaje_Condonacion`), rounded to currency; otherwise
// `Calcular_Intereses`.
basic::Currency Intereses_a_Cobrar(core::Program& program, basic::Date fechaVto,
                                   basic::Date fechaPago, basic::Currency importe,
                                   std::int16_t modeloAnio);

} // namespace engine
