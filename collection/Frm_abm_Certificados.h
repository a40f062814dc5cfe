#pragma once
// Certificates of debt received by fax from the tax office: a plate and a certificate number are
// looked up once per opening; a certificate not yet recorded may be entered, a recorded one is
// shown and may be modified, deleted or its payment slip printed again. Every save and deletion
// is journalled in `RNAOperaciones_Certificado`; every save prints the slip.
//
// A plate not in the roll needs the make, model, model year and owner that the slip prints; they
// are typed here and not stored with the certificate.

#include "collection/Registro_Fax.h"
#include "platform/basic/Currency.h"
#include "platform/forms/Forms.h"
#include "registry/Titular_por_Documento.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace collection {

inline constexpr const char* kTituloBoletaCertificado =
    "Impresión de la Boleta de Pago de Certificado de Deuda";
inline constexpr const char* kReporteCertificado = "cert.rpt";

// The total of a certificate's slip in words: "Cero con Cero/100" for a total of 0, else the pesos
// and, when there are cents, " con ", the cents and " /100".
std::string En_Letras_Certificado(basic::Currency total);

class Frm_abm_Certificados : public forms::Form {
public:
    explicit Frm_abm_Certificados(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::ControlArray<forms::TextBox> txtDominio{"txtDominio"};

    forms::Frame Fra_ir_a_dominio{*this, "Fra_ir_a_dominio"};
    forms::Label Label1{Fra_ir_a_dominio, "Label1"};
    forms::TextBox txtNro_Certificado{Fra_ir_a_dominio, "txtNro_Certificado"};
    forms::CommandButton Cmd_Ir{Fra_ir_a_dominio, "Cmd_Ir"};
    forms::Label Label2{*this, "Label2"};

    forms::Frame Fra_Dominio_no_reg{*this, "Fra_Dominio_no_reg"};
    forms::Label Lbl_Dominio_no_Reg{Fra_Dominio_no_reg, "Lbl_Dominio_no_Reg"};
    forms::Label Lbl_marca{Fra_Dominio_no_reg, "Lbl_marca"};
    forms::Label Lbl_modelo{Fra_Dominio_no_reg, "Lbl_modelo"};
    forms::CommandButton Cmd_elegir_MarMod{Fra_Dominio_no_reg, "Cmd_elegir_MarMod"};
    forms::Label Label7{Fra_Dominio_no_reg, "Label7"};
    forms::TextBox TxtModanio{Fra_Dominio_no_reg, "TxtModanio"};
    forms::DataCombo Dcbo_Documentos{Fra_Dominio_no_reg, "Dcbo_Documentos"};
    forms::Label Label6{Fra_Dominio_no_reg, "Label6"};
    forms::TextBox TxtCoddoc{Fra_Dominio_no_reg, "TxtCoddoc"};
    forms::TextBox txtNroDoc{Fra_Dominio_no_reg, "txtNroDoc"};
    forms::Label Label5{Fra_Dominio_no_reg, "Label5"};
    forms::TextBox Txt_Contribuyente{Fra_Dominio_no_reg, "Txt_Contribuyente"};

    forms::Frame Fra_Abm{*this, "Fra_Abm"};
    forms::TextBox txtAnio_desde{Fra_Abm, "txtAnio_desde"};
    forms::TextBox txtCuota_desde{Fra_Abm, "txtCuota_desde"};
    forms::TextBox txtAnio_hasta{Fra_Abm, "txtAnio_hasta"};
    forms::TextBox txtCuota_hasta{Fra_Abm, "txtCuota_hasta"};
    forms::CheckBox Chk_SinDeuda{Fra_Abm, "Chk_SinDeuda"};
    forms::TextBox txtImpuesto{Fra_Abm, "txtImpuesto"};
    forms::TextBox txtInteres{Fra_Abm, "txtInteres"};
    forms::DatePicker DTP_fecha_vto{Fra_Abm, "DTP_fecha_vto"};

    forms::Frame Fra_aceptar_cancelar{*this, "Fra_aceptar_cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_aceptar_cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_aceptar_cancelar, "Cmd_Cancelar"};

    forms::Frame Fra_modificar_eliminar{*this, "Fra_modificar_eliminar"};
    forms::CommandButton Cmd_Modificar{Fra_modificar_eliminar, "Cmd_Modificar"};
    forms::CommandButton Cmd_Imprimir{Fra_modificar_eliminar, "Cmd_Imprimir"};
    forms::CommandButton Cmd_Eliminar{Fra_modificar_eliminar, "Cmd_Eliminar"};
    forms::CommandButton Cmd_Salir{Fra_modificar_eliminar, "Cmd_Salir"};

    // The unified-debt year read at load (`Parametros` code 13, 1992 when missing).
    std::int16_t Anio_Deuda_Unificada() const { return anioDeudaUnificada_; }

protected:
    void Form_Load() override;

private:
    void Disponer();
    void Conectar_Eventos();

    void Cmd_Ir_Click();
    bool Comprobante_Libre(std::int32_t numero);
    void Buscar_Vehiculo(const std::string& dominio);
    void Cargar_Certificado();
    void Cargar_Datos_Vehiculo();
    void Mostrar_Pantalla();

    void Chk_SinDeuda_Click();
    void Cmd_elegir_MarMod_Click();

    bool Controles_Grabacion();
    void Cmd_Aceptar_Click();
    void Grabar();
    void Consulta();
    void Cmd_Modificar_Click();
    void Cmd_Cancelar_Click();
    void Cmd_Eliminar_Click();

    void Imprimir_Boleta();
    bool Datos_Boleta_Completos();

    std::string Dominio() const;
    std::optional<std::int32_t> Numero() const;

    core::Program& program_;
    Botones_Fax botones_{Fra_Abm,      Fra_aceptar_cancelar,   Cmd_Aceptar,
                         Cmd_Cancelar, Fra_modificar_eliminar, Cmd_Modificar,
                         Cmd_Imprimir, Cmd_Eliminar,           Cmd_Salir};
    std::optional<registry::Titular_por_Documento> titular_;
    std::string dominioNoRegistrado_;
    bool nuevo_ = false;
    std::int16_t anioDeudaUnificada_ = 1992;
};

} // namespace collection
