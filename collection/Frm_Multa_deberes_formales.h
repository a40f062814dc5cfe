#pragma once
// Reprint of an unpaid fine for late formal duties. The clerk names the fine by plate, year and
// fine number; the screen shows its amount and, on "Imprimir", gathers the owner and vehicle data
// the printout carries from where the fine came from (its `Marca_generacion`: "A" the vehicle
// screens, "T" a transfer, "B" a deregistration) and prints it again, due today.

#include "platform/forms/Forms.h"

#include <cstdint>
#include <string>

namespace core {
class Program;
}

namespace collection {

class Frm_Multa_deberes_formales : public forms::Form {
public:
    explicit Frm_Multa_deberes_formales(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::ControlArray<forms::TextBox> txtDominio{"txtDominio"};

    forms::Frame Fra_elegir{*this, "Fra_elegir"};
    forms::Frame Fra_ir_a_dominio{Fra_elegir, "Fra_ir_a_dominio"};
    forms::Label Label1{Fra_ir_a_dominio, "Label1"};
    forms::TextBox txtAnio{Fra_elegir, "txtAnio"};
    forms::TextBox txtCuota{Fra_elegir, "txtCuota"};
    forms::CommandButton Cmd_Ir{Fra_elegir, "Cmd_Ir"};

    forms::Frame Fra_botonera{*this, "Fra_botonera"};
    forms::TextBox txtImporte{Fra_botonera, "txtImporte"};
    forms::Label Label2{Fra_botonera, "Label2"};
    forms::DatePicker DTP_FechaPago{Fra_botonera, "DTP_FechaPago"};
    forms::CommandButton Cmd_Imprimir{Fra_botonera, "Cmd_Imprimir"};
    forms::CommandButton Cmd_Cancelar{Fra_botonera, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

private:
    void Disponer();
    void Cmd_Ir_Click();
    void Cmd_Imprimir_Click();
    void Cmd_Cancelar_Click();
    bool Multa_Pendiente();
    void Imprimir_Origen_Vehiculo();
    void Imprimir_Origen_Transferencia();
    void Imprimir_Origen_Baja();
    void Imprimir(std::int16_t codDoc, std::int32_t nroDoc, const std::string& nombre,
                  const std::string& nroMotor, std::int16_t modAnio, std::int16_t codMar,
                  std::int16_t codMod);

    core::Program& program_;
    // The fine found by the search.
    std::string dominio_;
    std::int16_t anio_ = 0;
    std::int16_t cuota_ = 0;
    std::string marca_;
};

} // namespace collection
