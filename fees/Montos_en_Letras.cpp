#include "fees/Montos_en_Letras.h"

#include "core/Numeros_en_Letras.h"
#include "declarations/Frm_Rendicion_Cuotas_etc.h"
#include "platform/basic/Text.h"

#include <cstdint>

namespace fees {

namespace {

constexpr std::int64_t kUnidadesPorCentavo = basic::Currency::kScale / 100;

std::string Palabras(std::int64_t numero) {
    return core::Numero_en_Letras(std::to_string(numero));
}

} // namespace

std::string Monto_Boleta_Tasa(basic::Currency total) {
    const std::int64_t unidades = total.Units();
    std::int64_t pesos = unidades / basic::Currency::kScale;
    std::int64_t resto = unidades % basic::Currency::kScale;
    if (resto < 0) { // the whole part is the largest whole number not above the amount
        --pesos;
        resto += basic::Currency::kScale;
    }
    // The cents rounded to two decimals, halves to even.
    std::int64_t centavos = resto / kUnidadesPorCentavo;
    const std::int64_t fraccion = resto % kUnidadesPorCentavo;
    if (fraccion * 2 > kUnidadesPorCentavo ||
        (fraccion * 2 == kUnidadesPorCentavo && centavos % 2 == 1)) {
        ++centavos;
    }
    return "Son Pesos: " + Palabras(pesos) + " CON " + std::to_string(centavos) + "/100";
}

std::string Total_en_Letras_Deposito(basic::Currency total) {
    // The deposit slips of the three declarations write their total alike.
    return declarations::Importe_en_Letras(total);
}

} // namespace fees
