#pragma once
// The co-owner rules of a screen that enters an owner and his co-owners, over the work table
// `TmpCondominos` (the vehicle screen's copy of `Condominos`, the transfer screen's of
// `Condominos_transferencias`; each screen's save stores its copy back):
//
// - a person owner is himself the titular co-owner; alone with 100 % he is stored as no row;
// - a company owner (type code beginning with "3") is never a co-owner row: it has co-owners or
//   "Sin Condominos" ticked;
// - the parts of a plate never add up to more than 100 (in single precision, row after row).
//
// `Controlar_Condomino` shows the rule's message and the co-owner editor until the rules hold.

#include "platform/forms/Forms.h"

#include <functional>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kCargarTitular =
    "Debe cargar los datos del contribuyente (titular) antes de declarar los condóminos";
inline constexpr const char* kEmpresaSinCondominos =
    "El cuit ingresado es de una empresa, debe cargar sus condóminos, o Dejar marcada la casilla "
    "<Sin Condominos>";
inline constexpr const char* kSumaSupera100 =
    "La suma de las partes de los condóminos superan el 100 %, Corríjalas";
inline constexpr const char* kUnSoloCondomino =
    "Hay un sólo Condominio pero con la parte incorrecta";

// What `Generar_condómino_Principal` does to the owner register: the vehicle screen only adds an
// owner missing from it (the typed name is written by the save, with the rest of the roll); the
// transfer screen also writes the typed name over the stored one at once.
enum class Registro_del_Titular { Agregar, Agregar_y_Renombrar };

// The screen's owner and plate boxes, the command of its co-owner rows and how it shows its
// co-owner editor (modally).
struct Condominos_de_Pantalla {
    core::Program& program;
    const char* comando;
    forms::TextBox& txtDominioNvo;
    forms::TextBox& TxtCoddoc;
    forms::TextBox& txtNroDoc;
    forms::TextBox& txtNombre;
    forms::CheckBox& Chk_Sin_Condominos;
    std::function<void()> mostrarEditor;
    Registro_del_Titular registro;
    // Set while Aceptar only tries the rules: the owner register is left alone and this is set
    // when the owner would have been added to it (or renamed there).
    bool* titularPorRegistrar = nullptr;
};

// Makes the owner (not a company) the titular co-owner of the plate, with 100 % when he is not
// yet among them, and adds him to the owner register (or renames him there, as `registro` says).
void Generar_condómino_Principal(const Condominos_de_Pantalla& p);

// The owner register's part of `Generar_condómino_Principal`: adds the typed owner when missing,
// or writes the typed name over the stored one when `registro` says so.
void Registrar_Titular(const Condominos_de_Pantalla& p);

// Shows the editor again, after the rule's message, until the plate's co-owners keep the rules;
// an owner whose data are incomplete ends it after `Generar_condómino_Principal`'s message.
void Controlar_Condomino(const Condominos_de_Pantalla& p);

// Aceptar's co-owner check before the save's transaction: the rules are tried on the rows and
// their writes undone, so that the save makes them inside its own transaction (Controlar_Condomino
// again, which then needs no editor); when a rule fails, what the rules wrote is kept for the
// clerk, its message shown and the editor opened, until the rules hold. False when the owner's
// data are incomplete (its message was shown): the save has no co-owner rows to make.
bool Probar_Condominos(const Condominos_de_Pantalla& p);

} // namespace registry
