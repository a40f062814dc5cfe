// The vehicle screen: loading in its modes, the field rules, the checks and the saving of a
// registration or modification with its fine, debt, receipt and journal, and the deletion.

#include "registry/Frm_Adm_vehiculos2.h"

#include "VehiculoFixture.h"
#include "collection/Frm_re_impresion_recibo.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Novedades_Diarias.h"
#include "engine/Multa.h"
#include "engine/Recibo.h"
#include "platform/basic/Format.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using registry::Frm_Adm_vehiculos2;

// The day the expected dates are counted from: a fine printed again today, for example, falls due
// fifteen days later, on 29/11/2025.
const Date kHoy = DateSerial(2025, 11, 14);

// Both marks are found in either letter case and the space before them is dropped. An address with
// no mark gives an empty street, not the whole text, as BELGRANO 450 shows. In the last case s/n
// stands first, yet the cut is made at Nº, so the number mark has precedence over s/n.
TEST(ParteCalle, TheStreetIsWhatStandsBeforeTheNumberMark) {
    const struct {
        const char* direccion;
        const char* calle;
    } casos[] = {
        {"SAN MARTIN Nº 123", "SAN MARTIN"},
        {"SAN MARTIN nº 123", "SAN MARTIN"},
        {"RUTA 3 s/n", "RUTA 3"},
        {"RUTA 3 S/N", "RUTA 3"},
        {"BELGRANO 450", ""},
        {"", ""},
        {"A s/n Nº 5", "A s/n"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(registry::Parte_Calle(c.direccion), c.calle) << c.direccion;
    }
}

TEST(LetraGeneroCargos, TheFirstRuleThatHoldsGivesTheLetter) {
    const struct {
        bool alta, cargos, sinCambios;
        const char* letra;
    } casos[] = {
        {true, true, true, "N"},   {true, false, true, "I"},  {false, true, true, "S"},
        {false, false, true, "S"}, {false, true, false, "D"}, {false, false, false, "R"},
    };
    for (const auto& c : casos) {
        // The three flags are printed as digits, so a failure on {false, true, false} is labelled
        // 010.
        EXPECT_EQ(registry::Letra_Genero_Cargos(c.alta, c.cargos, c.sinCambios), c.letra)
            << c.alta << c.cargos << c.sinCambios;
    }
}

// Reads the boxes back from a stored vehicle while the screen is open, and the work table after it
// closes. The frames matter as much as the texts: in a consultation the owner's data are disabled
// and the modify and delete buttons stand where Aceptar and Cancelar would be.
TEST_F(VehiculoTest, AConsultationLoadsTheVehicleItsOwnerAddressAndCoOwners) {
    Vehiculo_Guardado();
    Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
        EXPECT_EQ(f.Lbl_Cartel.Caption(), registry::kCartelConsultando);
        EXPECT_EQ(f.txtDominioNvo.Text(), "AAA111");
        EXPECT_EQ(f.Dcbo_Documentos.Text(), "C.U.I.T. 24");
        EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");
        EXPECT_EQ(f.Lbl_Desc_MarMod.Caption(), "EJEMPLAR SEDAN PRUEBA");
        // The four class boxes are checked as one text: type 4, subtype A, category 1, subcategory
        // 1 read together as 4A11. A value loaded into the wrong box changes the order and fails.
        EXPECT_EQ(f.txtXTipo.Text() + f.txtXSubTipo.Text() + f.txtXCategoria.Text() +
                      f.txtXSubCat.Text(),
                  "4A11");
        EXPECT_TRUE(f.chkTarifa_especial.Checked());
        EXPECT_EQ(f.DTP_fecha_presentacion.Value(), DateSerial(2025, 10, 5));
        EXPECT_EQ(f.fiscal.TxtCalle.Text(), "SAN MARTIN");
        EXPECT_EQ(f.fiscal.txtDireccion.Text(), "SAN MARTIN Nº 1234");
        EXPECT_EQ(f.fiscal.DCbo_Localidades.Text(), "MARVENTO");
        EXPECT_TRUE(f.fiscal.Chk_Provincia.Checked());
        EXPECT_EQ(f.fiscal.DCbo_Barrios.Text(), "CENTRO");
        // No postal address: the block's fixed values.
        EXPECT_FALSE(f.Chk_Domicilio_Postal.Checked());
        EXPECT_EQ(f.postal.txtCodPostal.Text(), "0");
        EXPECT_EQ(f.postal.txtDireccion.Text(), "");
        EXPECT_EQ(f.postal.txtNombreBarrio.Text(), "-");
        EXPECT_FALSE(f.Fra_datos_contribuyente.Enabled());
        EXPECT_TRUE(f.Fra_modificar_eliminar.Visible());
        EXPECT_FALSE(f.Fra_Aceptar_Cancelar.Visible());
    });
    // Opening the consultation copied the vehicle's two co-owners into the work table, and closing
    // the screen leaves them there.
    EXPECT_EQ(Contar("TmpCondominos", "Dominio = 'AAA111'"), 2);
}

// The argument true stores a postal address as well. Both address blocks have a control called
// Chk_Provincia, so the two are read side by side: unticked in the postal block and still ticked
// in the fiscal one, which fails if loading one address overwrites the box of the other.
TEST_F(VehiculoTest, AConsultedPostalAddressInAnotherProvinceShowsItsOwnProvinceBox) {
    Vehiculo_Guardado(true);
    Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
        EXPECT_TRUE(f.Chk_Domicilio_Postal.Checked());
        EXPECT_TRUE(f.postal.fra_domicilio.Visible());
        EXPECT_FALSE(f.postal.Chk_Provincia.Checked());
        EXPECT_TRUE(f.fiscal.Chk_Provincia.Checked());
        EXPECT_EQ(f.postal.TxtCalle.Text(), "AV. COLON");
        EXPECT_EQ(f.postal.txtDpto.Text(), "C");
    });
}

// The clerk's body runs only if the screen gets shown, so reaching it is itself the failure. The
// plate is looked up while opening, and the message takes the place of the screen.
TEST_F(VehiculoTest, AConsultationOfAPlateNotOnTheRollClosesWithItsMessage) {
    host.ExpectMessage(registry::kErrorBuscarDominio);
    Abrir(1, "ZZZ999", [](Frm_Adm_vehiculos2&) { ADD_FAILURE() << "the screen stayed open"; });
    EXPECT_EQ(host.Messages().back().title, "Quilvane");
}

// The plate is given in small letters with spaces around it and still matches AAA111, so it is
// normalised before the roll is searched. The refusal has to come before any clearing: the debt
// and address rows counted afterwards belong to the vehicle already registered.
TEST_F(VehiculoTest, ANewRegistrationOfAPlateOnTheRollClosesBeforeDeletingAnything) {
    Vehiculo_Guardado();
    host.ExpectMessage(registry::kYaRegistrado);
    Abrir(2, " aaa111 ", [](Frm_Adm_vehiculos2&) { ADD_FAILURE() << "the screen stayed open"; });
    EXPECT_EQ(Contar("RNADeuda"), 1);
    EXPECT_EQ(Contar("RNAUbicacion"), 1);
}

TEST_F(VehiculoTest, ANewRegistrationOpensDeletingNothingButTheWorkTable) {
    // Leftovers of an earlier entry for NUE001, an instalment, a fine marked T and both addresses,
    // plus rows of another plate. The work-table row belongs to OTR001 on purpose: opening a
    // registration empties that table whole, not just for the plate being entered.
    Db().ExecuteScript(R"(
        INSERT INTO RNADeuda (Dominio, Anio, Cuota) VALUES ('NUE001', 2025, 3);
        INSERT INTO RNADeuda (Dominio, Anio, Cuota, Marca_generacion)
            VALUES ('NUE001', 2025, 21, 'T');
        INSERT INTO RNAUbicacion (Dominio) VALUES ('NUE001');
        INSERT INTO RNAUbicacion_Postal (Dominio) VALUES ('NUE001');
        INSERT INTO RNADeuda (Dominio, Anio, Cuota) VALUES ('OTR001', 2025, 3);
        INSERT INTO TmpCondominos VALUES ('OTR001', 24, 1, 100, 1);
    )");
    Abrir(2, "nue001", [&](Frm_Adm_vehiculos2& f) {
        EXPECT_EQ(f.Lbl_Cartel.Caption(), registry::kCartelAgregando);
        EXPECT_EQ(f.txtDominioNvo.Text(), "NUE001");
        EXPECT_EQ(f.txtCodReg.Text(), "2");
        EXPECT_EQ(f.txtModanio.Text(), "2025");
        EXPECT_EQ(f.DTP_FechaAlta.Value(), kHoy);
        // The agent's postal code chose the capital.
        EXPECT_EQ(f.fiscal.txtCodPostal.Text(), "9000");
        EXPECT_EQ(f.fiscal.TxtCodLoc.Text(), "24");
        EXPECT_TRUE(f.Chk_Domicilio_Postal.Enabled());
        EXPECT_TRUE(f.Fra_Aceptar_Cancelar.Visible());
        // Cancelling a registration closes the screen, unlike cancelling a modification, which
        // goes back to the consultation. The option returns to 1 either way.
        ft::Click(f.Cmd_Cancelar);
        EXPECT_FALSE(f.IsVisible());
    });
    // Three debt rows, two of NUE001 and one of OTR001, and two addresses: what was there before
    // opening. The clearing of leftovers waits for a save, so an entry given up costs nothing.
    EXPECT_EQ(Contar("RNADeuda"), 3);
    EXPECT_EQ(Contar("RNAUbicacion") + Contar("RNAUbicacion_Postal"), 2);
    EXPECT_EQ(Contar("TmpCondominos"), 0);
    EXPECT_EQ(g().Opcion_Actual, 1);
}

// ---- The field rules ----

TEST_F(VehiculoTest, TheModelYearIsCheckedAgainstTheRegister) {
    // Register 1 takes model years up to 1977 and register 2 years from 1978, so the cases stand
    // on both sides of that border. 1899 is refused as a year before the register counts, and with
    // no register typed 1950 passes without comparison.
    const struct {
        const char* reg;
        const char* anio;
        const char* mensaje; // nullptr: none
    } casos[] = {
        {"1", "1899", registry::kAnioIncorrecto},
        {"1", "1977", nullptr},
        {"1", "1978", registry::kRegistroUno},
        {"2", "1977", registry::kRegistroDos},
        {"2", "1978", nullptr},
        {"", "1950", nullptr},
    };
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        for (const auto& c : casos) {
            if (c.mensaje) {
                // The message must be announced before the focus leaves the year box, since that
                // is the moment the check speaks.
                host.ExpectMessage(c.mensaje);
            }
            f.txtCodReg.SetText(c.reg);
            f.txtModanio.SetText("");
            // The year is typed after emptying the box, while the register is set directly. Moving
            // the focus to the engine number then runs the year's check, as it would for a clerk
            // tabbing on.
            ft::Type(f.txtModanio, c.anio);
            ft::Focus(f.txtNroMotor);
            // Verifying inside the loop ties a missing message to its own case instead of letting
            // it surface at the end of the test.
            EXPECT_TRUE(host.Verify()) << c.reg << " " << c.anio;
        }
        ft::Click(f.Cmd_Cancelar);
    });
}

// A refusal keeps the focus on the box with its text still there, turned to capitals. The
// old-plate box turns down ABC123 but accepts M0123456, a letter and seven digits; the new-plate
// box accepts ABC124. Which of the two controls is active after the attempted move is how the test
// tells refusal from acceptance.
TEST_F(VehiculoTest, PlateBoxesRefuseTextsOfTheWrongForm) {
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        host.ExpectMessage(registry::kDominioFormaIncorrecta);
        ft::Type(f.txtDominioVjo, "abc123"); // a current plate in the old-plate box
        ft::Focus(f.txtCodReg);
        EXPECT_EQ(f.ActiveControl(), &f.txtDominioVjo);
        EXPECT_EQ(f.txtDominioVjo.Text(), "ABC123");
        f.txtDominioVjo.SetText("M0123456");
        ft::Focus(f.txtCodReg);
        EXPECT_EQ(f.ActiveControl(), &f.txtCodReg);
        f.txtDominioNvo.SetText("");
        ft::Type(f.txtDominioNvo, "abc124");
        ft::Focus(f.txtCodReg);
        EXPECT_EQ(f.ActiveControl(), &f.txtCodReg);
        ft::Click(f.Cmd_Cancelar);
    });
}

TEST_F(VehiculoTest, TheMakeAndModelChooserFillsCodesDescriptionAndClass) {
    // The chooser's answer is prepared before the screen opens, because the click on
    // Cmd_elegir_MarMod waits for it. The class comes back with the make and model, so a clerk
    // does not type those four boxes.
    Chooser_Elige_Sedan();
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        ft::Click(f.Cmd_elegir_MarMod);
        EXPECT_EQ(f.txtCodMar.Text(), "101");
        EXPECT_EQ(f.txtCodMod.Text(), "1");
        EXPECT_EQ(f.Lbl_Desc_MarMod.Caption(), "EJEMPLAR SEDAN PRUEBA");
        EXPECT_EQ(f.txtXTipo.Text() + f.txtXSubTipo.Text() + f.txtXCategoria.Text() +
                      f.txtXSubCat.Text(),
                  "ABCD");
        ft::Click(f.Cmd_Cancelar);
    });
}

// ---- Aceptar: a registration ----

class AltaTest : public VehiculoTest {
protected:
    // Registers NUE001 as Completar_Alta enters it, with the answers the case expects.
    void Registrar(Date alta, Date presentacion,
                   const std::function<void(Frm_Adm_vehiculos2&)>& antes = {}) {
        // The common road of the registration tests. Entry comes first, then antes, so a case can
        // overwrite a box that Completar_Alta filled, then Aceptar. The messages a case expects
        // must be announced before calling this.
        Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
            Completar_Alta(f, alta, presentacion);
            if (antes) {
                antes(f);
            }
            ft::Click(f.Cmd_Aceptar);
            // The state is copied while the screen is still open, because f belongs to Abrir and
            // cannot be read after it returns.
            estado = {f.Lbl_Cartel.Caption(), g().Opcion_Actual,
                      f.Fra_modificar_eliminar.Visible()};
        });
    }
    struct Estado {
        std::string cartel;
        int opcion = 0;
        bool botonesConsulta = false;
    } estado;
};

TEST_F(AltaTest, ALateRegistrationWritesTheRollTheFineTheDebtAndOneJournalOfOneMoment) {
    // The seconds are part of the fixture of this test: 10:30:15 has to reappear unchanged in the
    // vehicle's journal and in the copies of its debt.
    clock.now = basic::DateTime(2025, 11, 14, 10, 30, 15);
    host.ExpectMessage("presentado mas de 30 días despues");
    host.ExpectMessage(registry::kDeudaGenerada);
    // From 1 October to 5 November there are 35 days, over the limit of 30, so the
    // late-presentation warning comes first and the notice of the generated debt second.
    Registrar(DateSerial(2025, 10, 1), DateSerial(2025, 11, 5));

    EXPECT_EQ(estado.cartel, registry::kCartelConsultando);
    EXPECT_EQ(estado.opcion, 1);
    EXPECT_TRUE(estado.botonesConsulta);
    // The warning is the first of the two messages, hence front. The text is compared whole here,
    // line break and final space included, because the announcement above names just a part of it.
    const auto& aviso = host.Messages().front();
    EXPECT_EQ(aviso.title, "Advertencia");
    EXPECT_EQ(aviso.text, "El vehículo ingresado ha sido presentado mas de 30 días despues de que "
                          "fuera facturado\r\n Se le imprimirá la multa por deberes Formales. ");
    EXPECT_EQ(recibos, std::vector<std::string>{"NUE001 con"});
    EXPECT_FALSE(g().Recibo_de_Generacion);

    const auto v = Filas("SELECT * FROM RNAVehiculos");
    ASSERT_EQ(v.rows.size(), 1U);
    EXPECT_EQ(v.Get(0, "Dominio").AsText(), "NUE001");
    EXPECT_EQ(v.Get(0, "CodDoc").AsInt64(), 24);
    EXPECT_EQ(v.Get(0, "NroDoc").AsInt64(), 20111222);
    EXPECT_EQ(v.Get(0, "CodEstado").AsText(), "A");
    EXPECT_EQ(v.Get(0, "FechaEst").AsDate(), Date());
    EXPECT_EQ(v.Get(0, "FechaAlt").AsDate(), DateSerial(2025, 10, 1));
    EXPECT_EQ(v.Get(0, "Fecha_Presentacion").AsDate(), DateSerial(2025, 11, 5));
    EXPECT_EQ(v.Get(0, "NroMotor").AsText(), "MOT-9");
    EXPECT_EQ(v.Get(0, "Nuevodom").AsText(), "");
    EXPECT_EQ(v.Get(0, "XTipo").AsText() + v.Get(0, "XSubCat").AsText(), "41");
    // The roll row holds 0 in CodRA while the journal row of the same save holds 7, checked
    // further down. The two columns are not interchangeable.
    EXPECT_EQ(v.Get(0, "CodRA").AsText(), "0");
    EXPECT_FALSE(v.Get(0, "Sin_Condominos").AsBool());
    EXPECT_EQ(Filas("SELECT nombre FROM RNAContribDG").Get(0, "nombre").AsText(), "PEREZ, JUAN");
    // A sole owner needs no co-owner row.
    EXPECT_EQ(Contar("Condominos"), 0);
    const auto u = Filas("SELECT * FROM RNAUbicacion");
    ASSERT_EQ(u.rows.size(), 1U);
    EXPECT_EQ(u.Get(0, "CodPostal").AsInt64(), 9000);
    EXPECT_EQ(u.Get(0, "codloc").AsInt64(), 24);
    EXPECT_EQ(u.Get(0, "CodCalle").AsInt64(), 12);
    EXPECT_EQ(u.Get(0, "CodBarrio").AsInt64(), 3);
    EXPECT_EQ(u.Get(0, "NroCalle").AsInt64(), 123);
    EXPECT_EQ(u.Get(0, "Direccion").AsText(), "SAN MARTIN Nº 123");
    EXPECT_EQ(u.Get(0, "NombreBarrio").AsText(), "CENTRO");
    EXPECT_EQ(Contar("RNAUbicacion_Postal"), 0);

    // The fine: due 15 days after the presentation, printed and brought to the front.
    const auto multa = Filas("SELECT * FROM RNADeuda WHERE Cuota >= 21");
    ASSERT_EQ(multa.rows.size(), 1U);
    EXPECT_EQ(multa.Get(0, "Cuota").AsInt64(), 21);
    EXPECT_EQ(multa.Get(0, "FechaVto1").AsDate(), DateSerial(2025, 11, 20));
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown.front().title, engine::kTituloMulta);
    EXPECT_EQ(viewer.broughtToFront, std::vector<reports::WindowHandle>{viewer.shown[0].handle});
    // Instalments are numbered up to 6 and fines from 21, so Cuota alone separates them. The count
    // is taken from the table and reused below rather than fixed, and must be above zero or the
    // comparison with the journal would be empty.
    const long cuotas = Contar("RNADeuda", "Cuota <= 6");
    EXPECT_GT(cuotas, 0);

    // One journal row, the debt copies, all with the same date and time.
    const auto ops = Filas("SELECT * FROM RNAOperaciones_Vehiculos");
    ASSERT_EQ(ops.rows.size(), 1U);
    EXPECT_EQ(ops.Get(0, "CodMov").AsText(), "A");
    EXPECT_EQ(ops.Get(0, "Genero_cargos").AsText(), "N");
    EXPECT_EQ(ops.Get(0, "nombre").AsText(), "PEREZ, JUAN");
    EXPECT_EQ(ops.Get(0, "CodRA").AsText(), "7");
    EXPECT_EQ(ops.Get(0, "CodCalle").AsInt64(), 12);
    EXPECT_TRUE(ops.Get(0, "Piso").IsNull());
    EXPECT_FALSE(ops.Get(0, "Con_dom_postal").AsBool());
    EXPECT_EQ(ops.Get(0, "Fecha").AsDate(), kHoy);
    // A time of day is a date with day zero, which is stored as 1899-12-30. That is why the query
    // below looks for that day together with 10:30:15.
    EXPECT_EQ(ops.Get(0, "hora").AsDate(), basic::TimeSerial(10, 30, 15));
    // The journal copies the instalments and also the fine, because this same operation created
    // it: hence one more than cuotas.
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'A'"), cuotas + 1);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "Fecha = '2025-11-14 00:00:00' AND "
                                             "hora = '1899-12-30 10:30:15'"),
              cuotas + 1);
    EXPECT_FALSE(host.Busy());
}

// The receipt of the registration writes the interest date into the overdue instalments and into
// their copies in the registration's journal: the daily file reports them with that date, as it
// always has, whether the receipt is printed right after the save or later, from the receipt
// screen, after the clerk left the one the save opened.
class ReciboDeAltaTest : public AltaTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReciboDeAltaTest, ThePrintedReceiptsInterestDateReachesTheDailyFilesDebtLines) {
    const bool alMomento = GetParam();
    // This test opens the actual receipt screen, not the fixture's substitute, so it supplies a
    // postal code, its province and, just below, an interest rate for each month of 2025.
    Db().ExecuteScript(R"(
        INSERT INTO CODPOSTAL (CodLoc, CodSubLoc, CodProv) VALUES (9000, 0, 4);
        INSERT INTO Provincias (CodProv, Nombre) VALUES (4, 'LA ORVEL');
    )");
    for (int mes = 1; mes <= 12; ++mes) {
        Db().Execute("INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (2025, ?, 3, 30)", {mes});
    }
    // Replaces the factory the vehicle screen uses to open the receipt after a save. It has to be
    // set before Registrar builds that screen.
    fabricaRecibo = [](core::Program& p) {
        return std::make_unique<collection::Frm_re_impresion_recibo>(p);
    };
    host.WhenShown("Frm_re_impresion_recibo", [&](forms::Form& form) {
        // The save must be finished by the time the receipt appears: a transaction still open here
        // would stay open for as long as the clerk looked at the screen.
        EXPECT_EQ(Db().TransactionLevel(), 0);
        auto& recibo = dynamic_cast<collection::Frm_re_impresion_recibo&>(form);
        // The parameter chooses between printing in the screen the save opened and leaving it
        // unprinted, in which case the second screen below does the printing.
        ft::Click(alMomento ? recibo.Cmd_re_impresion : recibo.Cmd_Salir);
    });
    host.OnMessage = [&](const auto&) { EXPECT_EQ(Db().TransactionLevel(), 0); };
    clock.now = basic::DateTime(2025, 11, 14, 10, 30, 15);
    host.ExpectMessage("presentado mas de 30 días despues");
    host.ExpectMessage(registry::kDeudaGenerada);
    Registrar(DateSerial(2025, 3, 1), DateSerial(2025, 11, 5));
    if (!alMomento) {
        // Leaving without printing has written no interest date, so the dates found later can come
        // only from the second screen.
        EXPECT_EQ(Contar("RNADeuda", "FechaPago IS NOT NULL"), 0);
        collection::Frm_re_impresion_recibo pantalla(program());
        host.WhenShown("Frm_re_impresion_recibo", [&](forms::Form&) {
            ft::Click(pantalla.Cmd_re_impresion);
            ft::Click(pantalla.Cmd_Salir);
        });
        pantalla.ShowModal();
    }
    // Two documents were shown: the fine, printed by the save itself, and then the receipt.
    ASSERT_EQ(viewer.shown.size(), 2U);
    EXPECT_EQ(viewer.shown[1].title, engine::kTituloRecibo);

    // The text table is emptied before the daily file is prepared, so the lines read back belong
    // to this run alone. The period given next covers the whole of today, from midnight to
    // 23:59:59, and so includes the journal rows of 10:30:15.
    ASSERT_TRUE(diskettes::Reiniciar_Tmp_Texto(program()));
    diskettes::Preparar_Novedades(program(), {kHoy, Date(), kHoy, basic::TimeSerial(23, 59, 59)},
                                  kHoy, Date(), data::Value(55));
    std::string deuda;
    for (const std::string& linea : diskettes::Lineas_Preparadas(program())) {
        // The debt lines are those starting with 2@; the file's other lines are left out of the
        // comparison.
        if (linea.rfind("2@", 0) == 0) {
            deuda += linea + "\n";
        }
    }
    // The last field is the interest date. Instalments 2 to 5 have their second due date behind
    // them on 14/11 and carry it. Instalment 6 passed its first date, 10/11, but its second is
    // 17/11, so it does not count as overdue and the field stays empty, as it does for the fine
    // due on 20/11.
    EXPECT_EQ(deuda,
              "2@14/11/2025@10:30:15@A@NUE001@2025@2@100@31/03/2025@14/04/2025@A@14/11/2025@\n"
              "2@14/11/2025@10:30:15@A@NUE001@2025@3@200@10/05/2025@17/05/2025@A@14/11/2025@\n"
              "2@14/11/2025@10:30:15@A@NUE001@2025@4@200@10/07/2025@17/07/2025@A@14/11/2025@\n"
              "2@14/11/2025@10:30:15@A@NUE001@2025@5@200@10/09/2025@17/09/2025@A@14/11/2025@\n"
              "2@14/11/2025@10:30:15@A@NUE001@2025@6@200@10/11/2025@17/11/2025@A@@\n"
              "2@14/11/2025@10:30:15@A@NUE001@2025@21@150,5@20/11/2025@20/11/2025@A@@\n");
}

INSTANTIATE_TEST_SUITE_P(Recibo, ReciboDeAltaTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "AlMomento" : "MasTarde");
                         });

// From 1 to 31 March are exactly 30 days. The fine needs more than 30, so there is no warning to
// announce, no fine row and no printout. One day more would change all three.
TEST_F(AltaTest, ThirtyDaysAfterTheRegistrationIsStillOnTime) {
    host.ExpectMessage(registry::kDeudaGenerada);
    Registrar(DateSerial(2025, 3, 1), DateSerial(2025, 3, 31));
    EXPECT_EQ(Contar("RNADeuda", "Cuota >= 21"), 0);
    EXPECT_TRUE(viewer.shown.empty());
}

// Cancelar of a modification shows the stored record again: the new postal code and the floor
// left empty at the registration show empty, as they did, and a later Aceptar keeps them so.
TEST_F(AltaTest, CancelarShowsTheBoxesLeftEmptyEmpty) {
    host.ExpectMessage(registry::kDeudaGenerada);
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        Completar_Alta(f, DateSerial(2025, 3, 1), DateSerial(2025, 3, 31));
        ft::Click(f.Cmd_Aceptar);
        // These two checks fix the starting point: the boxes are empty after the save, so finding
        // them empty after Cancelar means they were restored, not cleared.
        ASSERT_EQ(f.fiscal.txtCodPosNuevo.Text(), "");
        ASSERT_EQ(f.fiscal.txtPiso.Text(), "");
        host.ExpectMessage("La modificación está habilitada", forms::MsgBoxResult::Yes);
        ft::Click(f.Cmd_Modificar);
        ft::Click(f.Cmd_Cancelar);
        EXPECT_EQ(f.fiscal.txtCodPosNuevo.Text(), "");
        EXPECT_EQ(f.fiscal.txtPiso.Text(), "");
    });
}

// The office worked until 18:00 and left the program open; at 08:00 the next day a registration
// is stored with no refusal and journaled on the new day. The same after a restart at 08:05.
TEST_F(AltaTest, ARegistrationTheMorningAfterIsNotRefused) {
    // The first case runs on from the 14th to the 15th with the program open, the second from the
    // 16th to the 17th with a restart. Separate days and plates keep the second from meeting the
    // first one's rows, except for the owner, whom both share.
    const struct {
        const char* nombre;
        bool reinicio;
        int dia; // the day of November 2025 the office worked until 18:00
        int minuto;
        const char* dominio;
    } casos[] = {{"abierto", false, 14, 0, "NUE001"}, {"reinicio", true, 16, 5, "NUE002"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        host.ClearMessages();
        clock.now = basic::DateTime(2025, 11, c.dia, 18, 0, 0);
        // Asking for the time at 18:00 makes the program note it. The next reading, 08:00, is an
        // earlier hour on a later day, so a comparison of hours without the day would take it for
        // a clock set back.
        core::Hora_Actual(program());
        clock.now = basic::DateTime(2025, 11, c.dia + 1, 8, c.minuto, 0);
        if (c.reinicio) {
            // The clock's part of a start.
            g().Iniciando = true;
            // Iniciando is raised just around the clock's start and lowered again, so the save
            // that follows runs as in a program already started.
            program().Reloj().Iniciar();
            g().Iniciando = false;
        }
        if (c.reinicio) {
            host.ExpectMessage("ya se encuentra registrado"); // stored by the first registration
        }
        host.ExpectMessage(registry::kDeudaGenerada);
        Abrir(2, c.dominio, [&](Frm_Adm_vehiculos2& f) {
            Completar_Alta(f, DateSerial(2025, 10, 20), DateSerial(2025, 11, 5));
            f.txtNombre.SetText("PEREZ, JUAN");
            ft::Click(f.Cmd_Aceptar);
        });
        const auto diario = Filas("SELECT Fecha, hora FROM RNAOperaciones_Vehiculos WHERE "
                                  "Dominio = '" +
                                  std::string(c.dominio) + "'");
        ASSERT_EQ(diario.rows.size(), 1U);
        // The journal must carry the new day and the morning's time; a clock held at the last
        // noted moment would give the day before at 18:00.
        EXPECT_EQ(diario.Get(0, "Fecha").AsDate(), DateSerial(2025, 11, c.dia + 1));
        EXPECT_EQ(diario.Get(0, "hora").AsDate(), basic::TimeSerial(8, c.minuto, 0));
    }
}

TEST_F(AltaTest, AnUnifiedDebtYearIsRefusedAndTheFineStays) {
    for (const char* codigo13 : {"", "1995"}) {
        SCOPED_TRACE(codigo13);
        for (const char* tabla :
             {"RNAVehiculos", "RNAContribDG", "RNADeuda", "RNAOperaciones_Vehiculos"}) {
            // Both turns register the same plate, so the rows of the first are removed or the
            // second would be refused as already registered.
            Db().Execute(std::string("DELETE FROM ") + tabla);
        }
        Db().Execute("DELETE FROM RNAOperaciones_Deuda");
        // With a value in codigo13, parameter 13 is stored as 1995 and the year before it, 1994,
        // is tried. Without one no row is added and 1993 is tried, so the refusal does not depend
        // on the parameter being present.
        const int anio = *codigo13 ? 1994 : 1993;
        if (*codigo13) {
            Db().Execute("INSERT INTO Parametros VALUES (13, 'E', ?, 'Deuda unificada')",
                         {codigo13});
        }
        host.ExpectMessage("presentado mas de 30");
        host.ExpectMessage("incluyen deudas unificadas");
        Registrar(DateSerial(anio, 3, 1), DateSerial(anio, 5, 1));
        EXPECT_EQ(host.Messages().back().title, "No se puede Generar la deuda");
        EXPECT_TRUE(g().Error_Generacion_Deuda);
        // The refusal concerns the instalments, not the registration: the vehicle and its fine
        // stay, no instalment is written and no receipt opens. The journal letter is I, a
        // registration without generated charges, even though a fine exists.
        EXPECT_EQ(Contar("RNADeuda", "Cuota >= 21"), 1);
        EXPECT_EQ(Contar("RNADeuda", "Cuota <= 6"), 0);
        EXPECT_TRUE(recibos.empty());
        const auto ops = Filas("SELECT Genero_cargos FROM RNAOperaciones_Vehiculos");
        EXPECT_EQ(ops.Get(0, "Genero_cargos").AsText(), "I");
        // The fine was generated by this operation: it is journaled.
        EXPECT_EQ(Contar("RNAOperaciones_Deuda", "Cuota = 21"), 1);
        host.ClearMessages();
    }
}

TEST_F(AltaTest, NoDebtForASpecialTariffOrTheOldRegisterTakesBackTheFineOfThisOperation) {
    // Each case changes one box after the normal entry, through the antes step of Registrar, and
    // names the part of the message that explains why no debt is generated.
    const struct {
        const char* nombre;
        std::function<void(Frm_Adm_vehiculos2&)> entrada;
        const char* mensaje;
    } casos[] = {
        {"tarifa especial", [](Frm_Adm_vehiculos2& f) { f.chkTarifa_especial.SetValue(1); },
         "tarifa especial"},
        {"registro 1", [](Frm_Adm_vehiculos2& f) { f.txtCodReg.SetText("1"); }, "Reg = 1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* tabla :
             {"RNAVehiculos", "RNAContribDG", "RNAOperaciones_Vehiculos", "RNAOperaciones_Deuda"}) {
            Db().Execute(std::string("DELETE FROM ") + tabla);
        }
        host.ExpectMessage("presentado mas de 30");
        host.ExpectMessage(c.mensaje);
        // From 1 September to 1 November are 61 days, so the fine is created and printed before
        // the generation finds that this vehicle gets no debt.
        Registrar(DateSerial(2025, 9, 1), DateSerial(2025, 11, 1), c.entrada);
        EXPECT_EQ(host.Messages().back().title, "Generación de deuda");
        EXPECT_EQ(viewer.shown.size(), 1U); // the fine was printed, then taken back
        EXPECT_EQ(Contar("RNADeuda"), 0);
        const auto ops = Filas("SELECT Genero_cargos FROM RNAOperaciones_Vehiculos");
        EXPECT_EQ(ops.Get(0, "Genero_cargos").AsText(), "I");
        // The fine is gone by the time the journal is written, so it is not copied there. This is
        // the contrast with the unified-debt case, where the fine stays and is journaled.
        EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
        EXPECT_TRUE(recibos.empty());
        viewer.shown.clear();
        host.ClearMessages();
    }
}

TEST_F(AltaTest, AFailedRollWriteLeavesNothingAndKeepsTheEntry) {
    // The trigger makes the database refuse the address row, which is written after the vehicle's.
    // Rows already inserted in the same save must therefore be undone, not merely left unwritten.
    // The dates are four days apart, so no warning comes first.
    Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON RNAUbicacion "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    host.ExpectMessage("disco lleno");
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        Completar_Alta(f, DateSerial(2025, 11, 1), DateSerial(2025, 11, 5));
        ft::Click(f.Cmd_Aceptar);
        // After the failure the screen is still in registration mode with its entry and its
        // Aceptar button, so the clerk can try again without typing anew.
        EXPECT_EQ(g().Opcion_Actual, 2);
        EXPECT_TRUE(f.Fra_Aceptar_Cancelar.Visible());
        EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");
        ft::Click(f.Cmd_Cancelar);
    });
    for (const char* tabla : {"RNAVehiculos", "RNAContribDG", "Condominos", "RNAUbicacion",
                              "RNADeuda", "RNAOperaciones_Vehiculos"}) {
        EXPECT_EQ(Contar(tabla), 0) << tabla;
    }
    EXPECT_FALSE(host.Busy());
}

// A registration stands or falls whole: a failure at any of its writes leaves every table as it
// was before Aceptar, shows its message and keeps the entry; no box shows while writing.
TEST_F(AltaTest, AFailureAtAnyWriteOfTheRegistrationLeavesEveryTableAsItWas) {
    // The owner is already on the register, which brings a message while entering, and an
    // instalment of 2024 is left over so that the case failing on its deletion has a row to fail
    // on.
    Db().ExecuteScript(R"(
        INSERT INTO RNAContribDG VALUES (24, 20111222, 'PEREZ, JUAN');
        INSERT INTO RNADeuda (Dominio, Anio, Cuota) VALUES ('NUE001', 2024, 3);
    )");
    // Runs for each message shown, and checks that no transaction is open behind it: the warnings
    // must come before the writes and the error after they have been undone.
    host.OnMessage = [&](const auto&) { EXPECT_EQ(Db().TransactionLevel(), 0); };
    const struct {
        const char* falla; // nullptr: the program stops before the save's commit
        bool tarifaEspecial;
        bool titularNuevo = false; // the owner is not on the register yet
    } casos[] = {
        {"INSERT ON RNAVehiculos", false},
        {"INSERT ON RNAUbicacion", false},
        {"INSERT ON RNAUbicacion_Postal", false},
        {"DELETE ON RNADeuda WHEN OLD.Anio = 2024", false}, // what an earlier entry left
        {"INSERT ON RNADeuda WHEN NEW.Cuota >= 21", false}, // the fine
        {"INSERT ON Tmp_Multa", false},                     // the fine's printout
        {"INSERT ON RNADeuda WHEN NEW.Cuota <= 6", false},  // the instalments
        {"DELETE ON RNADeuda WHEN OLD.Cuota >= 21", true},  // the fine taken back
        {"INSERT ON RNAOperaciones_Vehiculos", false},
        {"INSERT ON RNAOperaciones_Deuda", false},
        {"UPDATE ON Parametros", false, true},   // the clock's stamp
        {"INSERT ON RNAVehiculos", false, true}, // a new owner is not left behind
        {"INSERT ON RNAOperaciones_Deuda", false, true},
        {nullptr, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falla != nullptr ? c.falla : "parada");
        if (c.titularNuevo) {
            // This deletion is not undone for later turns. It works because the cases with a new
            // owner are the last four; one placed after them without titularNuevo would wait for a
            // message that does not come.
            Db().Execute("DELETE FROM RNAContribDG");
        } else {
            host.ExpectMessage(registry::kContribuyenteRegistrado);
        }
        host.ExpectMessage("presentado mas de 30");
        if (c.tarifaEspecial) {
            host.ExpectMessage("tarifa especial");
        }
        host.ExpectMessage(c.falla != nullptr ? "disco lleno" : "Error");
        Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
            Completar_Alta(f, DateSerial(2025, 10, 1), DateSerial(2025, 11, 5));
            f.txtNombre.SetText("PEREZ, JUAN"); // the register's name, already shown
            f.chkTarifa_especial.SetValue(c.tarifaEspecial ? 1 : 0);
            ft::SelectTab(f.Tabs_Vehiculos, 3);
            // Ticking the postal address makes the save write RNAUbicacion_Postal too; otherwise
            // the trigger on that table would not be reached.
            ft::Click(f.Chk_Domicilio_Postal);
            // The dump is taken after the entry and right before Aceptar, so changes made by
            // opening and filling the screen do not count as traces of the failed save.
            const std::string antes = Volcado();
            {
                // The inner block bounds the life of parada: it is destroyed before the tables are
                // dumped again, so the comparison and the Cancelar that follow run without the
                // induced failure.
                const auto parada = testsupport::Fallar_o_Detener(
                    Db(),
                    c.falla != nullptr ? (std::string("BEFORE ") + c.falla).c_str() : nullptr);
                ft::Click(f.Cmd_Aceptar);
            }
            EXPECT_EQ(Volcado(), antes);
            EXPECT_EQ(g().Opcion_Actual, 2);
            EXPECT_TRUE(f.Fra_Aceptar_Cancelar.Visible());
            EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");
            EXPECT_FALSE(host.Busy());
            ft::Click(f.Cmd_Cancelar);
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_TRUE(recibos.empty());
        // IF EXISTS covers the case without a trigger, where there may be nothing to drop. A
        // trigger left behind would make the next turn fail at the wrong write.
        Db().Execute("DROP TRIGGER IF EXISTS falla");
    }
}

// A registration at Aceptar is one commit: the owner's row, the co-owner rules' rows, the roll,
// the fine, the debt, the journal and the clock's stamp. The moment is read once at Aceptar: a
// clock set back a day while the late-presentation warning is up changes nothing of the save,
// whose rows all carry that moment.
TEST_F(AltaTest, ARegistrationIsOneCommitWithTheMomentReadAtAceptar) {
    // The moment is kept aside before the clock moves; the expectations below are measured against
    // it, not against clock.now, which by then reads a day earlier.
    const Date ahora = clock.now;
    // The warning is recognised by its title and comes between Aceptar and the writes. Any later
    // reading of the clock during the save would pick up the day before and show in the journal or
    // in the stamp.
    host.OnMessage = [&](const forms::ScriptedHost::Message& m) {
        if (m.title == "Advertencia") {
            clock.now = basic::DateAdd("d", -1, ahora);
        }
    };
    host.ExpectMessage("presentado mas de 30 días despues");
    host.ExpectMessage(registry::kDeudaGenerada);
    std::optional<testsupport::Commits> commits;
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        Completar_Alta(f, DateSerial(2025, 10, 1), DateSerial(2025, 11, 5));
        f.txtNombre.SetText("PEREZ, JUAN");
        // Counting starts after the entry, so commits made while opening and filling the screen
        // are left out, and it stops while the screen is still open. The optional is what allows
        // both ends to be placed inside the clerk.
        commits.emplace(Db());
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(commits->Hechos(), 1);
        commits.reset();
        EXPECT_EQ(g().Opcion_Actual, 1);
    });
    EXPECT_EQ(Contar("RNAVehiculos"), 1);
    EXPECT_EQ(Contar("RNAContribDG", "NroDoc = 20111222"), 1);
    EXPECT_EQ(Contar("RNADeuda", "Cuota >= 21"), 1);
    EXPECT_EQ(Contar("RNAOperaciones_Vehiculos",
                     "Fecha = '" + basic::Format(ahora.DatePart(), "yyyy-mm-dd") + " 00:00:00'"),
              1);
    // Parameter 14 is the clock's stamp and holds the time alone. It is compared with the moment
    // of Aceptar to show that it was written by the same save as the journal.
    EXPECT_EQ(
        Filas("SELECT Valor FROM Parametros WHERE CodParametro = 14").Get(0, "Valor").AsText(),
        basic::Format(ahora, "hh:mm:ss"));
    EXPECT_EQ(recibos, std::vector<std::string>{"NUE001 con"});
}

// What the fine and the generation find wrong while writing is said after the writes, in the
// order it was found; the registration stands without them.
TEST_F(AltaTest, TheFineAndTheGenerationSpeakAfterTheWritesInTheirOrder) {
    // An amount that is not a number keeps the fine from being computed. The year 2024 used below
    // has no due dates either, so one registration meets both problems and their order can be
    // seen.
    Db().Execute("UPDATE Parametros SET Valor = 'doce' WHERE CodParametro = 2");
    host.OnMessage = [&](const auto&) { EXPECT_EQ(Db().TransactionLevel(), 0); };
    host.ExpectMessage("presentado mas de 30");
    host.ExpectMessage("El monto de la multa (parámetro 2) no es un importe válido");
    host.ExpectMessage("No se encontraron vencimientos, no se ha generado la deuda");
    // Presented 61 days later, so the fine is attempted. Neither it nor the instalments can be
    // made, yet the roll row is written and the journal letter is I, for a registration without
    // charges.
    Registrar(DateSerial(2024, 3, 1), DateSerial(2024, 5, 1));
    EXPECT_TRUE(host.Verify());
    EXPECT_EQ(estado.opcion, 1);
    EXPECT_EQ(Contar("RNAVehiculos"), 1);
    EXPECT_EQ(Contar("RNADeuda"), 0);
    EXPECT_TRUE(viewer.shown.empty());
    EXPECT_EQ(Filas("SELECT Genero_cargos FROM RNAOperaciones_Vehiculos")
                  .Get(0, "Genero_cargos")
                  .AsText(),
              "I");
}

TEST_F(AltaTest, TheSaveClearsWhatAnEarlierEntryLeftButATransfersOrDeregistrationsFine) {
    // Marks A, T and B and a row with no mark are set side by side for the plate being registered,
    // with an ordinary instalment. OTR001 has a fine marked A to show that the clearing looks at
    // the plate as well as at the mark.
    Db().ExecuteScript(R"(
        INSERT INTO RNADeuda (Dominio, Anio, Cuota) VALUES ('NUE001', 2024, 3);
        INSERT INTO RNADeuda (Dominio, Anio, Cuota, Marca_generacion) VALUES
            ('NUE001', 2024, 21, 'A'), ('NUE001', 2024, 22, 'T'), ('NUE001', 2024, 23, 'B'),
            ('NUE001', 2024, 24, NULL), ('OTR001', 2024, 21, 'A');
        INSERT INTO RNAUbicacion (Dominio, Direccion) VALUES ('NUE001', 'VIEJA 1');
        INSERT INTO RNAUbicacion_Postal (Dominio) VALUES ('NUE001');
    )");
    // Puts what is left into one text: plate and number of the 2024 debt rows, then two digits
    // counting the old address and the postal address. A final 11 means both are still there and
    // 00 that both are gone.
    auto restos = [&] {
        const auto r = Filas("SELECT Dominio, Cuota FROM RNADeuda WHERE Anio = 2024 "
                             "ORDER BY Dominio, Cuota");
        std::string texto;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            texto += r.Get(i, "Dominio").AsText() + ":" + r.Get(i, "Cuota").AsText() + " ";
        }
        return texto + std::to_string(Contar("RNAUbicacion", "Direccion = 'VIEJA 1'")) +
               std::to_string(Contar("RNAUbicacion_Postal"));
    };
    const std::string todo = "NUE001:3 NUE001:21 NUE001:22 NUE001:23 NUE001:24 OTR001:21 11";

    // A save that fails takes nothing away.
    Db().Execute("CREATE TRIGGER falla BEFORE INSERT ON RNAVehiculos "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    host.ExpectMessage("disco lleno");
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        Completar_Alta(f, DateSerial(2025, 11, 1), DateSerial(2025, 11, 5));
        // Filling in the screen has removed nothing; the leftovers are cleared by Aceptar, inside
        // the save.
        EXPECT_EQ(restos(), todo);
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(restos(), todo);

    // Nor does it leave the new owner behind: the retry finds him unregistered.
    EXPECT_EQ(Contar("RNAContribDG"), 0);
    Db().Execute("DROP TRIGGER falla");
    host.ExpectMessage(registry::kDeudaGenerada);
    Registrar(DateSerial(2025, 11, 1), DateSerial(2025, 11, 5));
    // Instalment 3, the fine marked A and the unmarked fine are gone with both old addresses. The
    // fines marked T and B stay, and so does the other plate's. The new debt does not appear in
    // this text because it is not of 2024.
    EXPECT_EQ(restos(), "NUE001:22 NUE001:23 OTR001:21 00");
    EXPECT_EQ(Contar("RNAUbicacion", "Dominio = 'NUE001'"), 1);
}

TEST_F(AltaTest, ARetypedPlateGetsThePlateEntrysChecksAndARefusalWritesNothing) {
    Vehiculo("AAA111");
    Vehiculo("BBB222", "C0123456"); // a vehicle with another plate
    Vehiculo("BAJ001", "", "V");    // deregistered
    // An old-style plate missing from the roll gets two sentences in one box, joined by a line
    // break. The literal is built here so that the whole text can be compared.
    const std::string viejo =
        std::string(registry::kNoRegistrado) + "\r\n" + registry::kDeberiaSerNuevo;
    // The plate is typed over after a valid entry, so the check made on opening no longer covers
    // it. AB12 has no plate's form, aaa111 matches despite its space and small letters, C0123456
    // is the other plate of BBB222, BAJ001 is deregistered, and X 123456 is old-style but not on
    // the roll.
    const struct {
        const char* dominio;
        std::string mensaje;
        const char* titulo;
    } casos[] = {
        {"AB12", registry::kDominioSinForma, "Error"},
        {" aaa111", registry::kYaRegistrado, "error"},
        {"C0123456", registry::kYaRegistrado, "error"},
        {"BAJ001", registry::kDadoDeBaja, "Dominio dado de baja"},
        {"X 123456", viejo, "Dominio incorrecto"},
    };
    // Adds up the rows of the eight tables a registration could write, so a single number taken
    // before and after shows whether something was left behind. The baseline is read after the
    // three vehicles above are stored.
    auto filas = [&] {
        long n = 0;
        for (const char* tabla :
             {"RNAVehiculos", "RNAContribDG", "Condominos", "RNAUbicacion", "RNADeuda",
              "RNAOperaciones_Vehiculos", "RNAOperaciones_Deuda", "Operaciones_Condominos"}) {
            n += Contar(tabla);
        }
        return n;
    };
    const long antes = filas();
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        Completar_Alta(f, DateSerial(2025, 11, 1), DateSerial(2025, 11, 5));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.dominio);
            f.txtDominioNvo.SetText(c.dominio);
            host.ExpectMessage(c.mensaje);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(host.Verify());
            EXPECT_EQ(host.Messages().back().text, c.mensaje);
            EXPECT_EQ(host.Messages().back().title, c.titulo);
            // The refused text stays as typed, leading space included: normalising is for the
            // comparison and does not rewrite the box on a refusal.
            EXPECT_EQ(f.txtDominioNvo.Text(), c.dominio);
            EXPECT_EQ(g().Opcion_Actual, 2);
            EXPECT_TRUE(f.Fra_Aceptar_Cancelar.Visible());
            EXPECT_FALSE(host.Busy());
        }
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(filas(), antes);
}

TEST_F(AltaTest, AnOldPlateThatTheRollAnswersToIsRefusedAndAFreeOneIsStored) {
    // The old plate can be taken in three ways: as the main plate of a vehicle, as the second
    // plate of another, or by a deregistered one. The first two get the same message; the third
    // has its own, with an information icon instead of a critical one.
    Vehiculo("C1111111");
    Vehiculo("BBB222", "C2222222");
    Vehiculo("C3333333", "", "V");
    const struct {
        const char* viejo;
        const char* mensaje;
        const char* titulo;
        forms::MsgBoxIcon icono;
    } rechazados[] = {
        {"C1111111", registry::kYaRegistrado, "error", forms::MsgBoxIcon::Critical},
        {"C2222222", registry::kYaRegistrado, "error", forms::MsgBoxIcon::Critical},
        {"C3333333", registry::kDadoDeBaja, "Dominio dado de baja", forms::MsgBoxIcon::Information},
    };
    auto filas = [&] {
        long n = 0;
        for (const char* tabla :
             {"RNAVehiculos", "Condominos", "RNAUbicacion", "RNADeuda", "RNAOperaciones_Vehiculos",
              "RNAOperaciones_Deuda", "Operaciones_Condominos"}) {
            n += Contar(tabla);
        }
        return n;
    };
    const long antes = filas();
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        Completar_Alta(f, DateSerial(2025, 11, 1), DateSerial(2025, 11, 5));
        for (const auto& c : rechazados) {
            SCOPED_TRACE(c.viejo);
            f.txtDominioVjo.SetText(c.viejo);
            host.ExpectMessage(c.mensaje);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_TRUE(host.Verify());
            EXPECT_EQ(host.Messages().back().title, c.titulo);
            EXPECT_EQ(host.Messages().back().icon, c.icono);
            // The focus goes to the old-plate box and not to the new one, since that is the entry
            // to be corrected.
            EXPECT_EQ(f.ActiveControl(), &f.txtDominioVjo);
            EXPECT_EQ(f.txtDominioVjo.Text(), c.viejo);
            EXPECT_EQ(g().Opcion_Actual, 2);
            EXPECT_FALSE(host.Busy());
            EXPECT_EQ(filas(), antes);
        }
        // The same entry, refused three times, is accepted once the old plate is free, so the
        // refusals left no state behind that blocks a later save.
        f.txtDominioVjo.SetText("C4444444");
        host.ExpectMessage(registry::kDeudaGenerada);
        ft::Click(f.Cmd_Aceptar);
    });
    // The old plate is stored in the column Nuevodom, in the roll and in the journal alike, while
    // Dominio holds the new one.
    EXPECT_EQ(Contar("RNAVehiculos", "Dominio = 'NUE001' AND Nuevodom = 'C4444444'"), 1);
    EXPECT_EQ(Contar("RNAOperaciones_Vehiculos", "Nuevodom = 'C4444444'"), 1);
}

// ---- Aceptar: the checks ----

TEST_F(VehiculoTest, TheChecksRunInTheirOrderAndARefusalKeepsTheEntry) {
    // One long entry is corrected step by step without leaving the screen, because the subject is
    // how the checks follow one another. Verify after each Aceptar confirms that exactly the
    // announced boxes came, so a check that speaks too early or twice is caught at its own step.
    Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
        Completar_Alta(f, DateSerial(2025, 5, 10), DateSerial(2025, 5, 2));
        f.txtNroMotor.SetText("");

        // No document type and a registration date after today: only the first group's first
        // failure, and the date-order question all the same.
        f.Dcbo_Documentos.SetBoundText("");
        f.DTP_FechaAlta.SetValue(DateSerial(2025, 12, 1));
        host.ExpectMessage("El Tipo de documento no puede ser vacio ni incorrecto");
        host.ExpectMessage("La fecha de alta ingresada es mayor", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
        // An empty engine number is not refused: Aceptar turns it into 0, even though the same
        // click ends in a refusal.
        EXPECT_EQ(f.txtNroMotor.Text(), "0");
        // Answering No puts the focus on the registration date, and not on the document type whose
        // error came first.
        EXPECT_EQ(f.ActiveControl(), &f.DTP_FechaAlta);
        EXPECT_TRUE(host.Verify());

        // 10/05 presented 02/05: the question, Yes goes on to the next check.
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        ft::Choose(f.Dcbo_Documentos, "C.U.I.T. 24");
        f.DTP_FechaAlta.SetValue(DateSerial(2025, 5, 10));
        f.txtNombre.SetText("");
        host.ExpectMessage("La fecha de alta ingresada es mayor", MsgBoxResult::Yes);
        host.ExpectMessage("El Nombre no puede ser vacio");
        ft::Click(f.Cmd_Aceptar);
        // The question is the last message but one, because the empty name is reported after it.
        EXPECT_EQ(host.Messages()[host.Messages().size() - 2].title, "Fechas");
        EXPECT_EQ(f.ActiveControl(), &f.txtNombre);
        EXPECT_TRUE(host.Verify());

        // Registered today after a failure: the question still comes; No leaves silently.
        f.DTP_FechaAlta.SetValue(kHoy);
        f.DTP_fecha_presentacion.SetValue(kHoy);
        host.ExpectMessage("El Nombre no puede ser vacio");
        host.ExpectMessage("¿Está seguro de que el vehículo fue dado de alta justo hoy?",
                           MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(host.Verify());

        // A missing postal code: its error, and no question about the neighbourhood or the
        // street (a blank house number cannot stand: the box makes it "0").
        f.txtNombre.SetText("PEREZ, JUAN");
        f.fiscal.txtCodPostal.SetText("");
        f.fiscal.txtNroCalle.SetText(" ");
        EXPECT_EQ(f.fiscal.txtNroCalle.Text(), "0");
        f.fiscal.txtNombreBarrio.SetText("");
        f.fiscal.TxtCalle.SetText("");
        host.ExpectMessage("No ha ingresado el código postal");
        host.ExpectMessage("justo hoy", MsgBoxResult::Yes);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(host.Verify());

        // A pasted number with letters, blank neighbourhood and street, all answered Yes: "0",
        // "-" and "0" stay; a second Aceptar does not ask again.
        f.fiscal.txtCodPostal.SetText("9000");
        f.fiscal.txtNroCalle.SetText("12A");
        host.ExpectMessage("Ha dejado el nombre del barrio vacio", MsgBoxResult::Yes);
        host.ExpectMessage("Ha dejado el Número de casa vacio", MsgBoxResult::Yes);
        host.ExpectMessage("Ha dejado La calle vacia", MsgBoxResult::Yes);
        host.ExpectMessage("justo hoy", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(f.fiscal.txtNombreBarrio.Text(), "-");
        EXPECT_EQ(f.fiscal.txtNroCalle.Text(), "0");
        EXPECT_EQ(f.fiscal.TxtCalle.Text(), "0");
        // The neighbourhood, house number and street now hold their substitutes, so they no longer
        // count as blank and the question about today is the one left.
        host.ExpectMessage("justo hoy", MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(g().Opcion_Actual, 2);
        EXPECT_FALSE(host.Busy());
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(Contar("RNAVehiculos"), 0);
}

// ---- Aceptar: a modification ----

class ModificacionTest : public VehiculoTest {
protected:
    // The stored vehicle has the special tariff ticked, which would keep debt from being
    // generated. It is switched off here so that the modification tests can see the debt withdrawn
    // and generated again.
    ModificacionTest() {
        Vehiculo_Guardado();
        Db().Execute("UPDATE RNAVehiculos SET Tarifa_especial = 0");
    }
    // Opens AAA111, Modificar answered Yes, `cambios` made, Aceptar with its messages.
    void Modificar(const std::function<void(Frm_Adm_vehiculos2&)>& cambios,
                   const std::vector<std::string>& mensajes = {}) {
        // Announces the messages in the order they will come: the question at Modificar, then
        // those of Aceptar. The helper also demands that the save succeeds and the screen returns
        // to the consultation, so tests of a failing save open the screen themselves.
        host.ExpectMessage("La modificación está habilitada sólo para casos de ERRORES",
                           MsgBoxResult::Yes);
        for (const std::string& mensaje : mensajes) {
            host.ExpectMessage(mensaje);
        }
        Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
            ft::Click(f.Cmd_Modificar);
            EXPECT_EQ(g().Opcion_Actual, 3);
            // A modification opens the owner's data but keeps the frame of unmodifiable data
            // closed.
            EXPECT_FALSE(f.Fra_Datos_no_modificables.Enabled());
            EXPECT_TRUE(f.Fra_datos_contribuyente.Enabled());
            cambios(f);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(g().Opcion_Actual, 1);
            EXPECT_EQ(f.Lbl_Cartel.Caption(), registry::kCartelConsultando);
        });
    }
};

TEST_F(ModificacionTest, AnOwnerOrAddressChangeTouchesNoDebtAndIsJournaledUnchanged) {
    clock.now = basic::DateTime(2025, 11, 14, 9, 5, 0);
    Modificar([&](Frm_Adm_vehiculos2& f) {
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        // The spaces at both ends are there to be removed: the register must hold PEREZ, JUAN
        // CARLOS without them.
        f.txtNombre.SetText("  PEREZ, JUAN CARLOS ");
        ft::SelectTab(f.Tabs_Vehiculos, 3);
        ft::Click(f.Chk_Domicilio_Postal); // no postal row yet: a copy of the fiscal address
    });
    EXPECT_EQ(
        Filas("SELECT nombre FROM RNAContribDG WHERE NroDoc = 20111222").Get(0, "nombre").AsText(),
        "PEREZ, JUAN CARLOS");
    EXPECT_EQ(Contar("RNADeuda"), 1);
    const auto fiscal = Filas("SELECT * FROM RNAUbicacion");
    ASSERT_EQ(fiscal.rows.size(), 1U);
    EXPECT_EQ(fiscal.Get(0, "Direccion").AsText(), "SAN MARTIN Nº 1234");
    EXPECT_EQ(fiscal.Get(0, "Dpto").AsText(), "B");
    const auto postal = Filas("SELECT * FROM RNAUbicacion_Postal");
    ASSERT_EQ(postal.rows.size(), 1U);
    EXPECT_EQ(postal.Get(0, "Direccion").AsText(), "SAN MARTIN Nº 1234");
    EXPECT_EQ(postal.Get(0, "Dpto").AsText(), "B"); // as typed, like the vehicle address
    const auto v = Filas("SELECT FechaEst, Sin_Condominos FROM RNAVehiculos");
    EXPECT_EQ(v.Get(0, "FechaEst").AsDate(), Date());
    EXPECT_EQ(Contar("Condominos"), 2);

    const auto ops = Filas("SELECT * FROM RNAOperaciones_Vehiculos");
    ASSERT_EQ(ops.rows.size(), 1U);
    EXPECT_EQ(ops.Get(0, "CodMov").AsText(), "M");
    // S is the letter for a modification that changes nothing the debt depends on. It goes with
    // the debt count still at one and no copies in the debt journal.
    EXPECT_EQ(ops.Get(0, "Genero_cargos").AsText(), "S");
    EXPECT_EQ(ops.Get(0, "Piso").AsText(), "2");
    EXPECT_TRUE(ops.Get(0, "Con_dom_postal").AsBool());
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
    // Both co-owners are journaled even though they did not change, with the same date and time as
    // the operation.
    EXPECT_EQ(Contar("Operaciones_Condominos", "Fecha = '2025-11-14 00:00:00' AND "
                                               "hora = '1899-12-30 09:05:00'"),
              2);
    EXPECT_TRUE(recibos.empty());
}

// Modificar leaves the focus on a box to correct; Cancelar gives the modification up and shows the
// record again as it is stored, not the edit given up.
TEST_F(ModificacionTest, CancelarShowsTheStoredRecordAgain) {
    host.ExpectMessage("La modificación está habilitada sólo para casos de ERRORES",
                       MsgBoxResult::Yes);
    Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
        // The engine number is read before Modificar, so the later comparison is with the stored
        // value and not with an edited one.
        const std::string motor = f.txtNroMotor.Text();
        ft::Click(f.Cmd_Modificar);
        ASSERT_NE(f.ActiveControl(), nullptr);
        EXPECT_EQ(f.ActiveControl()->Kind(), forms::ControlKind::TextBox)
            << f.ActiveControl()->Name();
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        f.txtNombre.SetText("PEREZ, JUANZZ");
        f.txtNroMotor.SetText(motor + "ZZ");
        ft::Click(f.Cmd_Cancelar);
        EXPECT_EQ(f.Lbl_Cartel.Caption(), registry::kCartelConsultando);
        EXPECT_EQ(g().Opcion_Actual, 1);
        EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");
        EXPECT_EQ(f.txtNroMotor.Text(), motor);
        EXPECT_FALSE(f.Fra_datos_contribuyente.Enabled());
    });
    // No journal row exists, so giving up left no trace of a modification having been started.
    EXPECT_EQ(Contar("RNAOperaciones_Vehiculos"), 0);
}

TEST_F(ModificacionTest, AFailedJournalOfAnUnchangedDebtLeavesTheRollAsItWas) {
    // The journals are written after the owner and the addresses, so a failure in either one tests
    // the undoing of changes already made. The new name and the new postal address are those
    // changes.
    for (const char* diario : {"RNAOperaciones_Vehiculos", "Operaciones_Condominos"}) {
        SCOPED_TRACE(diario);
        Db().Execute(std::string("CREATE TRIGGER falla BEFORE INSERT ON ") + diario +
                     " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
        host.ExpectMessage("La modificación está habilitada sólo para casos de ERRORES",
                           MsgBoxResult::Yes);
        host.ExpectMessage("disco lleno");
        Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
            ft::Click(f.Cmd_Modificar);
            ft::SelectTab(f.Tabs_Vehiculos, 1);
            f.txtNombre.SetText("PEREZ, JUAN CARLOS");
            ft::SelectTab(f.Tabs_Vehiculos, 3);
            ft::Click(f.Chk_Domicilio_Postal);
            ft::Click(f.Cmd_Aceptar);
            // The screen stays in modification mode with the new name in its box, while the
            // register, queried below, still has the old one.
            EXPECT_EQ(g().Opcion_Actual, 3);
            EXPECT_TRUE(f.Fra_Aceptar_Cancelar.Visible());
            EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN CARLOS");
            ft::Click(f.Cmd_Cancelar);
        });
        EXPECT_EQ(Filas("SELECT nombre FROM RNAContribDG WHERE NroDoc = 20111222")
                      .Get(0, "nombre")
                      .AsText(),
                  "PEREZ, JUAN");
        EXPECT_EQ(Contar("RNAUbicacion_Postal"), 0);
        EXPECT_EQ(Contar("Condominos"), 2);
        EXPECT_EQ(Contar("RNAOperaciones_Vehiculos") + Contar("Operaciones_Condominos"), 0);
        EXPECT_FALSE(host.Busy());
        Db().Execute("DROP TRIGGER falla");
    }
}

TEST_F(ModificacionTest, AMovedRegistrationDateWithdrawsTheDebtAndGeneratesItAgain) {
    // A fine marked A, due 20/10, for a vehicle presented on 5/10. With the registration date
    // moved to 20/9 the presentation comes 15 days later, within the 30 allowed, so the fine has
    // lost its ground.
    Db().Execute("INSERT INTO RNADeuda VALUES ('AAA111', 2025, 21, 50, '2025-10-20 00:00:00', "
                 "'2025-10-20 00:00:00', 'A', NULL, '2025-10-05 00:00:00')");
    Modificar([&](Frm_Adm_vehiculos2& f) { f.DTP_FechaAlta.SetValue(DateSerial(2025, 9, 20)); },
              {registry::kDeudaGenerada});

    // The old instalment and the fine no longer late are withdrawn; new instalments stand.
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'V'"), 2);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'V' AND Cuota = 21"), 1);
    EXPECT_EQ(Contar("RNADeuda", "Cuota >= 21"), 0);
    const long cuotas = Contar("RNADeuda", "Cuota <= 6");
    EXPECT_GT(cuotas, 0);
    EXPECT_EQ(Filas("SELECT FechaAlt FROM RNAVehiculos").Get(0, "FechaAlt").AsDate(),
              DateSerial(2025, 9, 20));
    const auto ops = Filas("SELECT Genero_cargos FROM RNAOperaciones_Vehiculos");
    EXPECT_EQ(ops.Get(0, "Genero_cargos").AsText(), "D");
    // The new instalments are journaled under M, apart from the withdrawn ones under V, and their
    // number must match what the debt table now holds.
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'M'"), cuotas);
    EXPECT_EQ(recibos, std::vector<std::string>{"AAA111 con"});
}

// A modification that changes what determines the debt stands or falls whole too.
TEST_F(ModificacionTest, AFailureAtAnyWriteOfAChangeLeavesEveryTableAsItWas) {
    Db().Execute("INSERT INTO RNADeuda VALUES ('AAA111', 2025, 21, 50, '2025-10-20 00:00:00', "
                 "'2025-10-20 00:00:00', 'A', NULL, '2025-10-05 00:00:00')");
    host.OnMessage = [&](const auto&) { EXPECT_EQ(Db().TransactionLevel(), 0); };
    // The list goes through the whole save: roll, owner, co-owners, address, withdrawal,
    // generation and journals. Two entries name the same debt journal and are told apart by
    // CodMov, so the failure falls once at the withdrawal and once at the final copy.
    for (const char* falla : {
             "UPDATE ON RNAVehiculos",
             "UPDATE ON RNAContribDG",
             "DELETE ON Condominos",
             "INSERT ON Condominos",
             "UPDATE ON RNAUbicacion",
             "INSERT ON RNAOperaciones_Deuda WHEN NEW.CodMov = 'V'", // the withdrawal's journal
             "DELETE ON RNADeuda",                                   // the withdrawal
             "INSERT ON RNADeuda",                                   // the generation
             "INSERT ON RNAOperaciones_Vehiculos",
             "INSERT ON RNAOperaciones_Deuda WHEN NEW.CodMov = 'M'",
             "INSERT ON Operaciones_Condominos",
         }) {
        SCOPED_TRACE(falla);
        Fallar_En(falla);
        host.ExpectMessage("La modificación está habilitada sólo para casos de ERRORES",
                           MsgBoxResult::Yes);
        host.ExpectMessage("disco lleno");
        Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
            ft::Click(f.Cmd_Modificar);
            // The moved date is what makes the save withdraw and generate debt; without it the
            // triggers on the debt tables would not fire and the expected message would not come.
            // The name is changed below for a similar reason, to give the owner's row something to
            // update.
            f.DTP_FechaAlta.SetValue(DateSerial(2025, 9, 20));
            ft::SelectTab(f.Tabs_Vehiculos, 1);
            f.txtNombre.SetText("PEREZ, JUAN CARLOS");
            const std::string antes = Volcado();
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(Volcado(), antes);
            EXPECT_EQ(g().Opcion_Actual, 3);
            EXPECT_TRUE(f.Fra_Aceptar_Cancelar.Visible());
            EXPECT_EQ(f.DTP_FechaAlta.Value(), DateSerial(2025, 9, 20));
            ft::Click(f.Cmd_Cancelar);
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_TRUE(recibos.empty());
        Db().Execute("DROP TRIGGER IF EXISTS falla");
    }
}

TEST_F(ModificacionTest, AStillLateFineIsPrintedAgainDueFifteenDaysFromToday) {
    Db().Execute("INSERT INTO RNADeuda VALUES ('AAA111', 2025, 21, 50, '2025-10-20 00:00:00', "
                 "'2025-10-20 00:00:00', 'A', NULL, '2025-10-05 00:00:00')");
    Modificar(
        [&](Frm_Adm_vehiculos2& f) { f.DTP_FechaAlta.SetValue(DateSerial(2025, 8, 1)); },
        {"presentado mas de 30 dias despues de que fuera facturado\r\n", registry::kDeudaGenerada});
    const auto multa = Filas("SELECT * FROM RNADeuda WHERE Cuota >= 21");
    ASSERT_EQ(multa.rows.size(), 1U);
    // Fifteen days from 14/11 is 29/11. The count starts at today and not at the presentation, as
    // it does for the fine of a new registration, because the old due date of 20/10 has already
    // passed.
    EXPECT_EQ(multa.Get(0, "FechaVto2").AsDate(), DateSerial(2025, 11, 29));
    EXPECT_EQ(viewer.shown.size(), 1U);
    // Not a fine of this operation: not journaled with it.
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'M' AND Cuota = 21"), 0);
}

// ---- Eliminar ----

class EliminarTest : public VehiculoTest {
protected:
    EliminarTest() { Vehiculo_Guardado(true); }
    // Writes a vehicle journal row and a debt journal row with the same date, time and letter, as
    // an operation would, so a deletion can be checked on both tables.
    void Diario(const char* fecha, const char* codMov) {
        Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio) "
                     "VALUES (?, '1899-12-30 10:00:00', ?, 'AAA111')",
                     {fecha, codMov});
        Db().Execute("INSERT INTO RNAOperaciones_Deuda (Fecha, hora, CodMov, Dominio, anio, "
                     "Cuota) VALUES (?, '1899-12-30 10:00:00', ?, 'AAA111', 2025, 6)",
                     {fecha, codMov});
    }
    // Announces the confirmation, opens the consultation and clicks Eliminar. Cases refused before
    // the question cannot use it, since the announced box would not appear.
    void Eliminar(MsgBoxResult respuesta = MsgBoxResult::Yes) {
        host.ExpectMessage(registry::kConfirmaEliminacion, respuesta);
        Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) { ft::Click(f.Cmd_Eliminar); });
    }
    // Joins the journal letters in the order the rows were inserted, each closed by a semicolon.
    // B; is a single row, and a row with an empty letter still shows as a semicolon of its own.
    std::string Letras() {
        const auto r = Filas("SELECT CodMov FROM RNAOperaciones_Vehiculos ORDER BY rowid");
        std::string letras;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            letras += r.Get(i, "CodMov").AsText() + ";";
        }
        return letras;
    }
};

TEST_F(EliminarTest, ARegistrationOfThisWeekLeavesOnlyItsDeletionRowB) {
    // The registration is two days old and in the current week. Its journal row and debt copies
    // disappear with the vehicle, and the deletion row marked B is what remains.
    Diario("2025-11-12 00:00:00", "A");
    Eliminar();
    for (const char* tabla : {"RNAVehiculos", "RNAUbicacion", "RNAUbicacion_Postal", "Condominos",
                              "RNADeuda", "RNAOperaciones_Deuda"}) {
        EXPECT_EQ(Contar(tabla), 0) << tabla;
    }
    EXPECT_EQ(Letras(), "B;");
    const auto baja = Filas("SELECT * FROM RNAOperaciones_Vehiculos");
    EXPECT_EQ(baja.Get(0, "Genero_cargos").AsText(), " ");
    EXPECT_EQ(baja.Get(0, "Fecha").AsDate(), kHoy);
    EXPECT_EQ(baja.Get(0, "nombre").AsText(), "PEREZ, JUAN");
    // The owners stay on their register: the deletion removes the vehicle, not the people attached
    // to it.
    EXPECT_EQ(Contar("RNAContribDG"), 2);
}

TEST_F(EliminarTest, ARegistrationOfADeclaredWeekKeepsItsRowsAndFollowsTheLastRegistration) {
    // Two registrations of the plate are journaled, and the one inserted last is the older by
    // date. It is the one followed, so the deletion is written as X and not as the B of the
    // current-week case.
    Diario("2025-11-12 00:00:00", "A");
    Diario("2025-10-20 00:00:00", "A"); // the last one found: its week fell due on 27/10
    Diario("2025-11-13 00:00:00", "M");
    Eliminar();
    // Three rows went in; one A is left, followed by the X of the deletion. One debt copy is left
    // too, in step with the one surviving operation.
    EXPECT_EQ(Letras(), "A;X;");
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 1);
}

// Older data may hold the active vehicle and a deregistered row under one plate: the deregistered
// row stays, and so do the fines of the deregistration and of a transfer; the vehicle's own debt
// goes. Without that row every debt row of the plate goes.
TEST_F(EliminarTest, ADeregisteredRowOfThePlateStaysWithItsDeregistrationAndTransferFines) {
    // One fine per mark and one without a mark, beside the instalment the stored vehicle already
    // has, so the text built below shows which of them outlive the deletion.
    Db().ExecuteScript(R"(
        INSERT INTO RNADeuda (Dominio, Anio, Cuota, Marca_generacion) VALUES
            ('AAA111', 2025, 21, 'A'), ('AAA111', 2025, 22, 'B'), ('AAA111', 2025, 23, 'T'),
            ('AAA111', 2025, 24, NULL), ('OTR001', 2025, 21, 'A');
    )");
    auto deuda = [&] {
        const auto r = Filas("SELECT Dominio, Cuota FROM RNADeuda ORDER BY Dominio, Cuota");
        std::string texto;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            texto += r.Get(i, "Dominio").AsText() + ":" + r.Get(i, "Cuota").AsText() + " ";
        }
        return texto;
    };
    Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodEstado, NroMotor) VALUES "
                 "('AAA111', 'V', 'MOT-BAJA')");
    Eliminar();
    const auto v = Filas("SELECT CodEstado, NroMotor FROM RNAVehiculos");
    ASSERT_EQ(v.rows.size(), 1U);
    EXPECT_EQ(v.Get(0, "NroMotor").AsText(), "MOT-BAJA");
    // Checked through the program's own query as well as by the row: the plate must still count as
    // deregistered after its active vehicle is gone.
    EXPECT_TRUE(core::Dominio_Dado_de_Baja(program(), "AAA111"));
    // Fines 22 and 23, marked B and T, remain. Number 21, marked A, the unmarked 24 and the
    // vehicle's instalment are gone, and the other plate is untouched.
    EXPECT_EQ(deuda(), "AAA111:22 AAA111:23 OTR001:21 ");

    // The plate's deregistered row gone as well: nothing of its debt is kept.
    Db().Execute("DELETE FROM RNAVehiculos");
    Vehiculo_Guardado(true);
    // The owners are taken off the register before the second deletion, which therefore has to
    // succeed without finding an owner's name.
    Db().Execute("DELETE FROM RNAContribDG");
    Eliminar();
    EXPECT_EQ(deuda(), "OTR001:21 ");
}

TEST_F(EliminarTest, PaymentsOfInstalmentsOrFinesRefuseTheDeletion) {
    // Three payments of different types and origins. The last one, type M with origin D, is what
    // blocks the deletion: once it is removed, the other two do not stand in the way.
    Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, origen) VALUES ('C', 'AAA111', 'C')");
    Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, origen) VALUES ('P', 'AAA111', 'P')");
    Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, origen) VALUES ('M', 'AAA111', 'D')");
    host.ExpectMessage(registry::kTienePagos);
    Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
        ft::Click(f.Cmd_Eliminar);
        EXPECT_TRUE(f.IsVisible());
    });
    EXPECT_EQ(Contar("RNAVehiculos"), 1);

    Db().Execute("DELETE FROM RNAPagos WHERE TipoPago = 'M'");
    // Answering No leaves the vehicle, and the next call can ask again. The two remaining payments
    // survive the deletion itself.
    Eliminar(MsgBoxResult::No);
    EXPECT_EQ(Contar("RNAVehiculos"), 1);
    Eliminar();
    EXPECT_EQ(Contar("RNAVehiculos"), 0);
    EXPECT_EQ(Contar("RNAPagos"), 2);
    // The plate has no registration in the journal here, so there is no week to decide between B
    // and X, and the single deletion row reads back with no letter.
    EXPECT_EQ(Letras(), ";");
}

TEST_F(EliminarTest, WithoutTheWeekOfTodayTheDeletionIsRefusedBeforeTheQuestion) {
    // Without periods the week of today cannot be found, and the deletion depends on it to treat
    // the journal. The error comes in place of the confirmation, which is why no question is
    // announced.
    Db().Execute("DELETE FROM Periodos");
    host.ExpectMessage(registry::kFaltanPeriodos);
    Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) { ft::Click(f.Cmd_Eliminar); });
    EXPECT_EQ(host.Messages().back().title, "error");
    EXPECT_EQ(Contar("RNAVehiculos"), 1);
}

} // namespace
