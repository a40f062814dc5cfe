#pragma once
// The stamp-duty slip form: the clerk chooses the act, identifies the vehicle, enters the dates
// and amounts of the act (an exemption, additional pages, a stamp paid on account), presses
// "<< Actualizar Importes" to see the amounts, and "Aceptar" stores, numbers and prints
// the slip. Any change of an input hides Aceptar and Cancelar until the amounts are calculated
// again. One opening stores at most one slip.
//
// The make/model chooser and the purchase data of a new vehicle (act 19) are other screens: the
// form opens them through the functions given to it, so that each can be supplied where it is
// built (and replaced by a stand-in in tests).

#include "core/Frm_Principal.h"
#include "platform/basic/Currency.h"
#include "platform/forms/Forms.h"
#include "stamps/Calculo_Sello.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {
class Program;
}

namespace stamps {

// The screens the slip form opens that live elsewhere.
struct Formularios_Sellos {
    // Shows the make/model chooser modally; its answer is in the `MarMod_*` globals (both codes
    // empty: nothing chosen). Unset: no choice can be made.
    std::function<void(core::Program&)> elegirMarcaModelo;
    // Makes the purchase-data dialog `Frm_Ingreso_factura_Sellos` (act 19), which leaves its
    // answer in `Factura_Vendedor` and `Cuit_Vendedor`. Unset: the purchase counts as cancelled.
    core::Fabrica_de_Formulario facturaVendedor;
};

// The make/model chooser of the vehicle registry and the purchase-data dialog.
Formularios_Sellos Formularios_del_Programa();

// The texts of the vehicle type list, in list order.
const std::vector<std::string>& Tipos_de_Vehiculo();

class Frm_Pagos_Sellos : public forms::Form {
public:
    explicit Frm_Pagos_Sellos(core::Program& program,
                              Formularios_Sellos formularios = Formularios_del_Programa());

    // ---- Act ----
    forms::Frame Fra_Tipos_Actos{*this, "Fra_Tipos_Actos"};
    forms::Label Lbl_Tipo_Acto{Fra_Tipos_Actos, "Lbl_Tipo_Acto"};
    forms::DataCombo DbC_Tipos_Actos{Fra_Tipos_Actos, "DbC_Tipos_Actos"};
    forms::Label Lbl_alicuota{Fra_Tipos_Actos, "Lbl_alicuota"};
    forms::TextBox Txt_alicuota{Fra_Tipos_Actos, "Txt_alicuota"};

    // ---- Vehicle ----
    forms::Label Lbl_Dominio{*this, "Lbl_Dominio"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::Label Lbl_Modanio{*this, "Lbl_Modanio"};
    forms::TextBox txtModanio{*this, "txtModanio"};
    forms::CheckBox chk_Exento{*this, "chk_Exento"};
    forms::Frame Fra_exento{*this, "Fra_exento"};
    forms::TextBox Txt_Exento{Fra_exento, "Txt_Exento"};
    forms::Label Lbl_Porcentaje{Fra_exento, "Lbl_Porcentaje"};

    forms::Frame Fra_por_Alicuota{*this, "Fra_por_Alicuota"};
    forms::OptionButton Opt_Elegir{Fra_por_Alicuota, "Opt_Elegir"};
    forms::OptionButton Opt_Cargar{Fra_por_Alicuota, "Opt_Cargar"};
    forms::CommandButton Cmd_elegir_MarMod{Fra_por_Alicuota, "Cmd_elegir_MarMod"};
    forms::Frame Fra_Descripciones{Fra_por_Alicuota, "Fra_Descripciones"};
    forms::Label Lbl_Marca{Fra_Descripciones, "Lbl_Marca"};
    forms::TextBox Txt_Desc_Marca{Fra_Descripciones, "Txt_Desc_Marca"};
    forms::TextBox txtCodMar{Fra_Descripciones, "txtCodMar"};
    forms::Label Lbl_Modelo{Fra_Descripciones, "Lbl_Modelo"};
    forms::TextBox Txt_Desc_Modelo{Fra_Descripciones, "Txt_Desc_Modelo"};
    forms::TextBox txtCodMod{Fra_Descripciones, "txtCodMod"};
    forms::ComboBox cbXTipo{Fra_por_Alicuota, "cbXTipo"};
    // The valuation and contract rows, which the exchange panel and the cover lie over.
    forms::Frame Fra_Filas_Montos{Fra_por_Alicuota, "Fra_Filas_Montos"};
    forms::Frame Fra_tasacion{Fra_Filas_Montos, "Fra_tasacion"};
    forms::Label Lbl_Tasacion{Fra_tasacion, "Lbl_Tasacion"};
    forms::TextBox Txt_Tasacion{Fra_tasacion, "Txt_Tasacion"};
    forms::CommandButton Cmd_Calcular_tasacion{Fra_tasacion, "Cmd_Calcular_tasacion"};
    forms::Label Lbl_Pactado{Fra_Filas_Montos, "Lbl_Pactado"};
    forms::TextBox Txt_Pactado{Fra_Filas_Montos, "Txt_Pactado"};
    forms::CheckBox Chk_Subasta{Fra_Filas_Montos, "Chk_Subasta"};
    forms::Frame Fra_otorgantes{Fra_por_Alicuota, "Fra_otorgantes"};
    forms::TextBox Txt_Otorgantes{Fra_otorgantes, "Txt_Otorgantes"};
    forms::Frame Fra_Permuta{Fra_por_Alicuota, "Fra_Permuta"};
    forms::Label Lbl_Mayor_Importe1{Fra_Permuta, "Lbl_Mayor_Importe1"};
    forms::Label Lbl_mayor1{Fra_Permuta, "Lbl_mayor1"};
    forms::Label Lbl_Mayor_Importe2{Fra_Permuta, "Lbl_Mayor_Importe2"};
    forms::Label Lbl_mayor2{Fra_Permuta, "Lbl_mayor2"};
    forms::CommandButton Cmd_ingresar_permuta{Fra_Permuta, "Cmd_ingresar_permuta"};
    forms::Frame Fra_tapa_tasacion_pactado{Fra_por_Alicuota, "Fra_tapa_tasacion_pactado"};

    // ---- Dates and receipt ----
    forms::Label Lbl_Fecha_otorgamiento{*this, "Lbl_Fecha_otorgamiento"};
    forms::DatePicker DTP_Fecha_otorgamiento{*this, "DTP_Fecha_otorgamiento"};
    forms::Label Lbl_Fecha_Entrada{*this, "Lbl_Fecha_Entrada"};
    forms::DatePicker DTP_Fecha_Entrada{*this, "DTP_Fecha_Entrada"};
    forms::Label Lbl_Nro_Recibo{*this, "Lbl_Nro_Recibo"};
    forms::TextBox Txt_Nro_Recibo{*this, "Txt_Nro_Recibo"};

    // ---- Stamp on account ----
    forms::Frame Fra_Sello_a_Cuenta{*this, "Fra_Sello_a_Cuenta"};
    forms::CheckBox Chk_Pago_fuera_registro{Fra_Sello_a_Cuenta, "Chk_Pago_fuera_registro"};
    forms::Label Lbl_Sin_Sello_a_Cuenta{Fra_Sello_a_Cuenta, "Lbl_Sin_Sello_a_Cuenta"};
    forms::Frame Fra_A_Cuenta{Fra_Sello_a_Cuenta, "Fra_A_Cuenta"};
    forms::OptionButton Opt_Pagado_Fuera{Fra_A_Cuenta, "Opt_Pagado_Fuera"};
    forms::OptionButton Opt_Diferencia{Fra_A_Cuenta, "Opt_Diferencia"};
    forms::Frame Fra_Pago_otro_lugar{Fra_A_Cuenta, "Fra_Pago_otro_lugar"};
    forms::Label Lbl_Importe_a_cuenta{Fra_Pago_otro_lugar, "Lbl_Importe_a_cuenta"};
    forms::TextBox Txt_Importe_Sello_a_cuenta{Fra_Pago_otro_lugar, "Txt_Importe_Sello_a_cuenta"};
    forms::Label Lbl_Nro_caja{Fra_Pago_otro_lugar, "Lbl_Nro_caja"};
    forms::TextBox Txt_Nro_caja_a_cuenta{Fra_Pago_otro_lugar, "Txt_Nro_caja_a_cuenta"};
    forms::Frame Fra_tapar{Fra_Pago_otro_lugar, "Fra_tapar"};
    forms::Label Lbl_Fecha_a_cuenta{Fra_Pago_otro_lugar, "Lbl_Fecha_a_cuenta"};
    forms::DatePicker DTP_Fecha_Pago_Sello_A_Cuenta{Fra_Pago_otro_lugar,
                                                    "DTP_Fecha_Pago_Sello_A_Cuenta"};
    forms::Frame Fra_Semana{Fra_A_Cuenta, "Fra_Semana"};
    forms::Label Lbl_Semana{Fra_Semana, "Lbl_Semana"};
    forms::DataCombo DBC_Semana{Fra_Semana, "DBC_Semana"};
    forms::Label Lbl_nro_orden{Fra_Semana, "Lbl_nro_orden"};
    forms::TextBox Txt_nro_orden{Fra_Semana, "Txt_nro_orden"};
    forms::CommandButton Cmd_Buscar_Sello{Fra_Semana, "Cmd_Buscar_Sello"};

    // ---- Pages and voucher ----
    forms::Frame Fra_fojas{*this, "Fra_fojas"};
    forms::Label Lbl_fojas{Fra_fojas, "Lbl_fojas"};
    forms::TextBox Txt_fojas{Fra_fojas, "Txt_fojas"};
    forms::Frame Frame6{*this, "Frame6"};
    forms::Label Lbl_Tipo_CeroOcho{Frame6, "Lbl_Tipo_CeroOcho"};
    forms::TextBox Txt_Tipo_CeroOcho{Frame6, "Txt_Tipo_CeroOcho"};
    forms::Label Lbl_Nro_CeroOcho{Frame6, "Lbl_Nro_CeroOcho"};
    forms::TextBox Txt_Nro_CeroOcho{Frame6, "Txt_Nro_CeroOcho"};

    // ---- Amounts ----
    forms::Frame Fra_importes1{*this, "Fra_importes1"};
    forms::Label Lbl_Sello{Fra_importes1, "Lbl_Sello"};
    forms::TextBox TXT_IMPORTE_SELLO{Fra_importes1, "TXT_IMPORTE_SELLO"};
    forms::Label Lbl_imp_fojas{Fra_importes1, "Lbl_imp_fojas"};
    forms::TextBox Txt_imp_fojas{Fra_importes1, "Txt_imp_fojas"};
    forms::Label Lbl_Importe_a_cuenta_res{Fra_importes1, "Lbl_Importe_a_cuenta_res"};
    forms::TextBox Txt_Importe_a_cuenta{Fra_importes1, "Txt_Importe_a_cuenta"};
    forms::Label Lbl_Subtotal{Fra_importes1, "Lbl_Subtotal"};
    forms::TextBox Txt_Subtotal{Fra_importes1, "Txt_Subtotal"};
    forms::Label Lbl_interes{Fra_importes1, "Lbl_interes"};
    forms::TextBox txt_interes{Fra_importes1, "txt_interes"};
    forms::Label Lbl_Total{Fra_importes1, "Lbl_Total"};
    forms::TextBox Txt_Total{Fra_importes1, "Txt_Total"};
    forms::CommandButton Cmd_Calcular_Sello{*this, "Cmd_Calcular_Sello"};

    // ---- Buttons ----
    forms::Label Lbl_Ingrese_Datos{*this, "Lbl_Ingrese_Datos"};
    forms::Frame Fra_Aceptar_Cancelar{*this, "Fra_Aceptar_Cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_Aceptar_Cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_Aceptar_Cancelar, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // ---- What the exchange dialog reads and hands back ----
    int Tomar_CodMar() const;
    int Tomar_CodMod() const;
    std::string Tomar_Marca() const;
    std::string Tomar_Modelo() const;
    bool Fue_elegido() const;
    void Poner_Importes(basic::Currency vMayor1, basic::Currency vMayor2);

    // Shows Aceptar and Cancelar (after a calculation) / hides them again.
    void habilitar();
    void deshabilitar();

    // The chosen act as the calculation sees it.
    const Acto_Sello& Acto() const { return acto_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void Conectar_Eventos();
    void Cargar_Listas();

    void Cargar_Acto();
    void Mostrar_Filas_por_Modo();
    void Actualizar_Coberturas();
    void Origen_Marca_Modelo();
    void txtDominio_LostFocus();
    void Tasacion1990();
    void Poner_Tasacion_Fija(basic::Currency tasacion);
    void DTP_Fecha_otorgamiento_LostFocus();
    void Cmd_Calcular_tasacion_Click();
    bool Buscar_Tasacion(int codmar, int codmod);
    void Cmd_elegir_MarMod_Click();
    void Cmd_ingresar_permuta_Click();
    void chk_Exento_Click();
    void Txt_Exento_LostFocus();
    void Chk_Pago_fuera_registro_Click();
    void Opciones_a_Cuenta();
    void Cmd_Calcular_Sello_Click();
    Datos_Sello Datos() const;
    void Ir_a(Campo_Sello campo);
    void Cmd_Buscar_Sello_Click();
    void Cmd_Aceptar_Click();
    bool Verificar_Aceptacion();
    bool Datos_de_la_Compra();
    void Cmd_Cancelar_Click();
    void Cmd_Salir_Click();

    core::Program& program_;
    Formularios_Sellos formularios_;
    std::shared_ptr<forms::MemoryRows> semanas_;

    // The chosen act (Clase_Sello, Modo_Calculo_Sello, Alicuota_Sello, Importe_Fijo_Sello,
    // Con_Fojas_Sello, Monto_por_Foja, Nro_Sello_Actual).
    Acto_Sello acto_;
    // The valuation box's text as the fixed valuation of an old model put it (while it applies).
    std::optional<std::string> tasacionFija_;
    // The greater amounts the exchange dialog handed back (mode "R").
    std::optional<std::pair<basic::Currency, basic::Currency>> permuta_;
};

} // namespace stamps
