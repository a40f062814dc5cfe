/*
 * Checks the receipt for the unpaid instalments of a plate: how they are spread over lines and
 * columns, what surcharge, interest and discount they show, and what is refused. ReciboTest builds
 * its own rows, calls the engine and compares the work table Tmp_recibo, the payment date written
 * back to RNADeuda and the recorded document. MuestraTest does the same kind of run over the
 * sample database, for receipts and for reprinted fines. An instalment needs both a debt row and a
 * calendar row to appear on a receipt, so the helper Impagas stores the two together.
 */
#include "engine/Recibo.h"

#include "CobroFixture.h"

#include "core/DatosDeEjemplo.h"
#include "core/Procedimientos_de_inicio.h"
#include "engine/Multa.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace recibo_test {

namespace {

using namespace enginetest;

constexpr const char* kDominio = "ABC123";

class ReciboTest : public CobroTest {
protected:
    // Starts without a moratorium, so interest is charged in full unless a test calls Moratoria
    // afterwards.
    ReciboTest() {
        Hoy_Es(DateSerial(2006, 12, 20));
        Agente();
        Padron(kDominio);
        Sin_Moratoria();
    }

    // Instalments fall due every second month: 1 in January, 5 in September, 6 in November. The
    // formula fits numbers 1 to 6; 7 would ask for month 13, so tests with other numbers borrow
    // the dates of one of these.
    static Date Vto1(int anio, int cuota) { return DateSerial(anio, 2 * cuota - 1, 10); }
    static Date Vto2(int anio, int cuota) { return DateSerial(anio, 2 * cuota - 1, 17); }

    // Unpaid instalments of a year, 100 each, with their calendar rows (10 % surcharge at the
    // second due date).
    void Impagas(int anio, const std::vector<int>& cuotas) {
        for (int c : cuotas) {
            Vencimiento(anio, c, Vto1(anio, c), Vto2(anio, c), 10);
            Deuda_Impaga(kDominio, anio, c, 100, Vto1(anio, c), Vto2(anio, c));
        }
    }

    // A daily rate of 0,1 % in every month of the year.
    void Tasas(int anio) {
        // February has 28 days here, which is right for 2006, the year the tests use, but not for
        // a leap year such as 2004.
        static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int mes = 1; mes <= 12; ++mes) {
            Tasa(anio, mes, 0.1, kDias[mes - 1]);
        }
    }

    bool Imprimir(Date fechaIntereses) {
        return engine::Imprimir_Recibo_Cuotas(program(), kDominio, fechaIntereses);
    }

    // The receipt's lines as "year: column 1, 2, 3, 4".
    std::vector<std::string> Lineas() {
        // Reads the lines in the order the work table returns them; a line with instalments 2 and
        // 3 becomes "2004: *,2,3,*".
        std::vector<std::string> lineas;
        for (const Fila& f : Filas("Tmp_recibo")) {
            std::string l = f.at("anio").AsText() + ":";
            for (int c = 1; c <= 4; ++c) {
                l += (c > 1 ? "," : " ") + f.at("Cuota_" + std::to_string(c)).AsText();
            }
            lineas.push_back(l);
        }
        return lineas;
    }

    // Keeps an empty string apart from a null, because the receipt uses both: a null for a field
    // that was not filled, "" for one filled with nothing.
    static std::string Texto(const Fila& f, const std::string& campo) {
        return f.at(campo).IsNull() ? "<Null>" : f.at(campo).AsText();
    }

    std::vector<Fila> Deuda_de(int anio, int cuota) {
        return Filas("RNADeuda",
                     "Anio = " + std::to_string(anio) + " AND Cuota = " + std::to_string(cuota));
    }
};

TEST_F(ReciboTest, UpToThreeInstalmentsOfOneYearGoToALineEachInItsColumn) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, std::vector<int>>> impagas;
        std::vector<std::string> lineas;
    };
    // Instalments 1 and 4 belong to column 1, 2 and 5 to column 2, 3 and 6 to column 3; column 4
    // stays unused. A line ends when the year changes or when the column is taken. So 2 and 4
    // share a line as "4,2", while 1 and 4 need two.
    const std::vector<Caso> casos = {
        {"2 a 6 de 2004 y 1 de 2005",
         {{2004, {2, 3, 4, 5, 6}}, {2005, {1}}},
         {"2004: *,2,3,*", "2004: 4,5,6,*", "2005: 1,*,*,*"}},
        {"1, 5 y 6", {{2004, {1, 5, 6}}}, {"2004: 1,5,6,*"}},
        {"solo la 5", {{2004, {5}}}, {"2004: *,5,*,*"}},
        {"las seis", {{2004, {1, 2, 3, 4, 5, 6}}}, {"2004: 1,2,3,*", "2004: 4,5,6,*"}},
        {"6 de 2004 y 1 de 2005", {{2004, {6}}, {2005, {1}}}, {"2004: *,*,6,*", "2005: 1,*,*,*"}},
        // Two instalments of one column never share a line: the later one starts the next.
        {"1 y 4", {{2004, {1, 4}}}, {"2004: 1,*,*,*", "2004: 4,*,*,*"}},
        {"1, 4 y 5", {{2004, {1, 4, 5}}}, {"2004: 1,*,*,*", "2004: 4,5,*,*"}},
        {"2 y 4", {{2004, {2, 4}}}, {"2004: 4,2,*,*"}},
    };
    for (const Caso& c : casos) {
        // Tmp_recibo is not cleared here, so each comparison also shows that the engine removed
        // the lines of the receipt before.
        Db().ExecuteScript("DELETE FROM RNADeuda; DELETE FROM RNAVencimien;");
        for (const auto& [anio, cuotas] : c.impagas) {
            Impagas(anio, cuotas);
        }
        // The interest date lies before every due date, so nothing is overdue and no rate has to
        // be stored.
        EXPECT_TRUE(Imprimir(DateSerial(2004, 1, 1))) << c.nombre;
        EXPECT_EQ(Lineas(), c.lineas) << c.nombre;
    }
    // One document per receipt, however many lines it has.
    EXPECT_EQ(viewer.shown.size(), casos.size());
}

TEST_F(ReciboTest, ALineCarriesTheVehicleAndOwnerItsInstalmentAndTheFillStrings) {
    // The name has 47 characters; the line below expects its first 40, cut in the middle of a
    // word.
    Db().Execute("UPDATE RNAContribDG SET nombre = ?",
                 {std::string("PEREZ GONZALEZ, JUAN EJEMPLO DE LOS SANTOS VEGA")});
    Impagas(2004, {5});

    ASSERT_TRUE(Imprimir(DateSerial(2004, 9, 17))); // the second due date: not overdue

    const std::vector<Fila> filas = Filas("Tmp_recibo");
    ASSERT_EQ(filas.size(), 1U);
    const Fila& f = filas.front();
    // The second due date shows 100 plus the 10 % surcharge, 110,00. In the column in use,
    // interest and total are "" because nothing is overdue, while the discount stays null because
    // there is no moratorium.
    const std::vector<std::pair<const char*, const char*>> esperados = {
        {"NombreyAp", "PEREZ GONZALEZ, JUAN EJEMPLO DE LOS SANT"},
        {"Direccion", "COLON 1234"},
        {"Cpostalloc", "5000 CORDOBA"},
        {"Provincia", "CORDOBA"},
        {"Dominio", kDominio},
        {"Marca", "FIAT"},
        {"Modelo", "UNO S 1.3"},
        {"NroMotor", "MOT-778899"},
        {"MAnio", "1998"},
        {"Sis", "3"},
        {"anio", "2004"},
        {"agente", "321"},
        // Column 2 holds instalment 5.
        {"Cuota_2", "5"},
        {"Vto1_2", "10/09/2004"},
        {"Vto2_2", "17/09/2004"},
        {"V_CUOTAS_vto1_arriba2", "100,00"},
        {"V_CUOTAS_vto1_abajo2", "100,00"},
        {"V_CUOTAS_vto2_arriba2", "110,00"},
        {"V_CUOTAS_vto2_abajo2", "110,00"},
        {"Dto2", "<Null>"},
        {"interes2", ""},
        {"Total2", ""},
        // The other columns keep the fill strings; their discount, interest and total stay
        // empty.
        {"Cuota_1", "*"},
        {"Vto1_1", "*****"},
        {"Vto2_1", "*****"},
        {"V_CUOTAS_vto1_arriba1", "*****"},
        {"V_CUOTAS_vto2_abajo1", "*****"},
        {"Dto1", "<Null>"},
        {"interes1", "<Null>"},
        {"Total3", "<Null>"},
        {"Cuota_4", "*"},
        {"Vto1_4", "*****"},
        {"V_CUOTAS_vto1_arriba4", "*****"},
        {"V_CUOTAS_vto1_abajo4", "*****"},
        {"Fecha_Intereses", "<Null>"},
    };
    for (const auto& [campo, valor] : esperados) {
        EXPECT_EQ(Texto(f, campo), valor) << campo;
    }
    // Not overdue: the interest date is not written back.
    EXPECT_TRUE(Deuda_de(2004, 5).front().at("FechaPago").IsNull());

    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown.front().title, engine::kTituloRecibo);
    EXPECT_EQ(g().Ventana_Recibo, viewer.shown.front().handle);
    // Without an interest date the receipt prints no label for it either.
    for (const std::string& texto : Textos(*viewer.shown.front().document)) {
        EXPECT_EQ(texto.find("Intereses calculados"), std::string::npos) << texto;
    }
}

TEST_F(ReciboTest, AnOverdueInstalmentOwesInterestFromItsFirstDueDateAndTakesTheInterestDate) {
    Tasas(2006);
    // Instalments 1 and 6 land in columns 1 and 3 of one line, so column 2 stays free.
    Impagas(2006, {1, 6});
    const Date fecha = DateSerial(2006, 12, 20);

    ASSERT_TRUE(Imprimir(fecha));

    const Fila f = Filas("Tmp_recibo").front();
    // Instalment 1: 10/01 to 20/12 at 0,1 % a day is 344 days, 34,40 on 100.
    EXPECT_EQ(Texto(f, "Dto1"), "");
    EXPECT_EQ(Texto(f, "interes1"), "34,40");
    // The total is the amount plus the interest, 100 + 34,40; the 10 % surcharge of the second due
    // date is not added to it.
    EXPECT_EQ(Texto(f, "Total1"), "134,40");
    EXPECT_EQ(Texto(f, "V_CUOTAS_vto2_arriba1"), "110,00");
    EXPECT_EQ(f.at("Fecha_Intereses").AsDate(), fecha);
    // Instalment 6, due 10/11 and 17/11, is overdue too: 0,1 % from 10/11 to 20/12.
    EXPECT_EQ(Texto(f, "interes3"), "4,00");
    EXPECT_EQ(Texto(f, "Total3"), "104,00");
    // The interest date is stored with the debt as well, for each overdue instalment.
    EXPECT_EQ(Deuda_de(2006, 1).front().at("FechaPago").AsDate(), fecha);
    EXPECT_EQ(Deuda_de(2006, 6).front().at("FechaPago").AsDate(), fecha);
}

TEST_F(ReciboTest, OnlyTheInstalmentsOverdueAtTheInterestDateTakeIt) {
    Tasas(2006);
    Impagas(2006, {5, 6});
    // The comparison is strict: on its second due date an instalment still counts as being on
    // time.
    const Date fecha = Vto2(2006, 6); // 17/11: instalment 6 is not overdue yet

    ASSERT_TRUE(Imprimir(fecha));

    const Fila f = Filas("Tmp_recibo").front();
    // Instalment 5 was due on 10/09, 68 days earlier, so it must show some interest; the exact
    // figure is left to the test above.
    EXPECT_NE(Texto(f, "interes2"), "");
    EXPECT_EQ(Texto(f, "interes3"), "");
    EXPECT_EQ(Texto(f, "Total3"), "");
    // The discount is null for an instalment on time, but "" for an overdue one outside a
    // moratorium.
    EXPECT_EQ(Texto(f, "Dto3"), "<Null>");
    EXPECT_EQ(Deuda_de(2006, 5).front().at("FechaPago").AsDate(), fecha);
    EXPECT_TRUE(Deuda_de(2006, 6).front().at("FechaPago").IsNull());
}

// The discount applies in two places: to the interest that replaces the surcharge at the second
// due date, and to the interest up to the interest date.
TEST_F(ReciboTest, InsideTheMoratoriumTheForgivenPartOfTheInterestIsTakenOffAndShown) {
    Tasas(2006);
    struct Caso {
        const char* nombre;
        float porcentaje;
        int modanio;
        const char* segundoVto;
        const char* dto;
        const char* interes;
        const char* total;
    };
    // With 33,5 % forgiven, 66,5 % of the 34,40 of interest remains: 22,876, shown as 22,88. At
    // the second due date 66,5 % of 0,70 is 0,4655, so 100,47. A 1980 vehicle owes no interest at
    // all, yet its line still shows the percentage.
    const Caso casos[] = {
        // Between the due dates 7 days at 0,1 %: 0,70 of interest instead of the surcharge.
        {"todo condonado", 100.0F, 1998, "100,00", "100%", "0,00", "100,00"},
        {"mitad", 50.0F, 1998, "100,35", "50%", "17,20", "117,20"},
        {"un tercio", 33.5F, 1998, "100,47", "33,5%", "22,88", "122,88"},
        {"modelo viejo, sin interés", 50.0F, 1980, "100,00", "50%", "0,00", "100,00"},
    };
    for (const Caso& c : casos) {
        Db().ExecuteScript("DELETE FROM RNADeuda; DELETE FROM RNAVencimien;");
        // The model year decides whether the vehicle counts as old, so it is set again for every
        // case.
        Db().Execute("UPDATE RNAVehiculos SET modanio = ?", {c.modanio});
        Moratoria(c.porcentaje, DateSerial(2006, 1, 1), DateSerial(2006, 12, 31));
        Impagas(2006, {1});

        ASSERT_TRUE(Imprimir(DateSerial(2006, 12, 20))) << c.nombre;

        const Fila f = Filas("Tmp_recibo").front();
        EXPECT_EQ(Texto(f, "V_CUOTAS_vto2_arriba1"), c.segundoVto) << c.nombre;
        EXPECT_EQ(Texto(f, "V_CUOTAS_vto2_abajo1"), c.segundoVto) << c.nombre;
        EXPECT_EQ(Texto(f, "Dto1"), c.dto) << c.nombre;
        EXPECT_EQ(Texto(f, "interes1"), c.interes) << c.nombre;
        EXPECT_EQ(Texto(f, "Total1"), c.total) << c.nombre;
    }
}

TEST_F(ReciboTest, WithoutUnpaidInstalmentsNothingIsTouchedOrPrinted) {
    Deuda_Impaga(kDominio, 2006, 21, 150, Vto1(2006, 1), Vto1(2006, 1)); // a fine only
    // A line left from an earlier receipt; it must survive, because without debt the work table is
    // not emptied.
    Db().Execute("INSERT INTO Tmp_recibo (Dominio) VALUES ('ANTERIOR')");
    g().Ventana_Multa = 55;
    g().Ventana_Recibo = 66;
    host.ExpectMessage("No se encontró deuda para el Dominio ingresado");

    EXPECT_FALSE(Imprimir(DateSerial(2006, 12, 20)));

    EXPECT_EQ(host.Messages().back().title, "ERROR");
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    // The handle of the fine window is reset even though nothing is printed, while the receipt's
    // own handle keeps its 66.
    EXPECT_EQ(g().Ventana_Multa, 0);
    EXPECT_EQ(g().Ventana_Recibo, 66);
    EXPECT_EQ(Contar("Tmp_recibo", "Dominio = 'ANTERIOR'"), 1);
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(ReciboTest, UnpaidInstalmentsWhoseJoinedDataIsMissingAreReportedNotSilentlySkipped) {
    struct Caso {
        const char* quitar;
        const char* falta;
    };
    // Each case takes away one of the rows the receipt joins, and the message must name that one.
    // Model 0 is the make's row, model 20 the model's.
    const Caso casos[] = {
        {"DELETE FROM RNAUbicacion", "el domicilio del vehículo"},
        {"DELETE FROM LOCALIDAD", "la localidad del domicilio"},
        {"DELETE FROM CODPOSTAL", "el código postal del domicilio"},
        {"DELETE FROM Provincias", "la provincia del código postal"},
        {"DELETE FROM RNAContribDG", "el titular"},
        {"DELETE FROM RNAMarMod WHERE CodMod = 0", "la marca"},
        {"DELETE FROM RNAMarMod WHERE CodMod = 20", "el modelo"},
        {"DELETE FROM RNAVencimien", "los vencimientos de sus cuotas"},
    };
    for (const Caso& c : casos) {
        // Everything is emptied so that Padron and Impagas can store a complete set again, from
        // which a single part is then removed. The leftover line in Tmp_recibo serves the check
        // below.
        Db().ExecuteScript(
            "DELETE FROM RNAVehiculos; DELETE FROM RNAContribDG; DELETE FROM RNAMarMod; "
            "DELETE FROM RNAUbicacion; DELETE FROM LOCALIDAD; DELETE FROM CODPOSTAL; "
            "DELETE FROM Provincias; DELETE FROM RNADeuda; DELETE FROM RNAVencimien; "
            "INSERT INTO Tmp_recibo (Dominio) VALUES ('ANTERIOR');");
        Padron(kDominio);
        Impagas(2006, {1, 2});
        Db().Execute(c.quitar);
        host.ExpectMessage(
            std::string("No se puede imprimir el recibo del dominio ABC123: faltan ") + c.falta);

        EXPECT_FALSE(Imprimir(DateSerial(2006, 12, 20))) << c.quitar;

        // Unlike the case without debt, the work table has been emptied by now: the earlier line
        // is gone and no new one was added.
        EXPECT_EQ(Contar("Tmp_recibo"), 0) << c.quitar;
        // A receipt that was not printed must not leave its interest date on the debt.
        EXPECT_EQ(Contar("RNADeuda", "FechaPago IS NOT NULL"), 0) << c.quitar;
    }
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(ReciboTest, InstalmentSevenIsPassedOverAndAnUnknownNumberIsReported) {
    Impagas(2004, {1});
    // Calendar rows that join debt rows no receipt expects.
    Vencimiento(2004, 7, Vto1(2004, 6), Vto2(2004, 6));
    // The dates are those of instalment 6, which itself is not stored.
    Deuda_Impaga(kDominio, 2004, 7, 100, Vto1(2004, 6), Vto2(2004, 6));
    Vencimiento(2005, 21, Vto1(2005, 1), Vto2(2005, 1));
    Deuda_Impaga(kDominio, 2005, 21, 100, Vto1(2005, 1), Vto2(2005, 1));
    // A single message is expected, for number 21; instalment 7 is left out without one.
    host.ExpectMessage("Nro de cuota no reconocido");

    ASSERT_TRUE(Imprimir(DateSerial(2004, 1, 1)));

    // Instalment 7 leaves no trace on the line of 2004. Number 21 is not printed either, but its
    // year has already opened a line, which keeps its fill strings.
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"2004: 1,*,*,*", "2005: *,*,*,*"}));
}

TEST_F(ReciboTest, TheReceiptFormPrintsEachLineWithItsUpperAndLowerCopy) {
    Tasas(2006);
    // Instalments 1 to 3 fill the first line; 4 needs column 1 again and goes to the second.
    Impagas(2006, {1, 2, 3, 4});

    ASSERT_TRUE(Imprimir(DateSerial(2006, 12, 20)));

    ASSERT_EQ(viewer.shown.size(), 1U);
    const reports::Document& documento = *viewer.shown.front().document;
    ASSERT_EQ(documento.pages.size(), 2U); // one page per line of the receipt
    const reports::Page& pagina = documento.pages.front();
    const std::vector<std::string> textos = Textos(documento);
    for (const char* esperado :
         {"Registro Seccional de Prueba Nº 1", "Agente Nº 321", kDominio, "2006",
          "PEREZ, JUAN EJEMPLO", "COLON 1234", "5000 CORDOBA", "FIAT", "UNO S 1.3", "1998",
          "MOT-778899", "10/01/2006", "17/01/2006", "34,40", "134,40", "*****", "*",
          "Intereses calculados al 20/12/2006"}) {
        EXPECT_TRUE(Contiene(textos, esperado)) << esperado;
    }
    // Each amount of the line shows in both copies, right-aligned.
    int segundos = 0;
    // Looks at the first page alone; instalment 4 on the second page would add its own 110,00.
    for (const reports::TextItem* t : pagina.Texts()) {
        if (t->text == "110,00") {
            EXPECT_EQ(t->align, reports::Align::Right);
            ++segundos;
        }
    }
    EXPECT_EQ(segundos, 6); // three instalments, two copies
}

} // namespace

namespace {

// The sample database that `scripts/run` opens: every vehicle that owes instalments gets its
// receipt, and every fine can be printed again.
class MuestraTest : public ::testing::Test {
protected:
    // The same key creates the sample database and later opens it through the settings.
    static constexpr const char* kClave = "clave-de-ejemplo";

    MuestraTest() {
        const Date hoy = DateSerial(2006, 12, 20);
        core::CrearBaseDeEjemplo(carpeta_.File("Brelox.db"), kClave, hoy);
        // The whole part of a date's serial counts days and the fraction is the time of day, so
        // 0.5 makes it noon.
        clock.now = Date(hoy.Serial() + 0.5);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        // The program gets the folder where the sample database was just created, so creation has
        // to come first.
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{carpeta_.Path(), TRUMANE_BINARY_DIR},
            settings);
        // The moratorium settings live in the program's globals and must be loaded before interest
        // is worked out for a receipt.
        core::Cargar_Parametros_Moratoria(*program_);
    }
    void TearDown() override { host.Verify(); }

    // The condition goes into the SQL text as it is, so callers pass a complete one such as "Cuota
    // < 7". DISTINCT gives a plate once, however many instalments it owes.
    std::vector<std::string> Dominios(const std::string& condicion) {
        const data::QueryResult r = program_->DataEnvironment1().OpenConnection().Query(
            "SELECT DISTINCT Dominio FROM RNADeuda WHERE " + condicion + " ORDER BY Dominio");
        std::vector<std::string> dominios;
        for (const auto& fila : r.rows) {
            dominios.push_back(fila.front().AsText());
        }
        return dominios;
    }

    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    testsupport::TempFolder carpeta_;
    // Declared last and so destroyed first, while the host, viewer, clock and temporary folder it
    // was built with still exist.
    std::unique_ptr<core::Program> program_;
};

TEST_F(MuestraTest, EveryVehicleOwingInstalmentsGetsItsReceipt) {
    const std::vector<std::string> dominios = Dominios("Cuota < 7");
    // Without this check an empty sample would pass, since the loop would not run at all.
    ASSERT_FALSE(dominios.empty());
    for (const std::string& dominio : dominios) {
        // Earlier receipts stay in the viewer's list, so success means one document more than
        // before.
        const std::size_t antes = viewer.shown.size();
        EXPECT_TRUE(engine::Imprimir_Recibo_Cuotas(*program_, dominio, DateSerial(2006, 12, 20)))
            << dominio;
        ASSERT_EQ(viewer.shown.size(), antes + 1) << dominio;
        const reports::Document& documento = *viewer.shown.back().document;
        // Has to be read before the next plate is printed, because each receipt fills the same
        // work table anew.
        const long lineas = static_cast<long>(program_->DataEnvironment1()
                                                  .OpenConnection()
                                                  .Query("SELECT COUNT(*) AS n FROM Tmp_recibo")
                                                  .Get(0, "n")
                                                  .AsLong());
        EXPECT_EQ(static_cast<long>(documento.pages.size()), lineas) << dominio;
        EXPECT_NE(documento.pages.front().FindText(dominio), nullptr) << dominio;
    }
}

TEST_F(MuestraTest, EveryFineCanBePrintedAgain) {
    // The list is read in full before the loop, since a reprint may store a new due date in the
    // same table.
    const data::QueryResult multas = program_->DataEnvironment1().OpenConnection().Query(
        "SELECT Dominio, Anio, Cuota FROM RNADeuda WHERE Cuota >= 21 ORDER BY rowid");
    ASSERT_FALSE(multas.Empty());
    for (std::size_t i = 0; i < multas.rows.size(); ++i) {
        const std::string dominio = multas.Get(i, "Dominio").AsText();
        // The owner's data are fixed values, the same for every plate, and make 0 avoids the make
        // lookup; what varies is the plate, the number and the year.
        EXPECT_TRUE(engine::Generar_e_Imprimir_Multa(
            *program_, {DateSerial(2006, 12, 20), basic::TimeSerial(10, 0, 0)}, dominio, false,
            DateSerial(2007, 1, 4), 96, 20111222, "PEREZ, JUAN EJEMPLO", "MOT-1", 1998, "A", 0, 0,
            multas.Get(i, "Cuota").AsInteger(), multas.Get(i, "Anio").AsInteger()))
            << dominio;
        // The plate must be on the first page of the newest document, which ties that document to
        // this fine.
        EXPECT_NE(viewer.shown.back().document->pages.front().FindText(dominio), nullptr);
    }
}

} // namespace

} // namespace recibo_test
