#pragma once
// The weekly declaration of the vehicle tax: what a week declares (its payments, and the
// certificates, plan cancellations and tax-office answers fallen due unpaid in it) gathered into
// provisional detail rows (`Nro_Semana` -1) with their counts and total, the preview table of
// those rows, and the closing that numbers the deposit slip, gives the rows the declaration's
// keys, writes its header and deletes what it declared. A rectification gathers the same way
// from the latest declaration of the week (its basis) and chains its amount on the earlier ones.
//
// The gathering and its preview table are one transaction; each closing is another. Messages are
// shown only when no transaction is open.

#include "core/Program.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace declarations {

// A week of `Periodos`: its days from `desde` to `hasta`, both included. A stored date and time
// belongs to the week when it is `>= desde` and `< Dia_Siguiente()`, so that a time of day on the
// last day is still inside it.
struct Semana {
    std::int16_t numero = 0;
    basic::Date desde;
    basic::Date hasta;

    // The day after the last day, with no time.
    basic::Date Dia_Siguiente() const { return basic::Date(hasta.DatePart().Serial() + 1); }
};

// What a gathering hands to the preview and to the closing.
struct Recopilacion {
    basic::Date vencimiento; // the first working day after the week's last day
    std::int32_t detalles = 0;
    std::int32_t cant_pagos = 0;
    std::int32_t cuotas_multas = 0;
    std::int32_t certif = 0;
    std::int32_t can_planes = 0;
    std::int32_t no_cobradas = 0;
    basic::Currency importe;
    // A rectification's: the collected rows carried from its basis, whether a plate of the basis
    // was corrected after the basis was generated, and how many unpaid basis rows were dropped
    // because two payments carry their voucher.
    std::int32_t arrastrados = 0;
    bool modifDominio = false;
    std::int32_t pagosDobles = 0;
};

inline constexpr std::int32_t kMaximoRenglones = 32767;
inline constexpr int kMaximoRectificativa = 255;
inline constexpr const char* kMensajeDosPagos = "Error dos pagos para el mismo comprobante";
inline constexpr const char* kMensajeDemasiadosRenglones =
    "La semana tiene más de 32767 comprobantes a declarar: no se puede generar la declaración.";
inline constexpr const char* kMensajeDemasiadasRectificativas =
    "La semana ya tiene 255 rectificativas: no se puede generar otra.";

// The screen's today: today, a Saturday or Sunday taken back to the Friday before.
basic::Date Dia_de_Referencia(basic::Date hoy);

// A week's first declaration: removes what earlier attempts left, writes the provisional rows of
// the week's sources and fills the preview table. Nothing (after its message) when the week holds
// more rows than a declaration can.
std::optional<Recopilacion> Recopilar_Declaracion(core::Program& p, const Semana& semana);

// A rectification of the week from its declaration `base`, generated at `fechaGeneracion` and
// `horaGeneracion`: its collected rows, the week's new items, then its unpaid rows (replaced by a
// payment received since when exactly one carries their voucher), and the preview table. Nothing
// (after its message) beyond the limits of a declaration. The caller shows `kMensajeDosPagos`
// `pagosDobles` times.
std::optional<Recopilacion> Recopilar_Rectificativa(core::Program& p, const Semana& semana,
                                                    std::int16_t base, basic::Date fechaGeneracion,
                                                    basic::Date horaGeneracion);

// Closes the declaration whose provisional rows the gathering wrote: rectification `base` + 1,
// or the first declaration when there is no basis. False when it could not be numbered (the
// counter's own message has been shown) or failed (the error goes on to the caller): nothing is
// then stored, the counter included, and the provisional rows are gone.
bool Cerrar_Declaracion(core::Program& p, const Semana& semana, const Recopilacion& datos,
                        std::optional<std::int16_t> base, basic::Date fechaReferencia);

// The refusal of the preview: the provisional rows are deleted.
void Descartar_Borrador(core::Program& p);
// Empties the preview table.
void Vaciar_Vista_Previa(core::Program& p);

// Whether the plate was corrected (under its old or its new name) on the date at or after the
// time, or on a later date.
bool Dominio_Modificado(core::Program& p, basic::Date fecha, basic::Date hora,
                        const std::string& dominio);

// The agent's record as the forms print it.
struct Agente {
    data::Value nroAgVehiculos;
    data::Value codDoc;
    data::Value nroDoc;
};
Agente Datos_Agente(core::Program& p);

} // namespace declarations
