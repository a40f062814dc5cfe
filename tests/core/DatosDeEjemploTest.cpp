// The sample database: it opens with the program's catalogue and every command runs on it, its
// weeks, clock rows and settings fit the day of creation, and its vehicles, owners, addresses and
// debt hang together so that the screens and the receipt find what they join.

#include "core/DatosDeEjemplo.h"

#include "core/Parametros.h"
#include "core/Program.h"
#include "platform/basic/Format.h"
#include "platform/data/DbError.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using basic::Date;
using basic::DateSerial;
using data::Value;

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// A program working on a sample database created on a given day.
class BaseDeEjemplo {
public:
    // Used both to create the file and, through the settings, to open it. The two have to match or
    // the program cannot open its database.
    static constexpr const char* kClave = "clave-de-ejemplo";

    // The database file is created before the program that works in the same folder, and the clock
    // is set to the day the data was made for. The sample's weeks and slips are relative to that
    // day, so another date would leave them out of step.
    explicit BaseDeEjemplo(Date hoy) {
        core::CrearBaseDeEjemplo(Archivo(), kClave, hoy);
        // A serial counts days, with the time as the fraction: 10.0 / 24.0 is ten hours.
        clock.now = Date(hoy.Serial() + 10.0 / 24.0); // 10:00 of the day of creation
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR},
            settings);
    }
    // Verifies the host's messages at the end of each test that uses this class, while the members
    // are still alive.
    ~BaseDeEjemplo() { host.Verify(); }

    std::filesystem::path Archivo() const { return folder_.File("Brelox.db"); }
    core::Program& program() { return *program_; }
    data::DataEnvironment& env() { return program_->DataEnvironment1(); }
    data::Connection& Db() { return env().OpenConnection(); }
    // Reads column n of the first row, so the query has to name its result n and return at least
    // one row. A count does so even when nothing matches; a plain SELECT of one value works as
    // long as its row exists.
    long Contar(const std::string& sql, const std::vector<Value>& params = {}) {
        return static_cast<long>(Db().Query(sql, params).Get(0, "n").AsInt64());
    }
    // Runs a command of the catalogue and gives its number of rows.
    long Filas(const std::string& comando) {
        data::Recordset& rs = env().rs(comando);
        // The recordset of a command is shared by name and may still be open from an earlier run.
        // It is closed before executing and again after counting, so the same command can be run
        // repeatedly.
        if (rs.IsOpen()) {
            rs.Close();
        }
        env().Execute(comando);
        const long n = rs.RecordCount();
        rs.Close();
        return n;
    }

    // The program is built from these three and from the folder, so program_ is declared last and
    // destroyed first.
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;

private:
    testsupport::TempFolder folder_;
    std::unique_ptr<core::Program> program_;
};

TEST(DatosDeEjemplo, LaBaseAbreConElCatalogoYCadaComandoSeEjecuta) {
    BaseDeEjemplo base(DateSerial(2026, 12, 17));
    // Comes back as a list of problems, so an empty list means the catalogue fits the database and
    // a failure prints each problem on its own line.
    const std::vector<std::string> fallas = base.env().CheckCatalogue();
    EXPECT_TRUE(fallas.empty()) << Joined(fallas);

    int ejecutados = 0;
    for (const data::CommandDef& comando : base.env().Commands().Commands()) {
        // Commands with parameters are skipped, since there are no values here to run them with.
        // The counter checked after the loop keeps the test from passing when nothing was run at
        // all.
        if (!comando.params.empty()) {
            continue;
        }
        SCOPED_TRACE(comando.name);
        data::Recordset& rs = base.env().rs(comando.name);
        // Executing alone would not show a column that cannot be converted, so the rows are
        // counted and each field of the first row is read as well. SCOPED_TRACE puts the command's
        // name on a failure.
        EXPECT_NO_THROW({
            base.env().Execute(comando.name);
            rs.RecordCount();
            if (!rs.Eof()) {
                for (std::size_t k = 0; k < rs.FieldCount(); ++k) {
                    rs.Fields(k).Get();
                }
            }
        });
        if (rs.IsOpen()) {
            rs.Close();
        }
        ++ejecutados;
    }
    EXPECT_GT(ejecutados, 0);
}

TEST(DatosDeEjemplo, TraeLosDatosDeReferenciaQueLasPantallasLeen) {
    BaseDeEjemplo base(DateSerial(2026, 12, 17));
    struct Caso {
        const char* comando;
        long minimo;
    };
    // These are minimums, so adding sample rows does not break the test. The exact counts further
    // down are for particular rows that must be present a fixed number of times.
    const Caso casos[] = {
        {"C_Registro", 1},     {"C_Documentos", 7},
        {"C_Localidad", 5},    {"C_Calles", 5},
        {"C_Barrios", 3},      {"C_Feriados", 9},
        {"C_Periodos", 150},   {"C_MarMod", 7},
        {"C_VAlVehi1", 1},     {"C_VAlVehi2", 1},
        {"C_Vencimient", 30},  {"C_Tasas", 60},
        {"C_Tipos_Sellos", 5}, {"C_Tasas_Tipos", 1},
        {"C_Vehiculos", 5},    {"C_Semana_Anio", 100},
        {"C_Deuda", 1},        {"C_Multas", 1},
        {"C_Condominos", 4},   {"C_Vehiculos_En_baja", 1},
    };
    for (const Caso& caso : casos) {
        EXPECT_GE(base.Filas(caso.comando), caso.minimo) << caso.comando;
    }
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM RNARegistro"), 1);
    EXPECT_EQ(
        base.Contar("SELECT count(*) AS n FROM DOCUMENTOS WHERE CodDoc NOT BETWEEN 20 AND 39"), 5);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM CALLES WHERE CodCalle = 620"), 1);
    // The capital whose streets and neighbourhoods are listed, and the entries of the lists for
    // a street or neighbourhood that is not listed.
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM LOCALIDAD WHERE CodLoc = 24 AND "
                          "Nombre = 'MARVENTO' AND CodSubLoc = 0"),
              1);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM CALLES WHERE Nombre = 'NO IDENTIFICADA'"), 1);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM BARRIOS WHERE Nombre = 'NO IDENTIFICADO'"), 1);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM RNAMarMod WHERE CodMod = 0"), 3);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Tasas_Tipos WHERE Tasa = 19 AND "
                          "Acto = '0 Km con FACTURA' AND Desc_Corta = '0KM Factura' AND "
                          "Clase = 'A' AND Valor = 0.5 AND Modo_Calculo = 'T'"),
              1);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Tipos_Sellos WHERE Nro_Sello = 15"), 1);
    // The 0 km purchase, whose slip asks for the seller's invoice.
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Tipos_Sellos WHERE Nro_Sello = 19"), 1);

    // Filas closed this recordset after counting, so the command can run again here and stay open
    // on its row.
    data::Recordset& registro = base.env().Execute("C_Registro");
    EXPECT_EQ(registro["NombreRegistro"].AsText(), "Registro Seccional de Prueba Nº 1");
    EXPECT_EQ(registro["NroAgVehiculos"].AsLong(), 990001);
}

// Every listed locality lies in the office's own province, La Orvel, under its own postal code;
// every address names a listed locality with that locality's postal code, or lies outside the
// province under a postal code of another one.
TEST(DatosDeEjemplo, LocalidadesCodigosPostalesYProvinciasConcuerdan) {
    BaseDeEjemplo base(DateSerial(2026, 12, 17));
    // The joined count must equal the plain count. A locality without its postal code or province
    // lowers the left side, and one matched twice raises it. CODPOSTAL.CodLoc is compared with the
    // CodPostal of the other tables, not with their CodLoc, and CodSubLoc is needed to tell apart
    // places that share a code.
    EXPECT_EQ(
        base.Contar("SELECT count(*) AS n FROM LOCALIDAD l "
                    "JOIN CODPOSTAL c ON c.CodLoc = l.CodPostal AND c.CodSubLoc = l.CodSubLoc "
                    "JOIN Provincias p ON p.CodProv = c.CodProv "
                    "WHERE l.CodLoc < 900 AND p.Nombre = 'LA ORVEL'"),
        base.Contar("SELECT count(*) AS n FROM LOCALIDAD WHERE CodLoc < 900"));
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Provincias WHERE Nombre = 'LA ORVEL'"), 1);
    // Both address tables have the same columns and must obey the same rules. A table name cannot
    // be a bound parameter, so it is joined into the SQL text.
    for (const char* tabla : {"RNAUbicacion", "RNAUbicacion_Postal"}) {
        const std::string desde = std::string(" FROM ") + tabla + " u ";
        // Counts addresses that break the rule, so zero is the pass. Codes below 900 must match a
        // listed locality on all three columns; codes from 900 up are checked by the next query,
        // which wants a postal code of another province.
        EXPECT_EQ(base.Contar("SELECT count(*) AS n" + desde +
                              "WHERE u.codloc < 900 AND NOT EXISTS (SELECT 1 FROM LOCALIDAD l "
                              "WHERE l.CodLoc = u.codloc AND l.CodPostal = u.CodPostal "
                              "AND l.CodSubLoc = u.CodSubLoc)"),
                  0)
            << tabla;
        EXPECT_EQ(base.Contar("SELECT count(*) AS n" + desde +
                              "WHERE u.codloc >= 900 AND NOT EXISTS (SELECT 1 FROM CODPOSTAL c "
                              "JOIN Provincias p ON p.CodProv = c.CodProv "
                              "WHERE c.CodLoc = u.CodPostal AND p.Nombre <> 'LA ORVEL')"),
                  0)
            << tabla;
    }
    // What the instalment receipt prints for a vehicle of the capital.
    const data::QueryResult recibo = base.Db().Query(
        "SELECT LOCALIDAD.Nombre AS Localidad, Provincias.Nombre AS Provincia FROM RNAUbicacion "
        "JOIN LOCALIDAD ON LOCALIDAD.CodLoc = RNAUbicacion.codloc "
        "JOIN CODPOSTAL ON CODPOSTAL.CodLoc = RNAUbicacion.CodPostal "
        "AND CODPOSTAL.CodSubLoc = RNAUbicacion.CodSubLoc "
        "JOIN Provincias ON Provincias.CodProv = CODPOSTAL.CodProv "
        "WHERE RNAUbicacion.Dominio = 'PRU001'");
    // Exactly one row: a repeated postal code or locality would double it, and a receipt built on
    // the same joins would be printed twice.
    ASSERT_EQ(recibo.rows.size(), 1u);
    EXPECT_EQ(recibo.Get(0, "Localidad").AsText(), "MARVENTO");
    EXPECT_EQ(recibo.Get(0, "Provincia").AsText(), "LA ORVEL");
}

// Weeks run from Monday to Sunday, cover every day of last, this and next year exactly once,
// and are numbered within the year of their Monday.
TEST(DatosDeEjemplo, LasSemanasCubrenTresAniosSinHuecosNiSolapes) {
    // The second day is a Sunday whose week began on Monday 27 December 2004, so the year of the
    // day and the year of its week differ.
    for (const Date hoy : {DateSerial(2026, 12, 17), DateSerial(2005, 1, 2)}) {
        const int anio = basic::Year(hoy);
        SCOPED_TRACE(anio);
        BaseDeEjemplo base(hoy);
        const data::QueryResult semanas = base.Db().Query(
            "SELECT Nro_semana, Fecha_Desde, Fecha_Hasta FROM Periodos ORDER BY Fecha_Desde");
        ASSERT_FALSE(semanas.Empty());
        // Holds the Monday the next week has to start on. It begins at the first stored week,
        // which must reach back to 1 January of last year, and then moves to the day after each
        // week's Sunday.
        Date esperado = semanas.Get(0, "Fecha_Desde").AsDate();
        EXPECT_LE(esperado, DateSerial(anio - 1, 1, 1));
        int anterior = 0;
        for (std::size_t k = 0; k < semanas.rows.size(); ++k) {
            const Date desde = semanas.Get(k, "Fecha_Desde").AsDate();
            const Date hasta = semanas.Get(k, "Fecha_Hasta").AsDate();
            const int numero = semanas.Get(k, "Nro_semana").AsInteger();
            // A later start is a gap and an earlier one an overlap. It stops the test at once,
            // because after the first break the remaining weeks would be compared with a wrong
            // expectation.
            ASSERT_EQ(desde, esperado) << k;
            EXPECT_EQ(basic::Weekday(desde), 2) << k; // Monday
            EXPECT_EQ(hasta.Serial() - desde.Serial(), 6.0) << k;
            // The first Monday of a year falls between the 1st and the 7th of January and restarts
            // the count at 1; other weeks add one to the week before. The first stored week has no
            // predecessor, so its number is compared only when it is a week 1.
            if (basic::Day(desde) <= 7 && basic::Month(desde) == 1) {
                EXPECT_EQ(numero, 1) << basic::Format(desde, "dd/mm/yyyy");
            } else if (k > 0) {
                EXPECT_EQ(numero, anterior + 1) << basic::Format(desde, "dd/mm/yyyy");
            }
            // A year can hold 53 Mondays, so 53 is allowed and 54 would mean that the count was
            // not restarted.
            EXPECT_LE(numero, 53);
            anterior = numero;
            esperado = Date(hasta.Serial() + 1);
        }
        // Past the loop this is the day after the last Sunday, so it must lie beyond 31 December
        // of next year for that day to be covered.
        EXPECT_GT(esperado, DateSerial(anio + 1, 12, 31));
    }
}

TEST(DatosDeEjemplo, LaQuintaSemanaDe2005EmpiezaEl31DeEnero) {
    BaseDeEjemplo base(DateSerial(2005, 6, 15));
    const data::QueryResult semana =
        base.Db().Query("SELECT Nro_semana, Fecha_Hasta FROM Periodos WHERE Fecha_Desde = ?",
                        {Value(DateSerial(2005, 1, 31))});
    ASSERT_EQ(semana.rows.size(), 1u);
    // The Mondays of January 2005 are the 3rd, 10th, 17th, 24th and 31st, which makes the 31st the
    // start of week 5.
    EXPECT_EQ(semana.Get(0, "Nro_semana").AsInteger(), 5);
    EXPECT_EQ(semana.Get(0, "Fecha_Hasta").AsDate(), DateSerial(2005, 2, 6));
    // The week of the turn of the year keeps the number of the year it began in.
    const data::QueryResult fin = base.Db().Query(
        "SELECT Nro_semana FROM Periodos WHERE Fecha_Desde = ?", {Value(DateSerial(2004, 12, 27))});
    ASSERT_EQ(fin.rows.size(), 1u);
    // The first Monday of 2004 is 5 January, and 51 weeks later comes 27 December, hence 52. The
    // week ends on 2 January 2005 but does not count as week 1 of that year.
    EXPECT_EQ(fin.Get(0, "Nro_semana").AsInteger(), 52);
}

TEST(DatosDeEjemplo, LosRelojesQuedanEnElDiaAnteriorYLosParametrosSeLeen) {
    // Creating on the 1st of March makes the previous day cross a month end: 28 February, as 2026
    // is not a leap year. The same day is stored both as dd/mm/yyyy text and as a date, and the
    // two must agree.
    BaseDeEjemplo base(DateSerial(2026, 3, 1));
    data::Recordset& fecha = base.env().Execute("C_Ultima_Fecha");
    ASSERT_EQ(fecha.RecordCount(), 1);
    EXPECT_EQ(fecha["Valor"].AsText(), "28/02/2026");
    EXPECT_EQ(fecha["Fecha"].AsDate(), DateSerial(2026, 2, 28));
    data::Recordset& hora = base.env().Execute("C_Ultima_Hora");
    ASSERT_EQ(hora.RecordCount(), 1);
    EXPECT_FALSE(hora["Hora"].IsNull());

    core::Program& p = base.program();
    EXPECT_EQ(core::Leer_Monto_Fojas(p), basic::Currency::FromUnits(25000));
    // The value passed in differs from the one expected, 1992 against 1993 here and 100 against 50
    // below, so a call that merely handed its argument back would fail.
    EXPECT_EQ(core::Leer_Anio_Deuda_Unificada(p, 1992), 1993);
    EXPECT_EQ(core::Leer_Dias_Tolerancia(p), 10);
    EXPECT_EQ(core::Leer_Parametro_Single(p, 7, 100.0F), 50.0F);
    const Date inicio = core::Leer_Parametro_Fecha(p, 16, Date());
    const Date fin = core::Leer_Parametro_Fecha(p, 8, Date());
    EXPECT_LT(inicio, fin);
    EXPECT_LT(fin, DateSerial(2026, 3, 1)); // a moratorium already over
    EXPECT_EQ(core::Leer_Valor_Parametro(p, 2), "50");
    EXPECT_EQ(core::Leer_Valor_Parametro(p, 3), "3.0 m");
    // The remittance counter and the vehicle declaration's slip counter (slip 1 went to the
    // declared week) come with the data; the other counters are created on first use.
    EXPECT_EQ(core::Nuevo_Nro_Remito(p), 6);
    EXPECT_EQ(core::Prox_Nro_Boleta(p, 6, false), 2);
    EXPECT_TRUE(base.host.Messages().empty());
}

// Every vehicle's owner, co-owners, make and model, and every instalment's vehicle, address,
// locality, postal code, province and due date are there: the receipt query finds them all.
TEST(DatosDeEjemplo, LosVehiculosYSuDeudaSeEncuentranEnLasConsultas) {
    BaseDeEjemplo base(DateSerial(2026, 12, 17));
    // Each of these queries counts rows without a partner, so zero is the pass. A person is
    // identified by CodDoc and NroDoc together; matching on the number alone could pair different
    // people.
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM RNAVehiculos v WHERE NOT EXISTS "
                          "(SELECT 1 FROM RNAContribDG c WHERE c.CodDoc = v.CodDoc AND "
                          "c.NroDoc = v.NroDoc)"),
              0);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Condominos x WHERE NOT EXISTS "
                          "(SELECT 1 FROM RNAContribDG c WHERE c.CodDoc = x.CodDoc AND "
                          "c.NroDoc = x.NroDoc)"),
              0);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM RNAVehiculos v WHERE NOT EXISTS "
                          "(SELECT 1 FROM RNAUbicacion u WHERE u.Dominio = v.Dominio)"),
              0);
    // The shares of one vehicle may add up to less than 100 but not to more.
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM (SELECT Dominio, sum(Parte) AS total "
                          "FROM Condominos GROUP BY Dominio) WHERE total > 100"),
              0);
    EXPECT_EQ(base.Filas("Cvehiculos_deuda"), base.Filas("C_Vehiculos"));
    EXPECT_EQ(base.Filas("C_Vehiculos_En_baja"), 1);

    const long instalments = base.Contar("SELECT count(*) AS n FROM RNADeuda WHERE Cuota < 7");
    EXPECT_GE(instalments, 5);
    // One receipt row per instalment. A missing address, locality or due date would drop rows from
    // the query, and a duplicate match would add some, so equality catches both. Rows with Cuota
    // from 21 up are counted separately and are not part of this comparison.
    EXPECT_EQ(base.Filas("C_impresion_Recibo"), instalments);
    EXPECT_GE(base.Contar("SELECT count(*) AS n FROM RNADeuda WHERE Cuota >= 21"), 1);
    EXPECT_GE(base.Contar("SELECT count(DISTINCT Dominio) AS n FROM RNADeuda"), 3);
    // Debt is generated from the registration on, never before it.
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM RNADeuda d JOIN RNAVehiculos v "
                          "ON v.Dominio = d.Dominio WHERE d.FechaVto1 < v.FechaAlt"),
              0);
}

// The instalments carry the annual tax of the valuation tables divided by 6 (by 12 for the first,
// half, instalment of a registration), as the debt engine computes it, and every year since the
// registrations has due dates, rates and valuations.
TEST(DatosDeEjemplo, LasCuotasSalenDeLasValuacionesYLosAniosTienenSusTablas) {
    BaseDeEjemplo base(DateSerial(2026, 12, 17));
    // The valuation's model year is the smaller of the tax year and the vehicle's own: a 2024
    // model taxed for 2023 uses the 2023 row. Instalments without a match in RNAValVehi2 drop out
    // of this inner join, so the check for an empty result keeps the loop from passing without
    // comparing anything.
    const data::QueryResult cuotas = base.Db().Query(
        "SELECT d.Anio, d.Importe, x.Importe AS Valuacion, x.Alicuota FROM RNADeuda d "
        "JOIN RNAVehiculos v ON v.Dominio = d.Dominio "
        "JOIN RNAValVehi2 x ON x.anioimpuesto = d.Anio AND x.Modanio = min(d.Anio, v.modanio) "
        "AND x.Tipo = CAST(v.XTipo AS INTEGER) AND x.Codmar = v.codmar AND x.codmod = v.codmod "
        "WHERE d.Cuota < 7");
    ASSERT_FALSE(cuotas.Empty());
    for (std::size_t k = 0; k < cuotas.rows.size(); ++k) {
        // The annual tax is rounded to a whole amount before it is divided, with halves going to
        // the even number by default. A valuation of 1,000,000 at 1.5 gives 15,000, so the
        // instalment is 2,500, or 1,250 for a first half one. Dividing before rounding could give
        // a different amount.
        const double impuesto = std::nearbyint(cuotas.Get(k, "Valuacion").AsDouble() *
                                               cuotas.Get(k, "Alicuota").AsDouble() / 100.0);
        EXPECT_GT(impuesto, 0.0);
        EXPECT_LE(impuesto, 32767.0); // the annual tax is a 16-bit amount
        const basic::Currency importe = cuotas.Get(k, "Importe").AsCurrency();
        // The query does not tell which instalment is the first of a registration, so either
        // division is accepted for each row.
        EXPECT_TRUE(importe == basic::Currency::FromDouble(impuesto / 6.0) ||
                    importe == basic::Currency::FromDouble(impuesto / 12.0))
            << importe.ToDouble() << " de " << impuesto;
    }
    // Runs one year past the year of creation, so next year's tables must be there too. Five years
    // of 6 due dates and 12 rates give the minimums of 30 and 60 that the reference data test asks
    // of C_Vencimient and C_Tasas.
    for (int anio = 2023; anio <= 2027; ++anio) {
        SCOPED_TRACE(anio);
        EXPECT_EQ(
            base.Contar("SELECT count(*) AS n FROM RNAVencimien WHERE Anio = ?", {Value(anio)}), 6);
        EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Tasas WHERE Anio = ?", {Value(anio)}), 12);
    }
    // Each vehicle has a valuation or category row for every tax year from its registration.
    EXPECT_EQ(
        base.Contar("WITH RECURSIVE anios(a) AS (SELECT 2023 UNION ALL SELECT a + 1 FROM anios "
                    "WHERE a < 2026) "
                    "SELECT count(*) AS n FROM RNAVehiculos v JOIN anios "
                    "ON anios.a >= CAST(substr(v.FechaAlt, 1, 4) AS INTEGER) "
                    "WHERE NOT EXISTS (SELECT 1 FROM RNAValVehi2 x WHERE x.anioimpuesto = anios.a "
                    "AND x.Modanio = min(anios.a, v.modanio) AND x.Codmar = v.codmar "
                    "AND x.codmod = v.codmod) "
                    "AND NOT EXISTS (SELECT 1 FROM RNAValVehi1 y WHERE y.anioimpuesto = anios.a "
                    "AND y.Modanio = min(anios.a, v.modanio) AND y.tipo = CAST(v.XTipo AS INTEGER) "
                    "AND y.categoria = CAST(v.XCategoria AS INTEGER) AND y.subcat = v.XSubCat)"),
        0);
}

// The agent's and the owners' tax numbers carry a right modulo-11 check digit.
TEST(DatosDeEjemplo, LosCuitDeEjemploTienenDigitoVerificadorValido) {
    BaseDeEjemplo base(DateSerial(2026, 12, 17));
    // UNION drops duplicates, so an agent who is also an owner is checked once. The list of codes
    // applies only to the owners; those with other document types have no such check digit to
    // test.
    const data::QueryResult cuits = base.Db().Query(
        "SELECT CodDoc, NroDoc FROM RNARegistro UNION SELECT CodDoc, NroDoc FROM RNAContribDG "
        "WHERE CodDoc IN (20, 23, 24, 27, 30, 33, 34)");
    ASSERT_GE(cuits.rows.size(), 3u);
    for (std::size_t k = 0; k < cuits.rows.size(); ++k) {
        char texto[16];
        // Two digits of code and nine of number, zero padded so that each digit meets its own
        // weight. The last of the eleven is the check digit, which the sum below leaves out.
        std::snprintf(texto, sizeof texto, "%02d%09lld", cuits.Get(k, "CodDoc").AsLong(),
                      static_cast<long long>(cuits.Get(k, "NroDoc").AsInt64()));
        const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
        int suma = 0;
        for (int i = 0; i < 10; ++i) {
            suma += (texto[i] - '0') * pesos[i];
        }
        // For 20123456786 the weighted sum of the first ten digits is 148, the remainder is 5 and
        // the check digit is 11 - 5 = 6. A remainder of 1 would call for 10, which is not a single
        // digit, so such a number is rejected outright.
        const int resto = suma % 11;
        ASSERT_NE(resto, 1) << texto;
        EXPECT_EQ(texto[10] - '0', resto == 0 ? 0 : 11 - resto) << texto;
    }
}

TEST(DatosDeEjemplo, UnArchivoExistenteNoSeTocaYLaClaveLoProtege) {
    testsupport::TempFolder carpeta;
    const auto archivo = carpeta.File("Brelox.db");
    core::CrearBaseDeEjemplo(archivo, "una-clave", DateSerial(2026, 12, 17));
    const auto tamanio = std::filesystem::file_size(archivo);
    const auto hora = std::filesystem::last_write_time(archivo);
    // Caught by hand instead of with EXPECT_THROW so that the error number can be compared:
    // failing because the file exists is the only accepted reason. Size and write time are then
    // compared with those taken before the attempt.
    try {
        core::CrearBaseDeEjemplo(archivo, "una-clave", DateSerial(2026, 12, 17));
        ADD_FAILURE() << "se creó sobre un archivo existente";
    } catch (const data::DbError& e) {
        EXPECT_EQ(e.Number(), data::errors::kFileExists);
    }
    EXPECT_EQ(std::filesystem::file_size(archivo), tamanio);
    EXPECT_EQ(std::filesystem::last_write_time(archivo), hora);

    data::Connection conexion;
    // A wrong password has to fail on opening. The same connection object is then opened with the
    // right one, so a failed attempt must leave it usable.
    EXPECT_THROW(conexion.Open(archivo, "otra-clave"), data::DbError);
    conexion.Open(archivo, "una-clave");
    EXPECT_EQ(conexion.Query("SELECT count(*) AS n FROM RNARegistro").Get(0, "n").AsInt64(), 1);
}

// The tool of the run script: it creates the database with the installation's password, and
// leaves an existing one as it is.
TEST(DatosDeEjemplo, LaHerramientaCreaLaBaseUnaSolaVez) {
    const std::filesystem::path herramienta =
        std::filesystem::path(TRUMANE_BINARY_DIR) / "crear_base_ejemplo";
    // The tool is a separate build target, so its absence skips the test rather than failing it.
    if (!std::filesystem::exists(herramienta)) {
        GTEST_SKIP() << "crear_base_ejemplo no está compilada";
    }
    testsupport::TempFolder carpeta;
    {
        // The block closes the stream, so the settings are on disk before the tool starts and
        // reads them.
        std::ofstream ini(carpeta.File("Trumane.ini"));
        ini << "DB_PASSWORD = clave-del-ini\n";
    }
    // Runs the tool on the folder and returns what it writes to standard output. The quotes keep
    // paths with spaces in one piece. The output is read to its end before pclose, which waits for
    // the tool and gives its exit status; a pipe that never opened counts as a failure through the
    // -1.
    const auto correr = [&] {
        const std::string orden =
            "'" + herramienta.string() + "' '" + carpeta.Path().string() + "'";
        std::string salida;
        FILE* tubo = ::popen(orden.c_str(), "r");
        EXPECT_NE(tubo, nullptr);
        char linea[512];
        while (tubo && std::fgets(linea, sizeof linea, tubo)) {
            salida += linea;
        }
        EXPECT_EQ(tubo ? ::pclose(tubo) : -1, 0);
        return salida;
    };
    EXPECT_NE(correr().find("creada"), std::string::npos);
    const auto hora = std::filesystem::last_write_time(carpeta.File("Brelox.db"));
    // The second run must also exit with status zero: finding the database already there is a
    // normal outcome for the tool, reported in its output and not by its status.
    EXPECT_NE(correr().find("Ya existe"), std::string::npos);
    EXPECT_EQ(std::filesystem::last_write_time(carpeta.File("Brelox.db")), hora);

    data::Connection conexion;
    // Opening with the password loaded from Trumane.ini shows that the tool created the file with
    // that one and not with a password of its own.
    conexion.Open(carpeta.File("Brelox.db"),
                  basic::InstallationSettings::Load(carpeta.Path()).DB_PASSWORD);
    EXPECT_EQ(conexion.Query("SELECT count(*) AS n FROM RNARegistro").Get(0, "n").AsInt64(), 1);
}

} // namespace

namespace {

TEST(DatosDeEjemplo, TraeBoletasDeSellosParaReimprimirDeshacerYRectificar) {
    BaseDeEjemplo base(DateSerial(2026, 12, 17));
    EXPECT_EQ(base.Filas("C_Pagos_sellos"), 4);
    EXPECT_EQ(base.Filas("C_Deshacer_Sellos"), 3);
    EXPECT_EQ(base.Filas("C_DDJJ_Sellos_Det"), 1);
    // Valor holds text, so counters are compared as quoted strings.
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Parametros WHERE CodParametro = 15 AND "
                          "Valor = '4'"),
              1);
    // Last week's paid slips wait for their declaration; the declared week's slip number is the
    // last one handed out.
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM RNAPagos_Sellos WHERE Pagado <> 0 AND "
                          "Nro_Sem_Anio = '49-2026'"),
              2);
    EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Parametros WHERE CodParametro = 10 AND "
                          "Valor = '1'"),
              1);
}

TEST(DatosDeEjemplo, TraeBoletasDeTasasSinPagarYPagadasEnLaSemana) {
    // A Thursday and the Monday of the same week. On the Monday no earlier day of the week exists,
    // so payments of the current week can only be dated on the day of creation itself.
    for (const Date hoy : {DateSerial(2026, 12, 17), DateSerial(2026, 12, 14)}) {
        BaseDeEjemplo base(hoy);
        // Reads the number of the week that contains the day, not a count. Since stored weeks
        // neither overlap nor leave gaps, one row matches; both days give 50 and the key 50-2026.
        const long semana = base.Contar("SELECT Nro_semana AS n FROM Periodos "
                                        "WHERE Fecha_Desde <= ? AND Fecha_Hasta >= ?",
                                        {Value(hoy), Value(hoy)});
        const std::string clave = std::to_string(semana) + "-2026";
        EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Tasas_Pagos WHERE Pagado = 0"), 1);
        EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Tasas_Pagos WHERE Pagado <> 0 AND "
                              "Nro_sem_anio = ? AND Fecha_Pago = ?",
                              {Value(clave), Value(hoy)}),
                  2);
        // One unpaid and two paid slips make three, the number this counter must hold.
        EXPECT_EQ(base.Contar("SELECT count(*) AS n FROM Parametros WHERE CodParametro = 18 AND "
                              "Valor = '3'"),
                  1);
    }
}

} // namespace
