#pragma once
// The remittances of debt requests sent each working day to the tax office
// (`Cab_Remitos_Solicitudes` with their requests in `Solicitudes_Deuda`): which remittance is a
// day's, how a new one is numbered, its state, and the request that other screens (transfers and
// deregistrations) file in today's remittance.
//
// Several remittances may share a day: the highest number is that day's remittance. A new one
// takes the counter's next number (`Parametros` code 9, stored before the header is added), or 1,
// stored as the counter, when there is no remittance at all.

#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace remittances {

// A remittance's header row.
struct Cabecera_Remito {
    std::int32_t Nro_Remito = 0;
    std::optional<basic::Date> Fecha_Emision_Remito;
    std::optional<basic::Date> Fecha_Emision_Diskette; // nothing: not printed
    std::optional<basic::Date> Fecha_Proceso_Diskette; // nothing: not answered

    bool Impreso() const { return Fecha_Emision_Diskette.has_value(); }
    bool Respondido() const { return Impreso() && Fecha_Proceso_Diskette.has_value(); }
};

// The header of that number; nothing when there is none.
std::optional<Cabecera_Remito> Buscar_Remito(core::Program& program, std::int32_t nro);

// The highest-numbered remittance dated that day; nothing when none is.
std::optional<Cabecera_Remito> Remito_del_Dia(core::Program& program, basic::Date dia);

// Opens a new remittance dated that day, both diskette dates empty; nothing when the counter
// could not give a number (its message has been shown).
std::optional<Cabecera_Remito> Nuevo_Remito(core::Program& program, basic::Date dia);

// The state label: "No Impreso", "Impreso", or the answered text the caller gives ("Respondido"
// for a remittance of today or later, "RESPONDIDO" for an earlier one).
std::string Estado_Remito(const Cabecera_Remito& cabecera, const char* respondido);

// Whether the remittance has requests.
bool Tiene_Solicitudes(core::Program& program, std::int32_t nro);

// The remittance in which a request for the plate, or for its other plate (empty: none), waits
// for its answer: a remittance whose answer has not been loaded, today's included, whatever its
// date; the lowest-numbered when several do. Nothing when no request of either plate waits.
std::optional<Cabecera_Remito> Remito_en_Espera(core::Program& program, const std::string& dominio,
                                                const std::string& otroDominio = {});

// A remittance as the messages name it: "remito Nº 12 del 14/11/2005".
std::string Nombre_Remito(const Cabecera_Remito& cabecera);

// A debt request as other screens file it.
struct Solicitud_Deuda {
    std::string Dominio;
    char Tipo_Solicitud = 'T'; // 'A', 'B', 'T' or 'O'
    bool Inexistencia_Deuda = true;
    std::optional<basic::Date> Fecha_Baja;
};

// Where a request was filed.
struct Lugar_Solicitud {
    std::int32_t Nro_Remito = 0;
    std::int32_t Nro_Orden = 0;
};

// Files the request in the remittance that takes requests today: the highest-numbered remittance
// dated today while it is not printed, otherwise a new remittance dated today; the request gets
// the next order number. The plate is stored without the blanks around it. The new remittance,
// when one is needed, and the request are written in one transaction: a failure leaves neither and
// goes on to the caller. Nothing when no remittance number could be had (its message has been
// shown).
std::optional<Lugar_Solicitud> Agregar_Solicitud_Remito_de_Hoy(core::Program& program,
                                                               const Solicitud_Deuda& solicitud);

} // namespace remittances
