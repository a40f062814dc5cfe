/*
 * Rebuilds the query's work table with INSERT ... SELECT statements: one helper copies slips from
 * `RNAPagos_Sellos`, the other declared rows from `RNA_DDJJ_Sellos_Det`. The criterion decides
 * which conditions they receive. The shared recordset `C_Tmp_Consulta_Sellos` is closed before the
 * table changes and executed again afterwards, so its readers get the new rows.
 */
#include "stamps/Consulta_Sellos.h"

#include "core/Program.h"
#include "core/Validaciones.h"
#include "platform/basic/Text.h"

#include <string_view>
#include <vector>

namespace stamps {

namespace {

// The slip's fields the query shows, in the work table and in `RNAPagos_Sellos` alike.
constexpr std::string_view kCamposBoleta =
    "Dominio, modanio, Nro_sello, Con_sello_a_Cuenta, Nro_Sem_Anio, Nro_orden_diferencia, "
    "Importe_sello_a_cuenta, Nro_Caja_sello_a_cuenta, Fecha_otorg_sello_a_cuenta, Des_mar_mod, "
    "Tasacion, Pactado, Imp_sello_Calculado, interes, Interes_sello_a_Cuenta, Imp_Total_a_Pagar, "
    "Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Nro_otorgantes, Importe_Fojas, Factura_0km, "
    "CodDoc_vendedor, NroDoc_vendedor, Nro_CeroOcho, Tipo_CeroOcho, Nro_Boleta, Pagado";

// The same fields read from a declared row: its week key, its slip's number, paid.
constexpr std::string_view kCamposDetalle =
    "Dominio, modanio, Nro_sello, Con_sello_a_Cuenta, Nro_sem_anio_diferencia, "
    "Nro_orden_diferencia, Importe_sello_a_cuenta, Nro_Caja_sello_a_cuenta, "
    "Fecha_otorg_sello_a_cuenta, Des_mar_mod, Tasacion, Pactado, Imp_sello_Calculado, interes, "
    "Interes_sello_a_Cuenta, Imp_Total_a_Pagar, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
    "Nro_otorgantes, Importe_Fojas, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, "
    "Nro_CeroOcho, Tipo_CeroOcho, Nro_Boleta_Sellos, 1";

// Adds the slips that meet `condicion` ("N" unpaid, "P" paid), in slip-number order.
void Agregar_Boletas(data::Connection& cn, std::string_view condicion,
                     const std::vector<data::Value>& valores) {
    // `condicion` is pasted into the SQL text, so it must be fixed text with one `?` for each
    // entry of `valores`, in the same order.
    cn.Execute("INSERT INTO Tmp_Consulta_Sellos (Tipo_Consulta, " + std::string(kCamposBoleta) +
                   ") SELECT CASE WHEN Pagado <> 0 THEN 'P' ELSE 'N' END, " +
                   std::string(kCamposBoleta) + " FROM RNAPagos_Sellos WHERE " +
                   std::string(condicion) + " ORDER BY Nro_Boleta",
               valores);
}

// Adds the declared rows that meet `condicion` ("d"), provisional rows left out.
void Agregar_Declarados(data::Connection& cn, std::string_view condicion,
                        const std::vector<data::Value>& valores) {
    // `kCamposDetalle` fills `kCamposBoleta` by position, so a field added to one list needs its
    // partner at the same place in the other. The week filter is joined with AND after
    // `condicion`: a bare OR in the condition would let provisional rows in through its first
    // branch.
    cn.Execute("INSERT INTO Tmp_Consulta_Sellos (Tipo_Consulta, Nro_Semana, Fecha_Desde, "
               "Rectificativa, Nro_Detalle, " +
                   std::string(kCamposBoleta) +
                   ") SELECT 'd', Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, " +
                   std::string(kCamposDetalle) + " FROM RNA_DDJJ_Sellos_Det WHERE " +
                   std::string(condicion) +
                   " AND Nro_Semana <> -1 ORDER BY Nro_Semana, Fecha_Desde, Rectificativa, "
                   "Nro_Detalle",
               valores);
}

} // namespace

Criterio_Consulta Criterio_Consulta::Por_Periodo(basic::Date desde, basic::Date hasta) {
    Criterio_Consulta c;
    c.modo = Modo::Periodo;
    // The time of day is dropped from both dates, so that the day after `hasta` starts at
    // midnight.
    c.desde = desde.DatePart();
    c.hasta = hasta.DatePart();
    return c;
}

Criterio_Consulta Criterio_Consulta::Por_Dominio(std::string dominio) {
    Criterio_Consulta c;
    c.modo = Modo::Dominio;
    c.dominio = std::move(dominio);
    return c;
}

Criterio_Consulta Criterio_Consulta::Por_Tipo_Acto(std::int32_t acto) {
    Criterio_Consulta c;
    c.modo = Modo::Tipo_Acto;
    c.acto = acto;
    return c;
}

void vacia_tabla(core::Program& program) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Recordset& rs = env.rs("C_Tmp_Consulta_Sellos");
    if (rs.IsOpen()) {
        rs.Close();
    }
    env.OpenConnection().Execute("Delete from Tmp_Consulta_Sellos");
    env.Execute("C_Tmp_Consulta_Sellos");
}

void Llenar_Consulta_Sellos(core::Program& program, const Criterio_Consulta& criterio) {
    data::DataEnvironment& env = program.DataEnvironment1();
    data::Recordset& rs = env.rs("C_Tmp_Consulta_Sellos");
    if (rs.IsOpen()) {
        rs.Close();
    }
    data::Connection& cn = env.OpenConnection();
    {
        // An exception leaves this block before `Commit`, so the old rows stay. The block ends
        // before the recordset is executed again, which therefore reads committed rows.
        data::Transaction transaccion(cn);
        cn.Execute("Delete from Tmp_Consulta_Sellos");
        switch (criterio.modo) {
        case Criterio_Consulta::Modo::Periodo: {
            // Whole days: the week's first day to its last, both included.
            const basic::Date finSemana(criterio.hasta.Serial() + 1);
            // For a week from the 3rd to the 9th the excluded bound is the 10th, so a payment
            // stamped on the 9th at 17:30 still counts.
            Agregar_Boletas(cn, "Fecha_Pago >= ? AND Fecha_Pago < ? AND Pagado <> 0",
                            {criterio.desde, finSemana});
            // The two slip conditions split on `Pagado`, so a slip cannot enter the table twice.
            Agregar_Boletas(cn, "Pagado = 0", {});
            Agregar_Declarados(cn, "Fecha_Desde = ?", {criterio.desde});
            break;
        }
        case Criterio_Consulta::Modo::Dominio:
            // `Pagado` is not tested for a plate or an act: one call takes both kinds, and the
            // CASE in the insert marks each row "P" or "N".
            Agregar_Boletas(cn, "Dominio = ?", {criterio.dominio});
            Agregar_Declarados(cn, "Dominio = ?", {criterio.dominio});
            break;
        case Criterio_Consulta::Modo::Tipo_Acto:
            Agregar_Boletas(cn, "Nro_sello = ?", {criterio.acto});
            Agregar_Declarados(cn, "Nro_sello = ?", {criterio.acto});
            break;
        }
        transaccion.Commit();
    }
    env.Execute("C_Tmp_Consulta_Sellos");
}

std::optional<std::string> Dominio_de_Consulta(std::string_view texto) {
    // Trimming and capitals come before the tests, so " 0km" matches the literal and is returned
    // as "0KM".
    std::string dominio = basic::UCase(basic::Trim(texto));
    if (dominio == "0KM" || core::Tipo_Dominio(dominio) != 0 ||
        core::Es_Dominio_Numeros_Letras(dominio)) {
        return dominio;
    }
    return std::nullopt;
}

} // namespace stamps
