// Plan cancellations received by fax: lookup, entry, field rules, journal, deletion and the slip.

#include "collection/Frm_can_planes.h"

#include "FaxFixture.h"
#include "collection/Frm_Pagos_CanPlanes.h"
#include "core/Numeros_en_Letras.h"
#include "registry/Reglas_de_Ingreso.h"
#include "support/PrintedForms.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace faxtest;
using collection::Frm_can_planes;

// Drives the plan cancellation screen through its controls and checks the rows it leaves in
// RNACanPlanes, the journal RNAOperaciones_CanPlanes and the slip table Tmp_CanPlanes, along with
// the documents shown. A cancellation is keyed by resolution year, resolution number and an
// instalment code that follows from the chosen plan. Abrir enters that key and runs the lookup,
// Llenar fills the entry boxes, and Preguntas_de_Fechas queues the answers to the two questions a
// save asks. Expected messages are queued in `host` before the action that raises them.
class CanPlanesTest : public FaxTest {
protected:
    using Guion = std::function<void(Frm_can_planes&)>;

    // `tipo` is the position in Cbo_plan, and the choice sets the instalment code: 0 goes with
    // 999, 1 with 900 and 2 with 901. Number and year are cleared before typing, so the key does
    // not depend on what those boxes hold when the screen opens.
    void Abrir(const std::string& dominio, const char* anio, const char* nro, int tipo,
               const Guion& luego) {
        Frm_can_planes pantalla(program());
        Mostrar(pantalla, [&](Frm_can_planes& f) {
            ft::Type(f.txtDominio, dominio);
            f.txtResolNro.SetText("");
            ft::Type(f.txtResolNro, nro);
            f.txtResolAnio.SetText("");
            ft::Type(f.txtResolAnio, anio);
            ft::Choose(f.Cbo_plan, tipo);
            ft::Click(f.Cmd_Ir);
            luego(f);
        });
    }

    static void Llenar(Frm_can_planes& f, const char* importe, const char* financiacion,
                       const char* fueraTermino) {
        ft::Type(f.TxtCuota1, "1");
        ft::Type(f.TxtAnio1, "2019");
        ft::Type(f.TxtCuota2, "12");
        ft::Type(f.TxtAnio2, "2020");
        ft::Type(f.txtImporte, importe);
        // The interest boxes are hidden for the fine on a lapsed plan. They are skipped then and
        // keep their "0", so the last two arguments have no effect.
        if (f.Fra_importes.Visible()) {
            ft::Type(f.txtInteres_Financiacion, financiacion);
            ft::Type(f.txtInteres_Fuera_Termino, fueraTermino);
        }
        // Leaves the last box typed into, so that a rule run on leaving it is done before the
        // caller clicks.
        ft::Focus(f.TxtCuota1);
    }

    // Queues the payment date question before the due date one, in the order of the save, with the
    // same answer for both.
    void Preguntas_de_Fechas(MsgBoxResult respuesta = MsgBoxResult::Yes) {
        host.ExpectMessage("Ha dejado como fecha de Pago la fecha actual. ¿es esto correcto?",
                           respuesta);
        host.ExpectMessage(
            "Ha dejado como fecha de Vencimiento la fecha actual. ¿es esto correcto?", respuesta);
    }

    static std::string Palabras(const char* n) { return core::Numero_en_Letras(n); }
};

TEST_F(CanPlanesTest, NewCancellationAsksBothDatesSavesJournalsAndPrints) {
    host.ExpectMessage("¿Desea cargarla?", MsgBoxResult::Yes);
    Preguntas_de_Fechas();
    Abrir("abc123", "2025", "123", 0, [&](Frm_can_planes& f) {
        // Plan 0 brought the code 999. The plate is registered, so the name is filled in from its
        // holder and the document frame is locked.
        EXPECT_EQ(f.txtCuota.Text(), "999");
        EXPECT_EQ(f.Txt_Nombre.Text(), "PEREZ JUAN");
        EXPECT_FALSE(f.Fra_documento.Enabled());
        // 1000 + 150,25 + 49,75 = 1200: the cents of the two interests make a whole unit, so the
        // words further down carry no "con" part.
        Llenar(f, "1000", "150,25", "49,75");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Cmd_Modificar.Visible());
        EXPECT_FALSE(f.Fra_Abm.Enabled());
    });
    const data::QueryResult fila = Db().Query("SELECT * FROM RNACanPlanes");
    ASSERT_EQ(fila.rows.size(), 1U);
    EXPECT_EQ(fila.Get(0, "Dominio").AsText(), "ABC123");
    EXPECT_EQ(fila.Get(0, "Resolanio").AsInt64(), 2025);
    EXPECT_EQ(fila.Get(0, "Resolnro").AsInt64(), 123);
    EXPECT_EQ(fila.Get(0, "Cuota").AsInt64(), 999);
    EXPECT_EQ(fila.Get(0, "Importe").AsDouble(), 1000.0);
    EXPECT_EQ(fila.Get(0, "NroDoc").AsInt64(), 20111222);
    EXPECT_EQ(fila.Get(0, "nombre").AsText(), "PEREZ JUAN");
    EXPECT_EQ(Contar("RNAOperaciones_CanPlanes",
                     "CodMov = 'A' AND Resolnro = 123 AND Interes_Financiacion = 150.25"),
              1);
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0].title,
              "Impresión de la Boleta de Pago de Cancelación de Plan de Cuotas");
    const data::QueryResult tmp = Db().Query("SELECT * FROM Tmp_CanPlanes");
    ASSERT_EQ(tmp.rows.size(), 1U);
    EXPECT_EQ(tmp.Get(0, "Cartel1").AsText(), "CONTRIBUYENTE");
    EXPECT_EQ(tmp.Get(0, "En_Letras").AsText(), Palabras("1200"));
    const std::vector<std::string> textos = Textos(*viewer.shown[0].document);
    for (const std::string& t : {Palabras("1200"), std::string("1.200,00"),
                                 std::string("CONTRIBUYENTE"), std::string("PEREZ JUAN")}) {
        // Whole texts are compared, so "1.200,00" must be printed as a text of its own, thousands
        // point included.
        EXPECT_NE(std::find(textos.begin(), textos.end(), t), textos.end()) << t;
    }
}

// Enter in any box of the plate and resolution looks the cancellation up, after the box's own
// check: an emptied number becomes "0" first, a year refused keeps the focus and looks nothing
// up.
TEST_F(CanPlanesTest, EnterInAnyKeyBoxLooksUpAfterTheBoxsOwnCheck) {
    Frm_can_planes pantalla(program());
    Mostrar(pantalla, [&](Frm_can_planes& f) {
        ft::Type(f.txtDominio, "abc123");
        ft::Choose(f.Cbo_plan, 0);
        ft::Focus(f.txtResolNro);
        // An empty number is first turned into "0" by the box's own rule; the lookup then runs and
        // refuses that 0.
        f.txtResolNro.SetText("");
        host.ExpectMessage("El Nº de Resolución es incorrecto");
        ft::PressEnter(f);
        EXPECT_EQ(f.txtResolNro.Text(), "0");

        ft::Type(f.txtResolNro, "45");
        ft::Focus(f.txtResolAnio);
        f.txtResolAnio.SetText("1850");
        host.ExpectMessage(registry::kAnioIncorrecto);
        ft::PressEnter(f);
        EXPECT_EQ(f.ActiveControl(), &f.txtResolAnio);
        // The year's message was the single one queued, and Enter in that box must not go on to
        // the lookup, which would raise a further one.
        EXPECT_TRUE(host.Verify());

        f.txtResolAnio.SetText("2025");
        // The list names the base pointer type because the controls are not all of one class, and
        // a braced list of mixed pointers would not deduce a common type.
        for (forms::Control* caja : std::initializer_list<forms::Control*>{
                 &f.txtResolAnio, &f.Cbo_plan, &f.txtCuota, &f.txtDominio}) {
            SCOPED_TRACE(caja->Name());
            ft::Focus(*caja);
            // Answering No leaves the lookup boxes open, so the next control can be tried on the
            // same screen.
            host.ExpectMessage("¿Desea cargarla?", MsgBoxResult::No);
            ft::PressEnter(f);
            EXPECT_TRUE(host.Verify());
        }
    });
}

TEST_F(CanPlanesTest, FineForALapsedPlanHidesAndStoresNoInterest) {
    host.ExpectMessage("¿Desea cargarla?", MsgBoxResult::Yes);
    Preguntas_de_Fechas();
    Abrir("ABC123", "2025", "124", 2, [&](Frm_can_planes& f) {
        // Plan 2 brings the code 901, hides the interest frame and sets the interest to "0"; the
        // stored row must then carry zeros in both interest columns.
        EXPECT_EQ(f.txtCuota.Text(), "901");
        EXPECT_FALSE(f.Fra_importes.Visible());
        EXPECT_EQ(f.txtInteres_Financiacion.Text(), "0");
        Llenar(f, "500", "", "");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNACanPlanes",
                     "Cuota = 901 AND Interes_Financiacion = 0 AND Interes_fuera_termino = 0 "
                     "AND Importe = 500"),
              1);
    // The title depends on the kind of plan. at(0) throws if no slip was shown, instead of reading
    // past the end.
    EXPECT_EQ(viewer.shown.at(0).title, "Impresión de la Boleta de Pago de Multa por Plan Caduco");
}

TEST_F(CanPlanesTest, FieldRulesOfTheYearsAndInstalments) {
    host.ExpectMessage("¿Desea cargarla?", MsgBoxResult::Yes);
    Abrir("ABC123", "5", "125", 1, [&](Frm_can_planes& f) {
        ASSERT_TRUE(f.Fra_Abm.Enabled());
        EXPECT_EQ(f.txtResolAnio.Text(), "2005");
        // Applied on leaving the box: an empty year becomes 2000 and "98" becomes 1998, an
        // instalment of 75 is cut to 60 and an empty one becomes "0". The year 2031 stays as
        // typed, so this rule does not refuse a later year.
        for (const auto& [caja, tipeado, esperado] :
             {std::tuple{&f.TxtAnio1, "", "2000"}, std::tuple{&f.TxtAnio2, "98", "1998"},
              std::tuple{&f.TxtCuota1, "75", "60"}, std::tuple{&f.TxtCuota2, "", "0"},
              std::tuple{&f.TxtAnio1, "2031", "2031"}}) {
            caja->SetText("");
            ft::Type(*caja, tipeado);
            ft::Focus(f.txtImporte);
            EXPECT_EQ(caja->Text(), esperado) << tipeado;
        }
        host.ExpectMessage("El Año es incorrecto");
        f.TxtAnio1.SetText("");
        ft::Type(f.TxtAnio1, "1899");
        ft::Focus(f.txtImporte);
        // A refused year takes the focus back, even though the test has just moved it to the
        // amount.
        EXPECT_EQ(f.ActiveControl(), &f.TxtAnio1);
    });
}

TEST_F(CanPlanesTest, FailedCheckStillAsksTheDatesAndWritesNothing) {
    host.ExpectMessage("¿Desea cargarla?", MsgBoxResult::Yes);
    host.ExpectMessage("Debido a que el Dominio ingresado no está registrado");
    host.ExpectMessage("Debe ingresar los datos del contribuyente");
    // Queued after the message on the contributor's data: the failed check does not end the save
    // at once, and both dates are still asked before it gives up.
    Preguntas_de_Fechas();
    Abrir("XYZ789", "2025", "126", 0, [&](Frm_can_planes& f) {
        Llenar(f, "100", "10", "1");
        ft::Click(f.Cmd_Aceptar);
        // The boxes keep what was typed, so the user can add what is lacking and try again.
        EXPECT_EQ(f.TxtCuota2.Text(), "12");
    });
    EXPECT_EQ(Contar("RNACanPlanes"), 0);
    EXPECT_EQ(Contar("RNAOperaciones_CanPlanes"), 0);
}

TEST_F(CanPlanesTest, LookupRefusesPaidDeclaredOrAnsweredKeysOfTheSameKind) {
    // Elsewhere the key is one number, the year followed by the resolution: 2025 and 127 give
    // 2025127. The declared key "02025128" has a leading zero and must still match.
    Pago("P", 2025127, 999);
    Declarado("P", "02025128", 999);
    Respuesta(4, 1, "P", "2025129", "ABC123", 10, 1, 1, Hoy(), 999);
    // Same year and a number of its own, but declared under code 900. The lookup below uses plan
    // 0, whose code is 999, so this row must not block it, and the usual question appears.
    Declarado("P", "2025130", 900);
    Cancelacion(2025, 131, 999, "XYZ789", 10, 1, 1, Hoy());
    struct Caso {
        const char* nro;
        const char* mensaje;
    };
    for (const Caso& c :
         {Caso{"127", "Se ha encontrado un Pago para la Cancelación de Planes que ha ingresado"},
          Caso{"128", "Se ha encontrado la Cancelación de Planes ingresada como declarada en una "
                      "DDJJ"},
          Caso{"129", "Se ha encontrado la la Cancelación de Planes ingresada como respondida en "
                      "un Remito"},
          Caso{"130", "¿Desea cargarla?"},
          Caso{"131", "Se encontró la Cancelación de Planes ingresada como cargada para otro "
                      "dominio"}}) {
        // Number 130 is the accepted case and is answered No, so that the lookup frame stays
        // enabled there just as after the four refusals.
        const bool pregunta = std::string(c.mensaje) == "¿Desea cargarla?";
        host.ExpectMessage(c.mensaje, pregunta ? MsgBoxResult::No : MsgBoxResult::OK);
        Abrir("ABC123", "2025", c.nro, 0,
              [&](Frm_can_planes& f) { EXPECT_TRUE(f.Fra_ir_a_dominio.Enabled()) << c.nro; });
    }
}

TEST_F(CanPlanesTest, SlipWordsOfTheStoredAmounts) {
    struct Caso {
        double importe, financiacion, fueraTermino;
        std::string letras;
    };
    // 1200.05 gives the words of 5 for its cents, not of "05". 1234567890 exceeds 999999999, so
    // the notice of the maximum stands in place of the words.
    const Caso casos[] = {
        {1000, 150.25, 49.75, Palabras("1200")},
        {1200.05, 0, 0, Palabras("1200") + " con " + Palabras("5") + " /100"},
        {1234567890, 0, 0, "Máximo permitido: 999999999"},
    };
    int nro = 200;
    for (const Caso& c : casos) {
        ++nro;
        // Stored under code 900 and opened with plan 1, which stands for that code; with another
        // position the lookup would not find the row.
        Cancelacion(2025, nro, 900, "ABC123", c.importe, c.financiacion, c.fueraTermino,
                    Dia(2025, 12, 31));
        Abrir("ABC123", "2025", std::to_string(nro).c_str(), 1,
              [&](Frm_can_planes& f) { ft::Click(f.Cmd_Imprimir); });
        EXPECT_EQ(Valor("SELECT En_Letras FROM Tmp_CanPlanes").AsText(), c.letras);
    }
    // Three slips were printed and one row remains, so each print replaces the row of the one
    // before.
    EXPECT_EQ(Contar("Tmp_CanPlanes"), 1);
}

TEST_F(CanPlanesTest, StoredAmountsBeyondTheCentPrintTheCentsThePaymentScreenCharges) {
    // An older row: each half cent goes to the even cent when it is charged.
    Cancelacion(2025, 230, 999, "ABC123", 1000.005, 150.255, 49.735, Dia(2025, 12, 31));
    Abrir("ABC123", "2025", "230", 0, [&](Frm_can_planes& f) { ft::Click(f.Cmd_Imprimir); });
    ASSERT_EQ(viewer.shown.size(), 1U);
    testsupport::PrintedAmount importe{"Importe", ""}, financiacion{"Interés de financiación", ""},
        fueraTermino{"Interés fuera de término", ""}, total{"Total a pagar", ""};
    // The amounts are read from the payment screen and then compared with the printed ones, so
    // slip and charge are tied to each other.
    collection::Frm_Pagos_CanPlanes pago(program());
    Mostrar(pago, [&](collection::Frm_Pagos_CanPlanes& f) {
        ft::Type(f.txt_ResolNro, "230");
        f.txtResolAnio.SetText("");
        ft::Type(f.txtResolAnio, "2025");
        ft::Type(f.Txt_Cuota, "999");
        ft::Click(f.Cmd_Buscar);
        importe.text = f.txtImpuesto.Text();
        financiacion.text = f.txtInteresFinan.Text();
        fueraTermino.text = f.txtInteres_Ftermibo.Text();
        total.text = f.Lbl_Total.Caption();
    });
    // 1000.005 becomes 1000,00, 150.255 becomes 150,26 and 49.735 becomes 49,74, together
    // 1.200,00. Taking each half cent upwards would give 1.200,01.
    EXPECT_EQ(total.text, "1.200,00");
    testsupport::ExpectAmountsAddUp(*viewer.shown[0].document,
                                    {importe, financiacion, fueraTermino}, total);
    EXPECT_EQ(Valor("SELECT En_Letras FROM Tmp_CanPlanes").AsText(), Palabras("1200"));
}

TEST_F(CanPlanesTest, DeletionJournalsTheStoredRow) {
    Cancelacion(2025, 140, 999, "ABC123", 300, 20, 5, Dia(2025, 12, 31));
    host.ExpectMessage("¿Realmente desea eliminar la Cancelación de Planes?", MsgBoxResult::Yes);
    Abrir("ABC123", "2025", "140", 0, [&](Frm_can_planes& f) {
        ft::Click(f.Cmd_Modificar);
        // The 1 is discarded by Cancelar; the 'B' row in the journal must carry the stored 300.
        f.txtImporte.SetText("1");
        ft::Click(f.Cmd_Cancelar);
        ft::Click(f.Cmd_Eliminar);
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(Contar("RNACanPlanes"), 0);
    EXPECT_EQ(Contar("RNAOperaciones_CanPlanes", "CodMov = 'B' AND Importe = 300"), 1);
}

TEST_F(CanPlanesTest, AYearRefusedBeforeCancelarIsCheckedAtAceptarAfterModificar) {
    Cancelacion(2025, 140, 999, "ABC123", 300, 20, 5, Dia(2025, 12, 31));
    Abrir("ABC123", "2025", "140", 0, [&](Frm_can_planes& f) {
        ft::Click(f.Cmd_Modificar);
        f.TxtAnio1.SetText("");
        ft::Type(f.TxtAnio1, "1899");
        // Cancelar locks the boxes: the year's check waits until they are unlocked.
        ft::Click(f.Cmd_Cancelar);
        ft::Click(f.Cmd_Modificar);
        // Queued after the second Modificar, so the message is expected from Aceptar alone. The
        // save must stop there, with the focus on the year, the stored 2019 untouched and no
        // journal row.
        host.ExpectMessage("El Año es incorrecto");
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(f.ActiveControl(), &f.TxtAnio1);
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(Contar("RNACanPlanes", "\"Año1\" = 2019"), 1);
    EXPECT_EQ(Contar("RNAOperaciones_CanPlanes"), 0);
    EXPECT_TRUE(host.Verify());
}

TEST_F(CanPlanesTest, ADatabaseFailureOnSaveLeavesEveryTableAsBefore) {
    // The journal insert is made to fail, so the cancellation itself must not remain stored
    // either, and no slip may be shown for it.
    Fallar_al_Insertar("RNAOperaciones_CanPlanes");
    host.ExpectMessage("¿Desea cargarla?", MsgBoxResult::Yes);
    Preguntas_de_Fechas();
    host.ExpectMessage("disco lleno");
    Abrir("ABC123", "2025", "150", 0, [&](Frm_can_planes& f) {
        Llenar(f, "100", "10", "1");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Contar("RNACanPlanes"), 0);
    EXPECT_TRUE(viewer.shown.empty());
}

} // namespace

namespace {

using namespace faxtest;
using collection::Frm_can_planes;

// Adds nothing to its base: it takes over the helpers and gives the tests on the contributor and
// on a vanished row a suite name of their own.
class CanPlanesTitularTest : public CanPlanesTest {};

TEST_F(CanPlanesTitularTest, KnownDocumentGivesTheNameAndAWrongCuitIsRefused) {
    host.ExpectMessage("¿Desea cargarla?", MsgBoxResult::Yes);
    host.ExpectMessage("Debido a que el Dominio ingresado no está registrado");
    // Raised on leaving the document number, when type 24 with 20111222 matches a registered
    // contributor. The name is then filled in and locked.
    host.ExpectMessage("Los datos Tipo y Nº de Documento ingresados pertenecen a un "
                       "Contribuyente registrado, Se recuperará el Nombre");
    // The wrong C.U.I.T. raises two messages in a row, first for its check digit and then for the
    // chosen document type, and the focus returns to the number.
    host.ExpectMessage("El dígito verificador del número de C.U.I.T. es incorrecto.");
    host.ExpectMessage("Usted eligió como tipo de documento un C.U.I.T., pero el que ha "
                       "ingresado es incorrecto");
    Abrir("XYZ789", "2025", "160", 0, [&](Frm_can_planes& f) {
        ASSERT_TRUE(f.Fra_documento.Enabled());
        ft::Type(f.TxtCoddoc, "24");
        ft::Type(f.Txt_Cuit, "20111222");
        ft::Focus(f.Txt_Nombre);
        EXPECT_EQ(Ultimo().title, "Contribuyete Conocido");
        EXPECT_EQ(f.Txt_Nombre.Text(), "PEREZ JUAN");
        EXPECT_FALSE(f.Txt_Nombre.Enabled());

        f.TxtCoddoc.SetText("");
        ft::Type(f.TxtCoddoc, "20");
        f.Txt_Cuit.SetText("");
        ft::Type(f.Txt_Cuit, "12345678");
        ft::Focus(f.txtImporte);
        EXPECT_EQ(Ultimo().title, "ERROR");
        EXPECT_EQ(f.ActiveControl(), &f.Txt_Cuit);
    });
}

TEST_F(CanPlanesTitularTest, SlipOfACancellationNoLongerStoredIsRefused) {
    Cancelacion(2025, 170, 999, "ABC123", 10, 1, 1, Dia(2025, 12, 31));
    host.ExpectMessage("No Se encontró la Cancelación de Planes al imprimir");
    Abrir("ABC123", "2025", "170", 0, [&](Frm_can_planes& f) {
        // The row is removed while the screen still shows it. Printing must therefore read the
        // table again: the boxes alone would be enough to fill a slip, but neither the viewer nor
        // Tmp_CanPlanes may receive one.
        Db().Execute("DELETE FROM RNACanPlanes");
        ft::Click(f.Cmd_Imprimir);
        EXPECT_EQ(Ultimo().title, "ERROR");
    });
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Contar("Tmp_CanPlanes"), 0);
}

} // namespace
