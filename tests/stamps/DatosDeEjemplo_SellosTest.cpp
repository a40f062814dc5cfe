// The sample database leads the weekly stamp-duty file and the stamp-duty query along their main
// paths: a declared week to write, unpaid and paid slips and declared rows to list.

#include "core/DatosDeEjemplo.h"
#include "diskettes/DiskettesFixture.h"
#include "platform/forms/UserActions.h"
#include "stamps/Frm_Consulta_pagos_sellos.h"
#include "stamps/Frm_Diskette_Semanal_Sellos.h"

#include <gtest/gtest.h>

namespace {

namespace ft = forms::user;

TEST(DatosDeEjemploSellos, TheDeclaredWeekIsWrittenAndTheQueryListsEachKind) {
    testsupport::TempFolder carpeta;
    const basic::Date hoy = basic::DateSerial(2005, 12, 15); // a Thursday
    core::CrearBaseDeEjemplo(carpeta.File(core::kDatabaseFileName), "clave", hoy);
    std::filesystem::create_directories(carpeta.File("diskette"));
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;
    clock.now = basic::DateTime(2005, 12, 15, 12, 0, 0);
    basic::InstallationSettings settings;
    settings.DB_PASSWORD = "clave";
    settings.DISKETTE_DIR = carpeta.File("diskette");
    core::Program program(host, viewer, clock, {carpeta.Path(), TRUMANE_BINARY_DIR}, settings);
    diskettetest::Medidor_Simulado medidor;

    // The declared week is the one that began three weeks before this one.
    const data::QueryResult declarada = program.DataEnvironment1().OpenConnection().Query(
        "SELECT Fecha_Desde FROM RNA_DDJJ_Sellos_Cab");
    ASSERT_FALSE(declarada.Empty());
    const basic::Date desde = declarada.Get(0, "Fecha_Desde").AsDate();

    stamps::Frm_Diskette_Semanal_Sellos semanal(program);
    semanal.Medidor = &medidor;
    semanal.Show();
    bool elegida = false;
    for (std::size_t i = 0; i < semanal.Semanas().size(); ++i) {
        if (semanal.Semanas()[i].Fecha_Desde == desde) {
            ft::SelectRow(semanal.Dbg_Periodos, static_cast<int>(i));
            elegida = true;
        }
    }
    ASSERT_TRUE(elegida);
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
    ft::SelectTab(consulta.Tabs_Consulta, 0);
    ft::Click(consulta.Cmd_Semana_Actual);
    ft::Click(consulta.Cmd_Aplicar);
    EXPECT_GT(consulta.Dbg_En_Pagos_sellos.RowCount(), 0);
    host.Verify();
}

} // namespace
