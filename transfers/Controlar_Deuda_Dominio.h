#pragma once
// The debt clearance of a plate, run before a transfer in progress is finalised and before a
// deregistration is applied. From the office's own records (the tax office's answers and the
// requests still waiting for one, the payments taken, the certificates and plan cancellations
// received by fax, the unpaid instalments of the roll) it decides whether the operation may go
// on to its confirmation, explains a refusal, asks whether to go on while a debt report is still
// unanswered, lists what remains unpaid and, for a transfer, gives the verdict letter kept in the
// finished transfer's log. It writes nothing itself; for a deregistration of which nothing at
// all is known it offers the debt request.
//
// Also here: the precondition both callers run first, the unpaid fine of a late presentation.

#include "platform/basic/Date.h"
#include "transfers/Solicitud_Deuda.h"

#include <string>

namespace forms {
class Form;
}
namespace core {
class Program;
}

namespace transfers {

// Who asks for the clearance: some steps differ between the two.
enum class Llamador { Transferencia, Baja };

struct Resultado_Control_Deuda {
    // The caller may go on to its confirmation question.
    bool continuar = false;
    // Transfer only: "L" a debt-free proof, "P" payments and nothing unpaid, "N" a payment
    // refused, "" otherwise.
    std::string letra;
};

// The other plate given when the vehicle has none: it matches no plate.
inline constexpr const char* kSinOtroDominio = "X";

// The first day of the window the clearance weighs: the second working day before the anchor.
basic::Date Inicio_Ventana(core::Program& program, basic::Date ancla);

// Runs the clearance for the plate and its other plate (kSinOtroDominio when there is none),
// counting back from the anchor date. Its messages are asked on `form`. A deregistration's debt
// request that could not be stored is said with `solicitudNoGrabada`.
Resultado_Control_Deuda
Controlar_Deuda_Dominio(forms::Form& form, core::Program& program, const std::string& dominio,
                        const std::string& otroDominio, basic::Date ancla, Llamador llamador,
                        const char* solicitudNoGrabada = kSolicitudNoCreada);

// Whether the clearance offers a deregistration the debt request: nothing at all is known of the
// plate's debt (no request waiting, no answer, no payment, no proof of no debt).
bool Solicitud_Ofrecida_a_la_Baja(core::Program& program, const std::string& dominio,
                                  const std::string& otroDominio, basic::Date ancla);

// An act presented more than 30 calendar days after its date is late; 30 days is in time.
bool Presentacion_Tardia(basic::Date acto, basic::Date presentacion);

inline constexpr const char* kMultaImpaga =
    "Aún no ha ingresado el pago de la Multa, no se puede finalizar el trámite";

// Any unpaid fine of the plate (whatever act raised it) stops a late act: the clerk is told and
// the answer is true.
bool Multa_Impaga(forms::Form& form, core::Program& program, const std::string& dominio);

} // namespace transfers
