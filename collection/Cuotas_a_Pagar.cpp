/*
 * Selects the instalments a receipt covers and works out the interest of each. Filtro_de_Rango
 * only builds filter text and values for its caller to apply; Interes_de_Cuota picks the date
 * interest runs to and leaves the amount to the engine.
 */
#include "collection/Cuotas_a_Pagar.h"

#include "engine/Intereses.h"
#include "platform/basic/Text.h"

namespace collection {

// Integer division pairs the months: 1 and 2 give 1, 3 gives 2, 12 gives 13 / 2 = 6.
int Cuota_del_Mes(int mes) {
    return (mes + 1) / 2;
}

Filtro_Cuotas Filtro_de_Rango(const std::string& dominio, Anio_Cuota desde,
                              std::optional<Anio_Cuota> hasta) {
    const data::Value plate(basic::Trim(dominio));
    if (!hasta || *hasta == desde) {
        return {"Dominio = ? and anio = ? and Cuota = ? and cuota < 7",
                {plate, data::Value(desde.anio), data::Value(desde.cuota)}};
    }
    if (desde.anio == hasta->anio) {
        return {
            "Dominio = ? and anio = ? and Cuota >= ? and Cuota <= ? and cuota < 7",
            {plate, data::Value(desde.anio), data::Value(desde.cuota), data::Value(hasta->cuota)}};
    }
    // From 2003/5 to 2005/2 this takes 5 and 6 of 2003, all of 2004, and 1 and 2 of 2005. The
    // values must follow the order of the question marks, and desde must precede hasta.
    return {"(Dominio = ? and anio = ? and Cuota >= ? and cuota < 7) or "
            "(Dominio = ? and anio > ? and anio < ? and cuota < 7) or "
            "(Dominio = ? and anio = ? and Cuota <= ? and cuota < 7)",
            {plate, data::Value(desde.anio), data::Value(desde.cuota), plate,
             data::Value(desde.anio), data::Value(hasta->anio), plate, data::Value(hasta->anio),
             data::Value(hasta->cuota)}};
}

Interes_al_Pago Interes_de_Cuota(core::Program& program, basic::Date pago, basic::Date vto1,
                                 std::optional<basic::Date> vto2,
                                 std::optional<basic::Date> fechaRecibo, basic::Currency importe,
                                 const std::string& dominio) {
    if (pago <= vto1) {
        return {};
    }
    basic::Date hasta = pago;
    bool tarde = false;
    // The second due date is tried first. With due dates on the 10th and 20th and a receipt date
    // of the 28th, a stamp on the 15th runs to the 20th, one on the 25th to the 28th, and one on
    // the 29th to itself, late.
    if (vto2 && pago <= *vto2) {
        hasta = *vto2;
    } else if (fechaRecibo && pago <= *fechaRecibo) {
        hasta = *fechaRecibo;
    } else {
        tarde = true;
    }
    const std::int16_t modelo = engine::Modelo_Anio_Dominio(program, dominio);
    return {basic::RoundToCent(engine::Intereses_a_Cobrar(program, vto1, hasta, importe, modelo)),
            tarde};
}

} // namespace collection
