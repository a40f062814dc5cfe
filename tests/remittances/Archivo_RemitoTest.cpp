// The remittance file's control number and lines, and the reading of the tax office's answer.

#include "remittances/Archivo_Remito.h"

#include <gtest/gtest.h>

namespace {

using namespace remittances;
using basic::DateSerial;

// Checks the text side of the remittance exchange without a screen or a database: strings go in,
// and values or rejection reasons come out. Outgoing lines are turned into weighted sums that make
// up the control number closing the header line. Incoming text is split into lines, its first line
// is compared with the remittance it should answer, and each answer line is read into typed
// fields. Several tests loop over case tables and put the case's text in the failure trace.
TEST(Archivo_Remito, SumasPonderadasYNumeroDeControl) {
    // Each character's code is multiplied by its place, counted from 1: "abc" gives 97 + 2 * 98 +
    // 3 * 99 = 590, and "a b" gives 97 + 3 * 98 = 391. Code 125 still counts, while 126 and 209 do
    // not.
    struct Caso {
        const char* texto;
        std::int64_t suma;
    } casos[] = {
        {"abc", 590},
        {"a b", 391}, // the blank adds nothing but keeps its place
        {"1@1@20/12/2005@ABC123@A@False@@", 34261},
        {"Remito@1@20/12/2005@1234", 16644},
        {"Ñb", 2 * 98}, // "Ñ" (209) adds nothing but keeps its place
        {"~}", 2 * 125},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Suma_Ponderada(c.texto), c.suma);
    }
    const std::string cuatro = Cabecera_Remito_Texto(1, DateSerial(2005, 12, 20), "1234");
    EXPECT_EQ(cuatro, "Remito@1@20/12/2005@1234");
    // The control adds the sums of the request lines and of the header, here 34261 + 16644 =
    // 50905, so a change in either alters it.
    const std::int64_t control = Control_Remito({"1@1@20/12/2005@ABC123@A@False@@"}, cuatro);
    EXPECT_EQ(control, 50905);
    EXPECT_EQ(Linea_Cabecera_Remito(cuatro, control), "Remito@1@20/12/2005@1234@50905@");
    // The high digits are dropped, not the low ones: the result is the remainder of dividing by
    // 1000000000.
    EXPECT_EQ(Nueve_Digitos(1234567890123), 567890123);
    EXPECT_EQ(Nombre_Archivo_Remito(7, "1234"), "Remito_7_Agente_1234.txt");
}

TEST(Archivo_Remito, LasLineasTerminanEnCrLfOEnUnCrSolo) {
    // "\r\n" is one break, so it leaves no blank line between "a" and "b", and the final break
    // does not open a fourth, empty line. A blank line in the middle is kept, which preserves line
    // numbering.
    EXPECT_EQ(Partir_Lineas("a\r\nb\rc\r\n"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Partir_Lineas("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(Partir_Lineas("").empty());
}

TEST(Archivo_Remito, LaLineaDeRespuestaSeLeeCampoPorCampo) {
    // Blanks around the fields are dropped, amounts use a decimal comma, and kind "K" is stored as
    // "P". The voucher is kept both as text with its zeros, "000123", and as the number 123.
    const auto r =
        Leer_Linea_Respuesta("x@3@ ABC123 @ K @ 000123 @1500,5@12,25@0@10/01/2006@ True @4@");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nro_orden, 3);
    EXPECT_EQ(r->Dominio, "ABC123");
    EXPECT_EQ(r->Tipo_Respuesta, "P");
    EXPECT_EQ(r->NroComprobante, "000123");
    EXPECT_EQ(r->Comprobante, 123);
    // Currency units are ten-thousandths: 1500,5 becomes 15005000.
    EXPECT_EQ(r->Impuesto, basic::Currency::FromUnits(15005000));
    EXPECT_EQ(r->Interes_Plan_Cuotas, basic::Currency::FromUnits(122500));
    EXPECT_EQ(r->FechaVto, DateSerial(2006, 1, 10));
    EXPECT_TRUE(r->Inexistencia_Deuda);
    EXPECT_EQ(r->Cuota, 4);

    // Only the exact spelling "True" sets the flag; "true" and "TRUE" are read as false without
    // rejecting the line. An instalment that is empty or lacks its closing "@" becomes 0.
    struct Caso {
        const char* linea;
        bool inexistencia;
        int cuota;
        const char* tipo;
        bool conVto;
    } casos[] = {
        {"x@1@A@C@5@1@0@0@01/01/2006@true@3", false, 0, "C", true}, // "3" without its "@"
        {"x@1@A@M@5@1@0@0@01/01/2006@TRUE@3@", false, 3, "P", true},
        {"x@1@A@X@5@1@0@0@01/01/2006@True@", true, 0, "X", false}, // other kinds: no due date
        {"x@1@A@X@5@1@0@0@@False@@", false, 0, "X", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        const auto l = Leer_Linea_Respuesta(c.linea);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->Inexistencia_Deuda, c.inexistencia);
        EXPECT_EQ(l->Cuota, c.cuota);
        EXPECT_EQ(l->Tipo_Respuesta, c.tipo);
        EXPECT_EQ(l->FechaVto.has_value(), c.conVto);
    }
}

TEST(Archivo_Remito, UnaLineaDeRespuestaMalFormadaNoSeLee) {
    // An empty due date is refused here for kind "C", though the same gap is accepted for kind "X"
    // in the test above.
    for (const char* linea : {
             "",                                      // a blank line
             "x@1@A@C@5@1@0@0@01/01/2006@",           // fewer than ten "@"
             "x@uno@A@C@5@1@0@0@01/01/2006@True@",    // order number
             "x@40000@A@C@5@1@0@0@01/01/2006@True@",  // beyond 16 bits
             "x@1@A@C@@1@0@0@01/01/2006@True@",       // empty voucher
             "x@1@A@C@12A@1@0@0@01/01/2006@True@",    // voucher not a number
             "x@1@A@C@5@uno@0@0@01/01/2006@True@",    // amount
             "x@1@A@C@5@1@0@0@@True@",                // a certificate without due date
             "x@1@A@P@5@1@0@0@31/02/2006@True@",      // a date that does not exist
             "x@1@A@C@5@1@0@0@01/01/2006@True@tres@", // instalment
         }) {
        SCOPED_TRACE(linea);
        EXPECT_FALSE(Leer_Linea_Respuesta(linea));
    }
}

TEST(Archivo_Remito, LaPrimeraLineaSeControlaCampoPorCampoEnSuOrden) {
    using M = Rechazo_Respuesta::Motivo;
    const basic::Date hoy = DateSerial(2005, 12, 22);
    const basic::Date fecha = DateSerial(2005, 12, 20);
    // Several lines carry two errors to fix the order of the checks: remittance 2 with agent 9999
    // reports the remittance, agent 9999 with a wrong date reports the agent, and a wrong
    // remittance date is reported before an issue date in the future. An issue date equal to `hoy`
    // is accepted.
    struct Caso {
        const char* linea;
        std::optional<M> motivo;
        int linea_error;
    } casos[] = {
        {"Respuesta_Remito 1@1234@0@20/12/2005@20/12/2005@21/12/2005@", std::nullopt, 0},
        {"Respuesta_Remito_1@1234@0@20/12/2005@20/12/2005@22/12/2005@resto", std::nullopt, 0},
        {"respuesta_Remito 1@1234@0@20/12/2005@20/12/2005@21/12/2005@", M::Formato, 0},
        {"Respuesta_Remito 1@1234@0@20/12/2005@20/12/2005@21/12/2005", M::Formato, 0},
        {"Respuesta_Remito 2@9999@0@20/12/2005@20/12/2005@21/12/2005@", M::Otro_Remito, 0},
        {"Respuesta_Remito 1@9999@0@19/12/2005@20/12/2005@21/12/2005@", M::Otro_Agente, 0},
        {"Respuesta_Remito 1@1234@0@19/12/2005@20/12/2005@23/12/2005@", M::Fecha_Remito, 0},
        {"Respuesta_Remito 1@1234@0@20/12/2005@xx@21/12/2005@", M::Formato, 1},
        {"Respuesta_Remito 1@1234@0@20/12/2005@20/12/2005@23/12/2005@", M::Futuro, 0},
        {"Respuesta_Remito 1@1234@9999999999@20/12/2005@20/12/2005@21/12/2005@", M::Formato, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        const Lectura_Cabecera l = Leer_Cabecera_Respuesta({c.linea}, 1, 1234, fecha, hoy);
        if (!c.motivo) {
            ASSERT_TRUE(l.cabecera);
            EXPECT_EQ(l.cabecera->Nro_Remito, 1);
            continue;
        }
        ASSERT_TRUE(l.rechazo);
        EXPECT_EQ(l.rechazo->motivo, *c.motivo);
        EXPECT_EQ(l.rechazo->linea, c.linea_error);
    }
    EXPECT_EQ(Mensaje_Rechazo({M::Futuro, 0, DateSerial(2005, 12, 23)}),
              "El Archivo elegido parece haber sido emitido en el Futuro (Fecha de emision del "
              "diskette = 23/12/2005)");
    EXPECT_EQ(Mensaje_Rechazo({M::Formato, 3, {}}),
              "El Archivo elegido no tiene el formato correcto\r\n(línea 3)");
}

// The first line is passed in but left out of `esperado`, so the control covers only the lines
// after it.
TEST(Archivo_Remito, ElControlDeLaRespuestaSumaEn64BitsYGuardaNueveDigitos) {
    // Enough long lines to pass the 32-bit range: the sum keeps going and only its last nine
    // digits count.
    std::vector<std::string> lineas{"Respuesta_Remito 1@"};
    std::int64_t esperado = 0;
    // One such line weighs 122 * 3000 * 3001 / 2 = 549183000, so eight already exceed 32 bits. The
    // 600 lines total 329509800000, which is kept as 509800000.
    const std::string larga(3000, 'z');
    for (int i = 0; i < 600; ++i) {
        lineas.push_back(larga);
        esperado += Suma_Ponderada_Bytes(larga);
    }
    ASSERT_GT(esperado, std::int64_t{1} << 32);
    EXPECT_EQ(Control_Respuesta(lineas), esperado % 1000000000);
}

} // namespace
