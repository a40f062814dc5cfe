#pragma once
// The rules of an instalment receipt paid at the bank: which instalments a range of the receipt
// covers, and the interest each one carries at the date of the bank's stamp.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Program;
}

namespace collection {

// The bimonthly instalment that holds a month (1 for January and February ... 6 for November
// and December).
int Cuota_del_Mes(int mes);

// An instalment as a year and a number; ranges are ordered by year, then number.
struct Anio_Cuota {
    int anio = 0;
    int cuota = 0;
    friend bool operator==(const Anio_Cuota&, const Anio_Cuota&) = default;
    friend bool operator<(const Anio_Cuota& a, const Anio_Cuota& b) {
        return a.anio != b.anio ? a.anio < b.anio : a.cuota < b.cuota;
    }
};

// The filter of the plate's instalments (1 to 6) from `desde` to `hasta`, both included (only
// `desde` without an end), with its values apart.
struct Filtro_Cuotas {
    std::string filtro;
    std::vector<data::Value> valores;
};
Filtro_Cuotas Filtro_de_Rango(const std::string& dominio, Anio_Cuota desde,
                              std::optional<Anio_Cuota> hasta);

// The interest of an instalment of `importe` paid on `pago` (the bank's stamp): none up to the
// first due date; up to the second due date while the stamp is not later; up to the receipt's
// interest date (`fechaRecibo`) while the stamp is not later than it; otherwise up to the stamp,
// and the instalment is late (the difference of interest falls on the agent). The interest is
// the one collected, with the moratorium of the plate's model year, taken to the cent.
struct Interes_al_Pago {
    basic::Currency interes;
    bool fuera_de_termino = false;
};
Interes_al_Pago Interes_de_Cuota(core::Program& program, basic::Date pago, basic::Date vto1,
                                 std::optional<basic::Date> vto2,
                                 std::optional<basic::Date> fechaRecibo, basic::Currency importe,
                                 const std::string& dominio);

} // namespace collection
