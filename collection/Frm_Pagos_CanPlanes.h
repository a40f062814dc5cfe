#pragma once
// The payment of a plan cancellation, found by resolution year, resolution number and kind (999,
// 900, 901) among the cancellations received by fax, else among the tax office's answers, else
// entered from the paper original (always as kind 999). The payment row has kind "P" and the
// voucher of the resolution.

#include "collection/Pago_de_Comprobante.h"
#include "registry/Reglas_de_Ingreso.h"

#include <optional>
#include <vector>

namespace collection {

class Frm_Pagos_CanPlanes : public Pago_de_Comprobante {
public:
    explicit Frm_Pagos_CanPlanes(core::Program& program);

    forms::Label Label6{Fra_elegir, "Label6"};
    forms::TextBox txt_ResolNro{Fra_elegir, "txt_ResolNro"};
    forms::Label Label7{Fra_elegir, "Label7"};
    forms::TextBox txtResolAnio{Fra_elegir, "txtResolAnio"};
    forms::Label Label1{Fra_elegir, "Label1"};
    forms::TextBox Txt_Cuota{Fra_elegir, "Txt_Cuota"};
    forms::Label Lbl_tipoCuota{Fra_elegir, "Lbl_tipoCuota"};

    forms::Label Label8{Fra_encontrados, "Label8"};
    forms::TextBox txtInteresFinan{Fra_encontrados, "txtInteresFinan"};
    forms::Label Label9{Fra_encontrados, "Label9"};
    forms::TextBox txtInteres_Ftermibo{Fra_encontrados, "txtInteres_Ftermibo"};
    forms::Label Label10{Fra_encontrados, "Label10"};
    forms::DatePicker DTP_FechaSello{Fra_encontrados, "DTP_FechaSello"};

protected:
    void Form_Load() override;
    forms::DatePicker& Fecha_Sello() override { return DTP_FechaSello; }
    forms::TextBox& Caja_Clave() override { return txt_ResolNro; }
    bool Antes_de_Buscar() override;
    Busqueda Buscar_en_Fax() override;
    Busqueda Buscar_en_Respuestas() override;
    void Preguntar_Original() override;
    bool Controles_Aceptar() override;
    bool Duplicado() override;
    void Llenar_Pago(data::Recordset& pago) override;
    bool Eliminar_Fax() override;
    const char* Comando_Fax() const override { return "C_Can_planes"; }
    const char* Fuente_Perdida() const override;
    void Limpiar_tras_Pago() override;
    void Al_Volver_a_Buscar() override;

private:
    void Disponer();
    void Txt_Cuota_LostFocus();
    std::string Cartel(const char* cancelacion, const char* estado) const;
    std::optional<std::int32_t> Voucher() const;
    std::int16_t Cuota() const;

    registry::Grupo_Importes importes_;
    // The key of the fax row shown: resolution year, number and kind.
    std::vector<data::Value> claveFax_;
};

} // namespace collection
