// The shared input rules: key filters, the strict reading of numbers and amounts, the year box
// and the amount group, on a small form of their own.

#include "registry/Reglas_de_Ingreso.h"

#include "RegistryFixture.h"
#include "platform/forms/Text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace registrytest;
using registry::Leer_Entero;
using registry::Leer_Importe;

// Checks the input rules on a form with four text boxes and a total label, without any of the
// registry's screens. The key filters are tried first as plain functions, then attached to boxes
// that receive typed and pasted text. The year and amount rules act when the focus moves, so those
// cases set a text, move the focus and look at what the boxes, the total and the messages became.
// Any message a case provokes must be announced to the host before the focus moves.
class Frm_Prueba : public forms::Form {
public:
    explicit Frm_Prueba(forms::Host& host) : Form(host, "Frm_Prueba") {}
    forms::TextBox txtA{*this, "txtA"};
    forms::TextBox txtB{*this, "txtB"};
    forms::TextBox txtC{*this, "txtC"};
    forms::TextBox txtOtra{*this, "txtOtra"};
    forms::Label Lbl_Total{*this, "Lbl_Total"};
};

class ReglasTest : public RegistryTest {
protected:
    // The form is already showing when a case begins, since the rules depend on focus moving
    // between its boxes.
    ReglasTest() { form.Show(); }
    Frm_Prueba form{host};
};

TEST(Filtros, KeysPassAreChangedOrAreDiscarded) {
    // One key and what each filter makes of it: the same code when it passes, another when it is
    // changed, 0 when it is discarded.
    struct Caso {
        int tecla, digitos, mayusculas, decimal, decimalConMenos;
    };
    // For the decimal filter a point becomes a comma, and the minus passes only when negatives are
    // allowed. The upper-case filter discards none of these keys and changes just the letters.
    const Caso casos[] = {
        {'7', '7', '7', '7', '7'},
        {forms::vbKeyBack, forms::vbKeyBack, forms::vbKeyBack, forms::vbKeyBack, forms::vbKeyBack},
        {'a', 0, 'A', 0, 0},
        {U'ñ', 0, U'Ñ', 0, 0},
        {' ', 0, ' ', 0, 0},
        {'.', 0, '.', ',', ','},
        {',', 0, ',', ',', ','},
        {'-', 0, '-', 0, '-'},
        {forms::vbKeyReturn, 0, forms::vbKeyReturn, 0, 0},
        // Escape reaches the form's way out from every box.
        {forms::vbKeyEscape, forms::vbKeyEscape, forms::vbKeyEscape, forms::vbKeyEscape,
         forms::vbKeyEscape},
        {3, 0, 3, 0, 0},   // copy
        {22, 0, 22, 0, 0}, // paste
        {24, 0, 24, 0, 0}, // cut
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(registry::Tecla_Solo_Digitos(c.tecla), c.digitos) << c.tecla;
        EXPECT_EQ(registry::Tecla_Mayusculas(c.tecla), c.mayusculas) << c.tecla;
        EXPECT_EQ(registry::Tecla_Decimal(c.tecla), c.decimal) << c.tecla;
        EXPECT_EQ(registry::Tecla_Decimal(c.tecla, true), c.decimalConMenos) << c.tecla;
    }
}

TEST_F(ReglasTest, FiltersActOnWhatIsTypedAndHandTheRestToTheScreen) {
    std::vector<int> propias;
    // The screen's own handler runs after the filter, so it receives 'A' where the clerk typed
    // 'a'.
    registry::Filtro_Mayusculas(form.txtA, [&propias](int& k) { propias.push_back(k); });
    registry::Filtro_Decimal(form.txtB);
    registry::Filtro_Decimal(form.txtC, true);
    registry::Filtro_Solo_Digitos(form.txtOtra);

    ft::Type(form.txtA, "abc ñ1");
    EXPECT_EQ(form.txtA.Text(), "ABC Ñ1");
    EXPECT_EQ(propias, (std::vector<int>{'A', 'B', 'C', ' ', U'Ñ', '1'}));
    // The minus is dropped and the point becomes a comma, hence "12,5"; the box that allows
    // negatives keeps the sign.
    ft::Type(form.txtB, "-12.5");
    EXPECT_EQ(form.txtB.Text(), "12,5");
    ft::Type(form.txtC, "-12.5");
    EXPECT_EQ(form.txtC.Text(), "-12,5");
    ft::Type(form.txtOtra, "7a .-8");
    EXPECT_EQ(form.txtOtra.Text(), "78");
}

TEST_F(ReglasTest, PastedTextGoesThroughTheRuleAsIfTyped) {
    registry::Filtro_Solo_Digitos(form.txtA);
    registry::Filtro_Mayusculas(form.txtB);
    registry::Filtro_Decimal(form.txtC);
    registry::Filtro_Decimal(form.txtOtra, true);
    struct Caso {
        forms::TextBox& caja;
        const char* texto;
        const char* queda;
    };
    // The filters judge single characters, not the whole number: "1.234,5" turns into "1,234,5",
    // which is no valid amount. Refusing such a text is left to the strict reading.
    const Caso casos[] = {
        {form.txtA, "12.345.678", "12345678"},
        {form.txtA, "7a -8", "78"},
        {form.txtA, "-", ""},
        {form.txtB, "abc ñ1", "ABC Ñ1"},
        {form.txtC, "-100", "100"},
        {form.txtC, "1.234,5", "1,234,5"},
        {form.txtC, "$ 12,50", "12,50"},
        {form.txtOtra, "-12.5", "-12,5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caja.Name()) + " " + c.texto);
        // The box is emptied before typing and again before pasting, so both ways start alike and
        // must end alike.
        c.caja.SetText("");
        ft::Type(c.caja, c.texto);
        EXPECT_EQ(c.caja.Text(), c.queda);
        c.caja.SetText("");
        ft::Paste(c.caja, c.texto);
        EXPECT_EQ(c.caja.Text(), c.queda);
    }
    // A paste replaces the selection; line breaks are left out, MaxLength cuts the rest, and a
    // paste of which nothing passes leaves the box (and its selection) as it was.
    form.txtA.SetText("1999");
    form.txtA.SetMaxLength(6);
    // Selects "99" in "1999", so "1" and the last "9" stay. The paste reduces to "234567", but
    // with two characters kept and a limit of 6 only "2345" fits, which gives "123459".
    form.txtA.UserSelect(1, 2);
    ft::Paste(form.txtA, "23\r\n4567");
    EXPECT_EQ(form.txtA.Text(), "123459");
    form.txtA.UserSelect(0, 6);
    ft::Paste(form.txtA, "-");
    EXPECT_EQ(form.txtA.Text(), "123459");
}

TEST(LecturaEstricta, ReadsOnlyWellFormedSpanishNumbers) {
    // An empty amount means that the text must be refused; the flag says whether a minus is
    // allowed.
    struct Caso {
        const char* texto;
        bool negativo;
        std::optional<double> importe;
    };
    // Points are accepted only as thousands separators in complete groups of three, and the comma
    // marks the decimals. So "1.234,50" is 1234.5, while "12.5" and "1234.567" are refused instead
    // of being guessed at. Twenty nines are too large and are refused as well.
    const Caso casos[] = {
        {"1.234,50", false, 1234.5},
        {"1234,5", false, 1234.5},
        {" 10 ", false, 10},
        {"1.234.567,89", false, 1234567.89},
        {",5", false, 0.5},
        {"7,", false, 7},
        {"0,00", false, 0},
        {"-5", true, -5},
        {"-1.000,25", true, -1000.25},
        {"-5", false, std::nullopt},
        {"5-", true, std::nullopt},
        {"1,2,3", false, std::nullopt},
        {"12.5", false, std::nullopt},
        {"1.23,4", false, std::nullopt},
        {".123", false, std::nullopt},
        {"1234.567", false, std::nullopt},
        {"", false, std::nullopt},
        {"-", true, std::nullopt},
        {"abc", false, std::nullopt},
        {"1 234", false, std::nullopt},
        {"$ 10", false, std::nullopt},
        {"99999999999999999999", false, std::nullopt},
    };
    for (const Caso& c : casos) {
        const std::optional<basic::Currency> leido = Leer_Importe(c.texto, c.negativo);
        // Has to stop the test on a mismatch, because the expected amount is dereferenced below
        // whenever something was read.
        ASSERT_EQ(leido.has_value(), c.importe.has_value()) << c.texto;
        if (leido) {
            EXPECT_EQ(*leido, basic::Currency::FromDouble(*c.importe)) << c.texto;
        }
    }
    // Whole numbers follow the same grouping: "2.005" is 2005. Leading zeros are harmless, while
    // decimals, a minus or too many digits give no value.
    EXPECT_EQ(Leer_Entero("2.005"), 2005);
    EXPECT_EQ(Leer_Entero("0019"), 19);
    EXPECT_EQ(Leer_Entero("19,5"), std::nullopt);
    EXPECT_EQ(Leer_Entero("-19"), std::nullopt);
    EXPECT_EQ(Leer_Entero("99999999999999999999"), std::nullopt);
}

TEST_F(ReglasTest, YearBoxCompletesTwoDigitsAndRefusesTheFuture) {
    struct Caso {
        const char* escrito;
        const char* queda;
        bool aceptado;
    };
    // An empty box becomes 2000. One or two digits up to 19 fall in the 2000s and from 20 on in
    // the 1900s: "19" gives 2019, "20" gives 1920. Anything else must lie between 1900 and the
    // current year. The last text has a letter O in place of the zero.
    const Caso casos[] = {
        {"", "2000", true},      {"5", "2005", true},     {"19", "2019", true},
        {"20", "1920", true},    {"99", "1999", true},    {"100", "100", false},
        {"1899", "1899", false}, {"1900", "1900", true},  {"2025", "2025", true},
        {"2026", "2026", false}, {"19,5", "19,5", false}, {"2O25", "2O25", false},
    };
    int propios = 0;
    registry::Regla_Anio(program(), form.txtA, {.luego = [&propios] { ++propios; }});
    // The next year is refused in November and in December alike.
    for (const basic::Date hoy :
         {basic::DateSerial(2025, 11, 14), basic::DateSerial(2025, 12, 31)}) {
        Hoy_Es(hoy);
        for (const Caso& c : casos) {
            // The box must have the focus first, because the rule is applied when it is left.
            ft::Focus(form.txtA);
            form.txtA.SetText(c.escrito); // as if pasted: the rule does not rely on the filter
            // The counter runs on through both dates and all the cases, so only its increase is
            // compared: one for an accepted year, none for a refused one.
            const int antes = propios;
            if (!c.aceptado) {
                host.ExpectMessage(registry::kAnioIncorrecto);
            }
            ft::Focus(form.txtOtra);
            EXPECT_EQ(form.txtA.Text(), c.queda) << c.escrito;
            EXPECT_EQ(propios - antes, c.aceptado ? 1 : 0) << c.escrito;
            if (!c.aceptado) {
                EXPECT_EQ(host.Messages().back().title, "error");
                EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
                // A refused year takes the focus back with its whole text selected, so that typing
                // replaces it.
                EXPECT_EQ(form.ActiveControl(), &form.txtA) << c.escrito;
                EXPECT_EQ(form.txtA.SelLength(), forms::CharCount(c.queda)) << c.escrito;
            }
        }
    }
}

TEST_F(ReglasTest, AnEmptyYearBoxMayStartAsTheCurrentYear) {
    Hoy_Es(basic::DateSerial(2025, 12, 20));
    // Without this option an empty box would become 2000, as in the cases above; with it, the year
    // of the date just set is used.
    registry::Regla_Anio(program(), form.txtA, {.vacioEsAnioActual = true});
    ft::Focus(form.txtA);
    ft::Focus(form.txtOtra);
    EXPECT_EQ(form.txtA.Text(), "2025");
}

TEST_F(ReglasTest, AmountGroupWritesItsBoxesAndTotal) {
    // Financing interest and late interest become "0,00" when empty; the tax stays empty.
    registry::Grupo_Importes grupo(
        program(),
        {{&form.txtA, true, false}, {&form.txtB, true, true}, {&form.txtC, false, false}},
        form.Lbl_Total);
    ft::Type(form.txtA, "10");
    ft::Type(form.txtC, "1234,5");
    // Leaving one box rewrites the whole group: txtB was never entered and still becomes "0,00".
    // The total is 10 + 1234,5 = 1244,5.
    ft::Focus(form.txtOtra);
    EXPECT_EQ(form.txtA.Text(), "10,00");
    EXPECT_EQ(form.txtB.Text(), "0,00");
    EXPECT_EQ(form.txtC.Text(), "1.234,50");
    EXPECT_EQ(form.Lbl_Total.Caption(), "1.244,50");

    // The group's own format reads back; an empty tax box stays empty and counts 0; the late
    // interest may be negative.
    form.txtC.SetText("");
    form.txtB.SetText("-0,5");
    // The focus is already outside the group, so it goes in and out again to have the changed
    // texts read. The total is then 10 - 0,5 = 9,5.
    ft::Focus(form.txtA);
    ft::Focus(form.txtOtra);
    EXPECT_EQ(form.txtA.Text(), "10,00");
    EXPECT_EQ(form.txtB.Text(), "-0,50");
    EXPECT_EQ(form.txtC.Text(), "");
    EXPECT_EQ(form.Lbl_Total.Caption(), "9,50");
    EXPECT_EQ(grupo.Total(), basic::Currency::FromDouble(9.5));
}

TEST_F(ReglasTest, AMalformedAmountIsRefusedAndNothingIsSummed) {
    registry::Grupo_Importes grupo(
        program(), {{&form.txtA, true, false}, {&form.txtB, false, false}}, form.Lbl_Total);
    ft::Focus(form.txtB);
    EXPECT_EQ(form.Lbl_Total.Caption(), "0,00");
    for (const char* malo : {"1,2,3", "-5", "12.5", "5-"}) {
        // A valid amount is set next to the bad one on every pass, to see whether it gets
        // rewritten.
        form.txtA.SetText("10");
        form.txtB.SetText(malo);
        host.ExpectMessage(registry::kImporteIncorrecto);
        ft::Focus(form.txtOtra);
        EXPECT_EQ(host.Messages().back().title, "Error");
        EXPECT_EQ(form.ActiveControl(), &form.txtB) << malo;
        // Still "10" and not "10,00": when one box is refused, the valid ones are not formatted
        // either.
        EXPECT_EQ(form.txtA.Text(), "10") << malo;
        EXPECT_EQ(form.txtB.Text(), malo);
        EXPECT_EQ(form.Lbl_Total.Caption(), "0,00") << malo;
        // No value at all, which differs from the zero total of an empty group; the label just
        // keeps its earlier text.
        EXPECT_EQ(grupo.Total(), std::nullopt);
    }
}

} // namespace
