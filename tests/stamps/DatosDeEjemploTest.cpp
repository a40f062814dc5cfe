// The sample database reaches the stamp-duty declaration's main roads: last week's paid slips
// wait to be declared, and a declared week shows its declaration.

#include "core/DatosDeEjemplo.h"
#include "stamps/Frm_Rendicion_Sellos.h"
#include "stamps/Frm_Vista_Previa_Rendicion_Sellos.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

namespace {

using basic::Date;
using basic::DateSerial;

TEST(DatosDeEjemploSellos, LastWeeksSlipsAreDeclaredAndADeclaredWeekShowsItsSlip) {
    testsupport::TempFolder carpeta;
    const Date hoy = DateSerial(2026, 12, 17); // a Thursday
    core::CrearBaseDeEjemplo(carpeta.File("Brelox.db"), "clave", hoy);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    clock.now = Date(hoy.Serial() + 10.0 / 24.0);
    basic::InstallationSettings settings;
    settings.DB_PASSWORD = "clave";
    core::Program program(host, viewer, clock, {carpeta.Path(), TRUMANE_BINARY_DIR}, settings);

    stamps::Frm_Rendicion_Sellos pantalla(program);
    pantalla.Show();
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    EXPECT_EQ(pantalla.Lbl_desde.Caption(), "07/12/2026");
    ASSERT_TRUE(pantalla.Cmd_Generar.Visible());
    int filas = 0;
    host.WhenShown("Frm_Vista_Previa_Rendicion_Sellos", [&](forms::Form& f) {
        auto& vista = dynamic_cast<stamps::Frm_Vista_Previa_Rendicion_Sellos&>(f);
        filas = vista.DataGrid1.RowCount();
        EXPECT_EQ(vista.Lbl_cant_pagadas.Caption(), "2");
        EXPECT_EQ(vista.Lbl_total.Caption(), "17000,00");
        host.ExpectMessage("¿Está seguro", forms::MsgBoxResult::Yes);
        vista.UserClick(vista.Cmd_Aceptar);
    });
    pantalla.UserClick(pantalla.Cmd_Generar);
    EXPECT_EQ(filas, 3); // the stamp paid on account takes two rows
    EXPECT_EQ(pantalla.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 2 ");

    // Three weeks back: the declared week.
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    pantalla.UserClick(pantalla.Cmd_Semana_anterior);
    EXPECT_EQ(pantalla.Lbl_DDJJ.Caption(), " Nº de Boleta Depósito = 1 ");
    EXPECT_EQ(pantalla.Lbl_importe.Caption(), "12000,00");
    host.Verify();
}

} // namespace
