#pragma once
// The weekly declaration of the registry fees collected: the week's paid fee slips (and, for a
// rectification, the rows of the latest declaration of the week) gathered into provisional detail
// rows (`Nro_Semana` -1) with the preview table of the shared declaration preview, and the
// closing that numbers the deposit slip A1601, gives the rows the declaration's keys, writes its
// header and removes the slips declared from `Tasas_Pagos`.
//
// The gathering is one transaction and the closing another; no message is shown while either is
// open.

#include "core/Program.h"
#include "declarations/DDJJ_Vehiculos.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fees {

// The week keys (`Nro_sem_anio`) of the slips a week declares: its number, "-" and the year of its
// first day ("5-2005"); a week that crosses a year end also takes the key with the later year, so
// the slips paid in its January days are declared with it.
std::vector<std::string> Claves_Semana(const declarations::Semana& semana);

// What a gathering hands to the preview and to the closing.
struct Recopilacion_Tasas {
    basic::Date vencimiento; // the first working day after the week's last day
    std::int32_t cantidad = 0;
    basic::Currency total;
    std::vector<std::int32_t> boletas; // the fee slips added (their `Nro_Boleta`)
};

// The week's first declaration (no `base`) or a rectification of declaration `base`: removes the
// provisional rows earlier attempts left, carries over the rows of the week's declaration, adds
// the paid slips of the week's keys, and fills `Vista_previa_DDJJ_Sellos`.
Recopilacion_Tasas Recopilar_Tasas(core::Program& p, const declarations::Semana& semana,
                                   std::optional<std::int16_t> base);

// The amounts of the new header: what its deposit slip deposits and what the earlier
// declarations of the week declared (`otros`, 0 for the first declaration), with the interest
// when the reference date is after the due date.
struct Importes_Tasas {
    basic::Currency importe;
    basic::Currency otros;
    basic::Currency intereses;
};
Importes_Tasas Calcular_Importes(core::Program& p, const Recopilacion_Tasas& datos,
                                 basic::Currency otros, basic::Date fechaReferencia);

// Stores the accepted declaration: rectification `base` + 1, or the first one without `base`.
// False when the deposit slip could not be numbered (the counter's message has been shown):
// nothing is then stored and the provisional rows are gone. A failure rolls everything back,
// removes the provisional rows and goes on to the caller.
bool Cerrar_Rendicion_Tasas(core::Program& p, const declarations::Semana& semana,
                            const Recopilacion_Tasas& datos, std::optional<std::int16_t> base,
                            const Importes_Tasas& importes, basic::Date fechaReferencia);

// The refused preview: the provisional rows are deleted.
void Descartar_Provisorias(core::Program& p);

// How many rows `Parametros` holds for the fee deposit-slip counter (code 19).
long Filas_Contador_Tasas(core::Program& p);

// The agent's record as the fee declaration uses it.
struct Agente_Tasas {
    data::Value nroAgTasas;
    data::Value nroAgVehiculos;
    data::Value codDoc;
    data::Value nroDoc;
};
Agente_Tasas Datos_Agente_Tasas(core::Program& p);

} // namespace fees
