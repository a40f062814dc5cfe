// The weekly stamp-duty declaration screen: the first declaration and the rectifications of the
// paid slips with their preview, the deposit slip A1322 and the detail form A1323.

#include "FormulariosFixture.h"
#include "Foto.h"

#include "declarations/Codigo_Barras_Boleta.h"
#include "engine/Intereses.h"
#include "platform/reports/Barcode.h"
#include "stamps/DDJJ_Sellos.h"
#include "stamps/Frm_Rendicion_Sellos.h"
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"
#include "support/BarcodeDecoder.h"
#include "support/PrintedForms.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace stampstest {
namespace {

using data::Value;
using Fila = std::map<std::string, Value>;
using V = std::vector<std::string>;

// Week 15 of 2006: Monday 10/04 to Sunday 16/04, due on Monday 17/04.
const declarations::Semana kSemana15{15, DateSerial(2006, 4, 10), DateSerial(2006, 4, 16)};
// The tests use this one date three ways: as the header's due date, as the payment date a new
// header starts with, and as the day the interest runs from. A payment on 17/04 therefore bears no
// interest, while one on 18/04 bears one day's.
const Date kVto15 = DateSerial(2006, 4, 17);

// The fixture writes slips and declarations straight into the tables, so each test chooses its own
// amounts, and then works the real screen through UserClick. Results are read back from the
// database as well as from the labels, because a label alone would not show that a row was moved
// or deleted.
class RendicionSellosTest : public FormulariosTest {
protected:
    // The defaults describe a paid slip of week 15 with a duty of 100, so a test names only what
    // matters to it. Tests use designated initialisers, which C++20 requires in declaration order:
    // moving a field here can break their calls. The key and the payment date are independent
    // fields, and a slip must suit the week in both to be declared.
    struct Sello {
        int numero = 1;
        std::string clave = "15-2006";
        bool pagado = true;
        // This goes to Con_sello_a_Cuenta. With "-" the slip takes one row in the preview; with
        // "P" or "D" it takes two, the earlier payment first and the slip itself second.
        std::string tipo = "-";
        double sello = 100;
        double interes = 0;
        double aCuenta = 0;
        // This interest is stored apart and left out of the slip's total. The preview shows it in
        // the row of the earlier payment, but the declared sum does not count it.
        double interesACuenta = 0;
        Value ordenDif{};
        std::string dominio = "ABC123";
        Date pago = DateSerial(2006, 4, 12);
    };
    // A slip as the slip form and the payment entry leave it; its total is the duty and the
    // interest less what was paid on account.
    void Agregar(const Sello& s) {
        // Fixed values stand between the placeholders, so the parameters must follow the order of
        // the question marks and not the column list. For the total, a duty of 80 with 30 on
        // account and no interest gives 80 + 0 - 30 = 50.
        Db().Execute(
            "INSERT INTO RNAPagos_Sellos (Nro_Boleta, Dominio, modanio, Nro_sello, "
            "Con_sello_a_Cuenta, Nro_Sem_Anio, Nro_orden_diferencia, Importe_sello_a_cuenta, "
            "Nro_Caja_sello_a_cuenta, Fecha_otorg_sello_a_cuenta, Des_mar_mod, Tasacion, "
            "Pactado, Imp_sello_Calculado, Nro_otorgantes, Importe_Fojas, interes, "
            "Interes_sello_a_Cuenta, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
            "Imp_Total_a_Pagar, exento, Fecha_Pago_Sello_A_Cuenta, Subasta, Pagado) "
            "VALUES (?, ?, 2000, 15, ?, ?, ?, ?, 7, ?, 'EJEMPLAR SEDAN', 9000, 8000, ?, 2, 0, "
            "?, ?, ?, ?, ?, ?, 0, ?, 1, ?)",
            {s.numero, s.dominio, s.tipo, s.clave, s.ordenDif, s.aCuenta, DateSerial(2006, 3, 1),
             s.sello, s.interes, s.interesACuenta, s.pago, DateSerial(2006, 4, 3),
             "R" + std::to_string(s.numero), s.sello + s.interes - s.aCuenta,
             DateSerial(2006, 3, 2), s.pagado});
    }
    // Stores a header as if the declaration had been generated earlier, with no interest. The
    // amount is what this one header deposits, and otros is the amount of the header before it: a
    // rectification with 20 and 100 stands for 120 declared. The due, payment and generation dates
    // are those of week 15 whatever week is passed.
    void Cabecera(int rect, int boleta, double importe, double otros, int pagos,
                  const declarations::Semana& sem = kSemana15) {
        // The insert leaves the counter in Parametros alone, so a header stored with deposit slip
        // 40 does not make the next generated one 41.
        Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Cab (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Fecha_Hasta, Nro_Boleta, NroAgSellos, cant_pagos, Importe_Recaudado, "
                     "Marca_Cerrada, Otros_Pagos, Intereses, Fecha_vto, Fecha_Pago, "
                     "Cant_no_Cobradas, Fecha_Generacion, Hora_Generacion) "
                     "VALUES (?, ?, ?, ?, ?, 8302, ?, ?, 0, ?, 0, ?, ?, 0, ?, ?)",
                     {sem.numero, sem.desde, rect, sem.hasta, boleta, pagos, importe, otros, kVto15,
                      kVto15, kVto15, basic::TimeSerial(9, 0, 0)});
    }
    // Stores one row of a declaration already made. The slip number is 100 + nro, so row 2 stands
    // for slip 102 and cannot be confused with the low-numbered slips that Agregar inserts. The
    // deposit slip number should match the one given to Cabecera for the same rectification.
    void Declarado(int rect, int nro, double total, const std::string& dominio, int boleta = 40) {
        Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
                     "Nro_Detalle, Nro_Boleta, Dominio, Nro_sello, Con_sello_a_Cuenta, "
                     "Nro_Recibo, Imp_sello_Calculado, interes, Imp_Total_a_Pagar, "
                     "Nro_Boleta_Sellos) VALUES (15, ?, ?, ?, ?, ?, 15, '-', 'R', ?, 0, ?, ?)",
                     {kSemana15.desde, rect, nro, boleta, dominio, total, total, 100 + nro});
    }

    // Returns the rows as maps keyed by column name, so that the checks do not depend on the order
    // of the columns. Tests read them with at(), which throws on a name the query did not return,
    // so a misspelt column fails the test instead of giving an empty value. Two columns of the
    // same name would collapse into one.
    std::vector<Fila> Filas(const std::string& sql, const std::vector<Value>& params = {}) {
        const data::QueryResult r = Db().Query(sql, params);
        std::vector<Fila> filas;
        for (const auto& row : r.rows) {
            Fila f;
            for (std::size_t i = 0; i < r.columns.size(); ++i) {
                f[r.columns[i]] = row[i];
            }
            filas.push_back(std::move(f));
        }
        return filas;
    }
    // The condition is pasted into the SQL as it stands, so it must be a complete expression
    // written in the test. The default holds for any row and counts the whole table.
    long long Contar(const std::string& tabla, const std::string& condicion = "1 = 1") {
        return Db()
            .Query("SELECT COUNT(*) FROM " + tabla + " WHERE " + condicion)
            .rows[0][0]
            .AsInt64();
    }
    // The order is by week and then by rectification, not by time of generation. With weeks 15 and
    // 14 declared in that order, index 0 is week 14; with a single week declared from the start,
    // the index equals the rectification number.
    std::vector<Fila> Cabeceras() {
        return Filas("SELECT * FROM RNA_DDJJ_Sellos_Cab ORDER BY Nro_Semana, Rectificativa");
    }
    // Reads the last deposit slip number given out. An empty text means that the row does not
    // exist yet, which is how the tests recognise that no number has been used up.
    std::string Contador() {
        const auto r = Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = 10");
        return r.rows.empty() ? "" : r.rows[0][0].AsText();
    }

    // Creates and shows the screen at the first call and returns the same one afterwards, so the
    // chosen week and the labels carry over between the steps of a test. Rows that the opening
    // must see, and a change of today's date, have to come before that first call.
    stamps::Frm_Rendicion_Sellos& Pantalla() {
        if (!pantalla_) {
            pantalla_ = std::make_unique<stamps::Frm_Rendicion_Sellos>(program());
            host.Guard([&] { pantalla_->Show(); });
        }
        return *pantalla_;
    }
    // The screen on week 15, one week back from today's.
    stamps::Frm_Rendicion_Sellos& Semana15() {
        // The step is relative to the week on show, so this works once per test: a second call
        // would land on week 14 and fail the check below. It also relies on today falling in week
        // 16.
        Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
        EXPECT_EQ(Pantalla().Lbl_Semana.Caption(), "15");
        return Pantalla();
    }

    // What the preview showed, copied while it was open.
    struct Vista {
        V filas; // "Nº_ORDEN|TIPO_DE_ACTO|NRO_DE_RECIBO|DOMINIO|IMPORTE|INTERES|TOTAL"
        std::string total, cantidad, titulo;
    };
    // Gets one entry per preview, in the order they were shown, so its size also tells how many
    // times a preview opened. The entries are copies because the work table is emptied when the
    // preview ends.
    std::vector<Vista> vistas;

    // Must run before the click that generates, since the preview opens and is answered during
    // that click. It only registers the handler; nothing is checked here until the form is shown.
    void Responder_Vista(bool aceptar) {
        // The answer is captured by value because the handler runs after this function has
        // returned.
        host.WhenShown("Frm_Vista_Previa_Rendicion_Sellos", [this, aceptar](forms::Form& f) {
            auto& v = dynamic_cast<stamps::Frm_Vista_Previa_Rendicion_Sellos&>(f);
            // The gathering has committed and the hourglass is gone while the clerk reads.
            EXPECT_EQ(Db().TransactionLevel(), 0);
            EXPECT_FALSE(host.Busy());
            Vista vista;
            // Null is written as "~" to tell it from an empty text. Both occur: the second row of
            // a two-row slip has a null domain, while the row of an outside payment has an empty
            // receipt.
            const auto texto = [](const Value& x) { return x.IsNull() ? "~" : x.AsText(); };
            // Builds the order column by the rule the grid follows: the first row of a slip
            // carries its number and the following ones a "-". Sorting by order and then by
            // sub-number keeps the two rows of a slip together.
            const data::QueryResult r = Db().Query(
                "SELECT CASE WHEN Sub_NRO = 1 THEN CAST(NRO_DE_ORDEN AS TEXT) ELSE '-' END AS n, "
                "TIPO_DE_ACTO, NRO_DE_RECIBO, DOMINIO, IMPORTE, INTERES, TOTAL "
                "FROM Vista_previa_DDJJ_Sellos ORDER BY NRO_DE_ORDEN, Sub_NRO");
            for (const auto& fila : r.rows) {
                std::string linea;
                for (const Value& x : fila) {
                    // The separator is left out while the line is empty, which is right only
                    // because the first column is never empty: it is a number or "-".
                    linea += (linea.empty() ? "" : "|") + texto(x);
                }
                vista.filas.push_back(linea);
            }
            // The rest of the copy comes from the table, so this check ties it to what the clerk
            // sees in the grid.
            EXPECT_EQ(v.DataGrid1.RowCount(), static_cast<int>(vista.filas.size()));
            vista.total = v.Lbl_total.Caption();
            vista.cantidad = v.Lbl_cant_pagadas.Caption();
            vista.titulo = v.Caption();
            vistas.push_back(vista);
            // This comes last, since answering ends the preview and with it the rows copied above.
            testsupport::AnswerPreview(host, v, aceptar);
        });
    }
    // Registers the answer and then clicks, in that order. A test that expects a refusal before
    // the preview clicks the button itself instead, so that no unused handler is left waiting.
    void Generar(bool aceptar = true) {
        Responder_Vista(aceptar);
        Pantalla().UserClick(Pantalla().Cmd_Generar);
    }
    void Rectificar(bool aceptar = true) {
        Responder_Vista(aceptar);
        Pantalla().UserClick(Pantalla().Cmd_Generar_Rectificativa);
    }

private:
    // Stays null until Pantalla() is first called. As a member of the derived class it is
    // destroyed before the base fixture, so the form goes away while the program it was built on
    // still exists.
    std::unique_ptr<stamps::Frm_Rendicion_Sellos> pantalla_;
};

// Follows a first declaration from the choice of slips through the preview, the stored header and
// rows and the removal of the declared slips to the refreshed screen. Slips 1 to 3 belong to it;
// slips 4 to 6 and a leftover provisional row must stay out.
TEST_F(RendicionSellosTest, TheFirstDeclarationTakesTheWeeksPaidSlipsAndClosesOnAcceptance) {
    // The three slips to declare total 100 + 2,5 = 102,5, then 80 - 30 = 50, then 20 - 12 = 8.
    // That makes the 160,50 expected below.
    Agregar({.numero = 1, .sello = 100, .interes = 2.5});
    Agregar({.numero = 2, .tipo = "P", .sello = 80, .aCuenta = 30, .interesACuenta = 1.5});
    Agregar({.numero = 3, .tipo = "D", .sello = 20, .aCuenta = 12, .ordenDif = Value(7)});
    Agregar({.numero = 4, .pagado = false});    // keyed but not paid
    Agregar({.numero = 5, .clave = "14-2006"}); // another week
    Agregar({.numero = 6, .clave = "05-2006"}); // a difference slip's week list text
    // A provisional row of another week left by an interrupted generation.
    Db().Execute("INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
                 "Nro_Detalle, Nro_Boleta, Imp_Total_a_Pagar) VALUES (-1, ?, 0, 1, -1, 999)",
                 {Date(0)});

    Semana15();
    // The button is offered because week 15 has ended and has no declaration yet.
    EXPECT_TRUE(Pantalla().Cmd_Generar.Visible());
    Generar();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].titulo, "Vista Previa de la Rendicion de Sellos");
    // Three slips give five rows. Slip 1 has one; slips 2 and 3 each have a first row for what was
    // paid before, marked "A$", and a second row with their own duty and total.
    EXPECT_EQ(vistas[0].filas, (V{"1|15 - Transferencia|R1|ABC123|$ 100,00|2,5|102,5",
                                  "2|Pagado Fuera||ABC123|A$ 30,00|1,5|1,5",
                                  "-|15 - Transferencia|R2|~|$ 80,00|0|50",
                                  "3|Dif. Ord. Nº 7|Dif. Nº: 7|ABC123|A$ 12,00|0|0",
                                  "-|15 - Transferencia|R3|~|$ 20,00|0|8"}));
    // The sum is 102,5 + 50 + 8. The 1,5 in the TOTAL column of the "Pagado Fuera" row is not
    // added, so summing that column would give 162 instead.
    EXPECT_EQ(vistas[0].total, "160,50");
    // Counts slips and not grid rows, of which there are five.
    EXPECT_EQ(vistas[0].cantidad, "3");

    // The header: deposit slip 1, the due date as payment date, the interest up to today.
    const std::vector<Fila> cab = Cabeceras();
    ASSERT_EQ(cab.size(), 1u);
    const Currency total = Currency::FromDouble(160.5);
    EXPECT_EQ(cab[0].at("Rectificativa").AsLong(), 0);
    EXPECT_EQ(cab[0].at("Nro_Boleta").AsLong(), 1);
    EXPECT_EQ(cab[0].at("NroAgSellos").AsLong(), 8302);
    EXPECT_EQ(cab[0].at("Fecha_Hasta").AsDate(), kSemana15.hasta);
    EXPECT_EQ(cab[0].at("cant_pagos").AsLong(), 3);
    EXPECT_EQ(cab[0].at("Importe_Recaudado").AsCurrency(), total);
    // Nothing was declared before for this week, so there is no earlier amount to carry.
    EXPECT_EQ(cab[0].at("Otros_Pagos").AsCurrency(), Currency(0));
    // Accepting the preview stores the header with this mark still false, so the mark cannot be
    // used to tell whether a declaration exists.
    EXPECT_FALSE(cab[0].at("Marca_Cerrada").AsBool());
    // Three days run from the due date, 17/04, to today, 20/04. The figure comes from the same
    // engine function so that the test does not repeat its rates.
    const Currency intereses =
        engine::Calcular_Intereses(program(), kVto15, DateSerial(2006, 4, 20), total);
    // Without this, the comparison below would also pass if both sides were zero.
    EXPECT_GT(intereses, Currency(0));
    EXPECT_EQ(cab[0].at("Intereses").AsCurrency(), intereses);
    EXPECT_EQ(cab[0].at("Fecha_vto").AsDate(), kVto15);
    EXPECT_EQ(cab[0].at("Fecha_Pago").AsDate(), kVto15);
    EXPECT_EQ(cab[0].at("Cant_no_Cobradas").AsLong(), 0);
    // This column is left null, unlike Cant_no_Cobradas, which is stored as zero. Code that reads
    // it has to allow for null.
    EXPECT_TRUE(cab[0].at("Cant_Anuladas").IsNull());
    EXPECT_EQ(cab[0].at("Fecha_Generacion").AsDate(), DateSerial(2006, 4, 20));
    EXPECT_EQ(Contador(), "1");

    // The rows: numbered in slip order, with the slip's fields, its key and its number.
    const std::vector<Fila> det =
        Filas("SELECT * FROM RNA_DDJJ_Sellos_Det ORDER BY Nro_Semana, Nro_Detalle");
    // The leftover provisional row with 999 would make this four, so it has to be gone before the
    // new rows are numbered and stored.
    ASSERT_EQ(det.size(), 3u);
    // The row number and the slip number agree here only because the slips are 1 to 3. They are
    // separate columns: in the rectification test, rows 4 and 5 hold slips 8 and 9.
    for (int i = 0; i < 3; ++i) {
        const Fila& f = det[static_cast<std::size_t>(i)];
        EXPECT_EQ(f.at("Nro_Semana").AsLong(), 15);
        EXPECT_EQ(f.at("Fecha_Desde").AsDate(), kSemana15.desde);
        EXPECT_EQ(f.at("Nro_Detalle").AsLong(), i + 1);
        EXPECT_EQ(f.at("Nro_Boleta").AsLong(), 1);
        EXPECT_EQ(f.at("Nro_Boleta_Sellos").AsLong(), i + 1);
        EXPECT_EQ(f.at("Nro_sem_anio_diferencia").AsText(), "15-2006");
        EXPECT_EQ(f.at("Fecha_Pago_Sello_A_Cuenta").AsDate(), DateSerial(2006, 3, 2));
        EXPECT_TRUE(f.at("Subasta").AsBool());
        EXPECT_EQ(f.at("Nro_Recibo").AsText(), "R" + std::to_string(i + 1));
    }
    EXPECT_EQ(det[1].at("Importe_sello_a_cuenta").AsCurrency(), Currency(30));
    EXPECT_EQ(det[2].at("Nro_orden_diferencia").AsLong(), 7);

    // The declared slips are gone; the others stay; nothing provisional is left.
    EXPECT_EQ(Filas("SELECT Nro_Boleta FROM RNAPagos_Sellos ORDER BY Nro_Boleta").size(), 3u);
    EXPECT_EQ(Contar("RNAPagos_Sellos", "Nro_Boleta IN (4, 5, 6)"), 3);
    EXPECT_EQ(Contar("RNA_DDJJ_Sellos_Det", "Nro_Semana = -1"), 0);
    // Acceptance empties the preview's work table too, so the next preview starts without these
    // rows.
    EXPECT_EQ(Contar("Vista_previa_DDJJ_Sellos"), 0);

    // The screen shows it.
    EXPECT_EQ(Pantalla().Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 1 ");
    EXPECT_EQ(Pantalla().Lbl_Cant.Caption(), "3");
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "160,50");
    EXPECT_EQ(Pantalla().Lbl_Otros_Pagos.Caption(), "0,00");
    EXPECT_FALSE(Pantalla().Fra_Rectificativa.Visible());
    // Once a declaration exists the two buttons change places, so the screen offers a
    // rectification and no second first declaration.
    EXPECT_FALSE(Pantalla().Cmd_Generar.Visible());
    EXPECT_TRUE(Pantalla().Cmd_Generar_Rectificativa.Visible());
}

TEST_F(RendicionSellosTest, ARefusedPreviewLeavesNothingAndAnEmptyWeekStillTakesANumber) {
    // Set before the screen is created. 17/04 is the Monday of week 16, so one step back still
    // reaches week 15.
    Hoy_Es(kVto15); // generated on the due date: no interest
    Agregar({.numero = 1});
    Semana15();
    Generar(false);
    // A refusal undoes the whole generation: no header, no rows, the slip still waiting, and no
    // number used up. The counter's row does not even exist, which shows that the number is taken
    // only after the acceptance.
    EXPECT_TRUE(Cabeceras().empty());
    EXPECT_EQ(Contador(), "");
    EXPECT_EQ(Contar("RNAPagos_Sellos"), 1);
    EXPECT_EQ(Contar("RNA_DDJJ_Sellos_Det"), 0);
    EXPECT_EQ(Contar("Vista_previa_DDJJ_Sellos"), 0);
    EXPECT_TRUE(Pantalla().Cmd_Generar.Visible());

    // Week 14 has nothing paid: an empty preview, a zero header, and the next number.
    Generar();
    // Week 15 has just been accepted as deposit slip 1, so the older week 14 becomes number 2.
    // Numbers follow the order of generation, not of the weeks.
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    Generar();
    // The refused preview counts as well: refused, week 15, week 14.
    ASSERT_EQ(vistas.size(), 3u);
    EXPECT_TRUE(vistas[2].filas.empty());
    EXPECT_EQ(vistas[2].total, "0,00");
    EXPECT_EQ(vistas[2].cantidad, "0");
    const std::vector<Fila> cab = Cabeceras();
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_EQ(cab[0].at("Nro_Semana").AsLong(), 14);
    EXPECT_EQ(cab[0].at("Nro_Boleta").AsLong(), 2);
    EXPECT_EQ(cab[0].at("cant_pagos").AsLong(), 0);
    EXPECT_EQ(cab[0].at("Importe_Recaudado").AsCurrency(), Currency(0));
    // Week 14 was due on 10/04 and is a week late here, yet it bears no interest because its
    // amount is zero.
    EXPECT_EQ(cab[0].at("Intereses").AsCurrency(), Currency(0));
    EXPECT_EQ(cab[1].at("Nro_Boleta").AsLong(), 1);
    EXPECT_EQ(cab[1].at("Intereses").AsCurrency(), Currency(0)); // on the due date
    EXPECT_EQ(Contador(), "2");
}

// After "¿Cerrar DDJJ?" answered Sí, of a first declaration or a rectification, the focus is on
// the deposit slip, so that an Enter right after never starts a rectification.
TEST_F(RendicionSellosTest, AClosedDeclarationLeavesTheFocusOnTheDepositSlip) {
    Agregar({.numero = 1});
    Semana15();
    Generar();
    EXPECT_EQ(Pantalla().ActiveControl(), &Pantalla().Cmd_Imprimir);
    Agregar({.numero = 2});
    Rectificar();
    EXPECT_EQ(Pantalla().ActiveControl(), &Pantalla().Cmd_Imprimir);
    // Two headers prove that the rectification really took place, so the second focus check is not
    // just seeing the focus left by the first declaration.
    EXPECT_EQ(Cabeceras().size(), 2u);
}

TEST_F(RendicionSellosTest, RectificationsRepeatTheLatestRowsAndDeclareOnlyTheDifference) {
    // The declaration already made holds 50 + 30 + 20 = 100. Two new slips of 10 bring the week to
    // 120, of which the rectification has to deposit 20.
    Cabecera(0, 40, 100, 0, 3);
    Declarado(0, 1, 50, "AAA111");
    Declarado(0, 2, 30, "BBB222");
    Declarado(0, 3, 20, "CCC333");
    Agregar({.numero = 8, .sello = 10});
    Agregar({.numero = 9, .sello = 10});
    Semana15();
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "100,00");
    Rectificar();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].total, "120,00");
    EXPECT_EQ(vistas[0].cantidad, "5");
    ASSERT_EQ(vistas[0].filas.size(), 5u);
    // The receipt "R" is the one stored by Declarado, which shows that this row comes from the
    // earlier declaration and not from the slip table.
    EXPECT_EQ(vistas[0].filas[0], "1|15 - Transferencia|R|AAA111|$ 50,00|0|50");

    std::vector<Fila> cab = Cabeceras();
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_EQ(cab[1].at("Rectificativa").AsLong(), 1);
    // The number is 1 although the earlier header has 40, because it comes from the counter, which
    // was still unused, and not from the highest number stored.
    EXPECT_EQ(cab[1].at("Nro_Boleta").AsLong(), 1);
    EXPECT_EQ(cab[1].at("cant_pagos").AsLong(), 5);
    // The preview showed the whole 120, but the header stores only 120 - 100 = 20, and the 100
    // already declared goes to Otros_Pagos.
    EXPECT_EQ(cab[1].at("Importe_Recaudado").AsCurrency(), Currency(20));
    EXPECT_EQ(cab[1].at("Otros_Pagos").AsCurrency(), Currency(100));
    V filas;
    for (const Fila& f : Filas("SELECT * FROM RNA_DDJJ_Sellos_Det ORDER BY Rectificativa, "
                               "Nro_Detalle")) {
        // Each text is rectification/row/deposit slip/slip. The slip number in the last place
        // shows which rows were repeated (101 to 103) and which are new (8 and 9).
        filas.push_back(f.at("Rectificativa").AsText() + "/" + f.at("Nro_Detalle").AsText() + "/" +
                        f.at("Nro_Boleta").AsText() + "/" + f.at("Nro_Boleta_Sellos").AsText());
    }
    // There is no row beginning with "0/": the rows of the first declaration now stand under the
    // rectification, with its deposit slip number. Only its header keeps the history.
    EXPECT_EQ(filas, (V{"1/1/1/101", "1/2/1/102", "1/3/1/103", "1/4/1/8", "1/5/1/9"}));
    EXPECT_EQ(Contar("RNAPagos_Sellos"), 0);
    EXPECT_EQ(Pantalla().Lbl_Rectificativa.Caption(), "1");
    EXPECT_TRUE(Pantalla().Fra_Rectificativa.Visible());
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "120,00");
    EXPECT_EQ(Pantalla().Lbl_Otros_Pagos.Caption(), "100,00");

    // One more slip of 5: 125 declared in all, 5 of it by the second rectification.
    Agregar({.numero = 10, .sello = 5});
    Rectificar();
    cab = Cabeceras();
    ASSERT_EQ(cab.size(), 3u);
    EXPECT_EQ(cab[2].at("Rectificativa").AsLong(), 2);
    EXPECT_EQ(cab[2].at("cant_pagos").AsLong(), 6);
    EXPECT_EQ(cab[2].at("Importe_Recaudado").AsCurrency(), Currency(5));
    // This is the 20 deposited by the rectification just before, not the 120 declared so far, so
    // the column is no running total.
    EXPECT_EQ(cab[2].at("Otros_Pagos").AsCurrency(), Currency(20));
    EXPECT_EQ(Contar("RNA_DDJJ_Sellos_Det", "Rectificativa = 2"), 6);
    // The six rows stand under the latest rectification alone, so reading the rows of an earlier
    // one finds nothing.
    EXPECT_EQ(Contar("RNA_DDJJ_Sellos_Det", "Rectificativa < 2"), 0);

    // Nothing paid since: the same rows, nothing to deposit, a new deposit slip.
    Rectificar();
    cab = Cabeceras();
    ASSERT_EQ(cab.size(), 4u);
    EXPECT_EQ(cab[3].at("Importe_Recaudado").AsCurrency(), Currency(0));
    // A rectification with nothing to deposit still uses up a number.
    EXPECT_EQ(cab[3].at("Nro_Boleta").AsLong(), 3);
    // The screen agrees with the amounts of the four headers added up: 100 + 20 + 5 + 0.
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "125,00");
}

// Works on the functions below the screen, since the weeks it needs are far from today's. It shows
// that a slip is chosen by its week key and its payment date together, as either one alone would
// take a wrong slip.
TEST_F(RendicionSellosTest, AWeekAcrossTheYearEndDeclaresTheSlipsKeyedWithEitherYear) {
    // Week 52 of 2005: Monday 26/12/2005 to Sunday 01/01/2006.
    EXPECT_EQ(stamps::Claves_Semana({52, DateSerial(2005, 12, 26), DateSerial(2006, 1, 1)}),
              (V{"52-2005", "52-2006"}));
    // There is one key for the year of the first day and one for that of the last. Within a single
    // year they are equal, so callers must expect the same key twice.
    EXPECT_EQ(stamps::Claves_Semana(kSemana15), (V{"15-2006", "15-2006"}));
    Agregar({.numero = 1, .clave = "52-2005", .pago = DateSerial(2005, 12, 30)});
    // Keyed by the year of its own date, the week's last day.
    Agregar({.numero = 2, .clave = "52-2006", .pago = DateSerial(2006, 1, 1)});
    Agregar({.numero = 3, .clave = "52-2004", .pago = DateSerial(2004, 12, 28)});
    // Week 52 of 2006 (25/12 to 31/12/2006) shares the key "52-2006".
    Agregar({.numero = 4, .clave = "52-2006", .pago = DateSerial(2006, 12, 28)});
    const std::optional<stamps::Borrador_Sellos> b = stamps::Preparar_DDJJ_Sellos(
        program(), {52, DateSerial(2005, 12, 26), DateSerial(2006, 1, 1)}, std::nullopt);
    ASSERT_TRUE(b.has_value());
    // Slip 4 has a matching key but was paid in December 2006, so its date keeps it out. Slip 3
    // fails on the key, which names 2004.
    EXPECT_EQ(b->boletas, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(b->vencimiento, DateSerial(2006, 1, 2));
    // The draft is discarded before another one is prepared, so the second call does not meet the
    // first one's provisional data.
    stamps::Descartar_DDJJ_Sellos(program());
    // A year later, the week of the same number takes only its own days' slip.
    const std::optional<stamps::Borrador_Sellos> siguiente = stamps::Preparar_DDJJ_Sellos(
        program(), {52, DateSerial(2006, 12, 25), DateSerial(2006, 12, 31)}, std::nullopt);
    ASSERT_TRUE(siguiente.has_value());
    // Now slip 2 is the one kept out: it shares the key "52-2006" but was paid on 01/01/2006,
    // before this week begins.
    EXPECT_EQ(siguiente->boletas, (std::vector<std::int32_t>{4}));
    stamps::Descartar_DDJJ_Sellos(program());
}

TEST_F(RendicionSellosTest, TooManySlipsOrRectificationsAreRefusedWithoutWriting) {
    // 32,768 paid slips of the week.
    Db().Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32768) "
                 "INSERT INTO RNAPagos_Sellos (Nro_Boleta, Nro_Sem_Anio, Pagado, "
                 "Imp_Total_a_Pagar, Fecha_Pago) SELECT i, '15-2006', 1, 1, ? FROM n",
                 {DateSerial(2006, 4, 12)});
    Semana15();
    // The button is clicked directly and no preview is answered, because the refusal comes before
    // the preview opens. One slip more than 32,767, the largest signed 16-bit number, is enough to
    // cause it.
    host.ExpectMessage(stamps::kDDJJExcedida);
    Pantalla().UserClick(Pantalla().Cmd_Generar);
    EXPECT_EQ(host.Messages().back().title, "Error");
    EXPECT_EQ(Contar("RNA_DDJJ_Sellos_Det"), 0);
    EXPECT_TRUE(Cabeceras().empty());
    // Slip 1 stays, so the rectification below has a slip to declare and its refusal comes from
    // the number of rectifications and not from the number of slips.
    Db().Execute("DELETE FROM RNAPagos_Sellos WHERE Nro_Boleta > 1");

    // A week already rectified 255 times.
    Cabecera(255, 40, 1, 0, 0);
    // The header was inserted while the screen was already on week 15. Going forward and back
    // makes the screen read the week again.
    Pantalla().UserClick(Pantalla().Cmd_Semana_Siguiente);
    Pantalla().UserClick(Pantalla().Cmd_Semana_anterior);
    host.ExpectMessage(stamps::kDDJJExcedida);
    Pantalla().UserClick(Pantalla().Cmd_Generar_Rectificativa);
    EXPECT_EQ(Cabeceras().size(), 1u);
    EXPECT_EQ(Contar("RNA_DDJJ_Sellos_Det"), 0);
    // Neither refusal took a deposit slip number.
    EXPECT_EQ(Contador(), "");
}

// ---- Deposit slip A1322 ----

TEST_F(RendicionSellosTest, TheDepositSlipCarriesTheBarcodeTextAndTheTotalInWords) {
    // The first code begins with week 05, year 2005, agent 000123 and deposit slip 00017. Its last
    // sixteen digits are the interest, 00001234, and the total, 00101234, both in cents.
    const declarations::Semana semana5{5, DateSerial(2005, 1, 31), DateSerial(2005, 2, 6)};
    struct Caso {
        double importe, intereses;
        const char* codigo;
        const char* letras;
    };
    // The words have three shapes here. A zero total is written out as "Cero con Cero /100", while
    // an amount below one starts with a blank and "con", with nothing for the whole part.
    const Caso casos[] = {
        // An interest of exactly half a cent goes to the even cent in its field, in the total
        // (the amount and the interest fields added) and in the words alike.
        {1000, 12.345, "0520050001230001700001000000000123400101234",
         "UN MIL DOCE con TREINTA Y CUATRO /100"},
        {0, 0, "0520050001230001700000000000000000000000000", "Cero con Cero /100"},
        {0.5, 0, "0520050001230001700000000500000000000000050", " con CINCUENTA /100"},
    };
    for (const Caso& c : casos) {
        const stamps::Boleta_A1322 b =
            stamps::Boleta_Deposito_Sellos(semana5, 123, 17, 0, Currency::FromDouble(c.importe),
                                           Currency::FromDouble(c.intereses));
        EXPECT_EQ(b.codigo, c.codigo) << c.importe;
        EXPECT_EQ(b.letras, c.letras) << c.importe;
    }
}

class ImpresionSellosTest : public RendicionSellosTest {
protected:
    // PageOf gives a negative number when the text is on no page, so page 0 counts as found.
    static bool Tiene(const reports::Document& doc, const std::string& texto) {
        return doc.PageOf(texto) >= 0;
    }
};

// Takes one slip through a cancelled date, a refused date, a first print and a later reprint. The
// order matters: the two failures come first so that the empty work table and viewer prove they
// left nothing behind.
TEST_F(ImpresionSellosTest, TheDepositSlipStoresThePaymentDateAndPrintsTheBarcode) {
    Cabecera(0, 17, 1000, 0, 3);
    Semana15();

    // Cancelled, and a date before the due date: nothing stored or printed.
    Date propuesta;
    std::string titulo;
    // An empty date stands for cancelling. The two pointers receive the date the dialog proposed
    // and its title, which are checked after the click.
    testsupport::AnswerPaymentDate(host, Date(), &propuesta, &titulo);
    host.ExpectMessage("Operación cancelada");
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    EXPECT_EQ(propuesta, kVto15);
    EXPECT_EQ(titulo, "Impresion del Formulario DGR A1322");
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::None);
    testsupport::AnswerPaymentDate(host, DateSerial(2006, 4, 14));
    host.ExpectMessage("No se puede elegir Fecha de Pago anterior a la fecha de vencimiento.\r\n"
                       "Operacion Cancelada");
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    EXPECT_EQ(host.Messages().back().title, "Error");
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Contar("Tmp_FA1125"), 0);

    // On the due date: no interest; the barcode reads back with its check digit.
    testsupport::AnswerPaymentDate(host, kVto15);
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    const std::vector<Fila> tmp = Filas("SELECT * FROM Tmp_FA1125");
    ASSERT_EQ(tmp.size(), 1u);
    EXPECT_EQ(tmp[0].at("Cartel1").AsText(), "RENTAS");
    EXPECT_EQ(tmp[0].at("En_Letras").AsText(), "UN MIL");
    EXPECT_EQ(tmp[0].at("Nro_Semana").AsText(), "15");
    EXPECT_EQ(tmp[0].at("FECHA_DESDE").AsText(), "10/04/2006");
    EXPECT_EQ(tmp[0].at("FECHA_HASTA").AsText(), "16/04/2006");
    EXPECT_EQ(tmp[0].at("CodDoc").AsLong(), 30);
    EXPECT_EQ(tmp[0].at("NroDoc").AsInt64(), 20123456789);
    EXPECT_EQ(tmp[0].at("Nro_Boleta").AsText(), "17");
    EXPECT_EQ(tmp[0].at("rectificativa").AsText(), "0");
    // The code reads week 15, year 2006, agent 008302, deposit slip 00017, then the rectification
    // and the amount of 1.000,00, eight zeros of interest and the total 00100000.
    const std::string codigo = "1520060083020001700001000000000000000100000";
    // The stored picture is decoded back into digits. It carries one more than the 43 of the text,
    // the check digit at the end.
    EXPECT_EQ(testsupport::DigitsOfSlipBarcode(tmp[0].at("codbar").AsBytes()),
              codigo + reports::CheckDigit(codigo));
    ASSERT_EQ(viewer.shown.size(), 1u);
    EXPECT_EQ(viewer.shown[0].title, "Impresión de la Declaración Jurada - Boleta de Depósito");
    const reports::Document& boleta = *viewer.shown[0].document;
    ASSERT_EQ(boleta.pages.size(), 1u);
    for (const char* texto : {"RENTAS", "Formulario DGR A1322", "Impuesto de Sellos", "17", "8302",
                              "10/04/2006", "UN MIL", "1.000,00", "0,00", "17/04/2006"}) {
        EXPECT_TRUE(Tiene(boleta, texto)) << texto;
    }
    testsupport::SavePdf(boleta, "FA1322");

    // Printed again later: the second date and its interest win, on the header and the screen.
    testsupport::AnswerPaymentDate(host, DateSerial(2006, 4, 20));
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    const Currency intereses =
        engine::Calcular_Intereses(program(), kVto15, DateSerial(2006, 4, 20), Currency(1000));
    ASSERT_GT(intereses, Currency(0));
    const Fila cab = Cabeceras()[0];
    EXPECT_EQ(cab.at("Fecha_Pago").AsDate(), DateSerial(2006, 4, 20));
    EXPECT_EQ(cab.at("Intereses").AsCurrency(), intereses);
    EXPECT_EQ(Pantalla().Lbl_Fecha_Pago.Caption(), "20/04/2006");
    EXPECT_EQ(Pantalla().Lbl_Total.Caption(),
              declarations::Texto_Monto(Currency(1000) + intereses));
    // The second print replaced the work row of the first, while the viewer was opened once for
    // each.
    EXPECT_EQ(Contar("Tmp_FA1125"), 1);
    EXPECT_EQ(viewer.shown.size(), 2u);
}

// The interest is 12345 x 0,001 = 12,345, halfway between two cents. It is shown as 12,34, and the
// screen, the words, the barcode and the paper must all give 12.357,34, or the figures on the slip
// would not add up.
TEST_F(ImpresionSellosTest, AnInterestOfHalfACentIsPrintedAsTheScreenAndTheBarcodeCarryIt) {
    Cabecera(0, 17, 12345, 0, 3);
    Semana15();
    // One day late at 0,1 % a day: 12,345, which the header keeps.
    testsupport::AnswerPaymentDate(host, DateSerial(2006, 4, 18));
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    // Units are ten-thousandths, so 123450 is 12,345: the header keeps the half cent, and the
    // rounding happens when the amount is shown or printed.
    ASSERT_EQ(Cabeceras()[0].at("Intereses").AsCurrency(), Currency::FromUnits(123450));
    EXPECT_EQ(Pantalla().Lbl_Intereses.Caption(), "12,34");
    EXPECT_EQ(Pantalla().Lbl_Total.Caption(), "12357,34");
    const Fila tmp = Filas("SELECT * FROM Tmp_FA1125")[0];
    EXPECT_EQ(tmp.at("En_Letras").AsText(), "DOCE MIL TRESCIENTOS CINCUENTA Y SIETE con TREINTA "
                                            "Y CUATRO /100");
    const std::string codigo = testsupport::DigitsOfSlipBarcode(tmp.at("codbar").AsBytes());
    // These sixteen digits are the interest and the total in cents, eight places each: 00001234
    // and 01235734.
    EXPECT_EQ(codigo.substr(27, 16), "0000123401235734");

    ASSERT_EQ(viewer.shown.size(), 1u);
    testsupport::ExpectAmountsAddUp(*viewer.shown[0].document,
                                    {{"Importe", "12.345,00"}, {"Intereses", "12,34"}},
                                    {"Total a depositar", "12.357,34"});
}

TEST_F(ImpresionSellosTest, ASlipWhoseBarcodeIsNot43DigitsIsRefusedBeforeAnythingIsStored) {
    Cabecera(0, 123456, 1000, 0, 3); // a deposit slip number wider than its five places
    Semana15();
    // The date itself is acceptable, so the refusal can only come from the barcode, which the
    // sixth digit of the slip number makes 44 digits long.
    testsupport::AnswerPaymentDate(host, DateSerial(2006, 4, 20));
    host.ExpectMessage(declarations::kCodigoBarrasInvalido);
    Pantalla().UserClick(Pantalla().Cmd_Imprimir);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Contar("Tmp_FA1125"), 0);
    // The payment date is still the old one, which shows that the barcode is checked before the
    // header is updated.
    EXPECT_EQ(Cabeceras()[0].at("Fecha_Pago").AsDate(), kVto15);
}

// ---- Detail form A1323 ----

TEST_F(ImpresionSellosTest, TheDetailFormListsTheDeclarationsRows) {
    // The week has a first declaration and one rectification, and the rows stand under the
    // rectification, as the screen leaves them. The form must therefore take number 41 and not 40.
    Cabecera(0, 40, 100, 0, 3);
    Cabecera(1, 41, 20, 100, 3);
    Declarado(1, 1, 50, "AAA111", 41);
    Declarado(1, 2, 50, "BBB222", 41);
    Declarado(1, 3, 20, "CCC333", 41);
    Semana15();
    for (int vez = 0; vez < 2; ++vez) { // a second print replaces the first one's rows
        Pantalla().UserClick(Pantalla().Cmd_Imprimir_f1126);
    }
    const std::vector<Fila> filas = Filas("SELECT * FROM Tmp_F1323A ORDER BY Nro_Detalle");
    ASSERT_EQ(filas.size(), 3u);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        EXPECT_EQ(f.at("Nro_Detalle").AsLong(), static_cast<int>(i) + 1);
        EXPECT_EQ(f.at("Nro_Semana").AsText(), "15");
        EXPECT_EQ(f.at("FECHA_DESDE").AsDate(), kSemana15.desde);
        EXPECT_EQ(f.at("FECHA_HASTA").AsDate(), kSemana15.hasta);
        EXPECT_EQ(f.at("Cant_Constancias_Adjuntadas").AsText(), "3");
        // The total is that of the whole week, 100 + 20, and not the 20 the rectification
        // deposits. It is repeated on each row.
        EXPECT_EQ(f.at("Total_Recaudado").AsCurrency(), Currency(120)); // "Importe:"
        EXPECT_EQ(f.at("CodDoc").AsLong(), 30);
        EXPECT_EQ(f.at("Nro_Boleta").AsLong(), 41);
        EXPECT_EQ(f.at("rectificativa").AsText(), "1");
    }
    EXPECT_EQ(Pantalla().Lbl_importe.Caption(), "120,00");
    ASSERT_EQ(viewer.shown.size(), 2u);
    EXPECT_EQ(viewer.shown[1].title, "Impresión de la Declaración Jurada de Sellos - Detalle");
    const reports::Document& detalle = *viewer.shown[1].document;
    for (const char* texto : {"Formulario DGR A1323", "AAA111", "BBB222", "CCC333", "120,00"}) {
        EXPECT_TRUE(Tiene(detalle, texto)) << texto;
    }
    testsupport::SavePdf(detalle, "FA1323");

    // A declaration without rows prints all the same.
    Db().Execute("DELETE FROM RNA_DDJJ_Sellos_Det");
    Pantalla().UserClick(Pantalla().Cmd_Imprimir_f1126);
    // The old work rows are cleared even when there are none to replace them, so the empty form
    // does not show the previous print.
    EXPECT_EQ(Contar("Tmp_F1323A"), 0);
    ASSERT_EQ(viewer.shown.size(), 3u);
    EXPECT_TRUE(Tiene(*viewer.shown[2].document, "Formulario DGR A1323"));
}

// ---- From the menu, on the screen ----

TEST_F(RendicionSellosTest, TheScreenOpensFromItsMenuItemAndRendersOffscreen) {
    Cabecera(0, 40, 100, 0, 3);
    Hoy_Es(DateSerial(2006, 4, 22)); // a Saturday: Friday 21/04 is the reference day
    bool abierta = false;
    host.WhenShown("Frm_Rendicion_Sellos", [&](forms::Form& form) {
        auto& f = dynamic_cast<stamps::Frm_Rendicion_Sellos&>(form);
        // The checks in this handler run only if the form opens. The flag is tested at the end, so
        // that a menu item that opens nothing fails instead of passing unnoticed.
        abierta = true;
        EXPECT_EQ(f.Caption(), "Rendicion de pagos de Sellos");
        EXPECT_EQ(f.Fecha_Hoy_Rendicion(), DateSerial(2006, 4, 21));
        EXPECT_EQ(f.Lbl_Semana.Caption(), "16");
        EXPECT_FALSE(f.Cmd_Generar.Visible()); // the week has not ended
        f.UserClick(f.Cmd_Semana_anterior);
        EXPECT_EQ(f.Label5.Caption(), "Cant. de Sellos a adjuntar:");
        EXPECT_EQ(f.Lbl_Cant.Caption(), "3");
        EXPECT_EQ(f.Cmd_Imprimir.Caption(), "Imprimir Formulario DGR A1322");
        EXPECT_EQ(f.Cmd_Imprimir_f1126.Caption(), "Imprimir Formulario DGR A1323");
        Foto(f);
        f.UserClick(f.Cmd_Salir);
    });
    ft::Click(Principal().mnu_Generacion_DDJJ_Sellos);
    EXPECT_TRUE(abierta);
}

} // namespace
} // namespace stampstest
