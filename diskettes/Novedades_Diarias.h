#pragma once
// The records of the daily news file: every change of the roll recorded within a window of dates
// and times, both ends included. The header "0@" and nine sections, each read from its journal
// narrowed to the window: vehicle operations "1@" (with the plate's postal address and its
// co-owners "A@"), debt movements "2@", plate corrections "3@", finalised transfers "4@" (with
// their co-owners), dossiers sent "5@", engine changes "6@", transfers in progress "9@" (by the
// date and time they were entered or last changed, with their co-owners), dossiers received "B@"
// and returned "C@". Every line is staged with the date and time of its operation, so the file
// lists them in the order they happened, the header last.

#include "platform/basic/Date.h"
#include "platform/data/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace core {
class Program;
}

namespace diskettes {

// The window of a daily file: from date FD at time HD to date FH at time HH.
struct Ventana {
    basic::Date FD, HD, FH, HH;
};

// The window as a recordset filter on a date and a time column, with its values apart.
struct Filtro {
    std::string texto;
    std::vector<data::Value> valores;
};
Filtro Filtro_Ventana(const Ventana& v, std::string_view fecha = "Fecha",
                      std::string_view hora = "hora");

// The name of the daily file of a window ending on `FH`.
std::string Nombre_Diskette_Diario(const data::Value& agente, basic::Date FH);

// Stages the header and the nine sections of the window in `Tmp_Texto` (already emptied, its
// recordset open). The header is stamped with today and `inicio`, the generation's start time;
// `agente` is the agent's number.
void Preparar_Novedades(core::Program& program, const Ventana& v, basic::Date hoy,
                        basic::Date inicio, const data::Value& agente);

// The 13 postal-address fields of a plate, each followed by "@"; 13 "@" when it has none.
std::string Ubicacion_postal(core::Program& program, const std::string& Vdominio);

// The owner's name of a document; "" when no owner has it.
std::string Busca_Nombre(core::Program& program, const data::Value& vCodDoc,
                         const data::Value& vNroDoc);

} // namespace diskettes
