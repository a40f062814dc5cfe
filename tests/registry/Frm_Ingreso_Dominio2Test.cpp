// The plate entry: the decision on a typed plate, with a stand-in for the vehicle screen.

#include "registry/Frm_Ingreso_Dominio2.h"

#include "RegistryFixture.h"
#include "platform/basic/Text.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace registrytest;
using forms::MsgBoxResult;

// Stands in for the vehicle screen: shown under its name, it only records what it was handed.
class Pantalla_de_Prueba : public forms::Form {
public:
    explicit Pantalla_de_Prueba(forms::Host& host) : Form(host, "Frm_Adm_vehiculos2") {}
};

struct Apertura {
    int opcion;
    std::string dominio;
    bool entradaOculta;
};

class IngresoDominioTest : public RegistryTest {
protected:
    IngresoDominioTest() {
        Vehiculo("ABC123");
        Vehiculo("DEF456", "A0123456");
        Vehiculo("GHI789");
        Vehiculo("JKL012", "GHI789");
        Vehiculo("ABC1234"); // a stored text of seven characters, never looked up
        Vehiculo("BAJ001", "", "V");
        Vehiculo("BAJ002", "B0123456", "V");
        Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Dominio, Nuevodom, CodMov) "
                     "VALUES ('LOG001', 'L0123456', 'V')");
        host.WhenShown("Frm_Adm_vehiculos2", [this](forms::Form& pantalla) {
            aperturas.push_back({g().Opcion_Actual, g().Dominio_Actual, !entrada->IsVisible()});
            pantalla.Unload();
        });
    }

    std::unique_ptr<registry::Frm_Ingreso_Dominio2> Entrada(bool conPantalla = true) {
        core::Fabrica_de_Formulario fabrica;
        if (conPantalla) {
            fabrica = [](core::Program& p) {
                return std::make_unique<Pantalla_de_Prueba>(p.Host());
            };
        }
        return std::make_unique<registry::Frm_Ingreso_Dominio2>(program(), fabrica);
    }

    // Types the plate and presses "Continuar >>>" (or Enter) on a plate entry shown as the menu
    // shows it; the clerk leaves with "Salir" when the entry is still up.
    void Continuar(const std::string& tipeado, bool conEnter = false) {
        entrada = Entrada();
        Mostrar(*entrada, [&](registry::Frm_Ingreso_Dominio2& f) {
            EXPECT_EQ(f.ActiveControl(), &f.txtDominio);
            ft::Type(f.txtDominio, tipeado);
            if (conEnter) {
                ft::PressEnter(f);
            } else {
                ft::Click(f.Cmd_Alta_Modificación);
            }
            textoFinal = f.txtDominio.Text();
            if (f.IsVisible()) {
                ft::Click(f.Cmd_Salir);
            }
        });
    }

    std::unique_ptr<registry::Frm_Ingreso_Dominio2> entrada;
    std::vector<Apertura> aperturas;
    std::string textoFinal;
};

TEST_F(IngresoDominioTest, ARegisteredPlateOpensItsVehicleUnderItsKeyPlate) {
    struct Caso {
        const char* tipeado;
        const char* abre;
    };
    const Caso casos[] = {
        {"  abc123 ", "ABC123"}, // blanks ignored, capitals typed
        {"A0123456", "DEF456"},  // the other plate opens the vehicle under its key plate
        {"ghi789", "GHI789"},    // one vehicle's plate and another's other plate: the first
    };
    for (const Caso& c : casos) {
        aperturas.clear();
        Continuar(c.tipeado);
        ASSERT_EQ(aperturas.size(), 1U) << c.tipeado;
        EXPECT_EQ(aperturas[0].opcion, 1);
        EXPECT_EQ(aperturas[0].dominio, c.abre);
        EXPECT_TRUE(aperturas[0].entradaOculta);
        // Back from the vehicle screen: hidden, with an empty box.
        EXPECT_EQ(textoFinal, "");
        EXPECT_FALSE(entrada->IsVisible());
    }
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(IngresoDominioTest, RefusalsKeepThePlateAsTyped) {
    struct Caso {
        const char* tipeado;
        const char* texto;
        const char* titulo;
        forms::MsgBoxIcon icono;
    };
    const std::string noRegistrado =
        std::string(registry::kNoRegistrado) + "\r\n" + registry::kDeberiaSerNuevo;
    const Caso casos[] = {
        {"ABC1234", registry::kDominioSinForma, "Error", forms::MsgBoxIcon::Critical},
        {"AB123", registry::kDominioSinForma, "Error", forms::MsgBoxIcon::Critical},
        {"1A2B3C", registry::kDominioSinForma, "Error", forms::MsgBoxIcon::Critical},
        {"BAJ001", registry::kDadoDeBaja, "Dominio dado de baja", forms::MsgBoxIcon::Information},
        {"B0123456", registry::kDadoDeBaja, "Dominio dado de baja", forms::MsgBoxIcon::Information},
        {"LOG001", registry::kDadoDeBaja, "Dominio dado de baja", forms::MsgBoxIcon::Information},
        {"M 123456", noRegistrado.c_str(), "Dominio incorrecto", forms::MsgBoxIcon::Critical},
        {"m0123456", noRegistrado.c_str(), "Dominio incorrecto", forms::MsgBoxIcon::Critical},
    };
    for (const Caso& c : casos) {
        host.ExpectMessage(c.texto);
        Continuar(c.tipeado);
        EXPECT_EQ(host.Messages().back().text, c.texto);
        EXPECT_EQ(host.Messages().back().title, c.titulo);
        EXPECT_EQ(host.Messages().back().icon, c.icono);
        EXPECT_EQ(textoFinal, basic::UCase(c.tipeado));
    }
    EXPECT_TRUE(aperturas.empty());
}

TEST_F(IngresoDominioTest, AnUnregisteredCurrentPlateIsOfferedForRegistration) {
    const std::string pregunta =
        std::string(registry::kNoRegistrado) + "\r\n" + " ¿Desea darlo de Alta? ";
    host.ExpectMessage(pregunta, MsgBoxResult::No);
    Continuar("zzz999");
    const auto& m = host.Messages().back();
    EXPECT_EQ(m.title, "Dominio no encontrado");
    EXPECT_EQ(m.buttons, forms::MsgBoxButtons::YesNo);
    EXPECT_EQ(m.icon, forms::MsgBoxIcon::Question);
    EXPECT_EQ(m.defaultButton, 1); // No
    EXPECT_EQ(textoFinal, "ZZZ999");
    EXPECT_TRUE(aperturas.empty());

    // Enter in the box decides as the button does; "ñ" is a letter of the current form.
    host.ExpectMessage(pregunta, MsgBoxResult::Yes);
    Continuar(" ñab123", true);
    ASSERT_EQ(aperturas.size(), 1U);
    EXPECT_EQ(aperturas[0].opcion, 2);
    EXPECT_EQ(aperturas[0].dominio, "ÑAB123");
    EXPECT_EQ(textoFinal, "");
}

TEST_F(IngresoDominioTest, WithoutAVehicleScreenTheClerkIsToldSo) {
    entrada = Entrada(false);
    host.ExpectMessage(registry::kPantallaNoDisponible);
    Mostrar(*entrada, [](registry::Frm_Ingreso_Dominio2& f) {
        EXPECT_EQ(f.Caption(), "Administración de Vehículos");
        EXPECT_FALSE(f.ControlBox());
        EXPECT_EQ(f.txtDominio.MaxLength(), 8);
        ft::Type(f.txtDominio, "ABC123");
        ft::Click(f.Cmd_Alta_Modificación);
        EXPECT_TRUE(f.IsVisible());
        EXPECT_EQ(f.txtDominio.Text(), "ABC123");
        ft::Click(f.Cmd_Salir);
        EXPECT_FALSE(f.IsLoaded());
    });
}

} // namespace
