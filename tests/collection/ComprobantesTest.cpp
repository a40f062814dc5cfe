// The voucher of a certificate or plan cancellation, and its lookup in payments, declarations and
// answers, where a voucher stored as text is read as a whole number.

#include "collection/Comprobantes.h"

#include "FaxFixture.h"
#include "engine/Revertir_Pago.h"

#include <gtest/gtest.h>

namespace {

using namespace faxtest;
using collection::Comprobante_Cancelacion_Plan;
using collection::Leer_Comprobante;

// The voucher is the year's digits followed by the number's, without padding: 2005 and 1 give
// 20051. 2025 and 999999 give 2025999999, still under the 32-bit limit of 2147483647, while 9999
// and 999999 pass it and give nothing, as does a negative number.
TEST(Comprobante, PlanVoucherIsTheYearFollowedByTheNumberAsTheUndoSplitsIt) {
    struct Caso {
        std::int64_t anio, nro;
        std::optional<std::int32_t> esperado;
    };
    for (const Caso& c :
         {Caso{2004, 123, 2004123}, Caso{2005, 1, 20051}, Caso{2025, 999999, 2025999999},
          Caso{9999, 999999, std::nullopt}, Caso{2004, -1, std::nullopt}}) {
        EXPECT_EQ(Comprobante_Cancelacion_Plan(c.anio, c.nro), c.esperado) << c.anio << c.nro;
        if (c.esperado) {
            // The undo must arrive at the same voucher from the same year and number, or a
            // cancelled plan's payment could not be found again.
            EXPECT_EQ(
                engine::Pago_a_Deshacer::Cancelacion_Plan("X", static_cast<std::int16_t>(c.anio),
                                                          static_cast<std::int32_t>(c.nro), 999)
                    .nroComprobante,
                *c.esperado);
        }
    }
}

TEST(Comprobante, TypedVoucherIsAWholeNumberWithin32Bits) {
    EXPECT_EQ(Leer_Comprobante("00123"), 123);
    EXPECT_EQ(Leer_Comprobante(" 42 "), 42);
    EXPECT_EQ(Leer_Comprobante("0"), 0);
    // The last value is one more than the largest 32-bit number.
    for (const char* malo : {"", "12,5", "-3", "1a", "2147483648"}) {
        EXPECT_FALSE(Leer_Comprobante(malo)) << malo;
    }
}

class ComprobantesTest : public FaxTest {};

// Of the three declared vouchers only "00123" is the number 123: "123a" is not a whole number, and
// "1234" merely starts with the same digits.
TEST_F(ComprobantesTest, TextVouchersAreComparedAsWholeNumbers) {
    Declarado("C", "00123", 0);
    Declarado("C", "123a", 0);
    Declarado("C", "1234", 0);
    Respuesta(7, 1, "C", "0123", "ABC123", 10, 0, 0, Hoy(), 0);
    Respuesta(7, 2, "C", " ", "ABC123", 10, 0, 0, Hoy(), 0);
    Pago("C", 123, 0);

    EXPECT_EQ(collection::Declarados_del_Comprobante(program(), 123).RecordCount(), 1);
    EXPECT_EQ(collection::Respuestas_del_Comprobante(program(), 123).RecordCount(), 1);
    EXPECT_EQ(collection::Pagos_del_Comprobante(program(), 123).RecordCount(), 1);
    // The answer with a blank voucher must not be taken for voucher 0.
    EXPECT_EQ(collection::Respuestas_del_Comprobante(program(), 0).RecordCount(), 0);
}

} // namespace
