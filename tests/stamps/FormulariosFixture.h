#pragma once
// The stamp-duty screens opened from the program's main window through the scripted host; the
// make/model chooser gives `eleccion`, and the purchase-data dialog `factura` and `cuit`, unless a
// test scripts them itself.

#include "SellosFixture.h"

#include "app/Ventana_Principal.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "platform/forms/Text.h"
#include "platform/forms/UserActions.h"
#include "stamps/Frm_Pagos_Sellos.h"
#include "support/MarModChooser.h"

#include <functional>
#include <memory>
#include <string>

namespace stampstest {

namespace ft = forms::user;
using forms::MsgBoxResult;

// Week 5 of 2005, Monday to Sunday: the week the query and weekly-file tests work on.
inline const Date kDesde = DateSerial(2005, 1, 31);
inline const Date kHasta = DateSerial(2005, 2, 6);

class FormulariosTest : public SellosTest {
protected:
    FormulariosTest() {
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodEstado, codmar, codmod, modanio, "
                     "Nuevodom) VALUES ('ABC123', 'A', 101, 1, 2000, 'M0123456')");
        testsupport::Responder_MarMod(host, program(), eleccion);
        host.WhenShown("Frm_Ingreso_factura_Sellos", [this](forms::Form& dialogo) {
            program().Globales().Factura_Vendedor = factura;
            program().Globales().Cuit_Vendedor = cuit;
            dialogo.Unload();
        });
    }

    core::Frm_Principal& Principal() {
        if (!principal_) {
            principal_ = app::Crear_Ventana_Principal(program(), regional_);
            // The start-up loads the moratorium settings (none stored: the defaults); the
            // tests keep the moratorium of 2005.
            principal_->Load();
            Moratoria(DateSerial(2005, 3, 1), DateSerial(2005, 5, 31), 100.0F);
        }
        return *principal_;
    }

    // Opens the slip form from its menu item; `guion` plays the clerk.
    void Con_Boleta(const std::function<void(stamps::Frm_Pagos_Sellos&)>& guion) {
        host.WhenShown("Frm_Pagos_Sellos", [guion](forms::Form& form) {
            guion(dynamic_cast<stamps::Frm_Pagos_Sellos&>(form));
        });
        ft::Click(Principal().mnu_Pagos_sellos);
    }

    // Types over a box's text and leaves it for the receipt box (a box that does nothing when
    // left), or for the next control on another form.
    static void Escribir(forms::TextBox& caja, const std::string& texto) {
        ft::Focus(caja);
        caja.UserSelect(0, forms::CharCount(caja.Text()));
        ft::TypeKeys(caja.OwnerForm(), texto);
        Dejar(caja);
    }
    static void Vaciar(forms::TextBox& caja) {
        ft::Focus(caja);
        caja.UserEdit("", 0);
        Dejar(caja);
    }
    static void Dejar(forms::TextBox& caja) {
        if (auto* boleta = dynamic_cast<stamps::Frm_Pagos_Sellos*>(&caja.OwnerForm());
            boleta != nullptr && &caja != &boleta->Txt_Nro_Recibo) {
            ft::Focus(boleta->Txt_Nro_Recibo);
        } else {
            ft::PressTab(caja.OwnerForm());
        }
    }
    static void Elegir_Acto(stamps::Frm_Pagos_Sellos& f, int acto) {
        f.DbC_Tipos_Actos.SetBoundText(std::to_string(acto));
    }

    std::string Parametro15() {
        const data::QueryResult r =
            Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 15");
        return r.Empty() ? std::string("<none>") : r.Get(0, "Valor").AsText();
    }
    data::QueryResult Boletas() {
        return Db().Query("SELECT * FROM RNAPagos_Sellos ORDER BY Nro_Boleta");
    }

    testsupport::Eleccion_MarMod eleccion{"101", "1", "EJEMPLAR AUTOMOTORES", "SEDAN PRUEBA 1.6",
                                          "1"};
    std::string factura = "0001-00001234";
    std::string cuit = "3020123456789";

private:
    core::Configuracion_Regional_Fija regional_{"%d/%m/%y", ","};
    std::unique_ptr<core::Frm_Principal> principal_;
};

} // namespace stampstest
