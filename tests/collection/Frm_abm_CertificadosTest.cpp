// Certificates received by fax: lookup, entry and its checks, journal, deletion and the slip.

#include "collection/Frm_abm_Certificados.h"

#include "FaxFixture.h"
#include "collection/Frm_Pagos_Certificados.h"
#include "core/Numeros_en_Letras.h"
#include "engine/Multa.h"
#include "support/PrintedForms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace faxtest;
using collection::Frm_abm_Certificados;
using forms::MsgBoxIcon;

// Drives the certificate entry screen through its controls and compares what it leaves behind: the
// row in RNACertificados, the journal row in RNAOperaciones_Certificado, the slip's row in
// tmp_certificado and the documents the viewer was given. Abrir runs the lookup and hands the live
// screen to a callback, Llenar fills the boxes, and Alta joins both into a complete save. Message
// boxes are answered from a queue in `host`, so a test queues each expected text before the action
// that raises it.
class CertificadosTest : public FaxTest {
protected:
    using Guion = std::function<void(Frm_abm_Certificados&)>;

    // Opens the screen from its menu, looks the plate and number up and goes on as `luego`.
    void Abrir(const std::string& dominio, const std::string& nro, const Guion& luego) {
        // The screen is local to this call. Checks on its controls belong inside `luego`, while
        // checks on the tables and the viewer can follow after Abrir returns.
        Frm_abm_Certificados pantalla(program());
        Mostrar(pantalla, [&](Frm_abm_Certificados& f) {
            ft::Type(f.txtDominio(0), dominio);
            ft::Type(f.txtNro_Certificado, nro);
            ft::Click(f.Cmd_Ir);
            luego(f);
        });
    }

    // Types the period and the amounts in turn, then moves the focus back to the first box. The
    // interest box is thus already left when the caller clicks a button, and a rule that runs on
    // leaving a box has had its turn.
    static void Llenar(Frm_abm_Certificados& f, const char* anioDesde, const char* cuotaDesde,
                       const char* anioHasta, const char* cuotaHasta, const char* impuesto,
                       const char* interes) {
        ft::Type(f.txtAnio_desde, anioDesde);
        ft::Type(f.txtCuota_desde, cuotaDesde);
        ft::Type(f.txtAnio_hasta, anioHasta);
        ft::Type(f.txtCuota_hasta, cuotaHasta);
        ft::Type(f.txtImpuesto, impuesto);
        ft::Type(f.txtInteres, interes);
        ft::Focus(f.txtAnio_desde);
    }

    // A new certificate of the registered plate, filled and saved; the due date today is
    // confirmed.
    void Alta(const char* nro, const char* impuesto, const char* interes, const Guion& luego = {}) {
        // Both answers are queued before the screen opens: the first question comes from the click
        // on Cmd_Ir inside Abrir, the second from Cmd_Aceptar. A number that is already stored
        // would not raise the first one, so callers must pass a new `nro`.
        host.ExpectMessage("¿Desea cargarlo?", MsgBoxResult::Yes);
        host.ExpectMessage("fecha de vencimiento la fecha actual", MsgBoxResult::Yes);
        Abrir("abc123", nro, [&](Frm_abm_Certificados& f) {
            Llenar(f, "2020", "1", "2021", "6", impuesto, interes);
            ft::Click(f.Cmd_Aceptar);
            // `luego` is empty by default, and calling an empty std::function throws
            // std::bad_function_call.
            if (luego) {
                luego(f);
            }
        });
    }

    // Expected words come from the converter itself, so the tests pin down how whole part, "con"
    // and cents are put together, not how a number is spelled.
    static std::string Palabras(const char* n) { return core::Numero_en_Letras(n); }
};

TEST_F(CertificadosTest, NewCertificateIsSavedJournalledAndPrinted) {
    // The interest is typed with a decimal comma and must be stored as 25.5, which makes the total
    // 150 + 25.5 = 175.5.
    Alta("5001", "150", "25,5", [&](Frm_abm_Certificados& f) {
        EXPECT_FALSE(f.Fra_Abm.Enabled());
        EXPECT_TRUE(f.Cmd_Modificar.Visible());
        // The save alone has already shown one slip, before Cmd_Imprimir is clicked. The ASSERT
        // guards the index on the next line; inside a lambda it leaves just the lambda, so the
        // checks after Alta still run.
        ASSERT_EQ(viewer.shown.size(), 1U);
        EXPECT_EQ(viewer.shown[0].title, "Impresión de la Boleta de Pago de Certificado de Deuda");
        ft::Click(f.Cmd_Imprimir);
    });

    // Alta types the plate as "abc123"; the stored value must be in upper case.
    EXPECT_EQ(Valor("SELECT Dominio FROM RNACertificados WHERE Nro_Certificado = 5001").AsText(),
              "ABC123");
    EXPECT_EQ(Valor("SELECT Impuesto + interes FROM RNACertificados").AsDouble(), 175.5);
    EXPECT_EQ(Contar("RNAOperaciones_Certificado",
                     "CodMov = 'A' AND Impuesto = 150 AND interes = 25.5 AND Anio_hasta = 2021"),
              1);
    // Printing twice leaves the second slip's row alone.
    ASSERT_EQ(Contar("tmp_certificado"), 1);
    const data::QueryResult tmp = Db().Query("SELECT * FROM tmp_certificado");
    // Whole part and cents are converted apart: 175.50 gives the words of 175, " con ", the words
    // of 50 and " /100".
    const std::string letras = Palabras("175") + " con " + Palabras("50") + " /100";
    EXPECT_EQ(tmp.Get(0, "En_Letras").AsText(), letras);
    EXPECT_EQ(tmp.Get(0, "Marca").AsText(), "(101) EJEMPLAR AUTOMOTORES");
    EXPECT_EQ(tmp.Get(0, "Modelo").AsText(), "(7) SEDAN PRUEBA 1.6");
    EXPECT_EQ(tmp.Get(0, "Nro_AgVe").AsInt64(), 4321);
    EXPECT_EQ(tmp.Get(0, "Cartel1").AsText(), "AGENTE");
    EXPECT_EQ(tmp.Get(0, "nombre").AsText(), "PEREZ JUAN");
    EXPECT_EQ(tmp.Get(0, "modanio").AsText(), "2001");
    ASSERT_EQ(viewer.shown.size(), 2U);
    const std::vector<std::string> textos = Textos(*viewer.shown[1].document);
    // std::find compares complete strings, so each value must be a printed text of its own and not
    // a piece of a longer one.
    for (const std::string& t : {letras, std::string("ABC123"), std::string("175,50"),
                                 std::string("AGENTE"), std::string("PEREZ JUAN")}) {
        EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
    }
}

// Enter in either box of the plate and the number looks the certificate up, as "Continuar >>".
TEST_F(CertificadosTest, EnterInThePlateOrTheNumberLooksTheCertificateUp) {
    for (const bool enElNumero : {false, true}) {
        SCOPED_TRACE(enElNumero ? "Nro Certificado" : "Dominio");
        Frm_abm_Certificados pantalla(program());
        Mostrar(pantalla, [&](Frm_abm_Certificados& f) {
            // The number is typed before the plate, so the focus ends in the plate box. The first
            // pass presses Enter there; the second moves the focus to the number first.
            ft::Type(f.txtNro_Certificado, "5001");
            ft::Type(f.txtDominio(0), "abc123");
            if (enElNumero) {
                ft::Focus(f.txtNro_Certificado);
            }
            host.ExpectMessage("¿Desea cargarlo?", MsgBoxResult::Yes);
            ft::PressEnter(f);
            EXPECT_TRUE(f.Fra_Abm.Visible());
            EXPECT_FALSE(f.Fra_ir_a_dominio.Enabled());
        });
        // Checked on each pass, while SCOPED_TRACE still names the box, so that a failure is
        // reported for the box whose Enter did not raise the question.
        EXPECT_TRUE(host.Verify());
    }
}

TEST_F(CertificadosTest, SlipWordsComeFromTheStoredTotal) {
    struct Caso {
        const char *impuesto, *interes;
        std::string letras;
    };
    // Cents appear in the words when there are some: 150 + 25,50 has them, 300 + 0 does not. A
    // zero total has its own fixed text, and a negative interest is allowed as long as the total
    // is not below zero: 100 - 5 gives the words of 95.
    const Caso casos[] = {
        {"150", "25,50", Palabras("175") + " con " + Palabras("50") + " /100"},
        {"300", "0", Palabras("300")},
        {"0", "0", "Cero con Cero/100"},
        {"100", "-5", Palabras("95")},
    };
    int nro = 6000;
    for (const Caso& c : casos) {
        // Each case takes a fresh number, 6001 to 6004, because Alta expects the question for a
        // certificate not yet loaded. The query below needs no filter, as a print leaves a single
        // row in tmp_certificado.
        Alta(std::to_string(++nro).c_str(), c.impuesto, c.interes);
        EXPECT_EQ(Valor("SELECT En_Letras FROM tmp_certificado").AsText(), c.letras) << c.impuesto;
    }
    // A total below zero prints nothing.
    host.ExpectMessage("¿Desea cargarlo?", MsgBoxResult::Yes);
    host.ExpectMessage("fecha de vencimiento la fecha actual", MsgBoxResult::Yes);
    host.ExpectMessage("El total del certificado es negativo, no se imprimirá boleta de Pago");
    // Here 10 - 15 = -5: the save still gets past the due date question, and the refusal concerns
    // the slip.
    Abrir("ABC123", "7001", [&](Frm_abm_Certificados& f) {
        Llenar(f, "2020", "1", "2021", "6", "10", "-15");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "Error");
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
    });
    // One slip for each of the four cases, the zero total included, and none for the negative one.
    EXPECT_EQ(viewer.shown.size(), 4U);
}

TEST_F(CertificadosTest, StoredAmountsBeyondTheCentPrintTheCentsThePaymentScreenCharges) {
    // An older row: each half cent goes to the even cent when it is charged.
    Certificado(5020, "ABC123", 150.005, 25.505, Dia(2025, 12, 31));
    Abrir("ABC123", "5020", [&](Frm_abm_Certificados& f) { ft::Click(f.Cmd_Imprimir); });
    ASSERT_EQ(viewer.shown.size(), 1U);
    // The labels are those of the slip; the amounts stay empty until the payment screen below
    // fills them in. The slip is therefore compared with what that screen shows, not with figures
    // written here.
    testsupport::PrintedAmount impuesto{"Impuesto", ""}, interes{"Intereses", ""},
        total{"Total a pagar", ""};
    collection::Frm_Pagos_Certificados pago(program());
    Mostrar(pago, [&](collection::Frm_Pagos_Certificados& f) {
        ft::Type(f.txtCertificado, "5020");
        ft::Click(f.Cmd_Buscar);
        impuesto.text = f.txtImpuesto.Text();
        interes.text = f.txtInteres.Text();
        total.text = f.Lbl_Total.Caption();
    });
    // 150.005 becomes 150,00 and 25.505 becomes 25,50, which add up to 175,50. Adding the stored
    // values first would give 175,51, a cent more than the two printed parts.
    EXPECT_EQ(total.text, "175,50");
    testsupport::ExpectAmountsAddUp(*viewer.shown[0].document, {impuesto, interes}, total);
    EXPECT_EQ(Valor("SELECT En_Letras FROM tmp_certificado").AsText(),
              Palabras("175") + " con " + Palabras("50") + " /100");
}

TEST_F(CertificadosTest, SaveChecksRefuseInOrderAndWriteNothing) {
    struct Caso {
        const char *anioDesde, *cuotaDesde, *anioHasta, *cuotaHasta, *impuesto;
        std::string mensaje, titulo;
    };
    const std::string fueraDeOrden = " El conjunto de <año,cuota> desde debe ser mayor al "
                                     "conjunto <año,cuota> hasta, y no mayores que el año actual";
    // Year and instalment are compared as a pair, year first: 2003/5 to 2003/2 runs backwards and
    // is refused, while 2002/5 to 2003/2 is accepted although 5 is greater than 2. An instalment
    // of 0 is valid, as in 2010/0 to 2011/0, but a blank one is not.
    const Caso casos[] = {
        {"2020", "1", "2021", "", "10", "Debe completar la cuota `hasta´", "error"},
        {"2020", "", "2021", "6", "10", "Debe completar la cuota `desde´", "error"},
        {"2020", "1", "2021", "6", "", "Debe completar el Impuesto en forma correcta", "error"},
        {"2003", "5", "2003", "2", "10", fueraDeOrden, "error"},
        {"1993", "8", "1993", "8", "10", "La cuota desde es incorrecta", "Quilvane"},
        {"1990", "1", "1993", "9", "10", "La cuota desde es incorrecta", "Quilvane"},
        // Accepted: the save goes on to the question on the due date.
        {"2002", "5", "2003", "2", "10", "fecha de vencimiento la fecha actual", "Advertencia"},
        {"1992", "8", "1992", "9", "10", "fecha de vencimiento la fecha actual", "Advertencia"},
        {"2010", "0", "2011", "0", "10", "fecha de vencimiento la fecha actual", "Advertencia"},
    };
    for (const Caso& c : casos) {
        host.ExpectMessage("¿Desea cargarlo?", MsgBoxResult::Yes);
        // `titulo` also picks the answer. Accepted rows reach the due date question and get No,
        // which stops the save, so the zero counts at the end hold for accepted and refused rows
        // alike.
        host.ExpectMessage(c.mensaje,
                           c.titulo == "Advertencia" ? MsgBoxResult::No : MsgBoxResult::OK);
        // Number 5002 can be used again on each pass because no pass stores it; the lookup keeps
        // asking whether to load it.
        Abrir("ABC123", "5002", [&](Frm_abm_Certificados& f) {
            Llenar(f, c.anioDesde, c.cuotaDesde, c.anioHasta, c.cuotaHasta, c.impuesto, "1");
            ft::Click(f.Cmd_Aceptar);
            EXPECT_NE(Ultimo().text.find(c.mensaje), std::string::npos);
            EXPECT_EQ(Ultimo().title, c.titulo);
            // Still visible after the refusal, so the entry stays open for correction.
            EXPECT_TRUE(f.Fra_aceptar_cancelar.Visible());
        });
    }
    EXPECT_EQ(Contar("RNACertificados"), 0);
    EXPECT_EQ(Contar("RNAOperaciones_Certificado"), 0);
}

TEST_F(CertificadosTest, DueDateBeforeTodayAndUnreadableAmountAreRefused) {
    host.ExpectMessage("¿Desea cargarlo?", MsgBoxResult::Yes);
    host.ExpectMessage("Debe ingresar un fecha mayor o igual a la fecha actual");
    host.ExpectMessage("Monto inválido");
    Abrir("ABC123", "5003", [&](Frm_abm_Certificados& f) {
        Llenar(f, "2020", "1", "2021", "6", "10", "1");
        // The two dates lie on either side of the test's current date: 13 November 2025 is refused
        // as past, and 1 December 2025 passes, which lets the second click get as far as the
        // amount.
        ft::PickDate(f.DTP_fecha_vto, Dia(2025, 11, 13));
        ft::Click(f.Cmd_Aceptar);
        ft::PickDate(f.DTP_fecha_vto, Dia(2025, 12, 1));
        f.txtInteres.SetText("1,2,3");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(Ultimo().title, "Error");
    });
    EXPECT_EQ(Contar("RNACertificados"), 0);
}

TEST_F(CertificadosTest, LookupRefusesUsedNumbersBeforeThePlate) {
    Pago("M", 5004, 21);
    // The declared number is stored as text with a leading zero, "05005", and must still be found
    // when 5005 is looked up.
    Declarado("C", "05005", 0);
    Respuesta(3, 1, "C", "5006", "ABC123", 10, 0, 0, Hoy(), 0);
    Certificado(5007, "XYZ789", 10, 1, Hoy());
    struct Caso {
        const char* nro;
        const char* mensaje;
        const char* titulo;
    };
    for (const Caso& c :
         {Caso{"5004", "Se ha encontrado un Pago para el Nº de Certificado que ha ingresado",
               "Error"},
          Caso{"5005", "Se ha encontrado el Nº de Certificado ingresado como declarado en una DDJJ",
               "Error"},
          Caso{"5006",
               "Se ha encontrado el Nº de Certificado ingresado como respondido en un Remito",
               "Error"},
          Caso{"5007", "Se encontró el Nº de Certificado ingresado como cargado para otro dominio",
               "ERROR"}}) {
        host.ExpectMessage(c.mensaje);
        Abrir("ABC123", c.nro, [&](Frm_abm_Certificados& f) {
            EXPECT_EQ(Ultimo().title, c.titulo);
            // A refused number leaves the lookup boxes open and the entry frame hidden, so another
            // number can be tried at once.
            EXPECT_TRUE(f.Fra_ir_a_dominio.Enabled());
            EXPECT_FALSE(f.Fra_Abm.Visible());
        });
    }
    host.ExpectMessage("El dominio ingresado no tiene la forma adecuada");
    // Number 1 is in none of the rows stored above, which leaves the form of the plate as the
    // reason for the refusal.
    Abrir("AB12", "1", [](Frm_abm_Certificados&) {});
}

TEST_F(CertificadosTest, UnregisteredPlateNeedsTheSlipDataInOrder) {
    // The stored row belongs to the plate that will be typed, so the lookup neither asks to load
    // it nor refuses it as another plate's.
    Certificado(5008, "XYZ789", 100, 0, Dia(2025, 12, 31));
    // The first message comes from the lookup. The other five answer one click on Cmd_Imprimir
    // each, because printing stops at the first datum still lacking; the test supplies that datum
    // before the next click.
    host.ExpectMessage("Debido a que el Dominio ingresado no está registrado");
    host.ExpectMessage("Debe elegir Marca y modelo, No podrá imprimir");
    host.ExpectMessage("Debe ingresar Modelo Año, No podrá imprimir");
    host.ExpectMessage("Debe Elegir o ingresar un tipo de documento, No podrá imprimir");
    host.ExpectMessage("Debe ingresar nro de documento, No podrá imprimir");
    host.ExpectMessage("Debe ingresar el nombre del contribuyente, No podrá imprimir");
    Abrir("XYZ789", "5008", [&](Frm_abm_Certificados& f) {
        EXPECT_EQ(f.Lbl_Dominio_no_Reg.Caption(),
                  "Dominio: XYZ789 no Registrado, Debe cargar sus datos");
        EXPECT_TRUE(f.Fra_Dominio_no_reg.Enabled());
        ft::Click(f.Cmd_Imprimir);
        // Brand and model are held in label captions, not in boxes, so the test writes the
        // captions directly, with their prefix and the code in brackets.
        f.Lbl_marca.SetCaption("Marca: (101) EJEMPLAR AUTOMOTORES");
        f.Lbl_modelo.SetCaption("Modelo: (7) SEDAN PRUEBA 1.6");
        ft::Click(f.Cmd_Imprimir);
        ft::Type(f.TxtModanio, "2001");
        ft::Click(f.Cmd_Imprimir);
        f.TxtCoddoc.SetText("24");
        ft::Click(f.Cmd_Imprimir);
        f.txtNroDoc.SetText("30111222");
        ft::Click(f.Cmd_Imprimir);
        // Five clicks so far and no slip; the name is the last datum needed.
        EXPECT_TRUE(viewer.shown.empty());
        ft::Type(f.Txt_Contribuyente, "GOMEZ ANA");
        ft::Click(f.Cmd_Imprimir);
    });
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(Valor("SELECT nombre FROM tmp_certificado").AsText(), "GOMEZ ANA");
}

TEST_F(CertificadosTest, CertificateWithoutDebtOpensCheckedAndPrintsNoSlip) {
    Certificado(5009, "ABC123", 0, 0, Dia(2025, 12, 31));
    host.ExpectMessage("El certificado no posee deuda, no se imprimirá boleta de Pago");
    Abrir("ABC123", "5009", [&](Frm_abm_Certificados& f) {
        // Stored amounts of 0 and 0 open the certificate with the box checked and the tax box
        // locked. Printing then gives an information message, unlike the critical one for a
        // negative total.
        EXPECT_TRUE(f.Chk_SinDeuda.Checked());
        EXPECT_FALSE(f.txtImpuesto.Enabled());
        ft::Click(f.Cmd_Imprimir);
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Information);
    });
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(CertificadosTest, DeletionJournalsTheStoredRowNotTheBoxes) {
    Certificado(5010, "ABC123", 80, 2, Dia(2025, 12, 31));
    host.ExpectMessage("¿Realmente desea eliminar este Certificado?", MsgBoxResult::Yes);
    Abrir("ABC123", "5010", [&](Frm_abm_Certificados& f) {
        ft::Click(f.Cmd_Modificar);
        // The 999 is typed and then cancelled, so it must reach neither the table nor the journal,
        // whose 'B' row has to carry the stored 80 and 2.
        ft::Type(f.txtImpuesto, "999");
        ft::Click(f.Cmd_Cancelar);
        EXPECT_FALSE(f.Fra_Abm.Enabled());
        ft::Click(f.Cmd_Eliminar);
        // The deletion closes the screen, yet `f` can still be asked, since the object lives in
        // Abrir until the callback is over.
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(Contar("RNACertificados"), 0);
    EXPECT_EQ(Contar("RNAOperaciones_Certificado",
                     "CodMov = 'B' AND Nro_Certificado = 5010 AND Impuesto = 80 AND interes = 2"),
              1);
}

TEST_F(CertificadosTest, ModificationIsSavedAsMAndADatabaseFailureLeavesEverything) {
    Certificado(5011, "ABC123", 80, 2, Dia(2025, 12, 31));
    Abrir("ABC123", "5011", [&](Frm_abm_Certificados& f) {
        ft::Click(f.Cmd_Modificar);
        // The stored 80 is cleared first, so the result does not depend on where the typed digits
        // would land.
        f.txtImpuesto.SetText("");
        ft::Type(f.txtImpuesto, "90");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Valor("SELECT Impuesto FROM RNACertificados").AsDouble(), 90.0);
    EXPECT_EQ(Contar("RNAOperaciones_Certificado", "CodMov = 'M' AND Impuesto = 90"), 1);

    // The failure hits the journal insert, not the change to the certificate. The amount must
    // nevertheless stay at 90 instead of 70, so both writes have to stand or fall together.
    Fallar_al_Insertar("RNAOperaciones_Certificado");
    host.ExpectMessage("disco lleno");
    Abrir("ABC123", "5011", [&](Frm_abm_Certificados& f) {
        ft::Click(f.Cmd_Modificar);
        f.txtImpuesto.SetText("");
        ft::Type(f.txtImpuesto, "70");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Valor("SELECT Impuesto FROM RNACertificados").AsDouble(), 90.0);
    // The one row is from the first, successful modification.
    EXPECT_EQ(Contar("RNAOperaciones_Certificado"), 1);
}

TEST_F(CertificadosTest, AYearRefusedBeforeCancelarIsCheckedAtAceptarAfterModificar) {
    Certificado(5013, "ABC123", 80, 2, Dia(2025, 12, 31));
    Abrir("ABC123", "5013", [&](Frm_abm_Certificados& f) {
        ft::Click(f.Cmd_Modificar);
        f.txtAnio_desde.SetText("");
        ft::Type(f.txtAnio_desde, "1899");
        // Cancelar locks the boxes: the year's check waits until they are unlocked.
        ft::Click(f.Cmd_Cancelar);
        ft::Click(f.Cmd_Modificar);
        // Queued just before Aceptar, not earlier: neither Cancelar nor the second Modificar is
        // expected to raise it. The check then puts the focus back on the year, and nothing is
        // saved or journalled.
        host.ExpectMessage("El Año es incorrecto");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(f.ActiveControl(), &f.txtAnio_desde);
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(Valor("SELECT Anio_desde FROM RNACertificados").AsLong(), 2020);
    EXPECT_EQ(Contar("RNAOperaciones_Certificado"), 0);
    EXPECT_TRUE(host.Verify());
}

TEST_F(CertificadosTest, YearBoxesCompleteTwoDigitsAndEmptyBecomes2000) {
    host.ExpectMessage("¿Desea cargarlo?", MsgBoxResult::Yes);
    Abrir("ABC123", "5012", [&](Frm_abm_Certificados& f) {
        for (const auto& [tipeado, esperado] :
             {std::pair{"", "2000"}, std::pair{"05", "2005"}, std::pair{"95", "1995"}}) {
            f.txtAnio_desde.SetText("");
            ft::Type(f.txtAnio_desde, tipeado);
            // A year is completed when its box is left, so the focus has to move before the text
            // is read. "05" becomes 2005 and "95" becomes 1995.
            ft::Focus(f.txtAnio_hasta);
            EXPECT_EQ(f.txtAnio_desde.Text(), esperado);
        }
    });
}

} // namespace
