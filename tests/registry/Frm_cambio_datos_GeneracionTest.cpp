// The correction of the data that set the instalments' value: loading, the acceptance's checks,
// the regeneration decision by payments, week and unified debt, the late-presentation fine, the
// outcome letters of the journal, and a failure in the update that leaves every row as it was.

#include "registry/Frm_cambio_datos_Generacion.h"
#include "collection/Frm_re_impresion_recibo.h"

#include "VehiculoFixture.h"
#include "engine/Multa.h"
#include "support/Commits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using namespace registrytest;
using forms::MsgBoxIcon;
using registry::Frm_cambio_datos_Generacion;

// These tests play a clerk at the correction screen and then read what the acceptance left behind.
// Corregir opens the form, loads a plate, hands the screen to the test's lambda and closes
// whatever is still open, while Aceptar sets the two dates and presses the button. The results are
// read from the vehicle, debt and journal tables, from the printed documents in `viewer` and from
// the receipts noted in `recibos`. Messages have to be announced to `host` before the click that
// raises them. Tests that loop over cases share one database, so they restore rows, day and
// messages between cases.
class CambioDatosTest : public VehiculoTest {
protected:
    // The vehicle has to be stored first, because the UPDATE has no WHERE and touches just the
    // rows that exist by then. A vehicle that a test inserts later keeps its own tariff and second
    // plate.
    CambioDatosTest() {
        Vehiculo_Guardado();
        // Not a special tariff, so that the debt may be generated again.
        Db().Execute("UPDATE RNAVehiculos SET Tarifa_especial = 0, Nuevodom = 'A0123456'");
    }

    // The registration as the vehicle screen journals it, logged on `dia`.
    void Alta_Registrada(Date dia, Date alta, Date presentacion) {
        // The day in Fecha is what the week check works from, and it is independent of the two
        // dates of the vehicle. The row carries CodMov 'A', so Letra, which looks for 'M', does
        // not count it.
        Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Fecha, CodMov, Dominio, FechaAlt, "
                     "Fecha_Presentacion) VALUES (?, 'A', 'AAA111', ?, ?)",
                     {dia, alta, presentacion});
    }

    // Loads the plate typed and lets `clerk` play on the loaded vehicle; the form is left with
    // Cancelar (or Salir) when the clerk leaves it open. The receipt form is `recibo`'s, or a
    // stand-in.
    void Corregir(const std::string& tipeado,
                  const std::function<void(Frm_cambio_datos_Generacion&)>& clerk,
                  core::Fabrica_de_Formulario recibo = nullptr) {
        if (!recibo) {
            recibo = [](core::Program& p) { return std::make_unique<Recibo_de_Prueba>(p.Host()); };
        }
        // The form is held by the fixture and not by this call, so a lambda can still ask IsLoaded
        // after an acceptance has unloaded it. In a loop the assignment destroys the previous
        // case's form.
        form = std::make_unique<Frm_cambio_datos_Generacion>(program(), std::move(recibo));
        Mostrar(*form, [&](Frm_cambio_datos_Generacion& f) {
            // Enter loads the plate before the clerk's part runs, so the lambda starts either on a
            // loaded vehicle or, after a refusal, on the plate entry.
            ft::Type(f.txtDominio, tipeado);
            ft::PressEnter(f);
            clerk(f);
            // A stored correction has already closed the form, and then there is nothing to press.
            // Otherwise the visible data frame tells which button is on screen: with a vehicle
            // loaded Salir is hidden and Cancelar leaves, and after a refused plate it is Salir.
            if (f.IsVisible()) {
                ft::Click(f.Fra_datos.Visible() ? f.Cmd_Cancelar : f.Cmd_Salir);
            }
        });
    }

    // Sets the dates and accepts.
    void Aceptar(Frm_cambio_datos_Generacion& f, Date alta, Date presentacion) {
        // Both dates are set even when a test moves just one, so the values that the acceptance
        // compares are spelled out in the call.
        f.DTP_FechaAlta.SetValue(alta);
        f.DTP_Fecha_presentacion.SetValue(presentacion);
        ft::Click(f.Cmd_Aceptar);
    }

    // Gives "?" unless there is exactly one 'M' row. No test expects that letter, so a missing
    // journal row and a doubled one both fail the comparison instead of reading a row that isn't
    // there.
    std::string Letra() {
        const auto ops = Filas("SELECT Genero_cargos FROM RNAOperaciones_Vehiculos "
                               "WHERE CodMov = 'M'");
        return ops.rows.size() == 1U ? ops.Get(0, "Genero_cargos").AsText() : "?";
    }

    std::unique_ptr<Frm_cambio_datos_Generacion> form;
};

// The plate is typed in lower case and is the one the constructor put in Nuevodom. The screen has
// to find the vehicle through it and then show AAA111, the plate under which the rows are keyed.
TEST_F(CambioDatosTest, LoadingShowsTheVehicleUnderItsKeyPlate) {
    // These values replace the tariff 0 set by the constructor and give the subtype a letter of
    // its own, so the ticked box and the Z below can come from nowhere but the stored row.
    Db().Execute("UPDATE RNAVehiculos SET XSubTipo = 'Z', Tarifa_especial = 1");
    Corregir("a0123456", [&](Frm_cambio_datos_Generacion& f) {
        EXPECT_EQ(f.txtDominio.Text(), "AAA111");
        EXPECT_FALSE(f.Fra_Continuar.Enabled());
        EXPECT_TRUE(f.Fra_datos.Visible());
        EXPECT_FALSE(f.Cmd_Salir.Visible());
        EXPECT_EQ(f.Lbl_Desc_MarMod.Caption(), "EJEMPLAR SEDAN PRUEBA");
        // One comparison covers four boxes in order: type 4, subtype Z, category 1 and subcategory
        // 1 join to "4Z11".
        EXPECT_EQ(f.txtXTipo.Text() + f.txtXSubTipo.Text() + f.txtXCategoria.Text() +
                      f.txtXSubCat.Text(),
                  "4Z11");
        EXPECT_TRUE(f.chkTarifa_especial.Checked());
        EXPECT_EQ(f.DTP_FechaAlta.Value(), DateSerial(2025, 10, 1));
        EXPECT_EQ(f.txtCodReg.Text(), "2");
        EXPECT_EQ(f.txtModAnio.Text(), "2025");
        EXPECT_EQ(f.Nombre_Titular, "PEREZ, JUAN");
        EXPECT_EQ(f.NroMotor_Vehiculo, "MOT-1");

        // The register against the model year: a warning only, with this screen's limits.
        struct Caso {
            const char* reg;
            const char* anio;
            const char* aviso;
        };
        // The pairs stand on both sides of the limit: register 1 accepts 1976 and warns at 1977,
        // and register 2 accepts 1977 and warns at 1976.
        const Caso casos[] = {{"1", "1976", nullptr},
                              {"1", "1977", registry::kRegistroUnoCorreccion},
                              {"2", "1977", nullptr},
                              {"2", "1976", registry::kRegistroDosCorreccion}};
        for (const Caso& c : casos) {
            // Without this the count below would include the warnings of earlier pairs.
            host.ClearMessages();
            f.txtCodReg.SetText(c.reg);
            if (c.aviso != nullptr) {
                host.ExpectMessage(c.aviso);
            }
            // The check runs when the focus leaves the year box, so the box must have the focus
            // before its text changes and lose it afterwards. Setting the text alone would not
            // show the warning.
            f.txtModAnio.SetFocus();
            f.txtModAnio.SetText(c.anio);
            f.txtCodReg.SetFocus();
            EXPECT_EQ(host.Messages().size(), c.aviso != nullptr ? 1U : 0U) << c.reg << c.anio;
            // The year stays as typed, which is what makes this a warning and not a refusal.
            EXPECT_EQ(f.txtModAnio.Text(), c.anio);
        }
    });
}

// Three refusals with different texts: a plate of the wrong shape, one withdrawn and one unknown.
// After any of them the plate entry must still be enabled and the data hidden, so that the clerk
// can try another.
TEST_F(CambioDatosTest, PlatesThatCannotBeLoadedAreRefused) {
    Vehiculo("BAJ001");
    // The 'V' row in the vehicle journal is what marks the plate as withdrawn. Without it BAJ001
    // would not be refused with this text.
    Db().Execute("INSERT INTO RNAOperaciones_Vehiculos (Dominio, CodMov) VALUES ('BAJ001', 'V')");
    struct Caso {
        const char* tipeado;
        const char* texto;
        const char* titulo;
    };
    const Caso casos[] = {
        {"AB12", "El dominio ingresado no tiene la forma adecuada", "Error"},
        {"BAJ001", "El Vehículo ha sido Dado de Baja", "Dominio dado de baja"},
        {"ZZZ999", "El Dominio ingresado no se encuentra registrado", "Dominio incorrecto"},
    };
    for (const Caso& c : casos) {
        host.ExpectMessage(c.texto);
        Corregir(c.tipeado, [](Frm_cambio_datos_Generacion& f) {
            EXPECT_TRUE(f.Fra_Continuar.Enabled());
            EXPECT_FALSE(f.Fra_datos.Visible());
        });
        // The title can be read after the form has closed because the host keeps the messages
        // shown. Each case opens a new form, and the last message belongs to the case just run.
        EXPECT_EQ(host.Messages().back().title, c.titulo);
    }
}

// Here the form is shown twice, so the test calls Mostrar directly. Corregir would type the plate
// again at the second showing and lose the point where the chosen letters can be read.
TEST_F(CambioDatosTest, TheChosenModelBringsItsClassLetters) {
    Chooser_Elige_Sedan();
    int vistas = 0;
    // The receipt factory may be null because this test cancels and never reaches an acceptance.
    form = std::make_unique<Frm_cambio_datos_Generacion>(program(), nullptr);
    Mostrar(*form, [&](Frm_cambio_datos_Generacion& f) {
        // The form hides itself after the choice and shows itself again.
        if (++vistas == 2) {
            EXPECT_EQ(f.txtXTipo.Text() + f.txtXSubTipo.Text() + f.txtXCategoria.Text() +
                          f.txtXSubCat.Text(),
                      "ABCD");
            ft::Click(f.Cmd_Cancelar);
            return;
        }
        ft::Type(f.txtDominio, "AAA111");
        ft::Click(f.Cmd_Alta_Modificación);
        ft::Click(f.Cmd_elegir_MarMod);
    });
    // Exactly two showings prove that the lambda's second part, with its check of the letters, did
    // run. A count of 1 would mean that nothing had been checked.
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(Contar("RNAOperaciones_Vehiculos"), 0);
}

TEST_F(CambioDatosTest, TheChecksAndTheNoChangeTestKeepTheVehicleLoaded) {
    Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
        // Nothing has been touched since the load, so the acceptance finds no difference and
        // stores nothing. This has to come first, before the dates are moved.
        host.ExpectMessage(registry::kNoModificoNada);
        ft::Click(f.Cmd_Aceptar);
        EXPECT_TRUE(f.Fra_datos.Visible());
        struct Caso {
            Date alta;
            Date presentacion;
            const char* texto;
        };
        // Today is 14/11/2025. In the first case 15/11 is in the future and also later than the
        // presentation of 10/11, so it shows too that the future date is reported before the order
        // of the two. In the second the registration is valid and the presentation is tomorrow,
        // and in the third both are past but reversed.
        const Caso casos[] = {
            {DateSerial(2025, 11, 15), DateSerial(2025, 11, 10),
             "No puede elegir fechas posdatadas como fecha de alta"},
            {DateSerial(2025, 11, 1), DateSerial(2025, 11, 15),
             "No puede elegir fechas posdatadas como fecha de Presentación"},
            {DateSerial(2025, 11, 10), DateSerial(2025, 11, 1),
             "La fecha de alta no puede ser mayor a la Fecha de Presentación"},
        };
        // The cases run on the same loaded form, which is possible because a refusal leaves the
        // vehicle on screen. The dates of one case are overwritten by the next.
        for (const Caso& c : casos) {
            host.ExpectMessage(c.texto);
            Aceptar(f, c.alta, c.presentacion);
            EXPECT_EQ(host.Messages().back().text, c.texto);
            EXPECT_TRUE(f.IsVisible());
        }
    });
    // After four refused acceptances there is no journal row and the plate's single instalment
    // still stands.
    EXPECT_EQ(Contar("RNAOperaciones_Vehiculos"), 0);
    EXPECT_EQ(Contar("RNADeuda"), 1);
}

TEST_F(CambioDatosTest, ARegeneratedDebtShowsTheReceiptAndIsJournaled) {
    // The registration is logged on Wednesday 12/11 and the declaration of that week is due on
    // Monday 17/11. Today, the 14th, is before it, so the debt may still be generated again.
    Alta_Registrada(DateSerial(2025, 11, 12), DateSerial(2025, 10, 1), DateSerial(2025, 10, 5));
    // The empty flat number must reach the journal as "0", which is checked below on the 'M' row.
    Db().Execute("UPDATE RNAUbicacion SET Dpto = ''");
    host.ExpectMessage("Deuda Generada, se procederá a la impresión del recibo");
    Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
        // The registration date moves from 01/10 to 03/10 and the presentation stays at 05/10, two
        // days apart, so no late fine comes into play.
        Aceptar(f, DateSerial(2025, 10, 3), DateSerial(2025, 10, 5));
        EXPECT_FALSE(f.IsLoaded());
    });
    EXPECT_EQ(recibos, std::vector<std::string>{"AAA111 con"});
    // The flag that tells the receipt form it was called from a generation has to be down once the
    // acceptance ends, or it would colour the next receipt.
    EXPECT_FALSE(g().Recibo_de_Generacion);
    EXPECT_EQ(Filas("SELECT FechaAlt FROM RNAVehiculos WHERE Dominio = 'AAA111'")
                  .Get(0, "FechaAlt")
                  .AsDate(),
              DateSerial(2025, 10, 3));
    // The old instalment was withdrawn to the debt journal, marked as a modification.
    EXPECT_EQ(Contar("RNAOperaciones_Deuda",
                     "CodMov = 'V' AND Cuota = 6 AND Importe = 100 AND Marca_generacion = 'M'"),
              1);
    // Instalments are numbered up to 6 and fines from 21, so the limit keeps a fine from passing
    // for regenerated debt.
    EXPECT_GT(Contar("RNADeuda", "Cuota <= 6"), 0);
    const auto op = Filas("SELECT * FROM RNAOperaciones_Vehiculos WHERE CodMov = 'M'");
    // An assertion that ends the test, since the lines below read row 0.
    ASSERT_EQ(op.rows.size(), 1U);
    EXPECT_EQ(op.Get(0, "Genero_cargos").AsText(), "D");
    EXPECT_EQ(op.Get(0, "Dpto").AsText(), "0");
    EXPECT_EQ(op.Get(0, "Nuevodom").AsText(), "A0123456");
    EXPECT_EQ(op.Get(0, "nombre").AsText(), "PEREZ, JUAN");
    EXPECT_EQ(op.Get(0, "Direccion").AsText(), "SAN MARTIN Nº 1234");
    EXPECT_FALSE(op.Get(0, "Con_dom_postal").AsBool());
    EXPECT_EQ(op.Get(0, "FechaAlt").AsDate(), DateSerial(2025, 10, 3));
}

// The receipt form and the correction read vehicles through the same named query, so what happens
// at the receipt can move it to another plate. The journal row must not be built from wherever
// that query stands afterwards.
TEST_F(CambioDatosTest, TheJournalTakesTheCorrectedVehicleWhateverPlateTheReceiptPrinted) {
    // The second vehicle differs from AAA111 in document, engine and CodRA, so a journal row taken
    // from it would show 30111222, MOT-2 or 9 in place of the expected 20111222, MOT-1 and 0.
    Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, NroMotor, CodRA, CodEstado) "
                 "VALUES ('BBB222', 24, 30111222, 'MOT-2', '9', 'A')");
    // At the receipt form the clerk prints another plate's receipt, which reads that vehicle.
    host.WhenShown("Frm_re_impresion_recibo", [this](forms::Form& recibo) {
        data::Recordset& v = core::Reejecutar(program(), "C_Vehiculos");
        v.SetFilter("Dominio = ?", {data::Value("BBB222")});
        // If the plate were not found, the query would not stand on the other vehicle and the
        // checks below would prove nothing.
        EXPECT_FALSE(v.Eof());
        recibo.Unload();
    });
    host.ExpectMessage("Deuda Generada, se procederá a la impresión del recibo");
    Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
        Aceptar(f, DateSerial(2025, 10, 3), DateSerial(2025, 10, 5));
    });
    const auto op = Filas("SELECT * FROM RNAOperaciones_Vehiculos WHERE CodMov = 'M'");
    ASSERT_EQ(op.rows.size(), 1U);
    EXPECT_EQ(op.Get(0, "Genero_cargos").AsText(), "D");
    EXPECT_EQ(op.Get(0, "Dominio").AsText(), "AAA111");
    EXPECT_EQ(op.Get(0, "NroDoc").AsInt64(), 20111222);
    EXPECT_EQ(op.Get(0, "NroMotor").AsText(), "MOT-1");
    EXPECT_EQ(op.Get(0, "CodRA").AsText(), "0");
    EXPECT_EQ(op.Get(0, "nombre").AsText(), "PEREZ, JUAN");
}

// The late presentation's fine, printed before the vehicle is stored, and the receipt of the
// regenerated debt, printed after, both carry the corrected model year.
TEST_F(CambioDatosTest, TheFineAndTheReceiptPrintTheCorrectedVehicle) {
    // The receipt needs the address's province, and the generation needs a rate and a value. The
    // value is filed under model year 2024, so it is found with the corrected year and not with
    // the stored 2025: 1800 over six instalments is the 300,00 expected on the receipt.
    Db().ExecuteScript(R"(
        INSERT INTO CODPOSTAL (CodLoc, CodSubLoc, CodProv) VALUES (9000, 0, 4);
        INSERT INTO Provincias (CodProv, Nombre) VALUES (4, 'LA ORVEL');
        INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (2025, 11, 3, 30);
        INSERT INTO RNAValVehi1 (anioimpuesto, Modanio, tipo, categoria, subcat, Importe)
            VALUES (2025, 2024, 4, 1, '1', 1800);
    )");
    host.WhenShown("Frm_re_impresion_recibo", [](forms::Form& form) {
        auto& recibo = dynamic_cast<collection::Frm_re_impresion_recibo&>(form);
        EXPECT_EQ(recibo.txtDominio.Text(), "AAA111");
        ft::Click(recibo.Cmd_re_impresion);
    });
    host.ExpectMessage("El vehículo ingresado ha sido facturado hace mas de 30 días");
    host.ExpectMessage("Deuda Generada, se procederá a la impresión del recibo");
    Corregir(
        "AAA111",
        [&](Frm_cambio_datos_Generacion& f) {
            f.txtModAnio.SetText("2024");
            // From 01/10 to 05/11 are 35 days, more than the 30 allowed, so the fine is charged.
            // The registration date is unchanged, so the model year is the one corrected datum
            // besides the presentation.
            Aceptar(f, DateSerial(2025, 10, 1), DateSerial(2025, 11, 5));
            EXPECT_FALSE(f.IsLoaded());
        },
        [](core::Program& p) { return std::make_unique<collection::Frm_re_impresion_recibo>(p); });

    // Gathers the texts of every page in one list, so the checks don't depend on where on the
    // document a value is printed.
    const auto textos = [](const reports::Document& documento) {
        std::vector<std::string> todos;
        for (const reports::Page& pagina : documento.pages) {
            for (const reports::TextItem* t : pagina.Texts()) {
                todos.push_back(t->text);
            }
        }
        return todos;
    };
    // Two documents, the fine first and the receipt second. The size is asserted because both are
    // then reached by index.
    ASSERT_EQ(viewer.shown.size(), 2U);
    EXPECT_EQ(viewer.shown[0].title, engine::kTituloMulta);
    const std::vector<std::string> multa = textos(*viewer.shown[0].document);
    // The fine falls due 15 days after today: 14/11 gives 29/11/2025.
    for (const char* esperado : {"AAA111", "2024", "PEREZ, JUAN", "MOT-1", "29/11/2025"}) {
        // The comparison is with a whole text item, so a value printed inside a longer text would
        // not be found.
        EXPECT_NE(std::find(multa.begin(), multa.end(), esperado), multa.end()) << esperado;
    }
    EXPECT_EQ(viewer.shown[1].document->name, "Recibo");
    const std::vector<std::string> recibo = textos(*viewer.shown[1].document);
    for (const char* esperado :
         {"AAA111", "2024", "EJEMPLAR", "SEDAN PRUEBA", "MOT-1", "PEREZ, JUAN", "300,00"}) {
        EXPECT_NE(std::find(recibo.begin(), recibo.end(), esperado), recibo.end()) << esperado;
    }
    EXPECT_FALSE(g().Recibo_de_Generacion);
}

// One letter per way the acceptance can end without new debt: X when a payment or the week stops
// it, N for unified debt and R for a special tariff. The vehicle's correction is stored in these
// cases too; what differs is the fate of the old instalment.
TEST_F(CambioDatosTest, TheOutcomeLetterFollowsThePath) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar; // the rows the case needs, if any
        bool tarifaEspecial;            // ticked by the clerk before accepting
        Date alta;
        Date presentacion;
        std::vector<std::string> mensajes;
        const char* letra;
        long cuotas; // instalments left
    };
    const Caso casos[] = {
        {"payment",
         [this] {
             // A payment of instalment 5 of 2025 that has not been declared. The same instalment
             // in RNA_DDJJ_Detalle does not stop the regeneration, as the next test shows.
             Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, origen) "
                          "VALUES ('D', 'AAA111', 2025, 5, 'D')");
         },
         false,
         DateSerial(2025, 10, 3),
         DateSerial(2025, 10, 5),
         {registry::kYaPoseePagos},
         "X",
         1},
        {"week already due",
         [this] {
             // Logged on 08/10, more than a month before today, so the declaration of that week is
             // long due.
             Alta_Registrada(DateSerial(2025, 10, 8), DateSerial(2025, 10, 1),
                             DateSerial(2025, 10, 5));
         },
         false,
         DateSerial(2025, 10, 3),
         DateSerial(2025, 10, 5),
         {registry::kSemanaAnterior},
         "X",
         1},
        {"on the due date of the registration week's declaration",
         [this] {
             // The limit includes its own day: a registration of 12/11 belongs to the declaration
             // due on 17/11, and on the 17th it is already too late. The next test takes the 16th,
             // when it still passes.
             Hoy_Es(DateSerial(2025, 11, 17));
             Alta_Registrada(DateSerial(2025, 11, 12), DateSerial(2025, 10, 1),
                             DateSerial(2025, 10, 5));
         },
         false,
         DateSerial(2025, 10, 3),
         DateSerial(2025, 10, 5),
         {registry::kSemanaAnterior},
         "X",
         1},
        {"unified debt",
         {},
         false,
         DateSerial(1993, 12, 31),
         DateSerial(1994, 1, 5),
         {"Debido a que las cuotas a generar incluyen deudas unificadas"},
         "N",
         1},
        {"special tariff",
         {},
         true,
         DateSerial(2025, 10, 3),
         DateSerial(2025, 10, 5),
         {"No se puede generar la deuda para Vehículos con tarifa especial"},
         "R",
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cases without rows of their own have an empty function, and calling an empty
        // std::function throws.
        if (c.preparar) {
            c.preparar();
        }
        for (const std::string& m : c.mensajes) {
            host.ExpectMessage(m);
        }
        Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
            if (c.tarifaEspecial) {
                // The box is ticked on the screen and not in the table, so the refusal must follow
                // what the clerk enters. The old debt is withdrawn and none replaces it, hence 0
                // instalments.
                f.chkTarifa_especial.SetChecked(true);
            }
            Aceptar(f, c.alta, c.presentacion);
            EXPECT_FALSE(f.IsLoaded());
        });
        EXPECT_EQ(Letra(), c.letra);
        // Where the regeneration is refused the old instalment stays, so the count is 1. The limit
        // of 6 leaves fines out.
        EXPECT_EQ(Contar("RNADeuda", "Cuota <= 6"), c.cuotas);
        EXPECT_TRUE(recibos.empty());
        // Puts back the stored dates, the tariff and the instalment of 100. The dates matter most:
        // left at 03/10, the next case would enter what is already stored and be told that nothing
        // changed.
        Db().ExecuteScript("DELETE FROM RNAOperaciones_Vehiculos; DELETE FROM RNAPagos; "
                           "DELETE FROM RNADeuda; UPDATE RNAVehiculos SET Tarifa_especial = 0, "
                           "FechaAlt = '2025-10-01 00:00:00', "
                           "Fecha_Presentacion = '2025-10-05 00:00:00';"
                           "INSERT INTO RNADeuda VALUES ('AAA111', 2025, 6, 100, "
                           "'2025-11-10 00:00:00', '2025-11-17 00:00:00', 'A', NULL, "
                           "'2025-10-05 00:00:00');");
        host.ClearMessages();
        // One case moves the day to 17/11, and the others count on the 14th.
        Hoy_Es(DateSerial(2025, 11, 14));
    }
}

// The counterpart of the previous test: situations close to those that stop the regeneration, each
// just on the other side of the limit or of a kind that doesn't count. They must end in letter D
// with one receipt.
TEST_F(CambioDatosTest, NothingElseStopsTheRegeneration) {
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        Date alta;
        Date presentacion;
    };
    const Caso casos[] = {
        {"registered in 1994, the year after the default last year of unified debt",
         [this] {
             // A registration in 1994 generates debt from that year on, so each year needs its six
             // due dates and a value. The loop stops at 2024 because the fixture already holds
             // what 2025 needs.
             for (int anio = 1994; anio <= 2024; ++anio) {
                 for (int cuota = 1; cuota <= 6; ++cuota) {
                     // Instalments fall in the odd months: number 1 gives month 1 and number 6
                     // gives month 11, with due dates on the 10th and the 17th.
                     Db().Execute("INSERT INTO RNAVencimien (Anio, Cuota, Fecha1erVto, "
                                  "Fecha2doVto, Porcentaje, CoefAjus, CoefAjusFec) "
                                  "VALUES (?, ?, ?, ?, 0, 0, 0)",
                                  {anio, cuota, DateSerial(anio, 2 * cuota - 1, 10),
                                   DateSerial(anio, 2 * cuota - 1, 17)});
                 }
                 Db().Execute("INSERT INTO RNAValVehi1 (anioimpuesto, Modanio, tipo, categoria, "
                              "subcat, Importe) VALUES (?, ?, 4, 1, '1', 1200)",
                              {anio, anio});
             }
         },
         DateSerial(1994, 1, 5), DateSerial(1994, 1, 10)},
        {"the day before the registration week's declaration is due",
         [this] {
             // One day before the 17/11 on which the same registration is refused in the previous
             // test.
             Hoy_Es(DateSerial(2025, 11, 16));
             Alta_Registrada(DateSerial(2025, 11, 12), DateSerial(2025, 10, 1),
                             DateSerial(2025, 10, 5));
         },
         DateSerial(2025, 10, 3), DateSerial(2025, 10, 5)},
        {"no registration in the journal", [] {}, DateSerial(2025, 10, 3), DateSerial(2025, 10, 5)},
        {"certificate and plan payments",
         [this] {
             // Payments of type C and P are not instalments of this debt and must not be taken for
             // one, although they carry the same plate.
             Db().Execute("INSERT INTO RNAPagos (TipoPago, Dominio, anio, Cuota, origen) VALUES "
                          "('C', 'AAA111', 0, 0, 'C'), ('P', 'AAA111', 2024, 999, 'P')");
         },
         DateSerial(2025, 10, 3), DateSerial(2025, 10, 5)},
        {"a payment already declared",
         [this] {
             Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Tipo_Deuda, Dominio, anio, Cuota) "
                          "VALUES ('D', 'AAA111', 2025, 5)");
         },
         DateSerial(2025, 10, 3), DateSerial(2025, 10, 5)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Called without a test for empty, so a case that needs no rows gives an empty lambda
        // instead of {}.
        c.preparar();
        host.ExpectMessage("Deuda Generada, se procederá a la impresión del recibo");
        Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
            Aceptar(f, c.alta, c.presentacion);
            EXPECT_FALSE(f.IsLoaded());
        });
        EXPECT_EQ(Letra(), "D");
        EXPECT_EQ(recibos, std::vector<std::string>{"AAA111 con"});
        EXPECT_GT(Contar("RNADeuda", "Cuota <= 6"), 0);
        // The old instalment is not put back here, so from the second case on the instalments
        // counted above can only be new ones. Declared payments are cleared as well, since one
        // case adds them.
        Db().ExecuteScript("DELETE FROM RNAOperaciones_Vehiculos; DELETE FROM RNAPagos; "
                           "DELETE FROM RNA_DDJJ_Detalle; DELETE FROM RNADeuda; "
                           "DELETE FROM RNAOperaciones_Deuda;"
                           "UPDATE RNAVehiculos SET FechaAlt = '2025-10-01 00:00:00', "
                           "Fecha_Presentacion = '2025-10-05 00:00:00';");
        // The list is compared whole with a single receipt, so those of earlier cases would make
        // it fail.
        recibos.clear();
        host.ClearMessages();
        Hoy_Es(DateSerial(2025, 11, 14));
    }
}

TEST_F(CambioDatosTest, LateDatesChargeTheFineUnlessOneIsKnown) {
    struct Caso {
        int dias;
        const char* fila21; // where a fine 21 already stands
        bool multa;         // charged and printed by the acceptance
        const char* aviso;  // what becomes of the debt
        long multasAlFinal;
    };
    const char* tarifa = "tarifa especial";
    // The limit lies between 30 and 31 days: 30 charge nothing, 31 charge the fine unless a fine
    // 21 is already paid or declared. With the declared one the acceptance charges none, but the
    // later adjustment still does.
    const Caso casos[] = {
        {30, "", false, tarifa, 0},
        // A special tariff keeps no debt: the fine just charged is withdrawn, and the adjustment
        // (registered on time, corrected dates late) charges the fixed one in its place.
        {31, "", true, tarifa, 1},
        // An undeclared fine payment: no regeneration, so no adjustment either.
        {31, "RNAPagos (TipoPago, Dominio, anio, Cuota) VALUES ('M'", false,
         registry::kYaPoseePagos, 0},
        {31, "RNA_DDJJ_Detalle (Tipo_Deuda, Dominio, anio, Cuota) VALUES ('M'", false, tarifa, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.dias) + c.fila21);
        if (std::string(c.fila21).size() > 0) {
            // Completes the statement that `fila21` leaves open after the type 'M', so the same
            // plate, year and number 21 go into whichever table the case names.
            Db().Execute("INSERT INTO " + std::string(c.fila21) + ", 'AAA111', 2025, 21)");
        }
        // The stored dates are reset at the start of a case, so the acceptance finds a change in
        // each. The special tariff is set throughout so that no instalments are generated and what
        // remains is the fine.
        Db().Execute("UPDATE RNAVehiculos SET Tarifa_especial = 1, FechaAlt = '2025-10-01 "
                     "00:00:00', Fecha_Presentacion = '2025-10-05 00:00:00'");
        if (c.multa) {
            host.ExpectMessage("El vehículo ingresado ha sido facturado hace mas de 30 días");
        }
        host.ExpectMessage(c.aviso);
        Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
            const Date presentacion = DateSerial(2025, 11, 10);
            // The presentation is fixed at 10/11 and the registration counted back from it: 30
            // days give 11/10 and 31 give 10/10.
            Aceptar(f, basic::DateAdd("d", -c.dias, presentacion), presentacion);
        });
        // The fine charged by the acceptance is printed, the one from the adjustment is not. The
        // second and fourth cases both end with one fine in the debt, but just the second prints.
        EXPECT_EQ(viewer.shown.size(), c.multa ? 1U : 0U);
        if (c.multa) {
            EXPECT_EQ(viewer.shown.front().title, engine::kTituloMulta);
        }
        EXPECT_EQ(Contar("RNADeuda", "Cuota >= 21"), c.multasAlFinal);
        if (c.multasAlFinal > 0) {
            // The fixed amount, numbered after every fine the plate had that year, due in 15 days.
            const auto multa = Filas("SELECT * FROM RNADeuda WHERE Cuota >= 21");
            EXPECT_EQ(multa.Get(0, "Importe").AsDouble(), 20);
            // An empty `fila21` starts with the terminating zero and expects number 21, free again
            // after the first fine was withdrawn. A declared 21 keeps its number taken, so the new
            // one is 22.
            EXPECT_EQ(multa.Get(0, "Cuota").AsInteger(), c.fila21[0] == 0 ? 21 : 22);
            EXPECT_EQ(multa.Get(0, "FechaVto1").AsDate(), DateSerial(2025, 11, 29));
            EXPECT_EQ(multa.Get(0, "FechaVto2").AsDate(), DateSerial(2025, 11, 29));
            // The debt journal holds a single 'A' row with the fixed amount, so the fine left
            // standing was recorded once.
            EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'A' AND Importe = 20"), 1);
        }
        viewer.shown.clear();
        host.ClearMessages();
        Db().ExecuteScript("DELETE FROM RNAOperaciones_Vehiculos; DELETE FROM RNAPagos; "
                           "DELETE FROM RNA_DDJJ_Detalle; DELETE FROM RNADeuda; "
                           "DELETE FROM RNAOperaciones_Deuda;");
    }
}

// Corrected dates 51 days apart (15/09 and 05/11/2025) are late; inside the moratorium (the
// registration plus 30 days, 15/10, on or before its first day and the presentation on or before
// its last) they call for no fine when the fine is brought into line after the regeneration.
TEST_F(CambioDatosTest, TheMoratoriumSparesTheFineOfTheAdjustment) {
    struct Caso {
        const char* nombre;
        bool registradaTarde; // the journaled registration was late and charged its fine
        Date inicio;          // of the moratorium
        Date fin;
        long multas;      // fines of the plate left
        long multasDadas; // fines withdrawn to the debt journal
    };
    // With the first day at 15/10 the registration plus 30 days just fits, and at 14/10 it is a
    // day late. With the last day at 04/11 the presentation of 05/11 falls outside.
    const Caso casos[] = {
        {"on time, inside", false, DateSerial(2025, 10, 15), DateSerial(2025, 11, 5), 0, 0},
        {"on time, a day too early", false, DateSerial(2025, 10, 14), DateSerial(2025, 11, 5), 1,
         0},
        {"on time, presented after it", false, DateSerial(2025, 10, 15), DateSerial(2025, 11, 4), 1,
         0},
        {"late, inside", true, DateSerial(2025, 10, 15), DateSerial(2025, 11, 5), 0, 1},
        {"late, a day too early", true, DateSerial(2025, 10, 14), DateSerial(2025, 11, 5), 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The moratorium is read from the program's shared data, so it must be set before the form
        // accepts. Every case sets both ends and needs no reset.
        g().Fecha_Inicio_Moratoria = c.inicio;
        g().Fecha_Fin_Moratoria = c.fin;
        if (c.registradaTarde) {
            // 01/09 to 05/10 are 34 days, so this registration was late, and the fine 21 inserted
            // next is the one it would have left. That standing fine also keeps the acceptance
            // from charging another.
            Alta_Registrada(DateSerial(2025, 11, 12), DateSerial(2025, 9, 1),
                            DateSerial(2025, 10, 5));
            Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, Marca_generacion) "
                         "VALUES ('AAA111', 2025, 21, 150.5, 'A')");
        } else {
            Alta_Registrada(DateSerial(2025, 11, 12), DateSerial(2025, 10, 1),
                            DateSerial(2025, 10, 5));
            // A declared fine: the acceptance itself charges none.
            Db().Execute("INSERT INTO RNA_DDJJ_Detalle (Tipo_Deuda, Dominio, anio, Cuota) "
                         "VALUES ('M', 'AAA111', 2025, 21)");
        }
        host.ExpectMessage("Deuda Generada, se procederá a la impresión del recibo");
        Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
            Aceptar(f, DateSerial(2025, 9, 15), DateSerial(2025, 11, 5));
        });
        EXPECT_EQ(Letra(), "D");
        // No fine is printed, which shows that the acceptance charged none and that the counts
        // below are the work of the adjustment.
        EXPECT_TRUE(viewer.shown.empty());
        EXPECT_EQ(Contar("RNADeuda", "Cuota >= 21"), c.multas);
        // A fine that is spared after having been charged must leave a 'V' row in the debt
        // journal. One that was never charged leaves none.
        EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'V' AND Cuota >= 21"), c.multasDadas);
        Db().ExecuteScript("DELETE FROM RNAOperaciones_Vehiculos; DELETE FROM RNA_DDJJ_Detalle; "
                           "DELETE FROM RNADeuda; DELETE FROM RNAOperaciones_Deuda;"
                           "UPDATE RNAVehiculos SET FechaAlt = '2025-10-01 00:00:00', "
                           "Fecha_Presentacion = '2025-10-05 00:00:00';");
        recibos.clear();
        host.ClearMessages();
    }
}

TEST_F(CambioDatosTest, AFailedUpdateLeavesTheVehicleAndItsInstalments) {
    // The trigger aborts the withdrawal of the old instalment, a step in the middle of the
    // correction, so earlier writes would have to be undone. Its text must reach the clerk as the
    // message.
    Db().Execute("CREATE TRIGGER falla BEFORE DELETE ON RNADeuda "
                 "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    host.ExpectMessage("disco lleno");
    Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
        Aceptar(f, DateSerial(2025, 10, 3), DateSerial(2025, 10, 5));
    });
    // The single vehicle still has its first date and its instalment, and neither journal has a
    // row, so no part of the correction survived.
    EXPECT_EQ(Filas("SELECT FechaAlt FROM RNAVehiculos").Get(0, "FechaAlt").AsDate(),
              DateSerial(2025, 10, 1));
    EXPECT_EQ(Contar("RNADeuda", "Cuota = 6 AND Importe = 100"), 1);
    EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
    EXPECT_EQ(Contar("RNAOperaciones_Vehiculos"), 0);
    // The busy state is lifted on failure too; otherwise the screen would stay waiting after the
    // message.
    EXPECT_FALSE(host.Busy());
}

// The correction is whole: the vehicle, its old instalments withdrawn, the new debt and the "M"
// journal row are one commit. A write of any of them made to fail, or a stop before the commit,
// leaves the plate as it was (its old debt, no "M" row) and the screen loaded; the next Aceptar
// stores the whole correction and only then says "Deuda Generada" and shows the receipt.
TEST_F(CambioDatosTest, ACorrectionIsWholeWhateverWriteFailsOrWhereTheProgramStops) {
    // Each trigger stops a different write: Parametros, the vehicle, the new debt and the journal
    // row. The null entry lets the writes through and stops before the commit.
    const struct {
        const char* nombre;
        const char* disparador; // a failing write, or nothing: a stop before the commit
    } casos[] = {
        {"reloj", "BEFORE UPDATE ON Parametros"},
        {"vehiculo", "BEFORE UPDATE ON RNAVehiculos"},
        {"deuda_nueva", "BEFORE INSERT ON RNADeuda"},
        {"diario", "BEFORE INSERT ON RNAOperaciones_Vehiculos"},
        {"parada", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        recibos.clear();
        host.ClearMessages();
        Corregir("AAA111", [&](Frm_cambio_datos_Generacion& f) {
            // Announced before the failure is set up, since the message comes up inside Aceptar.
            host.ExpectMessage("Error");
            {
                // The guard lives to the end of this block, so the stop before the commit is over
                // when the clerk tries again. The trigger is a row of the database and is dropped
                // separately below.
                const auto parada = testsupport::Fallar_o_Detener(Db(), c.disparador);
                Aceptar(f, DateSerial(2025, 10, 3), DateSerial(2025, 10, 5));
            }
            // Confirms that the error was shown before the next message is announced, so the two
            // attempts cannot be confused.
            EXPECT_TRUE(host.Verify());
            EXPECT_TRUE(f.IsLoaded());
            // No receipt may appear for debt that was not stored.
            EXPECT_TRUE(recibos.empty());
            EXPECT_EQ(Filas("SELECT FechaAlt FROM RNAVehiculos").Get(0, "FechaAlt").AsDate(),
                      DateSerial(2025, 10, 1));
            EXPECT_EQ(Contar("RNADeuda", "Cuota = 6 AND Importe = 100"), 1);
            EXPECT_EQ(Contar("RNAOperaciones_Deuda"), 0);
            EXPECT_EQ(Contar("RNAOperaciones_Vehiculos"), 0);
            // The case without a trigger created none, and dropping one that doesn't exist is an
            // error.
            if (c.disparador != nullptr) {
                Db().Execute("DROP TRIGGER falla");
            }
            host.ExpectMessage("Deuda Generada, se procederá a la impresión del recibo");
            // Just the button is pressed: the dates typed for the failed attempt are still on the
            // screen, so the clerk doesn't enter them again.
            ft::Click(f.Cmd_Aceptar);
            EXPECT_FALSE(f.IsLoaded());
        });
        EXPECT_TRUE(host.Verify());
        EXPECT_EQ(recibos, std::vector<std::string>{"AAA111 con"});
        // One 'M' row and one withdrawn instalment after two attempts: the failed one left no
        // trace and the second was not doubled.
        EXPECT_EQ(Contar("RNAOperaciones_Vehiculos", "CodMov = 'M'"), 1);
        EXPECT_EQ(Contar("RNAOperaciones_Deuda", "CodMov = 'V' AND Cuota = 6"), 1);
        // Put back for the next case.
        Db().ExecuteScript("DELETE FROM RNAOperaciones_Vehiculos; DELETE FROM RNAOperaciones_Deuda;"
                           "DELETE FROM RNADeuda; UPDATE RNAVehiculos SET FechaAlt = "
                           "'2025-10-01 00:00:00';");
        Db().Execute("INSERT INTO RNADeuda VALUES ('AAA111', 2025, 6, 100, '2025-11-10 00:00:00', "
                     "'2025-11-17 00:00:00', 'A', NULL, '2025-10-05 00:00:00')");
    }
}

} // namespace
