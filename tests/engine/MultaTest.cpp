/*
 * Checks how the engine numbers, writes, prints and reprints the fines of a plate, and how it puts
 * an amount into words. The fixture sets the day to 20 December 2006 and wraps the engine's long
 * call in two helpers, one for a new fine and one for a reprint. A test first stores settings,
 * makes or earlier debt, then calls the engine, then reads back RNADeuda, the work table
 * Tmp_Multa, the recording viewer and the host's messages. The failure cases expect neither a new
 * debt row nor a printed form.
 */
#include "engine/Multa.h"

#include "CobroFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace enginetest;

constexpr const char* kDominio = "ABC123";

class MultaTest : public CobroTest {
protected:
    MultaTest() {
        Hoy_Es(DateSerial(2006, 12, 20));
        Agente();
    }

    // The moment of the clerk's action the fine belongs to.
    const core::Momento momento{DateSerial(2006, 12, 20), basic::TimeSerial(10, 30, 0)};

    // The value is bound as text, so a test can store "150,50" with its decimal comma, or a word
    // such as "ciento" that is no amount.
    void Monto_Multa(const std::string& valor) {
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES (2, "
                     "'C', ?, 'Monto de la multa')",
                     {valor});
    }

    // Number and year go in as 0 because the engine works out both for a new fine. The default
    // make 10 and model 20 need their rows in RNAMarMod; a test that stores none passes make 0.
    engine::Resultado_Multa Nueva(Date vencimiento, std::int16_t codMar = 10,
                                  std::int16_t codMod = 20, const std::string& marca = "A") {
        return engine::Generar_e_Imprimir_Multa(program(), momento, kDominio, true, vencimiento, 96,
                                                20111222, "PEREZ, JUAN EJEMPLO", "MOT-778899", 1998,
                                                marca, codMar, codMod, 0, 0);
    }
    // The number and the year together name the fine to print again. Make and model are 0, so a
    // reprint through this helper needs no make rows.
    engine::Resultado_Multa Reimpresion(Date vencimiento, std::int16_t cuota, std::int16_t anio) {
        return engine::Generar_e_Imprimir_Multa(program(), momento, kDominio, false, vencimiento,
                                                96, 20111222, "PEREZ, JUAN EJEMPLO", "MOT-778899",
                                                1998, "A", 0, 0, cuota, anio);
    }

    // Counts the updates of debt rows from here on.
    void Contar_Actualizaciones() {
        // The trigger fires for a row even when an update leaves its values as they were, so a
        // count of 0 means that no debt row was updated at all. Inserts do not fire it.
        Db().ExecuteScript("CREATE TABLE Actualizaciones (n INTEGER);"
                           "CREATE TRIGGER Deuda_Actualizada AFTER UPDATE ON RNADeuda "
                           "BEGIN INSERT INTO Actualizaciones (n) VALUES (1); END;");
    }

    // The caller puts a known handle into Ventana_Multa first. With 77 there, a handle cleared to
    // 0 is noticed as well as one replaced by a new window.
    void Sin_Impresion(core::WindowHandle ventanaAnterior) {
        EXPECT_TRUE(viewer.shown.empty());
        EXPECT_EQ(g().Ventana_Multa, ventanaAnterior);
        EXPECT_EQ(Contar("Tmp_Multa"), 0);
    }
};

// A plate without fines in the year starts at 21, so 21 is also the answer when the stored rows
// must not count.
TEST_F(MultaTest, TheNextNumberIsOneMoreThanTheHighestOwedPaidOrDeclaredFineOfTheYear) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        int esperada;
    };
    const Date vto = DateSerial(2006, 5, 1);
    // Each case holds a function instead of stored rows, because this table is built before the
    // loop empties the database.
    const Caso casos[] = {
        {"sin multas", [this, vto] {}, 21},
        {"impagas 21 y 22",
         [this, vto] {
             Deuda_Impaga(kDominio, 2006, 21, 100, vto, vto);
             Deuda_Impaga(kDominio, 2006, 22, 100, vto, vto);
         },
         23},
        {"pagada 23 e impaga 21",
         [this, vto] {
             // Owed and paid fines are compared together: 21 owed and 23 paid give 24.
             Deuda_Impaga(kDominio, 2006, 21, 100, vto, vto);
             Multa_Pagada(kDominio, 2006, 23);
         },
         24},
        {"declarada 25",
         [this, vto] {
             Declarado("M", kDominio, 2006, 21);
             Declarado("M", kDominio, 2006, 25);
         },
         26},
        // The highest number counts, not the row read last.
        {"pagadas 25 y luego 22",
         [this, vto] {
             Multa_Pagada(kDominio, 2006, 25);
             Multa_Pagada(kDominio, 2006, 22);
         },
         26},
        {"declaradas 24 y luego 22",
         [this, vto] {
             Declarado("M", kDominio, 2006, 24);
             Declarado("M", kDominio, 2006, 22);
         },
         25},
        {"multas de otros años, de otro dominio, y renglones declarados de otra clase",
         [this, vto] {
             // Every row here differs in one respect and has a number above 21. If one condition
             // were dropped the result would show which: 31 to 33 for the year, 41 for the plate,
             // 42 for the class of the declared row.
             Deuda_Impaga(kDominio, 2005, 30, 100, vto, vto);
             Multa_Pagada(kDominio, 2005, 31);
             Declarado("M", kDominio, 2005, 32);
             Deuda_Impaga("XYZ999", 2006, 40, 100, vto, vto);
             Declarado("D", kDominio, 2006, 41);
         },
         21},
    };
    for (const Caso& c : casos) {
        // All three sources of numbers are emptied, or the highest number of one case would carry
        // over into the next.
        Db().ExecuteScript("DELETE FROM RNADeuda; DELETE FROM RNAPagos; "
                           "DELETE FROM RNA_DDJJ_Detalle;");
        c.preparar();
        EXPECT_EQ(engine::Proxima_Cuota_Multa(program(), kDominio, 2006), c.esperada) << c.nombre;
    }
}

TEST_F(MultaTest, TheAmountInWordsAddsTheCentsOnlyWhenThereAreAny) {
    EXPECT_EQ(engine::Importe_en_Letras(150), "CIENTO CINCUENTA");
    EXPECT_EQ(engine::Importe_en_Letras(Pesos(150.50)), "CIENTO CINCUENTA con CINCUENTA /100");
    // Five cents read CINCO, not CINCUENTA: the cents are a number from 0 to 99, not the digits
    // after the comma.
    EXPECT_EQ(engine::Importe_en_Letras(Pesos(1000.05)), "UN MIL con CINCO /100");
    // The part below a cent is cut off, not rounded: 21.999 stays 21 with 99 cents and does not
    // become 22.
    EXPECT_EQ(engine::Importe_en_Letras(Pesos(21.999)), "VEINTIUN con NOVENTA Y NUEVE /100");
}

TEST_F(MultaTest, ANewFineIsWrittenFilledIntoTheWorkTableAndPrinted) {
    Monto_Multa("150,50");
    // Model 0 of a make is the row with the make's own name; the row with model 20 names the
    // model.
    Marca_Modelo(10, 0, "FIAT");
    Marca_Modelo(10, 20, "UNO S 1.3");
    // With 21 already owed in 2006, the new fine must be number 22.
    Deuda_Impaga(kDominio, 2006, 21, 100, DateSerial(2006, 5, 1), DateSerial(2006, 5, 1));
    const Date vto = DateSerial(2007, 1, 4);

    const engine::Resultado_Multa r = Nueva(vto, 10, 20, "T");

    EXPECT_TRUE(r.grabada);
    EXPECT_TRUE(r.impresa);
    EXPECT_TRUE(static_cast<bool>(r));
    // The filter leaves out fine 21 stored above, so exactly one row is the one just written.
    const std::vector<Fila> multas = Filas("RNADeuda", "Cuota = 22");
    ASSERT_EQ(multas.size(), 1U);
    const Fila& m = multas.front();
    EXPECT_EQ(m.at("Dominio").AsText(), kDominio);
    // The due date is in January 2007, so 2006 shows that the year is not taken from it.
    EXPECT_EQ(m.at("Anio").AsInteger(), 2006);
    EXPECT_EQ(m.at("Importe").AsCurrency(), Pesos(150.50));
    // A new fine has a single due date, stored in both columns.
    EXPECT_EQ(m.at("FechaVto1").AsDate(), vto);
    EXPECT_EQ(m.at("FechaVto2").AsDate(), vto);
    EXPECT_EQ(m.at("Marca_generacion").AsText(), "T");
    EXPECT_EQ(m.at("Fecha_Generacion").AsDate(), DateSerial(2006, 12, 20));
    EXPECT_TRUE(m.at("FechaPago").IsNull());
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);

    const std::vector<Fila> tmp = Filas("Tmp_Multa");
    ASSERT_EQ(tmp.size(), 1U);
    const Fila& t = tmp.front();
    EXPECT_EQ(t.at("Dominio").AsText(), kDominio);
    EXPECT_EQ(t.at("anio").AsInteger(), 2006);
    EXPECT_EQ(t.at("Cuota").AsInteger(), 22);
    EXPECT_EQ(t.at("Cartel1").AsText(), "RENTAS");
    EXPECT_EQ(t.at("En_Letras").AsText(), "CIENTO CINCUENTA con CINCUENTA /100");
    EXPECT_EQ(t.at("Marca").AsText(), "FIAT");
    EXPECT_EQ(t.at("Modelo").AsText(), "UNO S 1.3");
    EXPECT_EQ(t.at("Intereses").AsCurrency(), Currency(0));
    EXPECT_EQ(t.at("Cod_RA").AsLong(), kAgente);
    EXPECT_EQ(t.at("CodDoc").AsInteger(), 96);
    EXPECT_EQ(t.at("NroDoc").AsLong(), 20111222);
    EXPECT_EQ(t.at("nombre").AsText(), "PEREZ, JUAN EJEMPLO");
    EXPECT_EQ(t.at("NroMotor").AsText(), "MOT-778899");
    EXPECT_EQ(t.at("modanio").AsInteger(), 1998);
    EXPECT_EQ(t.at("Importe").AsCurrency(), Pesos(150.50));

    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown.front().title, engine::kTituloMulta);
    // The handle kept in the globals must be that of the window just shown.
    EXPECT_EQ(g().Ventana_Multa, viewer.shown.front().handle);
    EXPECT_FALSE(host.Busy());
}

TEST_F(MultaTest, ThisYearsFirstFineLeavesAnUnpaidFineOfLastYearAlone) {
    Monto_Multa("150");
    const Date vtoViejo = DateSerial(2005, 6, 1);
    // Number 21 of 2005 is the number the first fine of 2006 gets too, so a search by number alone
    // would hit this row.
    Deuda_Impaga(kDominio, 2005, 21, 120, vtoViejo, vtoViejo);

    ASSERT_TRUE(Nueva(DateSerial(2007, 1, 4), 0, 0));

    const std::vector<Fila> multas = Filas("RNADeuda");
    // The positions below count on the older row coming back first.
    ASSERT_EQ(multas.size(), 2U);
    EXPECT_EQ(multas[0].at("Anio").AsInteger(), 2005);
    EXPECT_EQ(multas[0].at("Cuota").AsInteger(), 21);
    EXPECT_EQ(multas[0].at("Importe").AsCurrency(), Currency(120));
    EXPECT_EQ(multas[1].at("Anio").AsInteger(), 2006);
    EXPECT_EQ(multas[1].at("Cuota").AsInteger(), 21);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
    EXPECT_EQ(Filas("Tmp_Multa").front().at("En_Letras").AsText(), "CIENTO CINCUENTA");
}

TEST_F(MultaTest, MakeCodeZeroPrintsStarsWithoutLookingTheMakeUp) {
    Monto_Multa("150");
    // RNAMarMod is empty: a lookup would fail with its message.
    ASSERT_TRUE(Nueva(DateSerial(2007, 1, 4), 0, 5));
    // The call passed model 5, but with make 0 the model prints as stars too.
    const Fila t = Filas("Tmp_Multa").front();
    EXPECT_EQ(t.at("Marca").AsText(), "****");
    EXPECT_EQ(t.at("Modelo").AsText(), "****");
}

TEST_F(MultaTest, AMissingSettingMakeOrModelStopsBeforeAnythingIsWrittenOrPrinted) {
    struct Caso {
        const char* nombre;
        const char* monto;     // nullptr: no row of code 2
        bool conModelo = true; // the model's row of make 10
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin parámetro 2", nullptr, true, "No se pudo encontrar nro de cuota (parametro 1)"},
        {"monto ilegible", "ciento", true, "El monto de la multa (parámetro 2) no es un importe"},
        {"sin modelo", "150", false, "No se pudo encontrar la marca, en impresion de multas"},
    };
    for (const Caso& c : casos) {
        // RNADeuda is not cleared here: no case may write to it, so it has to be empty in every
        // round anyway.
        Db().ExecuteScript("DELETE FROM Parametros WHERE CodParametro = 2; DELETE FROM RNAMarMod;");
        if (c.monto) {
            Monto_Multa(c.monto);
        }
        Marca_Modelo(10, 0, "FIAT");
        if (c.conModelo) {
            Marca_Modelo(10, 20, "UNO S 1.3");
        }
        // A handle other than 0 shows that a refused fine leaves the earlier window's handle
        // alone.
        g().Ventana_Multa = 77;
        host.ExpectMessage(c.mensaje);

        const engine::Resultado_Multa r = Nueva(DateSerial(2007, 1, 4));

        EXPECT_FALSE(r.grabada) << c.nombre;
        EXPECT_FALSE(r.impresa) << c.nombre;
        EXPECT_EQ(Contar("RNADeuda"), 0) << c.nombre;
        Sin_Impresion(77);
        // Stops the test here if there is no message, since back() on an empty list is undefined.
        ASSERT_FALSE(host.Messages().empty());
        EXPECT_EQ(host.Messages().back().title, "Error");
        EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
        EXPECT_FALSE(host.Busy());
    }
}

TEST_F(MultaTest, AReprintWithTheSameDueDateWritesNothingToTheFine) {
    const Date vto = DateSerial(2006, 12, 30);
    Deuda_Impaga(kDominio, 2006, 23, 150, vto, vto);
    // Must come after the fine is stored and before the reprint, so that just the reprint is
    // counted.
    Contar_Actualizaciones();

    const engine::Resultado_Multa r = Reimpresion(vto, 23, 2006);

    // The result counts as written although no row changed: the fine is in the table as it should
    // be.
    EXPECT_TRUE(r.grabada);
    EXPECT_TRUE(r.impresa);
    EXPECT_EQ(Contar("Actualizaciones"), 0);
    EXPECT_EQ(Filas("Tmp_Multa").front().at("Cuota").AsInteger(), 23);
    EXPECT_EQ(viewer.shown.size(), 1U);
}

TEST_F(MultaTest, AReprintStoresANewDueDateAndPrintsTheAmountTheFineWasWrittenWith) {
    const Date vto1 = DateSerial(2006, 3, 15);
    Deuda_Impaga(kDominio, 2006, 22, 150, vto1, vto1);
    Monto_Multa("200"); // changed after the fine was written
    Marca_Modelo(10, 0, "FIAT");
    Marca_Modelo(10, 20, "UNO S 1.3");
    const Date nuevo = DateSerial(2007, 1, 4);

    // The helper passes make 0, so the engine is called directly to have make 10 and model 20
    // printed.
    ASSERT_TRUE(engine::Generar_e_Imprimir_Multa(program(), momento, kDominio, false, nuevo, 96,
                                                 20111222, "PEREZ, JUAN EJEMPLO", "MOT-778899",
                                                 1998, "A", 10, 20, 22, 2006));

    const Fila m = Filas("RNADeuda").front();
    // Only the second due date moves, from 15 March 2006 to 4 January 2007; the first one keeps
    // the date the fine was written with.
    EXPECT_EQ(m.at("FechaVto1").AsDate(), vto1);
    EXPECT_EQ(m.at("FechaVto2").AsDate(), nuevo);
    // The stored 150 stands, not the 200 now in the settings, and the amount in words must agree
    // with it.
    EXPECT_EQ(m.at("Importe").AsCurrency(), Currency(150));
    const Fila t = Filas("Tmp_Multa").front();
    EXPECT_EQ(t.at("Importe").AsCurrency(), Currency(150));
    EXPECT_EQ(t.at("En_Letras").AsText(), "CIENTO CINCUENTA");
    EXPECT_EQ(t.at("Marca").AsText(), "FIAT");
}

TEST_F(MultaTest, AReprintOfAFineThatIsNotOwedIsRefused) {
    const Date vto = DateSerial(2006, 3, 15);
    Deuda_Impaga(kDominio, 2005, 22, 150, vto, vto); // the same number, another year
    g().Ventana_Multa = 0;
    host.ExpectMessage("No se pudo encontrar la multa, en impresion de multas");

    const engine::Resultado_Multa r = Reimpresion(DateSerial(2007, 1, 4), 22, 2006);

    EXPECT_FALSE(r.grabada);
    Sin_Impresion(0);
    // The fine of 2005 with the same number keeps its date, so the year took part in the search.
    EXPECT_EQ(Filas("RNADeuda").front().at("FechaVto2").AsDate(), vto);
}

TEST_F(MultaTest, TheFineFormCarriesTheOfficeTheFineAndItsAmountRightAligned) {
    Monto_Multa("1234,5");
    ASSERT_TRUE(Nueva(DateSerial(2007, 1, 4), 0, 0));

    ASSERT_EQ(viewer.shown.size(), 1U);
    const reports::Document& documento = *viewer.shown.front().document;
    ASSERT_EQ(documento.pages.size(), 1U);
    const std::vector<std::string> textos = Textos(documento);
    // The setting "1234,5" is written out as 50 cents, the date as day/month/year, and "0,00" is
    // the interest of a new fine.
    for (const char* esperado :
         {"RENTAS", "MULTA POR INFRACCIÓN A LOS DEBERES FORMALES",
          "Registro Seccional de Prueba Nº 1", "Agente Nº 321", "Agente: GOMEZ, ANA AGENTE",
          kDominio, "2006", "21", "04/01/2007", "****", "PEREZ, JUAN EJEMPLO", "96", "20111222",
          "MOT-778899", "1998", "UN MIL DOSCIENTOS TREINTA Y CUATRO con CINCUENTA /100", "0,00"}) {
        EXPECT_TRUE(Contiene(textos, esperado)) << esperado;
    }
    // The amount and the total, right-aligned with the decimal comma, on the form and its stub.
    int importes = 0;
    // Counts the items whose whole text is the amount; a plain search would not tell one copy from
    // three.
    for (const reports::TextItem* t : documento.pages.front().Texts()) {
        if (t->text == "1.234,50") {
            EXPECT_EQ(t->align, reports::Align::Right);
            ++importes;
        }
    }
    // A lower bound, so the form may repeat the amount more often without breaking the test.
    EXPECT_GE(importes, 3);
}

} // namespace

namespace {

// The debt row and the work table must succeed or fail together: a fine that stayed in RNADeuda
// without having been printed would also use up its number.
TEST_F(MultaTest, AFineWhoseWorkTableCannotBeFilledIsNotWrittenEither) {
    Monto_Multa("150");
    g().Ventana_Multa = 77;
    // RAISE(ABORT) makes the insert into the work table fail, which reaches the test as an
    // exception and not as a message box.
    Db().ExecuteScript("CREATE TRIGGER Tmp_Multa_Rota BEFORE INSERT ON Tmp_Multa "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");

    EXPECT_ANY_THROW((void)Nueva(DateSerial(2007, 1, 4), 0, 0));

    EXPECT_EQ(Contar("RNADeuda"), 0);
    Sin_Impresion(77);
    // The busy state must be ended on the way out of an exception too.
    EXPECT_FALSE(host.Busy());
}

} // namespace
