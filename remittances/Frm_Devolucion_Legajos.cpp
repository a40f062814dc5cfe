/*
 * Records that a dossier goes back, or undoes its reception when that is recent enough. Checking a
 * plate only fills the panel from its latest reception and never refuses it. The operation then
 * looks for a reception dated from the start of the week on: if one exists it is deleted and the
 * work ends, otherwise a return row replaces the plate's earlier one.
 */
#include "remittances/Frm_Devolucion_Legajos.h"

#include "core/Calendario.h"
#include "core/Parametros.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/data/Connection.h"

namespace remittances {

using forms::MsgBoxStyle;

Frm_Devolucion_Legajos::Frm_Devolucion_Legajos(core::Program& program)
    : Frm_Legajos(program, "Frm_Devolucion_Legajos", kTextosDevolucion) {}

void Frm_Devolucion_Legajos::Form_Load() {
    Frm_Legajos::Form_Load();
    dias_tolerancia = core::Leer_Dias_Tolerancia(Programa());
}

bool Frm_Devolucion_Legajos::Controlar_Dominio(const std::string& dominio) {
    // The latest reception recorded pre-fills the panel.
    const data::QueryResult recepcion = Programa().DataEnvironment1().OpenConnection().Query(
        "SELECT Ciudad, Provincia, Dentro_Pcia, Nro_registro FROM Recep_Devol_de_legajos "
        "WHERE TipoMovimiento = 'R' AND Dominio = ? ORDER BY Fecha DESC, rowid DESC LIMIT 1",
        {dominio});
    if (!recepcion.Empty()) {
        Prellenar(recepcion);
    }
    return true;
}

bool Frm_Devolucion_Legajos::Operacion(const Datos_Legajo& d) {
    core::Program& p = Programa();
    const basic::Date semana = core::Inicio_Semana(p, d.Fecha);
    // Without a start of week the date comparison below would have no lower bound, so nothing is
    // touched.
    if (semana.IsZero()) {
        MsgBox("Falta actualizar tabla de periodos", MsgBoxStyle::Critical, "Error");
        return false;
    }
    data::Connection& cn = p.DataEnvironment1().OpenConnection();
    // A reception of this week is cancelled: nothing else is written.
    const data::QueryResult deEstaSemana =
        cn.Query("SELECT rowid AS Fila FROM Recep_Devol_de_legajos WHERE TipoMovimiento = 'R' AND "
                 "Dominio = ? AND Fecha_Pedido >= ? ORDER BY Fecha, rowid LIMIT 1",
                 {d.Dominio, semana});
    if (!deEstaSemana.Empty()) {
        // Removes a single row by its rowid, the earliest of the week, even if there are several.
        cn.Execute("DELETE FROM Recep_Devol_de_legajos WHERE rowid = ?",
                   {deEstaSemana.Get(0, "Fila")});
        return true;
    }
    if (Movimiento_Reciente(cn, "D", d)) {
        MsgBox("Usted recientemente ha cargado una devolución de legajos para este vehículo",
               MsgBoxStyle::Critical);
        return false;
    }
    // The old return is deleted and the new one inserted as one unit, so that a failed insert does
    // not cost the plate its earlier record.
    data::Transaction transaccion(cn);
    cn.Execute("DELETE FROM Recep_Devol_de_legajos WHERE TipoMovimiento = 'D' AND Dominio = ?",
               {d.Dominio});
    Campos devolucion = Campos_del_Panel(d);
    devolucion.emplace_back("TipoMovimiento", "D");
    Insertar_Fila(cn, "Recep_Devol_de_legajos", devolucion);
    transaccion.Commit();
    return true;
}

} // namespace remittances
