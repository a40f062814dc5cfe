/*
 * Builds and parses voucher numbers and opens the recordsets that carry them. Both number
 * functions return nothing rather than a truncated value, so the lookups can take a plain 32-bit
 * number. Each lookup runs its query again and returns a reference the caller can walk.
 */
#include "collection/Comprobantes.h"

#include "engine/Revertir_Pago.h"
#include "platform/basic/Text.h"

#include <charconv>
#include <limits>
#include <string>

namespace collection {

namespace {

constexpr std::int64_t kMayorComprobante = std::numeric_limits<std::int32_t>::max();

} // namespace

std::optional<std::int32_t> Comprobante_Cancelacion_Plan(std::int64_t resolAnio,
                                                         std::int64_t resolNro) {
    // Tested before the casts below, which would otherwise turn a large year or number into a
    // different one.
    if (resolAnio < 0 || resolNro < 0 || resolAnio > std::numeric_limits<std::int16_t>::max() ||
        resolNro > kMayorComprobante) {
        return std::nullopt;
    }
    // The same digits the undo of a payment splits back into year and number.
    const engine::Pago_a_Deshacer pago = engine::Pago_a_Deshacer::Cancelacion_Plan(
        "", static_cast<std::int16_t>(resolAnio), static_cast<std::int32_t>(resolNro), 0);
    // Parts that fit alone may join into too long a number: 2004 and 123456 give 2004123456, which
    // passes; 2004 and 1234567 do not.
    if (!pago.nroComprobante || *pago.nroComprobante > kMayorComprobante) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*pago.nroComprobante);
}

std::optional<std::int32_t> Leer_Comprobante(std::string_view texto) {
    const std::string limpio = basic::Trim(texto);
    // Also rules out a minus sign, which from_chars would accept.
    if (limpio.empty() || limpio.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    std::int64_t valor = 0;
    const auto [fin, error] = std::from_chars(limpio.data(), limpio.data() + limpio.size(), valor);
    // Text beyond 64 bits comes back as an error; the last test stops smaller excesses such as
    // 2147483648.
    if (error != std::errc() || fin != limpio.data() + limpio.size() || valor > kMayorComprobante) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(valor);
}

data::Recordset& Pagos_del_Comprobante(core::Program& program, std::int32_t comprobante) {
    data::Recordset& rs = core::Reejecutar(program, "C_Pagos");
    rs.SetFilter("NroComprobante = ?", {data::Value(comprobante)});
    return rs;
}

data::Recordset& Declarados_del_Comprobante(core::Program& program, std::int32_t comprobante) {
    return core::Reejecutar(program, "C_DDJJ_Detalle_Comprobante", {data::Value(comprobante)});
}

// The voucher is a query parameter, so the payments query can still set its own filter on the
// answer's kind.
data::Recordset& Respuestas_del_Comprobante(core::Program& program, std::int32_t comprobante) {
    return core::Reejecutar(program, "C_Remitos_Respondidos_Comprobante",
                            {data::Value(comprobante)});
}

} // namespace collection
