// The instalment receipt form: the plate typed (either of the vehicle's plates), the interest
// date, and how it closes after a debt generation.

#include "collection/Frm_re_impresion_recibo.h"

#include "CobranzaFixture.h"

#include "engine/Recibo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace re_impresion_recibo_test {

namespace {

using namespace cobranzatest;
using forms::MsgBoxIcon;
using Pantalla = collection::Frm_re_impresion_recibo;

constexpr const char* kDominio = "ABC123";

class ReciboFormTest : public CobranzaTest {
protected:
    ReciboFormTest() {
        Hoy_Es(DateSerial(2020, 3, 15));
        Agente();
        Padron(kDominio);
        Db().Execute("UPDATE RNAVehiculos SET Nuevodom = 'M0123456'");
        Sin_Moratoria();
        Tasas(2020, 2020);
        for (int c : {1, 2}) {
            Vencimiento(2020, c, Vto1(2020, c), Vto2(2020, c), 10);
            Deuda_Impaga(kDominio, 2020, c, 100, Vto1(2020, c), Vto2(2020, c));
        }
    }

    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }
};

TEST_F(ReciboFormTest, TheOtherPlateTypedWithEnterPrintsUnderTheCurrentOne) {
    g().Dominio_Actual = "PRU001";
    Mostrar<Pantalla>([&](Pantalla& f) {
        EXPECT_EQ(f.txtDominio.Text(), "PRU001");
        EXPECT_EQ(f.DTP_fechaPago.Value(), DateSerial(2020, 3, 15));
        f.txtDominio.SetText("");
        // A date later than today is taken as it is.
        f.DTP_fechaPago.SetValue(DateSerial(2020, 4, 30));
        ft::Type(f.txtDominio, "m0123456");
        ft::PressEnter(f);
        EXPECT_TRUE(f.IsLoaded());
        ASSERT_EQ(viewer.shown.size(), 1U);
        EXPECT_EQ(viewer.shown[0].title, engine::kTituloRecibo);
        EXPECT_EQ(g().Ventana_Recibo, viewer.shown[0].handle);
        ft::Click(f.Cmd_re_impresion);
        EXPECT_EQ(viewer.shown.size(), 2U);
    });
    EXPECT_EQ(g().Ventana_Recibo, 0);
    EXPECT_EQ(Filas("Tmp_recibo").at(0).at("Dominio").AsText(), kDominio);
    EXPECT_EQ(Contar("RNADeuda", "FechaPago = '2020-04-30 00:00:00'"), 2);
}

// The plate proposed is selected as the form opens: what the clerk types takes its place.
TEST_F(ReciboFormTest, APlateTypedOverTheProposedOneTakesItsPlace) {
    g().Dominio_Actual = "PRU001";
    Mostrar<Pantalla>([&](Pantalla& f) {
        ASSERT_EQ(f.ActiveControl(), &f.txtDominio);
        ft::TypeKeys(f, "ABC123");
        EXPECT_EQ(f.txtDominio.Text(), "ABC123");
    });
}

TEST_F(ReciboFormTest, APlateOfNoFormOrNotRegisteredIsRefused) {
    Mostrar<Pantalla>([&](Pantalla& f) {
        for (const auto& [dominio, mensaje, titulo] :
             std::vector<std::tuple<const char*, const char*, const char*>>{
                 {"AB12", "El dominio ingresado no tiene la forma adecuada", "Error"},
                 {"XYZ999", "El Dominio ingresado no se encuentra registrado",
                  "Dominio incorrecto"}}) {
            f.txtDominio.SetText(dominio);
            host.ExpectMessage(mensaje);
            ft::Click(f.Cmd_re_impresion);
            EXPECT_EQ(Ultimo().title, titulo);
            EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
            EXPECT_TRUE(f.IsLoaded());
        }
    });
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(ReciboFormTest, AfterADebtGenerationItClosesAfterTheFirstAttemptKeepingTheWindow) {
    g().Recibo_de_Generacion = true;
    g().Dominio_Actual = kDominio;
    Mostrar<Pantalla>([&](Pantalla& f) {
        ft::Click(f.Cmd_re_impresion);
        EXPECT_FALSE(f.IsLoaded());
    });
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(g().Ventana_Recibo, viewer.shown[0].handle);

    // Also when nothing could be printed.
    g().Dominio_Actual = "XYZ999";
    Mostrar<Pantalla>([&](Pantalla& f) {
        host.ExpectMessage("El Dominio ingresado no se encuentra registrado");
        ft::Click(f.Cmd_re_impresion);
        EXPECT_FALSE(f.IsLoaded());
    });
}

// The receipt's interest date reaches, with the instalments, their copies in the journal of the
// operation that generated them, whenever the receipt is printed: those of a registration, those
// of a modification that generated them again (not the withdrawals written with them, nor the
// older copies), none once a correction withdrew the instalments the copies are of.
TEST_F(ReciboFormTest, TheInterestDateReachesTheCopiesOfTheOperationThatGeneratedTheInstalments) {
    struct Fila {
        const char* fecha;
        const char* hora;
        const char* codMov;
        int cuota;
    };
    const Fila alta1{"2020-03-10", "10:00:00", "A", 1}, alta2{"2020-03-10", "10:00:00", "A", 2};
    struct Caso {
        const char* nombre;
        std::vector<Fila> diario;
        std::vector<std::size_t> fechadas; // the rows that take the date
    };
    const Caso casos[] = {
        {"alta", {alta1, alta2, {"2020-03-10", "10:00:00", "A", 21}}, {0, 1}},
        {"modificacion",
         {alta1,
          alta2,
          {"2020-03-12", "11:00:00", "V", 1},
          {"2020-03-12", "11:00:00", "V", 2},
          {"2020-03-12", "11:00:00", "M", 1},
          {"2020-03-12", "11:00:00", "M", 2}},
         {4, 5}},
        {"correccion",
         {alta1, alta2, {"2020-03-12", "11:00:00", "V", 1}, {"2020-03-12", "11:00:00", "V", 2}},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Db().Execute("DELETE FROM RNAOperaciones_Deuda");
        Db().Execute("UPDATE RNADeuda SET FechaPago = NULL");
        for (const Fila& f : c.diario) {
            Db().Execute("INSERT INTO RNAOperaciones_Deuda (Fecha, hora, CodMov, Dominio, anio, "
                         "Cuota) VALUES (?, ?, ?, ?, 2020, ?)",
                         {std::string(f.fecha) + " 00:00:00", std::string("1899-12-30 ") + f.hora,
                          f.codMov, kDominio, f.cuota});
        }
        g().Dominio_Actual = kDominio;
        Mostrar<Pantalla>([&](Pantalla& f) {
            f.DTP_fechaPago.SetValue(DateSerial(2020, 4, 30));
            ft::Click(f.Cmd_re_impresion);
        });
        EXPECT_EQ(Contar("RNADeuda", "FechaPago = '2020-04-30 00:00:00'"), 2);
        const data::QueryResult diario =
            Db().Query("SELECT FechaPago FROM RNAOperaciones_Deuda ORDER BY rowid");
        ASSERT_EQ(diario.rows.size(), c.diario.size());
        for (std::size_t k = 0; k < c.diario.size(); ++k) {
            const bool fechada =
                std::find(c.fechadas.begin(), c.fechadas.end(), k) != c.fechadas.end();
            EXPECT_EQ(diario.Get(k, "FechaPago").IsNull() ? ""
                                                          : diario.Get(k, "FechaPago").AsText(),
                      fechada ? "2020-04-30 00:00:00" : "")
                << "row " << k;
        }
    }
}

// The instalments and the journal's copies take the date together, or neither does.
TEST_F(ReciboFormTest, ACopyThatCannotBeDatedLeavesTheInstalmentsAsTheyWere) {
    Db().Execute("INSERT INTO RNAOperaciones_Deuda (Fecha, hora, CodMov, Dominio, anio, Cuota) "
                 "VALUES ('2020-03-10 00:00:00', '1899-12-30 10:00:00', 'A', ?, 2020, 1)",
                 {kDominio});
    Db().Execute("CREATE TRIGGER Falla_Diario BEFORE UPDATE ON RNAOperaciones_Deuda "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    g().Dominio_Actual = kDominio;
    Mostrar<Pantalla>([&](Pantalla& f) {
        host.ExpectMessage("disco lleno");
        ft::Click(f.Cmd_re_impresion);
    });
    EXPECT_EQ(Contar("RNADeuda", "FechaPago IS NOT NULL"), 0);
    EXPECT_TRUE(viewer.shown.empty());
}

} // namespace

} // namespace re_impresion_recibo_test
