#pragma once
// The payment of a certificate of debt, found by its number among the certificates received by
// fax, else among the tax office's answers, else entered from the paper original. A certificate
// without debt is never paid. The payment row has kind "C" and the certificate's number as its
// voucher. The payment date is chosen before the search and checked again at Accept.

#include "collection/Pago_de_Comprobante.h"

#include <optional>

namespace collection {

class Frm_Pagos_Certificados : public Pago_de_Comprobante {
public:
    explicit Frm_Pagos_Certificados(core::Program& program);

    forms::Label Label1{Fra_elegir, "Label1"};
    forms::TextBox txtCertificado{Fra_elegir, "txtCertificado"};
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::DatePicker DTP_FechaSello{*this, "DTP_FechaSello"};
    forms::Label Label6{Fra_encontrados, "Label6"};
    forms::TextBox txtInteres{Fra_encontrados, "txtInteres"};

    // The field rules of the tax and interest boxes when left.
    void txtImpuesto_LostFocus();
    void txtInteres_LostFocus();

protected:
    forms::DatePicker& Fecha_Sello() override { return DTP_FechaSello; }
    forms::TextBox& Caja_Clave() override { return txtCertificado; }
    bool Antes_de_Buscar() override;
    Busqueda Buscar_en_Fax() override;
    Busqueda Buscar_en_Respuestas() override;
    void Preguntar_Original() override;
    bool Controles_Aceptar() override;
    bool Duplicado() override;
    void Llenar_Pago(data::Recordset& pago) override;
    bool Eliminar_Fax() override;
    const char* Comando_Fax() const override { return "C_Certificados"; }
    const char* Fuente_Perdida() const override;
    void Limpiar_tras_Pago() override;

private:
    void Disponer();
    void Sin_Deuda();
    std::optional<basic::Currency> Leer(forms::TextBox& caja, bool admiteNegativo);

    std::int32_t numero_ = 0;
    // The due date of the certificate found, checked again at Accept.
    std::optional<basic::Date> vencimiento_;
};

} // namespace collection
