#pragma once
// Write-off of the vehicle tax instalments the owner paid to another jurisdiction: the clerk keys
// in the plate and the last month and year paid elsewhere; the search lists the unpaid
// instalments those months cover, and accepting removes them from the debt, keeping the
// instalment of an odd last month at half its amount, and records each one in the debt journal
// with the movement "P". No payment is recorded, and nothing undoes a write-off.

#include "collection/TempPagos.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <string>

namespace core {
class Program;
}

namespace collection {

class Frm_Baja_Cuotas : public forms::Form {
public:
    explicit Frm_Baja_Cuotas(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};

    forms::Frame Fra_elegir{*this, "Fra_elegir"};
    forms::TextBox txtDominio{Fra_elegir, "txtDominio"};
    forms::Label Label1{Fra_elegir, "Label1"};
    forms::TextBox Txt_Mes{Fra_elegir, "Txt_Mes"};
    forms::Label Label3{Fra_elegir, "Label3"};
    forms::TextBox Txt_Anio{Fra_elegir, "Txt_Anio"};
    forms::CommandButton Cmd_Buscar{*this, "Cmd_Buscar"};

    forms::Label Lbl_error{*this, "Lbl_error"};

    forms::Frame Fra_encontrados{*this, "Fra_encontrados"};
    forms::Label Label2{Fra_encontrados, "Label2"};
    forms::Grid Dbg_Pagar{Fra_encontrados, "Dbg_Pagar"};
    forms::Label Lbl_Cuota_Creada{Fra_encontrados, "Lbl_Cuota_Creada"};

    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void Cmd_Buscar_Click();
    void Cmd_Aceptar_Click();
    void Estado_Ingreso();
    void Estado_Resultado();
    void Error(const std::string& texto);

    core::Program& program_;
    Tabla_TempPagos TempPagos_;
    // The plate of the search, without blanks around it.
    std::string dominio_;
    std::int16_t Anio_Limite = 0;
    std::int16_t Cuota_Limite = 0;
    // False when the listed instalment `Cuota_Limite` of `Anio_Limite` is kept at half its amount.
    bool Cuota_Completa = true;
};

} // namespace collection
