// The transfer screen: loading a stored or a new transfer, the owner and plate boxes, the mode
// buttons and the deletion.

#include "transfers/Frm_Transferencia2.h"

#include "TransferenciaFixture.h"
#include "platform/forms/Text.h"
#include "registry/Frm_MarMod.h"

#include <gtest/gtest.h>

namespace {

using namespace transferstest;

// The screen is opened on a row whose two addresses differ, so the test can tell a faithful load
// from one that derives the postal address from the fiscal one. Modes are the numbers handed to
// Abrir: 1 consults a stored transfer, 2 enters a new one, and the screen itself moves to 3 when
// Modificar is pressed.
TEST_F(TransferenciaTest, AConsultationShowsTheStoredTransferAsStored) {
    Transferencia("ABC123");
    // The postal columns are overwritten before the screen loads: AV. COLON s/n stands against the
    // fiscal MITRE Nº 123. The NULL telephone must come back as an empty text.
    Db().Execute("UPDATE Transferencias_en_tramite SET CodPostal2 = 8000, codloc2 = 998, "
                 "CodSubLoc2 = 0, CodBarrio2 = 0, CodCalle2 = 0, NroCalle2 = 0, Piso2 = NULL, "
                 "Dpto2 = NULL, Direccion2 = 'AV. COLON s/n', Telefono2 = NULL, "
                 "NombreBarrio2 = NULL");
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kEnConsulta);
        EXPECT_TRUE(f.Opt_Radicacion.Value());
        EXPECT_FALSE(f.opt_Tranferencia.Value());
        EXPECT_EQ(f.txtDominioVjo.Text(), "M 123456");
        EXPECT_EQ(f.DTP_Fecha_Firma.Value(), DateSerial(2025, 11, 1));
        EXPECT_EQ(f.Dcbo_Documentos.Text(), "C.U.I.T. 24");
        EXPECT_EQ(f.txtNroDoc.Text(), "20111222");
        EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");
        EXPECT_EQ(f.Lbl_Desc_MarMod.Caption(), "EJEMPLAR SEDAN PRUEBA");
        EXPECT_EQ(f.txtXTipo.Text() + f.txtXSubTipo.Text(), "4A");
        EXPECT_TRUE(f.chkTarifa_especial.Checked());
        // The stored street comes back as typed, and the address as stored.
        EXPECT_EQ(f.fiscal.TxtCalle.Text(), "MITRE");
        EXPECT_EQ(f.fiscal.txtDireccion.Text(), "MITRE Nº 123");
        EXPECT_EQ(f.fiscal.DCbo_Localidades.Text(), "VILLA EJEMPLO");
        EXPECT_EQ(f.fiscal.txtCodPosNuevo.Text(), "");
        // The postal address as stored, not a copy of the fiscal one.
        EXPECT_TRUE(f.Chk_Domicilio_Postal.Checked());
        EXPECT_TRUE(f.postal.fra_domicilio.Visible());
        // Locality 998 with sub-locality 0 is how an address outside the province is stored, so
        // loading 998/0 leaves the province box unticked. The new-transfer test checks the
        // opposite direction, from the box to the codes.
        EXPECT_FALSE(f.postal.Chk_Provincia.Checked());
        EXPECT_EQ(f.postal.TxtCalle.Text(), "AV. COLON");
        EXPECT_EQ(f.postal.txtDireccion.Text(), "AV. COLON s/n");
        EXPECT_EQ(f.postal.txtTelefono.Text(), "");
        EXPECT_TRUE(f.Postal_Cargado);
        // Consultation: nothing editable, the consultation buttons shown.
        EXPECT_FALSE(f.Fra_aceptar_cancelar.Visible());
        EXPECT_TRUE(f.Fra_modificar_eliminar.Visible());
        EXPECT_TRUE(f.Cmd_Final_tramite.Visible());
        // The element type is written out because a braced list of pointers to different control
        // classes has no common type the loop could deduce. The date pickers of the new-transfer
        // test share one class and need no such help.
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &f.Fra_Datos_transferencia, &f.Fra_datos_contribuyente, &f.Fra_datos_vehiculo,
                 &f.fiscal.fra_domicilio, &f.postal.fra_domicilio, &f.Chk_Domicilio_Postal}) {
            EXPECT_FALSE(c->Enabled()) << c->Name();
        }
        EXPECT_EQ(f.Tabs_Vehiculos.Tab(), 0);
    });
}

// The address text is built from street and number at Aceptar: 123 gives "MITRE Nº 123", while 0,
// 00 and an empty number all give "MITRE s/n". Each case deletes the row and stores it afresh,
// because a second row for the plate would keep the screen from opening.
TEST_F(TransferenciaTest, AStoredAddressLoadedAndSavedAgainKeepsItsText) {
    const struct {
        const char* numero;
        const char* direccion;
    } casos[] = {
        {"123", "MITRE Nº 123"}, {"0", "MITRE s/n"}, {"00", "MITRE s/n"}, {"", "MITRE s/n"}};
    for (const auto& c : casos) {
        Db().Execute("DELETE FROM Transferencias_en_tramite");
        Transferencia("ABC123");
        Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
            ft::Click(f.Cmd_Modificar);
            ft::SelectTab(f.Tabs_Vehiculos, 3);
            f.fiscal.txtNroCalle.SetText(c.numero);
            // The answer is queued before the click because the question is asked while Aceptar is
            // still running. Answering No keeps the debt request out of this test; the transfer
            // itself is stored all the same.
            host.ExpectMessage(kPreguntaSolicitud, MsgBoxResult::No);
            ft::Click(f.Cmd_Aceptar);
            EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kConsultandoVehiculo);
        });
        EXPECT_EQ(Fila("ABC123").Get(0, "Direccion1").AsText(), c.direccion) << c.numero;
        // Consulted again, the street is the one typed, without a blank more.
        Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
            EXPECT_EQ(f.fiscal.TxtCalle.Text(), "MITRE");
            EXPECT_EQ(f.fiscal.txtDireccion.Text(), c.direccion);
        });
    }
}

// The flag is set only inside the clerk's callback, so a false value afterwards shows that the
// screen was never handed to the clerk. The load stops with a critical message instead of choosing
// one of the two rows.
TEST_F(TransferenciaTest, TwoRowsOfAPlateCloseTheScreenWithItsMessage) {
    Transferencia("ABC123");
    Transferencia("ABC123");
    host.ExpectMessage(transfers::kErrorBuscarTransferencia);
    bool abierta = false;
    Abrir(1, "ABC123", [&](Frm_Transferencia2&) { abierta = true; });
    EXPECT_FALSE(abierta);
    EXPECT_EQ(host.Messages().back().title, host.ProgramTitle());
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
}

// NUE001 has no vehicle on the roll, so the boxes hold starting values only: today in the three
// date pickers, 2025 as model year and 9000 as postal code. The empty message list at the end
// matters, since a plate found on the roll would have produced two notices.
TEST_F(TransferenciaTest, ANewTransferOffTheRollStartsFromTodayAndTheAgentsPostalCode) {
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kEnAlta);
        for (forms::DatePicker* d :
             {&f.DTP_Fecha_Firma, &f.DTP_fecha_presentacion, &f.DTP_Fecha_Operacion}) {
            EXPECT_EQ(d->Value(), kHoy) << d->Name();
        }
        EXPECT_EQ(f.txtDominioNvo.Text(), "NUE001");
        EXPECT_FALSE(f.txtDominioNvo.Enabled());
        EXPECT_EQ(f.txtCodReg.Text(), "2");
        EXPECT_EQ(f.txtModAnio.Text(), "2025");
        EXPECT_EQ(f.fiscal.txtCodPostal.Text(), "9000");
        EXPECT_EQ(f.fiscal.DCbo_Localidades.Text(), "MARVENTO");
        EXPECT_EQ(f.Lbl_Desc_MarMod.Caption(), "Descripción...");
        EXPECT_FALSE(f.Ya_Registrado);
        EXPECT_TRUE(f.Fra_aceptar_cancelar.Visible());
        EXPECT_FALSE(f.Fra_modificar_eliminar.Visible());
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &f.Fra_Datos_transferencia, &f.Fra_datos_contribuyente, &f.Fra_datos_vehiculo,
                 &f.fiscal.fra_domicilio, &f.Chk_Domicilio_Postal}) {
            EXPECT_TRUE(c->Enabled()) << c->Name();
        }
        EXPECT_FALSE(f.postal.fra_domicilio.Visible());
        // An address outside the province: locality 998, sub-locality 0.
        ft::SelectTab(f.Tabs_Vehiculos, 3);
        ft::Click(f.fiscal.Chk_Provincia);
        EXPECT_EQ(f.fiscal.TxtCodLoc.Text() + "/" + f.fiscal.txtCodSubLoc.Text(), "998/0");
        EXPECT_FALSE(f.fiscal.Fra_localidades.Visible());
    });
    EXPECT_TRUE(host.Messages().empty());
}

// The vehicle's data come from the roll and its frame is locked, while the owner's frame stays
// open and the name stays empty: the new owner is still to be entered. The two notices are
// expected in this order, and the title and icon checks below rely on their positions 0 and 1.
TEST_F(TransferenciaTest, ANewTransferOfARollVehicleTakesItsDataAndLocksThem) {
    Vehiculo("ROL001");
    host.ExpectMessage(transfers::kVehiculoRecuperado);
    host.ExpectMessage(transfers::kVehiculoNoModificable);
    Abrir(2, "ROL001", [&](Frm_Transferencia2& f) {
        EXPECT_TRUE(f.Ya_Registrado);
        EXPECT_EQ(f.txtDominioVjo.Text(), "B 654321");
        EXPECT_EQ(f.txtCodReg.Text(), "1");
        EXPECT_EQ(f.txtModAnio.Text(), "1976");
        EXPECT_EQ(f.txtNroMotor.Text(), "MOT-7");
        EXPECT_EQ(f.DTP_FechaAlta.Value(), DateSerial(2019, 3, 1));
        EXPECT_EQ(f.Lbl_Desc_MarMod.Caption(), "EJEMPLAR SEDAN PRUEBA");
        EXPECT_TRUE(f.chkTarifa_especial.Checked());
        EXPECT_EQ(f.txtNombre.Text(), "");
        EXPECT_FALSE(f.Fra_datos_vehiculo.Enabled());
        EXPECT_TRUE(f.Fra_datos_contribuyente.Enabled());
    });
    EXPECT_EQ(host.Messages()[0].title, "Vehículo ya registrado");
    EXPECT_EQ(host.Messages()[1].icon, forms::MsgBoxIcon::Information);
}

TEST_F(TransferenciaTest, TheOwnerBoxesCheckTheTypeTheCuitAndRecoverAKnownName) {
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        ft::SelectTab(f.Tabs_Vehiculos, 2);
        // Type 20 and 1234567 make the CUIT 20001234567, whose check digit is 1.
        ft::Type(f.TxtCoddoc, "20");
        ft::Type(f.txtNroDoc, "1234567");
        host.ExpectMessage(registry::kCuitIncorrecto);
        // Clicking another control is what makes the boxes being left run their checks. A refusal
        // shows as the focus being on the number box instead of the one clicked.
        ft::Click(f.txtNombre);
        EXPECT_TRUE(f.txtNroDoc.HasFocus());
        EXPECT_EQ(host.Messages().back().title, "ERROR");
        // The check digit is worked out over 2000123456 with weights 5 4 3 2 7 6 5 4 3 2: the sum
        // is 87, 87 mod 11 is 10, and 11 - 10 gives 1. A number ending in 7 is therefore refused,
        // and 1234561 passes.
        f.txtNroDoc.SetText("1234561");
        ft::Click(f.txtNombre);
        EXPECT_TRUE(f.txtNombre.HasFocus());

        // A known owner's name replaces what was typed.
        ft::Type(f.txtNombre, "OTRO");
        // SetText changes a box without moving the focus, so the clicks that follow walk from type
        // to number to name, and each box is left with its new value in it. "OTRO" was typed first
        // so that the replacement by the stored name can be seen.
        f.TxtCoddoc.SetText("24");
        ft::Click(f.TxtCoddoc);
        ft::Click(f.txtNroDoc);
        f.txtNroDoc.SetText("20111222");
        host.ExpectMessage(registry::kContribuyenteRegistrado);
        ft::Click(f.txtNombre);
        EXPECT_EQ(f.txtNombre.Text(), "PEREZ, JUAN");

        // A company shows "Sin Condominos"; an unlisted code is refused.
        f.TxtCoddoc.SetText("30");
        ft::Click(f.TxtCoddoc);
        ft::Click(f.txtNombre);
        EXPECT_TRUE(f.Chk_Sin_Condominos.Visible());
        // An empty type is refused with a message, and the refusal also hides the box that code 30
        // had made visible.
        f.TxtCoddoc.SetText("");
        ft::Click(f.TxtCoddoc);
        host.ExpectMessage("el Tipo de Documento ingresado es invalido");
        ft::Click(f.txtNombre);
        EXPECT_FALSE(f.Chk_Sin_Condominos.Visible());
    });
}

// The old-plate box turns typing into capitals but refuses ABC123, which has the form of a current
// plate. M 123456 has the old form, and an empty box is accepted too, as a vehicle need not have
// an old plate.
TEST_F(TransferenciaTest, TheOldPlateMustHaveTheOldForm) {
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        ft::Type(f.txtDominioVjo, "abc123");
        EXPECT_EQ(f.txtDominioVjo.Text(), "ABC123");
        host.ExpectMessage(transfers::kDominioViejoIncorrecto);
        ft::Click(f.txtNroMotor);
        EXPECT_TRUE(f.txtDominioVjo.HasFocus());
        f.txtDominioVjo.SetText("M 123456");
        ft::Click(f.txtNroMotor);
        f.txtDominioVjo.SetText("");
        // The box has to receive the focus again before it can be left, otherwise the empty value
        // would never go through the check.
        ft::Click(f.txtDominioVjo);
        ft::Click(f.txtNroMotor);
        EXPECT_TRUE(f.txtNroMotor.HasFocus());
    });
}

TEST_F(TransferenciaTest, TheMakeAndModelChosenFillTheVehicleBoxes) {
    // The chooser opens inside the click on Cmd_elegir_MarMod, so its handler must be registered
    // before that click. It picks a row and accepts, and the chosen codes come back to the
    // transfer screen.
    host.WhenShown("Frm_MarMod", [](forms::Form& chooser) {
        auto& c = dynamic_cast<registry::Frm_MarMod&>(chooser);
        ft::SelectRow(c.DbG_MarMod, 1);
        ft::Click(c.Cmd_Aceptar);
    });
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        ft::Click(f.Cmd_elegir_MarMod);
        EXPECT_EQ(f.txtCodMar.Text() + "/" + f.txtCodMod.Text(), "101/1");
        EXPECT_EQ(f.Lbl_Desc_MarMod.Caption(), "EJEMPLAR SEDAN PRUEBA");
        // Four boxes are compared as one text: type 4, subtype A, category 1 and subcategory 1
        // make "4A11".
        EXPECT_EQ(f.txtXTipo.Text() + f.txtXSubTipo.Text() + f.txtXCategoria.Text() +
                      f.txtXSubCat.Text(),
                  "4A11");
    });
}

TEST_F(TransferenciaTest, CancelarAfterModificarKeepsTheEditsUnstored) {
    Transferencia("ABC123");
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        ft::Click(f.Cmd_Modificar);
        EXPECT_EQ(g().Opcion_Actual, 3);
        // The caption still reads as a consultation after Modificar, so the mode has to be read
        // from Opcion_Actual, which is 3 by now. The caption changes only on Cancelar here.
        EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kEnConsulta);
        EXPECT_TRUE(f.Fra_datos_vehiculo.Enabled());
        EXPECT_TRUE(f.Fra_aceptar_cancelar.Visible());
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        f.txtNroMotor.SetText("OTRO");
        ft::Click(f.Cmd_Cancelar);
        EXPECT_EQ(g().Opcion_Actual, 1);
        EXPECT_EQ(f.Lbl_Cartel.Caption(), transfers::kConsultandoVehiculo);
        // Cancelar locks the boxes but does not reload them: the screen goes on showing OTRO while
        // the row keeps MOT-1.
        EXPECT_EQ(f.txtNroMotor.Text(), "OTRO");
        EXPECT_FALSE(f.Fra_datos_vehiculo.Enabled());
        EXPECT_TRUE(f.Fra_modificar_eliminar.Visible());
    });
    EXPECT_EQ(Fila("ABC123").Get(0, "NroMotor").AsText(), "MOT-1");
}

TEST_F(TransferenciaTest, AnOldPlateRefusedBeforeCancelarIsCheckedAtAceptarAfterModificar) {
    Transferencia("ABC123");
    const std::string antes = Fila("ABC123").Get(0, "Dominio_Viejo").AsText();
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        ft::Click(f.Cmd_Modificar);
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        ft::Focus(f.txtDominioVjo);
        // The whole stored plate is selected so that the keys typed next replace it instead of
        // being added to it. Typing, unlike SetText, goes through the form as the clerk's own keys
        // would, and the focus stays in the box with its text still unchecked.
        f.txtDominioVjo.UserSelect(0, forms::CharCount(f.txtDominioVjo.Text()));
        ft::TypeKeys(f, "ABC123");
        // Cancelar locks the boxes: the old plate's check waits until they are unlocked.
        ft::Click(f.Cmd_Cancelar);
        ft::Click(f.Cmd_Modificar);
        host.ExpectMessage(transfers::kDominioViejoIncorrecto);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.txtDominioVjo.HasFocus());
        // A refused Aceptar leaves the screen in modification. The Cancelar after it returns to
        // consultation, and the stored old plate must equal the one read before the screen opened.
        EXPECT_EQ(g().Opcion_Actual, 3);
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(Fila("ABC123").Get(0, "Dominio_Viejo").AsText(), antes);
    EXPECT_TRUE(host.Verify());
}

TEST_F(TransferenciaTest, CancelarOfANewTransferRemovesTheCoOwnersEnteredForIt) {
    // The second plate's co-owner is there to show that the removal goes by plate: of the two
    // rows, only the one of OTR001 may remain. In a new transfer Cancelar also unloads the screen,
    // whereas after Modificar it goes back to consultation.
    Condomino("NUE001", 24, 1, 50);
    Condomino("OTR001", 24, 1, 50);
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        ft::Click(f.Cmd_Cancelar);
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(Contar("Condominos_transferencias", "Dominio = 'NUE001'"), 0);
    EXPECT_EQ(Contar("Condominos_transferencias"), 1);
    EXPECT_EQ(Contar("Transferencias_en_tramite"), 0);
}

TEST_F(TransferenciaTest, EliminarRemovesTheTransferAndItsCoOwnersOnly) {
    Transferencia("ABC123");
    Condomino("ABC123", 24, 20111222, 50, true);
    Condomino("ABC123", 24, 30111222, 50);
    Condomino("OTR001", 24, 1, 50);
    Db().Execute("INSERT INTO Operaciones_Condominos VALUES ('ABC123', 24, 1, 50, 0, "
                 "'2025-11-10 00:00:00', '1899-12-30 09:15:30')");
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        // The first answer is No and must leave the screen loaded; only the second one deletes. Of
        // the three co-owner rows the two of ABC123 go and the one of OTR001 stays, and the
        // earlier snapshot in Operaciones_Condominos survives the deletion.
        host.ExpectMessage(transfers::kConfirmarEliminacion, MsgBoxResult::No);
        ft::Click(f.Cmd_Eliminar);
        EXPECT_TRUE(f.IsLoaded());
        EXPECT_EQ(host.Messages().back().defaultButton, 1);
        host.ExpectMessage(transfers::kConfirmarEliminacion, MsgBoxResult::Yes);
        ft::Click(f.Cmd_Eliminar);
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(Contar("Transferencias_en_tramite"), 0);
    EXPECT_EQ(Contar("Condominos_transferencias"), 1);
    EXPECT_EQ(Contar("Operaciones_Condominos"), 1);
}

TEST_F(TransferenciaTest, EliminarRefusesWhenThePlateHasTwoRows) {
    Transferencia("ABC123");
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        // The second row is added while the screen is already open, because with two rows from the
        // start it would not open at all. The deletion then refuses as a whole: both rows remain
        // and the screen stays loaded.
        Transferencia("ABC123");
        host.ExpectMessage(transfers::kConfirmarEliminacion, MsgBoxResult::Yes);
        host.ExpectMessage(transfers::kErrorEliminarTransferencia);
        ft::Click(f.Cmd_Eliminar);
        EXPECT_TRUE(f.IsLoaded());
    });
    EXPECT_EQ(Contar("Transferencias_en_tramite"), 2);
}

} // namespace
