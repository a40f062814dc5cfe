#pragma once
// The fine for late formal duties: a debt row of `RNADeuda` whose instalment number (`Cuota`) is
// 21 or more, numbered per plate and year. `Generar_e_Imprimir_Multa` adds a new fine and prints
// it, or prints again a fine that already exists; the printout is the report "Multa", fed by the
// one-row work table `Tmp_Multa`, and its preview is kept in `Ventana_Multa`.

#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <string>

namespace engine {

// The first instalment number (`Cuota`) of a fine; the year's instalments are numbered below it.
constexpr int kPrimeraMulta = 21;

// The next free fine number of the plate in that year: one more than the highest number among
// the plate's fines of the year still owed (`RNADeuda`), paid and not yet declared (`RNAPagos`)
// and declared (`RNA_DDJJ_Detalle`, kind "M"); 21 when there is none.
std::int16_t Proxima_Cuota_Multa(core::Program& program, const std::string& dominio,
                                 std::int16_t anio);

// The amount in words as the fine prints it: the pesos, and when there are cents, " con ", the
// cents and " /100" (150,50 gives "CIENTO CINCUENTA con CINCUENTA /100").
std::string Importe_en_Letras(basic::Currency importe);

// What became of a fine. `grabada`: the fine stands in `RNADeuda` (a new one was written, the one
// to reprint was found); `impresa`: its printout opened in the preview window (`Ventana_Multa`).
struct Resultado_Multa {
    bool grabada = false;
    bool impresa = false;
    explicit operator bool() const { return grabada && impresa; }
};

// A new fine (`nueva`) or the reprint of fine `cuota` of year `anio` of the plate, as part of the
// clerk's action of moment `momento`.
//
// A new fine takes the moment's year and the next free number, the amount of `Parametros` code 2
// and both due dates equal to `vencimiento`; should a fine of the plate with that number and year
// still stand, it is logged to `RNAOperaciones_Deuda` with `CodMov` "V" (the moment's date and
// time) and replaced. A reprint stores `vencimiento` as the fine's second due date when it differs.
// The owner's document, name, engine number and model year are printed as given; the make and
// model come from `RNAMarMod` ("****" for make code 0).
//
// A setting, make, model or fine that cannot be found is reported in an error box and nothing is
// written or printed. The fine's rows and the work table are written together, before the
// printout; a printout that could not be made has been reported and leaves the fine written.
[[nodiscard]] Resultado_Multa Generar_e_Imprimir_Multa(
    core::Program& program, const core::Momento& momento, const std::string& dominio, bool nueva,
    basic::Date vencimiento, std::int16_t codDoc, std::int32_t nroDoc, const std::string& nombre,
    const std::string& nroMotor, std::int16_t modAnio, const std::string& Marca_generacion,
    std::int16_t codMar, std::int16_t codMod, std::int16_t cuota, std::int16_t anio);

// The writing half of Generar_e_Imprimir_Multa, with the same arguments and failures: the fine's
// rows and the work table of its printout, nothing printed (`impresa` stays false). A caller
// whose other writes stand or fall with the fine prints it with Imprimir_Multa once they are over.
[[nodiscard]] Resultado_Multa
Grabar_Multa(core::Program& program, const core::Momento& momento, const std::string& dominio,
             bool nueva, basic::Date vencimiento, std::int16_t codDoc, std::int32_t nroDoc,
             const std::string& nombre, const std::string& nroMotor, std::int16_t modAnio,
             const std::string& Marca_generacion, std::int16_t codMar, std::int16_t codMod,
             std::int16_t cuota, std::int16_t anio);

// Prints the fine that Grabar_Multa laid into the work table; true when its preview opened.
bool Imprimir_Multa(core::Program& program);

// The preview's caption and the template of the fine.
inline constexpr const char* kTituloMulta =
    "Impresión de la Multa por Infracción a los Deberes Formales";
inline constexpr const char* kReporteMulta = "Multa.rpt";

} // namespace engine
