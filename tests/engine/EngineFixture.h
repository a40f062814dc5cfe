#pragma once
// A program context for the debt engine's tests: today's date set through the guarded clock, and
// small helpers that insert just the reference rows a case needs (vehicles, due dates,
// valuations, rates) and read back the debt written.

#include "support/CurrencyPrinter.h"
#include "support/ProgramFixture.h"

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace enginetest {

using basic::Currency;
using basic::Date;
using basic::DateSerial;

inline Currency Pesos(double amount) {
    return Currency::FromDouble(amount);
}

// One row of `RNADeuda` as written.
struct FilaDeuda {
    std::string dominio;
    int anio = 0;
    int cuota = 0;
    Date vto1;
    Date vto2;
    Currency importe;
    std::string marca;
    Date generacion;
    bool sinFechaPago = true;

    friend bool operator==(const FilaDeuda&, const FilaDeuda&) = default;
    friend std::ostream& operator<<(std::ostream& os, const FilaDeuda& f) {
        return os << f.dominio << " " << f.anio << "/" << f.cuota << " vto1 "
                  << basic::ToIsoText(f.vto1) << " vto2 " << basic::ToIsoText(f.vto2) << " $"
                  << f.importe.ToString() << " " << f.marca << " gen "
                  << basic::ToIsoText(f.generacion) << (f.sinFechaPago ? "" : " con FechaPago");
    }
};

class EngineTest : public testsupport::ProgramTest {
protected:
    EngineTest() {
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(4, 'D', '01/01/1990', 'Ultima fecha'), "
                     "(14, 'H', '00:00:00', 'Ultima hora')");
        Hoy_Es(DateSerial(2006, 12, 20));
    }

    // Sets today's date. The guard's memory of the last date is reset, so a case may move the
    // day back without the clock being refused.
    void Hoy_Es(Date dia) {
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        program().Reloj().Olvidar();
        clock.now = Date(dia.Serial() + 0.5); // noon of that day
    }

    // A vehicle of the roll; its class by default (type 4, category 1, subcategory "1") is taxed
    // by category in every tax year.
    void Vehiculo(const std::string& dominio, Date fechaAlt, std::optional<int> modanio,
                  const std::string& tipo = "4", const std::string& subTipo = "A",
                  const std::string& categoria = "1", const std::string& subCat = "1",
                  const std::string& nuevodom = "", const std::string& estado = "A") {
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodEstado, FechaAlt, codmar, codmod, "
                     "modanio, Nuevodom, XTipo, XSubTipo, XCategoria, XSubCat) "
                     "VALUES (?, ?, ?, 10, 20, ?, ?, ?, ?, ?, ?)",
                     {dominio, estado, fechaAlt,
                      modanio ? data::Value(*modanio) : data::Value::Null(), nuevodom, tipo,
                      subTipo, categoria, subCat});
    }

    void Vencimiento(int anio, int cuota, Date vto1) {
        Db().Execute("INSERT INTO RNAVencimien (Anio, Cuota, Fecha1erVto, Fecha2doVto, "
                     "Porcentaje, CoefAjus, CoefAjusFec) VALUES (?, ?, ?, ?, 0, 0, 0)",
                     {anio, cuota, vto1, Date(vto1.Serial() + 7)});
    }

    // A calendar of six instalments due on the 10th of January, March, May, July, September and
    // November.
    void Calendario(int anio) {
        for (int cuota = 1; cuota <= 6; ++cuota) {
            Vencimiento(anio, cuota, DateSerial(anio, 2 * cuota - 1, 10));
        }
    }

    void Categoria(int anio, int modanio, int tipo, int categoria, const std::string& subCat,
                   double importe) {
        Db().Execute("INSERT INTO RNAValVehi1 (anioimpuesto, Modanio, tipo, categoria, subcat, "
                     "Importe) VALUES (?, ?, ?, ?, ?, ?)",
                     {anio, modanio, tipo, categoria, subCat, importe});
    }

    void Valuacion(int anio, int modanio, int tipo, int codmar, int codmod, double importe,
                   float alicuota) {
        Db().Execute("INSERT INTO RNAValVehi2 (anioimpuesto, Modanio, Tipo, Codmar, codmod, "
                     "Importe, Alicuota) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {anio, modanio, tipo, codmar, codmod, importe, alicuota});
    }

    void Tasa(int anio, int mes, double tasa, int diasmes) {
        Db().Execute("INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (?, ?, ?, ?)",
                     {anio, mes, tasa, diasmes});
    }

    std::vector<FilaDeuda> Deuda() {
        const data::QueryResult r = Db().Query(
            "SELECT Dominio, Anio, Cuota, FechaVto1, FechaVto2, Importe, Marca_generacion, "
            "Fecha_Generacion, FechaPago FROM RNADeuda ORDER BY Anio, Cuota");
        std::vector<FilaDeuda> filas;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            filas.push_back({r.Get(i, "Dominio").AsText(), r.Get(i, "Anio").AsInteger(),
                             r.Get(i, "Cuota").AsInteger(), r.Get(i, "FechaVto1").AsDate(),
                             r.Get(i, "FechaVto2").AsDate(), r.Get(i, "Importe").AsCurrency(),
                             r.Get(i, "Marca_generacion").AsText(),
                             r.Get(i, "Fecha_Generacion").AsDate(),
                             r.Get(i, "FechaPago").IsNull()});
        }
        return filas;
    }
};

} // namespace enginetest
