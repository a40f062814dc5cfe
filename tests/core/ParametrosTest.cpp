// The settings table: Leer_Parametro and its type letters, the readers with their defaults and
// messages, and the counters (created on first use, 32-bit, one transaction, a repeated code
// refused with a message).

#include "core/Parametros.h"

#include "platform/basic/Errors.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using basic::Currency;
using basic::DateSerial;
using core::Valor_Parametro;
using data::Value;
using forms::MsgBoxIcon;

// Rows of Parametros are written and read back here with plain SQL, so a test sees what the
// functions under test really stored without trusting those same functions. Tests that expect a
// missing row insert nothing first, so they need a database that starts without that code.
class ParametrosTest : public testsupport::ProgramTest {
protected:
    // This adds a row and never replaces one: two calls with the same code leave two rows, which
    // is how the repeated-code tests set up their case. The value is bound as text exactly as
    // given, so "2,50" or "doce pesos" reaches the reader unconverted.
    void Agregar(int codigo, std::string tipo, std::string valor, std::string descripcion = "") {
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                     "VALUES (?, ?, ?, ?)",
                     {Value(codigo), Value(std::move(tipo)), Value(std::move(valor)),
                      Value(std::move(descripcion))});
    }

    struct Fila {
        std::string tipo, valor, descripcion;
    };
    // Rows come in rowid order, the order in which the tests inserted them, so a test can tell the
    // first row of a repeated code from the second. Each call queries the table again, so the
    // result shows the state after the latest operation.
    std::vector<Fila> Filas(int codigo) {
        const data::QueryResult r =
            Db().Query("SELECT Tipo, Valor, Descripcion FROM Parametros WHERE CodParametro = ? "
                       "ORDER BY rowid",
                       {Value(codigo)});
        std::vector<Fila> filas;
        for (std::size_t k = 0; k < r.rows.size(); ++k) {
            filas.push_back({r.Get(k, "Tipo").AsText(), r.Get(k, "Valor").AsText(),
                             r.Get(k, "Descripcion").AsText()});
        }
        return filas;
    }
    // When there is not exactly one row the answer is a text such as "<2 filas>", which equals no
    // counter value. A check on the value therefore also checks that the counter was neither lost
    // nor duplicated, and its failure shows the number of rows.
    std::string ValorDe(int codigo) {
        const std::vector<Fila> filas = Filas(codigo);
        return filas.size() == 1 ? filas[0].valor : "<" + std::to_string(filas.size()) + " filas>";
    }
};

// ---------------------------------------------------------------------------------------------
// Leer_Parametro

TEST_F(ParametrosTest, LeerParametroConvierteSegunLaLetraDeTipo) {
    struct Caso {
        int codigo;
        const char* tipo;
        const char* valor;
        Valor_Parametro esperado;
    };
    // The comparison covers the type held as well as the value: "1993" under "E" must come back as
    // a 16-bit number and 70000 under "L" as a 32-bit one. Currency counts in ten-thousandths, so
    // "2,50" is 25000 units. An unknown letter gives the empty alternative, not an error.
    const Caso casos[] = {
        {21, "B", "Verdadero", true},
        {22, "B", "0", false},
        {23, "B", "-1", true},
        {24, "C", "2,50", Currency::FromUnits(25000)},
        {25, "E", "1993", std::int16_t{1993}},
        {26, "E", "12,5", std::int16_t{12}}, // half to even
        {27, "L", "70000", std::int32_t{70000}},
        {28, "S", "3.0 m", std::string("3.0 m")},
        {29, "D", "21/12/2150", DateSerial(2150, 12, 21)},
        {30, "X", "lo que sea", std::monostate{}},
        {31, "c", "2,50", std::monostate{}}, // the letter is compared exactly
    };
    // All the rows go in before the first read, so each read has to pick its own code out of
    // eleven.
    for (const Caso& caso : casos) {
        Agregar(caso.codigo, caso.tipo, caso.valor);
    }
    for (const Caso& caso : casos) {
        // "?" is the letter of no row, so the check after the call proves that the call itself
        // wrote the letter, also for "X" and "c", whose values are not converted.
        std::string tipo = "?";
        EXPECT_EQ(core::Leer_Parametro(program(), static_cast<std::int16_t>(caso.codigo), tipo),
                  caso.esperado)
            << caso.tipo << " " << caso.valor;
        EXPECT_EQ(tipo, caso.tipo);
    }
    // The filter stays on the last code read.
    EXPECT_EQ(program().DataEnvironment1().rs("C_Parametros").Filter(), "CodParametro = ?");
}

// The "C" passed in is overwritten: a missing row answers the same pair, false and "B", as a
// stored "B" row holding "0". A caller cannot tell the two apart from this result.
TEST_F(ParametrosTest, LeerParametroSinFilaDaFalsoYTipoB) {
    std::string tipo = "C";
    EXPECT_EQ(core::Leer_Parametro(program(), 12, tipo), Valor_Parametro(false));
    EXPECT_EQ(tipo, "B");
}

// Bad values leave Leer_Parametro as exceptions, not as false or a default. 70000 is a number but
// passes the 16-bit limit of 32767, hence overflow; the other three, among them a 31st of
// February, cannot be read as their type at all, hence type mismatch.
TEST_F(ParametrosTest, UnValorQueNoConvierteLanzaElErrorDeConversion) {
    Agregar(40, "E", "70000");
    Agregar(41, "C", "doce pesos");
    Agregar(42, "D", "31/02/2005");
    Agregar(43, "B", "quizás");
    std::string tipo;
    EXPECT_THROW(core::Leer_Parametro(program(), 40, tipo), basic::OverflowError);
    EXPECT_THROW(core::Leer_Parametro(program(), 41, tipo), basic::TypeMismatchError);
    EXPECT_THROW(core::Leer_Parametro(program(), 42, tipo), basic::TypeMismatchError);
    EXPECT_THROW(core::Leer_Parametro(program(), 43, tipo), basic::TypeMismatchError);
}

// Zero of each numeric type, the zero date and the empty alternative that an unknown type letter
// gives all count as false. One ten-thousandth of currency is already not false, and neither is
// the text "0", since a string is not converted to a number first.
TEST_F(ParametrosTest, EsFalsoComoLaComparacionConFalse) {
    EXPECT_TRUE(core::Es_Falso(false));
    EXPECT_TRUE(core::Es_Falso(std::monostate{}));
    EXPECT_TRUE(core::Es_Falso(Currency(0)));
    EXPECT_TRUE(core::Es_Falso(std::int16_t{0}));
    EXPECT_TRUE(core::Es_Falso(basic::Date()));
    EXPECT_FALSE(core::Es_Falso(true));
    EXPECT_FALSE(core::Es_Falso(Currency::FromUnits(1)));
    EXPECT_FALSE(core::Es_Falso(std::int32_t{-1}));
    EXPECT_FALSE(core::Es_Falso(std::string("0")));
}

// ---------------------------------------------------------------------------------------------
// Readers with a default

TEST_F(ParametrosTest, MontoPorFojasFaltanteOCeroAvisaYTomaUnPeso) {
    // The message has to be announced before the call, because the box comes up while the reader
    // runs. With no row for code 12 the amount falls back to 1, so a caller goes on with a usable
    // figure after the warning.
    host.ExpectMessage("Error, parámetro de monto por fojas no encontrado, se tomará 1$");
    EXPECT_EQ(core::Leer_Monto_Fojas(program()), Currency(1));
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].icon, MsgBoxIcon::Critical);
    EXPECT_EQ(host.Messages()[0].title, "error");

    // A stored zero is treated like the missing row above: the same warning and the same amount of
    // 1, so this reader never answers the stored 0.
    Agregar(12, "C", "0");
    host.ExpectMessage("se tomará 1$");
    EXPECT_EQ(core::Leer_Monto_Fojas(program()), Currency(1));
}

TEST_F(ParametrosTest, MontoPorFojasGuardadoSeUsaSinMensaje) {
    // "2,75" is 27500 units of a ten-thousandth.
    Agregar(12, "C", "2,75");
    EXPECT_EQ(core::Leer_Monto_Fojas(program()), Currency::FromUnits(27500));
    EXPECT_TRUE(host.Messages().empty());
}

// The default belongs to the caller, not to the setting: without a row for code 13 the two
// constants give 1993 and 1992. Once the row exists it wins over both, and the screens agree on
// 1995.
TEST_F(ParametrosTest, AnioDeDeudaUnificadaTomaElDefectoDeCadaPantalla) {
    EXPECT_EQ(core::Leer_Anio_Deuda_Unificada(program(), core::kAnioDeudaUnificadaVehiculos), 1993);
    EXPECT_EQ(core::Leer_Anio_Deuda_Unificada(program(), core::kAnioDeudaUnificadaCertificados),
              1992);
    Agregar(13, "E", "1995");
    EXPECT_EQ(core::Leer_Anio_Deuda_Unificada(program(), core::kAnioDeudaUnificadaVehiculos), 1995);
    EXPECT_EQ(core::Leer_Anio_Deuda_Unificada(program(), core::kAnioDeudaUnificadaCertificados),
              1995);
}

TEST_F(ParametrosTest, ToleranciaFaltanteAdvierteYTomaCinco) {
    host.ExpectMessage(
        "Debe solicitar a Rentas la actualización del Parametro de Periodo de Tolerancia");
    EXPECT_EQ(core::Leer_Dias_Tolerancia(program()), 5);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].icon, MsgBoxIcon::Exclamation);
    EXPECT_NE(host.Messages()[0].title, "error");

    // With a usable row the stored 10 is answered, and no message is announced for this call.
    Agregar(17, "E", "10");
    EXPECT_EQ(core::Leer_Dias_Tolerancia(program()), 10);

    // A value that is no number counts as missing: the same warning, and 5.
    Db().Execute("UPDATE Parametros SET Valor = 'diez' WHERE CodParametro = 17");
    host.ExpectMessage(
        "Debe solicitar a Rentas la actualización del Parametro de Periodo de Tolerancia");
    EXPECT_EQ(core::Leer_Dias_Tolerancia(program()), 5);
}

TEST_F(ParametrosTest, MoratoriaLeeSusFilasOTomaLosDefectos) {
    using core::codigo_parametro::kFinMoratoria;
    using core::codigo_parametro::kInicioMoratoria;
    using core::codigo_parametro::kPorcentajeCondonacion;
    // With no rows each reader hands back the default it was given. No message is announced here,
    // unlike the per-sheet amount and the tolerance days.
    EXPECT_EQ(core::Leer_Parametro_Single(program(), kPorcentajeCondonacion,
                                          core::kPorcentajeCondonacionPorDefecto),
              100.0F);
    EXPECT_EQ(core::Leer_Parametro_Fecha(program(), kFinMoratoria,
                                         core::Fecha_Fin_Moratoria_Por_Defecto()),
              DateSerial(2150, 12, 21));
    EXPECT_EQ(core::Leer_Parametro_Fecha(program(), kInicioMoratoria,
                                         core::Fecha_Inicio_Moratoria_Por_Defecto()),
              DateSerial(1900, 1, 1));

    // The codes are written as numbers on purpose of the check: reading them back through the
    // constants ties the percentage to 7, the start to 16 and the end to 8. The defaults passed
    // below differ from the stored values, so the results must come from the rows. "01/03/2005" is
    // 1 March, day first.
    Agregar(7, "S", "37,5");
    Agregar(16, "D", "01/03/2005");
    Agregar(8, "D", "31/05/2005");
    EXPECT_EQ(core::Leer_Parametro_Single(program(), kPorcentajeCondonacion, 100.0F), 37.5F);
    EXPECT_EQ(core::Leer_Parametro_Fecha(program(), kInicioMoratoria, basic::Date()),
              DateSerial(2005, 3, 1));
    EXPECT_EQ(core::Leer_Parametro_Fecha(program(), kFinMoratoria, basic::Date()),
              DateSerial(2005, 5, 31));
}

// Readers accept a repeated code and take the row inserted first, here 1994. The counters are
// stricter and refuse a repeated code, because they would have to write to one of the rows.
TEST_F(ParametrosTest, UnCodigoRepetidoSeLeeDeSuPrimeraFila) {
    Agregar(13, "E", "1994");
    Agregar(13, "E", "1999");
    EXPECT_EQ(core::Leer_Anio_Deuda_Unificada(program(), 1993), 1994);
}

// ---------------------------------------------------------------------------------------------
// Counters

TEST_F(ParametrosTest, BoletasDeDepositoCreanSuFilaYCuentanDesdeUno) {
    struct Caso {
        std::int16_t codigo;
        const char* descripcion;
    };
    const Caso casos[] = {
        {6, "Ultimo Nº de Boleta de Deposito form DGR A1125"},
        {10, "Ultimo Nº de Boleta de Deposito form DGR A1322"},
        {19, "Ultimo Nº de Boleta de Deposito form DGR A1601"},
    };
    // Each code goes through the whole life of a counter: no row, first number 1, then 2, a read
    // that leaves it at 2, then 3. The last step would give 4 if the read had advanced it.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // The last argument chooses the mode: false takes the next number and stores it, true
        // answers the number last stored.
        EXPECT_EQ(core::Prox_Nro_Boleta(program(), caso.codigo, false), 1);
        ASSERT_EQ(Filas(caso.codigo).size(), 1u);
        EXPECT_EQ(Filas(caso.codigo)[0].tipo, "E");
        EXPECT_EQ(Filas(caso.codigo)[0].valor, "1");
        EXPECT_EQ(Filas(caso.codigo)[0].descripcion, caso.descripcion);
        EXPECT_EQ(core::Prox_Nro_Boleta(program(), caso.codigo, false), 2);
        EXPECT_EQ(ValorDe(caso.codigo), "2");
        // Only reading the current number stores nothing.
        EXPECT_EQ(core::Prox_Nro_Boleta(program(), caso.codigo, true), 2);
        EXPECT_EQ(ValorDe(caso.codigo), "2");
        EXPECT_EQ(core::Prox_Nro_Boleta(program(), caso.codigo, false), 3);
    }
    // After all these calls the recordset is closed and no transaction is left open, so the next
    // operation on the same connection starts from a clean state.
    EXPECT_FALSE(program().DataEnvironment1().rs("C_Parametros").IsOpen());
    EXPECT_EQ(Db().TransactionLevel(), 0);
}

// Asking for the current number is not always a pure read: without a row it creates one holding 1.
// That 1 counts as used, so the next number taken is 2.
TEST_F(ParametrosTest, SoloRecuperarActualSinFilaTambienLaCreaConUno) {
    EXPECT_EQ(core::Prox_Nro_Boleta(program(), 10, true), 1);
    EXPECT_EQ(ValorDe(10), "1");
    EXPECT_EQ(core::Prox_Nro_Boleta(program(), 10, false), 2);
}

// Code 15 is a real counter, the one of stamp duty, but it has its own function. It is refused
// with an exception before any row is created for it.
TEST_F(ParametrosTest, OtroCodigoNoEsUnContadorDeBoletasDeDeposito) {
    EXPECT_THROW(core::Prox_Nro_Boleta(program(), 15, false), std::invalid_argument);
    EXPECT_TRUE(Filas(15).empty());
}

// The rows keep type letter "E", which Leer_Parametro limits to 16 bits, yet the counters go past
// it: 32767 is followed by 32768, stored and read back. Reading a counter through Leer_Parametro
// would therefore overflow from that number on.
TEST_F(ParametrosTest, LosContadoresSonDe32BitsSinVueltaEn32767) {
    Agregar(6, "E", "32767");
    Agregar(9, "E", "32767");
    Agregar(15, "E", "99999");
    EXPECT_EQ(core::Prox_Nro_Boleta(program(), 6, false), 32768);
    EXPECT_EQ(ValorDe(6), "32768");
    EXPECT_EQ(core::Prox_Nro_Boleta(program(), 6, true), 32768);
    EXPECT_EQ(core::Nuevo_Nro_Remito(program()), 32768);
    EXPECT_EQ(core::Nuevo_Nro_Boleta_Sello(program()), 100000);
    EXPECT_EQ(ValorDe(15), "100000");
}

// 2147483647 is the largest 32-bit signed number, so there is no next one. The exception must
// leave the stored value as it was and the transaction closed, or later work would run inside a
// transaction nobody ends.
TEST_F(ParametrosTest, ElUltimoNumeroDe32BitsNoAvanzaYNadaCambia) {
    Agregar(18, "E", "2147483647");
    EXPECT_THROW(core::Nuevo_Nro_Boleta_Tasa(program()), basic::OverflowError);
    EXPECT_EQ(ValorDe(18), "2147483647");
    EXPECT_EQ(Db().TransactionLevel(), 0);
}

// A counter holding text is not restarted from 1, which could repeat numbers already used. The
// error goes to the caller, the text stays for someone to correct, and neither the transaction nor
// the recordset remains open.
TEST_F(ParametrosTest, UnValorNoNumericoLanzaElErrorYNoGuardaNada) {
    Agregar(15, "E", "cuarenta");
    EXPECT_THROW(core::Nuevo_Nro_Boleta_Sello(program()), basic::TypeMismatchError);
    EXPECT_EQ(ValorDe(15), "cuarenta");
    EXPECT_EQ(Db().TransactionLevel(), 0);
    EXPECT_FALSE(program().DataEnvironment1().rs("C_Parametros").IsOpen());
}

TEST_F(ParametrosTest, BoletasDeSellosYTasasSiguenAlUltimoNumero) {
    EXPECT_EQ(core::Nuevo_Nro_Boleta_Sello(program()), 1);
    ASSERT_EQ(Filas(15).size(), 1u);
    EXPECT_EQ(Filas(15)[0].descripcion, "Ultimo Nº de Boleta de Sellos");
    EXPECT_EQ(Filas(15)[0].tipo, "E");
    EXPECT_EQ(core::Nuevo_Nro_Boleta_Sello(program()), 2);

    EXPECT_EQ(core::Nuevo_Nro_Boleta_Tasa(program()), 1);
    ASSERT_EQ(Filas(18).size(), 1u);
    EXPECT_EQ(Filas(18)[0].descripcion, "Ultimo Nº de Boleta de Tasas");

    // Both rows are changed behind the functions' backs. The answer 42 shows that the last number
    // is read from the table at each call and not kept in memory.
    Db().Execute("UPDATE Parametros SET Valor = '41' WHERE CodParametro IN (15, 18)");
    EXPECT_EQ(core::Nuevo_Nro_Boleta_Sello(program()), 42);
    EXPECT_EQ(core::Nuevo_Nro_Boleta_Tasa(program()), 42);
    EXPECT_EQ(ValorDe(15), "42");
    EXPECT_EQ(ValorDe(18), "42");
}

// The slip counters of stamp duty (15) and fees (18), as the slip screens take them inside the
// slip's transaction: above the counter, the slips stored and every number ever declared (closing a
// week removes its slips; they are declared by payment date, so a slip paid late is declared in a
// week after a higher one).
TEST_F(ParametrosTest, UnaBoletaNuevaQuedaSobreElContadorLasGuardadasYTodasLasDeclaradas) {
    // The two slip families share one rule and differ in their tables and function, so each case
    // runs against both. The statements leave the numbers as parameters: the slip, then week and
    // start date, then week, date, detail and slip.
    struct Tablas {
        int codigo;
        const char* guardar;
        const char* cabecera;
        const char* declarar;
        // These functions return a plain number where Nuevo_Nro_Boleta_Sello and
        // Nuevo_Nro_Boleta_Tasa return an optional one. The caller opens and commits the
        // transaction around them.
        std::int32_t (*tomar)(core::Program&);
    };
    const Tablas tablas[] = {
        {15, "INSERT INTO RNAPagos_Sellos (Nro_Boleta) VALUES (?)",
         "INSERT INTO RNA_DDJJ_Sellos_Cab (Nro_Semana, Fecha_Desde, Rectificativa) VALUES (?, ?, "
         "0)",
         "INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, "
         "Nro_Boleta_Sellos) VALUES (?, ?, 0, ?, ?)",
         core::Nro_Boleta_Sello_en_Transaccion},
        {18, "INSERT INTO Tasas_Pagos (Nro_Boleta, Nro_Recibo) VALUES (?, '0')",
         "INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa) VALUES (?, ?, "
         "0)",
         "INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, "
         "Nro_Boleta_Tasa) VALUES (?, ?, 0, ?, ?)",
         core::Nro_Boleta_Tasa_en_Transaccion},
    };
    struct Declarada {
        int semana;
        int numero;
    };
    struct Caso {
        const char* nombre;
        const char* contador; // nullptr: no row
        std::vector<int> guardadas;
        std::vector<Declarada> declaradas;
        // One more than the highest number found in any of the three places: counter 40, stored 7
        // and declared 20 give 41; with none of them, 1.
        std::int32_t esperado;
    };
    // Week 22 declared slips 2 and 10; week 23, the latest, only slip 1, issued in week 22 and
    // paid later.
    const std::vector<Declarada> pagadaTarde = {{22, 2}, {22, 10}, {23, 1}};
    // The late-paid cases catch a lookup that trusts the latest week alone. With counter 2, stored
    // slip 3 and week 23 declaring slip 1, it would answer 4; the 10 declared in week 22 makes the
    // right answer 11.
    const Caso casos[] = {
        {"sin contador ni boletas", nullptr, {}, {}, 1},
        {"sin contador, con una guardada", nullptr, {7}, {}, 8},
        {"contador atrasado ante una guardada", "3", {7}, {}, 8},
        {"contador adelantado", "40", {7}, {{22, 20}}, 41},
        {"sin contador, una pagada tarde declarada despues de una mayor",
         nullptr,
         {},
         pagadaTarde,
         11},
        {"contador atrasado, una pagada tarde declarada despues de una mayor",
         "2",
         {3},
         pagadaTarde,
         11},
    };
    for (const Tablas& t : tablas) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::to_string(t.codigo) + ": " + c.nombre);
            // All twelve rounds share one database, so whatever the previous one left, including
            // the counter it advanced, has to go first.
            Db().ExecuteScript("DELETE FROM Parametros; DELETE FROM RNAPagos_Sellos; "
                               "DELETE FROM RNA_DDJJ_Sellos_Cab; DELETE FROM RNA_DDJJ_Sellos_Det; "
                               "DELETE FROM Tasas_Pagos; DELETE FROM Tasas_DDJJ_Cabecera; "
                               "DELETE FROM Tasas_DDJJ_Detalle;");
            if (c.contador != nullptr) {
                Agregar(t.codigo, "E", c.contador);
            }
            for (const int numero : c.guardadas) {
                Db().Execute(t.guardar, {Value(numero)});
            }
            int detalle = 0;
            int semana = 0;
            for (const Declarada& d : c.declaradas) {
                // Week 22 is given 29 May 2006 as its start and later weeks follow at seven days
                // each, so week 23 starts on 5 June.
                const Value desde(
                    basic::DateAdd("d", 7 * (d.semana - 22), DateSerial(2006, 5, 29)));
                // One header per week, written before the week's first detail. The test compares
                // with the previous entry alone, so a case must list its slips grouped by week.
                if (d.semana != semana) {
                    semana = d.semana;
                    Db().Execute(t.cabecera, {Value(semana), desde});
                }
                // The detail number runs on across weeks: the three late-paid entries get 1, 2 and
                // 3.
                Db().Execute(t.declarar,
                             {Value(d.semana), desde, Value(++detalle), Value(d.numero)});
            }
            // The test plays the slip screen: it opens the transaction, takes the number inside it
            // and commits. Afterwards the counter row must hold the number given, so a counter
            // that was missing or behind has caught up.
            data::Transaction transaccion(Db());
            EXPECT_EQ(t.tomar(program()), c.esperado);
            transaccion.Commit();
            EXPECT_EQ(ValorDe(t.codigo), std::to_string(c.esperado));
        }
    }
}

TEST_F(ParametrosTest, LaPantallaDeRemitosCreaElContadorEnCeroYNumeraDesdeUno) {
    // Creating the counter takes no number: it stores 0, and the first slip after it gets 1.
    core::Crear_Contador_Remitos(program());
    ASSERT_EQ(Filas(9).size(), 1u);
    EXPECT_EQ(Filas(9)[0].valor, "0");
    EXPECT_EQ(Filas(9)[0].tipo, "E");
    EXPECT_EQ(Filas(9)[0].descripcion, "Ultimo nro de remito utilizado");
    core::Crear_Contador_Remitos(program()); // already there: nothing changes
    EXPECT_EQ(Filas(9).size(), 1u);
    EXPECT_EQ(core::Nuevo_Nro_Remito(program()), 1);
    EXPECT_EQ(core::Nuevo_Nro_Remito(program()), 2);
    EXPECT_EQ(ValorDe(9), "2");
}

// Taking a number does not need the screen to have created the counter: the missing row is made
// already holding the 1 given out.
TEST_F(ParametrosTest, NuevoRemitoSinContadorCreaLaFilaYDaUno) {
    EXPECT_EQ(core::Nuevo_Nro_Remito(program()), 1);
    EXPECT_EQ(ValorDe(9), "1");
}

TEST_F(ParametrosTest, UnContadorDeRemitosFaltanteArrancaDelMayorRemitoGuardado) {
    // The highest number, 7, is neither the first nor the last row, so it has to be found as a
    // maximum.
    Db().Execute("INSERT INTO Cab_Remitos_Solicitudes (Nro_Remito) VALUES (3), (7), (5)");
    // Created when the screen opens, or when a number is taken.
    core::Crear_Contador_Remitos(program());
    EXPECT_EQ(ValorDe(9), "7");
    EXPECT_EQ(core::Nuevo_Nro_Remito(program()), 8);
    // The 8 just taken was never saved as a remito, so with the counter gone the highest one
    // stored is still 7 and 8 is given again.
    Db().Execute("DELETE FROM Parametros WHERE CodParametro = 9");
    EXPECT_EQ(core::Nuevo_Nro_Remito(program()), 8);
    EXPECT_EQ(ValorDe(9), "8");
    EXPECT_EQ(Filas(9).size(), 1u);
}

// Unlike the other counter functions this one sets the number: it stores 1 whether the row is
// missing or holds 57, and numbering goes on from there with 2.
TEST_F(ParametrosTest, ElPrimerRemitoGuardaUnoCualquieraSeaElContador) {
    EXPECT_EQ(core::Primer_Nro_Remito(program()), 1);
    EXPECT_EQ(ValorDe(9), "1");
    Db().Execute("UPDATE Parametros SET Valor = '57' WHERE CodParametro = 9");
    EXPECT_EQ(core::Primer_Nro_Remito(program()), 1);
    EXPECT_EQ(ValorDe(9), "1");
    EXPECT_EQ(core::Nuevo_Nro_Remito(program()), 2);
}

TEST_F(ParametrosTest, UnContadorRepetidoSeRechazaConUnMensajeYNoCambiaNada) {
    struct Caso {
        int codigo;
        std::function<std::optional<std::int32_t>(core::Program&)> tomar;
    };
    // Every way of taking a number is tried, including the mode that merely reads the current one
    // (code 10) and the restart at 1 (the second 9). None may pick one of the two rows.
    const Caso casos[] = {
        {6, [](core::Program& p) { return core::Prox_Nro_Boleta(p, 6, false); }},
        {10, [](core::Program& p) { return core::Prox_Nro_Boleta(p, 10, true); }},
        {15, [](core::Program& p) { return core::Nuevo_Nro_Boleta_Sello(p); }},
        {18, [](core::Program& p) { return core::Nuevo_Nro_Boleta_Tasa(p); }},
        {9, [](core::Program& p) { return core::Nuevo_Nro_Remito(p); }},
        {9, [](core::Program& p) { return core::Primer_Nro_Remito(p); }},
    };
    // The two rows of a code hold different values, so a write to either of them, or to both,
    // would show in the checks below.
    Agregar(6, "E", "5");
    Agregar(6, "E", "9");
    Agregar(10, "E", "5");
    Agregar(10, "E", "9");
    Agregar(15, "E", "5");
    Agregar(15, "E", "9");
    Agregar(18, "E", "5");
    Agregar(18, "E", "9");
    Agregar(9, "E", "5");
    Agregar(9, "E", "9");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        host.ExpectMessage("registros con el código " + std::to_string(caso.codigo) + " (");
        EXPECT_EQ(caso.tomar(program()), std::nullopt);
        const std::vector<Fila> filas = Filas(caso.codigo);
        ASSERT_EQ(filas.size(), 2u);
        EXPECT_EQ(filas[0].valor, "5");
        EXPECT_EQ(filas[1].valor, "9");
        // Messages pile up over the rounds, so the last one is the one this round caused.
        ASSERT_FALSE(host.Messages().empty());
        EXPECT_EQ(host.Messages().back().icon, MsgBoxIcon::Critical);
        EXPECT_EQ(host.Messages().back().title, "Error");
    }
}

// A host that notes whether a transaction was open on the program's connection when a message
// box came up.
class HostQueMiraLaTransaccion : public testsupport::TestHost {
public:
    // Stays null until the test has a connection to watch; a message shown before that is noted as
    // -1, which cannot be mistaken for level 0.
    data::Connection* conexion = nullptr;
    std::vector<int> niveles;

protected:
    // The level is noted at the moment the box comes up, before the base class handles the
    // request. A message box waits for a person, and a transaction still open then would hold its
    // database locks for as long.
    forms::MsgBoxResult ShowMessageBox(const forms::MessageBoxRequest& request) override {
        niveles.push_back(conexion ? conexion->TransactionLevel() : -1);
        return TestHost::ShowMessageBox(request);
    }
};

TEST_F(ParametrosTest, ElMensajeDeContadorRepetidoSaleConLaTransaccionCerrada) {
    Agregar(15, "E", "1");
    Agregar(15, "E", "2");
    Db().Close(); // the second program below opens the file on its own connection

    HostQueMiraLaTransaccion otroHost;
    basic::InstallationSettings settings;
    settings.DB_PASSWORD = testsupport::TempDatabase::kPassword;
    core::Program otro(otroHost, viewer, clock, core::Program::Folders{WorkFolder(), WorkFolder()},
                       settings);
    // The host has to exist before the program that uses it, so the connection to watch is filled
    // in afterwards, and before the call that brings up the message.
    otroHost.conexion = &otro.DataEnvironment1().OpenConnection();
    otroHost.ExpectMessage("código 15");
    EXPECT_EQ(core::Nuevo_Nro_Boleta_Sello(otro), std::nullopt);
    // One element, zero: exactly one message came up, and no transaction was open when it did.
    EXPECT_EQ(otroHost.niveles, std::vector<int>{0});
    otroHost.Verify();
}

} // namespace
