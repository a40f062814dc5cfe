#pragma once
// The two goods of an exchange: the valuation and contract amount of the slip's vehicle and of
// the other good (a vehicle with its own valuation, or "Otros Bienes..."). Aceptar hands the
// greater amount of each back to the slip form; the close box hands back nothing.

#include "platform/basic/Currency.h"
#include "platform/forms/Forms.h"

#include <functional>
#include <optional>

namespace core {
class Program;
}

namespace stamps {

class Frm_Pagos_Sellos;

class Frm_ingresar_Permuta_sellos : public forms::Form {
public:
    Frm_ingresar_Permuta_sellos(core::Program& program, Frm_Pagos_Sellos& boleta,
                                std::function<void(core::Program&)> elegirMarcaModelo);

    forms::Frame Fra_Vehiculo1{*this, "Fra_Vehiculo1"};
    forms::Label Lbl_MarMod1{Fra_Vehiculo1, "Lbl_MarMod1"};
    forms::Label Lbl_Tasacion{Fra_Vehiculo1, "Lbl_Tasacion"};
    forms::TextBox Txt_Tasacion{Fra_Vehiculo1, "Txt_Tasacion"};
    forms::Label Lbl_Pactado{Fra_Vehiculo1, "Lbl_Pactado"};
    forms::TextBox Txt_Pactado{Fra_Vehiculo1, "Txt_Pactado"};

    forms::Frame Fra_Vehiculo2{*this, "Fra_Vehiculo2"};
    forms::Label Lbl_MarMod2{Fra_Vehiculo2, "Lbl_MarMod2"};
    forms::CheckBox Chk_tasacion{Fra_Vehiculo2, "Chk_tasacion"};
    forms::TextBox Txt_Tasacion2{Fra_Vehiculo2, "Txt_Tasacion2"};
    forms::Label Lbl_Modanio{Fra_Vehiculo2, "Lbl_Modanio"};
    forms::TextBox txtModanio{Fra_Vehiculo2, "txtModanio"};
    forms::CommandButton Cmd_elegir_MarMod{Fra_Vehiculo2, "Cmd_elegir_MarMod"};
    forms::Label Lbl_Pactado2{Fra_Vehiculo2, "Lbl_Pactado2"};
    forms::TextBox Txt_Pactado2{Fra_Vehiculo2, "Txt_Pactado2"};

    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};

    // The valuation of a make, model and model year for the tax year of the slip's payment date
    // (today's when that date is later); nothing when it cannot be had (its message shown).
    std::optional<basic::Currency> Buscar_Tasacion(int codmar, int codmod, int vmodanio);

protected:
    void Form_Activate() override;

private:
    void Disponer();
    void Chk_tasacion_Click();
    void Cmd_elegir_MarMod_Click();
    void Cmd_Aceptar_Click();

    core::Program& program_;
    Frm_Pagos_Sellos& boleta_;
    std::function<void(core::Program&)> elegirMarcaModelo_;
};

} // namespace stamps
