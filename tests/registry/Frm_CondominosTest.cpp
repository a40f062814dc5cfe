// Co-owners: the rules the vehicle screen enforces before it saves, and the co-owner editor.

#include "registry/Frm_Condominos.h"

#include "VehiculoFixture.h"
#include "platform/basic/Format.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "support/TrazaDeSentencias.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace registrytest;
using registry::Frm_Adm_vehiculos2;
using registry::Frm_Condominos;

// One co-owner as the tests write it: document type, document number and percentage. Filas_Tmp
// supplies the plate and the last column itself.
struct Fila {
    int codDoc;
    int nroDoc;
    float parte;
};

// Fixture for the co-owner rules. The vehicle screen and the editor meet in the table
// TmpCondominos: Filas_Tmp replaces its rows, as if a clerk had edited them, and Partes turns them
// into one line of text that a test can compare.
class CondominosTest : public VehiculoTest {
protected:
    // Replaces the whole table rather than adding to it, so an empty list leaves no co-owner. The
    // rows go in under NUE001, the plate the tests open, with 0 in the last column; Partes lists
    // them without its T.
    void Filas_Tmp(const std::vector<Fila>& filas) {
        Db().Execute("DELETE FROM TmpCondominos");
        for (const Fila& f : filas) {
            Db().Execute("INSERT INTO TmpCondominos VALUES ('NUE001', ?, ?, ?, 0)",
                         {f.codDoc, f.nroDoc, f.parte});
        }
    }
    // Gives "number:part" for each row, a T after the main owner's part, and a space after every
    // row including the last. A row for 8 with 33.34 reads "8:33,34 " and an empty table gives "".
    // The document type is left out, so rows that differ only in type look alike here.
    std::string Partes() {
        const auto r = Db().Query("SELECT NroDoc, Parte, Titular FROM TmpCondominos "
                                  "ORDER BY NroDoc");
        std::string texto;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            texto += r.Get(i, "NroDoc").AsText() + ":" +
                     basic::Format(r.Get(i, "Parte").AsSingle()) +
                     (r.Get(i, "Titular").AsBool() ? "T" : "") + " ";
        }
        return texto;
    }
};

TEST_F(CondominosTest, TheRulesReopenTheEditorUntilTheCoOwnersHold) {
    // Each case gives the owner's type, the rows found by the check, the message if one is due,
    // the rows left in the editor and what remains in the table. With two at 50 and no owner
    // listed, the owner is added with 100, the sum reaches 200 and the editor opens. A sole
    // co-owner at 100 is accepted and his row goes, hence the empty results.
    const struct {
        const char* nombre;
        const char* codDoc; // the owner's type
        std::vector<Fila> filas;
        const char* mensaje;          // nullptr: accepted at once
        std::vector<Fila> corregidas; // what the clerk leaves in the editor
        const char* queda;
    } casos[] = {
        {"50 y 50 con el titular",
         "24",
         {{24, 20111222, 50}, {24, 7, 50}},
         nullptr,
         {},
         "7:50 20111222:50 "},
        {"33,33 + 33,33 + 33,34 suman 100 en simple precisión",
         "24",
         {{24, 20111222, 33.33F}, {24, 7, 33.33F}, {24, 8, 33.34F}},
         nullptr,
         {},
         "7:33,33 8:33,34 20111222:33,33 "},
        {"60 y 50",
         "24",
         {{24, 20111222, 60}, {24, 7, 50}},
         registry::kSumaSupera100,
         {{24, 20111222, 50}, {24, 7, 50}},
         "7:50 20111222:50 "},
        {"dos a 50 sin el titular: se agrega con 100",
         "24",
         {{24, 7, 50}, {24, 8, 50}},
         registry::kSumaSupera100,
         {{24, 20111222, 100}},
         ""},
        {"uno solo al 100", "24", {{24, 7, 100}}, nullptr, {}, ""},
        {"uno solo al 40", "24", {{24, 7, 40}}, registry::kUnSoloCondomino, {{24, 7, 100}}, ""},
        {"empresa sin condóminos",
         "30",
         {},
         registry::kEmpresaSinCondominos,
         {{24, 7, 60}, {24, 8, 40}},
         "7:60 8:40 "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        int editores = 0;
        // Stands in for the clerk: it counts the opening, writes the corrected rows and closes the
        // editor. The corrected rows must satisfy the rules, or the check would open the editor
        // again and the count would pass one.
        host.WhenShown("Frm_Condominos", [&](forms::Form& editor) {
            ++editores;
            Filas_Tmp(c.corregidas);
            editor.Unload();
        });
        if (c.mensaje) {
            host.ExpectMessage(c.mensaje);
        }
        Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
            f.TxtCoddoc.SetText(c.codDoc);
            f.txtNroDoc.SetText("20111222");
            f.txtNombre.SetText("PEREZ, JUAN");
            // The rows go in after the owner has been filled in and right before the check, which
            // compares the two.
            Filas_Tmp(c.filas);
            f.Controlar_Condomino();
            ft::Click(f.Cmd_Cancelar);
        });
        // A case with a message must open the editor exactly once; one without must not open it at
        // all.
        EXPECT_EQ(editores, c.mensaje ? 1 : 0);
        EXPECT_EQ(Partes(), c.queda);
        EXPECT_TRUE(host.Verify());
    }
}

TEST_F(CondominosTest, TheButtonMakesTheOwnerTheMainCoOwnerAndLeavesTheRegisterAlone) {
    // The owner register after the button and Cancelar is as it was: a missing owner is not
    // added, a stored name is not corrected (both are the save's).
    const struct {
        const char* guardado; // nullptr: not in the register
    } casos[] = {{nullptr}, {"PEREZ, J"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado ? c.guardado : "sin titular");
        // Both cases share one database, so the register is emptied before each to give the row
        // count below a known start.
        Db().Execute("DELETE FROM RNAContribDG");
        if (c.guardado) {
            Db().Execute("INSERT INTO RNAContribDG VALUES (24, 20111222, ?)", {c.guardado});
        }
        std::string enElEditor;
        host.WhenShown("Frm_Condominos", [&](forms::Form& editor) {
            // The rows are read while the editor is open, because closing it removes the sole
            // owner's row.
            enElEditor = Partes();
            editor.Unload();
        });
        Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
            // The first click comes before the test has filled in an owner, so it gets this
            // message. The second, with the owner complete, opens the editor.
            host.ExpectMessage(registry::kCompletarContribuyente);
            ft::SelectTab(f.Tabs_Vehiculos, 1);
            ft::Click(f.Cmd_Condominos);
            f.TxtCoddoc.SetText("24");
            f.txtNroDoc.SetText("20111222");
            f.txtNombre.SetText("PEREZ, JUAN");
            ft::Click(f.Cmd_Condominos);
            ft::Click(f.Cmd_Cancelar);
        });
        EXPECT_EQ(enElEditor, "20111222:100T ");
        EXPECT_EQ(Partes(), ""); // the sole owner's row goes when the editor closes
        const auto registro = Db().Query("SELECT nombre FROM RNAContribDG");
        // With no stored owner the register must still be empty; with one, it must hold that
        // single row and its old name.
        ASSERT_EQ(registro.rows.size(), c.guardado ? 1U : 0U);
        if (c.guardado) {
            EXPECT_EQ(registro.Get(0, "nombre").AsText(), c.guardado);
        }
    }
}

// A new owner reaches the owner register only with the registration's save: while the co-owner
// editor is open (from the button, or from Aceptar's check of the rows), the database holds no
// row of him, which is what a stop of the program there would leave; a failed save and Cancelar
// leave none either. The editor lists him with the name typed on the screen. Aceptar begins one
// transaction, the save's.
TEST_F(CondominosTest, ANewOwnerReachesTheRegisterOnlyWithTheSave) {
    // Two ways of opening the editor, each with a save that succeeds and one that fails. The
    // button opens it on the owner alone at 100; Aceptar's check opens it on 7 and 8 at 50 with
    // the owner added at 100.
    const struct {
        const char* nombre;
        bool boton;         // the editor opened by the button; otherwise by Aceptar's check
        const char* falla;  // the save's failing write, nullptr: the save goes through
        const char* editor; // the rows the editor opens on
    } casos[] = {
        {"botón", true, nullptr, "20111222:100T "},
        {"botón y guardado fallido", true, "INSERT ON RNAVehiculos", "20111222:100T "},
        {"revisión de Aceptar", false, nullptr, "7:50 8:50 20111222:100T "},
        {"revisión de Aceptar y guardado fallido", false, "INSERT ON RNAUbicacion",
         "7:50 8:50 20111222:100T "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A successful case saves the vehicle, its co-owners and the owner, so these tables are
        // emptied to let the next case register NUE001 again from nothing.
        Db().ExecuteScript("DELETE FROM RNAContribDG; DELETE FROM RNAVehiculos; "
                           "DELETE FROM RNAUbicacion; DELETE FROM RNADeuda; "
                           "DELETE FROM Condominos; DELETE FROM RNAOperaciones_Vehiculos;");
        // Co-owner 7 is already registered, so of the two people finally saved only 20111222 is
        // new to the register.
        Db().Execute("INSERT INTO RNAContribDG VALUES (24, 7, 'SIETE')");
        int editores = 0;
        host.WhenShown("Frm_Condominos", [&](forms::Form& form) {
            ++editores;
            // The handler receives the base form, while the grid belongs to Frm_Condominos. A
            // different form here would throw std::bad_cast and fail the test.
            auto& editor = dynamic_cast<Frm_Condominos&>(form);
            EXPECT_EQ(Contar("RNAContribDG", "NroDoc = 20111222"), 0);
            EXPECT_EQ(Partes(), c.editor);
            const int filas = editor.DataGrid1.RowCount();
            // Guards the reads below, which would otherwise ask for row -1 of an empty grid. It
            // ends only this handler, not the whole test.
            ASSERT_GE(filas, 1);
            // The new owner is expected on the last row whichever way the editor was opened, after
            // any co-owners listed before him.
            EXPECT_EQ(editor.DataGrid1.CellText(filas - 1, 3), "PEREZ, JUAN");
            EXPECT_EQ(editor.DataGrid1.CellText(filas - 1, 4), "100,00 %");
            // Leaves two parts that add up to 100 and include the owner, so the rules hold and the
            // save can go on. These are the two Condominos rows counted at the end of a successful
            // case.
            Filas_Tmp({{24, 20111222, 50}, {24, 7, 50}});
            editor.Unload();
        });
        if (!c.boton) {
            // Only Aceptar's check complains, since 50 + 50 + 100 is 200; the button opens the
            // editor without a message.
            host.ExpectMessage(registry::kSumaSupera100);
        }
        if (c.falla != nullptr) {
            Fallar_En(c.falla);
            host.ExpectMessage("disco lleno");
        } else {
            host.ExpectMessage(registry::kDeudaGenerada);
        }
        Abrir(2, "NUE001", [&](Frm_Adm_vehiculos2& f) {
            Completar_Alta(f, DateSerial(2025, 11, 1), DateSerial(2025, 11, 5));
            if (c.boton) {
                ft::SelectTab(f.Tabs_Vehiculos, 1);
                ft::Click(f.Cmd_Condominos);
            } else {
                // These rows leave the owner out on purpose: Aceptar's check has to add him, and
                // that pushes the sum over 100 and opens the editor.
                Filas_Tmp({{24, 7, 50}, {24, 8, 50}});
            }
            // Started after the button's work and just before Aceptar, so that only statements run
            // by that click are counted, including those of the editor it may open.
            testsupport::TrazaDeSentencias traza(Db());
            ft::Click(f.Cmd_Aceptar);
            // The rules are checked without a transaction of their own: the save's is the only
            // one begun (and rolled back when a write of it fails).
            int comienzos = 0;
            int reversiones = 0;
            for (const auto& e : traza.ejecuciones) {
                // rfind with position 0 can match only at the start of the text, so this counts
                // statements that begin with BEGIN and not those that merely contain it.
                comienzos += e.sql.rfind("BEGIN", 0) == 0 ? 1 : 0;
                reversiones += e.sql.rfind("ROLLBACK", 0) == 0 ? 1 : 0;
            }
            EXPECT_EQ(comienzos, 1);
            EXPECT_EQ(reversiones, c.falla != nullptr ? 1 : 0);
            if (c.falla != nullptr) {
                // After a failed save the screen must still be in the mode it was opened in, 2, so
                // that the clerk can try again or cancel.
                EXPECT_EQ(g().Opcion_Actual, 2);
                ft::Click(f.Cmd_Cancelar);
            }
        });
        // The failure must not carry over into the next case. IF EXISTS covers the cases that
        // asked for none.
        Db().Execute("DROP TRIGGER IF EXISTS falla");
        EXPECT_EQ(editores, 1);
        EXPECT_TRUE(host.Verify());
        // The saved state is all or nothing: after a failure neither the owner nor any co-owner is
        // stored, after a success the owner and both co-owner rows are.
        EXPECT_EQ(Contar("RNAContribDG", "NroDoc = 20111222"), c.falla != nullptr ? 0 : 1);
        EXPECT_EQ(Contar("Condominos"), c.falla != nullptr ? 0 : 2);
    }
}

TEST_F(CondominosTest, NoCoOwnersCanBeDeclaredForAVehicleThatStillHasStoredOnes) {
    Vehiculo_Guardado();
    // The owner's type becomes 30, as in the company case above, and the check box is then
    // expected to be visible.
    Db().Execute("UPDATE RNAVehiculos SET CodDoc = 30");
    // Cmd_Modificar asks before it enables the editing, and the test answers yes.
    host.ExpectMessage("La modificación está habilitada", forms::MsgBoxResult::Yes);
    host.ExpectMessage(registry::kTieneCondominos);
    Abrir(1, "AAA111", [&](Frm_Adm_vehiculos2& f) {
        EXPECT_TRUE(f.Chk_Sin_Condominos.Visible());
        ft::Click(f.Cmd_Modificar);
        ft::SelectTab(f.Tabs_Vehiculos, 1);
        ft::Click(f.Chk_Sin_Condominos);
        // The refused click must leave the box unchecked, or the screen would declare no co-owners
        // while some are stored.
        EXPECT_FALSE(f.Chk_Sin_Condominos.Checked());
        ft::Click(f.Cmd_Cancelar);
    });
}

// ---- The editor ----

// The boxes of the vehicle screen the editor reads and writes.
class Vehiculo_de_Prueba : public forms::Form {
public:
    // A small form with just the five controls that Editar hands to the editor, so the editor can
    // be tested without opening the whole vehicle screen.
    explicit Vehiculo_de_Prueba(forms::Host& host) : Form(host, "Vehiculo_de_Prueba") {}
    forms::TextBox txtDominioNvo{*this, "txtDominioNvo"};
    forms::TextBox TxtCoddoc{*this, "TxtCoddoc"};
    forms::TextBox txtNroDoc{*this, "txtNroDoc"};
    forms::TextBox txtNombre{*this, "txtNombre"};
    forms::CheckBox Chk_Sin_Condominos{*this, "Chk_Sin_Condominos"};
};

// Fixture that runs the editor alone against Vehiculo_de_Prueba. Editar opens it in a given mode
// and hands it to the test's clerk, and Agregar enters one co-owner. Results are read from
// TmpCondominos through Partes and from the vehicle form's check box.
class EditorTest : public CondominosTest {
protected:
    // Sets up plate NUE001 with owner 24 / 20111222 and leaves his name empty; a test that depends
    // on the name fills it in first.
    EditorTest() : vehiculo(host) {
        vehiculo.txtDominioNvo.SetText("NUE001");
        vehiculo.TxtCoddoc.SetText("24");
        vehiculo.txtNroDoc.SetText("20111222");
        vehiculo.Show();
    }
    // The mode is set before the editor is built, so that it is in force from the constructor on.
    // A test may call this repeatedly: the rows in TmpCondominos stay between openings, and the
    // previous editor is destroyed only once the new one has been built.
    void Editar(int opcion, const std::function<void(Frm_Condominos&)>& clerk) {
        g().Opcion_Actual = static_cast<std::int16_t>(opcion);
        // The boxes are passed by position, so their order must follow the fields of
        // Vehiculo_del_Editor; four of them are text boxes and a swap would compile.
        editor = std::make_unique<Frm_Condominos>(
            program(), registry::Vehiculo_del_Editor{vehiculo.txtDominioNvo, vehiculo.TxtCoddoc,
                                                     vehiculo.txtNroDoc, vehiculo.txtNombre,
                                                     vehiculo.Chk_Sin_Condominos});
        Mostrar(*editor, [&](Frm_Condominos& f) {
            clerk(f);
            // Closes the editor when the clerk's steps left it open, so a test can stop at any
            // point, even with parts that Salir would refuse.
            if (f.IsVisible()) {
                f.Unload();
            }
        });
    }
    // Enters a co-owner from Cmd_Agregar to Cmd_Aceptar without checking that he was taken. A
    // caller that expects a refusal announces its message first and looks at Fra_Datos or the grid
    // afterwards.
    void Agregar(Frm_Condominos& f, const char* codigo, const char* numero, const char* nombre,
                 const char* parte) {
        ft::Click(f.Cmd_Agregar);
        ft::Type(f.TxtCoddoc, codigo);
        ft::Type(f.txtNroDoc, numero);
        ft::Type(f.txtNombre, nombre);
        ft::Type(f.txtParte, parte);
        ft::Click(f.Cmd_Aceptar);
    }
    Vehiculo_de_Prueba vehiculo;
    // Declared after vehiculo so that it is destroyed first: the editor was built on that form's
    // controls.
    std::unique_ptr<Frm_Condominos> editor;
};

TEST_F(EditorTest, ItLeavesOnlyWithPartsOfExactlyAHundredOrNoCoOwner) {
    Editar(2, [&](Frm_Condominos& f) {
        EXPECT_EQ(f.Caption(), "Carga / Visualización de Condóminos - Vehiculos");
        // With no co-owner in the list there is nothing to delete, so the button is hidden.
        EXPECT_FALSE(f.Cmd_Eliminar.Visible());
        Agregar(f, "24", "1", "UNO", "50");
        Agregar(f, "24", "2", "DOS", "40");
        EXPECT_EQ(f.DataGrid1.RowCount(), 2);
        EXPECT_EQ(f.DataGrid1.CellText(0, 4), "50,00 %");
        // 50 + 40 is 90, so Salir refuses and the editor stays open.
        host.ExpectMessage(registry::kSumaDebeSer100);
        ft::Click(f.Cmd_Salir);
        EXPECT_TRUE(f.IsVisible());

        // Checking "Sin Condominos" with co-owners listed is refused.
        host.ExpectMessage(registry::kPrimeroElimineTodos);
        ft::Click(f.Chk_Sin_Condominos);
        EXPECT_FALSE(f.Chk_Sin_Condominos.Checked());
        EXPECT_TRUE(f.Cmd_Agregar.Visible());

        ft::SelectRow(f.DataGrid1, 1);
        ft::Click(f.Cmd_Modificar);
        // A modification cannot change whose row it is: the document code is locked while the part
        // is open to editing.
        EXPECT_FALSE(f.TxtCoddoc.Enabled());
        EXPECT_EQ(f.txtParte.Text(), "40");
        // Emptied before typing, so that the box ends up with 50 alone. The parts then add up to
        // 100 and Salir lets the clerk out.
        f.txtParte.SetText("");
        ft::Type(f.txtParte, "50");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Salir);
        EXPECT_FALSE(f.IsVisible());
    });
    EXPECT_EQ(Partes(), "1:50 2:50 ");
    EXPECT_FALSE(vehiculo.Chk_Sin_Condominos.Checked());

    // With none left the editor hands its box back.
    Editar(2, [&](Frm_Condominos& f) {
        // One confirmation for each of the two deletions below.
        host.ExpectMessage(registry::kConfirmaEliminarCondomino, forms::MsgBoxResult::Yes);
        host.ExpectMessage(registry::kConfirmaEliminarCondomino, forms::MsgBoxResult::Yes);
        ft::SelectRow(f.DataGrid1, 0);
        ft::Click(f.Cmd_Eliminar);
        // Row 0 again: once the first co-owner is gone, the second has moved up into his place.
        ft::SelectRow(f.DataGrid1, 0);
        ft::Click(f.Cmd_Eliminar);
        EXPECT_FALSE(f.Cmd_Eliminar.Visible());
        // With the list empty the box can now be checked. It hides Cmd_Agregar, and on leaving its
        // state reaches the vehicle form's own box.
        ft::Click(f.Chk_Sin_Condominos);
        EXPECT_FALSE(f.Cmd_Agregar.Visible());
        ft::Click(f.Cmd_Salir);
    });
    EXPECT_TRUE(vehiculo.Chk_Sin_Condominos.Checked());
}

// The screen's owner is listed, and counted, under the name typed on the screen, whether or not
// the owner register holds him yet; re-weighting him writes only his part, while a co-owner
// accepted in the editor is added to the register at once.
TEST_F(EditorTest, TheScreensOwnerIsListedAsTypedAndLeftToTheScreensSave) {
    // Differs from the name stored in the second case, so the grid shows which of the two it uses.
    vehiculo.txtNombre.SetText("PEREZ, JUAN CARLOS");
    const struct {
        const char* guardado; // the owner's name in the register, nullptr: not there
    } casos[] = {{nullptr}, {"PEREZ, JUAN"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado ? c.guardado : "sin titular");
        Db().Execute("DELETE FROM RNAContribDG");
        if (c.guardado) {
            Db().Execute("INSERT INTO RNAContribDG VALUES (24, 20111222, ?)", {c.guardado});
        }
        Filas_Tmp({{24, 20111222, 100}});
        Editar(2, [&](Frm_Condominos& f) {
            ASSERT_EQ(f.DataGrid1.RowCount(), 1);
            EXPECT_EQ(f.DataGrid1.CellText(0, 3), "PEREZ, JUAN CARLOS");
            ft::SelectRow(f.DataGrid1, 0);
            ft::Click(f.Cmd_Modificar);
            // The owner goes down from 100 to 50 before the other co-owner is added with 50, so
            // the parts total 100 when Salir checks them.
            f.txtParte.SetText("");
            ft::Type(f.txtParte, "50");
            ft::Click(f.Cmd_Aceptar);
            Agregar(f, "24", "9", "NUEVE", "50");
            EXPECT_EQ(f.DataGrid1.RowCount(), 2);
            ft::Click(f.Cmd_Salir);
            EXPECT_FALSE(f.IsVisible());
        });
        EXPECT_EQ(Partes(), "9:50 20111222:50 ");
        const auto registro = Db().Query("SELECT NroDoc, nombre FROM RNAContribDG ORDER BY NroDoc");
        // NUEVE is registered in both cases, so the count is one more than what was there before;
        // the owner is never added.
        ASSERT_EQ(registro.rows.size(), c.guardado ? 2U : 1U);
        // The rows come ordered by number, so 9 is read before 20111222.
        EXPECT_EQ(registro.Get(0, "nombre").AsText(), "NUEVE");
        if (c.guardado) {
            EXPECT_EQ(registro.Get(1, "nombre").AsText(), c.guardado);
        }
    }
}

TEST_F(EditorTest, PartsAreTypedWithTheCommaAndKeptWithinTheRange) {
    Editar(2, [&](Frm_Condominos& f) {
        ft::Click(f.Cmd_Agregar);
        const struct {
            // Zero and 100,5 lie just outside the accepted range. 1e39 and its negative are beyond
            // what a single can hold, about 3.4e38, and must be refused as out of range too
            // instead of failing in the conversion.
            const char* texto;
            bool pegado; // pasted past the key filter
        } malas[] = {{"0", false}, {"100.5", false}, {"1e39", true}, {"-1e39", true}};
        for (const auto& mala : malas) {
            SCOPED_TRACE(mala.texto);
            host.ExpectMessage(registry::kParteFueraDeRango);
            if (mala.pegado) {
                // The text is set directly because typing would pass through the key filter. The
                // box takes the focus first, since the check runs when it is left.
                ft::Focus(f.txtParte);
                f.txtParte.SetText(mala.texto);
            } else {
                ft::Type(f.txtParte, mala.texto);
            }
            ft::Focus(f.txtNombre);
            // A refused part is wiped and the focus comes back, so each bad value starts from an
            // empty box.
            EXPECT_EQ(f.txtParte.Text(), "");
            EXPECT_EQ(f.ActiveControl(), &f.txtParte);
        }
        ft::Click(f.Cmd_Cancelar);
        // Typed with a point, shown with a comma: 12.5 reads "12,5" when the row is opened again.
        // As 12,5 is not 100, the test does not use Salir and leaves the closing to Editar.
        Agregar(f, "24", "3", "TRES", "12.5");
        ft::SelectRow(f.DataGrid1, 0);
        ft::Click(f.Cmd_Modificar);
        EXPECT_EQ(f.txtParte.Text(), "12,5");
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_EQ(Db().Query("SELECT Parte FROM TmpCondominos").Get(0, "Parte").AsDouble(), 12.5);
}

TEST_F(EditorTest, CancelarLeavesAPartOutOfRangeWithoutItsMessage) {
    Editar(2, [&](Frm_Condominos& f) {
        ft::Click(f.Cmd_Agregar);
        ft::Type(f.txtParte, "150");
        ft::Click(f.Cmd_Cancelar); // no message expected: the host fails on one
        // The entry frame is closed and no row was added, so the part of 150 was dropped and not
        // stored.
        EXPECT_FALSE(f.Fra_Datos.Visible());
        EXPECT_EQ(f.DataGrid1.RowCount(), 0);
    });
    EXPECT_TRUE(host.Verify());
}

// Escape, typed in the part box of a co-owner being entered, drops that entry as Cancelar does;
// in the list, Escape and the close box leave by Salir, with its checks.
TEST_F(EditorTest, EscapeDropsTheCoOwnerBeingTypedAndOtherwiseLeaves) {
    Editar(2, [&](Frm_Condominos& f) {
        // A single co-owner at 100 satisfies Salir, so the close box at the end can leave without
        // a message.
        Agregar(f, "24", "1", "UNO", "100");
        ft::Click(f.Cmd_Agregar);
        ft::Type(f.txtParte, "150");
        // The first way out only drops the entry, keeping the editor and its one row; the close
        // box then leaves the editor itself.
        ft::PressEscape(f);
        EXPECT_TRUE(f.IsVisible());
        EXPECT_FALSE(f.Fra_Datos.Visible());
        EXPECT_EQ(f.DataGrid1.RowCount(), 1);
        ft::CloseBox(f);
        EXPECT_FALSE(f.IsVisible());
    });
    EXPECT_EQ(Partes(), "1:100 ");
    EXPECT_TRUE(host.Verify());
}

// A co-owner whose document code the clerk dropped with Cancelar or Escape is not checked later:
// neither at the next Agregar nor when the clerk goes to the document list of the new, empty
// entry. The host fails the test on any message.
TEST_F(EditorTest, ACodeDroppedWithCancelarOrEscapeIsNotCheckedLater) {
    for (const bool porEscape : {false, true}) {
        SCOPED_TRACE(porEscape ? "Escape" : "Cancelar");
        Editar(2, [&](Frm_Condominos& f) {
            ft::Click(f.Cmd_Agregar);
            // A code that would bring a message if it were checked, so silence afterwards shows
            // that it was forgotten.
            ft::Type(f.TxtCoddoc, "77");
            if (porEscape) {
                ft::PressEscape(f);
            } else {
                ft::Click(f.Cmd_Cancelar);
            }
            EXPECT_FALSE(f.Fra_Datos.Visible());
            ft::Click(f.Cmd_Agregar);
            EXPECT_EQ(f.TxtCoddoc.Text(), "");
            // Going to the list takes the focus away from the code box, which is the moment a code
            // left pending would be checked.
            ft::Click(f.Dcbo_Documentos);
            EXPECT_EQ(f.ActiveControl(), &f.Dcbo_Documentos);
        });
        EXPECT_TRUE(host.Verify());
    }
}

// The same through the Qt view, with the clerk's keys and clicks.
TEST_F(EditorTest, ACodeDroppedWithCancelarOrEscapeIsNotCheckedLaterOnScreen) {
    for (const bool porEscape : {false, true}) {
        SCOPED_TRACE(porEscape ? "Escape" : "Cancelar");
        Editar(2, [&](Frm_Condominos& f) {
            qtview::KnownFrame frame;
            qtview::FormView view(f, frame);
            view.show();
            view.activateWindow();
            // Keys go to the widget with the focus, and without an active window
            // QApplication::focusWidget() may be null.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            // Finds the widget by the control's name and clicks its centre. The assertion ends
            // only this lambda, so a missing widget is reported and the steps after the call still
            // run.
            const auto clic = [&view](const char* nombre) {
                auto* widget = view.findChild<QWidget*>(QString::fromLatin1(nombre));
                ASSERT_NE(widget, nullptr) << nombre;
                QTest::mouseClick(widget, Qt::LeftButton);
            };
            clic("Cmd_Agregar");
            clic("TxtCoddoc");
            QTest::keyClicks(QApplication::focusWidget(), "77");
            ASSERT_EQ(f.TxtCoddoc.Text(), "77");
            if (porEscape) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                clic("Cmd_Cancelar");
            }
            EXPECT_FALSE(f.Fra_Datos.Visible());
            clic("Cmd_Agregar");
            clic("Dcbo_Documentos");
            // The click opens the drop-down list, which is closed again before the form is asked
            // where its focus is.
            view.findChild<QComboBox*>(QStringLiteral("Dcbo_Documentos"))->hidePopup();
            EXPECT_EQ(f.ActiveControl(), &f.Dcbo_Documentos);
        });
        EXPECT_TRUE(host.Verify());
    }
}

TEST_F(EditorTest, APartOutOfRangeLeftForSalirIsCheckedWhenSalirKeepsTheEditorOpen) {
    Editar(2, [&](Frm_Condominos& f) {
        Agregar(f, "24", "1", "UNO", "50");
        ft::Click(f.Cmd_Agregar);
        ft::Type(f.TxtCoddoc, "24");
        ft::Type(f.txtNroDoc, "2");
        ft::Type(f.txtNombre, "DOS");
        // This part is out of range but stays unchecked for now: the next click goes to Salir,
        // which gives only its own message.
        ft::Type(f.txtParte, "150");
        // The parts do not add up to 100: Salir keeps the editor open.
        host.ExpectMessage(registry::kSumaDebeSer100);
        // Salir adds up the accepted rows, 50 here, and not the 150 still being typed.
        ft::Click(f.Cmd_Salir);
        EXPECT_TRUE(f.IsVisible());
        // The check put off by Salir must still happen. Aceptar makes it, empties the box and
        // returns the focus to it, so 150 is never stored.
        host.ExpectMessage(registry::kParteFueraDeRango);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_EQ(f.ActiveControl(), &f.txtParte);
        EXPECT_EQ(f.txtParte.Text(), "");
    });
    EXPECT_EQ(Partes(), "1:50 ");
    EXPECT_TRUE(host.Verify());
}

TEST_F(EditorTest, TheOwnerTwiceAndACompanyAsItsOwnCoOwnerAreRefused) {
    Filas_Tmp({{24, 20111222, 100}});
    Db().Execute("INSERT INTO RNAContribDG VALUES (24, 20111222, 'PEREZ, JUAN')");
    Editar(3, [&](Frm_Condominos& f) {
        // Two messages for one entry: this person is already in the owner register, and he is also
        // in the list already, which is what refuses him.
        host.ExpectMessage(registry::kContribuyenteRegistrado);
        host.ExpectMessage(registry::kClaveRepetida);
        Agregar(f, "24", "20111222", "PEREZ, JUAN", "10");
        // The frame stays open after the refusal, so the clerk can correct the entry or cancel it.
        EXPECT_TRUE(f.Fra_Datos.Visible());
        ft::Click(f.Cmd_Cancelar);
    });
    // The vehicle now belongs to a company, type 30, and the entry below repeats that same code
    // and number.
    vehiculo.TxtCoddoc.SetText("30");
    vehiculo.txtNroDoc.SetText("71234567");
    Editar(3, [&](Frm_Condominos& f) {
        host.ExpectMessage(registry::kEmpresaComoCondomino);
        ft::Click(f.Cmd_Agregar);
        f.TxtCoddoc.SetText("30");
        f.txtNroDoc.SetText("71234567");
        f.txtNombre.SetText("EMPRESA");
        f.txtParte.SetText("10");
        ft::Click(f.Cmd_Aceptar);
        ft::Click(f.Cmd_Cancelar);
    });
    // Neither refused entry left a row; only the one set up at the start remains.
    EXPECT_EQ(Partes(), "20111222:100 ");
}

TEST_F(EditorTest, AConsultationOnlyListsAndAlwaysLetsTheClerkOut) {
    Filas_Tmp({{24, 20111222, 50}, {24, 7, 40}});
    Db().Execute("INSERT INTO RNAContribDG VALUES (24, 20111222, 'PEREZ, JUAN')");
    Db().Execute("INSERT INTO RNAContribDG VALUES (24, 7, 'SIETE')");
    Editar(1, [&](Frm_Condominos& f) {
        EXPECT_EQ(f.DataGrid1.RowCount(), 2);
        EXPECT_FALSE(f.Cmd_Agregar.Visible());
        EXPECT_FALSE(f.Cmd_Modificar.Visible());
        EXPECT_FALSE(f.Cmd_Eliminar.Visible());
        // 50 + 40 is 90, which Salir refuses in the other modes. In mode 1 nothing can be
        // corrected, so it must close without a message.
        ft::Click(f.Cmd_Salir);
        EXPECT_FALSE(f.IsVisible());
    });
}

} // namespace
