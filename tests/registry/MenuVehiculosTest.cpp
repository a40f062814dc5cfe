// The main road from the menu: plate entry, vehicle screen, fine, debt and the receipt form, then
// a modification of the same vehicle; every row written is checked.

#include "app/Ventana_Principal.h"
#include "collection/Frm_re_impresion_recibo.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_Cambio_Motor.h"
#include "registry/Frm_Corregir_Contribuyente.h"
#include "registry/Frm_Ingreso_Dominio2.h"
#include "registry/Frm_cambio_Dominio.h"
#include "registry/Frm_cambio_datos_Generacion.h"

#include "VehiculoFixture.h"
#include "engine/Multa.h"

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using registry::Frm_Adm_vehiculos2;

// These tests start at the main window and press its menu items, so they cover the wiring between
// forms that the tests of single screens skip. What the clerk does in a form is registered with
// WhenShown before the menu click, because that click runs the forms it opens. The first test
// follows one new plate through four forms and then reads the documents and tables. In the second,
// each correction works on what the previous one stored, so the order of its steps matters.
class MenuVehiculosTest : public VehiculoTest {
protected:
    // The main window as the program makes it.
    core::Frm_Principal& Principal() {
        // The window is kept in the fixture, so the reference returned stays good for the whole
        // test. It is loaded here and its items can be clicked at once.
        principal_ = app::Crear_Ventana_Principal(program(), regional_);
        principal_->Load();
        return *principal_;
    }

private:
    // Fixed date format and decimal comma, so the results don't depend on the machine. It is
    // declared before the window that is given it, and members are destroyed in reverse order, so
    // it outlives the window.
    core::Configuracion_Regional_Fija regional_{"%d/%m/%y", ","};
    std::unique_ptr<core::Frm_Principal> principal_;
};

TEST_F(MenuVehiculosTest, ARegistrationAndItsModificationFromTheMenu) {
    // The receipt names the address's province.
    Db().Execute("INSERT INTO CODPOSTAL (CodLoc, CodSubLoc, CodProv) VALUES (9000, 0, 4)");
    Db().Execute("INSERT INTO Provincias (CodProv, Nombre) VALUES (4, 'LA ORVEL')");
    // Rates for October to December 2025, the months from the registration to the end of the year.
    for (int mes = 10; mes <= 12; ++mes) {
        Db().Execute("INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (2025, ?, 3, 30)", {mes});
    }
    core::Frm_Principal& principal = Principal();
    // The hour marks the rows journaled by the registration. The modification is done at 14:00,
    // and the checks at the end tell the two apart by it.
    clock.now = basic::DateTime(2025, 11, 14, 13, 0, 0);
    host.WhenShown("Frm_Ingreso_Dominio2", [&](forms::Form& form) {
        auto& entrada = dynamic_cast<registry::Frm_Ingreso_Dominio2&>(form);
        ft::Type(entrada.txtDominio, "nue001");
        // The plate is new, so the entry asks whether to register it, and the Yes leads to the
        // vehicle screen.
        host.ExpectMessage(" ¿Desea darlo de Alta? ", forms::MsgBoxResult::Yes);
        ft::Click(entrada.Cmd_Alta_Modificación);
        ft::Click(entrada.Cmd_Salir);
    });
    host.WhenShown("Frm_re_impresion_recibo", [&](forms::Form& form) {
        auto& recibo = dynamic_cast<collection::Frm_re_impresion_recibo&>(form);
        // The receipt form must open with the plate already filled in and in capitals, though it
        // was typed as nue001.
        EXPECT_EQ(recibo.txtDominio.Text(), "NUE001");
        ft::Click(recibo.Cmd_re_impresion);
    });
    host.WhenShown("Frm_Adm_vehiculos2", [&](forms::Form& form) {
        auto& f = dynamic_cast<Frm_Adm_vehiculos2&>(form);
        // Presented 35 days after the registration date, so the acceptance charges the fine as
        // well as generating the debt, and two messages are expected in that order.
        Completar_Alta(f, DateSerial(2025, 10, 1), DateSerial(2025, 11, 5));
        host.ExpectMessage("presentado mas de 30 días");
        host.ExpectMessage(registry::kDeudaGenerada);
        ft::Click(f.Cmd_Aceptar);

        clock.now = basic::DateTime(2025, 11, 14, 14, 0, 0);
        host.ExpectMessage("La modificación está habilitada", forms::MsgBoxResult::Yes);
        ft::Click(f.Cmd_Modificar);
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        // Just the owner's name changes, nothing that sets the debt, so this acceptance must not
        // touch the instalments.
        f.txtNombre.SetText("PEREZ, JUAN CARLOS");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Salir);
    });
    ft::Click(principal.Mnu_ABM_Vehiculos2);

    // The fine, then the receipt, each printed; both brought to the front after the receipt.
    ASSERT_EQ(viewer.shown.size(), 2U);
    EXPECT_EQ(viewer.shown[0].title, engine::kTituloMulta);
    // Finding the plate on some page is enough; a page index below 0 would mean that it isn't
    // printed.
    EXPECT_GE(viewer.shown[0].document->PageOf("NUE001"), 0);
    EXPECT_EQ(viewer.shown[1].document->name, "Recibo");
    EXPECT_GE(viewer.shown[1].document->PageOf("NUE001"), 0);
    EXPECT_EQ(viewer.broughtToFront,
              (std::vector<reports::WindowHandle>{viewer.shown[0].handle, viewer.shown[1].handle}));

    EXPECT_EQ(Contar("RNAVehiculos", "Dominio = 'NUE001'"), 1);
    EXPECT_EQ(Db().Query("SELECT nombre FROM RNAContribDG").Get(0, "nombre").AsText(),
              "PEREZ, JUAN CARLOS");
    // Counts the instalments without the fine, whose number is above 6. The checks of the debt
    // journal add it back as the + 1.
    const long cuotas = Contar("RNADeuda", "Cuota <= 6");
    EXPECT_GT(cuotas, 0);
    // The journal copied the instalments after the receipt closed, as they stand.
    EXPECT_EQ(Contar("RNAOperaciones_Deuda d JOIN RNADeuda r ON r.Dominio = d.Dominio AND "
                     "r.Anio = d.anio AND r.Cuota = d.Cuota",
                     "d.FechaPago IS r.FechaPago AND d.Importe = r.Importe"),
              cuotas + 1);

    // Ordered by rowid, the registration comes before the modification.
    const auto ops = Db().Query("SELECT CodMov, Genero_cargos, hora, nombre "
                                "FROM RNAOperaciones_Vehiculos ORDER BY rowid");
    ASSERT_EQ(ops.rows.size(), 2U);
    // Movement and outcome are read together: the registration is "AN" and the modification "MS".
    EXPECT_EQ(ops.Get(0, "CodMov").AsText() + ops.Get(0, "Genero_cargos").AsText(), "AN");
    EXPECT_EQ(ops.Get(1, "CodMov").AsText() + ops.Get(1, "Genero_cargos").AsText(), "MS");
    EXPECT_EQ(ops.Get(1, "nombre").AsText(), "PEREZ, JUAN CARLOS");
    // The time is stored on 30/12/1899, day zero of the date type. All the debt rows carry 13:00
    // and none 14:00, so the modification journaled no debt.
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "hora = '1899-12-30 13:00:00'"), cuotas + 1);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda", "hora = '1899-12-30 14:00:00'"), 0);
    EXPECT_EQ(g().Opcion_Actual, 1);
}

// The plate is renamed first and the later steps load it as CCC333, so they also show that the new
// plate can be used at once.
TEST_F(MenuVehiculosTest, TheCorrectionsOpenFromTheirItems) {
    Vehiculo_Guardado();
    core::Frm_Principal& principal = Principal();

    host.WhenShown("Frm_cambio_Dominio", [](forms::Form& form) {
        auto& f = dynamic_cast<registry::Frm_cambio_Dominio&>(form);
        // Both plates are typed in lower case and the row is then looked for as CCC333.
        ft::Type(f.txtDominio, "aaa111");
        ft::Type(f.txtDominio_Correcto, "ccc333");
        ft::Click(f.Cmd_Aceptar);
    });
    ft::Click(principal.Mnu_Cambio_Dominio);
    EXPECT_EQ(Contar("RNAVehiculos", "Dominio = 'CCC333'"), 1);

    host.WhenShown("Frm_Cambio_Motor", [](forms::Form& form) {
        auto& f = dynamic_cast<registry::Frm_Cambio_Motor&>(form);
        ft::Type(f.txtDominio, "CCC333");
        ft::Type(f.txtNroMotor, "NUEVO-1");
        ft::Click(f.Cmd_Aceptar);
    });
    host.ExpectMessage("Operación Completada");
    ft::Click(principal.Mnu_Cambio_motor);
    EXPECT_EQ(Contar("RNAVehiculos", "NroMotor = 'NUEVO-1'"), 1);

    host.WhenShown("Frm_Corregir_Contribuyente", [](forms::Form& form) {
        auto& f = dynamic_cast<registry::Frm_Corregir_Contribuyente&>(form);
        // The owner is found by document type and number, not by plate, so the rename doesn't
        // affect this step.
        f.TxtCoddoc.SetText("24");
        f.txtNroDoc.SetText("20111222");
        ft::Click(f.Cmd_Buscar);
        f.txtNombre.SetText("PEREZ, JUAN PABLO");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Salir);
    });
    ft::Click(principal.Correccion_Contribuyente);
    EXPECT_EQ(Contar("RNAContribDG", "nombre = 'PEREZ, JUAN PABLO'"), 1);

    // Accepting without a change is enough to show that the form opened and loaded the renamed
    // plate. The refusal leaves the vehicle loaded, so the clerk has to leave with Cancelar.
    host.ExpectMessage(registry::kNoModificoNada);
    host.WhenShown("Frm_cambio_datos_Generacion", [](forms::Form& form) {
        auto& f = dynamic_cast<registry::Frm_cambio_datos_Generacion&>(form);
        ft::Type(f.txtDominio, "CCC333");
        ft::Click(f.Cmd_Alta_Modificación);
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Cancelar);
    });
    ft::Click(principal.Mnu_cambio_datos_Generacion);
    // Confirms that the menu item opened this form and not another one.
    EXPECT_EQ(host.ShownForms().back(), "Frm_cambio_datos_Generacion");
}

} // namespace
