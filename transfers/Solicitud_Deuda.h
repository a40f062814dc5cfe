#pragma once

#include "platform/basic/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace forms {
class Form;
}
namespace core {
class Program;
}

namespace transfers {

// A deregistration's request that could not be stored where no fine was raised before it.
inline constexpr const char* kSolicitudNoCreada =
    "No se pudo crear la solicitud de deuda. Para pedirla nuevamente, presione Aceptar otra vez.";

// The debt request a transfer or a deregistration offers for its plate.
struct Pedido_Solicitud {
    std::string dominio;
    // The vehicle's other plate (the transfer's old plate, the deregistration's other plate);
    // empty or "X" when it has none.
    std::string otroDominio;
    char tipo = 'T'; // "T" a transfer, "B" a move to another province or a deregistration
    // Said, with the error, when the request could not be stored: what stands and how to ask
    // for the request again.
    const char* noGrabada = kSolicitudNoCreada;
};

// What became of the offer.
enum class Resultado_Solicitud {
    En_Espera,  // a request of the plate already waits for its answer: nothing asked or added
    Rechazada,  // the clerk answered No
    Agregada,   // stored, and the clerk told in which remittance
    No_Grabada, // the clerk answered Yes and it could not be stored: said plainly
};

// Offers the clerk a debt request for the plate of the transfer or deregistration being worked
// on and, on Yes, files it in the remittance that takes requests today, asking for the
// certificate of no debt, and says in which remittance it went. A plate (or its other plate)
// whose request still waits for an answer is queued once only: the clerk is told in which
// remittance it waits and nothing is asked. The messages are shown on the calling form.
Resultado_Solicitud crea_solicitud_deuda(forms::Form& form, core::Program& program,
                                         const Pedido_Solicitud& pedido);

// The presentation date stored for the plate's transfer in progress; nothing when there is none.
std::optional<basic::Date> Presentacion_Guardada(core::Program& program,
                                                 const std::string& dominio);

// Whether a modified transfer offers the debt request (the way back for one that could not be
// stored): only when no request for the plate was stored, answered or not, in a remittance dated
// on or after the earlier of the stored and the typed presentation dates (today when neither is
// set), so that a date corrected forward, or an answer loaded since, brings no second request.
bool Ofrecer_Solicitud_al_Modificar(core::Program& program, const std::string& dominio,
                                    const std::optional<basic::Date>& guardada,
                                    const std::optional<basic::Date>& tecleada, basic::Date hoy);

} // namespace transfers
