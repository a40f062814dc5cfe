// The co-owners of a transfer: the rules the transfer screen enforces over
// `Condominos_transferencias`, and the co-owner editor shown as `Frm_Condominos_transferencias`.

#include "TransferenciaFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace transferstest;
using registry::Frm_Condominos;

struct Condomino_de {
    long nroDoc;
    float parte;
};

class CondominosTest : public TransferenciaTest {
protected:
    CondominosTest() { Transferencia("ABC123"); }

    // The plate's co-owners, stored and in the copy the screen's editor works on.
    void Filas(const std::vector<Condomino_de>& filas) {
        Db().Execute("DELETE FROM Condominos_transferencias");
        Copia(filas);
        for (const Condomino_de& f : filas) {
            Condomino("ABC123", 24, f.nroDoc, f.parte);
        }
    }
    // What the clerk leaves in the editor: the copy alone.
    void Copia(const std::vector<Condomino_de>& filas) {
        Db().Execute("DELETE FROM TmpCondominos");
        for (const Condomino_de& f : filas) {
            Db().Execute("INSERT INTO TmpCondominos VALUES ('ABC123', 24, ?, ?, 0)",
                         {static_cast<long long>(f.nroDoc), f.parte});
        }
    }
    // "nro:parte[T]" of the plate's rows, by number: the copy the screen works on, or the stored
    // ones.
    std::string Partes(const char* tabla = "TmpCondominos") {
        const auto r = Db().Query(std::string("SELECT NroDoc, Parte, Titular FROM ") + tabla +
                                  " WHERE Dominio = 'ABC123' ORDER BY NroDoc");
        std::string texto;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            texto += r.Get(i, "NroDoc").AsText() + ":" +
                     basic::Format(r.Get(i, "Parte").AsSingle()) +
                     (r.Get(i, "Titular").AsBool() ? "T" : "") + " ";
        }
        return texto;
    }
};

TEST_F(CondominosTest, TheRulesHoldWhenTheCheckReturns) {
    // The owner is 24 20111222; another person is 24 30111222.
    const struct {
        std::vector<Condomino_de> filas;
        bool generar;                         // the owner made titular first, as the button does
        const char* mensaje;                  // the first refusal, nullptr: none
        std::vector<Condomino_de> corregidas; // what the clerk leaves in the editor
        const char* final;
    } casos[] = {
        {{{20111222, 50}, {30111222, 50}}, true, nullptr, {}, "20111222:50T 30111222:50 "},
        {{{20111222, 33.33F}, {30111222, 33.33F}, {40, 33.34F}},
         true,
         nullptr,
         {},
         "40:33,34 20111222:33,33T 30111222:33,33 "},
        {{{30111222, 80}}, false, registry::kUnSoloCondomino, {{30111222, 100}}, ""},
        {{{20111222, 60}, {30111222, 30}}, true, nullptr, {}, "20111222:60T 30111222:30 "},
        // The owner deleted while the others hold 60 and 40: he comes back with 100.
        {{{30111222, 60}, {40, 40}}, false, registry::kSumaSupera100, {}, ""},
        // The owner deleted while another holds 100: that lone row goes.
        {{{30111222, 100}}, false, nullptr, {}, ""},
        // No co-owner: the owner's row of 100 is made and goes again.
        {{}, true, nullptr, {}, ""},
    };
    for (const auto& c : casos) {
        Filas(c.filas);
        host.ClearMessages();
        int mostrado = 0;
        host.WhenShown(transfers::kCondominosTransferencia.formulario, [&](forms::Form& editor) {
            ++mostrado;
            Filas(c.corregidas);
            editor.Unload();
        });
        if (c.mensaje != nullptr) {
            host.ExpectMessage(c.mensaje);
        }
        g().Opcion_Actual = 3;
        Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
            g().Opcion_Actual = 3;
            if (c.generar) {
                f.Generar_condómino_Principal();
            }
            f.Controlar_Condomino();
        });
        EXPECT_EQ(Partes(), c.final) << c.filas.size();
        EXPECT_EQ(mostrado, c.mensaje != nullptr ? 1 : 0) << c.filas.size();
    }
}

// The owner's name typed in Modificar and shown in the co-owner editor reaches the owner register
// only with the transfer's save: Cancelar, or a save that fails, leaves the register as it was
// (a renamed owner keeps his name, a new one is not there); Aceptar adds or renames him.
TEST_F(CondominosTest, TheOwnerTypedReachesTheRegisterOnlyWithAceptar) {
    const struct {
        const char* nroDoc;
        const char* nombre;
        const char* antes; // the register's name before, nullptr: not there
        bool aceptar;
        const char* falla; // the save's failing write
    } casos[] = {
        {"20111222", "PEREZ, JUAN CARLOS", "PEREZ, JUAN", false, nullptr},
        {"20111222", "PEREZ, JUAN CARLOS", "PEREZ, JUAN", true,
         "UPDATE ON Transferencias_en_tramite"},
        {"20111222", "PEREZ, JUAN CARLOS", "PEREZ, JUAN", true, nullptr},
        {"50111222", "NUEVO, DUEÑO", nullptr, false, nullptr},
        {"50111222", "NUEVO, DUEÑO", nullptr, true, "UPDATE ON Transferencias_en_tramite"},
        {"50111222", "NUEVO, DUEÑO", nullptr, true, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + (c.aceptar ? " Aceptar " : " Cancelar ") +
                     (c.falla != nullptr ? "fallido" : ""));
        Filas({});
        Db().Execute("DELETE FROM RNAContribDG WHERE NroDoc = 50111222");
        Db().Execute("UPDATE RNAContribDG SET nombre = 'PEREZ, JUAN' WHERE NroDoc = 20111222");
        auto registro = [&] {
            const auto r = Db().Query(
                "SELECT nombre FROM RNAContribDG WHERE CodDoc = 24 AND NroDoc = ?", {c.nroDoc});
            return r.rows.empty() ? std::string("-") : r.Get(0, "nombre").AsText();
        };
        const std::string antes = c.antes != nullptr ? c.antes : "-";
        host.WhenShown(transfers::kCondominosTransferencia.formulario, [&](forms::Form& form) {
            auto& editor = dynamic_cast<Frm_Condominos&>(form);
            EXPECT_EQ(registro(), antes);
            ASSERT_EQ(editor.DataGrid1.RowCount(), 1);
            EXPECT_EQ(editor.DataGrid1.CellText(0, 3), c.nombre);
            ft::Click(editor.Cmd_Salir);
        });
        Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
            ft::Click(f.Cmd_Modificar);
            ft::SelectTab(f.Tabs_Vehiculos, 2);
            f.txtNroDoc.SetText(c.nroDoc);
            f.txtNombre.SetText(c.nombre);
            ft::Click(f.Cmd_Condominos);
            EXPECT_EQ(registro(), antes);
            if (c.aceptar) {
                if (c.falla != nullptr) {
                    Db().Execute(std::string("CREATE TRIGGER falla BEFORE ") + c.falla +
                                 " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
                    host.ExpectMessage("disco lleno");
                } else {
                    host.ExpectMessage(kPreguntaSolicitud, MsgBoxResult::No);
                }
                ft::Click(f.Cmd_Aceptar);
                Db().Execute("DROP TRIGGER IF EXISTS falla");
            }
            if (g().Opcion_Actual == 3) {
                ft::Click(f.Cmd_Cancelar);
            }
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(registro(), c.aceptar && c.falla == nullptr ? c.nombre : antes);
    }
}

TEST_F(CondominosTest, ACompanyNeedsCoOwnersOrSinCondominos) {
    Db().Execute("UPDATE Transferencias_en_tramite SET CodDoc = 30, NroDoc = 70000001");
    Filas({});
    host.WhenShown(transfers::kCondominosTransferencia.formulario, [&](forms::Form& form) {
        auto& editor = dynamic_cast<Frm_Condominos&>(form);
        ft::Click(editor.Chk_Sin_Condominos);
        ft::Click(editor.Cmd_Salir);
    });
    host.ExpectMessage(registry::kEmpresaSinCondominos);
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        EXPECT_TRUE(f.Chk_Sin_Condominos.Visible());
        g().Opcion_Actual = 3;
        f.Controlar_Condomino();
        EXPECT_TRUE(f.Chk_Sin_Condominos.Checked());
    });
    EXPECT_EQ(Partes(), "");
}

TEST_F(CondominosTest, TheEditorListsTheTransfersCoOwnersAndKeepsTheClerkUntilTheyAddUp) {
    Filas({{20111222, 60}, {30111222, 30}});
    bool visto = false;
    host.WhenShown(transfers::kCondominosTransferencia.formulario, [&](forms::Form& form) {
        visto = true;
        auto& editor = dynamic_cast<Frm_Condominos&>(form);
        EXPECT_EQ(editor.Caption(), "Carga / Visualización de Condóminos - en Transferencia");
        ASSERT_EQ(editor.DataGrid1.RowCount(), 2);
        EXPECT_EQ(editor.DataGrid1.CellText(0, 3), "PEREZ, JUAN");
        EXPECT_EQ(editor.DataGrid1.CellText(0, 4), "60,00 %");
        EXPECT_TRUE(editor.Cmd_Agregar.Visible());

        host.ExpectMessage(registry::kSumaDebeSer100);
        ft::Click(editor.Cmd_Salir);
        EXPECT_TRUE(editor.IsVisible());

        // Parts of 0 and 101 are refused by the part box; "12,5" and 100 pass.
        ft::Click(editor.Cmd_Agregar);
        for (const char* parte : {"0", "101"}) {
            ft::Type(editor.txtParte, parte);
            host.ExpectMessage(registry::kParteFueraDeRango);
            ft::Click(editor.txtNombre);
            EXPECT_EQ(editor.txtParte.Text(), "");
        }
        ft::Choose(editor.Dcbo_Documentos, "C.U.I.T. 24");
        ft::Type(editor.txtNroDoc, "40");
        ft::Type(editor.txtNombre, "DIAZ, EVA");
        ft::Type(editor.txtParte, "12.5");
        ft::Click(editor.Cmd_Aceptar);
        EXPECT_EQ(Partes(), "40:12,5 20111222:60T 30111222:30 ");

        // With co-owners listed "Sin Condominos" cannot stay ticked.
        host.ExpectMessage(registry::kPrimeroElimineTodos);
        ft::Click(editor.Chk_Sin_Condominos);
        EXPECT_FALSE(editor.Chk_Sin_Condominos.Checked());
        Filas({{20111222, 50}, {30111222, 50}});
        ft::Click(editor.Cmd_Salir);
        EXPECT_FALSE(editor.IsVisible());
    });
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        ft::Click(f.Cmd_Modificar);
        ft::SelectTab(f.Tabs_Vehiculos, 2);
        ft::Click(f.Cmd_Condominos);
    });
    EXPECT_TRUE(visto);
    EXPECT_EQ(Partes(), "20111222:50 30111222:50 ");
}

// In Modificar the editor works on a copy: Cancelar leaves the stored co-owners and their
// snapshot untouched; Aceptar stores the copy with its snapshot.
TEST_F(CondominosTest, InModificarTheEditorWorksOnACopyThatOnlyAceptarStores) {
    Filas({{20111222, 60}, {30111222, 40}});
    Db().Execute("UPDATE Condominos_transferencias SET Titular = 1 WHERE NroDoc = 20111222");
    const std::string guardadas = Partes("Condominos_transferencias");
    std::vector<std::string> vistas;
    host.WhenShown(transfers::kCondominosTransferencia.formulario, [&](forms::Form& form) {
        auto& editor = dynamic_cast<Frm_Condominos&>(form);
        vistas.push_back(editor.DataGrid1.CellText(0, 4));
        Copia({{20111222, 50}, {30111222, 50}});
        ft::Click(editor.Cmd_Salir);
    });
    Abrir(1, "ABC123", [&](Frm_Transferencia2& f) {
        ft::Click(f.Cmd_Modificar);
        ft::SelectTab(f.Tabs_Vehiculos, 2);
        ft::Click(f.Cmd_Condominos);
        ft::Click(f.Cmd_Cancelar);
        EXPECT_EQ(Partes("Condominos_transferencias"), guardadas);
        EXPECT_EQ(Contar("Operaciones_Condominos"), 0);

        // The copy is the stored rows again: the editor shows 60 % first.
        ft::Click(f.Cmd_Modificar);
        ft::Click(f.Cmd_Condominos);
        host.ExpectMessage(kPreguntaSolicitud, MsgBoxResult::No);
        ft::Click(f.Cmd_Aceptar);
    });
    EXPECT_EQ(vistas, (std::vector<std::string>{"60,00 %", "60,00 %"}));
    EXPECT_EQ(Partes("Condominos_transferencias"), "20111222:50 30111222:50 ");
    EXPECT_EQ(Contar("Operaciones_Condominos"), 2);
}

TEST_F(CondominosTest, TheButtonAsksForTheOwnerFirstInANewTransfer) {
    Abrir(2, "NUE001", [&](Frm_Transferencia2& f) {
        ft::SelectTab(f.Tabs_Vehiculos, 2);
        host.ExpectMessage(transfers::kCompletarContribuyente);
        ft::Click(f.Cmd_Condominos);
        EXPECT_EQ(host.Messages().back().title, "error");
    });
}

} // namespace
