#include "declarations/Codigo_Barras_Boleta.h"

#include "platform/basic/Conversion.h"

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
    return numero < 0 ? "-" + digitos : digitos;
}

// Cents of an amount, its integer part (Int floors, as the slips always did).
std::int64_t Centavos(basic::Currency monto) {
    return basic::Int(monto * 100).Units() / basic::Currency::kScale;
}

} // namespace

std::string Codigo_Barras_Boleta(std::int32_t semana, basic::Date fechaDesde, std::int32_t agente,
                                 std::int32_t boleta, std::int32_t rectificativa,
                                 basic::Currency importe, basic::Currency intereses,
                                 basic::Currency total) {
    return Rellenar(semana, 2) + Rellenar(basic::Year(fechaDesde), 4) + Rellenar(agente, 6) +
           Rellenar(boleta, 5) + Rellenar(rectificativa, 2) + Rellenar(Centavos(importe), 8) +
           Rellenar(Centavos(basic::Round(intereses, 2)), 8) + Rellenar(Centavos(total), 8);
}

bool Codigo_Barras_Valido(std::string_view codigo) {
    return codigo.size() == 43 &&
           std::all_of(codigo.begin(), codigo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace declarations
