/*
 * Pins down the rules for plates, CUIT numbers and database lookups by running tables of inputs
 * against their expected answers. The plate, character and check digit tests are pure calls on
 * text. The CUIT tests also need a program, because a refusal may show a message that the scripted
 * host must expect beforehand. The lookup tests insert their own rows first, then ask about
 * localities and plates.
 */
#include "core/Validaciones.h"

#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::Tipo_Dominio;

// `tipo` is 2 for three letters and three digits, 1 for M, a space or 0, and six digits, and 0 for
// anything else.
struct CasoDominio {
    const char* texto;
    int tipo;
};

// Outer spaces and lower case are forgiven, inner spaces are not: "  ABC123  " gives 2, "ABC 123"
// gives 0. Ñ counts as a letter, accented vowels do not.
TEST(TipoDominioTest, ClassifiesThePlateForms) {
    const std::vector<CasoDominio> casos = {
        {"abc123", 2},   {"  ABC123  ", 2}, {"ÑAB123", 2},     {"ñab123", 2},   {"ÉAB123", 0},
        {"AB1234", 0},   {"ABC1234", 0},    {"ABC12", 0},      {"ABC12X", 0},   {"A1C123", 0},
        {"m 123456", 1}, {"M0123456", 1},   {" m 123456 ", 1}, {"MA123456", 0}, {"M-123456", 0},
        {"1 123456", 0}, {"M 12345X", 0},   {"M 1234567", 0},  {"M 12345", 0},  {"", 0},
        {"      ", 0},   {"123ABC", 0},     {"ABC 123", 0},    {"ÁBC123", 0},
    };
    for (const CasoDominio& caso : casos) {
        EXPECT_EQ(Tipo_Dominio(caso.texto), caso.tipo) << "\"" << caso.texto << "\"";
    }
}

// These plates get 0 from Tipo_Dominio, so this separate check recognises them, and it is
// stricter: lower case or a leading space refuses the text, while a trailing space passes.
TEST(TipoDominioTest, DigitsFirstFormIsJudgedOnTheTextAsGiven) {
    const std::vector<std::pair<const char*, bool>> casos = {
        {"123ABC", true},   {"123ABC ", true}, {"123ÑAB", true},  {"123abc", false},
        {" 123ABC", false}, {"123AB1", false}, {"12ABCD", false}, {"123ABCD", false},
        {"123AB", false},   {"", false},
    };
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(core::Es_Dominio_Numeros_Letras(texto), esperado) << "\"" << texto << "\"";
    }
}

TEST(CaracteresTest, LettersDigitsAndDigitOnlyTexts) {
    EXPECT_TRUE(core::Es_Letra("A"));
    EXPECT_TRUE(core::Es_Letra("Z"));
    EXPECT_TRUE(core::Es_Letra("Ñ"));
    // Ñ passes in both cases, whereas the plain letters pass in upper case only.
    EXPECT_TRUE(core::Es_Letra("ñ"));
    EXPECT_FALSE(core::Es_Letra("a"));
    EXPECT_FALSE(core::Es_Letra("É"));
    EXPECT_FALSE(core::Es_Letra("1"));
    EXPECT_FALSE(core::Es_Letra(""));
    EXPECT_TRUE(core::Es_Digito("0"));
    EXPECT_TRUE(core::Es_Digito("9"));
    EXPECT_FALSE(core::Es_Digito("A"));
    EXPECT_FALSE(core::Es_Digito(""));

    // Empty text passes because it holds no offending character; a caller that needs at least one
    // digit has to test for that separately.
    EXPECT_TRUE(core::Solo_Digitos(""));
    EXPECT_TRUE(core::Solo_Digitos("0123456789"));
    EXPECT_FALSE(core::Solo_Digitos("12 34"));
    EXPECT_FALSE(core::Solo_Digitos("123a"));
    EXPECT_FALSE(core::Solo_Digitos("-1"));
}

// Weights run 2 to 7 from the right and repeat; the digit is 11 minus the sum's remainder by 11,
// and remainder 0 gives "0". "2012345678" sums to 148, remainder 5, digit 6. "2000000001" sums to
// 12, remainder 1, which would need a two-figure digit, so "*" comes back.
TEST(DigitoVerificadorTest, ModuloElevenOverFifteenPositions) {
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"2012345678", "6"},
        {"2412345678", "1"},
        {"0000000000", "0"},
        {"", "0"},
        // Remainder 1: no digit fits.
        {"2000000001", "*"},
        {"3300000009", "*"},
        // A character that is not a digit counts 0 ("X" stands where "2" stood: 148 - 10).
        {"X012345678", "5"},
        // The first positions weigh 4, 3, 2, 7, 6.
        {"100000000000000", "7"},
        {"000010000000000", "5"},
        // Of a longer text the last fifteen characters count.
        {"9100000000000000", "7"},
    };
    for (const auto& [texto, digito] : casos) {
        EXPECT_EQ(core::Digito_Verificador(texto), digito) << "\"" << texto << "\"";
    }
}

class CuitTest : public testsupport::ProgramTest {};

TEST_F(CuitTest, ValidarAcceptsAndRefusesWithItsMessages) {
    struct Caso {
        const char* cuit;
        const char* mensaje; // nullptr: accepted
    };
    // Eleven zeros would pass the check digit test, since their sum is 0 and their last digit is
    // 0, so they need a refusal of their own. It also wins over the prefix message, as length and
    // non-digit refusals do over the check digit one.
    const std::vector<Caso> casos = {
        {"20123456786", nullptr},
        {"24123456781", nullptr}, // 24 passes although the prefix message leaves it out
        {"27123456780", nullptr}, // remainder 0: check digit 0
        {"30500010912", nullptr},
        {"21123456789", core::kCuitPrefijo},
        {"2012345678", core::kCuitIncompleto},
        {"", core::kCuitIncompleto},
        {"00000000000", core::kCuitNulo},
        {"20123456780", core::kCuitDigito},
        {"20000000019", core::kCuitDigito}, // remainder 1: no digit is right
        {"201234567861", core::kCuitDemasiadoLargo},
        {"2012345678A", core::kCuitNoNumerico},
        {"20 23456786", core::kCuitNoNumerico},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cuit);
        // The host is shared by all cases, so the list is emptied to let the size checks below
        // count this case's messages alone.
        host.ClearMessages();
        if (caso.mensaje != nullptr) {
            host.ExpectMessage(caso.mensaje);
        }
        EXPECT_EQ(core::Validar_CUIT(program(), caso.cuit), caso.mensaje == nullptr);
        host.Verify();
        if (caso.mensaje != nullptr) {
            // ASSERT stops the test here if no message came, before element 0 is read.
            ASSERT_EQ(host.Messages().size(), 1u);
            EXPECT_EQ(host.Messages()[0].text, caso.mensaje);
            EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Exclamation);
            EXPECT_EQ(host.Messages()[0].title, "Error");
        } else {
            EXPECT_TRUE(host.Messages().empty());
        }
    }
}

// Unlike Validar_CUIT, a wrong last digit, a non-digit or an empty text is refused silently; a
// message appears only for a remainder of 1, and then depends on the prefix.
TEST_F(CuitTest, VerificarComparesTheLastDigitAndNamesTheExpectedPrefix) {
    EXPECT_TRUE(core::Verificar_CUIT(program(), "20123456786"));
    EXPECT_FALSE(core::Verificar_CUIT(program(), "20123456780"));
    EXPECT_FALSE(core::Verificar_CUIT(program(), "2012345678A"));
    EXPECT_FALSE(core::Verificar_CUIT(program(), ""));
    EXPECT_TRUE(host.Messages().empty());

    // No digit fits: the clerk is told the prefix the CUIT should have.
    host.ExpectMessage("El Tipo de documento del CUIT ingresado debería ser 23");
    EXPECT_FALSE(core::Verificar_CUIT(program(), "20000000019"));
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].text, "El Tipo de documento del CUIT ingresado debería ser 23");
    EXPECT_EQ(host.Messages()[0].icon, forms::MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages()[0].title, "Error");

    // With the prefix 33 it is refused without a message.
    host.ClearMessages();
    // 3300000009 sums to 45, remainder 1, so this also reaches the case where no digit fits.
    EXPECT_FALSE(core::Verificar_CUIT(program(), "33000000090"));
    EXPECT_TRUE(host.Messages().empty());
}

class LookupsTest : public testsupport::ProgramTest {};

// A postal code can belong to several localities; the first by name decides, and its CodLoc must
// be below 900.
TEST_F(LookupsTest, LocalidadProvincialLooksAtTheAlphabeticallyFirstLocality) {
    const char* insert = "INSERT INTO LOCALIDAD (CodLoc, Nombre, CodPostal, CodSubLoc) "
                         "VALUES (?, ?, ?, 0)";
    // ZAPALA goes in before ALDEA DE AFUERA, so an answer taken in insertion order would be true
    // for 5000 instead of false. Code 5200 sets the same trap the other way round.
    Db().Execute(insert, {10, "ZAPALA", 5000});
    Db().Execute(insert, {950, "ALDEA DE AFUERA", 5000});
    Db().Execute(insert, {20, "BELLA VISTA", 5100});
    Db().Execute(insert, {960, "ZONA EXTERNA", 5200});
    Db().Execute(insert, {30, "ARROYO", 5200});
    Db().Execute(insert, {899, "LIMITE", 5300});
    Db().Execute(insert, {900, "FUERA", 5400});

    EXPECT_FALSE(core::Localidad_Provincial(program(), 5000));
    EXPECT_TRUE(core::Localidad_Provincial(program(), 5100));
    EXPECT_TRUE(core::Localidad_Provincial(program(), 5200));
    // 899 and 900 fix the boundary from both sides; a postal code without rows answers false.
    EXPECT_TRUE(core::Localidad_Provincial(program(), 5300));
    EXPECT_FALSE(core::Localidad_Provincial(program(), 5400));
    EXPECT_FALSE(core::Localidad_Provincial(program(), 9999));
}

// "V" marks the removal in both tables, as CodEstado in the roll and CodMov in the log; "A" and
// "M" do not. Blank text must answer false even though some rows have a null Nuevodom.
TEST_F(LookupsTest, DominioDadoDeBajaByEitherPlateOfTheRollOrTheLog) {
    Db().Execute("INSERT INTO RNAVehiculos (Dominio, Nuevodom, CodEstado) VALUES (?, ?, ?)",
                 {"M 123456", "ABC123", "V"});
    Db().Execute("INSERT INTO RNAVehiculos (Dominio, Nuevodom, CodEstado) VALUES (?, ?, ?)",
                 {"DEF456", nullptr, "A"});
    Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Dominio, Nuevodom, CodMov) "
                 "VALUES (?, ?, ?)",
                 {"GHI789", nullptr, "V"});
    Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Dominio, Nuevodom, CodMov) "
                 "VALUES (?, ?, ?)",
                 {"JKL012", nullptr, "M"});

    const std::vector<std::pair<const char*, bool>> casos = {
        {"M 123456", true}, {"ABC123", true},   {"abc123", true},  {" ABC123 ", true},
        {"GHI789", true},   {"GHI789  ", true}, {"DEF456", false}, {"JKL012", false},
        {"XYZ999", false},  {"", false},        {"   ", false},
    };
    for (const auto& [dominio, baja] : casos) {
        EXPECT_EQ(core::Dominio_Dado_de_Baja(program(), dominio), baja) << "\"" << dominio << "\"";
    }
}

TEST_F(LookupsTest, LookupsLeaveTheEnvironmentsRecordsetAlone) {
    Db().Execute("INSERT INTO LOCALIDAD (CodLoc, Nombre, CodPostal, CodSubLoc) VALUES (1, 'A', "
                 "5000, 0), (2, 'B', 5100, 0)");
    data::Recordset& rs = program().DataEnvironment1().Execute("C_Localidad");
    ASSERT_EQ(rs.RecordCount(), 2);
    // Moving off the first row makes a reset of the cursor visible, since the lookup below
    // concerns the first row's postal code.
    rs.MoveNext();
    EXPECT_TRUE(core::Localidad_Provincial(program(), 5000));
    // The screen walking the localities is still on its second row, unfiltered.
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(rs.Filter(), "");
    EXPECT_EQ(rs.Fields("Nombre").AsText(), "B");
}

} // namespace
