#pragma once
// The weekly stamp-duty declaration: the paid slips of a week gathered into provisional detail
// rows (`Nro_Semana` and `Nro_Boleta` -1) with their count and total and the preview rows, shown
// to the clerk, and on acceptance the closing that numbers the deposit slip A1322, gives the rows
// the declaration's keys, writes its header and deletes the declared slips. A rectification
// gathers the same way after copying the rows of the week's latest declaration, declares only
// what it adds to the amount already declared, and deletes the rows it replaces.
//
// The gathering with its preview rows is one transaction, committed before the preview opens;
// the closing (counter included) is another. Messages are shown only when none is open.
//
//     Generar_DDJJ_Sellos(program, semana, false, fechaHoyRendicion); // the first declaration
//     Generar_DDJJ_Sellos(program, semana, true, fechaHoyRendicion);  // a rectification

#include "declarations/DDJJ_Vehiculos.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Program;
}

namespace stamps {

// Shown (critical, "Error") instead of a declaration with more slips than 32,767 or beyond the
// 255th rectification of a week; nothing is written.
inline constexpr const char* kDDJJExcedida = "La DDJJ excede el máximo admitido";
inline constexpr std::int32_t kMaximoSellosDDJJ = 32767;
inline constexpr int kMaximoRectificativaSellos = 255;

// What a gathering hands to the preview and to the closing.
struct Borrador_Sellos {
    basic::Date vencimiento; // the first working day after the week's last day
    std::int32_t cantidad = 0;
    basic::Currency total;
    std::vector<std::int32_t> boletas; // the slips taken, by number
};

// The week keys of the slips a week declares: its number, "-" and the year of its first day
// ("5-2005"), and the year of its last day when the week ends in the next year.
std::vector<std::string> Claves_Semana(const declarations::Semana& semana);

// The latest declaration of the week (its highest `Rectificativa`); nothing without one.
std::optional<std::int16_t> Ultima_Rectificativa(core::Program& p,
                                                 const declarations::Semana& semana);

// Removes the provisional rows left behind, writes the new ones (the rows of declaration `base`
// first, when there is one, then the week's paid slips in slip order) and the preview rows.
// Nothing (after kDDJJExcedida) beyond the limits of a declaration.
std::optional<Borrador_Sellos> Preparar_DDJJ_Sellos(core::Program& p,
                                                    const declarations::Semana& semana,
                                                    std::optional<std::int16_t> base);

// Closes the gathered declaration: rectification `base` + 1, or the first one without a basis.
// False when the deposit-slip counter could not give a number (its message has been shown);
// nothing is then stored and the provisional rows are gone. A database error rolls everything
// back and goes on to the caller.
bool Cerrar_DDJJ_Sellos(core::Program& p, const declarations::Semana& semana,
                        const Borrador_Sellos& borrador, std::optional<std::int16_t> base,
                        basic::Date fechaReferencia);

// The refused preview: the provisional rows are deleted.
void Descartar_DDJJ_Sellos(core::Program& p);

// The agent's record as the stamp-duty forms print it.
struct Agente_Sellos {
    data::Value nroAgSellos;
    data::Value codDoc;
    data::Value nroDoc;
};
Agente_Sellos Datos_Agente_Sellos(core::Program& p);

// What the deposit slip A1322 of a declaration carries for the interest of a payment date: the
// total to deposit (rounded to the cent, a half cent going up), the barcode text and the total
// in words ("Cero con Cero /100" for nothing).
struct Boleta_A1322 {
    basic::Currency total;
    std::string codigo;
    std::string letras;
};
Boleta_A1322 Boleta_Deposito_Sellos(const declarations::Semana& semana, std::int32_t agente,
                                    std::int32_t nroBoleta, std::int16_t rectificativa,
                                    basic::Currency importe, basic::Currency intereses);

// The whole generation from the declaration screen: the gathering, the preview, and the closing
// or the discard. `rectificativa`: rectify the week's latest declaration. True when the clerk
// answered "Sí" to "¿Cerrar DDJJ?" in the preview.
bool Generar_DDJJ_Sellos(core::Program& p, const declarations::Semana& semana, bool rectificativa,
                         basic::Date fechaReferencia);

} // namespace stamps
