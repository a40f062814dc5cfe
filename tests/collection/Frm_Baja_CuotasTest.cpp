// Write-off of instalments paid in another jurisdiction: the months a search covers, the half
// instalment of an odd month, the refusals, and the write-off that journals and removes the
// instalments together or not at all.

#include "collection/Frm_Baja_Cuotas.h"

#include "CobranzaFixture.h"

#include <gtest/gtest.h>

namespace baja_cuotas_test {

namespace {

using namespace cobranzatest;
using collection::Frm_Baja_Cuotas;
using forms::MsgBoxIcon;
using Pantalla = Frm_Baja_Cuotas;

constexpr const char* kDominio = "ABC123";

class BajaCuotasTest : public CobranzaTest {
protected:
    // Leaves thirteen debt rows: twelve instalments of 100,01 and one fine, numbered 21. The
    // counts in the cases rest on this. The odd cent makes the half 50,005, which shows whether a
    // halved amount is stored rounded.
    BajaCuotasTest() {
        Hoy_Es(DateSerial(2020, 3, 15));
        Agente();
        Padron(kDominio);
        Impagas(kDominio, 2019, {1, 2, 3, 4, 5, 6}, 100.01);
        Impagas(kDominio, 2020, {1, 2, 3, 4, 5, 6}, 100.01);
        Multa(kDominio, 2019, 21);
    }

    // Sets the texts without typing them, so the search itself has to cope with entries such as "
    // abc123 " or "2O20".
    static void Buscar(Pantalla& f, const std::string& dominio, const char* mes, const char* anio) {
        f.txtDominio.SetText(dominio);
        f.Txt_Mes.SetText(mes);
        f.Txt_Anio.SetText(anio);
        f.Cmd_Buscar.DoClick();
    }

    // The plate's debt as "year/number=amount".
    std::vector<std::string> Deuda() {
        std::vector<std::string> deuda;
        // Names no plate and so reads the whole table; it suits cases where a single plate owes.
        const data::QueryResult r =
            Db().Query("SELECT Anio, Cuota, Importe FROM RNADeuda ORDER BY Anio, Cuota");
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            deuda.push_back(r.Get(i, "Anio").AsText() + "/" + r.Get(i, "Cuota").AsText() + "=" +
                            r.Get(i, "Importe").AsText());
        }
        return deuda;
    }

    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }
};

// An instalment covers two months, so month m falls in instalment (m + 1) / 2. An even month
// completes it and it goes whole; an odd month pays half of it, so it stays with the other half.
// Month 11 gives instalment 6, left at 50,005, while the label shows $ 50,00. Earlier instalments
// go with it, those of previous years included.
TEST_F(BajaCuotasTest, TheLastMonthPaidDecidesWhatGoesAndWhatIsHalved) {
    struct Caso {
        const char* mes;
        const char* anio;
        std::vector<std::string> queda;
        const char* etiqueta; // nullptr: hidden
    };
    // The fine shares the table with the instalments but is expected back in each case, even when
    // the month covers all the instalments.
    const std::string multa = "2019/21=50";
    const Caso casos[] = {
        {"12", "2020", {multa}, nullptr},
        {"11", "2020", {multa, "2020/6=50,005"}, "La cuota 6/2020 quedaría con importe = $ 50,00"},
        {"2",
         "2020",
         {multa, "2020/2=100,01", "2020/3=100,01", "2020/4=100,01", "2020/5=100,01",
          "2020/6=100,01"},
         nullptr},
        {"1",
         "2020",
         {multa, "2020/1=50,005", "2020/2=100,01", "2020/3=100,01", "2020/4=100,01",
          "2020/5=100,01", "2020/6=100,01"},
         "La cuota 1/2020 quedaría con importe = $ 50,00"},
        // Months after the plate's last instalment cover all it owes, whole.
        {"11", "2025", {multa}, nullptr}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.mes) + "/" + c.anio);
        // The write-off of the previous case has really removed debt and filled the journal, so
        // both are rebuilt before the next one.
        Db().Execute("DELETE FROM RNADeuda");
        Db().Execute("DELETE FROM RNAOperaciones_Deuda");
        Impagas(kDominio, 2019, {1, 2, 3, 4, 5, 6}, 100.01);
        Impagas(kDominio, 2020, {1, 2, 3, 4, 5, 6}, 100.01);
        Multa(kDominio, 2019, 21);
        // Numbers below 7 leave the fine out, so this is 12.
        const long antes = Contar("RNADeuda", "Cuota < 7");
        long listadas = 0;
        Mostrar<Pantalla>([&](Pantalla& f) {
            Buscar(f, " abc123 ", c.mes, c.anio);
            ASSERT_TRUE(f.Fra_encontrados.Visible());
            EXPECT_FALSE(f.Fra_elegir.Visible());
            listadas = f.Dbg_Pagar.RowCount();
            EXPECT_EQ(f.Lbl_Cuota_Creada.Visible(), c.etiqueta != nullptr);
            if (c.etiqueta != nullptr) {
                EXPECT_EQ(f.Lbl_Cuota_Creada.Caption(), c.etiqueta);
            }
            ft::Click(f.Cmd_Aceptar);
            // Accepting returns to the entry step with the month still in its box.
            EXPECT_TRUE(f.Fra_elegir.Visible());
            EXPECT_FALSE(f.Fra_abm.Visible());
            EXPECT_EQ(f.Txt_Mes.Text(), c.mes);
        });
        EXPECT_EQ(Deuda(), c.queda);
        EXPECT_TRUE(Mensajes().empty());
        // One journal row per instalment listed, the halved one with its whole amount.
        const long tocadas =
            antes - static_cast<long>(c.queda.size()) + 1 + (c.etiqueta != nullptr ? 1 : 0);
        // For 11/2020, 12 instalments less 2 rows left, plus 1 for the fine among those rows and 1
        // for the halved instalment, make 12. For 1/2020, 12 - 7 + 1 + 1 = 7: the six of 2019 and
        // the half of 1/2020.
        EXPECT_EQ(listadas, tocadas);
        const std::vector<Fila> diario = Filas("RNAOperaciones_Deuda");
        ASSERT_EQ(static_cast<long>(diario.size()), tocadas);
        for (const Fila& d : diario) {
            EXPECT_EQ(d.at("CodMov").AsText(), "P");
            EXPECT_EQ(d.at("Marca_generacion").AsText(), "P");
            EXPECT_EQ(d.at("Dominio").AsText(), kDominio);
            EXPECT_EQ(d.at("Importe").AsText(), "100,01");
            // The journal keeps the instalment's first due date, leaves the second empty and takes
            // the clock's day as the payment date.
            EXPECT_TRUE(d.at("FechaVto2").IsNull());
            EXPECT_EQ(d.at("FechaPago").AsDate(), DateSerial(2020, 3, 15));
            EXPECT_EQ(d.at("FechaVto1").AsDate(),
                      Vto1(d.at("anio").AsInteger(), d.at("Cuota").AsInteger()));
        }
    }
}

TEST_F(BajaCuotasTest, RefusesEachWrongEntryWithItsMessage) {
    // This plate owes nothing but a fine, which the search does not count: it is told that the
    // plate has no debt.
    Padron("XYZ789");
    Multa("XYZ789", 2019, 22);
    struct Caso {
        const char* dominio;
        const char* mes;
        const char* anio;
        const char* mensaje;
        const char* titulo; // "": none of its own
    };
    // The checks run in the order plate, year, month, debt of the plate, debt up to that month. A
    // two-digit year is refused, not completed. In the last row the plate does owe, but from 2019
    // on.
    const Caso casos[] = {
        {"AB12", "12", "2020", "El dominio no tiene la forma correcto", "Error"},
        {kDominio, "12", "1969", "El año es incorrecto", "Error"},
        {kDominio, "12", "05", "El año es incorrecto", "Error"},
        {kDominio, "12", "", "El año es incorrecto", "Error"},
        {kDominio, "12", "2O20", "El año es incorrecto", "Error"},
        // 1970 passes the year check: the month is refused next.
        {kDominio, "13", "1970", "El mes es incorrecto", "Error"},
        {kDominio, "0", "2020", "El mes es incorrecto", "Error"},
        {kDominio, "", "2020", "El mes es incorrecto", "Error"},
        {"XYZ789", "12", "2020", "No se ha encontrado deuda para el dominio ingresado", ""},
        {kDominio, "12", "2018", "No se ha encontrado deuda para los datos ingresados", "Error"},
    };
    Mostrar<Pantalla>([&](Pantalla& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensaje);
            host.ExpectMessage(c.mensaje);
            Buscar(f, c.dominio, c.mes, c.anio);
            if (*c.titulo != '\0') {
                EXPECT_EQ(Ultimo().title, c.titulo);
            }
            EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
            EXPECT_TRUE(f.Fra_elegir.Visible());
            EXPECT_FALSE(f.Fra_abm.Visible());
        }
        // The working table exists while the form is open, and no refused search has left a row in
        // it.
        EXPECT_EQ(Contar("TempPagos"), 0);
        // Emptied first, so that the comparison sees just the typed letters turned into capitals.
        f.txtDominio.SetText("");
        ft::Type(f.txtDominio, "abc123");
        EXPECT_EQ(f.txtDominio.Text(), "ABC123");
    });
    // The thirteen rows of the fixture and the second plate's fine.
    EXPECT_EQ(Contar("RNADeuda"), 14);
}

TEST_F(BajaCuotasTest, CancelAndExitWriteNothing) {
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, "12", "2019");
        EXPECT_EQ(f.Dbg_Pagar.RowCount(), 6);
        ft::Click(f.Cmd_Cancelar);
        EXPECT_TRUE(f.Fra_elegir.Visible());
        EXPECT_TRUE(f.txtDominio.HasFocus());
        EXPECT_EQ(f.Txt_Anio.Text(), "2019");
        // Searched again and left listed, so the form is also closed with a list pending.
        Buscar(f, kDominio, "12", "2019");
    });
    EXPECT_EQ(Contar("RNADeuda"), 13);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
    // The working table goes away with the form, so counting it fails.
    EXPECT_THROW(Contar("TempPagos"), std::exception);
}

TEST_F(BajaCuotasTest, AMissingInstalmentGetsNoJournalRowAndIsToldAfterTheWriteOff) {
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, "6", "2019");
        // Removed between search and acceptance: month 6 has listed instalments 1 to 3, and the
        // second no longer has a debt row when the write-off reaches it.
        Db().Execute("DELETE FROM RNADeuda WHERE Anio = 2019 AND Cuota = 2");
        host.ExpectMessage("No se encontro registro de deuda, no se pudo dar de baja la cuota 2 "
                           "año 2019");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "Error");
    });
    EXPECT_EQ(Contar("RNADeuda", "Anio = 2019"), 4); // instalments 4 to 6 and the fine
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 2);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "Cuota = 2"), 0);
}

TEST_F(BajaCuotasTest, ADatabaseErrorLeavesDebtAndJournalAsTheyWere) {
    // Fails for instalment 3 alone, so the journal rows of other instalments can already be
    // written when the error comes.
    Db().ExecuteScript("CREATE TRIGGER Falla BEFORE INSERT ON RNAOperaciones_Deuda WHEN "
                       "NEW.Cuota = 3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    host.ExpectMessage("disco lleno");
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, "11", "2019");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNADeuda"), 13);
    // November halves instalment 6 of 2019, so twelve whole amounts show that the halving did not
    // stay either.
    EXPECT_EQ(Contar("RNADeuda", "Importe = 100.01"), 12);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
}

} // namespace

} // namespace baja_cuotas_test
