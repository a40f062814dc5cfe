/*
 * Builds the lines of the weekly stamp-duty file and answers two questions about the week: which
 * declaration is the latest, and whether paid slips are still undeclared. The column tables
 * describe header and detail rows, and the shared diskettes functions do the reading and staging
 * with them. Declaraciones feeds both the query for the latest declaration and the staging, so the
 * two work from the same list. Staging has a fixed dependency: the detail needs the stamp that
 * comes from staging the declarations.
 */
#include "stamps/Archivo_DDJJ_Sellos.h"

#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"

#include <vector>

namespace stamps {

namespace {

using diskettes::Columna;
using F = diskettes::Forma;

// The header's fields as the file carries them; its generation time only orders the line.
constexpr Columna kCabeceraDDJJ[] = {
    {"Nro_Semana", F::Entero},       {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},    {"Fecha_Hasta", F::Fecha},
    {"Nro_Boleta", F::Entero},       {"NroAgSellos", F::Entero},
    {"cant_pagos", F::Entero},       {"Importe_Recaudado", F::Moneda},
    {"Marca_Cerrada", F::Booleano},  {"Otros_Pagos", F::Moneda},
    {"Intereses", F::Moneda},        {"Fecha_vto", F::Fecha},
    {"Fecha_Pago", F::Fecha},        {"Cant_Anuladas", F::Entero},
    {"Cant_no_Cobradas", F::Entero}, {"Fecha_Generacion", F::Fecha},
};

// Pairs each field of a detail row with the form it is written in. The names must match the fields
// of C_DDJJ_Sellos_Det, the command this table is used with; how booleans are spelled is chosen
// separately, by the kTrueFalse argument.
constexpr Columna kDetalleDDJJ[] = {
    {"Nro_Semana", F::Entero},
    {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},
    {"Nro_Detalle", F::Entero},
    {"Nro_Boleta", F::Entero},
    {"Dominio", F::Texto},
    {"modanio", F::Entero},
    {"Nro_sello", F::Entero},
    {"Con_sello_a_Cuenta", F::Texto},
    {"Nro_sem_anio_diferencia", F::Texto},
    {"Nro_orden_diferencia", F::Entero},
    {"Importe_sello_a_cuenta", F::Moneda},
    {"Nro_Caja_sello_a_cuenta", F::Entero},
    {"Fecha_otorg_sello_a_cuenta", F::Fecha},
    {"Des_mar_mod", F::Texto},
    {"Tasacion", F::Moneda},
    {"Pactado", F::Moneda},
    {"Imp_sello_Calculado", F::Moneda},
    {"Nro_otorgantes", F::Entero},
    {"Importe_Fojas", F::Moneda},
    {"interes", F::Moneda},
    {"Interes_sello_a_Cuenta", F::Moneda},
    {"Fecha_Pago", F::Fecha},
    {"Fecha_otorgamiento", F::Fecha},
    {"Nro_Recibo", F::Texto},
    {"Imp_Total_a_Pagar", F::Moneda},
    {"exento", F::Simple},
    {"Fecha_Pago_Sello_A_Cuenta", F::Fecha},
    {"Subasta", F::Booleano},
    {"Factura_0km", F::Texto},
    {"CodDoc_vendedor", F::Entero},
    {"NroDoc_vendedor", F::Entero},
    {"Nro_CeroOcho", F::Texto},
    {"Tipo_CeroOcho", F::Texto},
    {"Nro_Boleta_Sellos", F::Entero},
};

// The week's declarations in rectification order (the first declaration first).
std::vector<diskettes::Declaracion_Semanal> Declaraciones(core::Program& program,
                                                          const diskettes::Semana& s) {
    // The kCabeceraDDJJ table goes in here already, so what comes back can be staged by
    // Agrega_Declaraciones without naming the columns again.
    return diskettes::Declaraciones_Ordenadas(program, s, "C_DDJJ_Sellos_Cab", 1, kCabeceraDDJJ,
                                              "La declaración jurada de sellos",
                                              "RNA_DDJJ_Sellos_Cab");
}

} // namespace

std::optional<diskettes::Ultima_Declaracion> Buscar_Declaracion_Sellos(core::Program& program,
                                                                       const diskettes::Semana& s) {
    return diskettes::Ultima_de(Declaraciones(program, s));
}

// The upper bound is midnight after the last day, excluded: for a week ending on the 6th, a
// payment on the 6th at 18:30 counts and one on the 7th at 00:00 does not. Fecha_Desde is used as
// it comes, so it should carry no time of day, or earlier payments of the first day would be
// missed.
bool Hay_Pagos_Sellos_Sin_Declarar(core::Program& program, const diskettes::Semana& s) {
    data::Recordset& rs = core::Reejecutar(program, "C_Pagos_sellos");
    // Whole days: a payment stored with a time of day on the last day is still inside the week.
    rs.SetFilter("Fecha_Pago >= ? and Fecha_Pago < ? and Pagado = true",
                 {s.Fecha_Desde, basic::Date(s.Fecha_Hasta.DatePart().Serial() + 1)});
    return !rs.Eof();
}

void Preparar_DDJJ_Sellos(core::Program& program, const diskettes::Semana& s, basic::Date hoy,
                          basic::Date inicio, const data::Value& agenteSellos) {
    // Staged first although it belongs last in the file: its stamp, not the order of these calls,
    // decides its place.
    diskettes::Agrega_Cabecera_Semanal(program, s, hoy, inicio, agenteSellos);
    const std::optional<diskettes::Ultima_Declaracion> ultima =
        diskettes::Agrega_Declaraciones(program, 1, Declaraciones(program, s));
    // Without a declaration there is no stamp to give the detail rows, so staging ends with only
    // the agent-and-week line added.
    if (!ultima) {
        return;
    }
    diskettes::Agrega_Detalle_Semanal(program, s, "C_DDJJ_Sellos_Det", 2, kDetalleDDJJ,
                                      diskettes::kTrueFalse, "RNA_DDJJ_Sellos_Det", *ultima);
}

// The name takes the vehicle agent, whereas the "0@" line carries the stamp-duty agent; the two
// arguments must not be swapped.
std::string Nombre_Diskette_Sellos(const data::Value& agenteVehiculos, const diskettes::Semana& s) {
    return diskettes::Nombre_Diskette_Agente("Sellos", agenteVehiculos, s);
}

} // namespace stamps
