// The sample database leads the weekly stamp-duty file and the stamp-duty query along their main
// paths: a declared week to write, unpaid and paid slips and declared rows to list.

#include "core/DatosDeEjemplo.h"
#include "diskettes/DiskettesFixture.h"
#include "platform/forms/UserActions.h"
#include "registry/Frm_MarMod.h"
#include "stamps/Frm_Consulta_pagos_sellos.h"
#include "stamps/Frm_Diskette_Semanal_Sellos.h"
#include "stamps/Frm_Ingreso_factura_Sellos.h"
#include "stamps/Frm_Pagos_Sellos.h"

#include <gtest/gtest.h>

namespace {

namespace ft = forms::user;

// A program on the sample database made on Thursday 15/12/2005, with its diskette folder.
struct BaseDeEjemplo {
    // Members are initialised before this body runs, so the folder and the date are ready here.
    // The database has to be made before a test constructs its Program, and both take the same
    // password. The diskette folder is created too, because the save dialog is later answered with
    // a path inside it.
    BaseDeEjemplo() {
        core::CrearBaseDeEjemplo(carpeta.File(core::kDatabaseFileName), "clave", hoy);
        std::filesystem::create_directories(carpeta.File("diskette"));
        clock.now = basic::DateTime(2005, 12, 15, 12, 0, 0);
        settings.DB_PASSWORD = "clave";
        settings.DISKETTE_DIR = carpeta.File("diskette");
    }
    testsupport::TempFolder carpeta;
    // The day the sample data is built around. The clock is set to noon of the same day, so "last
    // week" and "this week" mean the same to the data and to the screens; change both together.
    const basic::Date hoy = basic::DateSerial(2005, 12, 15);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    basic::InstallationSettings settings;
};

TEST(DatosDeEjemploSellos, TheDeclaredWeekIsWrittenAndTheQueryListsEachKind) {
    BaseDeEjemplo base;
    testsupport::TempFolder& carpeta = base.carpeta;
    testsupport::TestHost& host = base.host;
    testsupport::RecordingViewer& viewer = base.viewer;
    // The program is declared after the fixture and is therefore destroyed before it, while the
    // host, the viewer and the clock it was given still exist.
    core::Program program(host, viewer, base.clock, {carpeta.Path(), TRUMANE_BINARY_DIR},
                          base.settings);
    diskettetest::Medidor_Simulado medidor;

    // The declared week is the one that began three weeks before this one.
    const data::QueryResult declarada = program.DataEnvironment1().OpenConnection().Query(
        "SELECT Fecha_Desde FROM RNA_DDJJ_Sellos_Cab");
    // Stops the test when the sample holds no declaration, since the next line reads row 0.
    ASSERT_FALSE(declarada.Empty());
    const basic::Date desde = declarada.Get(0, "Fecha_Desde").AsDate();

    stamps::Frm_Diskette_Semanal_Sellos semanal(program);
    semanal.Medidor = &medidor;
    semanal.Show();
    // A position in Semanas() is also the row in the grid. The flag proves that the declared week
    // was found; otherwise the file would be asked for whatever week the screen had selected on
    // opening.
    bool elegida = false;
    for (std::size_t i = 0; i < semanal.Semanas().size(); ++i) {
        if (semanal.Semanas()[i].Fecha_Desde == desde) {
            ft::SelectRow(semanal.Dbg_Periodos, static_cast<int>(i));
            elegida = true;
        }
    }
    ASSERT_TRUE(elegida);
    // The dialog's answer and the expected message are queued before the click, because both are
    // used while the click is being handled.
    host.QueueSaveFile(carpeta.File("diskette/x.txt").string());
    host.ExpectMessage("Se generó 1 diskette. Se procede a la impresión del Informe");
    ft::Click(semanal.Cmd_Generar);
    EXPECT_EQ(viewer.shown.size(), 1u);
    semanal.Unload();

    stamps::Frm_Consulta_pagos_sellos consulta(program);
    consulta.Show();
    for (std::size_t i = 0; i < consulta.Semanas().size(); ++i) {
        if (consulta.Semanas()[i].Fecha_Desde == desde) {
            ft::SelectRow(consulta.Dbg_Periodos, static_cast<int>(i));
        }
    }
    ft::Click(consulta.Cmd_Aplicar);
    EXPECT_GT(consulta.Dbg_No_Pagos_sellos.RowCount(), 0);
    EXPECT_GT(consulta.Dbg_En_ddjj_sellos.RowCount(), 0);
    // The paid slips are looked for in the current week, not in the declared one, so the week is
    // changed and the query applied a second time before that grid is counted.
    ft::SelectTab(consulta.Tabs_Consulta, 0);
    ft::Click(consulta.Cmd_Semana_Actual);
    ft::Click(consulta.Cmd_Aplicar);
    EXPECT_GT(consulta.Dbg_En_Pagos_sellos.RowCount(), 0);
    host.Verify();
}

// Act 19, the 0 km purchase, asks for the seller's invoice before the slip is stored.
TEST(DatosDeEjemploSellos, TheZeroKmPurchaseAsksForTheSellersInvoice) {
    BaseDeEjemplo base;
    core::Program program(base.host, base.viewer, base.clock,
                          {base.carpeta.Path(), TRUMANE_BINARY_DIR}, base.settings);
    bool pedida = false;
    // Cancelling the invoice form is what leads to the cancellation message expected further down.
    // The flag shows that the form did appear, so the message cannot pass the test alone.
    base.host.WhenShown("Frm_Ingreso_factura_Sellos", [&pedida](forms::Form& form) {
        pedida = true;
        ft::Click(dynamic_cast<stamps::Frm_Ingreso_factura_Sellos&>(form).Cmd_Cancelar);
    });
    // Rows count from 0, so this takes the second make and model of the list.
    base.host.WhenShown("Frm_MarMod", [](forms::Form& form) {
        auto& elegir = dynamic_cast<registry::Frm_MarMod&>(form);
        ft::SelectRow(elegir.DbG_MarMod, 1);
        ft::Click(elegir.Cmd_Aceptar);
    });
    stamps::Frm_Pagos_Sellos boleta(program);
    boleta.Show();
    // The act is chosen by its code, and the check after it stops the test if the list has no act
    // 19.
    boleta.DbC_Tipos_Actos.SetBoundText("19");
    ASSERT_TRUE(boleta.DbC_Tipos_Actos.MatchedWithList());
    // Each value is typed with the focus in its box, and the focus then moves to the receipt box,
    // so that every box is left as a clerk would leave it before the stamp is calculated.
    for (auto [caja, texto] :
         {std::pair{&boleta.txtDominio, "0KM"}, std::pair{&boleta.txtModanio, "2005"},
          std::pair{&boleta.Txt_Pactado, "10000"}}) {
        ft::Focus(*caja);
        ft::TypeKeys(boleta, texto);
        ft::Focus(boleta.Txt_Nro_Recibo);
    }
    ft::Click(boleta.Cmd_elegir_MarMod);
    ft::Click(boleta.Cmd_Calcular_Sello);
    base.host.ExpectMessage("Ha cancelodo el pago del sello");
    ft::Click(boleta.Cmd_Aceptar);
    EXPECT_TRUE(pedida);
    base.host.Verify();
}

} // namespace
