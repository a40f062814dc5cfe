// The gathering of the payments query: the rows each of the seven sources gives in each way of
// asking, their values by kind, the empty values, and the table kept whole when writing fails.

#include "collection/Consulta_de_Pagos.h"

#include "CobranzaFixture.h"
#include "engine/Intereses.h"

#include <gtest/gtest.h>

namespace {

using namespace cobranzatest;
using collection::Consulta_Pagos;
using collection::Semana_Consulta;
using Modo = Consulta_Pagos::Modo;

constexpr const char* kDominio = "ABC123";

// Fixes the day, the rates and the absence of a moratorium, so that interest and the current week
// are the same on every run. The helpers insert rows straight into the source tables, and
// Consultar runs the whole query and gives back the table it wrote.
class ConsultaPagosTest : public CobranzaTest {
protected:
    ConsultaPagosTest() {
        // A Wednesday inside Semana11 and outside Semana5; the plan rules depend on which of the
        // two is asked for.
        Hoy_Es(DateSerial(2005, 3, 16));
        Sin_Moratoria();
        // Both years need rates because the debts used here fall due in 2004 and 2005.
        Tasas(2004, 2005);
    }

    // Week 11 of 2005 holds today; week 5 is an earlier one.
    static Semana_Consulta Semana11() {
        return {11, DateSerial(2005, 3, 14), DateSerial(2005, 3, 20)};
    }
    static Semana_Consulta Semana5() {
        return {5, DateSerial(2005, 1, 31), DateSerial(2005, 2, 6)};
    }

    // The mode is not set: asking by period is what a new Consulta_Pagos does by default.
    static Consulta_Pagos Por_Periodo(Semana_Consulta semana) {
        Consulta_Pagos c;
        c.semana = semana;
        c.encabezado = "Periodo: " + std::to_string(semana.Nro_semana) + " - 2005";
        return c;
    }
    // A week is given even though the question is about a plate, so the tests can show that it
    // does not limit the rows. The heading keeps the plate exactly as typed, blanks included.
    static Consulta_Pagos Por_Dominio(const std::string& dominio,
                                      Semana_Consulta semana = Semana5()) {
        Consulta_Pagos c;
        c.modo = Modo::Dominio;
        c.semana = semana;
        c.dominio = dominio;
        c.encabezado = "Dominio: " + dominio;
        return c;
    }
    // The year matters for a plan, whose voucher is made of year and number; a certificate is
    // asked for by its number alone and leaves it at 0.
    static Consulta_Pagos Por_Comprobante(Consulta_Pagos::Comprobante tipo, int numero,
                                          int anio = 0) {
        Consulta_Pagos c;
        c.modo = Modo::Comprobante;
        c.comprobante = tipo;
        c.numero = numero;
        c.anio = static_cast<std::int16_t>(anio);
        c.encabezado = "Comprobante";
        return c;
    }

    // The amount and the payment date are Values so that a test can store them as null. A null
    // payment date stands for a receipt that was not printed.
    void Deuda(const std::string& dominio, int anio, int cuota, const data::Value& importe,
               Date generacion, const data::Value& fechaPago = data::Value::Null()) {
        // Due dates come from the instalment as month 2 * cuota - 1, so 6 is November. Fines use
        // instalments such as 23, which would give month 45; the cap at 6 keeps their dates within
        // the year.
        Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, FechaVto2, "
                     "FechaPago, Fecha_Generacion) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {dominio, anio, cuota, importe, Vto1(anio, std::min(cuota, 6)),
                      Vto2(anio, std::min(cuota, 6)), fechaPago, generacion});
    }
    void Certificado(int nro, const std::string& dominio, const data::Value& impuesto) {
        Db().Execute("INSERT INTO RNACertificados (Dominio, Nro_Certificado, Impuesto, interes, "
                     "Fecha_vto) VALUES (?, ?, ?, 12.5, ?)",
                     {dominio, nro, impuesto, DateSerial(2005, 4, 1)});
    }
    void Plan(int anio, int nro, int cuota, const std::string& dominio, double importe) {
        // The payment date is 01/03/2005, outside both sample weeks, so a plan found in week 11
        // was not chosen by that date.
        Db().Execute(
            "INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, Importe, "
            "Interes_Financiacion, Interes_fuera_termino, Fecha_vto, Fecha_Pago) "
            "VALUES (?, ?, ?, ?, ?, 30, 4, ?, ?)",
            {dominio, anio, nro, cuota, importe, DateSerial(2005, 4, 10), DateSerial(2005, 3, 1)});
    }
    void Pago_Sin_Declarar(const std::string& tipo, const std::string& dominio, int anio, int cuota,
                           long long comprobante, bool negativa = false) {
        // The payment date, 15/03/2005, lies inside week 11, so the period query for that week
        // picks these rows up.
        Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, Impuesto, "
                     "Interes_Plan_Cuotas, Interes_fuera_termino, FechaPago, FechaVto, "
                     "NroComprobante, origen, Negativa_Pago) "
                     "VALUES (?, ?, ?, ?, 100, 5, 2, ?, ?, ?, 'D', ?)",
                     {tipo, dominio, anio, cuota, DateSerial(2005, 3, 15), DateSerial(2005, 3, 10),
                      comprobante, negativa});
    }
    void Declarado(int semana, Date desde, const std::string& tipo, const std::string& dominio,
                   int anio, int cuota, const std::string& comprobante, double importe,
                   bool cobrado, bool negativa = false) {
        // The start of the week also serves as the payment date. The voucher is text here, unlike
        // in RNAPagos, which is why leading zeros and empty vouchers can occur.
        Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Tipo_Deuda, Dominio, anio, Cuota, Importe, NroComprobante, Cobrado, "
                     "Negativa_Pago, FechaPago) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {semana, desde, tipo, dominio, anio, cuota, importe, comprobante, cobrado,
                      negativa, desde});
    }
    void Respuesta(int remito, const std::string& tipo, const std::string& comprobante,
                   const std::string& dominio, bool sinDeuda, int cuota = 0) {
        // Each row is order 1 of its remito, so the tests give every answer of a case a different
        // remito number.
        Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                     "NroComprobante, Dominio, FechaVto, Impuesto, Interes_Plan_Cuotas, "
                     "Interes_fuera_termino, Inexistencia_Deuda, Cuota) "
                     "VALUES (?, 1, ?, ?, ?, ?, 80, 3, 1, ?, ?)",
                     {remito, tipo, comprobante, dominio, DateSerial(2005, 5, 1), sinDeuda, cuota});
    }

    // Reading and writing are separate steps: the rows are gathered first, then replace the
    // table's contents under the heading. The result is read back from Tmp_Consulta, so both steps
    // are covered.
    std::vector<Fila> Consultar(const Consulta_Pagos& c) {
        collection::Grabar_Consulta(program(), collection::Leer_Consulta(program(), c),
                                    c.encabezado);
        return Filas("Tmp_Consulta");
    }

    // Kind, where, paid, voucher, year, instalment, number of each row, in order.
    static std::vector<std::string> Claves(const std::vector<Fila>& filas) {
        std::vector<std::string> claves;
        for (const Fila& f : filas) {
            // "DDN 1/2005/1 0" reads as kind D, place D, not paid (N), voucher 1, year 2005,
            // instalment 1 and Nro 0.
            claves.push_back(f.at("Tipo").AsText() + f.at("Ubicacion").AsText() +
                             f.at("Pagado").AsText() + " " + f.at("NroComprobante").AsText() + "/" +
                             f.at("Anio").AsText() + "/" + f.at("Cuota").AsText() + " " +
                             f.at("Nro").AsText());
        }
        return claves;
    }
};

// The rows that must stay out are the instalment generated on 21/03, the declarations of weeks -1
// and 5, and the answer of type X. The fine generated on 20/03 stays in, because the last day
// belongs to the week.
TEST_F(ConsultaPagosTest, APeriodReadsTheSevenSourcesInOrderWithTheirKindsRules) {
    Deuda(kDominio, 2005, 1, 100, DateSerial(2005, 3, 14));
    Deuda(kDominio, 2005, 2, 100, DateSerial(2005, 3, 21)); // generated after the week
    Deuda("XYZ789", 2004, 23, 50, DateSerial(2005, 3, 20)); // a fine
    Certificado(9001, kDominio, 0);
    Plan(2004, 45, 999, kDominio, 0);
    // The row's own year is 0; the year and number of the plan come from splitting voucher 200445
    // into 2004 and 45.
    Pago_Sin_Declarar("P", kDominio, 0, 999, 200445);
    Pago_Sin_Declarar("C", kDominio, 0, 0, 9001);
    // Nro joins the year and the week of the declaration, so week 11 of 2005 becomes 200511. With
    // no voucher stored, the instalment number is shown in its place.
    Declarado(11, DateSerial(2005, 3, 14), "D", kDominio, 2004, 6, "", 100, true);
    Declarado(11, DateSerial(2005, 3, 14), "M", kDominio, 2004, 22, "", 0, false);
    Declarado(-1, DateSerial(2005, 3, 14), "D", kDominio, 2004, 5, "", 100, true); // provisional
    Declarado(5, DateSerial(2005, 1, 31), "D", kDominio, 2004, 4, "", 100, true);  // other week
    Respuesta(15, "C", "9002", kDominio, true);
    // The first four digits are the year and the rest is read as a number, so 2003077 gives plan
    // 77 of 2003 without the zero.
    Respuesta(16, "P", "2003077", kDominio, false, 900);
    Respuesta(17, "X", "1", kDominio, false);

    const std::vector<Fila> filas = Consultar(Por_Periodo(Semana11()));

    EXPECT_EQ(Claves(filas), (std::vector<std::string>{
                                 "DDN 1/2005/1 0",        // owed instalment of the week
                                 "MDN 23/2004/23 0",      // owed fine of the week
                                 "CC- 9001/0/0 0",        // certificate held, no tax
                                 "PP- 45/2004/999 0",     // plan held (the week holds today)
                                 "P$S 45/2004/999 0",     // payments: a plan by its voucher
                                 "C$S 9001/0/0 0",        // and a certificate
                                 "DJS 6/2004/6 200511",   // declared instalment, collected
                                 "MJ- 22/2004/22 200511", // declared with amount 0
                                 "CR- 9002/0/0 15",       // answer of no debt
                                 "PRN 77/2003/900 16",    // answer of a plan
                             }));
    for (const Fila& f : filas) {
        EXPECT_EQ(f.at("Consulta_x").AsText(), "Periodo: 11 - 2005");
    }
}

// Today, 16/03/2005, lies in week 11 and not in week 5, so by period the held plan appears only
// for week 11. For a plate it appears whichever week is set.
TEST_F(ConsultaPagosTest, PlanCancellationsHeldFollowTheWeekInAPeriodButNotForAPlate) {
    Plan(2004, 45, 999, kDominio, 300);
    struct Caso {
        Consulta_Pagos consulta;
        std::size_t filas;
    };
    const Caso casos[] = {{Por_Periodo(Semana11()), 1U},
                          {Por_Periodo(Semana5()), 0U},
                          {Por_Dominio(kDominio, Semana5()), 1U},
                          {Por_Dominio(kDominio, Semana11()), 1U}};
    for (const Caso& caso : casos) {
        EXPECT_EQ(Consultar(caso.consulta).size(), caso.filas) << caso.consulta.encabezado;
    }
}

TEST_F(ConsultaPagosTest, DeclaredWeeksReadAsYearAndWeekAndTheGridsSayWhereEachItemStands) {
    Declarado(12, DateSerial(2005, 3, 21), "D", kDominio, 2004, 6, "", 100, true);
    // Inserted after week 12 but listed before it. Its negative mark does not change the place
    // shown: a declared row stays "DDJJ", while the payment with the same mark below becomes
    // "NEGATIVA".
    Declarado(5, DateSerial(2005, 1, 31), "D", kDominio, 2004, 5, "", 100, false, true);
    Deuda(kDominio, 2005, 1, 100, DateSerial(2005, 1, 2));
    Pago_Sin_Declarar("D", kDominio, 2004, 3, 0, true);
    Pago_Sin_Declarar("D", kDominio, 2004, 2, 0);
    Respuesta(15, "C", "9002", kDominio, true);

    const std::vector<Fila> filas = Consultar(Por_Dominio(kDominio));
    // Five rows are instalments and go to the first grid; the sixth is the certificate answer,
    // read from its own grid further down.
    ASSERT_EQ(filas.size(), 6U);

    // The grid's query is run again because Tmp_Consulta has just been rewritten. The quotes in
    // 'Pagado?' are part of the column's name.
    data::Recordset& cuotas = core::Reejecutar(program(), "C_Tmp_Consulta_deuda");
    std::vector<std::string> vistas;
    for (; !cuotas.Eof(); cuotas.MoveNext()) {
        vistas.push_back(cuotas.Fields("'Pagado?'").AsText() + "|" +
                         cuotas.Fields("Ubicado_en").AsText() + "|" +
                         cuotas.Fields("COMENTARIOS").AsText());
    }
    EXPECT_EQ(vistas,
              (std::vector<std::string>{"No|DEUDA| ", "Si|NEGATIVA| ", "Si|PAGADO| ",
                                        "No|DDJJ|Periodo 5-2005", "Si|DDJJ|Periodo 12-2005"}));
    // The week is not padded, so week 5 gives 20055 and week 12 gives 200512. The year is still
    // the first four digits, which lets the grid show "Periodo 5-2005".
    EXPECT_EQ(filas[3].at("Nro").AsInt64(), 20055);
    EXPECT_EQ(filas[4].at("Nro").AsInt64(), 200512);
    data::Recordset& cert = core::Reejecutar(program(), "C_Tmp_Consulta_Cert");
    ASSERT_FALSE(cert.Eof());
    EXPECT_EQ(cert.Fields("'Pagado?'").AsText(), "Sin Deuda");
    EXPECT_EQ(cert.Fields("Ubicado_en").AsText(), "REMITO");
    EXPECT_EQ(cert.Fields("COMENTARIOS").AsText(), "Nº 15");
}

// Number 45 is shared on purpose by a plan, a certificate, an instalment payment and a declared
// certificate, so that a match on the wrong number or table would show up as an extra row.
TEST_F(ConsultaPagosTest, AVoucherIsMatchedByItsNumberWhateverTheKindOfTheRow) {
    using Tipo = Consulta_Pagos::Comprobante;
    Plan(2004, 45, 999, kDominio, 300);
    // Same year and plate but another number: it must not appear in the answer for plan 45.
    Plan(2004, 46, 999, kDominio, 300);
    Pago_Sin_Declarar("P", kDominio, 0, 999, 200445);
    Declarado(5, DateSerial(2005, 1, 31), "P", kDominio, 0, 999, "200445", 300, true);
    // The leading zero makes this differ as text from 200445, so it is found only if the voucher
    // is compared as a number.
    Respuesta(16, "P", "0200445", kDominio, false, 999);
    Certificado(45, kDominio, 10);
    // Matched by its voucher 45, yet listed as "1/2004/1", since an instalment shows its own
    // number in the voucher column.
    Pago_Sin_Declarar("D", kDominio, 2004, 1, 45);
    Declarado(5, DateSerial(2005, 1, 31), "C", kDominio, 0, 0, "45", 10, true);

    // The plan voucher: held, paid, declared and answered (the answer's voucher read as a whole
    // number); the rows of voucher 45 of other kinds are not its.
    EXPECT_EQ(Claves(Consultar(Por_Comprobante(Tipo::Cancelacion_Plan, 45, 2004))),
              (std::vector<std::string>{"PPN 45/2004/999 0", "P$S 45/2004/999 0",
                                        "PJS 45/2004/999 20055", "PRN 45/2004/999 16"}));
    // The certificate voucher: held, and payments and declared rows of any kind with its number.
    EXPECT_EQ(Claves(Consultar(Por_Comprobante(Tipo::Certificado, 45))),
              (std::vector<std::string>{"CCN 45/0/0 0", "D$S 1/2004/1 0", "CJS 45/0/0 20055"}));
}

TEST_F(ConsultaPagosTest, EmptyValuesAndTheInterestOfAnOwedInstalment) {
    // A receipt printed on 10/03/2005 for the instalment due 10/01/2005: interest to that date.
    Deuda(kDominio, 2005, 1, 100, DateSerial(2005, 1, 2), data::Value(DateSerial(2005, 3, 10)));
    // Never printed, and an amount left empty.
    Deuda(kDominio, 2005, 2, data::Value::Null(), DateSerial(2005, 1, 2));
    // Printed with the "no date" mark.
    Deuda(kDominio, 2005, 3, 100, DateSerial(2005, 1, 2), data::Value(DateSerial(1900, 1, 1)));
    Deuda(kDominio, 2004, 21, 50, DateSerial(2005, 1, 2)); // a fine
    Certificado(9001, kDominio, data::Value::Null());

    // The blanks around the plate are ignored when looking for rows but kept in the heading, as
    // the last check of this test confirms.
    const std::vector<Fila> filas = Consultar(Por_Dominio("  ABC123 "));
    ASSERT_EQ(filas.size(), 5U);

    // Interest runs from the first due date, 10/01/2005, to the receipt's date, 10/03/2005, and
    // not to today.
    const Currency esperado =
        engine::Intereses_a_Cobrar(program(), Vto1(2005, 1), DateSerial(2005, 3, 10), Currency(100),
                                   engine::Modelo_Anio_Dominio(program(), kDominio));
    // Without this, the comparison below would also pass if both sides were zero.
    EXPECT_GT(esperado, Currency(0));
    EXPECT_EQ(filas[0].at("Interes_Fuera_Termino").AsCurrency(), esperado);
    EXPECT_EQ(filas[0].at("FechaPago").AsDate(), DateSerial(2005, 3, 10));
    EXPECT_EQ(filas[0].at("FechaVto2").AsDate(), Vto2(2005, 1));
    // A null date and the 01/01/1900 mark must end the same way: no payment date and therefore no
    // interest.
    for (std::size_t i : {1U, 2U}) {
        EXPECT_TRUE(filas[i].at("FechaPago").IsNull()) << i;
        EXPECT_EQ(filas[i].at("Interes_Fuera_Termino").AsCurrency(), Currency(0)) << i;
    }
    // An amount left empty is written as 0, so the grids and totals have a number to work with.
    EXPECT_EQ(filas[1].at("Importe").AsCurrency(), Currency(0));
    // The fine: no dates, no interest, not paid.
    EXPECT_EQ(filas[3].at("Tipo").AsText(), "M");
    EXPECT_TRUE(filas[3].at("FechaVto1").IsNull());
    EXPECT_TRUE(filas[3].at("FechaPago").IsNull());
    EXPECT_EQ(filas[3].at("Interes_Fuera_Termino").AsCurrency(), Currency(0));
    EXPECT_EQ(filas[3].at("Pagado").AsText(), "N");
    // A certificate with no tax stored has nothing to pay.
    EXPECT_EQ(filas[4].at("Pagado").AsText(), "-");
    for (const Fila& f : filas) {
        // The debt and certificate rows were inserted without this field, so the query has to
        // supply a value for it.
        EXPECT_FALSE(f.at("Negativa_pago").IsNull());
        EXPECT_EQ(f.at("Consulta_x").AsText(), "Dominio:   ABC123 ");
    }
}

// The apostrophe must reach the database as part of the value and not end a piece of SQL text.
// ABC12 is both the first plate without its apostrophe and the start of the second, so finding
// nothing rules out dropped characters and matching by prefix.
TEST_F(ConsultaPagosTest, APlateIsAPlainValue) {
    Deuda("AB'C12", 2005, 1, 100, DateSerial(2005, 1, 2));
    Deuda(kDominio, 2005, 1, 100, DateSerial(2005, 1, 2));
    EXPECT_EQ(Consultar(Por_Dominio("AB'C12")).size(), 1U);
    EXPECT_EQ(Consultar(Por_Dominio("ABC12")).size(), 0U);
}

// Replacing the answer is all or nothing: when one row cannot be written, the earlier rows and
// their heading must still be there.
TEST_F(ConsultaPagosTest, AFailedWriteKeepsTheAnswerBefore) {
    Deuda(kDominio, 2005, 1, 100, DateSerial(2005, 1, 2));
    Deuda(kDominio, 2005, 2, 100, DateSerial(2005, 1, 2));
    ASSERT_EQ(Consultar(Por_Dominio(kDominio)).size(), 2U);

    // The trigger is created after the first answer is stored, because that answer also has an
    // instalment 2 and would have failed too. It acts on inserts into Tmp_Consulta only, so adding
    // debt and reading it still work.
    Db().ExecuteScript("CREATE TRIGGER Falla BEFORE INSERT ON Tmp_Consulta WHEN NEW.Cuota = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END;");
    // A third instalment makes the new answer differ in size from the old one, so a count of 2
    // below cannot come from the new rows.
    Deuda(kDominio, 2005, 3, 100, DateSerial(2005, 1, 2));
    Consulta_Pagos otra = Por_Dominio(kDominio);
    otra.encabezado = "otra";
    EXPECT_ANY_THROW(collection::Grabar_Consulta(
        program(), collection::Leer_Consulta(program(), otra), otra.encabezado));
    const std::vector<Fila> filas = Filas("Tmp_Consulta");
    ASSERT_EQ(filas.size(), 2U);
    // The heading is the old one and not "otra", which shows that the rows are those of the first
    // answer and not part of the failed one.
    EXPECT_EQ(filas[0].at("Consulta_x").AsText(), "Dominio: ABC123");
}

} // namespace
