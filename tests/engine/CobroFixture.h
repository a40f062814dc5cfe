#pragma once
// What the tests of the fine, the instalment receipt and the undo of a payment share: the
// agent's record, a vehicle of the roll with everything the receipt joins, debt rows, payments,
// declared rows, and readers of the work tables and of the printed pages.

#include "EngineFixture.h"

#include "platform/reports/Document.h"

#include <map>
#include <string>
#include <vector>

namespace enginetest {

// A row of a table read back by column name.
using Fila = std::map<std::string, data::Value>;

class CobroTest : public EngineTest {
protected:
    static constexpr int kAgente = 321;

    void Agente() {
        Db().Execute("INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, CodDoc, "
                     "NroDoc, Nombre, Telefono, Direccion) VALUES ('A1', 'Registro Seccional de "
                     "Prueba Nº 1', ?, 20, 12345678, 'GOMEZ, ANA AGENTE', '0351-4000000', "
                     "'SAN MARTIN 100')",
                     {kAgente});
    }

    void Marca_Modelo(int codmar, int codmod, const std::string& nombre) {
        Db().Execute("INSERT INTO RNAMarMod (CodMar, CodMod, Nombre) VALUES (?, ?, ?)",
                     {codmar, codmod, nombre});
    }

    // A vehicle with its owner, make and model, address, locality, postal code and province:
    // everything the receipt joins.
    void Padron(const std::string& dominio, int modanio = 1998) {
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, NroMotor, CodEstado, "
                     "codmar, codmod, modanio) VALUES (?, 96, 20111222, 'MOT-778899', 'A', 10, "
                     "20, ?)",
                     {dominio, modanio});
        Db().Execute("INSERT INTO RNAContribDG (CodDoc, NroDoc, nombre) VALUES (96, 20111222, "
                     "'PEREZ, JUAN EJEMPLO')");
        Marca_Modelo(10, 0, "FIAT");
        Marca_Modelo(10, 20, "UNO S 1.3");
        Db().Execute("INSERT INTO RNAUbicacion (Dominio, CodPostal, codloc, CodSubLoc, Direccion) "
                     "VALUES (?, 5000, 7, 1, 'COLON 1234')",
                     {dominio});
        Db().Execute("INSERT INTO LOCALIDAD (CodLoc, Nombre, CodPostal, CodSubLoc) VALUES (7, "
                     "'CORDOBA', 5000, 1)");
        Db().Execute("INSERT INTO CODPOSTAL (CodLoc, CodSubLoc, CodProv) VALUES (5000, 1, 4)");
        Db().Execute("INSERT INTO Provincias (CodProv, Nombre) VALUES (4, 'CORDOBA')");
    }

    using EngineTest::Vencimiento;
    // A due-date row with the surcharge for payment at the second due date.
    void Vencimiento(int anio, int cuota, Date vto1, Date vto2, double coefAjusFec = 0) {
        Db().Execute("INSERT INTO RNAVencimien (Anio, Cuota, Fecha1erVto, Fecha2doVto, "
                     "Porcentaje, CoefAjus, CoefAjusFec) VALUES (?, ?, ?, ?, 0, 0, ?)",
                     {anio, cuota, vto1, vto2, coefAjusFec});
    }

    void Deuda_Impaga(const std::string& dominio, int anio, int cuota, double importe, Date vto1,
                      Date vto2, const std::string& marca = "A") {
        Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, FechaVto2, "
                     "Marca_generacion) VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {dominio, anio, cuota, importe, vto1, vto2, marca});
    }

    struct Pago {
        std::string tipo = "D";
        std::string dominio;
        int anio = 0;
        int cuota = 0;
        double impuesto = 0;
        double interesPlan = 0;
        double interesFuera = 0;
        Date fechaPago;
        Date fechaVto;
        long long nroComprobante = 0;
        std::string origen = "D";
    };
    void Pagado(const Pago& p) {
        Db().Execute("INSERT INTO RNAPagos (Fechaoperacion, TipoPago, Dominio, anio, Cuota, "
                     "Impuesto, Interes_Plan_Cuotas, Interes_fuera_termino, FechaPago, FechaVto, "
                     "NroComprobante, origen, Negativa_Pago) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                     {p.fechaPago, p.tipo, p.dominio, p.anio, p.cuota, p.impuesto, p.interesPlan,
                      p.interesFuera, p.fechaPago, p.fechaVto, p.nroComprobante, p.origen});
    }

    void Multa_Pagada(const std::string& dominio, int anio, int cuota) {
        Pago p;
        p.tipo = "M";
        p.dominio = dominio;
        p.anio = anio;
        p.cuota = cuota;
        Pagado(p);
    }

    void Declarado(const std::string& tipo, const std::string& dominio, int anio, int cuota) {
        Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Tipo_Deuda, Dominio, anio, Cuota, "
                     "Importe) VALUES (40, ?, ?, ?, ?, 100)",
                     {tipo, dominio, anio, cuota});
    }

    // The moratorium window and its forgiven percentage, as the start-up loads them.
    void Moratoria(float porcentaje, Date inicio, Date fin) {
        g().Porcentaje_Condonacion = porcentaje;
        g().Fecha_Inicio_Moratoria = inicio;
        g().Fecha_Fin_Moratoria = fin;
    }
    void Sin_Moratoria() { Moratoria(100.0F, DateSerial(1900, 1, 1), DateSerial(1900, 1, 2)); }

    // Every row of a table, in the order they were added.
    std::vector<Fila> Filas(const std::string& tabla, const std::string& condicion = "1 = 1") {
        const data::QueryResult r =
            Db().Query("SELECT * FROM " + tabla + " WHERE " + condicion + " ORDER BY rowid");
        std::vector<Fila> filas;
        for (const auto& valores : r.rows) {
            Fila f;
            for (std::size_t i = 0; i < r.columns.size(); ++i) {
                f[r.columns[i]] = valores[i];
            }
            filas.push_back(std::move(f));
        }
        return filas;
    }

    long Contar(const std::string& tabla, const std::string& condicion = "1 = 1") {
        return static_cast<long>(
            Db().Query("SELECT COUNT(*) AS n FROM " + tabla + " WHERE " + condicion)
                .Get(0, "n")
                .AsLong());
    }

    // The texts of every page of a printed document, in order.
    static std::vector<std::string> Textos(const reports::Document& documento) {
        std::vector<std::string> textos;
        for (const reports::Page& pagina : documento.pages) {
            for (const reports::TextItem* t : pagina.Texts()) {
                textos.push_back(t->text);
            }
        }
        return textos;
    }
    static bool Contiene(const std::vector<std::string>& textos, const std::string& texto) {
        for (const std::string& t : textos) {
            if (t == texto) {
                return true;
            }
        }
        return false;
    }
};

} // namespace enginetest
