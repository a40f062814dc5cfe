// Undo of a payment: the three steps, the checks of each kind's boxes, the payment shown, and the
// undo of each kind and origin through the screen, which a second time finds nothing.

#include "collection/Frm_Deshacer_pagos.h"

#include "CobranzaFixture.h"
#include "registry/Reglas_de_Ingreso.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

#include <optional>

namespace deshacer_pagos_test {

namespace {

using namespace cobranzatest;
using collection::Frm_Deshacer_pagos;
using forms::MsgBoxIcon;
using Pantalla = Frm_Deshacer_pagos;

constexpr const char* kDominio = "ABC123";
constexpr const char* kNoEncontrado = "El Pago no fue encontrado.\r\nTenga en cuenta que los Pagos "
                                      "ya declarados en una DDJJ no se pueden deshacer";

class DeshacerPagosTest : public CobranzaTest {
protected:
    // Two days after the payment date that Un_Pago gives, and in the last year the year boxes can
    // accept in these cases.
    DeshacerPagosTest() { Hoy_Es(DateSerial(2006, 12, 20)); }

    // Amounts and dates are fixed, so cases can expect 1234,50, 7,25 and 18/12/2006. For a plan
    // the voucher number is the resolution's year followed by its number: 2004123 is resolution
    // 123 of 2004. Instalments and fines carry 0.
    static Pago Un_Pago(const std::string& tipo, int anio, int cuota, long long nro,
                        const std::string& origen) {
        Pago p;
        p.tipo = tipo;
        p.dominio = kDominio;
        p.anio = anio;
        p.cuota = cuota;
        p.impuesto = 1234.5;
        p.interesPlan = 40;
        p.interesFuera = 7.25;
        p.fechaPago = DateSerial(2006, 12, 18);
        p.fechaVto = DateSerial(2006, 11, 10);
        p.nroComprobante = nro;
        p.origen = origen;
        return p;
    }

    // Shows the screen; `durante` plays the clerk, then Cancel closes it.
    void Abrir(const std::function<void(Pantalla&)>& durante) {
        // A new form for each call, so no step or text is carried over from the previous one.
        Pantalla pantalla(program());
        host.WhenShown(pantalla.Name(), [&durante](forms::Form& form) {
            auto& p = dynamic_cast<Pantalla&>(form);
            durante(p);
            if (p.IsLoaded()) {
                ft::Click(p.Cmd_Cancelar);
            }
        });
        host.Guard([&pantalla] { pantalla.ShowModal(); });
    }

    // Chooses the kind, fills its boxes (texts as given, in the box order of the kind) and
    // goes on to the lookup.
    static void Buscar(Pantalla& f, int tipo, const std::string& dominio,
                       std::initializer_list<const char*> datos) {
        // Must start at the first step, where the kinds are; from a later step the caller goes
        // back first.
        ft::Click(f.Opt_tipo(tipo));
        ft::Click(f.Cmd_Siguiente);
        f.txtDominio0.SetText(dominio);
        // Indexed by kind: instalment, fine, certificate, plan. The null entries fill up the kinds
        // with fewer boxes, so a caller may not pass more texts than its kind has boxes.
        forms::TextBox* cajas[4][3] = {{&f.Txt_anio, &f.Txt_Cuota, nullptr},
                                       {&f.Txt_Anio_multa, &f.Txt_Cuota_multa, nullptr},
                                       {&f.Txt_nro_Certificado, nullptr, nullptr},
                                       {&f.Txt_nro_Resol, &f.Txt_Anio_Resol, &f.Txt_Cuota_Resol}};
        int i = 0;
        // Boxes without a text keep what they had: an empty list repeats the lookup with the data
        // already entered.
        for (const char* dato : datos) {
            cajas[tipo][i++]->SetText(dato);
        }
        // The first press led to the data boxes; this one checks them and looks the payment up.
        ft::Click(f.Cmd_Siguiente);
    }

    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }
};

TEST_F(DeshacerPagosTest, EachKindAndOriginIsUndoneThroughTheScreenAndOnlyOnce) {
    struct Caso {
        int tipo;
        std::initializer_list<const char*> datos;
        Pago pago;
        const char* origen;      // what the confirmation reads
        const char* informacion; // the undo's message
        const char* tabla;       // where the item comes back
    };
    // Remito 15 already holds an answer for another plate. The undone payment of origin R15 has to
    // come back beside it, taking the table from one row to two.
    Db().Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                 "Dominio) VALUES (15, 3, 'C', 'OTR111')");
    // The origin stored with the payment decides where the item returns: D to the debt, C and P to
    // the fax tables, R15 to remito 15. A payment loaded from an original, origin A, came from no
    // table and so returns to none. The fine announces no message, unlike the others.
    const Caso casos[] = {
        {0,
         {"2006", "3"},
         Un_Pago("D", 2006, 3, 0, "D"),
         "Deuda",
         "convertido en deuda",
         "RNADeuda"},
        {1, {"2005", "21"}, Un_Pago("M", 2005, 21, 0, "D"), "Deuda", nullptr, "RNADeuda"},
        {2,
         {"4455"},
         Un_Pago("C", 0, 0, 4455, "C"),
         "X FAX",
         "certificado ingresado por fax",
         "RNACertificados"},
        {3,
         {"123", "2004", "999"},
         Un_Pago("P", 0, 999, 2004123, "P"),
         "X FAX",
         "Cancelacion de Planes",
         "RNACanPlanes"},
        {2,
         {"4456"},
         Un_Pago("C", 0, 0, 4456, "R15"),
         "Remito Nº 15",
         "respondido x Remito",
         "Remitos_Respondidos"},
        {0,
         {"2006", "4"},
         Un_Pago("D", 2006, 4, 0, "A"),
         "Cargado desde Original",
         "desde un original",
         nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origen);
        Pagado(c.pago);
        // Instalment and fine share the debt table, so growth is measured and not the total: by
        // the second case the first one's instalment is already back there.
        const long antes = c.tabla != nullptr ? Contar(c.tabla) : 0;
        Abrir([&](Pantalla& f) {
            Buscar(f, c.tipo, kDominio, c.datos);
            ASSERT_TRUE(f.Fra_Pasos2.Visible());
            // The confirmation is for reading: its frame is disabled, so the payment shown cannot
            // be edited.
            EXPECT_FALSE(f.Fra_Pasos2.Enabled());
            EXPECT_EQ(f.Lbl_origen.Caption(), std::string("Origen del pago: ") + c.origen);
            EXPECT_TRUE(f.Cmd_Aceptar.Visible());
            EXPECT_FALSE(f.Cmd_Siguiente.Visible());
            if (c.informacion != nullptr) {
                host.ExpectMessage(c.informacion);
            }
            ft::Click(f.Cmd_Aceptar);
            // After the undo the screen is back at the first step with the first kind chosen,
            // whatever kind was undone.
            EXPECT_TRUE(f.Fra_Pasos0.Visible());
            EXPECT_TRUE(f.Opt_tipo0.Value());
            EXPECT_FALSE(f.Cmd_Anterior.Visible());
            // The same data a second time: nothing left to undo.
            host.ExpectMessage(kNoEncontrado);
            // No texts are passed, so the boxes still hold what the first lookup was given.
            Buscar(f, c.tipo, kDominio, {});
            // A lookup that finds nothing stays at the data step.
            EXPECT_TRUE(f.Fra_Pasos1.Visible());
            EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
        });
        EXPECT_EQ(Contar("RNAPagos"), 0);
        if (c.tabla != nullptr) {
            EXPECT_EQ(Contar(c.tabla), antes + 1);
        }
    }
}

// The undo is one clerk's action: the clock's stamp is part of its one commit (the day already
// stored, nothing else would stamp it).
TEST_F(DeshacerPagosTest, TheUndoStampsTheClockInItsOneCommit) {
    // The stored day already equals the clock's, so a change of day cannot be what writes the
    // stamp. The clock forgets its own copy after both updates, so that it reads these values.
    Db().Execute("UPDATE Parametros SET Valor = '20/12/2006' WHERE CodParametro = 4");
    Db().Execute("UPDATE Parametros SET Valor = '09:00:00' WHERE CodParametro = 14");
    program().Reloj().Olvidar();
    Pagado(Un_Pago("D", 2006, 3, 0, "D"));
    std::optional<testsupport::Commits> commits;
    Abrir([&](Pantalla& f) {
        Buscar(f, 0, kDominio, {"2006", "3"});
        // Counting starts after the lookup, so that just the undo's commits are measured.
        commits.emplace(Db());
        host.ExpectMessage("convertido en deuda");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(commits->Hechos(), 1);
        // Stopped before the form closes, which keeps anything done on closing out of the count.
        commits.reset();
    });
    EXPECT_EQ(Contar("RNAPagos"), 0);
    // The clock stands at noon, so the stored hour must have moved on from 09:00:00.
    EXPECT_EQ(Contar("Parametros", "CodParametro = 14 AND Valor = '12:00:00'"), 1);
}

// "Paso Siguiente" is the button Enter runs: from the kind to the data, then the lookup, the box
// left checked first; at the confirmation Enter goes back a step and undoes nothing.
TEST_F(DeshacerPagosTest, EnterGoesOnAStepAndNeverUndoesThePayment) {
    Pagado(Un_Pago("D", 2006, 3, 0, "D"));
    Abrir([&](Pantalla& f) {
        ASSERT_NE(f.ActiveControl(), nullptr);
        ft::PressEnter(f);
        ASSERT_TRUE(f.Fra_Pasos1.Visible());
        EXPECT_EQ(f.ActiveControl(), &f.txtDominio0);
        // The keys go to whichever control has the focus, so the plate arrives in its box only if
        // Enter put the focus there.
        ft::TypeKeys(f, "abc123");
        ft::Type(f.Txt_Cuota, "3");
        // Typed last, so the focus is still in the year box when Enter is pressed and the box's
        // own check comes before the lookup.
        ft::Type(f.Txt_anio, "1850");
        host.ExpectMessage(registry::kAnioIncorrecto);
        ft::PressEnter(f);
        EXPECT_TRUE(f.Fra_Pasos1.Visible());
        f.Txt_anio.SetText("2006");
        ft::PressEnter(f);
        ASSERT_TRUE(f.Fra_Pasos2.Visible());
        // The focus rests on the button that goes back, not on the one that undoes, so an Enter
        // too many costs a step and not the payment.
        EXPECT_EQ(f.ActiveControl(), &f.Cmd_Anterior);
        ft::PressEnter(f);
        EXPECT_TRUE(f.Fra_Pasos1.Visible());
        // Goes on to the confirmation once more, and the screen is cancelled from there: the
        // payment must still be stored.
        ft::PressEnter(f);
    });
    EXPECT_EQ(Contar("RNAPagos"), 1);
}

TEST_F(DeshacerPagosTest, ShowsThePaymentFoundAsItsKindReadsIt) {
    // X is no known origin, so the caption ends after its colon.
    const Pago sinVto = Un_Pago("D", 2006, 5, 0, "X");
    Pagado(Un_Pago("D", 2006, 2, 0, "D"));
    Pagado(Un_Pago("M", 2005, 22, 0, "D"));
    Pagado(Un_Pago("P", 0, 999, 2004123, "P"));
    Pagado(Un_Pago("P", 0, 999, 200445, "P")); // a plan's voucher is no certificate's
    Pagado(sinVto);
    // Instalment 5 is the only payment with this number, so the other due dates stay.
    Db().Execute("UPDATE RNAPagos SET FechaVto = NULL WHERE Cuota = 5");
    // The half of 100,01 a write-off left, paid: shown as it was collected and declared.
    Pago mitad = Un_Pago("D", 2006, 6, 0, "D");
    mitad.impuesto = 50.005;
    Pagado(mitad);
    struct Caso {
        int tipo;
        std::initializer_list<const char*> datos;
        const char* seleccionado;
        const char* vto;
        const char* interes;
        const char* origen;
    };
    // The kind decides what is read. The fine was stored with a due date and 7,25 of late interest
    // like the others, yet it shows "No posee" and 0. An instalment with no due date shows 0 in
    // that box.
    const Caso casos[] = {
        {0, {"2006", "2"}, "Dominio ABC123 - Año 2006 - Cuota 2", "10/11/2006", "7,25", "Deuda"},
        {1, {"2005", "22"}, "Dominio ABC123 - MULTA", "No posee", "0", "Deuda"},
        {3,
         {"123", "2004", "999"},
         "Dominio ABC123 - Resolución Nº 123 - Año 2004 - Cuota 999",
         "10/11/2006",
         "7,25",
         "X FAX"},
        {0, {"2006", "5"}, "Dominio ABC123 - Año 2006 - Cuota 5", "0", "7,25", ""},
    };
    Abrir([&](Pantalla& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.seleccionado);
            Buscar(f, c.tipo, kDominio, c.datos);
            ASSERT_TRUE(f.Fra_Pasos2.Visible());
            EXPECT_EQ(f.Lbl_comprobante_Seleccionado.Caption(), c.seleccionado);
            EXPECT_EQ(f.txtImpuesto1.Text(), "1234,50");
            EXPECT_EQ(f.txtFechaPago1.Text(), "18/12/2006");
            EXPECT_EQ(f.txtFechaVto1.Text(), c.vto);
            EXPECT_EQ(f.txtInteres_Fuera_Termino1.Text(), c.interes);
            EXPECT_EQ(f.Lbl_origen.Caption(), std::string("Origen del pago: ") + c.origen);
            // Financing interest belongs to plans, so its box is hidden for the other kinds.
            EXPECT_EQ(f.txtInteres_Plan_Cuotas1.Visible(), c.tipo == 3);
            if (c.tipo == 3) {
                EXPECT_EQ(f.txtInteres_Plan_Cuotas1.Text(), "$ 40,00");
            }
            // Back to the kind, through the data step.
            ft::Click(f.Cmd_Anterior);
            EXPECT_TRUE(f.Fra_Pasos1.Visible());
            EXPECT_TRUE(f.Cmd_Siguiente.Visible());
            EXPECT_FALSE(f.Cmd_Aceptar.Visible());
            // Two steps back, because the next lookup has to begin at the choice of kind.
            ft::Click(f.Cmd_Anterior);
            EXPECT_TRUE(f.Fra_Pasos0.Visible());
            EXPECT_FALSE(f.Cmd_Anterior.Visible());
        }
        Buscar(f, 0, kDominio, {"2006", "6"});
        // The stored 50,005 is shown with two decimals as 50,00, not 50,01.
        EXPECT_EQ(f.txtImpuesto1.Text(), "50,00");
        ft::Click(f.Cmd_Anterior);
        ft::Click(f.Cmd_Anterior);
        // A certificate lookup takes certificate payments only.
        host.ExpectMessage(kNoEncontrado);
        Buscar(f, 2, kDominio, {"200445"});
    });
    // Six payments were stored, and looking them up has changed none of them.
    EXPECT_EQ(Contar("RNAPagos"), 6);
    // R is followed by the remito's number. The codes are case sensitive: a small c is as unknown
    // as X.
    EXPECT_EQ(Pantalla::Texto_Origen("R15"), "Origen del pago: Remito Nº 15");
    EXPECT_EQ(Pantalla::Texto_Origen("X"), "Origen del pago: ");
    EXPECT_EQ(Pantalla::Texto_Origen("c"), "Origen del pago: ");
}

TEST_F(DeshacerPagosTest, RefusesEachWrongBoxWithItsKindsMessage) {
    // A payment that could be undone, so the count at the end shows that no refusal touched it.
    Pagado(Un_Pago("D", 2006, 3, 0, "D"));
    struct Caso {
        int tipo;
        std::initializer_list<const char*> datos;
        const char* mensaje;
    };
    const char* kCuota = "El nro de Cuota es inválido";
    const char* kAnio = "El año es inválido";
    // Instalments run from 1 to 6, so 0 and 7 are refused, and a fine cannot carry an instalment's
    // number such as 3. 2007 lies after the clock's 2006. The empty year is refused because it is
    // set without passing through the box, which would have completed it. A plan's instalment has
    // to be 999.
    const Caso casos[] = {
        {0, {"2006", "0"}, kCuota},
        {0, {"2006", "7"}, kCuota},
        {0, {"", "3"}, kAnio},
        {0, {"2007", "3"}, kAnio},
        {1, {"2O05", "21"}, kAnio},
        {1, {"2007", "21"}, kAnio},
        {1, {"2005", "1,5"}, kCuota},
        {1, {"2005", "-3"}, kCuota},
        {1, {"2005", "3"}, kCuota},
        {2, {"0"}, "El nro de Certificado es inválido"},
        {2, {""}, "El nro de Certificado es inválido"},
        {3, {"0", "2004", "999"}, "El nro de Resolución es inválido"},
        {3, {"12", "2004", "998"}, "El Nro de Cuota es inválido, debe ser 999 paar Plan"},
        {3, {"12", "", "999"}, kAnio},
        // The fine's year box completes nothing: 06 is year 6, which no payment has.
        {1, {"06", "21"}, kNoEncontrado},
    };
    Abrir([&](Pantalla& f) {
        host.ExpectMessage("El dominio es incorrecto");
        // Made outside the loop and left at the data step, which is where the loop's first step
        // back begins.
        Buscar(f, 0, "AB1", {"2006", "3"});
        EXPECT_EQ(Ultimo().title, "error");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensaje);
            ft::Click(f.Cmd_Anterior);
            host.ExpectMessage(c.mensaje);
            Buscar(f, c.tipo, kDominio, c.datos);
            EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
            // Compares pointers, not texts: it works because the table holds this very constant.
            // That message's title is not checked.
            if (c.mensaje != kNoEncontrado) {
                EXPECT_EQ(Ultimo().title, "error");
            }
            EXPECT_TRUE(f.Fra_Pasos1.Visible());
        }
    });
    EXPECT_EQ(Contar("RNAPagos"), 1);
}

TEST_F(DeshacerPagosTest, TheYearBoxesCompleteAndCheckWhenLeft) {
    Hoy_Es(DateSerial(2020, 3, 15));
    struct Caso {
        const char* tecleado;
        const char* queda; // nullptr: refused
    };
    // Unlike the payments query, an empty box becomes 2000 and not the clock's year. Short years
    // are completed as there: 19 gives 2019 and 20 gives 1920. 150 and 2021 are refused, the
    // latter because it is after the clock's year.
    const Caso casos[] = {{"", "2000"},   {"5", "2005"},    {"19", "2019"},   {"20", "1920"},
                          {"99", "1999"}, {"150", nullptr}, {"2021", nullptr}};
    Abrir([&](Pantalla& f) {
        // Instalments and plans have year boxes that complete what is typed; the fine's does not,
        // and certificates have no year.
        for (int tipo : {0, 3}) {
            ft::Click(f.Opt_tipo(tipo));
            ft::Click(f.Cmd_Siguiente);
            f.txtDominio0.SetText("");
            ft::Type(f.txtDominio0, "abc1");
            EXPECT_EQ(f.txtDominio0.Text(), "ABC1");
            forms::TextBox& anio = tipo == 0 ? f.Txt_anio : f.Txt_Anio_Resol;
            forms::TextBox& otra = tipo == 0 ? f.Txt_Cuota : f.Txt_Cuota_Resol;
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.tecleado);
                anio.SetText("");
                ft::Type(anio, c.tecleado);
                if (c.queda == nullptr) {
                    host.ExpectMessage("El Año es incorrecto");
                }
                // Leaving for the neighbouring box triggers the completion and the check.
                ft::Focus(otra);
                if (c.queda == nullptr) {
                    EXPECT_EQ(Ultimo().title, "error");
                    EXPECT_TRUE(anio.HasFocus());
                } else {
                    EXPECT_EQ(anio.Text(), c.queda);
                }
            }
            // The last case was refused and left 2021 in a box that holds the focus; a valid year
            // lets the step back go through without another message.
            anio.SetText("2006");
            ft::Click(f.Cmd_Anterior);
        }
    });
}

} // namespace

} // namespace deshacer_pagos_test
