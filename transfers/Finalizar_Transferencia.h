#pragma once
// The finalisation of a transfer in progress ("Finalizar Trámite" of the transfer screen): it
// refuses a late presentation while a fine of the plate is unpaid, runs the debt clearance, asks
// the clerk to confirm, and then applies the transfer to the roll. A move to another province
// of a vehicle on the roll removes the vehicle, its addresses and co-owners; a transfer of
// ownership (or a move of a vehicle not on the roll) writes the vehicle, the new owner, the
// co-owners and the addresses. The finished transfer is logged and the transfer in progress
// deleted, all in one transaction.
//
// Everything it needs comes from the stored transfer of the plate (kind, dates, old plate, the
// "without co-owners" mark and whether a postal address was given), never from what a screen
// shows, so that unsaved edits cannot reach the roll. A stored transfer without its certification
// or presentation date (older data) is refused with a message that names the missing date.

#include <string>

namespace forms {
class Form;
}
namespace core {
class Program;
}

namespace transfers {

// Finalises the stored transfer of the plate, asking its questions on `form`. True when the
// transfer was finalised and the screen must close; false when it was refused or not
// confirmed (its messages have been shown and nothing was written).
bool Finalizar_Transferencia(forms::Form& form, core::Program& program, const std::string& dominio);

} // namespace transfers
