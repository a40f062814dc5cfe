// Reprint of a fine for late formal duties: the search, and the printout's data taken from where
// the fine came from (vehicle, transfer, deregistration).

#include "collection/Frm_Multa_deberes_formales.h"

#include "CobranzaFixture.h"

#include "engine/Multa.h"

#include <gtest/gtest.h>

namespace multa_deberes_formales_test {

namespace {

using namespace cobranzatest;
using forms::MsgBoxIcon;
using Pantalla = collection::Frm_Multa_deberes_formales;

// Drives the fine reprint form against a seeded database with a fixed clock. Each test stores
// fines, opens the form, fills the search boxes through Buscar and prints, then compares the
// form's state, the viewer's documents and the single row of Tmp_Multa. The letter stored with a
// fine decides where its printed data comes from: the vehicle by default,
// Transferencias_en_tramite for "T" and Bajas_No_Finalizadas for "B". Messages have to be
// announced with ExpectMessage before the click or focus change that raises them.
constexpr const char* kDominio = "ABC123";

class ReimpresionTest : public CobranzaTest {
protected:
    // The due dates compared below, 2020-03-15, are this fixed today. Only ABC123 is registered
    // here, which leaves XYZ999 free to act as a plate with fines but no vehicle.
    ReimpresionTest() {
        Hoy_Es(DateSerial(2020, 3, 15));
        Agente();
        Padron(kDominio);
    }

    static void Buscar(Pantalla& f, const std::string& dominio, const char* anio,
                       const char* cuota) {
        f.txtDominio(0).SetText(dominio);
        f.txtAnio.SetText(anio);
        f.txtCuota.SetText(cuota);
        f.Cmd_Ir.DoClick();
    }

    // The printed fine's data, as the work table of the printout holds it.
    Fila Impresa() {
        // The work table holds one printout at a time: after two prints in a row the count must
        // still be 1. If it is empty, the expectation records the failure and an empty row is
        // returned, so nothing is read past the end of the vector.
        const std::vector<Fila> filas = Filas("Tmp_Multa");
        EXPECT_EQ(filas.size(), 1U);
        return filas.empty() ? Fila{} : filas[0];
    }

    // Call this only once a message has been shown, as back() needs a non-empty list.
    const forms::ScriptedHost::Message& Ultimo() const { return host.Messages().back(); }
};

TEST_F(ReimpresionTest, AVehicleFineIsFoundByItsTrimmedPlateAndPrintedDueToday) {
    Multa(kDominio, 2019, 22, 50.5);
    Mostrar<Pantalla>([&](Pantalla& f) {
        // The fine is stored under ABC123, so the search has to drop the blanks and raise the case
        // before it compares.
        Buscar(f, "  abc123 ", "2019", "22");
        EXPECT_EQ(f.txtImporte.Text(), "50,50"); // two decimals, as the amount boxes
        EXPECT_FALSE(f.txtImporte.Enabled());
        // A found fine swaps the form to its printing state: the search is locked and its button
        // hidden. Cancelling has to reverse each of these and empty the three boxes, as checked
        // further down.
        EXPECT_TRUE(f.Fra_botonera.Visible());
        EXPECT_FALSE(f.Fra_elegir.Enabled());
        EXPECT_FALSE(f.Cmd_Ir.Visible());
        ft::Click(f.Cmd_Imprimir);
        // It can be printed again.
        ft::Click(f.Cmd_Imprimir);
        ft::Click(f.Cmd_Cancelar);
        EXPECT_TRUE(f.Fra_elegir.Enabled());
        EXPECT_EQ(f.txtDominio(0).Text(), "");
        EXPECT_EQ(f.txtAnio.Text(), "");
        EXPECT_EQ(f.txtCuota.Text(), "");
        EXPECT_TRUE(f.Cmd_Ir.Visible());
    });
    ASSERT_EQ(viewer.shown.size(), 2U);
    EXPECT_EQ(viewer.shown[0].title, engine::kTituloMulta);
    // Each print opens its own document, and the global handle follows the latest one, here the
    // second of two.
    EXPECT_EQ(g().Ventana_Multa, viewer.shown[1].handle);
    const Fila impresa = Impresa();
    EXPECT_EQ(impresa.at("nombre").AsText(), "PEREZ, JUAN EJEMPLO");
    EXPECT_EQ(impresa.at("NroMotor").AsText(), "MOT-778899");
    EXPECT_EQ(impresa.at("modanio").AsInteger(), 1998);
    EXPECT_EQ(impresa.at("NroDoc").AsLong(), 20111222);
    EXPECT_EQ(impresa.at("Marca").AsText(), "FIAT");
    // The due date is read from the debt row itself, not from the work table.
    EXPECT_EQ(Filas("RNADeuda").at(0).at("FechaVto2").AsDate(), DateSerial(2020, 3, 15));
}

TEST_F(ReimpresionTest, TransferAndDeregistrationFinesTakeTheirOwnData) {
    Multa(kDominio, 2019, 23, 50, "T");
    Multa(kDominio, 2019, 24, 50, "B");
    // The transfer's values all differ from the vehicle's, for example model year 2001 against
    // 1998, so a printout filled from the wrong table would be noticed.
    Db().Execute("INSERT INTO Transferencias_en_tramite (Dominio, CodDoc, NroDoc, "
                 "Nombre_Nuevo_Duenio, NroMotor, modanio, codmar, codmod) VALUES (?, 96, "
                 "30111222, 'GOMEZ, ANA COMPRADORA', 'MOT-T1', 2001, 10, 20)",
                 {kDominio});
    Mostrar<Pantalla>([&](Pantalla& f) {
        Buscar(f, kDominio, "2019", "23");
        ft::Click(f.Cmd_Imprimir);
        const Fila transferencia = Impresa();
        EXPECT_EQ(transferencia.at("nombre").AsText(), "GOMEZ, ANA COMPRADORA");
        EXPECT_EQ(transferencia.at("NroMotor").AsText(), "MOT-T1");
        EXPECT_EQ(transferencia.at("modanio").AsInteger(), 2001);
        EXPECT_EQ(transferencia.at("NroDoc").AsLong(), 30111222);
        ft::Click(f.Cmd_Cancelar);

        // A deregistration with no pending row prints zeros.
        Buscar(f, kDominio, "2019", "24");
        ft::Click(f.Cmd_Imprimir);
        const Fila baja = Impresa();
        EXPECT_EQ(baja.at("CodDoc").AsInteger(), 0);
        EXPECT_EQ(baja.at("NroDoc").AsLong(), 0);
        // Text fields get the character 0 as well, not an empty string.
        EXPECT_EQ(baja.at("nombre").AsText(), "0");
        EXPECT_EQ(baja.at("NroMotor").AsText(), "0");
        EXPECT_EQ(baja.at("modanio").AsInteger(), 0);
        // The row is added while the fine is still on screen. The next print must read the table
        // again without a new search, so the engine number goes from "0" to MOT-B9.
        Db().Execute("INSERT INTO Bajas_No_Finalizadas (Dominio, NroMotor) VALUES (?, 'MOT-B9')",
                     {kDominio});
        ft::Click(f.Cmd_Imprimir);
        EXPECT_EQ(Impresa().at("NroMotor").AsText(), "MOT-B9");
    });
    // One print of the transfer and two of the deregistration make three documents, but only two
    // debt rows carry the new due date.
    EXPECT_EQ(viewer.shown.size(), 3U);
    EXPECT_EQ(Contar("RNADeuda", "FechaVto2 = '2020-03-15 00:00:00'"), 2);
}

TEST_F(ReimpresionTest, AMissingVehicleOrTransferIsSaidAndNothingIsPrinted) {
    Multa("XYZ999", 2019, 22);
    Multa("XYZ999", 2019, 23, 50, "T");
    Mostrar<Pantalla>([&](Pantalla& f) {
        // The search succeeds, because it looks for the fine and not for the vehicle. The refusal
        // comes only when printing is asked for.
        Buscar(f, "XYZ999", "2019", "22");
        host.ExpectMessage(
            "No se encontró el vehículo del Dominio ingresado, no se imprimirá la multa");
        ft::Click(f.Cmd_Imprimir);
        EXPECT_EQ(Ultimo().title, "Error");
        EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
        ft::Click(f.Cmd_Cancelar);
        Buscar(f, "XYZ999", "2019", "23");
        host.ExpectMessage("No se encontró la transferencia en trámite del Dominio ingresado, no "
                           "se imprimirá la multa");
        ft::Click(f.Cmd_Imprimir);
    });
    EXPECT_TRUE(viewer.shown.empty());
}

TEST_F(ReimpresionTest, TheSearchRefusesWhatItCannotLookUp) {
    Multa(kDominio, 2019, 22);
    // Gives the vehicle a second plate, so the M0123456 case below fails because fines are
    // searched by their stored plate, not because the plate is unknown.
    Db().Execute("UPDATE RNAVehiculos SET Nuevodom = 'M0123456'");
    Mostrar<Pantalla>([&](Pantalla& f) {
        // Each case breaks one thing. Malformed or empty input is titled "Error", while a
        // well-formed search without a result has its own title.
        for (const auto& [dominio, anio, cuota, mensaje, titulo] : std::vector<
                 std::tuple<const char*, const char*, const char*, const char*, const char*>>{
                 {"AB12", "2019", "22", "El dominio ingresado no tiene la forma adecuada", "Error"},
                 {kDominio, "2019", "", "Debe ingresar el nro de cuota", "Error"},
                 {kDominio, "", "22", "Debe ingresar el Año", "Error"},
                 // Only the plate the fine is stored under finds it.
                 {"M0123456", "2019", "22", "El No se encontró multa para el Dominio ingresado",
                  "Dominio no encontrado"},
                 {kDominio, "2018", "22", "El No se encontró multa para el Dominio ingresado",
                  "Dominio no encontrado"}}) {
            host.ExpectMessage(mensaje);
            Buscar(f, dominio, anio, cuota);
            EXPECT_EQ(Ultimo().title, titulo);
            EXPECT_EQ(Ultimo().icon, MsgBoxIcon::Critical);
            EXPECT_FALSE(f.Fra_botonera.Visible());
        }
        // The fine-number box refuses 40 to 99 when it is left.
        f.txtCuota.SetText("");
        ft::Type(f.txtCuota, "45");
        host.ExpectMessage("El Nº de cuota es incorrecto, debe ser mayor o igual a 21");
        // The check runs when the box loses the focus, so it is this move, not the typing of 45,
        // that brings the message.
        ft::Focus(f.txtAnio);
        f.txtCuota.SetText("");
    });
}

} // namespace

} // namespace multa_deberes_formales_test
