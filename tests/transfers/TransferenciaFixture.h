#pragma once
// The transfer screen's world for tests: document types, the capital with a street and a
// neighbourhood, another locality, a make with one model, the agent's record (postal code 9000),
// the fine's amount and the clock on Friday 14/11/2025; helpers that store a transfer in
// progress, a vehicle of the roll and co-owners, open the screen in a mode and fill a complete
// entry as a clerk does.

#include "transfers/Frm_Transferencia2.h"

#include "support/ProgramFixture.h"

#include "platform/basic/Date.h"
#include "platform/basic/Format.h"
#include "platform/forms/Forms.h"
#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace transferstest {

namespace ft = forms::user;
using basic::Date;
using basic::DateSerial;
using forms::MsgBoxResult;
using transfers::Frm_Transferencia2;

inline const Date kHoy = DateSerial(2025, 11, 14);
inline constexpr const char* kPreguntaSolicitud = "¿Deséa crear una solicitud de deuda";

class TransferenciaTest : public testsupport::ProgramTest {
protected:
    TransferenciaTest() {
        Db().ExecuteScript(R"(
            INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES
                (4, 'D', '01/01/1990', 'Ultima fecha'), (14, 'H', '00:00:00', 'Ultima hora'),
                (2, 'C', '150,50', 'Multa');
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
            INSERT INTO RNAContribDG VALUES (24, 20111222, 'PEREZ, JUAN');
            INSERT INTO RNAContribDG VALUES (24, 30111222, 'GOMEZ, ANA');
        )");
        Hoy_Es(kHoy);
    }

    void Hoy_Es(Date dia) {
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        program().Reloj().Olvidar();
        clock.now = Date(dia.Serial() + 0.5);
    }

    // A transfer in progress of owner CUIT 24 20111222 (a person), fiscal address MITRE Nº 123 of
    // VILLA EJEMPLO, certified on `firma` and presented on `presentacion`.
    void Transferencia(const std::string& dominio, Date firma = DateSerial(2025, 11, 1),
                       Date presentacion = DateSerial(2025, 11, 10), bool multa = false) {
        Db().Execute(
            "INSERT INTO Transferencias_en_tramite (Dominio, Vehiculo_ya_registrado, "
            "Dominio_Viejo, Fecha_operacion, Fecha_Ultima_Certif_Firma, Multa_generada, "
            "Fecha_Presentacion, CodDoc, NroDoc, Sin_Condominos, NroMotor, CodReg, CodEstado, "
            "FechaAlt, FechaEst, HoraEst, codmar, codmod, modanio, XTipo, XSubTipo, XCategoria, "
            "XSubCat, Tarifa_especial, Nombre_Nuevo_Duenio, CodPostal1, codloc1, CodSubLoc1, "
            "CodPosNuevo1, CodBarrio1, CodCalle1, NroCalle1, Piso1, Dpto1, Direccion1, Telefono1, "
            "NombreBarrio1) VALUES (?, 0, 'M 123456', ?, ?, ?, ?, 24, 20111222, 0, 'MOT-1', '2', "
            "'R', ?, ?, '1899-12-30 09:15:30', 101, 1, 2020, '4', 'A', '1', '1', 1, 'PEREZ, JUAN', "
            "9010, 101, 0, NULL, 0, 0, 123, '3', 'B', 'MITRE Nº 123', '4223344', 'SUR')",
            {dominio, presentacion, firma, multa, presentacion, presentacion,
             DateSerial(2025, 11, 10)});
    }

    void Vehiculo(const std::string& dominio) {
        Db().Execute(
            "INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, CodEstado, "
            "FechaAlt, codmar, codmod, modanio, Nuevodom, XTipo, XSubTipo, XCategoria, XSubCat, "
            "Tarifa_especial) VALUES (?, 24, 30111222, '1', 'MOT-7', 'A', '2019-03-01 00:00:00', "
            "101, 1, 1976, 'B 654321', '4', 'A', '1', '1', 1)",
            {dominio});
    }

    void Condomino(const std::string& dominio, int codDoc, long nroDoc, float parte,
                   bool titular = false) {
        Db().Execute("INSERT INTO Condominos_transferencias VALUES (?, ?, ?, ?, ?)",
                     {dominio, codDoc, nroDoc, parte, titular});
    }

    // Opens the transfer screen in a mode for a plate, as the plate entry does; `clerk` plays
    // the person while it is up (the screen is closed afterwards when the clerk left it open).
    void Abrir(int opcion, const std::string& dominio,
               const std::function<void(Frm_Transferencia2&)>& clerk) {
        g().Opcion_Actual = static_cast<std::int16_t>(opcion);
        g().Dominio_Actual = dominio;
        pantalla = std::make_unique<Frm_Transferencia2>(program());
        host.WhenShown("Frm_Transferencia2", [&](forms::Form& shown) {
            auto& f = dynamic_cast<Frm_Transferencia2&>(shown);
            clerk(f);
            if (f.IsVisible()) {
                f.Unload();
            }
        });
        host.Guard([this] { pantalla->ShowModal(); });
    }

    // A complete new transfer as a clerk enters it: owner CUIT 24 20111222, make 101 model 1,
    // SAN MARTIN 45 of the capital; certified `firma`, presented `presentacion`.
    void Completar(Frm_Transferencia2& f, Date firma, Date presentacion) {
        f.DTP_Fecha_Firma.SetValue(firma);
        f.DTP_fecha_presentacion.SetValue(presentacion);
        f.DTP_Fecha_Operacion.SetValue(presentacion);
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        f.txtCodMar.SetText("101");
        f.txtCodMod.SetText("1");
        f.txtXTipo.SetText("4");
        f.txtXSubTipo.SetText("A");
        f.txtXCategoria.SetText("1");
        f.txtXSubCat.SetText("1");
        ft::Type(f.txtNroMotor, "MOT-9");
        ft::SelectTab(f.Tabs_Vehiculos, 2);
        ft::Choose(f.Dcbo_Documentos, "C.U.I.T. 24");
        ft::Type(f.txtNroDoc, "55");
        ft::Type(f.txtNombre, "LOPEZ, ANA");
        ft::SelectTab(f.Tabs_Vehiculos, 3);
        ft::Choose(f.fiscal.DCbo_Calles, "SAN MARTIN");
        f.fiscal.txtNroCalle.SetText("45");
        ft::Choose(f.fiscal.DCbo_Barrios, "CENTRO");
    }

    long Contar(const std::string& tabla, const std::string& condicion = "1 = 1") {
        return static_cast<long>(
            Db().Query("SELECT COUNT(*) AS n FROM " + tabla + " WHERE " + condicion)
                .Get(0, "n")
                .AsInt64());
    }
    data::QueryResult Fila(const std::string& dominio) {
        return Db().Query("SELECT * FROM Transferencias_en_tramite WHERE Dominio = ?", {dominio});
    }

    std::unique_ptr<Frm_Transferencia2> pantalla;
};

} // namespace transferstest
