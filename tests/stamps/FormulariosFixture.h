#pragma once
// The stamp-duty screens opened from the main window's menu through the scripted host, with a
// stand-in make/model chooser and purchase-data dialog.

#include "SellosFixture.h"

#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "platform/forms/Text.h"
#include "platform/forms/UserActions.h"
#include "stamps/Frm_Pagos_Sellos.h"
#include "stamps/Menu_Sellos.h"

#include <functional>
#include <memory>
#include <string>

namespace stampstest {

namespace ft = forms::user;
using forms::MsgBoxResult;

// The purchase-data dialog of act 19 as a clerk leaves it: the invoice and the seller's CUIT.
class Frm_Factura_Prueba : public forms::Form {
public:
    Frm_Factura_Prueba(core::Program& program, std::string factura, std::string cuit)
        : Form(program.Host(), "Frm_Ingreso_factura_Sellos", "Datos de la Compra"),
          program_(program), factura_(std::move(factura)), cuit_(std::move(cuit)) {}

protected:
    void Form_Activate() override {
        program_.Globales().Factura_Vendedor = factura_;
        program_.Globales().Cuit_Vendedor = cuit_;
        Unload();
    }

private:
    core::Program& program_;
    std::string factura_, cuit_;
};

class FormulariosTest : public SellosTest {
protected:
    FormulariosTest() {
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodEstado, codmar, codmod, modanio, "
                     "Nuevodom) VALUES ('ABC123', 'A', 101, 1, 2000, 'M0123456')");
    }

    core::Frm_Principal& Principal() {
        if (!principal_) {
            principal_ = std::make_unique<core::Frm_Principal>(program(), regional_);
            stamps::Formularios_Sellos formularios;
            formularios.elegirMarcaModelo = [this](core::Program& p) {
                core::Variables_globales& gl = p.Globales();
                gl.MarMod_CodMar = eleccion.codmar;
                gl.MarMod_CodMod = eleccion.codmod;
                gl.MarMod_Tipo = eleccion.tipo;
                if (!eleccion.codmar.empty()) {
                    gl.MarMod_Marca = eleccion.marca;
                    gl.MarMod_Modelo = eleccion.modelo;
                }
            };
            formularios.facturaVendedor = [this](core::Program& p) -> std::unique_ptr<forms::Form> {
                if (facturaReal) {
                    return stamps::Formularios_del_Programa().facturaVendedor(p);
                }
                return std::make_unique<Frm_Factura_Prueba>(p, factura, cuit);
            };
            stamps::Conectar_Menu_Sellos(*principal_, formularios);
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

    struct Eleccion {
        std::string codmar, codmod, tipo, marca, modelo;
    } eleccion{"101", "1", "1", "EJEMPLAR AUTOMOTORES", "SEDAN PRUEBA 1.6"};
    std::string factura = "0001-00001234";
    std::string cuit = "3020123456789";
    // The program's own purchase-data dialog instead of the stand-in.
    bool facturaReal = false;

private:
    core::Configuracion_Regional_Fija regional_{"%d/%m/%y", ","};
    std::unique_ptr<core::Frm_Principal> principal_;
};

} // namespace stampstest
