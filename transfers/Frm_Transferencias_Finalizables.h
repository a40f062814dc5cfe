#pragma once
// "Consulta de Transferencias con pagos": the transfers in progress whose plate has payments
// due today or earlier, once per payment; those that may be ready to be finalised. It only
// reads, afresh every time it opens.

#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace transfers {

class Frm_Transferencias_Finalizables : public forms::Form {
public:
    explicit Frm_Transferencias_Finalizables(core::Program& program);

    forms::Label Label1{*this, "Label1"};
    forms::Grid DataGrid1{*this, "DataGrid1"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;

private:
    core::Program& program_;
};

} // namespace transfers
