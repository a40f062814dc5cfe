/*
 * Builds the database state of a case in layers: the constructor inserts the reference rows and
 * fixes the day, then the test calls the helpers for the rows it needs. The tables must exist
 * already, because the code here only inserts, updates and queries. Dates hang on the clock:
 * Tramite, Hoy and Dias read it when called, so a case that changes the day calls Hoy_Es first. A
 * transfer is built in memory by Tramite, altered by the test and written by Guardar, while Contar
 * and Filas read back the results.
 */
#pragma once
// The world of the debt clearance, the finalisation of a transfer and the deregistration: the
// guarded clock on a day the test chooses (Wednesday 21/12/2005 unless told), the fine's amount,
// document types, a make with one model, and helpers that add just the rows a case needs (roll,
// addresses, co-owners, a stored transfer in progress, answers, requests, payments, vouchers and
// fines) and read back what was written.

#include "support/ProgramFixture.h"

#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"
#include "platform/forms/UserActions.h"

#include <optional>
#include <string>
#include <vector>

namespace cierretest {

namespace ft = forms::user;
using basic::Date;
using basic::DateSerial;
using forms::MsgBoxResult;

// Turns an absent date into the empty value, so a helper can bind the parameter either way with
// one SQL text.
inline data::Value Opcional(const std::optional<Date>& fecha) {
    return fecha ? data::Value(*fecha) : data::Value();
}

class CierreTest : public testsupport::ProgramTest {
public:
    CierreTest() {
        // Later helpers rely on these rows: Hoy_Es updates parameter 4 and would change nothing if
        // it were absent, vehicles and transfers use make 101 with model 1 and document type 24,
        // and the 150,50 of parameter 2 is the amount that Multa_Impaga stores as 150.5.
        Db().ExecuteScript(R"(
            INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES
                (4, 'D', '01/01/1990', 'Ultima fecha'), (14, 'H', '00:00:00', 'Hora'),
                (2, 'C', '150,50', 'Multa'), (9, 'E', '40', 'Ultimo remito');
            INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, CodPostal)
                VALUES ('7', 'REGISTRO DE PRUEBA', 55, 9000);
            INSERT INTO DOCUMENTOS VALUES (20, 'C.U.I.T. 20', 'CUIT 20');
            INSERT INTO DOCUMENTOS VALUES (24, 'C.U.I.T. 24', 'CUIT 24');
            INSERT INTO DOCUMENTOS VALUES (30, 'C.U.I.T. PERSONA JURIDICA 30', 'CUIT 30');
            INSERT INTO RNAMarMod VALUES (101, 0, 'EJEMPLAR', 0, '', 0, '', 0);
            INSERT INTO RNAMarMod VALUES (101, 1, 'SEDAN PRUEBA', 4, 'A', 1, '1', 1150);
        )");
        // Matches the CodRA of the RNARegistro row inserted above.
        g().CodRA_Agente = "7";
        Hoy_Es(DateSerial(2005, 12, 21));
    }

    // Sets today's date; the guard's memory of the last date is reset so a case may move back.
    void Hoy_Es(Date dia) {
        // The last date is kept both in this row and in the program's clock guard, so both are
        // reset. 1990 lies before the days the tests use.
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        program().Reloj().Olvidar();
        // Half a day after midnight, so 21/12/2005 becomes noon of that day.
        clock.now = Date(dia.Serial() + 0.5);
    }
    // Drops the time, so that the noon of the clock does not get into stored or compared dates.
    Date Hoy() const { return Date(clock.now.DatePart()); }
    // A negative n goes back: on the default day Dias(-10) is 11/12/2005.
    Date Dias(int n) const { return basic::DateAdd("d", n, Hoy()); }

    // ---- The roll ----
    void Vehiculo(const std::string& dominio, const std::optional<std::string>& nuevodom = {},
                  const std::string& motor = "MOT-1", int codDoc = 24, long nroDoc = 20111222,
                  std::optional<int> codmar = 101) {
        // An absent codmar or nuevodom is bound as the empty value, but codmod stays 1 even
        // without a make.
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, "
                     "CodEstado, FechaAlt, FechaEst, codmar, codmod, modanio, CodRA, Nuevodom, "
                     "XTipo, XSubTipo, XCategoria, XSubCat, Tarifa_especial, Sin_Condominos) "
                     "VALUES (?, ?, ?, '2', ?, 'A', '2001-03-01 00:00:00', "
                     "'2001-03-01 00:00:00', ?, 1, 2001, '0', ?, '4', 'A', '1', '1', 0, 0)",
                     {dominio, codDoc, nroDoc, motor, codmar ? data::Value(*codmar) : data::Value(),
                      nuevodom ? data::Value(*nuevodom) : data::Value()});
        // The owner is added only if the document is not there yet, so several vehicles can share
        // the default owner. The document is bound twice, once for the new row and once for the
        // check.
        Db().Execute("INSERT INTO RNAContribDG SELECT ?, ?, 'PEREZ, JUAN' WHERE NOT EXISTS "
                     "(SELECT 1 FROM RNAContribDG WHERE CodDoc = ? AND NroDoc = ?)",
                     {codDoc, nroDoc, codDoc, nroDoc});
    }
    // Floor and flat are data::Value rather than text, so a case can pass an empty one.
    void Ubicacion(const std::string& dominio, const data::Value& piso = "2",
                   const data::Value& dpto = "B") {
        Db().Execute("INSERT INTO RNAUbicacion VALUES (?, 9000, 24, 0, '0', 3, 12, 1234, ?, ?, "
                     "'SAN MARTIN Nº 1234', '4223344', 'CENTRO')",
                     {dominio, piso, dpto});
    }
    void Postal(const std::string& dominio) {
        Db().Execute("INSERT INTO RNAUbicacion_Postal VALUES (?, 8000, 998, 0, '', 0, 0, 0, '', "
                     "'C', 'AV. COLON s/n', '', '-')",
                     {dominio});
    }
    // The share is stored as given; the helper does not check that the shares of a plate add up.
    void Condomino(const std::string& dominio, long nroDoc, double parte, bool titular) {
        Db().Execute("INSERT INTO Condominos VALUES (?, 24, ?, ?, ?)",
                     {dominio, nroDoc, parte, titular});
    }

    // ---- A stored transfer in progress ----
    struct Transferencia {
        std::string dominio = "AAA111";
        std::string estado = "T";
        std::optional<std::string> viejo;
        // These three dates mean nothing until they are set, so start from Tramite() rather than
        // from a bare Transferencia.
        Date firma;
        Date presentacion;
        Date operacion;
        bool sinCondominos = false;
        // Whether Guardar also fills the second address, the columns ending in 2.
        bool postal = true;
        long nroDoc = 30999888;
        std::string nombre = "GOMEZ, ANA";
    };
    Transferencia Tramite() const {
        Transferencia t;
        // On the default day this gives signatures certified on 01/12, the operation on 09/12 and
        // the presentation on 11/12, ten days after the signatures.
        t.firma = basic::DateAdd("d", -20, Hoy());
        t.presentacion = basic::DateAdd("d", -10, Hoy());
        t.operacion = basic::DateAdd("d", -12, Hoy());
        return t;
    }
    void Guardar(const Transferencia& t) {
        // The operation date is bound twice, as Fecha_operacion and as FechaAlt, while FechaEst
        // takes today. Vehiculo_ya_registrado is always 1, yet no roll row is added: a case that
        // needs the vehicle there calls Vehiculo as well.
        Db().Execute(
            "INSERT INTO Transferencias_en_tramite (Dominio, Vehiculo_ya_registrado, "
            "Dominio_Viejo, Fecha_operacion, Fecha_Ultima_Certif_Firma, Multa_generada, "
            "Fecha_Presentacion, CodDoc, NroDoc, Sin_Condominos, NroMotor, CodReg, CodEstado, "
            "FechaAlt, FechaEst, HoraEst, codmar, codmod, modanio, XTipo, XSubTipo, XCategoria, "
            "XSubCat, Tarifa_especial, Nombre_Nuevo_Duenio, CodPostal1, codloc1, CodSubLoc1, "
            "CodPosNuevo1, CodBarrio1, CodCalle1, NroCalle1, Piso1, Dpto1, Direccion1, "
            "Telefono1, NombreBarrio1) VALUES (?, 1, ?, ?, ?, 0, ?, 24, ?, ?, 'MOT-9', '2', ?, "
            "?, ?, '1899-12-30 09:30:15', 101, 1, 2004, '4', 'A', '1', '1', 0, ?, 9000, 24, 0, "
            "'0', 3, 12, 456, '1', 'A', 'MITRE Nº 456', '4001122', 'CENTRO')",
            {t.dominio, t.viejo ? data::Value(*t.viejo) : data::Value(), t.operacion, t.firma,
             t.presentacion, t.nroDoc, t.sinCondominos, t.estado, t.operacion, Hoy(), t.nombre});
        // Without this step the insert above leaves the second address unset. The update goes by
        // plate, so it touches every stored transfer of that plate.
        if (t.postal) {
            Db().Execute("UPDATE Transferencias_en_tramite SET CodPostal2 = 8000, codloc2 = 998, "
                         "CodSubLoc2 = 0, CodPosNuevo2 = NULL, CodBarrio2 = 0, CodCalle2 = 0, "
                         "NroCalle2 = 0, Piso2 = NULL, Dpto2 = NULL, Direccion2 = 'RUTA 3 s/n', "
                         "Telefono2 = NULL, NombreBarrio2 = NULL WHERE Dominio = ?",
                         {t.dominio});
        }
    }
    // Unlike in Condomino, titular is a data::Value, so a case can leave it empty.
    void Condomino_Transferencia(const std::string& dominio, long nroDoc, double parte,
                                 const data::Value& titular) {
        Db().Execute("INSERT INTO Condominos_transferencias VALUES (?, 24, ?, ?, ?)",
                     {dominio, nroDoc, parte, titular});
    }

    // ---- What the clearance weighs ----
    void Respuesta(const std::string& dominio, std::optional<Date> vto, bool inexistencia,
                   const std::string& tipo = "C", const std::string& comprobante = "12345") {
        // Each answer is filed under remittance 30 with order 1, whatever the plate, and no
        // remittance header is added.
        Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                     "NroComprobante, Dominio, FechaVto, Inexistencia_Deuda) VALUES "
                     "(30, 1, ?, ?, ?, ?, ?)",
                     {tipo, comprobante, dominio, Opcional(vto), inexistencia});
    }
    void Remito(int nro, Date fecha, std::optional<Date> procesado = std::nullopt) {
        Db().Execute("INSERT INTO Cab_Remitos_Solicitudes VALUES (?, ?, NULL, ?)",
                     {nro, fecha, Opcional(procesado)});
    }
    // Adds the request row only; a case that also needs a remittance header calls Remito.
    void Solicitud(int nro, const std::string& dominio) {
        Db().Execute("INSERT INTO Solicitudes_Deuda VALUES (?, 1, ?, 'T', 1, NULL)",
                     {nro, dominio});
    }
    // Without vto the due date equals the payment date, so the payment counts as made on its due
    // day. The year is fixed at 2005 and does not follow Hoy_Es.
    void Pago(const std::string& dominio, Date fecha, const data::Value& tipo = "D",
              bool negativa = false, std::optional<Date> vto = std::nullopt) {
        Db().Execute(
            "INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, FechaPago, FechaVto, "
            "Negativa_Pago) VALUES (?, ?, 2005, 1, ?, ?, ?)",
            {tipo, dominio, fecha, vto ? data::Value(*vto) : data::Value(fecha), negativa});
    }
    void Declarado(const std::string& dominio, Date pago, const std::string& tipo, bool cobrado,
                   double importe = 100, std::optional<Date> vto = std::nullopt) {
        Db().Execute(
            "INSERT INTO RNA_DDJJ_Detalle (Dominio, anio, Cuota, Importe, FechaPago, "
            "FechaVto, Tipo_Deuda, Cobrado, Negativa_Pago) VALUES "
            "(?, 2005, 1, ?, ?, ?, ?, ?, 0)",
            {dominio, importe, pago, vto ? data::Value(*vto) : data::Value(pago), tipo, cobrado});
    }
    void Certificado(const std::string& dominio, long nro, double impuesto, Date vto) {
        Db().Execute("INSERT INTO RNACertificados (Dominio, Nro_Certificado, Impuesto, "
                     "Fecha_vto) VALUES (?, ?, ?, ?)",
                     {dominio, nro, impuesto, vto});
    }
    // The number comes before the year in the parameters but after it in the columns, so the two
    // are bound in swapped order.
    void Can_Plan(const std::string& dominio, long resolnro, int resolanio, Date vto) {
        Db().Execute("INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, Fecha_vto) "
                     "VALUES (?, ?, ?, 1, ?)",
                     {dominio, resolanio, resolnro, vto});
    }
    void Cuota_Impaga(const std::string& dominio, int anio, int cuota) {
        Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, Marca_generacion) "
                     "VALUES (?, ?, ?, 100, 'A')",
                     {dominio, anio, cuota});
    }
    // Goes into the same table as Cuota_Impaga; the instalment number, 21 by default, and the
    // amount tell the fine apart. The year stays 2005 even when the case moves the clock.
    void Multa_Impaga(const std::string& dominio, int cuota = 21, const std::string& marca = "A") {
        Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, Marca_generacion) "
                     "VALUES (?, 2005, ?, 150.5, ?)",
                     {dominio, cuota, marca});
    }

    // Reads the first column of the first row, so the query must return at least one row, as
    // COUNT(*) does even when nothing matches.
    long Contar(const std::string& sql, const std::vector<data::Value>& valores = {}) {
        return static_cast<long>(Db().Query(sql, valores).rows.at(0).at(0).AsInt64());
    }
    data::QueryResult Filas(const std::string& sql, const std::vector<data::Value>& valores = {}) {
        return Db().Query(sql, valores);
    }
};

} // namespace cierretest
