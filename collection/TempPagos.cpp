/*
 * Keeps the work table and one recordset over it, created on first use. Agregar writes through the
 * recordset, while Vaciar and Filas send SQL to the connection, so these two first make sure the
 * table exists. The recordset is shared with the grid adapters that Para_Grilla hands out.
 */
#include "collection/TempPagos.h"

#include "collection/Reglas_de_Cobro.h"
#include "core/Adaptador_Recordset.h"
#include "core/Listas.h"
#include "core/Modulo_Tablas_temporales.h"
#include "core/Program.h"
#include "platform/basic/Format.h"

#include <string>

namespace collection {

data::Recordset& Tabla_TempPagos::Recordset() {
    if (!rs_) {
        Crear();
    }
    return *rs_;
}

void Tabla_TempPagos::Crear() {
    // Lets go of the old recordset before its table is replaced. An adapter from an earlier
    // Para_Grilla keeps its own share, so a grid bound before this call needs a new row source to
    // show the new recordset.
    rs_.reset();
    rs_ = core::Crear_Tabla_Temporal(kTempPagos, program_.DataEnvironment1().OpenConnection(),
                                     kEstructuraTempPagos);
}

void Tabla_TempPagos::Borrar() {
    // With the pointer empty, a later Vaciar, Agregar, Filas or Para_Grilla creates the table
    // again.
    rs_.reset();
    core::Borrar_Tabla_Temporal(kTempPagos, program_.DataEnvironment1().OpenConnection());
}

void Tabla_TempPagos::Vaciar() {
    // Called for its effect: the DELETE needs the table, and the Requery below needs a recordset.
    Recordset();
    program_.DataEnvironment1().OpenConnection().Execute("Delete from TempPagos");
    // The DELETE went past the recordset, which must read again to let go of the deleted rows.
    rs_->Requery();
}

void Tabla_TempPagos::Agregar(const Fila_TempPagos& fila) {
    data::Recordset& rs = Recordset();
    rs.AddNew();
    rs.Fields("Anio") = fila.Anio;
    rs.Fields("Cuota") = fila.Cuota;
    rs.Fields("FechaPago") = Fecha_o_Vacia(fila.FechaPago);
    rs.Fields("Impuesto") = fila.Impuesto;
    rs.Fields("Interes") = fila.Interes;
    rs.Fields("Importe") = fila.Importe;
    rs.Fields("FechaVto") = Fecha_o_Vacia(fila.FechaVto);
    rs.Update();
}

std::vector<Fila_TempPagos> Tabla_TempPagos::Filas() {
    Recordset();
    // The table has no order column of its own, so rowid supplies the order of insertion.
    const data::QueryResult r = program_.DataEnvironment1().OpenConnection().Query(
        "SELECT Anio, Cuota, FechaPago, Impuesto, Interes, Importe, FechaVto FROM TempPagos "
        "ORDER BY rowid");
    std::vector<Fila_TempPagos> filas;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        Fila_TempPagos f;
        // Only the dates are read through a null check; Agregar gives the other five columns a
        // value in each row.
        f.Anio = r.Get(i, "Anio").AsInteger();
        f.Cuota = r.Get(i, "Cuota").AsInteger();
        f.FechaPago = Fecha_Guardada(r.Get(i, "FechaPago"));
        f.Impuesto = r.Get(i, "Impuesto").AsCurrency();
        f.Interes = r.Get(i, "Interes").AsCurrency();
        f.Importe = r.Get(i, "Importe").AsCurrency();
        f.FechaVto = Fecha_Guardada(r.Get(i, "FechaVto"));
        filas.push_back(f);
    }
    return filas;
}

std::shared_ptr<forms::RowSource> Tabla_TempPagos::Para_Grilla() {
    Recordset();
    return std::make_shared<core::Adaptador_Recordset>(rs_);
}

std::vector<forms::GridColumn>
Tabla_TempPagos::Columnas_de_Grilla(const std::vector<const char*>& columnas) {
    std::vector<forms::GridColumn> grilla;
    for (const std::string columna : columnas) {
        forms::GridColumn c{.caption = columna, .field = columna, .widthChars = 6};
        // Columns are told apart by name. Anio and Importe, for example, get widths 6 and 12, the
        // second aligned to the right; a name not listed here keeps width 6 and no format.
        if (columna == "FechaPago" || columna == "FechaVto") {
            c.widthChars = 11;
            c.format = core::Texto_Fecha;
        } else if (columna == "Impuesto" || columna == "Interes" || columna == "Importe") {
            c.widthChars = 12;
            c.format = core::Texto_Importe;
            c.alignment = forms::Alignment::Right;
        }
        grilla.push_back(std::move(c));
    }
    return grilla;
}

} // namespace collection
