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
// Aceptar checks the rows without writing and shows the broken rule's message and the co-owner
// editor until the rules hold; the rules' writes are made once, by the save, inside its
// transaction.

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

// How the screen's save writes its owner to the owner register, with the co-owner rules' writes:
// the vehicle screen adds an owner missing from it (its save writes the typed name with the rest
// of the roll); the transfer screen also writes the typed name over the stored one.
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
};

// The rule the plate's co-owner rows break, as the check finds them.
enum class Regla_Condominos {
    Cumplidas,              // the rows keep the rules
    Titular_Incompleto,     // the owner's row is needed and his data are incomplete
    Empresa_Sin_Condominos, // a company with no co-owner and "Sin Condominos" not ticked
    Un_Solo_Condomino,      // a person's lone co-owner row with a part other than 100
    Suma_Supera_100,        // the parts add up to more than 100
};

// Makes the owner (not a company) the titular co-owner of the plate in the work table, with 100 %
// when he is not yet among them. The owner register is left to the save.
void Generar_condómino_Principal(const Condominos_de_Pantalla& p);

// The check: reads the plate's rows in the work table and says which rule they break, counting
// the owner's row of 100 % that the rules add when he is missing. Writes nothing.
Regla_Condominos Revisar_Condominos(const Condominos_de_Pantalla& p);

// Until the rows pass the check: the broken rule's message and the editor over the work table
// (with the owner's row of 100 % added first where the rules add it), then the check again. False
// when the owner's data are incomplete (its message was shown): the rules have nothing to write.
// Aceptar runs it before the save's transaction.
bool Corregir_Condominos(const Condominos_de_Pantalla& p);

// The button's check after the editor: `Corregir_Condominos`, then the rules' writes on the work
// table (the owner's row where they add it, a person's lone row of 100 % removed). The owner
// register is left to the save.
void Controlar_Condomino(const Condominos_de_Pantalla& p);

// The rules' writes of a save, once inside its transaction, after `Corregir_Condominos` passed:
// those on the work table, and the owner (not a company) added to the owner register, or renamed
// there, as `registro` says.
void Grabar_Reglas_Condominos(const Condominos_de_Pantalla& p);

} // namespace registry
