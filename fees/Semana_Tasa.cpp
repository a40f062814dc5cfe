/*
 * Builds the week keys that tie a fee slip to its weekly declaration. Clave_Semana fixes the text
 * format, so lookups match stored keys only while both use it.
 */
#include "fees/Semana_Tasa.h"

#include "platform/basic/Format.h"
#include "stamps/Sellos.h"

#include <algorithm>

namespace fees {

std::string obtener_nro_sem_anio(core::Program& program, basic::Date vFecha) {
    // The stamp-duty slips key their payments the same way, with the same message.
    return stamps::obtener_nro_sem_anio(program, vFecha);
}

std::string Clave_Semana(int nroSemana, int anio) {
    return basic::Format(nroSemana, "##") + "-" + std::to_string(anio);
}

std::vector<std::string> Claves_Semana(int nroSemana, basic::Date desde, basic::Date hasta) {
    std::vector<std::string> claves;
    const int primero = basic::Year(desde);
    // The max guarantees at least one key, which Agregar_Boletas relies on when it reads the
    // first.
    const int ultimo = std::max(primero, basic::Year(hasta));
    for (int anio = primero; anio <= ultimo; ++anio) {
        claves.push_back(Clave_Semana(nroSemana, anio));
    }
    return claves;
}

} // namespace fees
