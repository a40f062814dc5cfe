#pragma once
// The annual vehicle tax of one tax year: an exemption by age, then a band chosen by vehicle
// type, tax year and model year, and in that band one of two lookups in the tax office's tables:
// the official valuation times its rate (`RNAValVehi2`) or a fixed amount by category
// (`RNAValVehi1`).
//
// The three operations take the same eight arguments in the same order. The first seven may
// hold a number or a text (the vehicle's class columns are texts of one character); the model
// code is a 16-bit whole number.

#include "core/Program.h"
#include "platform/basic/Currency.h"
#include "platform/data/Value.h"

#include <cstdint>

namespace engine {

// The annual tax: 0 for an exempt vehicle, otherwise the amount found rounded half to even to a
// whole amount of at most 32,767. -1 when no band applies, the lookup finds no row or the
// amount does not fit: `Error_Generacion_Deuda` becomes True and the message "No se pudo
// generar la deuda (...)" is shown.
basic::Currency Calcular_Impuesto_Anual(core::Program& program, const data::Value& anioImpuesto,
                                        const data::Value& modAnio, const data::Value& tipo,
                                        const data::Value& subTipo, const data::Value& categoria,
                                        const data::Value& subCat, const data::Value& codMar,
                                        std::int16_t codMod);

// The valuation of (tax year, model year, type, make, model) times its rate in percent, kept to
// four decimals; -1 when there is no such row.
basic::Currency Impuesto_por_Valuacion(core::Program& program, const data::Value& anioImpuesto,
                                       const data::Value& modAnio, const data::Value& tipo,
                                       const data::Value& subTipo, const data::Value& categoria,
                                       const data::Value& subCat, const data::Value& codMar,
                                       std::int16_t codMod);

// The fixed amount of (tax year, model year, type, category, subcategory); -1 when there is no
// such row.
basic::Currency Impuesto_por_Categoria(core::Program& program, const data::Value& anioImpuesto,
                                       const data::Value& modAnio, const data::Value& tipo,
                                       const data::Value& subTipo, const data::Value& categoria,
                                       const data::Value& subCat, const data::Value& codMar,
                                       std::int16_t codMod);

// True when a vehicle of that model year pays no tax in that tax year because of its age.
bool Exento_por_Antiguedad(long anioImpuesto, long modAnio);

} // namespace engine
