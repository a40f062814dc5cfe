#pragma once

#include "platform/basic/Date.h"

#include <string>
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

// Whether the plate has a debt request in a remittance dated on or after `desde`: the way back
// for a request that could not be written asks again only when there is none.
bool Solicitud_en_Remito(core::Program& program, const std::string& dominio, basic::Date desde);

} // namespace transfers
