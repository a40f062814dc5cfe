#pragma once
// Payment of a fine for late formal duties: the clerk finds the fine by plate, year and fine
// number, enters the date of the paid stamp and accepts; the payment is recorded and the fine
// leaves the unpaid debt. A fine written out by hand (the registration was remitted to the tax
// office, so it was never stored) may be paid although it is not found: it is recorded at the
// fixed amount for the current year and nothing is removed; a fine whose payment stands (paid by
// hand or from the debt, pending or declared) is not offered by hand again. With "Con Moratoria
// Vigente", and only inside the moratorium, accepting condones the fines found: they are removed
// and no payment is recorded.

#include "collection/TempPagos.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <string>

namespace core {
class Program;
}

namespace collection {

// The amount of a hand-made fine.
inline constexpr int kImporteMultaManual = 26;

class Frm_Pagos_Multas_Cuotas : public forms::Form {
public:
    explicit Frm_Pagos_Multas_Cuotas(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};

    forms::Frame Fra_elegir{*this, "Fra_elegir"};
    forms::TextBox txtDominio{Fra_elegir, "txtDominio"};
    forms::TextBox txtAnio{Fra_elegir, "txtAnio"};
    forms::TextBox txtCuota{Fra_elegir, "txtCuota"};
    forms::CommandButton Cmd_buscar{*this, "Cmd_buscar"};

    forms::Label Lbl_error{*this, "Lbl_error"};
    forms::Label Label3{*this, "Label3"};

    forms::Frame Fra_encontrados{*this, "Fra_encontrados"};
    forms::Grid Dbg_Pagar{Fra_encontrados, "Dbg_Pagar"};
    forms::Label Label2{Fra_encontrados, "Label2"};
    forms::Label lbl_Total{Fra_encontrados, "lbl_Total"};
    forms::DatePicker DTP_FechaSello{Fra_encontrados, "DTP_FechaSello"};
    forms::CheckBox Chk_Negativa_pago{Fra_encontrados, "Chk_Negativa_pago"};
    forms::CheckBox Chk_Moratoria{Fra_encontrados, "Chk_Moratoria"};

    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // The rows listed describe a hand-made fine.
    bool Es_Multa_Manual() const { return Es_Multa_Manual_; }

protected:
    void Form_Activate() override;

private:
    void Disponer();
    void txtCuota_LostFocus();
    void Cmd_buscar_Click();
    bool Ya_Pagada(const std::string& dominio);
    std::int16_t Anio_Multa_Manual() const;
    void Cmd_Aceptar_Click();
    bool Condonar_en_Moratoria();
    void Registrar_Pago();
    void Estado_Busqueda();
    void Estado_Resultado(basic::Currency total);

    core::Program& program_;
    Tabla_TempPagos TempPagos_;
    bool Es_Multa_Manual_ = false;
};

} // namespace collection
