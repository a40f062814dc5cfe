/*
 * Turns stamp-duty amounts into text and back, and looks up what the stamp screens need from the
 * program's recordsets. The readers answer an empty optional for unusable text and show no
 * message, while the valuation and week lookups tell the user themselves before returning their
 * failure value. The lookups run or reuse named recordsets shared through the program, so a filter
 * set here stays on that recordset afterwards. Printing a slip joins its number to the agent's
 * record filter and hands the formula to the report code.
 */
#include "stamps/Sellos.h"

#include "core/Con_Cristal.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/data/Value.h"
#include "registry/Reglas_de_Ingreso.h"

#include <charconv>
#include <limits>

namespace stamps {

namespace {

constexpr const char* kFormatoMonto = " ######0.00";

} // namespace

std::string Texto_Monto(double importe) {
    return "$" + basic::Format(importe, kFormatoMonto);
}

std::string Texto_Monto(basic::Currency importe) {
    return "$" + basic::Format(importe, kFormatoMonto);
}

std::optional<double> Leer_Numero(std::string_view texto) {
    // The check comes first so that CDbl is reached only with text already known to be a number.
    if (!basic::IsNumeric(texto)) {
        return std::nullopt;
    }
    return basic::CDbl(texto);
}

std::optional<basic::Currency> Leer_Monto(std::string_view texto) {
    return basic::Currency::Parse(texto);
}

std::optional<std::int32_t> Leer_Entero(std::string_view texto) {
    const std::string limpio = basic::Trim(texto);
    if (limpio.empty()) {
        return std::nullopt;
    }
    std::int64_t valor = 0;
    const char* fin = limpio.data() + limpio.size();
    const auto [resto, error] = std::from_chars(limpio.data(), fin, valor);
    // from_chars stops at the first character it cannot use, so "12,5" leaves resto at the comma
    // and is refused. It would accept "-3", hence the test on the sign. 2147483648 fits the 64-bit
    // valor and is refused by the range test, before the cast could change it.
    if (error != std::errc() || resto != fin || limpio.front() == '-' || limpio.front() == '+' ||
        valor > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(valor);
}

void Caja_de_Monto(forms::TextBox& caja) {
    registry::Filtro_Decimal(caja);
    // The handler holds a reference to the box it is stored in, so the box must stay at the same
    // address while the handler is set.
    caja.LostFocus = [&caja] {
        if (const std::optional<double> monto = Leer_Numero(caja.Text())) {
            caja.SetText(Texto_Monto(*monto));
        }
    };
}

std::optional<basic::Currency> Valuacion_Modelo(core::Program& program, int anioImpuesto,
                                                int modanio, int codmar, int codmod) {
    data::Recordset& marmod = core::Reejecutar(program, "C_MarMod");
    marmod.SetFilter("Codmar = ? and CodMod = ?", {data::Value(codmar), data::Value(codmod)});
    if (marmod.Eof()) {
        program.Host().MsgBox("Error al buscar valuacion", forms::MsgBoxStyle::Critical);
        return std::nullopt;
    }
    const basic::Currency valuacion = core::Buscar_Valuacion(
        program, anioImpuesto, modanio, marmod.Fields("Tipo").AsInteger(), codmar, codmod);
    // Unlike the missing model above, this case still returns a value: callers must test for -1 as
    // well as for an empty optional before calculating with the result.
    if (valuacion == basic::Currency(-1)) {
        program.Host().MsgBox("No se encontró valuación para el vehículo seleccionado. Deberá "
                              "solicitar el informe a Rentas",
                              forms::MsgBoxStyle::Critical);
    }
    return valuacion;
}

std::string obtener_nro_sem_anio(core::Program& program, basic::Date vFecha) {
    // The time is dropped so that the last day of a week still matches: 20/03 at 15:00 would be
    // later than a Fecha_Hasta of 20/03 at midnight.
    const basic::Date dia = vFecha.DatePart();
    data::Recordset& rs = core::Reejecutar(program, "C_Periodos");
    rs.SetFilter("Fecha_Desde <= ? and Fecha_Hasta >= ?", {data::Value(dia), data::Value(dia)});
    if (rs.RecordCount() != 1) {
        program.Host().MsgBox("Semana no encontrada");
        return "";
    }
    // The year is the day's own, not the week's: 01/01/2005 in a week numbered 53 that began in
    // December gives "53-2005".
    return basic::Format(static_cast<int>(rs.Fields("Nro_semana").AsLong()), "##") + "-" +
           std::to_string(basic::Year(dia));
}

std::string Seleccion_Registro(core::Program& program) {
    data::Recordset& registro = program.DataEnvironment1().rs("C_Registro");
    // An open recordset is used on its current row; it is run again only when closed.
    if (!registro.IsOpen()) {
        core::Reejecutar(program, "C_Registro");
    }
    // The position is tested before the fields, since without a current row there is nothing to
    // read.
    if (registro.Bof() || registro.Eof() || registro.Fields("CodDoc").IsNull() ||
        registro.Fields("NroDoc").IsNull()) {
        return "";
    }
    // The text begins with " and " so it can be added straight after another condition; the empty
    // result leaves that condition valid by itself.
    return " and {RNARegistro.CodDoc} = " + registro.Fields("CodDoc").AsText() +
           " and {RNARegistro.NroDoc} = " + registro.Fields("NroDoc").AsText();
}

core::WindowHandle Imprimir_Boleta_Sello(core::Program& program, std::int32_t nro_boleta) {
    core::Cursor_de_Espera espera(program);
    const std::string agente = Seleccion_Registro(program);
    // The act's name comes with the slip: its act type is joined to the slip's row.
    const std::string formula = "{RNAPagos_Sellos.Nro_Boleta} = " + std::to_string(nro_boleta) +
                                agente +
                                " and {Tipos_Sellos.Nro_Sello} = {RNAPagos_Sellos.Nro_sello}";
    return core::Imprimir_Reporte(program, {.reporte = kReporteBoleta,
                                            .titulo = kTituloBoleta,
                                            .formula = formula,
                                            .ventana = core::Ventana::Reporte});
}

} // namespace stamps
