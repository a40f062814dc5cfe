#pragma once
// The report of an engine change: the vehicle's new engine number is written to the engine-change
// log, which the daily news file reads, and to the vehicle on the roll, both together.

#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace registry {

class Frm_Cambio_Motor : public forms::Form {
public:
    explicit Frm_Cambio_Motor(core::Program& program);

    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::TextBox txtNroMotor{*this, "txtNroMotor"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};

private:
    void txtDominio_LostFocus();
    void Cmd_Aceptar_Click();

    core::Program& program_;
};

} // namespace registry
