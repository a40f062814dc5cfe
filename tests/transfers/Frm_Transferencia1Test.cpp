// The plate entry of a transfer: its refusals, and the mode in which it opens the transfer screen.

#include "transfers/Frm_Transferencia1.h"

#include "TransferenciaFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace transferstest;
using transfers::Frm_Transferencia1;

class Transferencia1Test : public TransferenciaTest {
protected:
    // Types the plate and presses Enter; true when the transfer screen was shown (and closed by
    // `clerk`, which sees it in its mode).
    bool Continuar(
        const std::string& texto,
        const std::function<void(Frm_Transferencia2&)>& clerk = [](Frm_Transferencia2&) {}) {
        bool mostrada = false;
        host.WhenShown("Frm_Transferencia2", [&](forms::Form& shown) {
            mostrada = true;
            auto& f = dynamic_cast<Frm_Transferencia2&>(shown);
            clerk(f);
            if (f.IsVisible()) {
                f.Unload();
            }
        });
        Frm_Transferencia1 entrada(program());
        host.WhenShown("Frm_Transferencia1", [&](forms::Form& shown) {
            auto& e = dynamic_cast<Frm_Transferencia1&>(shown);
            ft::Type(e.txtDominioNvo, texto);
            ft::PressEnter(e);
            cerrada = !e.IsVisible();
            if (e.IsVisible()) {
                ft::Click(e.Cmd_Salir);
            }
        });
        host.Guard([&] { entrada.ShowModal(); });
        return mostrada;
    }
    bool cerrada = false;
};

TEST_F(Transferencia1Test, RefusedPlatesNeverReachTheTransferScreen) {
    Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodEstado) VALUES ('BAJ001', 'V')");
    Transferencia("BAJ001");
    const struct {
        const char* texto;
        const char* mensaje;
        MsgBoxResult respuesta;
        const char* titulo;
    } casos[] = {
        {"   ", transfers::kDominioObligatorio, MsgBoxResult::OK, "Error"},
        {"AB12", transfers::kDominioIncorrecto, MsgBoxResult::OK, "Error"},
        {"m 123456", "es de la forma vieja", MsgBoxResult::Cancel, "Dominio Viejo"},
        // Refused before any transfer is looked up, though one is in progress.
        {"baj001", transfers::kDadoDeBaja, MsgBoxResult::OK, "Dominio dado de baja"},
        {"zzz999", "¿ Deséa iniciar una transferencia nueva ?", MsgBoxResult::No,
         "Confirmar nueva Tranferencia"},
    };
    for (const auto& c : casos) {
        host.ClearMessages();
        host.ExpectMessage(c.mensaje, c.respuesta);
        EXPECT_FALSE(Continuar(c.texto)) << c.texto;
        EXPECT_FALSE(cerrada) << c.texto;
        ASSERT_EQ(host.Messages().size(), 1U) << c.texto;
        EXPECT_EQ(host.Messages()[0].title, c.titulo) << c.texto;
    }
}

TEST_F(Transferencia1Test, AStoredTransferIsConsultedAndANewOneStartedOnYes) {
    Transferencia("ABC123");
    std::string visto;
    EXPECT_TRUE(Continuar(" abc123 ", [&](Frm_Transferencia2& f) {
        visto = std::to_string(g().Opcion_Actual) + " " + g().Dominio_Actual + " " +
                f.Lbl_Cartel.Caption();
    }));
    EXPECT_EQ(visto, "1 ABC123 En Consulta");
    EXPECT_TRUE(cerrada);

    host.ExpectMessage(transfers::kNuevaTransferencia, MsgBoxResult::Yes);
    EXPECT_TRUE(Continuar("xyz987", [&](Frm_Transferencia2& f) {
        visto = std::to_string(g().Opcion_Actual) + " " + f.txtDominioNvo.Text() + " " +
                f.Lbl_Cartel.Caption();
    }));
    EXPECT_EQ(visto, "2 XYZ987 en Alta");
    EXPECT_EQ(host.Messages().back().defaultButton, 1);

    // An old plate is the transfer's plate once the clerk says it has no other.
    host.ExpectMessage("Si sólo posee dominio viejo pulse <Aceptar>", MsgBoxResult::OK);
    host.ExpectMessage(transfers::kNuevaTransferencia, MsgBoxResult::Yes);
    EXPECT_TRUE(
        Continuar("M0123456", [&](Frm_Transferencia2& f) { visto = f.txtDominioNvo.Text(); }));
    EXPECT_EQ(visto, "M0123456");
}

} // namespace
