#pragma once

#include <string_view>

namespace forms {
class Form;
}
namespace core {
class Program;
}

namespace transfers {

// Offers the clerk a debt request for the plate of the transfer or deregistration being worked
// on and, on Yes, files it in the remittance that takes requests today ("T" for a transfer, "B"
// for a move to another province or a deregistration), asking for the certificate of no debt.
// The question is asked on the calling form; No writes nothing.
void crea_solicitud_deuda(forms::Form& form, core::Program& program, std::string_view dominio,
                          char tipo_solicitud);

} // namespace transfers
