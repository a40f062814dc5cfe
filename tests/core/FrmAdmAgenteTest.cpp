// The agent's record form: a read-only view of the shared row of `RNARegistro`.

#include "core/Frm_Adm_Agente.h"
#include "core/ShellFixture.h"
#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

namespace {

namespace ft = forms::user;

class AgenteTest : public shelltest::ShellTest {
public:
    AgenteTest() {
        Db().ExecuteScript(R"(
            INSERT INTO DOCUMENTOS VALUES (24, 'Documento Nacional de Identidad', 'DNI');
            INSERT INTO DOCUMENTOS VALUES (30, 'Clave Unica de Identificacion Tributaria', 'CUIT');
            INSERT INTO LOCALIDAD VALUES (24, 'MARVENTO', 9000, 1);
            INSERT INTO LOCALIDAD VALUES (30, 'PUERTO ALSINA', 9100, 4);
            INSERT INTO CALLES VALUES (12, 'SAN MARTIN');
            INSERT INTO CALLES VALUES (13, 'BELGRANO');
            INSERT INTO BARRIOS VALUES (3, 'CENTRO');
        )");
        AddRegistro("RA01", "REGISTRO SECCIONAL Nº 3", 7301);
    }

    // The agent's record as the start-up leaves it: open on its row.
    void AbrirRegistro() { core::Reejecutar(program(), "C_Registro"); }

    // Shows the form as the menu does; `during` plays the clerk, then "Salir" closes it.
    void Mostrar(std::function<void(core::Frm_Adm_Agente&)> during) {
        core::Frm_Adm_Agente agente(program());
        host.WhenShown("Frm_Adm_Agente", [&during](forms::Form& form) {
            auto& shown = dynamic_cast<core::Frm_Adm_Agente&>(form);
            during(shown);
            ft::Click(shown.Cmd_Salir);
        });
        host.Guard([&agente] { agente.ShowModal(); });
    }

    data::QueryResult Fila() { return Db().Query("SELECT * FROM RNARegistro"); }
};

TEST_F(AgenteTest, ShowsTheRecordAndTakesNoChange) {
    AbrirRegistro();
    Mostrar([](core::Frm_Adm_Agente& f) {
        EXPECT_EQ(f.Caption(), "Administración de Datos Personales del Agente");
        EXPECT_EQ(f.DCbo_Documentos.Text(), "CUIT");
        EXPECT_EQ(f.txtNroDoc.Text(), "20123456789");
        EXPECT_EQ(f.txtNombre.Text(), "ANA PEREZ");
        EXPECT_EQ(f.txtNombreRegistro.Text(), "REGISTRO SECCIONAL Nº 3");
        EXPECT_EQ(f.txtNroAgVehiculos.Text(), "7301");
        EXPECT_EQ(f.txtNroAgTasas.Text(), "7302");
        EXPECT_EQ(f.txtNroAgSellos.Text(), "8302");
        EXPECT_EQ(f.txtTelefono.Text(), "4221133");
        EXPECT_EQ(f.DCbo_Localidades.Text(), "MARVENTO");
        EXPECT_EQ(f.txtCodPostal.Text(), "9000");
        EXPECT_EQ(f.txtCodPosNuevo.Text(), "U9000");
        EXPECT_EQ(f.DCbo_Calles.Text(), "SAN MARTIN");
        EXPECT_EQ(f.DCbo_Barrios.Text(), "CENTRO");
        EXPECT_EQ(f.txtNroCalle.Text(), "450");
        EXPECT_EQ(f.TxtPiso.Text(), "1");
        EXPECT_EQ(f.TxtDpto.Text(), "B");
        EXPECT_EQ(f.txtNombreBarrio.Text(), "CENTRO");
        for (const forms::Control* control : f.Controls()) {
            if (control->Kind() != forms::ControlKind::Label &&
                control->Kind() != forms::ControlKind::Frame && control->EffectivelyVisible()) {
                EXPECT_EQ(control->EffectivelyEnabled(), control == &f.Cmd_Salir)
                    << control->FullName();
            }
        }
        EXPECT_FALSE(f.Cmd_Aceptar.Visible());
        EXPECT_FALSE(f.Cmd_Cancelar.Visible());
        EXPECT_EQ(f.Cmd_Aceptar.ToolTipText(), "Aceptar Cambios y Salir");
        EXPECT_EQ(f.Cmd_Cancelar.ToolTipText(), "Cancelar Cambios  y Salir");
        // Picture buttons: a picture and no caption.
        for (const forms::CommandButton* button : {&f.Cmd_Salir, &f.Cmd_Aceptar, &f.Cmd_Cancelar}) {
            EXPECT_FALSE(button->Picture().empty()) << button->Name();
            EXPECT_EQ(button->Caption(), "") << button->Name();
        }
        EXPECT_FALSE(f.txtCodSubLoc.Visible());
    });
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"Frm_Adm_Agente"});
}

// The capital's lists, the street box and the address as the form shows them.
struct Direccion {
    const char* name;
    int codloc;
    const char* direccion;
    int nroCalle;
    bool listasVisibles;
    const char* calle;
    const char* direccionMostrada;
};

class AgenteDireccionTest : public AgenteTest, public ::testing::WithParamInterface<Direccion> {};

TEST_P(AgenteDireccionTest, ShowsTheStreetAndTheAddress) {
    const Direccion& c = GetParam();
    Db().Execute("UPDATE RNARegistro SET codloc = ?, Direccion = ?, NroCalle = ?",
                 {c.codloc, c.direccion, c.nroCalle});
    AbrirRegistro();
    Mostrar([&c](core::Frm_Adm_Agente& f) {
        EXPECT_EQ(f.Fra_marvento.Visible(), c.listasVisibles);
        EXPECT_EQ(f.TxtCalle.Text(), c.calle);
        EXPECT_EQ(f.TxtDireccion.Text(), c.direccionMostrada);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AgenteDireccionTest,
    ::testing::Values(Direccion{"CapitalConNumero", 24, "SAN MARTIN Nº 450", 450, true,
                                "SAN MARTIN", "SAN MARTIN Nº 450"},
                      Direccion{"OtraLocalidad", 30, "BELGRANO Nº 12", 12, false, "BELGRANO",
                                "BELGRANO Nº 12"},
                      // The marker is found whatever its case; the address is composed again.
                      Direccion{"MarcaEnMinusculas", 24, "BELGRANO  nº 12", 12, true, "BELGRANO",
                                "BELGRANO Nº 12"},
                      Direccion{"SinMarca", 30, "RUTA 5 KM 3", 0, false, "", "RUTA 5 KM 3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgenteTest, WhateverIsChosenInTheFormTheSharedRowIsNotTouched) {
    AbrirRegistro();
    const data::QueryResult before = Fila();
    Mostrar([](core::Frm_Adm_Agente& f) {
        // Even with the address block made usable, the choices stay in the form.
        f.Fra_Direccion.SetEnabled(true);
        ft::Choose(f.DCbo_Localidades, "PUERTO ALSINA");
        EXPECT_FALSE(f.Fra_marvento.Visible());
        EXPECT_EQ(f.txtCodPostal.Text(), "9100");
        EXPECT_EQ(f.txtCodSubLoc.Text(), "4");
        ft::Type(f.txtNroCalle, "9"); // typed where the caret is, at the start
        EXPECT_EQ(f.TxtDireccion.Text(), "SAN MARTIN Nº 9450");
    });
    EXPECT_EQ(Fila().rows, before.rows);
    data::Recordset& registro = program().DataEnvironment1().rs("C_Registro");
    EXPECT_EQ(registro.GetEditMode(), data::Recordset::EditMode::None);
    EXPECT_EQ(registro.Fields("codloc").AsLong(), 24);
    EXPECT_EQ(registro.Fields("CodBarrio").AsLong(), 3);
}

TEST_F(AgenteTest, WithoutTheAgentsRecordItSaysSoAndDoesNotOpen) {
    Db().Execute("DELETE FROM RNARegistro");
    for (bool open : {false, true}) {
        if (open) {
            AbrirRegistro();
        }
        host.ExpectMessage("No se encuentran los datos del agente");
        core::Frm_Adm_Agente agente(program());
        host.Guard([&agente] { agente.ShowModal(); });
        EXPECT_FALSE(agente.IsLoaded());
    }
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{});
}

} // namespace
