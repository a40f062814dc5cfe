#pragma once
// The act types of the tax office (`Tipos_Sellos`) on which the stamp duty of a slip rests,
// listed read-only as they stand when the form opens.

#include "platform/forms/Forms.h"

namespace core {
class Program;
}

namespace stamps {

class Frm_Cons_tipos_Sellos : public forms::Form {
public:
    explicit Frm_Cons_tipos_Sellos(core::Program& program);

    forms::Grid DataGrid1{*this, "DataGrid1"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;

private:
    core::Program& program_;
};

} // namespace stamps
