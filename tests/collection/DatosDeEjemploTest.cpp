// The sample database reaches the main roads of the collection screens: a receipt printed, a
// fine of each origin reprinted, a receipt paid (after its printing) and a fine paid.

#include "collection/Frm_Baja_Cuotas.h"
#include "collection/Frm_Consulta_pagos.h"
#include "collection/Frm_Deshacer_pagos.h"
#include "collection/Frm_Multa_deberes_formales.h"
#include "collection/Frm_Pagos_Multas_Cuotas.h"
#include "collection/Frm_Pagos_Recibos_Cuotas.h"
#include "collection/Frm_re_impresion_recibo.h"

#include "CobranzaFixture.h"

#include "core/DatosDeEjemplo.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using namespace cobranzatest;

class MuestraTest : public ::testing::Test {
protected:
    static constexpr const char* kClave = "clave-de-ejemplo";

    MuestraTest() {
        core::CrearBaseDeEjemplo(folder_.File("Brelox.db"), kClave, hoy_);
        clock.now = Date(hoy_.Serial() + 10.0 / 24.0);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR},
            settings);
        // No moratorium in force.
        program_->Globales().Porcentaje_Condonacion = 100.0F;
    }
    void TearDown() override { host.Verify(); }

    template <class Pantalla> void Mostrar(const std::function<void(Pantalla&)>& durante) {
        Pantalla pantalla(*program_);
        host.WhenShown(pantalla.Name(), [&durante](forms::Form& form) {
            auto& p = dynamic_cast<Pantalla&>(form);
            durante(p);
            ft::Click(p.Cmd_Salir);
        });
        host.Guard([&pantalla] { pantalla.ShowModal(); });
    }
    data::QueryResult Consulta(const std::string& sql) {
        return program_->DataEnvironment1().OpenConnection().Query(sql);
    }

    const Date hoy_ = DateSerial(2026, 12, 17);
    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;

    testsupport::TempFolder folder_;
    std::unique_ptr<core::Program> program_;
};

TEST_F(MuestraTest, ReachesTheMainRoadsOfTheCollectionScreens) {
    Mostrar<collection::Frm_re_impresion_recibo>([](collection::Frm_re_impresion_recibo& f) {
        f.txtDominio.SetText("PRU001");
        ft::Click(f.Cmd_re_impresion);
    });
    ASSERT_EQ(viewer.shown.size(), 1U);

    const data::QueryResult multas =
        Consulta("SELECT Dominio, Anio, Cuota, Marca_generacion FROM RNADeuda WHERE Cuota >= 21 "
                 "ORDER BY Dominio");
    std::set<std::string> origenes;
    for (std::size_t i = 0; i < multas.rows.size(); ++i) {
        origenes.insert(multas.Get(i, "Marca_generacion").AsText());
        Mostrar<collection::Frm_Multa_deberes_formales>(
            [&](collection::Frm_Multa_deberes_formales& f) {
                f.txtDominio(0).SetText(multas.Get(i, "Dominio").AsText());
                f.txtAnio.SetText(multas.Get(i, "Anio").AsText());
                f.txtCuota.SetText(multas.Get(i, "Cuota").AsText());
                f.Cmd_Ir.DoClick();
                ft::Click(f.Cmd_Imprimir);
            });
    }
    EXPECT_EQ(origenes, (std::set<std::string>{"A", "B", "T"}));
    EXPECT_EQ(viewer.shown.size(), 1U + multas.rows.size());

    // The printed receipt paid at the bank on its interest date: listed without a warning.
    Mostrar<collection::Frm_Pagos_Recibos_Cuotas>([&](collection::Frm_Pagos_Recibos_Cuotas& f) {
        f.txtDominio.SetText("PRU001");
        f.DTP_FechaSello.SetValue(Date(hoy_.Serial() - 10));
        f.TxtCuota2.SetText("6");
        f.Cmd_Buscar.DoClick();
        ASSERT_TRUE(f.Fra_encontrados.Visible());
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Consulta("SELECT * FROM RNADeuda WHERE Dominio = 'PRU001' AND Cuota < 7 AND "
                       "Anio >= 2025")
                  .rows.size(),
              0U);

    Mostrar<collection::Frm_Pagos_Multas_Cuotas>([&](collection::Frm_Pagos_Multas_Cuotas& f) {
        f.txtDominio.SetText("BAJ001");
        f.txtAnio.SetText("2026");
        f.txtCuota.SetText("21");
        f.Cmd_buscar.DoClick();
        ASSERT_TRUE(f.Fra_encontrados.Visible());
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Consulta("SELECT * FROM RNAPagos WHERE TipoPago = 'M'").rows.size(), 1U);
}

TEST_F(MuestraTest, HoldsAPaymentToUndoAndDebtToWriteOff) {
    // The instalment of EJE123 paid from its paper original, waiting to be declared.
    const std::string dePapel =
        "SELECT anio, Cuota FROM RNAPagos WHERE Dominio = 'EJE123' AND origen = 'A'";
    const data::QueryResult pago = Consulta(dePapel);
    ASSERT_EQ(pago.rows.size(), 1U);
    collection::Frm_Deshacer_pagos deshacer(*program_);
    host.WhenShown(deshacer.Name(), [&](forms::Form&) {
        ft::Click(deshacer.Cmd_Siguiente);
        deshacer.txtDominio0.SetText("EJE123");
        deshacer.Txt_anio.SetText(pago.Get(0, "anio").AsText());
        deshacer.Txt_Cuota.SetText(pago.Get(0, "Cuota").AsText());
        ft::Click(deshacer.Cmd_Siguiente);
        ASSERT_TRUE(deshacer.Fra_Pasos2.Visible());
        EXPECT_EQ(deshacer.Lbl_origen.Caption(), "Origen del pago: Cargado desde Original");
        host.ExpectMessage("ingresado desde un original");
        ft::Click(deshacer.Cmd_Aceptar);
        ft::Click(deshacer.Cmd_Cancelar);
    });
    host.Guard([&deshacer] { deshacer.ShowModal(); });
    EXPECT_EQ(Consulta(dePapel).rows.size(), 0U);

    Mostrar<collection::Frm_Baja_Cuotas>([&](collection::Frm_Baja_Cuotas& f) {
        f.txtDominio.SetText("EJE123");
        f.Txt_Mes.SetText("12");
        f.Txt_Anio.SetText(std::to_string(basic::Year(hoy_)));
        f.Cmd_Buscar.DoClick();
        ASSERT_TRUE(f.Fra_encontrados.Visible());
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(
        Consulta("SELECT * FROM RNADeuda WHERE Dominio = 'EJE123' AND Cuota < 7 AND Anio <= " +
                 std::to_string(basic::Year(hoy_)))
            .rows.size(),
        0U);
    EXPECT_FALSE(Consulta("SELECT * FROM RNAOperaciones_Deuda WHERE CodMov = 'P'").rows.empty());
}

} // namespace

namespace {

TEST_F(MuestraTest, AnswersThePaymentsQueryOfTheWeekAPlateAndAVoucher) {
    Mostrar<collection::Frm_Consulta_pagos>([&](collection::Frm_Consulta_pagos& f) {
        // The week in course: the debt generated in it, what is held, paid and answered.
        ft::Click(f.Cmd_Aplicar);
        EXPECT_GT(f.Dbg_cuotas.RowCount(), 0);
        EXPECT_GT(f.Dbg_multas.RowCount(), 0);
        EXPECT_GT(f.Dbg_cert.RowCount(), 0);
        EXPECT_GT(f.Dbg_canplanes.RowCount(), 0);
        // The last declared week: its declared rows.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::SelectRow(f.Dbg_Periodos, f.Dbg_Periodos.RowCount() - 2);
        ft::Click(f.Cmd_Aplicar);
        EXPECT_GT(Consulta("SELECT * FROM Tmp_Consulta WHERE Ubicacion = 'J'").rows.size(), 0U);
        // A plate with a printed receipt, a certificate, plan cancellations and payments.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Opt_x_Dominio);
        ft::Type(f.txtDominio, "PRU001");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_GT(Consulta("SELECT * FROM Tmp_Consulta WHERE Ubicacion = 'D' AND "
                           "Interes_Fuera_Termino > 0")
                      .rows.size(),
                  0U);
        EXPECT_GT(f.Dbg_canplanes.RowCount(), 0);
        // A plan voucher answered by the tax office.
        ft::SelectTab(f.Tabs_Consulta, 0);
        ft::Click(f.Opt_x_Tipo_Comprobante);
        ft::Choose(f.Cbo_Tipo_comprob, 1);
        ft::Type(f.Txt_nro, "103");
        ft::Click(f.Cmd_Aplicar);
        EXPECT_EQ(Consulta("SELECT * FROM Tmp_Consulta WHERE Ubicacion = 'R'").rows.size(), 1U);
        ft::SelectTab(f.Tabs_Consulta, 1);
        ft::Click(f.Command1(0));
    });
    EXPECT_EQ(viewer.shown.size(), 1U);
}

} // namespace
