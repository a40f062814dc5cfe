// The sample database reaches the main roads of the registry's correction screens: a registration
// date corrected with the debt generated again and its receipt printed, and the plate with an
// undeclared payment renamed, the payment undone.

#include "core/DatosDeEjemplo.h"
#include "collection/Frm_re_impresion_recibo.h"
#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_cambio_Dominio.h"
#include "registry/Frm_cambio_datos_Generacion.h"

#include "platform/forms/Text.h"
#include "platform/forms/UserActions.h"
#include "support/ProgramFixture.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace ft = forms::user;
using basic::Date;
using basic::DateSerial;

// The members are declared so that program_ comes last: C++ destroys it first, while the host,
// viewer, clock and temporary folder it was built on still exist. Moving it up would let the
// program outlive its database folder.
class MuestraTest : public ::testing::Test {
protected:
    static constexpr const char* kClave = "clave-de-ejemplo";

    // The sample database must be written before the Program is built on the same folder, and
    // settings must carry the key it was created with. hoy_ already has its value here, because
    // member initialisers run before this body.
    MuestraTest() {
        core::CrearBaseDeEjemplo(folder_.File("Brelox.db"), kClave, hoy_);
        // A date serial counts days and its fraction is the time, so 10/24 puts the clock at 10:00
        // on the sample day.
        clock.now = Date(hoy_.Serial() + 10.0 / 24.0);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR},
            settings);
    }
    void TearDown() override { host.Verify(); }

    // Shows the form modally; `clerk` plays the person and leaves it closed.
    template <class F> void Mostrar(F& form, const std::function<void(F&)>& clerk) {
        // The clerk is registered under the form's name before ShowModal, which returns only once
        // the form has closed. That is also why holding clerk by reference is enough. A form of
        // another type would make the cast throw.
        host.WhenShown(form.Name(),
                       [&clerk](forms::Form& shown) { clerk(dynamic_cast<F&>(shown)); });
        host.Guard([&form] { form.ShowModal(); });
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

TEST_F(MuestraTest, ARegistrationDateIsCorrectedAndTheDebtGeneratedAgain) {
    // The receipt screen opens from inside the Aceptar click further down, so its clerk has to be
    // waiting before the correction form is shown.
    host.WhenShown("Frm_re_impresion_recibo", [](forms::Form& form) {
        ft::Click(dynamic_cast<collection::Frm_re_impresion_recibo&>(form).Cmd_re_impresion);
    });
    host.ExpectMessage("Deuda Generada, se procederá a la impresión del recibo");
    registry::Frm_cambio_datos_Generacion correccion(*program_, [](core::Program& p) {
        return std::make_unique<collection::Frm_re_impresion_recibo>(p);
    });
    Mostrar<registry::Frm_cambio_datos_Generacion>(
        correccion, [](registry::Frm_cambio_datos_Generacion& f) {
            ft::Type(f.txtDominio, "PRU003");
            ft::Click(f.Cmd_Alta_Modificación);
            // ASSERT_TRUE leaves this lambda, not the test: on a failure the date is not touched
            // and the expectations after Mostrar fail as well.
            ASSERT_TRUE(f.Fra_datos.Visible());
            const Date alta = *f.DTP_FechaAlta.Value();
            f.DTP_FechaAlta.SetValue(Date(alta.Serial() + 1));
            ft::Click(f.Cmd_Aceptar);
        });
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_EQ(viewer.shown[0].document->name, "Recibo");
    EXPECT_GE(viewer.shown[0].document->PageOf("PRU003"), 0);
    const auto op = Consulta("SELECT Genero_cargos FROM RNAOperaciones_Vehiculos "
                             "WHERE Dominio = 'PRU003' AND CodMov = 'M'");
    ASSERT_EQ(op.rows.size(), 1U);
    // A modification with debt generated and a changed date is the case {false, true, false} of
    // Letra_Genero_Cargos, which gives D.
    EXPECT_EQ(op.Get(0, "Genero_cargos").AsText(), "D");
}

TEST_F(MuestraTest, ThePlateWithAnUndeclaredPaymentIsRenamed) {
    const std::string pagos = "SELECT * FROM RNAPagos WHERE TipoPago = 'D' AND Dominio = ";
    // This count is the starting point: without one such payment in the sample data, the zeros
    // expected after the rename would prove nothing.
    ASSERT_EQ(Consulta(pagos + "'PRU002'").rows.size(), 1U);
    host.ExpectMessage("Se han encontrado pagos, y se han 'desecho'");
    registry::Frm_cambio_Dominio cambio(*program_);
    Mostrar<registry::Frm_cambio_Dominio>(cambio, [](registry::Frm_cambio_Dominio& f) {
        ft::Type(f.txtDominio, "PRU002");
        ft::Type(f.txtDominio_Correcto, "PRU009");
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(Consulta("SELECT * FROM RNAVehiculos WHERE Dominio = 'PRU009'").rows.size(), 1U);
    EXPECT_EQ(Consulta(pagos + "'PRU002'").rows.size(), 0U);
    // Zero under the new plate as well shows that the payment was undone, not carried along with
    // the rename.
    EXPECT_EQ(Consulta(pagos + "'PRU009'").rows.size(), 0U);
    EXPECT_EQ(Consulta("SELECT * FROM RNAOperaciones_Modif_Dominio WHERE Dominio_Antes = 'PRU002' "
                       "AND Dominio_Despues = 'PRU009' AND Marca_operacion = 'C'")
                  .rows.size(),
              1U);
}

TEST_F(MuestraTest, AnOwnerBoxRefusedBeforeCancelarIsDroppedWithTheModification) {
    // EJE123's owner has a CUIT (type 30). A wrong check digit or an unknown type typed, then
    // Cancelar: the screen shows the stored owner again, with no check of what was given up, and
    // Modificar starts from the stored record.
    struct Caso {
        // A pointer to member lets the table name a box before a screen exists; f.*c.caja binds it
        // to the screen of the current turn.
        forms::TextBox registry::Frm_Adm_vehiculos2::*caja;
        const char* tipeado;
    };
    const Caso casos[] = {
        {&registry::Frm_Adm_vehiculos2::txtNroDoc, "712345672"},
        {&registry::Frm_Adm_vehiculos2::TxtCoddoc, "99"},
    };
    const auto roll = [this] {
        const auto r = Consulta("SELECT CodDoc, NroDoc FROM RNAVehiculos WHERE Dominio = 'EJE123'");
        return r.Get(0, "CodDoc").AsText() + "-" + r.Get(0, "NroDoc").AsText();
    };
    const auto journal = [this] {
        return Consulta("SELECT COUNT(*) AS n FROM RNAOperaciones_Vehiculos").Get(0, "n").AsLong();
    };
    const std::string rollBefore = roll();
    const long journalBefore = journal();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipeado);
        // Option 1 is the consultation. Both globals are set again in each turn, before the new
        // screen is built.
        program_->Globales().Opcion_Actual = 1;
        program_->Globales().Dominio_Actual = "EJE123";
        registry::Frm_Adm_vehiculos2 pantalla(*program_, [](core::Program& p) {
            return std::make_unique<collection::Frm_re_impresion_recibo>(p);
        });
        // Its postal address lies in another province: told on opening (not again as the stored
        // record shows once more).
        host.ExpectMessage("El Código postal ingresado no pertenece a una localidad de la Orvel");
        // Announced twice because Modificar is clicked twice below, and the question comes at each
        // click.
        host.ExpectMessage("La modificación está habilitada", forms::MsgBoxResult::Yes);
        host.ExpectMessage("La modificación está habilitada", forms::MsgBoxResult::Yes);
        Mostrar<registry::Frm_Adm_vehiculos2>(pantalla, [&](registry::Frm_Adm_vehiculos2& f) {
            forms::TextBox& caja = f.*c.caja;
            const std::string guardado = caja.Text();
            ft::Click(f.Cmd_Modificar);
            ft::SelectTab(f.Tabs_Vehiculos, 1);
            ft::Focus(caja);
            // Selecting the whole text makes the typed keys replace it. The focus stays in the
            // box, so Cancelar is clicked straight from the unfinished entry.
            caja.UserSelect(0, forms::CharCount(caja.Text()));
            ft::TypeKeys(f, c.tipeado);
            ft::Click(f.Cmd_Cancelar);
            EXPECT_EQ(program_->Globales().Opcion_Actual, 1);
            EXPECT_EQ(caja.Text(), guardado);
            // The second Modificar would bring the abandoned text back if Cancelar had restored
            // nothing but the display.
            ft::Click(f.Cmd_Modificar);
            EXPECT_EQ(caja.Text(), guardado);
            f.Unload();
        });
        EXPECT_EQ(roll(), rollBefore);
        EXPECT_EQ(journal(), journalBefore);
        EXPECT_TRUE(host.Verify());
    }
}

} // namespace
