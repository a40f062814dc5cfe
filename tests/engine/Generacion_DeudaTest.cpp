/*
 * Runs the debt generation for one vehicle at a time against reference rows inserted by hand, and
 * compares what it leaves in `RNADeuda` with the expected rows. A case sets today's date, then
 * inserts the vehicle, its due dates and its annual taxes, and calls the engine last, because the
 * result depends on all of them. The outcome is read in three places: the rows written, the
 * `Error_Generacion_Deuda` flag and the messages kept by the host. The tests that loop over a
 * table of cases share one database, so they empty the tables before each case.
 */
#include "engine/Generacion_Deuda.h"

#include "EngineFixture.h"
#include "core/Reloj.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;

// A due date to put in the calendar. There is no second date here because `Vencimiento` derives it
// as the first plus seven days, and `Filas` relies on that same distance.
struct Vto {
    int anio;
    int cuota;
    Date fecha;
};

// An instalment expected in `RNADeuda`; with no second due date given, the row keeps the
// calendar's own dates (the second one week after the first in these calendars).
struct Esperada {
    int anio;
    int cuota;
    Date vto1;
    // The amount of this one instalment, not of the year: an annual tax of 1200 gives 200, or 100
    // where the first instalment is halved.
    Currency importe;
    std::optional<Date> vto2 = std::nullopt;
};

// The plate ABC123 is the default in both `Generar` and `Filas`, so a case that inserts its
// vehicle under that plate needs to name it in neither call.
class GeneracionDeudaTest : public EngineTest {
protected:
    // Today is read through the program's clock at the moment of the call, so `Hoy_Es` has to run
    // first; otherwise the date set by the fixture's constructor, 20/12/2006, is used.
    void Generar(const std::string& dominio = "ABC123") {
        engine::Generar_Cargos(program(), dominio, core::Fecha_Hoy(program()));
    }
    void Vencimientos(const std::vector<Vto>& vtos) {
        for (const Vto& v : vtos) {
            Vencimiento(v.anio, v.cuota, v.fecha);
        }
    }
    // The category of the default vehicle class for a tax year.
    void Impuesto(int anio, int modanio, double importe) {
        // Type 4, category 1 and subcategory "1" are the defaults of `Vehiculo`. The two must stay
        // equal, or the tax lookup finds no row for a default vehicle.
        Categoria(anio, modanio, 4, 1, "1", importe);
    }
    // Turns the short expected form into full rows, so that a comparison also covers the plate,
    // the mark "A", today as the generation date and the absence of a payment date. `Deuda` reads
    // its rows ordered by year and instalment, so the expected list must be given in that order.
    std::vector<FilaDeuda> Filas(const std::vector<Esperada>& esperadas, Date hoy,
                                 const std::string& dominio = "ABC123") {
        std::vector<FilaDeuda> filas;
        for (const Esperada& e : esperadas) {
            filas.push_back({dominio, e.anio, e.cuota, e.vto1,
                             e.vto2.value_or(Date(e.vto1.Serial() + 7)), e.importe, "A", hoy,
                             true});
        }
        return filas;
    }
    // Empties the tables that the cases fill. `Parametros` is left alone because `Hoy_Es` updates
    // a row of it, which must already exist.
    void Limpiar() {
        for (const char* tabla : {"RNAVehiculos", "RNAVencimien", "RNAValVehi1", "RNADeuda"}) {
            Db().Execute(std::string("DELETE FROM ") + tabla);
        }
    }
};

// Checks which due dates fall in the window of each tax year and how the instalment that opens a
// registration is treated. In these cases, an opening instalment due no later than the month of
// registration is moved to 30 and 44 days after the registration, and is charged whole or half;
// one due in a later month keeps its calendar dates and its whole amount.
TEST_F(GeneracionDeudaTest, EachYearsWindowSelectsItsInstalmentsAndTheFirstOneOfARegistration) {
    struct Caso {
        const char* nombre;
        Date alta;
        Date hoy;
        std::vector<Vto> vencimientos;
        std::vector<std::pair<int, double>> impuestos; // tax year, annual tax (model 1990)
        std::vector<Esperada> esperadas;
    };
    const auto d = [](int y, int m, int day) { return DateSerial(y, m, day); };
    // The registrations of 1996, seen in February 1997: every due date of 1996 and the first
    // ones of 1997.
    const std::vector<Vto> calendario1996 = {{1996, 1, d(1996, 1, 10)}, {1996, 2, d(1996, 3, 10)},
                                             {1996, 3, d(1996, 5, 10)}, {1996, 4, d(1996, 7, 10)},
                                             {1996, 5, d(1996, 9, 10)}, {1996, 6, d(1996, 11, 10)},
                                             {1997, 1, d(1997, 1, 10)}, {1997, 2, d(1997, 3, 10)}};
    // The two years carry different taxes so that a row charged with the wrong year shows up: 1200
    // gives instalments of 200 in 1996, and 2400 gives 400 in 1997.
    const std::vector<std::pair<int, double>> impuestos1996 = {{1996, 1200}, {1997, 2400}};
    // A registration on 15/03/2005 moves its first due dates to 14/04 (30 days) and 28/04 (44
    // days). A tax of 1000 gives 1000 / 6 = 166.6667 per instalment and 83.3333 for a half one,
    // which fixes the rounding at four decimals. The end of the window depends on the month of
    // today: a day in May reaches a due date of 10 June, while a day in June does not reach 10
    // July.
    const Caso casos[] = {
        {"alta 15/03/2005, hoy 20/03/2005: la cuota de marzo, a 30 y 44 días, la mitad",
         d(2005, 3, 15),
         d(2005, 3, 20),
         {{2005, 1, d(2005, 1, 10)}, {2005, 2, d(2005, 3, 10)}, {2005, 3, d(2005, 5, 10)}},
         {{2005, 1200}},
         {{2005, 2, d(2005, 4, 14), 100, d(2005, 4, 28)}}},
        {"alta 15/03/2005, hoy 20/07/2005: impuesto 1.000 da 83,3333 y 166,6667",
         d(2005, 3, 15),
         d(2005, 7, 20),
         {{2005, 2, d(2005, 3, 10)},
          {2005, 3, d(2005, 5, 10)},
          {2005, 4, d(2005, 7, 10)},
          {2005, 5, d(2005, 9, 10)}},
         {{2005, 1000}},
         {{2005, 2, d(2005, 4, 14), Pesos(83.3333), d(2005, 4, 28)},
          {2005, 3, d(2005, 5, 10), Pesos(166.6667)},
          {2005, 4, d(2005, 7, 10), Pesos(166.6667)}}},
        {"alta en marzo y primera cuota de la ventana en abril: sin trato de primera cuota",
         d(2005, 3, 15),
         d(2005, 5, 20),
         {{2005, 1, d(2005, 2, 10)},
          {2005, 2, d(2005, 4, 10)},
          {2005, 3, d(2005, 6, 10)},
          {2005, 4, d(2005, 8, 10)}},
         {{2005, 1200}},
         {{2005, 2, d(2005, 4, 10), 200}, {2005, 3, d(2005, 6, 10), 200}}},
        {"alta en mayo de 1996: la cuota 2 abre la ventana, media; 1997 desde el 1 de enero",
         d(1996, 5, 20),
         d(1997, 2, 10),
         calendario1996,
         impuestos1996,
         {{1996, 2, d(1996, 6, 19), 100, d(1996, 7, 3)},
          {1996, 3, d(1996, 5, 10), 200},
          {1996, 4, d(1996, 7, 10), 200},
          {1996, 5, d(1996, 9, 10), 200},
          {1996, 6, d(1996, 11, 10), 200},
          {1997, 1, d(1997, 1, 10), 400}}},
        {"alta en julio de 1996: la cuota 4 abre la ventana, entera",
         d(1996, 7, 20),
         d(1997, 2, 10),
         calendario1996,
         impuestos1996,
         {{1996, 4, d(1996, 8, 19), 200, d(1996, 9, 2)},
          {1996, 5, d(1996, 9, 10), 200},
          {1996, 6, d(1996, 11, 10), 200},
          {1997, 1, d(1997, 1, 10), 400}}},
        {"alta en octubre de 1996: la cuota 5 abre la ventana, media",
         d(1996, 10, 20),
         d(1997, 2, 10),
         calendario1996,
         impuestos1996,
         {{1996, 5, d(1996, 11, 19), 100, d(1996, 12, 3)},
          {1996, 6, d(1996, 11, 10), 200},
          {1997, 1, d(1997, 1, 10), 400}}},
        {"alta en febrero de 1995: la cuota 1 abre la ventana, entera, a 30 y 44 días",
         d(1995, 2, 14),
         d(1995, 6, 20),
         {{1995, 1, d(1995, 1, 10)},
          {1995, 2, d(1995, 3, 10)},
          {1995, 3, d(1995, 5, 10)},
          {1995, 4, d(1995, 7, 10)}},
         {{1995, 1200}},
         {{1995, 1, d(1995, 3, 16), 200, d(1995, 3, 30)},
          {1995, 2, d(1995, 3, 10), 200},
          {1995, 3, d(1995, 5, 10), 200}}},
        {"hoy en enero: la ventana del año termina el 28 de febrero",
         d(2006, 1, 2),
         d(2006, 1, 15),
         {{2006, 1, d(2006, 2, 20)}, {2006, 2, d(2006, 3, 1)}},
         {{2006, 1200}},
         {{2006, 1, d(2006, 2, 20), 200}}},
        {"hoy en noviembre: la ventana termina el 30 de diciembre",
         d(2006, 11, 5),
         d(2006, 11, 20),
         {{2006, 5, d(2006, 11, 10)}, {2006, 6, d(2006, 12, 15)}},
         {{2006, 1200}},
         {{2006, 5, d(2006, 12, 5), 100, d(2006, 12, 19)}, {2006, 6, d(2006, 12, 15), 200}}},
        {"hoy en diciembre: la ventana termina el 30 de diciembre",
         d(2006, 11, 5),
         d(2006, 12, 1),
         {{2006, 5, d(2006, 11, 10)}, {2006, 6, d(2006, 12, 15)}},
         {{2006, 1200}},
         {{2006, 5, d(2006, 12, 5), 100, d(2006, 12, 19)}, {2006, 6, d(2006, 12, 15), 200}}},
        {"un año pasado: el vencimiento del 30 de diciembre queda fuera tras otro anterior",
         d(2005, 3, 15),
         d(2006, 1, 10),
         {{2005, 2, d(2005, 3, 10)},
          {2005, 5, d(2005, 11, 10)},
          {2005, 6, d(2005, 12, 30)},
          {2006, 1, d(2006, 1, 10)}},
         {{2005, 1200}, {2006, 1200}},
         {{2005, 2, d(2005, 4, 14), 100, d(2005, 4, 28)},
          {2005, 5, d(2005, 11, 10), 200},
          {2006, 1, d(2006, 1, 10), 200}}},
        {"una ventana sin cuota anterior toma la que vence justo el 30 de diciembre",
         d(2005, 12, 5),
         d(2006, 1, 10),
         {{2005, 5, d(2005, 11, 10)}, {2005, 6, d(2005, 12, 30)}, {2006, 1, d(2006, 1, 10)}},
         {{2005, 1200}, {2006, 1200}},
         {{2005, 6, d(2006, 1, 4), 100, d(2006, 1, 18)}, {2006, 1, d(2006, 1, 10), 200}}},
        {"el 28 de febrero entra cuando hoy es enero y no hay cuota antes",
         d(2006, 1, 2),
         d(2006, 1, 15),
         {{2006, 1, d(2006, 2, 28)}, {2006, 2, d(2006, 3, 1)}},
         {{2006, 1200}},
         {{2006, 1, d(2006, 2, 28), 200}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The fixture is built once for the whole test, so without this the vehicle, calendar and
        // debt of the previous case would still be there and mix with this one.
        Limpiar();
        // The cases do not run in date order (2005 is followed by 1997), which works because
        // `Hoy_Es` also resets the guard's last date.
        Hoy_Es(c.hoy);
        Vehiculo("ABC123", c.alta, 1990);
        Vencimientos(c.vencimientos);
        for (const auto& [anio, importe] : c.impuestos) {
            Impuesto(anio, 1990, importe);
        }
        // Set beforehand so that the check after the call proves that a successful run clears the
        // flag, not merely that it was never set.
        g().Error_Generacion_Deuda = true;
        Generar();
        EXPECT_FALSE(g().Error_Generacion_Deuda);
        // The lists are compared whole, so an instalment outside the window fails the case just as
        // a missing one does.
        EXPECT_EQ(Deuda(), Filas(c.esperadas, c.hoy));
    }
}

// No tax row is inserted for the 1950 model, so an amount of 0 can only come from the exemption.
// The instalment is still written, with its first due dates moved to 30 and 44 days like those of
// a taxed vehicle.
TEST_F(GeneracionDeudaTest, AnExemptVehicleGetsItsInstalmentsAtZero) {
    Hoy_Es(DateSerial(2005, 3, 20));
    Vehiculo("ABC123", DateSerial(2005, 3, 15), 1950);
    Vencimientos({{2005, 2, DateSerial(2005, 3, 10)}});
    Generar();
    EXPECT_FALSE(g().Error_Generacion_Deuda);
    EXPECT_EQ(Deuda(), Filas({{2005, 2, DateSerial(2005, 4, 14), 0, DateSerial(2005, 4, 28)}},
                             DateSerial(2005, 3, 20)));
}

TEST_F(GeneracionDeudaTest, AModelLaterThanTheTaxYearIsTaxedAsAModelOfThatYear) {
    Hoy_Es(DateSerial(2005, 3, 20));
    Vehiculo("ABC123", DateSerial(2005, 3, 15), 2006);
    Vencimientos({{2005, 2, DateSerial(2005, 3, 10)}});
    // The tax is stored for model 2005 alone, while the vehicle is a 2006 model. The lookup
    // therefore succeeds only if the model year is lowered to the tax year.
    Impuesto(2005, 2005, 1200);
    Generar();
    EXPECT_FALSE(g().Error_Generacion_Deuda);
    // Stops the test here when there is no row, since the next line indexes the first one.
    ASSERT_EQ(Deuda().size(), 1U);
    EXPECT_EQ(Deuda()[0].importe, Currency(100));
}

// The search text is the other plate with a space on each side, yet the expected row carries
// ABC123: the debt is written under the vehicle's main plate, not under the text searched for.
TEST_F(GeneracionDeudaTest, TheVehicleIsFoundByItsTrimmedPlateOrItsOtherPlate) {
    Hoy_Es(DateSerial(2005, 3, 20));
    Vehiculo("ABC123", DateSerial(2005, 3, 15), 1990, "4", "A", "1", "1", "X123456");
    Vencimientos({{2005, 2, DateSerial(2005, 3, 10)}});
    Impuesto(2005, 1990, 1200);
    Generar(" X123456 ");
    EXPECT_FALSE(g().Error_Generacion_Deuda);
    EXPECT_EQ(Deuda(), Filas({{2005, 2, DateSerial(2005, 4, 14), 100, DateSerial(2005, 4, 28)}},
                             DateSerial(2005, 3, 20)));
}

// The calendar and the tax of 2007 are both present, so the empty result comes from the
// registration date and not from missing data. It counts as a success: the flag stays clear.
TEST_F(GeneracionDeudaTest, ARegistrationAfterTodayGeneratesNothingAndSaysNothing) {
    Hoy_Es(DateSerial(2006, 12, 20));
    Vehiculo("ABC123", DateSerial(2007, 1, 10), 1990);
    Calendario(2007);
    Impuesto(2007, 1990, 1200);
    Generar();
    EXPECT_FALSE(g().Error_Generacion_Deuda);
    EXPECT_TRUE(Deuda().empty());
}

// Every failure is reported to the caller with the flag set, and leaves no row written.
TEST_F(GeneracionDeudaTest, AFailedGenerationReportsFailureAndWritesNothing) {
    struct Caso {
        const char* nombre;
        // The plate asked for. The vehicle is always inserted as ABC123, so another value here
        // makes the search fail.
        std::string dominio;
        Date alta;
        const char* estado;
        // Tax years that receive a full calendar of six instalments; a year left out has no due
        // dates at all.
        std::vector<int> calendarios;
        std::vector<std::pair<int, double>> impuestos;
        std::string mensaje;
        std::string titulo;
        forms::MsgBoxIcon icono;
    };
    // Most cases span two tax years and spoil one condition. The amount of 40000 exceeds 32767,
    // the largest whole amount accepted, and is reported with the same text as a valuation that
    // does not exist.
    const Caso casos[] = {
        {"dominio inexistente",
         "ZZZ999",
         DateSerial(2004, 3, 15),
         "A",
         {2004, 2005},
         {{2004, 1200}, {2005, 1200}},
         "Dominio no encontrado en rutina <Generar cargos>",
         "ERROR",
         forms::MsgBoxIcon::Critical},
        {"vehículo dado de baja",
         "ABC123",
         DateSerial(2004, 3, 15),
         "V",
         {2004, 2005},
         {{2004, 1200}, {2005, 1200}},
         "Dominio no encontrado en rutina <Generar cargos>",
         "ERROR",
         forms::MsgBoxIcon::Critical},
        {"año en curso sin vencimientos",
         "ABC123",
         DateSerial(2004, 3, 15),
         "A",
         {2004},
         {{2004, 1200}, {2005, 1200}},
         "No se encontraron vencimientos, no se ha generado la deuda",
         "Error",
         forms::MsgBoxIcon::Critical},
        {"segundo año sin valuación",
         "ABC123",
         DateSerial(2004, 3, 15),
         "A",
         {2004, 2005},
         {{2004, 1200}},
         "No se pudo generar la deuda (No se encontró valuación para añoImpuesto = 2005 y "
         "Modelo Año = 1990)\r\n Deberá Remitir a Rentas",
         "error",
         forms::MsgBoxIcon::Critical},
        {"impuesto fuera del rango entero",
         "ABC123",
         DateSerial(2004, 3, 15),
         "A",
         {2004, 2005},
         {{2004, 1200}, {2005, 40000}},
         "No se pudo generar la deuda (No se encontró valuación para añoImpuesto = 2005 y "
         "Modelo Año = 1990)\r\n Deberá Remitir a Rentas",
         "error",
         forms::MsgBoxIcon::Critical},
        {"alta de 1996 sin la primera cuota en el calendario",
         "ABC123",
         DateSerial(1996, 5, 20),
         "A",
         {1997},
         {{1996, 1200}, {1997, 1200}},
         "error al buscar vto de la 1er cuota",
         "Quilvane",
         forms::MsgBoxIcon::None},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        // Today is placed in the year after the registration, so two tax years are at stake: 1996
        // and 1997 for the old registration, 2004 and 2005 for the others.
        Hoy_Es(c.alta.Serial() < DateSerial(2000, 1, 1).Serial() ? DateSerial(1997, 3, 20)
                                                                 : DateSerial(2005, 3, 20));
        Vehiculo("ABC123", c.alta, 1990, "4", "A", "1", "1", "", c.estado);
        for (const int anio : c.calendarios) {
            Calendario(anio);
        }
        for (const auto& [anio, importe] : c.impuestos) {
            Impuesto(anio, 1990, importe);
        }
        // Drops the messages of earlier cases, so that the count of one below refers to this case
        // alone.
        host.ClearMessages();
        host.ExpectMessage(c.mensaje);
        Generar(c.dominio);
        host.Verify();
        EXPECT_TRUE(g().Error_Generacion_Deuda);
        // With 2004 valued and 2005 not, the first year could be charged by itself. The empty
        // table shows that a failure in a later year keeps the earlier year's rows out too.
        EXPECT_TRUE(Deuda().empty());
        ASSERT_EQ(host.Messages().size(), 1U);
        EXPECT_EQ(host.Messages()[0].text, c.mensaje);
        EXPECT_EQ(host.Messages()[0].title, c.titulo);
        EXPECT_EQ(host.Messages()[0].icon, c.icono);
    }
}

// Of the 2005 calendar, only instalment 2 (10 March) is written: instalment 1 comes before the one
// that opens the registration of 15 March, and instalment 3 (10 May) lies beyond the window of 20
// March. Hence the single row expected.
TEST_F(GeneracionDeudaTest, ASuccessfulGenerationClearsAnEarlierFailure) {
    Hoy_Es(DateSerial(2005, 3, 20));
    Vehiculo("ABC123", DateSerial(2005, 3, 15), 1990);
    Calendario(2005);
    Impuesto(2005, 1990, 1200);
    g().Error_Generacion_Deuda = true;
    Generar();
    EXPECT_FALSE(g().Error_Generacion_Deuda);
    EXPECT_EQ(Deuda().size(), 1U);
}

} // namespace
