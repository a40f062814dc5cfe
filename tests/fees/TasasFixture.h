#pragma once
// A program context for the fee screens: today Wednesday 02/02/2005 through the guarded clock (the
// computer's own clock on the same day), fee type 19 and a fee type of another class, document
// types, the agent's record, makes and models with a valuation, weeks from Monday to Sunday of
// 2005 (week 5 from 31/01/2005), and the program's main window whose make/model chooser the test
// answers with `eleccion`.

#include "engine/EngineFixture.h"

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "platform/forms/Text.h"
#include "platform/forms/UserActions.h"
#include "support/MarModChooser.h"

#include <functional>
#include <memory>
#include <string>

namespace feestest {

namespace ft = forms::user;
using basic::Currency;
using basic::Date;
using basic::DateSerial;
using forms::MsgBoxResult;

class TasasTest : public enginetest::EngineTest {
protected:
    TasasTest() {
        Hoy_Es(DateSerial(2005, 2, 2));
        Db().ExecuteScript(R"sql(
INSERT INTO Tasas_Tipos (Tasa, Acto, Desc_Corta, Clase, Valor, Modo_Calculo) VALUES
  (19, '0 Km con FACTURA', '0KM Factura', 'A', 0.5, 'T'),
  (30, 'Tasa de importe fijo', 'Fija', 'I', 25, 'P');
INSERT INTO DOCUMENTOS (CodDoc, NombreL, NombreC) VALUES
  (20, 'C.U.I.T. / C.U.I.L. 20', 'CUIT 20'),
  (21, 'DOCUMENTO NACIONAL DE IDENTIDAD', 'DNI'),
  (30, 'C.U.I.T. 30', 'CUIT 30');
INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, NroAgTasas, NroAgSellos, CodDoc,
                         NroDoc, Nombre, Telefono, Direccion)
VALUES ('R01', 'REGISTRO DE PRUEBA Nº 1', 7301, 7302, 8302, 30, 20123456789, 'ANA PEREZ',
        '4221133', 'SAN MARTIN 450');
INSERT INTO RNAMarMod (CodMar, CodMod, Nombre, Tipo) VALUES
  (101, 0, 'EJEMPLAR AUTOMOTORES', 0),
  (101, 1, 'SEDAN PRUEBA 1.6', 1),
  (102, 0, 'ABC', 0),
  (102, 1, 'XYZ', 1);
INSERT INTO RNAValVehi2 (anioimpuesto, Modanio, Tipo, Codmar, codmod, Importe) VALUES
  (2005, 2005, 1, 101, 1, 2000000);
INSERT INTO RNAContribDG (CodDoc, NroDoc, nombre) VALUES (21, 12345678, 'JUAN GOMEZ');
)sql");
        // Weeks from Monday to Sunday, numbered in the year of their Monday.
        int semana = 0;
        int anio = 0;
        for (Date lunes = DateSerial(2004, 12, 27); lunes <= DateSerial(2005, 12, 26);
             lunes = Date(lunes.Serial() + 7)) {
            if (basic::Year(lunes) != anio) {
                anio = basic::Year(lunes);
                semana = 0;
            }
            Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) "
                         "VALUES (?, ?, ?)",
                         {++semana, lunes, Date(lunes.Serial() + 6)});
        }
        core::Reejecutar(program(), "C_Registro");
        // The make/model chooser gives `eleccion` (empty codes: nothing chosen).
        testsupport::Responder_MarMod(host, program(), eleccion, [this] { ++elecciones; });
    }

    core::Frm_Principal& Principal() {
        if (!principal_) {
            principal_ = app::Crear_Ventana_Principal(program(), regional_);
            principal_->Load();
        }
        return *principal_;
    }

    // Opens a form from its menu item; `guion` plays the clerk. A form left open is closed with
    // its Salir when it has one showing.
    template <class F>
    void Abrir(forms::MenuItem& item, const char* nombre, const std::function<void(F&)>& guion) {
        host.WhenShown(nombre, [guion](forms::Form& form) { guion(dynamic_cast<F&>(form)); });
        ft::Click(item);
    }

    // A stored slip with the fields the payment, the query and the print read.
    void Boleta(int numero, bool pagado, Date fechaPago, double importe,
                const std::string& semana = "") {
        Db().Execute(
            "INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, "
            "Pactado, Imp_a_Pagar, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Exento, "
            "Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Pagado, Fecha_Pago_inicial, "
            "Nro_sem_anio, CodDoc, NroDoc, Monto) VALUES (?, '0KM', 2005, 19, "
            "'EJEMPLAR AUTOMOTORES SEDAN', 0, ?, ?, ?, ?, '0', 0, '0001-1234', 30, 712345678, ?, "
            "?, ?, 21, 12345678, 'Son Pesos: ')",
            {numero, importe * 200, importe, fechaPago, fechaPago, pagado, fechaPago, semana});
    }

    data::QueryResult Boletas() {
        return Db().Query("SELECT * FROM Tasas_Pagos ORDER BY Nro_Boleta");
    }
    std::string Contador() {
        const data::QueryResult r =
            Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 18");
        return r.Empty() ? std::string("<none>") : r.Get(0, "Valor").AsText();
    }

    testsupport::Eleccion_MarMod eleccion{"101", "1", "EJEMPLAR AUTOMOTORES", "SEDAN PRUEBA 1.6"};
    int elecciones = 0;

private:
    core::Configuracion_Regional_Fija regional_{"%d/%m/%y", ","};
    std::unique_ptr<core::Frm_Principal> principal_;
};

} // namespace feestest
