// The sample database reaches the main roads of the collection screens: a receipt printed, a
// fine of each origin reprinted, a receipt paid (after its printing) and a fine paid.

#include "collection/Frm_Baja_Cuotas.h"
#include "collection/Frm_Consulta_pagos.h"
#include "collection/Frm_Deshacer_pagos.h"
#include "collection/Frm_Multa_deberes_formales.h"
#include "collection/Frm_Pagos_CanPlanes.h"
#include "collection/Frm_Pagos_Certificados.h"
#include "collection/Frm_Pagos_Multas_Cuotas.h"
#include "collection/Frm_Pagos_Recibos_Cuotas.h"
#include "collection/Frm_re_impresion_recibo.h"
#include "core/Reloj.h"
#include "declarations/DDJJ_Vehiculos.h"
#include "diskettes/Frm_Diskette_Semanal.h"
#include "engine/Revertir_Pago.h"
#include "registry/Reglas_de_Ingreso.h"

#include "CobranzaFixture.h"

#include "core/DatosDeEjemplo.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

using namespace cobranzatest;

// Google Test builds a new fixture object for each test, so each one starts from a sample database
// created anew in its own temporary folder, and what one test pays, undoes or declares does not
// reach the next. Both the screens and the checks work through program_, while host, viewer and
// clock stand in for the user's desktop, the document viewer and the time of day.
class MuestraTest : public ::testing::Test {
protected:
    // The same value creates the database and is handed over as DB_PASSWORD, so both uses have to
    // change together.
    static constexpr const char* kClave = "clave-de-ejemplo";

    MuestraTest() {
        // The database has to exist before Program is built below. Program receives the folder and
        // not the file, so the file name given here must be the one it opens.
        core::CrearBaseDeEjemplo(folder_.File("Brelox.db"), kClave, hoy_);
        // A date serial counts days, so 10.0 / 24.0 adds ten hours: the program lives at 10:00 of
        // hoy_. The clock is set before Program takes hold of it.
        clock.now = Date(hoy_.Serial() + 10.0 / 24.0);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR},
            settings);
        // No moratorium in force.
        program_->Globales().Porcentaje_Condonacion = 100.0F;
    }
    void TearDown() override { host.Verify(); }

    // Runs one modal screen from opening to exit. The actions are registered under the form's name
    // before ShowModal, because ShowModal does not return until the screen closes. Pantalla has to
    // be named by the caller, since a lambda does not let the compiler deduce it, and it needs a
    // constructor from Program and a Cmd_Salir. An ASSERT that fails inside durante leaves only
    // that lambda: Cmd_Salir is still clicked and the test goes on after Mostrar.
    template <class Pantalla> void Mostrar(const std::function<void(Pantalla&)>& durante) {
        Pantalla pantalla(*program_);
        host.WhenShown(pantalla.Name(), [&durante](forms::Form& form) {
            // The cast is to a reference, so a form of another type shown under this name throws
            // std::bad_cast instead of running the actions on it.
            auto& p = dynamic_cast<Pantalla&>(form);
            durante(p);
            ft::Click(p.Cmd_Salir);
        });
        host.Guard([&pantalla] { pantalla.ShowModal(); });
    }
    // Reads through the program's own connection, so a check made after a screen closes sees what
    // that screen wrote.
    data::QueryResult Consulta(const std::string& sql) {
        return program_->DataEnvironment1().OpenConnection().Query(sql);
    }

    // Literals in the tests rest on this date: the year 2026, instalment 4/2026, the total
    // 5165,41. Moving it means working those out again. Being a member with its own initializer,
    // it already has its value when the constructor body creates the sample.
    const Date hoy_ = DateSerial(2026, 12, 17);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;

    // Members are destroyed in reverse order, so program_ goes first, while the folder with its
    // database and the host, viewer and clock it was given still exist. Declaring program_ earlier
    // would break that.
    testsupport::TempFolder folder_;
    std::unique_ptr<core::Program> program_;
};

TEST_F(MuestraTest, ReachesTheMainRoadsOfTheCollectionScreens) {
    Mostrar<collection::Frm_re_impresion_recibo>([](collection::Frm_re_impresion_recibo& f) {
        f.txtDominio.SetText("PRU001");
        ft::Click(f.Cmd_re_impresion);
    });
    ASSERT_EQ(viewer.shown.size(), 1U);

    // Instalment numbers from 21 up are the fines, while the checks on ordinary instalments use
    // Cuota < 7. The list is read once, so the loop and the document count after it work from the
    // same rows.
    const data::QueryResult multas =
        Consulta("SELECT Dominio, Anio, Cuota, Marca_generacion FROM RNADeuda WHERE Cuota >= 21 "
                 "ORDER BY Dominio");
    std::set<std::string> origenes;
    for (std::size_t i = 0; i < multas.rows.size(); ++i) {
        origenes.insert(multas.Get(i, "Marca_generacion").AsText());
        Mostrar<collection::Frm_Multa_deberes_formales>(
            [&](collection::Frm_Multa_deberes_formales& f) {
                f.txtDominio(0).SetText(multas.Get(i, "Dominio").AsText());
                f.txtAnio.SetText(multas.Get(i, "Anio").AsText());
                f.txtCuota.SetText(multas.Get(i, "Cuota").AsText());
                f.Cmd_Ir.DoClick();
                ft::Click(f.Cmd_Imprimir);
            });
    }
    // The set drops repeated marks, so the sample may hold several fines of one origin, but it has
    // to hold at least one of A, B and T and none of another mark.
    EXPECT_EQ(origenes, (std::set<std::string>{"A", "B", "T"}));
    // The viewer keeps counting from the start of the test: one document for the receipt plus one
    // for each fine. With three fines the count has to be 4.
    EXPECT_EQ(viewer.shown.size(), 1U + multas.rows.size());

    // The printed receipt paid at the bank on its interest date: listed without a warning.
    Mostrar<collection::Frm_Pagos_Recibos_Cuotas>([&](collection::Frm_Pagos_Recibos_Cuotas& f) {
        f.txtDominio.SetText("PRU001");
        f.DTP_FechaSello.SetValue(Date(hoy_.Serial() - 10));
        f.TxtCuota2.SetText("6");
        f.Cmd_Buscar.DoClick();
        ASSERT_TRUE(f.Fra_encontrados.Visible());
        ft::Click(f.Cmd_Aceptar);
    });
    // Only the years from 2025 on are claimed to be paid, and Cuota < 7 keeps fines of the same
    // plate out of the check.
    EXPECT_EQ(Consulta("SELECT * FROM RNADeuda WHERE Dominio = 'PRU001' AND Cuota < 7 AND "
                       "Anio >= 2025")
                  .rows.size(),
              0U);

    Mostrar<collection::Frm_Pagos_Multas_Cuotas>([&](collection::Frm_Pagos_Multas_Cuotas& f) {
        f.txtDominio.SetText("BAJ001");
        f.txtAnio.SetText("2026");
        f.txtCuota.SetText("21");
        f.Cmd_buscar.DoClick();
        ASSERT_TRUE(f.Fra_encontrados.Visible());
        ft::Click(f.Cmd_Aceptar);
    });
    // The count runs over the whole table, without a plate, so it holds only while the sample
    // itself brings no payment of type M. Adding one to the sample would break this line.
    EXPECT_EQ(Consulta("SELECT * FROM RNAPagos WHERE TipoPago = 'M'").rows.size(), 1U);
}

TEST_F(MuestraTest, HoldsAPaymentToUndoAndDebtToWriteOff) {
    // The instalment of EJE123 paid from its paper original, waiting to be declared.
    const std::string dePapel =
        "SELECT anio, Cuota FROM RNAPagos WHERE Dominio = 'EJE123' AND origen = 'A'";
    const data::QueryResult pago = Consulta(dePapel);
    ASSERT_EQ(pago.rows.size(), 1U);
    // This screen does not go through Mostrar: it works in steps and is left by Cmd_Cancelar,
    // where Mostrar would press Cmd_Salir. The callback therefore uses the local object directly
    // instead of casting the form it receives.
    collection::Frm_Deshacer_pagos deshacer(*program_);
    host.WhenShown(deshacer.Name(), [&](forms::Form&) {
        ft::Click(deshacer.Cmd_Siguiente);
        deshacer.txtDominio0.SetText("EJE123");
        // Year and instalment come from the payment row read above, so the test follows the sample
        // if it pays another instalment of EJE123 from paper.
        deshacer.Txt_anio.SetText(pago.Get(0, "anio").AsText());
        deshacer.Txt_Cuota.SetText(pago.Get(0, "Cuota").AsText());
        ft::Click(deshacer.Cmd_Siguiente);
        ASSERT_TRUE(deshacer.Fra_Pasos2.Visible());
        EXPECT_EQ(deshacer.Lbl_origen.Caption(), "Origen del pago: Cargado desde Original");
        // The message is announced before the click that raises it, since the click does not
        // return until the message has been answered.
        host.ExpectMessage("ingresado desde un original");
        ft::Click(deshacer.Cmd_Aceptar);
        ft::Click(deshacer.Cmd_Cancelar);
    });
    host.Guard([&deshacer] { deshacer.ShowModal(); });
    // The same query that found the payment now has to find nothing, which shows that the undo
    // removed that very row.
    EXPECT_EQ(Consulta(dePapel).rows.size(), 0U);

    // The write-off comes after the undo, so an instalment the undo gave back as debt, if its year
    // is not beyond hoy_, has to disappear here as well. The limit entered is December 2026, and
    // the check below looks at years up to 2026.
    Mostrar<collection::Frm_Baja_Cuotas>([&](collection::Frm_Baja_Cuotas& f) {
        f.txtDominio.SetText("EJE123");
        f.Txt_Mes.SetText("12");
        f.Txt_Anio.SetText(std::to_string(basic::Year(hoy_)));
        f.Cmd_Buscar.DoClick();
        ASSERT_TRUE(f.Fra_encontrados.Visible());
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(
        Consulta("SELECT * FROM RNADeuda WHERE Dominio = 'EJE123' AND Cuota < 7 AND Anio <= " +
                 std::to_string(basic::Year(hoy_)))
            .rows.size(),
        0U);
    EXPECT_FALSE(Consulta("SELECT * FROM RNAOperaciones_Deuda WHERE CodMov = 'P'").rows.empty());
}

} // namespace

namespace {

TEST_F(MuestraTest, AnswersThePaymentsQueryOfTheWeekAPlateAndAVoucher) {
    Mostrar<collection::Frm_Consulta_pagos>([&](collection::Frm_Consulta_pagos& f) {
        // The week in course: the debt generated in it, what is held, paid and answered.
        ft::Click(f.Cmd_Aplicar);
        EXPECT_GT(f.Dbg_cuotas.RowCount(), 0);
        EXPECT_GT(f.Dbg_multas.RowCount(), 0);
        EXPECT_GT(f.Dbg_cert.RowCount(), 0);
        EXPECT_GT(f.Dbg_canplanes.RowCount(), 0);
        // The last declared week: its declared rows.
        ft::SelectTab(f.Tabs_Consulta, 0);
        // Rows count from zero, so RowCount() - 2 is the last but one: of five periods it picks
        // row 3. The last row, 4, is the week in course, which has no declaration yet.
        ft::SelectRow(f.Dbg_Periodos, f.Dbg_Periodos.RowCount() - 2);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_GT(Consulta("SELECT * FROM Tmp_Consulta WHERE Ubicacion = 'J'").rows.size(), 0U);
        // A plate with a printed receipt, a certificate, plan cancellations and payments.
        ft::SelectTab(f.Tabs_Consulta, 0);
        // The criteria are on tab 0, which is why the test goes back there before each new query.
        // Tmp_Consulta is read right after Cmd_Aplicar, since the next query works on the same
        // table.
        ft::Click(f.Opt_x_Dominio);
        ft::Type(f.txtDominio, "PRU001");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_GT(Consulta("SELECT * FROM Tmp_Consulta WHERE Ubicacion = 'D' AND "
                           "Interes_Fuera_Termino > 0")
                      .rows.size(),
                  0U);
        EXPECT_GT(f.Dbg_canplanes.RowCount(), 0);
        // A plan voucher answered by the tax office.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Opt_x_Tipo_Comprobante);
        ft::Choose(f.Cbo_Tipo_comprob, 1);
        ft::Type(f.Txt_nro, "103");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Consulta("SELECT * FROM Tmp_Consulta WHERE Ubicacion = 'R'").rows.size(), 1U);
        ft::SelectTab(f.Tabs_Consulta, 1);
        ft::Click(f.Command1(0));
    });
    // The count covers the whole test, so it also says that none of the four queries opened a
    // document: the single one comes from Command1(0).
    EXPECT_EQ(viewer.shown.size(), 1U);
}

} // namespace

namespace {

using basic::Currency;

// An amount as a screen or a printed line shows it ("5.179,16", "4583,33").
Currency Monto(const std::string& texto) {
    // A text that does not parse is recorded as a failure and a default amount is returned, so the
    // test carries on and shows its other differences. EXPECT is used because ASSERT cannot stand
    // in a function that returns a value.
    const std::optional<Currency> monto = Currency::Parse(texto);
    EXPECT_TRUE(monto.has_value()) << texto;
    return monto.value_or(Currency());
}

// A null column counts as a default amount, so the parts of a payment can be added without asking
// which of them were filled in.
Currency Guardado(const data::Value& v) {
    return v.IsNull() ? Currency() : v.AsCurrency();
}

// What is collected, stored and declared for a vehicle payment, from the screen to the weekly
// file of the tax office.
class CobroAlCentavoTest : public MuestraTest {
protected:
    data::Connection& Db() { return program_->DataEnvironment1().OpenConnection(); }

    // Every printed line of the last receipt: the instalment plus its interest is its total.
    void Recibo_Suma_Sus_Renglones() {
        const data::QueryResult r = Consulta("SELECT * FROM Tmp_recibo");
        int totales = 0;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            // A row of Tmp_recibo carries three groups of columns told apart by their last digit,
            // such as Total1, Total2 and Total3. A group with a null or empty total is unused and
            // is skipped.
            for (int c = 1; c <= 3; ++c) {
                const std::string n = std::to_string(c);
                const data::Value total = r.Get(i, "Total" + n);
                if (total.IsNull() || total.AsText().empty()) {
                    continue;
                }
                ++totales;
                // Compares the printed figures, already rounded, and not the stored ones: 4583,33
                // + 582,08 has to give 5165,41 as a reader of the paper would add it.
                EXPECT_EQ(Monto(r.Get(i, "V_CUOTAS_vto1_arriba" + n).AsText()) +
                              Monto(r.Get(i, "interes" + n).AsText()),
                          Monto(total.AsText()))
                    << "renglón " << i << " columna " << c;
            }
        }
        // Without this, an empty Tmp_recibo or one without totals would pass, as no sum would have
        // been compared.
        EXPECT_GT(totales, 0);
    }

    // The current week, declared as its screen does, and its weekly file written; the declared
    // parts of each plate or voucher added up, and the same from the file's detail lines.
    std::pair<std::map<std::string, Currency>, std::map<std::string, Currency>> Declarar() {
        const data::QueryResult s = Consulta(
            "SELECT Nro_semana, Fecha_Desde, Fecha_Hasta FROM Periodos WHERE Fecha_Desde "
            "<= '" +
            basic::ToIsoText(hoy_) + "' AND Fecha_Hasta >= '" + basic::ToIsoText(hoy_) + "'");
        EXPECT_EQ(s.rows.size(), 1U);
        const declarations::Semana semana{
            static_cast<std::int16_t>(s.Get(0, "Nro_semana").AsInteger()),
            s.Get(0, "Fecha_Desde").AsDate(), s.Get(0, "Fecha_Hasta").AsDate()};
        // Gathering and closing are two steps: the data collected here are what Cerrar_Declaracion
        // receives, so payments have to be made before Declarar is called.
        const std::optional<declarations::Recopilacion> datos =
            declarations::Recopilar_Declaracion(*program_, semana);
        EXPECT_TRUE(datos.has_value());
        EXPECT_TRUE(
            declarations::Cerrar_Declaracion(*program_, semana, *datos, std::nullopt, hoy_));

        std::map<std::string, Currency> declarado;
        const data::QueryResult d =
            Consulta("SELECT Dominio, Importe, Interes_Plan_Cuotas, Interes_fuera_termino FROM "
                     "RNA_DDJJ_Detalle WHERE Nro_Semana = " +
                     std::to_string(semana.numero) + " AND Cobrado <> 0");
        Currency suma;
        for (std::size_t i = 0; i < d.rows.size(); ++i) {
            const Currency partes = Guardado(d.Get(i, "Importe")) +
                                    Guardado(d.Get(i, "Interes_Plan_Cuotas")) +
                                    Guardado(d.Get(i, "Interes_fuera_termino"));
            // Several rows of one plate add up under its key, so the map holds the plate's total
            // for the week and not a single payment. The sample's own payments of that week are
            // included.
            declarado[d.Get(i, "Dominio").AsText()] += partes;
            suma += partes;
        }
        const data::QueryResult cab =
            Consulta("SELECT Importe_Recaudado FROM RNA_DDJJ_Cabecera WHERE Nro_Semana = " +
                     std::to_string(semana.numero) + " AND Fecha_Desde = '" +
                     basic::ToIsoText(semana.desde) + "'");
        // The header's amount has to equal the sum of the parts over all the plates collected in
        // the week, which ties the two tables together before the file is compared.
        EXPECT_EQ(Guardado(cab.Get(0, "Importe_Recaudado")), suma);

        const std::filesystem::path carpeta = folder_.File("diskette");
        std::filesystem::create_directories(carpeta);
        program_->Globales().Semana_En_Curso_Habilitada = true;
        diskettes::Frm_Diskette_Semanal semanal(*program_);
        semanal.Show();
        // The sample's installation names no diskette folder: the clerk chooses one.
        host.ExpectMessage("La carpeta del diskette");
        // The answers are queued before Cmd_Generar is clicked, because the screen asks for them
        // during that click. Only the folder of this path matters to the check: the loop below
        // reads whatever files it finds there, under any name.
        host.QueueSaveFile((carpeta / "x.txt").string());
        host.ExpectMessage("Se procede a la impresión del Informe");
        semanal.UserClick(semanal.Cmd_Generar);
        std::map<std::string, Currency> archivo;
        for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) {
            std::ifstream in(entrada.path(), std::ios::binary);
            std::string linea;
            while (std::getline(in, linea)) {
                std::vector<std::string> campos;
                std::stringstream partes(linea);
                // Two separators in a row give an empty field instead of being merged, so the
                // later fields keep their positions and can be read by index.
                for (std::string campo; std::getline(partes, campo, '@');) {
                    campos.push_back(campo);
                }
                // Detail lines: plate, amount, collected, plan interest, late interest.
                if (campos.size() > 16 && campos[0] == "8" && campos[14] == "True") {
                    // The interest fields may come empty and are then read as "0", because Monto
                    // reports a text it cannot parse as a failure. The amount in field 9 has no
                    // such substitute and must be there.
                    archivo[campos[6]] += Monto(campos[9]) +
                                          Monto(campos[15].empty() ? "0" : campos[15]) +
                                          Monto(campos[16].empty() ? "0" : campos[16]);
                }
            }
        }
        return {declarado, archivo};
    }
};

// The sample's PRU001: its instalment 4/2026 (4583,3333 in the debt) with its interest is printed,
// listed, charged, stored, declared and written in the weekly file as one total, the receipt's
// lines adding up.
TEST_F(CobroAlCentavoTest, TheSamplesInstalmentShowsPrintsStoresAndDeclaresOneTotal) {
    const std::string cuota = "Dominio = 'PRU001' AND Anio = 2026 AND Cuota = 4";
    const Currency deuda =
        Guardado(Consulta("SELECT Importe FROM RNADeuda WHERE " + cuota).Get(0, "Importe"));
    // A Currency unit is a ten-thousandth, so 45833333 units are 4583,3333. The test needs these
    // hidden decimals: with an amount already in whole cents, adding before or after rounding
    // would make no difference.
    EXPECT_EQ(deuda, Currency::FromUnits(45833333));
    // Two days ago, in this week: the instalment and its interest (582,0833) added before rounding
    // made 5165,42, while what is stored and declared makes 4583,33 + 582,08 = 5165,41.
    const Date fecha(hoy_.Serial() - 2);
    Mostrar<collection::Frm_re_impresion_recibo>([&](collection::Frm_re_impresion_recibo& f) {
        f.txtDominio.SetText("PRU001");
        f.DTP_fechaPago.SetValue(fecha);
        ft::Click(f.Cmd_re_impresion);
    });
    Recibo_Suma_Sus_Renglones();
    const data::QueryResult linea =
        Consulta("SELECT V_CUOTAS_vto1_arriba1, interes1, Total1 FROM Tmp_recibo WHERE anio = "
                 "'2026' AND Cuota_1 = '4'");
    ASSERT_EQ(linea.rows.size(), 1U);
    const std::string impreso = linea.Get(0, "Total1").AsText();
    EXPECT_EQ(impreso, "5165,41");

    std::string mostrado;
    Mostrar<collection::Frm_Pagos_Recibos_Cuotas>([&](collection::Frm_Pagos_Recibos_Cuotas& f) {
        f.txtDominio.SetText("PRU001");
        f.DTP_FechaSello.SetValue(fecha);
        // The same instalment is given as both ends of the range, so the list holds one row and
        // its total can be compared with the screen's total.
        f.TxtCuota1.SetText("4");
        f.TxtAnio1.SetText("2026");
        f.TxtCuota2.SetText("4");
        f.TxtAnio2.SetText("2026");
        f.Cmd_Buscar.DoClick();
        ASSERT_TRUE(f.Fra_encontrados.Visible());
        mostrado = f.lbl_Total.Caption();
        EXPECT_EQ(f.Dbg_Pagar.CellText(0, 5), mostrado);
        ft::Click(f.Cmd_Aceptar);
    });
    // The two texts are compared as amounts because the screen may write a thousands point where
    // the receipt does not: "5.165,41" against "5165,41".
    EXPECT_EQ(Monto(mostrado), Monto(impreso));
    const data::QueryResult pago = Consulta(
        "SELECT Impuesto, Interes_fuera_termino FROM RNAPagos WHERE Dominio = 'PRU001' AND "
        "anio = 2026 AND Cuota = 4");
    ASSERT_EQ(pago.rows.size(), 1U);
    EXPECT_EQ(Guardado(pago.Get(0, "Impuesto")), deuda); // as the debt held it
    // The tax is rounded here because the payment keeps 4583,3333: added as stored to 582,08 it
    // would give 5165,4133 and not the 5165,41 collected.
    EXPECT_EQ(basic::RoundToCent(Guardado(pago.Get(0, "Impuesto"))) +
                  Guardado(pago.Get(0, "Interes_fuera_termino")),
              Monto(mostrado));

    const auto [declarado, archivo] = Declarar();
    const data::QueryResult detalle = Consulta(
        "SELECT Importe, Interes_fuera_termino FROM RNA_DDJJ_Detalle WHERE Dominio = 'PRU001' AND "
        "anio = 2026 AND Cuota = 4");
    ASSERT_EQ(detalle.rows.size(), 1U);
    // No rounding this time: the declared parts must already be in cents, 4583,33 and 582,08, to
    // add up to the total shown.
    EXPECT_EQ(Guardado(detalle.Get(0, "Importe")) +
                  Guardado(detalle.Get(0, "Interes_fuera_termino")),
              Monto(mostrado));
    // Compares the plate's whole week, not just this instalment. If the plate is missing from
    // either map, at() throws and the test fails.
    EXPECT_EQ(archivo.at("PRU001"), declarado.at("PRU001"));
}

// One table of amounts with four decimals and exact half cents (50,005 is what a write-off leaves
// of 100,01), through each payment screen: the total the screen tells the clerk to collect is the
// sum of the parts declared for it and written in the weekly file; the payment keeps the tax as
// the debt held it, so that an undo gives the debt back to the last decimal.
TEST_F(CobroAlCentavoTest, EachPaymentScreenCollectsWhatIsDeclaredToTheCent) {
    struct Caso {
        char tipo; // D instalment, M fine, C certificate, P plan cancellation
        const char* dominio;
        // The interests are used by two kinds only. For C, interes1 is the certificate's interest.
        // For P, interes1 is the financing interest and interes2 the late one. D and M leave both
        // at zero.
        double impuesto, interes1, interes2;
    };
    // The half cents go to the even cent, as the texts expected below show: 10,005 reads 10,00 and
    // 100,125 reads 100,12. By the same rule 50,005 goes down to 50,00 and 50,015 up to 50,02, so
    // the table covers both directions. Each case has its own plate, because the totals are kept
    // and compared by plate.
    const Caso casos[] = {
        {'D', "CEN001", 4583.3333, 0, 0},        {'D', "CEN002", 50.005, 0, 0},
        {'D', "CEN003", 50.015, 0, 0},           {'D', "CEN004", 100.125, 0, 0},
        {'M', "CEN005", 50.005, 0, 0},           {'C', "CEN006", 1000.5, 10.005, 0},
        {'P', "CEN007", 100.125, 10.005, 0.015},
    };
    const int anio = basic::Year(hoy_);
    std::map<std::string, Currency> mostrado;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dominio);
        const Currency impuesto = Currency::FromDouble(c.impuesto);
        const auto monto = [](double v) { return data::Value(Currency::FromDouble(v)); };
        const std::string deuda =
            std::string("SELECT Importe FROM RNADeuda WHERE Dominio = '") + c.dominio + "'";
        if (c.tipo == 'D' || c.tipo == 'M') {
            const int cuota = c.tipo == 'D' ? 1 : 21;
            // An instalment is put in the year before, 2025, and a fine in the current one, 2026.
            // The screens, the undo and the due dates below take the year from here.
            const int anioDeuda = c.tipo == 'D' ? anio - 1 : anio;
            // The seventh value, the mark 'A', is written in the statement, so the eight
            // parameters fill the places around it. FechaPago is today, the same date the
            // instalment screen gets as its stamp.
            Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, "
                         "FechaVto2, Marca_generacion, FechaPago, Fecha_Generacion) VALUES "
                         "(?, ?, ?, ?, ?, ?, 'A', ?, ?)",
                         {data::Value(c.dominio), data::Value(anioDeuda), data::Value(cuota),
                          data::Value(impuesto), data::Value(basic::DateSerial(anioDeuda, 2, 10)),
                          data::Value(basic::DateSerial(anioDeuda, 2, 24)), data::Value(hoy_),
                          data::Value(basic::DateSerial(anioDeuda, 1, 2))});
            // A lambda because the debt is paid twice, before and after the undo. Each call opens
            // a new screen and overwrites the plate's entry in mostrado.
            const auto pagar = [&] {
                if (c.tipo == 'D') {
                    Mostrar<collection::Frm_Pagos_Recibos_Cuotas>(
                        [&](collection::Frm_Pagos_Recibos_Cuotas& f) {
                            f.txtDominio.SetText(c.dominio);
                            f.DTP_FechaSello.SetValue(hoy_);
                            f.TxtCuota1.SetText("1");
                            f.TxtAnio1.SetText(std::to_string(anioDeuda));
                            f.TxtCuota2.SetText("1");
                            f.TxtAnio2.SetText(std::to_string(anioDeuda));
                            f.Cmd_Buscar.DoClick();
                            ASSERT_TRUE(f.Fra_encontrados.Visible());
                            mostrado[c.dominio] = Monto(f.lbl_Total.Caption());
                            // The tax cell shows the amount rounded to the cent, although the debt
                            // and the payment keep the four decimals.
                            EXPECT_EQ(f.Dbg_Pagar.CellText(0, 3),
                                      registry::Formato_Importe(basic::RoundToCent(impuesto)));
                            ft::Click(f.Cmd_Aceptar);
                        });
                } else {
                    Mostrar<collection::Frm_Pagos_Multas_Cuotas>(
                        [&](collection::Frm_Pagos_Multas_Cuotas& f) {
                            f.txtDominio.SetText(c.dominio);
                            f.txtAnio.SetText(std::to_string(anioDeuda));
                            f.txtCuota.SetText("21");
                            f.Cmd_buscar.DoClick();
                            ASSERT_TRUE(f.Fra_encontrados.Visible());
                            mostrado[c.dominio] = Monto(f.lbl_Total.Caption());
                            ft::Click(f.Cmd_Aceptar);
                        });
                }
            };
            pagar();
            // Paying takes the row out of RNADeuda, and the payment row checked next holds the
            // amount unrounded: 50,005 and not 50,00.
            EXPECT_TRUE(Consulta(deuda).rows.empty());
            const data::QueryResult pago = Consulta(
                std::string("SELECT Impuesto FROM RNAPagos WHERE Dominio = '") + c.dominio + "'");
            ASSERT_EQ(pago.rows.size(), 1U);
            EXPECT_EQ(Guardado(pago.Get(0, "Impuesto")), impuesto);
            // Undone, the debt is back to the last decimal; then paid again.
            EXPECT_TRUE(engine::Revertir_Pago(*program_, core::Fecha_Hoy(*program_),
                                              engine::Pago_a_Deshacer::Cuota_o_Multa(
                                                  c.dominio, static_cast<std::int16_t>(anioDeuda),
                                                  static_cast<std::int16_t>(cuota)),
                                              "D", true));
            ASSERT_EQ(Consulta(deuda).rows.size(), 1U);
            // Comparing units leaves no room for rounding: 50,005 has to come back as exactly
            // 500050 units.
            EXPECT_EQ(Guardado(Consulta(deuda).Get(0, "Importe")).Units(), impuesto.Units());
            // Whatever the undo left in FechaPago, the second payment starts from the same date as
            // the row first inserted.
            Db().Execute(std::string("UPDATE RNADeuda SET FechaPago = ? WHERE Dominio = '") +
                             c.dominio + "'",
                         {data::Value(hoy_)});
            // The declaration at the end needs a payment to exist, so the undone debt is paid
            // again. If the undo had left the first payment behind, the declared total would be
            // double the one shown.
            pagar();
        } else if (c.tipo == 'C') {
            Db().Execute("INSERT INTO RNACertificados (Dominio, Nro_Certificado, Anio_desde, "
                         "Anio_hasta, Cuota_Desde, Cuota_hasta, Impuesto, interes, Fecha_vto, "
                         "Fecha_Emision) VALUES (?, 7001, 0, 0, 0, 0, ?, ?, ?, ?)",
                         {data::Value(c.dominio), monto(c.impuesto), monto(c.interes1),
                          data::Value(hoy_), data::Value(hoy_)});
            Mostrar<collection::Frm_Pagos_Certificados>([&](collection::Frm_Pagos_Certificados& f) {
                f.txtCertificado.SetText("7001");
                f.DTP_FechaSello.SetValue(hoy_);
                ft::Click(f.Cmd_Buscar);
                ASSERT_TRUE(f.Comprobante_Encontrado);
                EXPECT_EQ(f.txtImpuesto.Text(), "1.000,50");
                EXPECT_EQ(f.txtInteres.Text(), "10,00");
                mostrado[c.dominio] = Monto(f.Lbl_Total.Caption());
                ft::Click(f.Cmd_Aceptar);
            });
            const data::QueryResult pago = Consulta(
                "SELECT Impuesto, Interes_fuera_termino FROM RNAPagos WHERE NroComprobante = 7001");
            ASSERT_EQ(pago.rows.size(), 1U);
            // The screen shows the interest as 10,00, but the payment keeps the certificate's
            // 10,005. Rounding belongs to what is collected and declared, not to this column.
            EXPECT_EQ(Guardado(pago.Get(0, "Interes_fuera_termino")),
                      Currency::FromDouble(c.interes1));
        } else {
            Db().Execute("INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, Importe, "
                         "Interes_Financiacion, Interes_fuera_termino, Fecha_vto, Fecha_Pago, "
                         "CodDoc, NroDoc, nombre) VALUES (?, ?, 7002, 999, ?, ?, ?, ?, ?, 0, 0, "
                         "'X')",
                         {data::Value(c.dominio), data::Value(anio), monto(c.impuesto),
                          monto(c.interes1), monto(c.interes2), data::Value(hoy_),
                          data::Value(hoy_)});
            Mostrar<collection::Frm_Pagos_CanPlanes>([&](collection::Frm_Pagos_CanPlanes& f) {
                f.txtResolAnio.SetText(std::to_string(anio));
                f.txt_ResolNro.SetText("7002");
                f.Txt_Cuota.SetText("999");
                ft::Click(f.Cmd_Buscar);
                ASSERT_TRUE(f.Comprobante_Encontrado);
                EXPECT_EQ(f.txtImpuesto.Text(), "100,12");
                mostrado[c.dominio] = Monto(f.Lbl_Total.Caption());
                ft::Click(f.Cmd_Aceptar);
            });
            // The voucher number is the year and the resolution number joined as text, not added:
            // 2026 and 7002 give 20267002.
            const data::QueryResult pago = Consulta(
                "SELECT Impuesto FROM RNAPagos WHERE NroComprobante = " + std::to_string(anio) +
                "7002");
            ASSERT_EQ(pago.rows.size(), 1U);
            EXPECT_EQ(Guardado(pago.Get(0, "Impuesto")), impuesto);
        }
    }
    // One declaration for the seven payments, made after the loop because it closes the week they
    // were all collected in.
    const auto [declarado, archivo] = Declarar();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dominio);
        // For each plate the clerk's total has to match the declared parts and, in the next line,
        // the file's parts read back from text, so a cent lost in either step shows up under the
        // plate's name.
        EXPECT_EQ(declarado.at(c.dominio), mostrado.at(c.dominio));
        EXPECT_EQ(archivo.at(c.dominio), mostrado.at(c.dominio));
    }
}

} // namespace
