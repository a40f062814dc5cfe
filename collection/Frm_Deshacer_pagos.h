#pragma once
// The undo of a payment keyed in and not yet declared, as a wizard of three steps: the kind of
// payment (an instalment, a fine, a certificate or a plan cancellation), the plate and the
// numbers that identify it, and the payment found, shown for confirmation. Accepting hands it to
// the debt engine's undo, which puts the paid item back where the payment took it from.

#include "engine/Revertir_Pago.h"
#include "platform/forms/Forms.h"

#include <optional>
#include <string>

namespace core {
class Program;
}

namespace collection {

class Frm_Deshacer_pagos : public forms::Form {
public:
    explicit Frm_Deshacer_pagos(core::Program& program);

    forms::Frame Fra_Pasos0{*this, "Fra_Pasos", 0};
    forms::Frame Fra_Pasos1{*this, "Fra_Pasos", 1};
    forms::Frame Fra_Pasos2{*this, "Fra_Pasos", 2};
    forms::Frame& Fra_Pasos(int i);

    // Step 0: the kind of payment.
    forms::OptionButton Opt_tipo0{Fra_Pasos0, "Opt_tipo", 0};
    forms::OptionButton Opt_tipo1{Fra_Pasos0, "Opt_tipo", 1};
    forms::OptionButton Opt_tipo2{Fra_Pasos0, "Opt_tipo", 2};
    forms::OptionButton Opt_tipo3{Fra_Pasos0, "Opt_tipo", 3};
    forms::OptionButton& Opt_tipo(int i);

    // Step 1: the plate and the boxes of the kind chosen.
    forms::Frame Frame1{Fra_Pasos1, "Frame1"};
    forms::Label Label_Dominio{Frame1, "Label_Dominio"};
    forms::TextBox txtDominio0{Frame1, "txtDominio", 0};
    forms::Frame Fra_Buscar_por0{Fra_Pasos1, "Fra_Buscar_por", 0};
    forms::Frame Fra_Buscar_por1{Fra_Pasos1, "Fra_Buscar_por", 1};
    forms::Frame Fra_Buscar_por2{Fra_Pasos1, "Fra_Buscar_por", 2};
    forms::Frame Fra_Buscar_por3{Fra_Pasos1, "Fra_Buscar_por", 3};
    forms::Frame& Fra_Buscar_por(int i);
    forms::ControlArray<forms::Label> Lbl_Titulo{"Lbl_Titulo"};
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::TextBox Txt_anio{Fra_Buscar_por0, "Txt_anio"};
    forms::TextBox Txt_Cuota{Fra_Buscar_por0, "Txt_Cuota"};
    forms::TextBox Txt_Anio_multa{Fra_Buscar_por1, "Txt_Anio_multa"};
    forms::TextBox Txt_Cuota_multa{Fra_Buscar_por1, "Txt_Cuota_multa"};
    forms::TextBox Txt_nro_Certificado{Fra_Buscar_por2, "Txt_nro_Certificado"};
    forms::TextBox Txt_nro_Resol{Fra_Buscar_por3, "Txt_nro_Resol"};
    forms::TextBox Txt_Anio_Resol{Fra_Buscar_por3, "Txt_Año_Resol"};
    forms::TextBox Txt_Cuota_Resol{Fra_Buscar_por3, "Txt_Cuota_Resol"};

    // Step 2: the payment found.
    forms::Label Lbl_comprobante_Seleccionado{Fra_Pasos2, "Lbl_comprobante_Seleccionado"};
    forms::Label Lbl_origen{Fra_Pasos2, "Lbl_origen"};
    forms::ControlArray<forms::Label> Lbl_Dato{"Lbl_Dato"};
    forms::TextBox txtImpuesto1{Fra_Pasos2, "txtImpuesto1"};
    forms::TextBox txtFechaPago1{Fra_Pasos2, "txtFechaPago1"};
    forms::TextBox txtInteres_Fuera_Termino1{Fra_Pasos2, "txtInteres_Fuera_Termino1"};
    forms::TextBox txtFechaVto1{Fra_Pasos2, "txtFechaVto1"};
    forms::Label lbl_int_plan{Fra_Pasos2, "lbl_int_plan"};
    forms::TextBox txtInteres_Plan_Cuotas1{Fra_Pasos2, "txtInteres_Plan_Cuotas1"};
    forms::Label lbl_Fecha_Operacion{Fra_Pasos2, "lbl_Fecha_Operacion"};
    forms::TextBox txtFechaOperacion1{Fra_Pasos2, "txtFechaOperacion1"};

    forms::CommandButton Cmd_Anterior{*this, "Cmd_Anterior"};
    forms::CommandButton Cmd_Siguiente{*this, "Cmd_Siguiente"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};

    // "Origen del pago: " and what an origin reads as.
    static std::string Texto_Origen(const std::string& origen);

protected:
    void Form_Activate() override;

private:
    void Disponer();
    void Cmd_Siguiente_Click();
    void Cmd_Anterior_Click();
    void Cmd_Aceptar_Click();
    void Ir_a_Paso0();
    // The payment the boxes identify; nothing (after its message) when a box is refused.
    std::optional<engine::Pago_a_Deshacer> Controlar();
    void Mostrar_Pago(data::Recordset& pago);
    void Error(const char* texto);

    core::Program& program_;
    int Paso_Actual = 0;
    int Tipo_Elegido = 0;
    std::string Origen_Pago;
    std::optional<engine::Pago_a_Deshacer> encontrado_;
};

} // namespace collection
