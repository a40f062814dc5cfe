#pragma once
// The remittance file handed to the tax office, and the answer file it sends back.
//
// Remittance file "Remito_<n>_Agente_<agent>.txt": the header "Remito@n@<day written>@<agent>@
// <control>@", then one line per request in order-number order, "<n>@<order>@<the remittance's
// own date>@<plate>@<kind>@True|False@<deregistration date or empty>@". Windows-1252, CR LF, no
// trailer, never split over diskettes. Its control number sums, character by character (position
// in the line times code, codes 33 to 125 only), every request line and the header's first four
// fields ("Remito@n@date@agent"), and keeps the last nine digits.
//
// Answer file: a first line "Respuesta_Remito", one character, then six fields closed by "@"
// (remittance, agent, control number, the remittance's date, a date, the day the tax office wrote
// it); then one line of eleven fields per answer. Its control number sums the answer lines the
// same way and keeps the last nine digits. Every line is read and checked before anything is
// stored.

#include "diskettes/Archivo_Diskette.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace remittances {

// The weighted sum of one line of the file as the program holds it (UTF-8, turned into
// Windows-1252 bytes), and of bytes already in the file's code page.
std::int64_t Suma_Ponderada(std::string_view texto);
std::int64_t Suma_Ponderada_Bytes(std::string_view bytes);

// The last nine digits of a sum.
std::int64_t Nueve_Digitos(std::int64_t suma);

// The control number of a remittance: its request lines and the header's first four fields.
std::int64_t Control_Remito(const std::vector<std::string>& lineas, std::string_view cabecera);

// "Remito@n@date@agent", the header's first four fields; and the whole header line.
std::string Cabecera_Remito_Texto(std::int32_t nro, basic::Date escrito, std::string_view agente);
std::string Linea_Cabecera_Remito(std::string_view cuatroCampos, std::int64_t control);

// The file's name for a remittance and an agent.
std::string Nombre_Archivo_Remito(std::int32_t nro, std::string_view agente);

// "dd/mm/yyyy".
using diskettes::Texto_Fecha;

// ---- Answer file ----

struct Cabecera_Respuesta {
    std::int16_t Nro_Remito = 0;
    std::int32_t Agente = 0;
    std::int32_t Nro_Control = 0;
    basic::Date Fecha_Remito;
    basic::Date Fecha_Diskette;
};

struct Linea_Respuesta {
    std::int16_t nro_orden = 0;
    std::string Dominio;
    std::string Tipo_Respuesta;
    std::string NroComprobante;
    std::int64_t Comprobante = 0; // the voucher as a number
    basic::Currency Impuesto, Interes_Plan_Cuotas, Interes_fuera_termino;
    std::optional<basic::Date> FechaVto;
    bool Inexistencia_Deuda = false;
    std::int16_t Cuota = 0;
};

// The file's lines as bytes of its code page: a line ends at CR LF or at a lone CR.
std::vector<std::string> Partir_Lineas(std::string_view bytes);

// Whether a line of the file ends in LF without CR (as a Unix system writes text), which the
// tax office's files never do: such a file is not read line by line as it was written.
bool Lineas_Sin_CR(std::string_view bytes);

// Why a file is refused: the line-1 checks in their order, then the answer lines.
struct Rechazo_Respuesta {
    enum class Motivo {
        Formato,      // "El Archivo elegido no tiene el formato correcto", with the line when set
        Otro_Remito,  // field 1 is not the remittance shown
        Otro_Agente,  // field 2 is not this agent
        Fecha_Remito, // field 4 is not the remittance's date
        Futuro,       // field 6 is later than today
        Fin_de_Linea, // its lines end in LF without CR
    };
    Motivo motivo = Motivo::Formato;
    int linea = 0;     // 0: no line named
    basic::Date fecha; // field 6, for Futuro
};

// Reads line 1 and checks it against the remittance shown, the agent and today, field by field.
// Either the header or the refusal.
struct Lectura_Cabecera {
    std::optional<Cabecera_Respuesta> cabecera;
    std::optional<Rechazo_Respuesta> rechazo;
};
Lectura_Cabecera Leer_Cabecera_Respuesta(const std::vector<std::string>& lineas,
                                         std::int32_t nroMostrado, std::int64_t agente,
                                         std::optional<basic::Date> fechaRemito, basic::Date hoy);

// The control number of the answer lines (every line after the first, as read).
std::int64_t Control_Respuesta(const std::vector<std::string>& lineas);

// Reads an answer line (bytes of the file); nothing when a field does not read as it must.
std::optional<Linea_Respuesta> Leer_Linea_Respuesta(std::string_view bytes);

// The refusal's message text.
std::string Mensaje_Rechazo(const Rechazo_Respuesta& rechazo);

} // namespace remittances
