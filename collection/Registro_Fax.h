#pragma once
// What the two screens of items received by fax from the tax office (certificates of debt, plan
// cancellations) share: the two rows of buttons and their states, the lookup of the plate in the
// roll with its owner, the journal row written with every save and deletion, the deletion itself,
// and the question that confirms a date left at today.

#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"

#include <functional>
#include <span>
#include <string>

namespace core {
class Program;
}

namespace collection {

// The entry frame and the two rows of buttons under it: Accept and Cancel while entering;
// Modify, Print, Delete and Exit while an item is shown.
struct Botones_Fax {
    forms::Frame& Fra_Abm;
    forms::Frame& Fra_aceptar_cancelar;
    forms::CommandButton& Cmd_Aceptar;
    forms::CommandButton& Cmd_Cancelar;
    forms::Frame& Fra_modificar_eliminar;
    forms::CommandButton& Cmd_Modificar;
    forms::CommandButton& Cmd_Imprimir;
    forms::CommandButton& Cmd_Eliminar;
    forms::CommandButton& Cmd_Salir;

    // Places both rows in the screen's fifth row, Accept and Cancel hidden at first.
    void Disponer() const;
    // After the lookup: a new item opens the entry; a recorded one is shown with its buttons.
    void Mostrar(bool nuevo) const;
    // The item shown (after a save or a cancelled modification): the entry closed.
    void Consulta() const;
    // The item shown opened for modification.
    void Modificar() const;
};

// The vehicle of a plate in the roll (`C_Vehiculos`, current row), by its plate or else by its new
// plate; false when the roll does not hold it.
bool Buscar_Vehiculo(core::Program& program, const std::string& dominio);

// The owner of the vehicle found (its document type, number and registered name) into the
// screen's boxes.
void Mostrar_Titular_del_Vehiculo(core::Program& program, forms::TextBox& codigo,
                                  forms::DataCombo& tipos, forms::TextBox& numero,
                                  forms::TextBox& nombre);

// A date left at today is confirmed by the clerk (Yes/No, No by default, "Advertencia"); any
// other date passes.
bool Fecha_Confirmada(forms::Form& form, core::Program& program, const forms::DatePicker& fecha,
                      const char* pregunta);

// A new journal row of the operations command with the day, the time and the movement ("A"
// added, "M" modified, "B" deleted) set; the caller sets the item's fields and writes it.
data::Recordset& Nueva_Operacion(core::Program& program, const char* operaciones,
                                 const char* codMov, basic::Date fecha, basic::Date hora);
// Copies the named fields of the current row of `desde` into the row being written in `hacia`.
void Copiar_Campos(data::Recordset& desde, data::Recordset& hacia,
                   std::span<const char* const> campos);

// The deletion of the item shown, once the clerk confirms it (Yes/No, No by default,
// "Eliminando"): the journal row "B" keeps the item's `campos` as they stood and the item is
// deleted, in one transaction. An item no longer there says `noEliminado`. Once confirmed the
// screen closes.
struct Eliminacion_Fax {
    const char* pregunta;
    const char* noEliminado;
    const char* comando;
    const char* operaciones;
    std::span<const char* const> campos;
};
void Eliminar_Registrado(forms::Form& form, core::Program& program, const Eliminacion_Fax& baja,
                         const std::function<data::Recordset&()>& buscar);

} // namespace collection
