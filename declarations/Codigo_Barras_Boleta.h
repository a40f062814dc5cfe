#pragma once
// The 43 digits of the barcode that the bank and the tax office read on every deposit slip of a
// weekly declaration (vehicle tax A1125, stamp duty A1322, registry fees A1601), and the check
// that refuses to print a slip whose code came out otherwise.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {
class Program;
}

namespace declarations {

// Shown (critical icon, title "Error") instead of a slip whose barcode is not 43 digits: a
// negative amount, a slip number above 99999, a field wider than its place.
inline constexpr const char* kCodigoBarrasInvalido =
    "No se puede imprimir la boleta: el código de barras no tiene 43 dígitos";

// The barcode text: week (2), year of the week's first day (4), agent (6), slip (5),
// rectification (2), amount in cents (8, integer part), interest rounded to the cent half to
// even (8) and total in cents (8): the two amounts before it added, the total to deposit
// (Total_Boleta). Each is padded with zeros on the left. A number wider than its place is
// written in full and a negative one with its minus sign, so the text is then not 43 digits.
std::string Codigo_Barras_Boleta(std::int32_t semana, basic::Date fechaDesde, std::int32_t agente,
                                 std::int32_t boleta, std::int32_t rectificativa,
                                 basic::Currency importe, basic::Currency intereses);

// What a deposit slip has the agent deposit, as its screen shows it, its words say and its
// barcode's last field holds: the declared amount plus the interest at the cent.
basic::Currency Total_Boleta(basic::Currency importe, basic::Currency intereses);

// Exactly 43 decimal digits.
bool Codigo_Barras_Valido(std::string_view codigo);

// What the three deposit slips print from their work table `Tmp_FA1125`, as each screen shows it.
// `Importe` and `Intereses` are the declaration's amount and its interest as stored (four
// decimals); the row carries them at the cent with their total (Total_Boleta), so that the slip
// prints what the screen shows and the barcode holds.
struct Fila_Boleta_Deposito {
    std::string En_Letras;
    std::string Nro_Semana;
    std::string Fecha_Desde;
    std::string Fecha_Hasta;
    data::Value CodDoc;
    data::Value NroDoc;
    std::string Nro_Boleta;
    std::string Rectificativa;
    basic::Currency Importe;
    basic::Currency Intereses;
};

// The picture of the slip's barcode, drawn before the caller's transaction so that a failure's
// message shows with no transaction open; nothing after that message (nothing is printed).
std::optional<std::filesystem::path> Dibujar_Codigo_Boleta(core::Program& program,
                                                           const std::string& codigo);

// Empties `Tmp_FA1125` and writes the slip's one row ("RENTAS") with the barcode picture drawn by
// Dibujar_Codigo_Boleta in its barcode field. Runs inside the caller's transaction.
void Grabar_Boleta_Deposito(core::Program& program, const Fila_Boleta_Deposito& fila,
                            const std::filesystem::path& dibujo);

} // namespace declarations
