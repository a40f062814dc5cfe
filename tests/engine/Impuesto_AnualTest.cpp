/*
 * Checks how the annual tax of a vehicle is worked out. Exemption by age comes first and gives
 * zero without a lookup; otherwise type, tax year and model year choose either the category table
 * or the valuation table, and the amount found is rounded to a whole number. A failure at any of
 * these later steps gives -1, sets `Error_Generacion_Deuda` and shows one common message. The
 * tests tell the paths apart by storing different amounts in the two tables, or by leaving one of
 * them empty.
 */
#include "engine/Impuesto_Anual.h"

#include "EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace enginetest;
using data::Value;

class ImpuestoAnualTest : public EngineTest {
protected:
    // The last two arguments, 10 and 20, are the `Codmar` and `codmod` under which the tests store
    // their valuations. The subcategory defaults to "0" here, not to the "1" of `Vehiculo`, so
    // category rows must be stored with "0".
    Currency Impuesto(int anio, int modelo, const Value& tipo, const std::string& subTipo = "A",
                      const std::string& categoria = "1", const std::string& subCat = "0") {
        return engine::Calcular_Impuesto_Anual(program(), Value(anio), Value(modelo), tipo,
                                               Value(subTipo), Value(categoria), Value(subCat),
                                               Value(10), 20);
    }
    // Announces the message to the host, so it has to be called before the calculation that shows
    // it. The text must match to the letter, including the line break before its last sentence.
    void EsperarSinValuacion(int anio, int modelo) {
        host.ExpectMessage("No se pudo generar la deuda (No se encontró valuación para "
                           "añoImpuesto = " +
                           std::to_string(anio) + " y Modelo Año = " + std::to_string(modelo) +
                           ")\r\n Deberá Remitir a Rentas");
    }
};

TEST_F(ImpuestoAnualTest, ExemptionByAgeFollowsTheTaxYearsLimits) {
    struct Caso {
        int anio;
        int modelo;
        bool exento;
    };
    // From 1994 on, the pairs sit on both sides of a limit: for 1994 a 1950 model is exempt and a
    // 1951 one is not. In 1993 not even a 1900 model is exempt, and 2010 still has the 1981 limit
    // of 2002.
    const Caso casos[] = {
        {1993, 1900, false}, {1994, 1950, true}, {1994, 1951, false}, {1995, 1960, true},
        {1995, 1961, false}, {1996, 1965, true}, {1996, 1966, false}, {1997, 1969, true},
        {1997, 1970, false}, {1998, 1969, true}, {1998, 1970, false}, {1999, 1974, true},
        {1999, 1975, false}, {2000, 1977, true}, {2000, 1978, false}, {2001, 1977, true},
        {2001, 1978, false}, {2002, 1981, true}, {2002, 1982, false}, {2010, 1981, true},
        {2010, 1982, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(engine::Exento_por_Antiguedad(c.anio, c.modelo), c.exento)
            << c.anio << " modelo " << c.modelo;
    }
}

TEST_F(ImpuestoAnualTest, AnExemptVehicleOwesNothingWhateverItsTypeAndWithNoLookup) {
    // No table holds a row: an exempt vehicle is never looked up, not even when its type has no
    // band (type 1 from 2006) or no type at all.
    EXPECT_EQ(Impuesto(1994, 1950, Value("1")), Currency(0));
    // Type 1 has no band in 2006, yet the result is 0 and not -1, which shows that age is tested
    // before the type.
    EXPECT_EQ(Impuesto(2006, 1981, Value("1")), Currency(0));
    EXPECT_EQ(Impuesto(2015, 1970, Value::Null()), Currency(0));
    EXPECT_FALSE(g().Error_Generacion_Deuda);
}

TEST_F(ImpuestoAnualTest, TheBandChoosesOneLookupByTypeTaxYearAndModelYear) {
    // The table expected to supply the amount; `Ninguna` means that no band applies and the
    // calculation must fail.
    enum Usa { Categoria_, Valuacion_, Ninguna };
    struct Caso {
        const char* tipo;
        int anio;
        int modelo;
        Usa usa;
        const char* subTipo = "A";
        int categoria = 1;
        const char* subCat = "0";
    };
    // Neighbouring rows differ in one condition to pin down where a band ends. For type 2 in 2000,
    // subtype "M" moves to valuation from model 1992, while "m" stays with category, so case
    // matters. For type 4 in 2006, valuation needs model 1990 or later, subcategory "0" and a
    // category such as 1, 3 or 6; categories 0 and 7 go by category.
    const Caso casos[] = {
        {"1", 1993, 1960, Categoria_},
        {"1", 1994, 1951, Categoria_},
        {"1", 1994, 1980, Valuacion_},
        {"1", 1996, 1979, Categoria_},
        {"1", 1997, 1983, Categoria_},
        {"1", 1998, 1984, Valuacion_},
        {"1", 1999, 1985, Categoria_},
        {"1", 2000, 1986, Valuacion_},
        {"1", 2001, 1989, Categoria_},
        {"1", 2005, 1990, Valuacion_},
        {"1", 2006, 2000, Ninguna},
        {"2", 1999, 1995, Categoria_},
        {"2", 2000, 1991, Categoria_, "M"},
        {"2", 2000, 1992, Valuacion_, "M"},
        {"2", 2000, 1995, Valuacion_, "M"},
        {"2", 2000, 1995, Valuacion_, "Y"},
        {"2", 2000, 1995, Categoria_, "A"},
        {"2", 2000, 1995, Categoria_, "m"},
        {"2", 2001, 1989, Categoria_},
        {"2", 2005, 1990, Valuacion_},
        {"2", 2006, 1995, Ninguna},
        {"3", 2000, 1995, Categoria_},
        {"3", 2001, 1990, Valuacion_},
        {"3", 2003, 1989, Categoria_},
        {"3", 2006, 1995, Ninguna},
        {"4", 2005, 1995, Categoria_},
        {"7", 2005, 1995, Categoria_},
        {"4", 2006, 1990, Valuacion_, "A", 3, "0"},
        {"4", 2006, 1990, Valuacion_, "A", 1, "0"},
        {"4", 2006, 1990, Valuacion_, "A", 6, "0"},
        {"4", 2006, 1989, Categoria_, "A", 3, "0"},
        {"4", 2006, 1990, Categoria_, "A", 7, "0"},
        {"4", 2006, 1990, Categoria_, "A", 0, "0"},
        {"4", 2006, 1990, Categoria_, "A", 3, "1"},
        {"5", 2006, 1995, Categoria_, "A", 3, "0"},
        {"0", 2003, 1995, Ninguna},
        {"", 2003, 1995, Ninguna},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("tipo ") + c.tipo + " año " + std::to_string(c.anio) + " modelo " +
                     std::to_string(c.modelo) + " subtipo " + c.subTipo + " categoría " +
                     std::to_string(c.categoria) + " subcat " + c.subCat);
        // Both tables hold the vehicle's key: the amount tells which one was read.
        const int tipo = std::atoi(c.tipo);
        // `atoi` turns the empty type into 0, so the cases "0" and "" also have rows in both
        // tables. Their failure therefore comes from having no band and not from a missing row.
        Categoria(c.anio, c.modelo, tipo, c.categoria, c.subCat, 1000);
        Valuacion(c.anio, c.modelo, tipo, 10, 20, 100000, 2.0F);
        // A case without a band leaves the flag set, so it is cleared to make the check below
        // speak for this case alone.
        g().Error_Generacion_Deuda = false;
        if (c.usa == Ninguna) {
            EsperarSinValuacion(c.anio, c.modelo);
        }
        // The category amount is taken as it stands, 1000, while the valuation is multiplied by
        // its rate as a percentage: 100000 * 2 / 100 = 2000.
        const Currency esperado = c.usa == Categoria_   ? Currency(1000)
                                  : c.usa == Valuacion_ ? Currency(2000)
                                                        : Currency(-1);
        EXPECT_EQ(Impuesto(c.anio, c.modelo, Value(c.tipo), c.subTipo, std::to_string(c.categoria),
                           c.subCat),
                  esperado);
        EXPECT_EQ(g().Error_Generacion_Deuda, c.usa == Ninguna);
        host.Verify();
    }
}

// A 1995 model is too recent to be exempt in 2003, so the null type does reach the choice of band
// and fails there.
TEST_F(ImpuestoAnualTest, AMissingTypeHasNoBand) {
    EsperarSinValuacion(2003, 1995);
    EXPECT_EQ(Impuesto(2003, 1995, Value::Null()), Currency(-1));
    EXPECT_TRUE(g().Error_Generacion_Deuda);
    EXPECT_EQ(host.Messages().back().title, "error");
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
}

TEST_F(ImpuestoAnualTest, TheChosenLookupIsNeverReplacedByTheOtherTable) {
    // Type 3 of 2000 goes by category; only the valuation table holds the vehicle.
    Valuacion(2000, 1995, 3, 10, 20, 10000, 2.5F);
    EsperarSinValuacion(2000, 1995);
    // Falling back to the valuation table would give 10000 * 2.5 / 100 = 250, so -1 proves that it
    // was not consulted in place of the category.
    EXPECT_EQ(Impuesto(2000, 1995, Value(3)), Currency(-1));
    EXPECT_TRUE(g().Error_Generacion_Deuda);
}

TEST_F(ImpuestoAnualTest, AmountsAreRoundedHalfToEvenToAWholeAmount) {
    Valuacion(2003, 1995, 3, 10, 20, 10000, 2.5F);
    // Calls the valuation lookup directly, without the choice of band; the next check gets the
    // same 250 through the full calculation.
    EXPECT_EQ(engine::Impuesto_por_Valuacion(program(), Value(2003), Value(1995), Value("3"),
                                             Value("A"), Value("1"), Value("0"), Value(10), 20),
              Currency(250));
    EXPECT_EQ(Impuesto(2003, 1995, Value("3")), Currency(250));

    struct Caso {
        int anio;
        double importe;
        int esperado;
    };
    // A half goes to the even neighbour: 250.5 falls to 250 and 251.5 rises to 252. The last
    // amount, 32767.4, rounds to the highest value accepted.
    const Caso casos[] = {
        {1990, 250.5, 250}, {1991, 251.5, 252}, {1992, 249.4999, 249}, {1993, 32767.4, 32767}};
    for (const Caso& c : casos) {
        // Each case has its own tax year, so the rows left by earlier cases never match its key.
        Categoria(c.anio, 1985, 3, 1, "0", c.importe);
        EXPECT_EQ(Impuesto(c.anio, 1985, Value("3")), Currency(c.esperado)) << c.importe;
    }
    EXPECT_FALSE(g().Error_Generacion_Deuda);
}

// The limit applies after rounding: 32767.5 becomes 32768, one more than the range allows, and is
// refused just like 40000.
TEST_F(ImpuestoAnualTest, AnAmountBeyondTheWholeNumberRangeIsRefusedWithTheMessage) {
    for (const double importe : {32767.5, 40000.0}) {
        SCOPED_TRACE(importe);
        g().Error_Generacion_Deuda = false;
        // Both amounts use the same key, so the first row must go before the second is stored.
        Db().Execute("DELETE FROM RNAValVehi1");
        Categoria(1990, 1985, 3, 1, "0", importe);
        EsperarSinValuacion(1990, 1985);
        EXPECT_EQ(Impuesto(1990, 1985, Value("3")), Currency(-1));
        EXPECT_TRUE(g().Error_Generacion_Deuda);
        host.Verify();
    }
}

TEST_F(ImpuestoAnualTest, TheCategoryLookupMatchesTheWholeKey) {
    Categoria(2003, 1995, 4, 2, "B", 700);
    EXPECT_EQ(Impuesto(2003, 1995, Value("4"), "A", "2", "B"), Currency(700));
    // Each pair differs from the stored key in one part, first the category and then the
    // subcategory, so neither can be ignored by the lookup.
    for (const auto& [categoria, subCat] :
         std::vector<std::pair<std::string, std::string>>{{"1", "B"}, {"2", "0"}}) {
        EsperarSinValuacion(2003, 1995);
        EXPECT_EQ(Impuesto(2003, 1995, Value("4"), "A", categoria, subCat), Currency(-1));
    }
}

} // namespace
