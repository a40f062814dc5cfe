#include "transfers/Solicitud_Deuda.h"

#include "core/Program.h"
#include "platform/forms/Form.h"
#include "remittances/Remitos.h"

#include <string>

namespace transfers {

void crea_solicitud_deuda(forms::Form& form, core::Program& program, std::string_view dominio,
                          char tipo_solicitud) {
    using forms::MsgBoxStyle;
    // Whether today's remittance is open or already printed, the request goes into a remittance
    // dated today, so the clerk is always asked the today question.
    const auto respuesta = form.MsgBox(
        "¿Deséa crear una solicitud de deuda (que se agrega al remito de hoy) para este Vehículo?",
        MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton1,
        "Solicitud de deuda");
    if (respuesta != forms::MsgBoxResult::Yes)
        return;
    remittances::Solicitud_Deuda solicitud;
    solicitud.Dominio = std::string(dominio);
    solicitud.Tipo_Solicitud = tipo_solicitud;
    solicitud.Inexistencia_Deuda = true;
    remittances::Agregar_Solicitud_Remito_de_Hoy(program, solicitud);
}

} // namespace transfers
