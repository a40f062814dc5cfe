/*
 * Builds the digit string of a deposit slip's barcode, checks it, and stores the slip's printable
 * row. The string is made first and must pass the 43-digit check; its picture is then drawn, and
 * that picture's path goes into the work table with the slip's texts and amounts. An oversized or
 * negative number is never cut to fit, so it shows up as a wrong length or a stray sign in the
 * check.
 */
#include "declarations/Codigo_Barras_Boleta.h"

#include "core/Con_Cristal.h"
#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/data/Recordset.h"

#include <algorithm>
#include <cstdlib>

namespace declarations {

namespace {

// The number in decimal, zeros on the left up to the width; a minus sign before the digits.
std::string Rellenar(std::int64_t numero, std::size_t ancho) {
    std::string digitos = std::to_string(numero < 0 ? -numero : numero);
    if (digitos.size() < ancho) {
        digitos.insert(0, ancho - digitos.size(), '0');
    }
    // The sign comes on top of the width: -5 at width 2 gives "-05", three characters.
    return numero < 0 ? "-" + digitos : digitos;
}

// Cents of an amount, its integer part (Int floors, as the slips always did).
std::int64_t Centavos(basic::Currency monto) {
    // 12.349 becomes 1234.9, floored to 1234; Units() counts in steps of 1/kScale, so the division
    // leaves whole cents.
    return basic::Int(monto * 100).Units() / basic::Currency::kScale;
}

} // namespace

std::string Codigo_Barras_Boleta(std::int32_t semana, basic::Date fechaDesde, std::int32_t agente,
                                 std::int32_t boleta, std::int32_t rectificativa,
                                 basic::Currency importe, basic::Currency intereses) {
    const std::int64_t centavosImporte = Centavos(importe);
    const std::int64_t centavosIntereses = Centavos(basic::RoundToCent(intereses));
    // Amount 100.50 and interest 1.25 end the code with 00010050, 00000125 and 00010175.
    return Rellenar(semana, 2) + Rellenar(basic::Year(fechaDesde), 4) + Rellenar(agente, 6) +
           Rellenar(boleta, 5) + Rellenar(rectificativa, 2) + Rellenar(centavosImporte, 8) +
           Rellenar(centavosIntereses, 8) + Rellenar(centavosImporte + centavosIntereses, 8);
}

basic::Currency Total_Boleta(basic::Currency importe, basic::Currency intereses) {
    return basic::SumOfCents({importe, intereses});
}

bool Codigo_Barras_Valido(std::string_view codigo) {
    return codigo.size() == 43 &&
           std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::filesystem::path> Dibujar_Codigo_Boleta(core::Program& program,
                                                           const std::string& codigo) {
    return core::Dibujar_Codigo_Barras(program, codigo);
}

void Grabar_Boleta_Deposito(core::Program& program, const Fila_Boleta_Deposito& fila,
                            const std::filesystem::path& dibujo) {
    using data::Value;
    // The table is emptied first so that it holds this slip's row alone.
    program.DataEnvironment1().OpenConnection().Execute("DELETE FROM Tmp_FA1125");
    data::Recordset& tmp = core::Reejecutar(program, "C_Tmp_FA1125");
    tmp.AddNew();
    tmp["Cartel1"] = Value("RENTAS");
    tmp["En_Letras"] = Value(fila.En_Letras);
    tmp["Nro_Semana"] = Value(fila.Nro_Semana);
    tmp["FECHA_DESDE"] = Value(fila.Fecha_Desde);
    tmp["FECHA_HASTA"] = Value(fila.Fecha_Hasta);
    tmp["CodDoc"] = fila.CodDoc;
    tmp["NroDoc"] = fila.NroDoc;
    tmp["Nro_Boleta"] = Value(fila.Nro_Boleta);
    tmp["rectificativa"] = Value(fila.Rectificativa);
    tmp["Importe"] = Value(basic::RoundToCent(fila.Importe));
    tmp["Intereses"] = Value(basic::RoundToCent(fila.Intereses));
    tmp["Total"] = Value(Total_Boleta(fila.Importe, fila.Intereses));
    // The picture must be set before Update, while the new row is still being edited.
    core::Guardar_Imagen_en_Campo(dibujo, tmp["codbar"]);
    tmp.Update();
    tmp.Close();
}

} // namespace declarations
