#include "collection/TempPagos.h"

#include "collection/Reglas_de_Cobro.h"
#include "core/Modulo_Tablas_temporales.h"
#include "core/Program.h"
#include "platform/basic/Format.h"

#include <string>

namespace collection {

namespace {

// A cell as the grid shows it: amounts with every decimal stored (at least two), dates
// day/month/year, the rest as text.
std::string Texto_de_Celda(const std::string& columna, const data::Value& valor) {
    if (valor.IsNull()) {
        return "";
    }
    if (columna == "Impuesto" || columna == "Interes" || columna == "Importe") {
        return basic::Format(valor.AsCurrency(), "#,##0.00##");
    }
    if (columna == "FechaPago" || columna == "FechaVto") {
        return basic::Format(valor.AsDate(), "dd/mm/yyyy");
    }
    return valor.AsText();
}

} // namespace

data::Recordset& Tabla_TempPagos::Recordset() {
    if (!rs_) {
        Crear();
    }
    return *rs_;
}

void Tabla_TempPagos::Crear() {
    rs_.reset();
    rs_ = core::Crear_Tabla_Temporal(kTempPagos, program_.DataEnvironment1().Connection1(),
                                     kEstructuraTempPagos);
}

void Tabla_TempPagos::Borrar() {
    rs_.reset();
    core::Borrar_Tabla_Temporal(kTempPagos, program_.DataEnvironment1().Connection1());
}

void Tabla_TempPagos::Vaciar() {
    Recordset();
    program_.DataEnvironment1().OpenConnection().Execute("Delete from TempPagos");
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
    const data::QueryResult r = program_.DataEnvironment1().OpenConnection().Query(
        "SELECT Anio, Cuota, FechaPago, Impuesto, Interes, Importe, FechaVto FROM TempPagos "
        "ORDER BY rowid");
    std::vector<Fila_TempPagos> filas;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        Fila_TempPagos f;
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

std::shared_ptr<forms::MemoryRows>
Tabla_TempPagos::Para_Grilla(const std::vector<const char*>& columnas) {
    Recordset();
    const data::QueryResult r = program_.DataEnvironment1().OpenConnection().Query(
        "SELECT * FROM TempPagos ORDER BY rowid");
    auto filas = std::make_shared<forms::MemoryRows>(
        std::vector<std::string>(columnas.begin(), columnas.end()));
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        std::vector<std::string> textos;
        for (const char* columna : columnas) {
            textos.push_back(Texto_de_Celda(columna, r.Get(i, columna)));
        }
        filas->AddRow(std::move(textos));
    }
    return filas;
}

} // namespace collection
