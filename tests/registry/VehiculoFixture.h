#pragma once
// The vehicle screen's world for tests: document types, the capital with a street and a
// neighbourhood, a make with one model, the agent's record, the fine's amount, this year's
// instalment calendar and tax, the weeks around today; one stored vehicle (AAA111) with its
// owner, address, co-owners, instalments and fine; and a stand-in for the receipt form.

#include "registry/Frm_Adm_vehiculos2.h"

#include "Alta_Completa.h"
#include "RegistryFixture.h"
#include "platform/basic/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace registrytest {

using basic::Date;
using basic::DateSerial;
using forms::MsgBoxResult;

// Stands in for the receipt form: shown under its name, it only records what it was handed.
class Recibo_de_Prueba : public forms::Form {
public:
    explicit Recibo_de_Prueba(forms::Host& host) : Form(host, "Frm_re_impresion_recibo") {}
};

class VehiculoTest : public RegistryTest {
protected:
    VehiculoTest() {
        Db().ExecuteScript(R"(
            INSERT INTO DOCUMENTOS VALUES (20, 'C.U.I.T. 20', 'CUIT 20');
            INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
            INSERT INTO DOCUMENTOS VALUES (30, 'C.U.I.T. PERSONA JURIDICA 30', 'CUIT 30');
            INSERT INTO LOCALIDAD VALUES (24, 'MARVENTO', 9000, 0);
            INSERT INTO LOCALIDAD VALUES (101, 'VILLA EJEMPLO', 9010, 0);
            INSERT INTO LOCALIDAD VALUES (998, 'FUERA DE LA PROVINCIA', 8000, 0);
            INSERT INTO CALLES VALUES (12, 'SAN MARTIN');
            INSERT INTO BARRIOS VALUES (3, 'CENTRO');
            INSERT INTO RNAMarMod VALUES (101, 0, 'EJEMPLAR', 0, '', 0, '', 0);
            INSERT INTO RNAMarMod VALUES (101, 1, 'SEDAN PRUEBA', 4, 'A', 1, '1', 1150);
            INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, CodPostal)
                VALUES ('7', 'REGISTRO DE PRUEBA', 55, 9000);
            INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion)
                VALUES (2, 'C', '150,50', 'Multa');
        )");
        for (int cuota = 1; cuota <= 6; ++cuota) {
            Db().Execute(
                "INSERT INTO RNAVencimien (Anio, Cuota, Fecha1erVto, Fecha2doVto, "
                "Porcentaje, CoefAjus, CoefAjusFec) VALUES (2025, ?, ?, ?, 0, 0, 0)",
                {cuota, DateSerial(2025, 2 * cuota - 1, 10), DateSerial(2025, 2 * cuota - 1, 17)});
        }
        Db().Execute("INSERT INTO RNAValVehi1 (anioimpuesto, Modanio, tipo, categoria, subcat, "
                     "Importe) VALUES (2025, 2025, 4, 1, '1', 1200)");
        // Weeks from Monday to Sunday around today (Friday 14/11/2025).
        for (int semana = 0; semana < 8; ++semana) {
            const Date lunes = basic::DateAdd("d", 7 * semana, DateSerial(2025, 10, 6));
            Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) "
                         "VALUES (?, ?, ?)",
                         {40 + semana, lunes, basic::DateAdd("d", 6, lunes)});
        }
        g().CodRA_Agente = "7";
        host.WhenShown("Frm_re_impresion_recibo", [this](forms::Form& recibo) {
            recibos.push_back(g().Dominio_Actual + (g().Recibo_de_Generacion ? " con" : " sin"));
            recibo.Unload();
        });
    }

    // The stored vehicle AAA111 of owner CUIT 24 20111222, registered on 01/10/2025.
    void Vehiculo_Guardado(bool conPostal = false) {
        Db().ExecuteScript(R"(
            INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, CodEstado,
                FechaAlt, FechaEst, codmar, codmod, modanio, CodRA, Nuevodom, XTipo, XSubTipo,
                XCategoria, XSubCat, Tarifa_especial, Sin_Condominos, Fecha_Presentacion)
            VALUES ('AAA111', 24, 20111222, '2', 'MOT-1', 'A', '2025-10-01 00:00:00',
                '1899-12-30 00:00:00', 101, 1, 2025, '0', NULL, '4', 'A', '1', '1', 1, 0,
                '2025-10-05 00:00:00');
            INSERT INTO RNAContribDG VALUES (24, 20111222, 'PEREZ, JUAN');
            INSERT INTO RNAContribDG VALUES (24, 30111222, 'GOMEZ, ANA');
            INSERT INTO RNAUbicacion VALUES ('AAA111', 9000, 24, 0, '0', 3, 12, 1234, '2', 'B',
                'SAN MARTIN Nº 1234', '4223344', 'CENTRO');
            INSERT INTO Condominos VALUES ('AAA111', 24, 20111222, 50, 1);
            INSERT INTO Condominos VALUES ('AAA111', 24, 30111222, 50, 0);
            INSERT INTO RNADeuda VALUES ('AAA111', 2025, 6, 100, '2025-11-10 00:00:00',
                '2025-11-17 00:00:00', 'A', NULL, '2025-10-05 00:00:00');
        )");
        if (conPostal) {
            Db().Execute("INSERT INTO RNAUbicacion_Postal VALUES ('AAA111', 8000, 998, 0, '', 0, "
                         "0, 0, '', 'C', 'AV. COLON s/n', '', '-')");
        }
    }

    // The make and model chooser, whenever shown, answers make 101 model 1 ("EJEMPLAR SEDAN
    // PRUEBA") with the class letters "ABCD".
    void Chooser_Elige_Sedan() {
        host.WhenShown("Frm_MarMod", [this](forms::Form& chooser) {
            g().MarMod_CodMar = "101";
            g().MarMod_CodMod = "1";
            g().MarMod_Descripcion = "EJEMPLAR SEDAN PRUEBA";
            g().MarMod_Clase = "ABCD";
            chooser.Unload();
        });
    }

    std::unique_ptr<registry::Frm_Adm_vehiculos2> Pantalla() {
        return std::make_unique<registry::Frm_Adm_vehiculos2>(program(), fabricaRecibo);
    }

    // Opens the vehicle screen in a mode for a plate, as the plate entry does; `clerk` plays the
    // person while it is up (the screen is closed with Salir when the clerk leaves it open).
    void Abrir(int opcion, const std::string& dominio,
               const std::function<void(registry::Frm_Adm_vehiculos2&)>& clerk) {
        g().Opcion_Actual = static_cast<std::int16_t>(opcion);
        g().Dominio_Actual = dominio;
        pantalla = Pantalla();
        Mostrar(*pantalla, [&](registry::Frm_Adm_vehiculos2& f) {
            clerk(f);
            if (f.IsVisible() && f.Fra_modificar_eliminar.Visible()) {
                ft::Click(f.Cmd_Salir);
            } else if (f.IsVisible()) {
                f.Unload();
            }
        });
    }

    // A complete new vehicle as a clerk enters it: owner CUIT 24 20111222, make 101 model 1, street
    // SAN MARTIN 123 of the capital, registered `alta` and presented `presentacion`.
    void Completar_Alta(registry::Frm_Adm_vehiculos2& f, Date alta, Date presentacion) {
        testsupport::Completar_Alta(f, {"C.U.I.T. 24", "20111222", "PEREZ, JUAN", "1", "2025",
                                        "MOT-9", alta, presentacion, "SAN MARTIN", "123"});
    }

    long Contar(const std::string& tabla, const std::string& condicion = "1 = 1") {
        return static_cast<long>(
            Db().Query("SELECT COUNT(*) AS n FROM " + tabla + " WHERE " + condicion)
                .Get(0, "n")
                .AsInt64());
    }
    data::QueryResult Filas(const std::string& sql) { return Db().Query(sql); }

    // The writes that `momento` names ("INSERT ON RNADeuda WHEN NEW.Cuota <= 6") fail with
    // "disco lleno" until the trigger `falla` is dropped.
    void Fallar_En(const std::string& momento) {
        Db().Execute("CREATE TRIGGER falla BEFORE " + momento +
                     " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    }

    // Every row of the tables the save writes, in their order.
    std::string Volcado() {
        std::string texto;
        for (const char* tabla :
             {"RNAVehiculos", "RNAContribDG", "Condominos", "RNAUbicacion", "RNAUbicacion_Postal",
              "RNADeuda", "Tmp_Multa", "RNAOperaciones_Vehiculos", "RNAOperaciones_Deuda",
              "Operaciones_Condominos"}) {
            texto += std::string(tabla) + ":\n";
            for (const auto& fila :
                 Db().Query(std::string("SELECT * FROM ") + tabla + " ORDER BY rowid").rows) {
                for (const data::Value& valor : fila) {
                    texto += (valor.IsNull() ? "-" : valor.AsText()) + "|";
                }
                texto += "\n";
            }
        }
        return texto;
    }

    // The receipt form the screen opens: the stand-in unless a case wants the real one.
    core::Fabrica_de_Formulario fabricaRecibo = [](core::Program& p) {
        return std::make_unique<Recibo_de_Prueba>(p.Host());
    };
    std::unique_ptr<registry::Frm_Adm_vehiculos2> pantalla;
    std::vector<std::string> recibos;
};

} // namespace registrytest
