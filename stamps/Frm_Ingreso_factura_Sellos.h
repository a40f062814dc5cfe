#pragma once
// The purchase data of a new vehicle (act 19): the seller's invoice number and document, asked
// by the slip form before it stores the slip. The answer is left in the globals
// `Factura_Vendedor` and `Cuit_Vendedor`: the invoice as typed and the type code followed by the
// number as typed on Aceptar, "0" and "0" on any other close.

#include "platform/forms/Forms.h"
#include "registry/Titular_por_Documento.h"

#include <optional>

namespace core {
class Program;
}

namespace stamps {

class Frm_Ingreso_factura_Sellos : public forms::Form {
public:
    explicit Frm_Ingreso_factura_Sellos(core::Program& program);

    forms::Label Lbl_Nro_Factura{*this, "Lbl_Nro_Factura"};
    forms::TextBox Txt_Nro_Factura{*this, "Txt_Nro_Factura"};
    forms::Label Lbl_Cuit{*this, "Lbl_Cuit"};
    forms::DataCombo Dcbo_Documentos{*this, "Dcbo_Documentos"};
    forms::Label Lbl_Codigo{*this, "Lbl_Codigo"};
    forms::TextBox TxtCoddoc{*this, "TxtCoddoc"};
    forms::TextBox txtNroDoc{*this, "txtNroDoc"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void Cmd_Aceptar_Click();
    void Cmd_Cancelar_Click();
    void Error(const char* texto, forms::TextBox& foco);

    core::Program& program_;
    std::optional<registry::Titular_por_Documento> documento_;
};

} // namespace stamps
