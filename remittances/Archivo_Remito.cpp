/*
 * Builds the text of a remittance file and reads the answer to it, working on strings in memory
 * and returning each refusal as a value instead of showing it. For a remittance, the four header
 * fields are composed first, summed with the request lines, and then closed with the resulting
 * control number. For an answer, the raw bytes are split into lines, the first line is checked
 * against the remittance on screen, and the others are summed and parsed one at a time. The
 * functions share no state, so the caller carries the lines from one to the next.
 */
#include "remittances/Archivo_Remito.h"

#include "diskettes/Archivo_Diskette.h"
#include "platform/basic/Text.h"
#include "platform/basic/Windows1252.h"
#include "registry/Reglas_de_Ingreso.h"

#include <charconv>
#include <limits>

namespace remittances {

namespace {

constexpr std::string_view kInicioRespuesta = "Respuesta_Remito";

// The blanks around a field of the file are not part of its value.
std::string_view Sin_Blancos(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// A whole number in its range: an optional sign and digits, blanks around allowed.
template <class T> std::optional<T> Entero(std::string_view texto) {
    texto = Sin_Blancos(texto);
    // from_chars takes a minus sign but not a plus, so the plus is removed by hand.
    if (!texto.empty() && texto.front() == '+') {
        texto.remove_prefix(1);
    }
    if (texto.empty()) {
        return std::nullopt;
    }
    std::int64_t valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // Requiring fin at the end refuses "12a". Parsing in 64 bits first lets the range test refuse
    // 32768 for a 16-bit field instead of wrapping it.
    if (error != std::errc() || fin != texto.data() + texto.size() ||
        valor < std::numeric_limits<T>::min() || valor > std::numeric_limits<T>::max()) {
        return std::nullopt;
    }
    return static_cast<T>(valor);
}

// A day as "d/m/yyyy" (day and month of one or two digits); nothing for anything else.
std::optional<basic::Date> Fecha(std::string_view texto) {
    texto = Sin_Blancos(texto);
    int partes[3] = {0, 0, 0};
    int n = 0;
    std::size_t digitos = 0;
    for (char c : texto) {
        if (c == '/') {
            // A slash needs digits before it, and a third slash is refused, which also keeps n
            // inside the three-element array.
            if (digitos == 0 || ++n > 2) {
                return std::nullopt;
            }
            digitos = 0;
        } else if (c >= '0' && c <= '9' && digitos < 4) {
            partes[n] = partes[n] * 10 + (c - '0');
            ++digitos;
        } else {
            return std::nullopt;
        }
    }
    // digitos now counts the last part only, so "5/3/2024" passes and "5/3/24" is refused.
    if (n != 2 || digitos != 4) {
        return std::nullopt;
    }
    const int dia = partes[0], mes = partes[1], anio = partes[2];
    if (mes < 1 || mes > 12 || dia < 1 || anio < 100) {
        return std::nullopt;
    }
    // So far the day has only a lower bound. Building the date and splitting it again accepts it
    // only if all three parts come back unchanged, which 31/2 cannot do.
    const basic::Date d = basic::DateSerial(anio, mes, dia);
    const basic::DateParts p = basic::Split(d);
    if (p.day != dia || p.month != mes || p.year != anio) {
        return std::nullopt;
    }
    return d;
}

// The fields of a text, each closed by "@"; what follows the last "@" is left apart.
struct Campos_del_Texto {
    std::vector<std::string_view> cerrados;
    std::string_view resto;
};

// Empty fields are kept, so positions hold: "a@@b" gives the closed fields "a" and "" with "b"
// left over. The views point into texto, which must outlive the result.
Campos_del_Texto Partir_Campos(std::string_view texto) {
    Campos_del_Texto c;
    std::size_t desde = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '@') {
            c.cerrados.push_back(texto.substr(desde, i - desde));
            desde = i + 1;
        }
    }
    c.resto = texto.substr(desde);
    return c;
}

Rechazo_Respuesta Formato(int linea = 0) {
    return Rechazo_Respuesta{Rechazo_Respuesta::Motivo::Formato, linea, {}};
}

} // namespace

std::int64_t Suma_Ponderada_Bytes(std::string_view bytes) {
    std::int64_t suma = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Taken as unsigned so that accented letters count as 128 or more and fall outside the
        // range.
        const auto codigo = static_cast<unsigned char>(bytes[i]);
        if (codigo >= 33 && codigo <= 125) {
            // Skipped bytes still advance the position: "A B" gives 1 x 65 + 3 x 66 = 263, the
            // blank adding nothing.
            suma += static_cast<std::int64_t>(i + 1) * codigo;
        }
    }
    return suma;
}

std::int64_t Suma_Ponderada(std::string_view texto) {
    return diskettes::Suma_de_Control({std::string(texto)});
}

std::int64_t Nueve_Digitos(std::int64_t suma) {
    // The result is a number, so leading zeros vanish: 1000000005 becomes 5.
    return suma % 1000000000;
}

// Positions start again at one in each line, and the cut to nine digits comes once, after the
// whole sum. The header must be passed without its control field, since that field is the result.
std::int64_t Control_Remito(const std::vector<std::string>& lineas, std::string_view cabecera) {
    std::int64_t suma = Suma_Ponderada(cabecera);
    for (const std::string& linea : lineas) {
        suma += Suma_Ponderada(linea);
    }
    return Nueve_Digitos(suma);
}

std::string Cabecera_Remito_Texto(std::int32_t nro, basic::Date escrito, std::string_view agente) {
    // No "@" closes the agent here; Linea_Cabecera_Remito adds it together with the control
    // number. The same text has to go to Control_Remito, or the number will not match the header
    // written.
    return "Remito@" + std::to_string(nro) + "@" + Texto_Fecha(escrito) + "@" + std::string(agente);
}

std::string Linea_Cabecera_Remito(std::string_view cuatroCampos, std::int64_t control) {
    return std::string(cuatroCampos) + "@" + std::to_string(control) + "@";
}

std::string Nombre_Archivo_Remito(std::int32_t nro, std::string_view agente) {
    return "Remito_" + std::to_string(nro) + "_Agente_" + std::string(agente) + ".txt";
}

std::vector<std::string> Partir_Lineas(std::string_view bytes) {
    std::vector<std::string> lineas;
    std::string actual;
    bool abierta = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            // Blank lines are stored too, so an index in the result still matches the line's place
            // in the file.
            lineas.push_back(actual);
            actual.clear();
            abierta = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            // An LF that follows no CR is kept as an ordinary byte of the line.
            actual += c;
            abierta = true;
        }
    }
    // Keeps a last line that has no terminator, while a file ending in CR LF gains no extra empty
    // line.
    if (abierta) {
        lineas.push_back(actual);
    }
    return lineas;
}

bool Lineas_Sin_CR(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Needs the raw bytes, because Partir_Lineas consumes the line ends. One such LF is
        // enough, even as the first byte.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            return true;
        }
    }
    return false;
}

// Stops at the first failed check, so exactly one of cabecera and rechazo is set on return. The
// order decides which message the user sees: a file for another remittance is reported as such
// before its dates are even read.
Lectura_Cabecera Leer_Cabecera_Respuesta(const std::vector<std::string>& lineas,
                                         std::int32_t nroMostrado, std::int64_t agente,
                                         std::optional<basic::Date> fechaRemito, basic::Date hoy) {
    using M = Rechazo_Respuesta::Motivo;
    Lectura_Cabecera l;
    // The opening word takes 16 characters and the next one may be anything, so the fields start
    // at offset 17 and a shorter line cannot hold them.
    if (lineas.empty() || lineas[0].size() < 17 ||
        lineas[0].compare(0, 16, kInicioRespuesta) != 0) {
        l.rechazo = Formato();
        return l;
    }
    const Campos_del_Texto campos = Partir_Campos(std::string_view(lineas[0]).substr(17));
    if (campos.cerrados.size() < 6) {
        l.rechazo = Formato();
        return l;
    }
    Cabecera_Respuesta c;
    const auto nro = Entero<std::int16_t>(campos.cerrados[0]);
    if (!nro) {
        l.rechazo = Formato(1);
        return l;
    }
    if (*nro != nroMostrado) {
        l.rechazo = Rechazo_Respuesta{M::Otro_Remito, 0, {}};
        return l;
    }
    const auto ag = Entero<std::int32_t>(campos.cerrados[1]);
    if (!ag) {
        l.rechazo = Formato(1);
        return l;
    }
    if (*ag != agente) {
        l.rechazo = Rechazo_Respuesta{M::Otro_Agente, 0, {}};
        return l;
    }
    // The control number is only read here; Control_Respuesta computes the figure to set against
    // it.
    const auto control = Entero<std::int32_t>(campos.cerrados[2]);
    const auto fecha = Fecha(campos.cerrados[3]);
    if (!control || !fecha) {
        l.rechazo = Formato(1);
        return l;
    }
    // A remittance without a date can match no file. The time of day is dropped, so 5/3/2024 14:30
    // equals 5/3/2024.
    if (!fechaRemito || *fecha != fechaRemito->DatePart()) {
        l.rechazo = Rechazo_Respuesta{M::Fecha_Remito, 0, {}};
        return l;
    }
    // The fifth field must be a valid date, though its value is not kept.
    const auto otra = Fecha(campos.cerrados[4]);
    const auto diskette = Fecha(campos.cerrados[5]);
    if (!otra || !diskette) {
        l.rechazo = Formato(1);
        return l;
    }
    // A file written today passes; only a later day is refused.
    if (*diskette > hoy.DatePart()) {
        l.rechazo = Rechazo_Respuesta{M::Futuro, 0, *diskette};
        return l;
    }
    c.Nro_Remito = *nro;
    c.Agente = *ag;
    c.Nro_Control = *control;
    c.Fecha_Remito = *fecha;
    c.Fecha_Diskette = *diskette;
    l.cabecera = c;
    return l;
}

std::int64_t Control_Respuesta(const std::vector<std::string>& lineas) {
    std::int64_t suma = 0;
    // Starts at 1 because the header is not part of the sum; with no answer lines the result is 0.
    for (std::size_t i = 1; i < lineas.size(); ++i) {
        suma += Suma_Ponderada_Bytes(lineas[i]);
    }
    return Nueve_Digitos(suma);
}

std::optional<Linea_Respuesta> Leer_Linea_Respuesta(std::string_view bytes) {
    const Campos_del_Texto campos = Partir_Campos(bytes);
    // Ten closed fields are enough, as the eleventh is optional. The first one is not read.
    if (campos.cerrados.size() < 10) {
        return std::nullopt;
    }
    const auto& f = campos.cerrados;
    Linea_Respuesta r;
    const auto orden = Entero<std::int16_t>(f[1]);
    if (!orden) {
        return std::nullopt;
    }
    r.nro_orden = *orden;
    r.Dominio = basic::FromWindows1252(Sin_Blancos(f[2]));
    r.Tipo_Respuesta = basic::FromWindows1252(Sin_Blancos(f[3]));
    // Done before the due-date test below, so K and M need a date just as P does.
    if (r.Tipo_Respuesta == "K" || r.Tipo_Respuesta == "M") {
        r.Tipo_Respuesta = "P";
    }
    // The voucher: digits only, looked up as a number.
    const std::string_view comprobante = Sin_Blancos(f[4]);
    // Eighteen digits always fit in 64 bits, which is why the result of Entero below can be used
    // without a test. The text keeps its leading zeros: "000123" is stored as such beside the
    // number 123.
    if (comprobante.empty() || comprobante.size() > 18 ||
        comprobante.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    r.NroComprobante = std::string(comprobante);
    r.Comprobante = *Entero<std::int64_t>(comprobante);
    const auto impuesto = registry::Leer_Importe(basic::FromWindows1252(f[5]), true);
    const auto plan = registry::Leer_Importe(basic::FromWindows1252(f[6]), true);
    const auto fuera = registry::Leer_Importe(basic::FromWindows1252(f[7]), true);
    if (!impuesto || !plan || !fuera) {
        return std::nullopt;
    }
    r.Impuesto = *impuesto;
    r.Interes_Plan_Cuotas = *plan;
    r.Interes_fuera_termino = *fuera;
    // A date that is present must be valid for every type, but it is stored only for C and P.
    const std::string_view vto = Sin_Blancos(f[8]);
    std::optional<basic::Date> fechaVto;
    if (!vto.empty()) {
        fechaVto = Fecha(vto);
        if (!fechaVto) {
            return std::nullopt;
        }
    }
    if (r.Tipo_Respuesta == "C" || r.Tipo_Respuesta == "P") {
        if (!fechaVto) {
            return std::nullopt; // a certificate or plan cancellation needs its due date
        }
        r.FechaVto = fechaVto;
    }
    // Only this exact spelling counts; any other text, even "true", gives false.
    r.Inexistencia_Deuda = Sin_Blancos(f[9]) == "True";
    // A missing or blank instalment leaves Cuota at 0, but one that is not a number refuses the
    // line.
    if (f.size() >= 11 && !Sin_Blancos(f[10]).empty()) {
        const auto cuota = Entero<std::int16_t>(f[10]);
        if (!cuota) {
            return std::nullopt;
        }
        r.Cuota = *cuota;
    }
    return r;
}

std::string Mensaje_Rechazo(const Rechazo_Respuesta& rechazo) {
    using M = Rechazo_Respuesta::Motivo;
    switch (rechazo.motivo) {
    case M::Formato:
        return rechazo.linea == 0 ? "El Archivo elegido no tiene el formato correcto"
                                  : "El Archivo elegido no tiene el formato correcto\r\n(línea " +
                                        std::to_string(rechazo.linea) + ")";
    case M::Otro_Remito:
        return "Posiciónese en el Remito sobre el que desea cargar la respuesta";
    case M::Otro_Agente:
        return "El Archivo elegido no pertenece a este Agente de vehículos";
    case M::Fecha_Remito:
        return "la fecha de emision no coincide en el Archivo elegido";
    case M::Futuro:
        return "El Archivo elegido parece haber sido emitido en el Futuro (Fecha de emision del "
               "diskette = " +
               Texto_Fecha(rechazo.fecha) + ")";
    case M::Fin_de_Linea:
        return "Las líneas del Archivo elegido no terminan como las de los archivos de Rentas "
               "(CR LF).\r\nOperación cancelada";
    }
    return {};
}

} // namespace remittances
