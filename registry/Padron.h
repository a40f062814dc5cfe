#pragma once
// What the screens of the roll share when they read a plate's rows and write what the clerk typed:
// a command narrowed to one plate, and the values of the boxes as the roll's columns take them.

#include "core/Frm_Principal.h"
#include "core/Variables_globales.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/data/Value.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kDominioSinForma = "El dominio ingresado no tiene la forma adecuada";
inline constexpr const char* kDadoDeBaja = "El Vehículo ha sido Dado de Baja";
inline constexpr const char* kNoRegistrado = "El Dominio ingresado no se encuentra registrado";
inline constexpr const char* kDeberiaSerNuevo = "Para darlo de alta, debería ser un dominio Nuevo";

// The command executed afresh and narrowed to the plate's rows before anything is read, so that
// looking at a plate, or adding a row to it, never reads the whole table.
data::Recordset& Filas_del_Dominio(core::Program& program, const char* comando,
                                   const data::Value& dominio);
// The vehicle of the roll (`C_Vehiculos`) under the plate, or else under its other plate
// (`Nuevodom`); the recordset is at its end when neither holds it.
data::Recordset& Vehiculo_por_Dominio(core::Program& program, const std::string& dominio);

// What the plate entry's checks make of a plate.
enum class Dominio_Examinado { Rechazado, En_Padron, No_Registrado };
// The plate entry's checks of a plate (trimmed), in their order: a plate of no known form, a
// deregistered plate and an unregistered plate of the old form are refused, each with its message
// (Rechazado); a plate of the roll, as `Dominio` or as `Nuevodom`, is En_Padron (the recordset of
// `C_Vehiculos` stands on its vehicle); an unregistered plate of the current form is No_Registrado.
// The plate entry and the save of a new registration both use them.
Dominio_Examinado Examinar_Dominio(core::Program& program, const std::string& dominio);
// The roll's part of those checks, whatever the plate's form: a plate of the roll (as `Dominio`
// or `Nuevodom`) is En_Padron, a deregistered plate is refused with its message (Rechazado), any
// other is No_Registrado. A new vehicle's old plate gets these alone.
Dominio_Examinado Examinar_en_Padron(core::Program& program, const std::string& dominio);

// A 16-bit whole number of a box, 0 when it holds none.
std::int16_t Entero(const forms::TextBox& caja);
// The number of a box for a numeric column, Null when the box holds none.
data::Value Numero_o_Nulo(const forms::TextBox& caja);
// A date for a date column, Null when there is none.
data::Value Fecha_o_Nula(const std::optional<basic::Date>& fecha);

// The receipt of the debt just generated for the plate, shown modally through `recibo` (nothing
// when there is none) with `Recibo_de_Generacion` set while it is up; `Dominio_Actual` is left on
// the plate.
void Mostrar_Recibo_de_Generacion(core::Program& program, const core::Fabrica_de_Formulario& recibo,
                                  const std::string& dominio);

// No debt stands for the plate: its instalments (up to 6) go, and the fine this operation wrote
// (`multaNueva`, of year `anio` and number `cuota`) or, when it wrote none, the plate's first fine
// of a registration ("A").
void Retirar_Deuda_No_Generada(core::Program& program, const std::string& dominio, bool multaNueva,
                               std::int16_t anio, std::int16_t cuota);

} // namespace registry
