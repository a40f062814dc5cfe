#pragma once
// Plan cancellations received by fax from the tax office: a resolution (year and number) that
// settles a range of a vehicle's instalments, of one of three kinds (999 cancellation of an
// instalment plan, 900 of a lapsed plan, 901 the fine for a lapsed plan). One opening handles one
// cancellation: after the lookup its key stays locked. A cancellation not yet recorded may be
// entered; a recorded one is shown and may be modified, deleted or its slip printed again. Every
// save and deletion is journalled in `RNAOperaciones_CanPlanes`; every save prints the slip.

#include "collection/Registro_Fax.h"
#include "platform/basic/Currency.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "registry/Titular_por_Documento.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Program;
}

namespace collection {

inline constexpr const char* kReporteCancelacion = "Canplan.rpt";
inline constexpr const char* kTituloBoletaCancelacion = "Impresión de la Boleta de Pago de ";

class Frm_can_planes : public forms::Form {
public:
    explicit Frm_can_planes(core::Program& program);

    forms::Frame Fra_ir_a_dominio{*this, "Fra_ir_a_dominio"};
    forms::Label Label1{Fra_ir_a_dominio, "Label1"};
    forms::TextBox txtDominio{Fra_ir_a_dominio, "txtDominio"};
    forms::Label Label3{Fra_ir_a_dominio, "Label3"};
    forms::TextBox txtResolNro{Fra_ir_a_dominio, "txtResolNro"};
    forms::Label Label4{Fra_ir_a_dominio, "Label4"};
    forms::TextBox txtResolAnio{Fra_ir_a_dominio, "txtResolAnio"};
    forms::ComboBox Cbo_plan{Fra_ir_a_dominio, "Cbo_plan"};
    forms::Label Label8{Fra_ir_a_dominio, "Label8"};
    forms::TextBox txtCuota{Fra_ir_a_dominio, "txtCuota"};
    forms::CommandButton Cmd_Ir{Fra_ir_a_dominio, "Cmd_Ir"};
    forms::Label Lbl_Dominio_no_Reg{*this, "Lbl_Dominio_no_Reg"};

    forms::Frame Fra_documento{*this, "Fra_documento"};
    forms::Label Label9{Fra_documento, "Label9"};
    forms::DataCombo DCbo_Documentos{Fra_documento, "DCbo_Documentos"};
    forms::Label Label10{Fra_documento, "Label10"};
    forms::TextBox TxtCoddoc{Fra_documento, "TxtCoddoc"};
    forms::Label Label11{Fra_documento, "Label11"};
    forms::TextBox Txt_Cuit{Fra_documento, "Txt_Cuit"};
    forms::Label Label12{Fra_documento, "Label12"};
    forms::TextBox Txt_Nombre{Fra_documento, "Txt_Nombre"};

    forms::Frame Fra_Abm{*this, "Fra_Abm"};
    forms::Label Label13{Fra_Abm, "Label13"};
    forms::TextBox txtImporte{Fra_Abm, "txtImporte"};
    forms::Label Label14{Fra_Abm, "Label14"};
    forms::DatePicker DTP_fechavto{Fra_Abm, "DTP_fechavto"};
    forms::Label Label15{Fra_Abm, "Label15"};
    forms::DatePicker DTP_FechaPago{Fra_Abm, "DTP_FechaPago"};
    forms::Frame Fra_importes{Fra_Abm, "Fra_importes"};
    forms::Label Label16{Fra_importes, "Label16"};
    forms::TextBox txtInteres_Financiacion{Fra_importes, "txtInteres_Financiacion"};
    forms::Label Label17{Fra_importes, "Label17"};
    forms::TextBox txtInteres_Fuera_Termino{Fra_importes, "txtInteres_Fuera_Termino"};
    forms::Label Label18{Fra_Abm, "Label18"};
    forms::TextBox TxtCuota1{Fra_Abm, "TxtCuota1"};
    forms::Label Label19{Fra_Abm, "Label19"};
    forms::TextBox TxtAnio1{Fra_Abm, "TxtAnio1"};
    forms::Label Label20{Fra_Abm, "Label20"};
    forms::TextBox TxtCuota2{Fra_Abm, "TxtCuota2"};
    forms::Label Label21{Fra_Abm, "Label21"};
    forms::TextBox TxtAnio2{Fra_Abm, "TxtAnio2"};

    forms::Frame Fra_aceptar_cancelar{*this, "Fra_aceptar_cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_aceptar_cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_aceptar_cancelar, "Cmd_Cancelar"};

    forms::Frame Fra_modificar_eliminar{*this, "Fra_modificar_eliminar"};
    forms::CommandButton Cmd_Modificar{Fra_modificar_eliminar, "Cmd_Modificar"};
    forms::CommandButton Cmd_Imprimir{Fra_modificar_eliminar, "Cmd_Imprimir"};
    forms::CommandButton Cmd_Eliminar{Fra_modificar_eliminar, "Cmd_Eliminar"};
    forms::CommandButton Cmd_Salir{Fra_modificar_eliminar, "Cmd_Salir"};

protected:
    void Form_Load() override;

private:
    void Disponer();
    void Conectar_Eventos();

    void Cmd_Ir_Click();
    bool Cancelacion_Libre(std::int32_t comprobante, std::int16_t cuota);
    void Buscar_Vehiculo(const std::string& dominio);
    void Cargar_Cancelacion();
    void Cargar_Contribuyente();
    void Mostrar_Pantalla();

    void Cbo_plan_Click();
    void txtCuota_LostFocus();
    void Anio_Rango_Abandonado(forms::TextBox& caja);
    void Cuota_Rango_Abandonada(forms::TextBox& caja);
    void TxtCoddoc_LostFocus();
    void Txt_Cuit_LostFocus();

    bool Controles_Grabacion();
    void Cmd_Aceptar_Click();
    void Grabar();
    void Cmd_Modificar_Click();
    void Cmd_Cancelar_Click();
    void Cmd_Eliminar_Click();

    void Imprimir_Boleta();

    // The key in the boxes: resolution year, resolution number, kind.
    std::vector<data::Value> Clave() const;
    data::Recordset& Buscar_Cancelacion();
    std::string Dominio() const;

    core::Program& program_;
    Botones_Fax botones_{Fra_Abm,      Fra_aceptar_cancelar,   Cmd_Aceptar,
                         Cmd_Cancelar, Fra_modificar_eliminar, Cmd_Modificar,
                         Cmd_Imprimir, Cmd_Eliminar,           Cmd_Salir};
    std::optional<registry::Titular_por_Documento> titular_;
    std::string dominioNoRegistrado_;
    bool nuevo_ = false;
};

} // namespace collection
