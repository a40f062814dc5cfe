/*
 * Builds the content of the weekly fee file from the declarations recorded for a week.
 * Declaraciones reads the week's declaration headers once per call and turns each into a finished
 * line with its stamp and label; Buscar_Declaracion_Tasas takes the latest of them, and
 * Preparar_Archivo_Tasas stages them all between the file header and the detail rows. The detail
 * depends on the latest declaration, so it can only be staged after the declarations.
 */
#include "fees/Archivo_Tasas.h"

#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Archivo_Semanal.h"
#include "platform/data/Recordset.h"

#include <vector>

namespace fees {

namespace {

using diskettes::Columna;
using F = diskettes::Forma;

// The columns of a type 1 line, each with the form in which its value is written.
constexpr Columna kCabeceraDDJJ[] = {
    {"Nro_Semana", F::Entero},       {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},    {"Fecha_Hasta", F::Fecha},
    {"Nro_Boleta", F::Entero},       {"NroAgTasa", F::Entero},
    {"Cant_Pagos", F::Entero},       {"Importe_Recaudado", F::Moneda},
    {"Marca_Cerrada", F::Booleano},  {"Otros_Pagos", F::Moneda},
    {"Intereses", F::Moneda},        {"Fecha_Vto", F::Fecha},
    {"Fecha_Pago", F::Fecha},        {"Cant_Anuladas", F::Entero},
    {"Cant_no_Cobradas", F::Entero}, {"Fecha_Generacion", F::Fecha},
};

// The columns of a type 2 line, one line per detail row of the week.
constexpr Columna kDetalleDDJJ[] = {
    {"Nro_Semana", F::Entero},      {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},   {"Nro_Detalle", F::Entero},
    {"Nro_Boleta", F::Entero},      {"Dominio", F::Texto},
    {"ModAnio", F::Entero},         {"Tasa", F::Entero},
    {"Des_Mar_mod", F::Texto},      {"Tasacion", F::Moneda},
    {"Pactado", F::Moneda},         {"Imp_Pagado", F::Moneda},
    {"Fecha_Pago", F::Fecha},       {"Fecha_otorgamiento", F::Fecha},
    {"Nro_Recibo", F::Texto},       {"Exento", F::Simple},
    {"Factura_0km", F::Texto},      {"CodDoc_vendedor", F::Entero},
    {"NroDoc_vendedor", F::Entero}, {"CodDoc", F::Entero},
    {"NroDoc", F::Entero},          {"Nro_sem_anio", F::Texto},
};

// A null date or time becomes a default-built Date, so a declaration without a generation stamp
// can still be listed.
basic::Date Fecha(const data::Value& v) {
    return v.IsNull() ? basic::Date() : v.AsDate();
}

// The week's declarations in rectification order (the first declaration first).
std::vector<diskettes::Declaracion_Semanal> Declaraciones(core::Program& program,
                                                          const diskettes::Semana& s) {
    data::Recordset& rs = core::Reejecutar(program, "C_Tasas_DDJJ_Cabecera");
    // The start date is needed besides the number, since week numbers repeat every year.
    rs.SetFilter("Nro_Semana = ? and Fecha_Desde = ?", {s.Nro_semana, s.Fecha_Desde});
    std::vector<diskettes::Declaracion_Semanal> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        diskettes::Linea_Diskette linea("1", diskettes::kVerdaderoFalso);
        diskettes::Campos(linea, rs, kCabeceraDDJJ);
        // Read again apart from the line's text, because the list entry and its label need it as a
        // number.
        const std::int64_t rect = rs["Rectificativa"].AsInt64();
        lista.push_back({rect, linea.Texto(), Fecha(rs["Fecha_Generacion"].Get()),
                         Fecha(rs["Hora_Generacion"].Get()),
                         diskettes::Etiqueta_Declaracion(s.Nro_semana, s.Fecha_Desde, rect)});
    }
    rs.Close();
    return lista;
}

} // namespace

std::optional<diskettes::Ultima_Declaracion> Buscar_Declaracion_Tasas(core::Program& program,
                                                                      const diskettes::Semana& s) {
    return diskettes::Ultima_de(Declaraciones(program, s));
}

bool Hay_Tasas_Sin_Declarar(core::Program& program, const diskettes::Semana& s) {
    // One matching row is enough for the answer. The upper bound is the day after the week's end,
    // exclusive: for a week ending on 14 May, a slip paid that day at 18:30 still counts.
    const data::QueryResult r = program.DataEnvironment1().OpenConnection().Query(
        "SELECT 1 FROM Tasas_Pagos WHERE Pagado <> 0 AND Fecha_Pago >= ? AND Fecha_Pago < ? "
        "LIMIT 1",
        {s.Fecha_Desde, basic::Date(s.Fecha_Hasta.DatePart().Serial() + 1)});
    return !r.Empty();
}

void Preparar_Archivo_Tasas(core::Program& program, const diskettes::Semana& s, basic::Date hoy,
                            basic::Date inicio, const data::Value& agenteTasas) {
    diskettes::Agrega_Cabecera_Semanal(program, s, hoy, inicio, agenteTasas);
    const std::optional<diskettes::Ultima_Declaracion> ultima =
        diskettes::Agrega_Declaraciones(program, 1, Declaraciones(program, s));
    // A week without declarations gets the file header only, as the detail rows would have no
    // declaration to take their stamp from.
    if (!ultima) {
        return;
    }
    diskettes::Agrega_Detalle_Semanal(program, s, "C_Tasas_DDJJ_Detalle", 2, kDetalleDDJJ,
                                      diskettes::kVerdaderoFalso, "Tasas_DDJJ_Detalle", *ultima);
}

// The cut starts at seven digits: 999999 is returned unchanged, while 1234567 loses its last digit
// and gives 123456.
std::int64_t Nro_Control_Tasas(std::int64_t suma) {
    return suma >= 1000000 ? diskettes::Cortar_Nro_Control(suma, 6, 1) : suma;
}

// The name carries the vehicle agent's number, whereas the header line inside the file carries the
// fee agent's.
std::string Nombre_Archivo_Tasas(const data::Value& agenteVehiculos, const diskettes::Semana& s) {
    return diskettes::Nombre_Diskette_Agente("Tasas", agenteVehiculos, s);
}

} // namespace fees
