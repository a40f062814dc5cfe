#include "transfers/Solicitud_Deuda.h"

#include "core/Program.h"
#include "platform/data/Connection.h"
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

bool Solicitud_en_Remito(core::Program& program, const std::string& dominio, basic::Date desde) {
    return !program.DataEnvironment1()
                .OpenConnection()
                .Query("SELECT 1 FROM Solicitudes_Deuda INNER JOIN Cab_Remitos_Solicitudes ON "
                       "Cab_Remitos_Solicitudes.Nro_Remito = Solicitudes_Deuda.Nro_Remito "
                       "WHERE Solicitudes_Deuda.Dominio = ? AND "
                       "Cab_Remitos_Solicitudes.Fecha_Emision_Remito >= ? LIMIT 1",
                       {data::Value(dominio), data::Value(desde.DatePart())})
                .Empty();
}

} // namespace transfers
