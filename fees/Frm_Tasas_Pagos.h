#pragma once
// The fee slip form: the registry fee of an act on a new vehicle bought with an invoice (plate
// "0KM"). The clerk chooses the act, the model year and the make and model (which bring the tax
// office's valuation), types the invoice amount, the buyer and the seller, presses
// "<< Calcular Tasa" to see the fee, and "Aceptar" stores the slip under the next slip number,
// registers a new buyer and prints the slip. Any change of what the fee depends on hides Aceptar
// and Cancelar until the fee is calculated again. One opening stores at most one slip.
//
// The make/model chooser is another screen: the form opens it through the function given to it
// (replaced by a stand-in in tests).

#include "fees/Calculo_Tasa.h"
#include "platform/basic/Currency.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace fees {

// Shows the make/model chooser modally; its answer is in the `MarMod_*` globals (both codes
// empty: nothing chosen).
using Elegir_Marca_Modelo = std::function<void(core::Program&)>;
// The vehicle registry's chooser.
Elegir_Marca_Modelo Chooser_del_Programa();

// The fee type the form opens with and the plate of every fee slip.
inline constexpr int kTasaCeroKm = 19;
inline constexpr const char* kDominioCeroKm = "0KM";

class Frm_Tasas_Pagos : public forms::Form {
public:
    explicit Frm_Tasas_Pagos(core::Program& program,
                             Elegir_Marca_Modelo elegir = Chooser_del_Programa());

    // ---- Act and vehicle ----
    forms::Label Lbl_Acto{*this, "Lbl_Acto"};
    forms::DataCombo DbC_Tipos_Actos{*this, "DbC_Tipos_Actos"};
    forms::Label Lbl_ModAnio{*this, "Lbl_ModAnio"};
    forms::TextBox txtModAnio{*this, "txtModAnio"};
    forms::CheckBox chk_Exento{*this, "chk_Exento"};
    forms::TextBox Txt_Exento{*this, "Txt_Exento"};
    forms::Label Label18{*this, "Label18"};
    forms::OptionButton Opt_Elegir{*this, "Opt_Elegir"};
    forms::OptionButton Opt_Cargar{*this, "Opt_Cargar"};
    forms::Label Lbl_Marca{*this, "Lbl_Marca"};
    forms::TextBox txtCodMar{*this, "txtCodMar"};
    forms::TextBox Txt_Desc_Marca{*this, "Txt_Desc_Marca"};
    forms::Label Lbl_Modelo{*this, "Lbl_Modelo"};
    forms::TextBox txtCodMod{*this, "txtCodMod"};
    forms::TextBox Txt_Desc_Modelo{*this, "Txt_Desc_Modelo"};
    forms::CommandButton Cmd_elegir_MarMod{*this, "Cmd_elegir_MarMod"};
    forms::Label Lbl_Tasacion{*this, "Lbl_Tasacion"};
    forms::TextBox Txt_Tasacion{*this, "Txt_Tasacion"};
    forms::CommandButton Cmd_Calcular_tasacion{*this, "Cmd_Calcular_tasacion"};
    forms::Label Lbl_Pactado{*this, "Lbl_Pactado"};
    forms::TextBox Txt_Pactado{*this, "Txt_Pactado"};

    // ---- Buyer ----
    forms::Frame Frame3{*this, "Frame3"};
    forms::Label Lbl_DocumentoC{Frame3, "Lbl_DocumentoC"};
    forms::DataCombo Dcbo_DocumentosC{Frame3, "Dcbo_DocumentosC"};
    forms::TextBox txtNroDC{Frame3, "txtNroDC"};
    forms::Label Label5{Frame3, "Label5"};
    forms::TextBox txtNroDocC{Frame3, "txtNroDocC"};
    forms::Label Lbl_Nombre{Frame3, "Lbl_Nombre"};
    forms::TextBox txtContribuyente{Frame3, "txtContribuyente"};

    // ---- Invoice and seller ----
    forms::Frame Frame4{*this, "Frame4"};
    forms::Label Lbl_Factura{Frame4, "Lbl_Factura"};
    forms::TextBox Txt_Nro_Factura{Frame4, "Txt_Nro_Factura"};
    forms::Label Lbl_Fecha{Frame4, "Lbl_Fecha"};
    forms::DatePicker DTP_Fecha_otorgamiento{Frame4, "DTP_Fecha_otorgamiento"};
    forms::Label Lbl_DocumentoV{Frame4, "Lbl_DocumentoV"};
    forms::DataCombo Dcbo_Documentos{Frame4, "Dcbo_Documentos"};
    forms::TextBox txtNroDV{Frame4, "txtNroDV"};
    forms::Label Label7{Frame4, "Label7"};
    forms::TextBox txtNroDoc{Frame4, "txtNroDoc"};

    // ---- Fee ----
    forms::Frame Frame2{*this, "Frame2"};
    forms::TextBox Txt_Total{Frame2, "Txt_Total"};
    forms::CommandButton Cmd_Calcular_Tasa{Frame2, "Cmd_Calcular_Tasa"};
    forms::Label Lbl_alicuota{Frame2, "Lbl_alicuota"};
    forms::TextBox Txt_alicuota{Frame2, "Txt_alicuota"};
    forms::TextBox txtDominio{*this, "txtDominio"};

    // ---- Buttons ----
    forms::Frame Fra_Aceptar_Cancelar{*this, "Fra_Aceptar_Cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_Aceptar_Cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_Aceptar_Cancelar, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // Shows Aceptar and Cancelar (after a calculation) / hides them again.
    void habilitar();
    void deshabilitar();

    // The fee type last loaded (Clase_Tasa, Modo_Calculo_Tasa, Alicuota_Tasa).
    const Tipo_Tasa& Tipo() const { return tipo_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void Disponer_Vehiculo();
    void Disponer_Personas();
    void Conectar_Eventos();

    void Cargar_Tasa();
    void Aspecto_Marca_Modelo();
    void txtModAnio_LostFocus();
    void Cmd_elegir_MarMod_Click();
    void Cmd_Calcular_tasacion_Click();
    void Buscar_Tasacion(int codmar, int codmod);
    void Monto_al_Salir(forms::TextBox& caja);
    void Buscar_Comprador();
    void chk_Exento_Click();
    void Cmd_Calcular_Tasa_Click();

    void Cmd_Aceptar_Click();
    bool Verificar_Aceptacion();
    bool Verificar_Documento(forms::DataCombo& tipo, forms::TextBox& numero, const char* sinTipo,
                             const char* sinNumero);
    std::optional<std::int32_t> Grabar_Boleta();
    void Cmd_Cancelar_Click();
    void Cmd_Salir_Click();

    core::Program& program_;
    Elegir_Marca_Modelo elegir_;
    Tipo_Tasa tipo_;
};

} // namespace fees
