// The collection screens opened from their menu items of the main window, each driven along its
// main road and drawn once by the Qt view (build/screenshots/<Form>.png).

#include "collection/Frm_Baja_Cuotas.h"
#include "collection/Frm_Deshacer_pagos.h"
#include "collection/Frm_Multa_deberes_formales.h"
#include "collection/Frm_Pagos_Multas_Cuotas.h"
#include "collection/Frm_Pagos_Recibos_Cuotas.h"
#include "collection/Frm_re_impresion_recibo.h"

#include "CobranzaFixture.h"

#include "app/Ventana_Principal.h"

#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cobranzatest;

// Stored in capitals while the tests type "abc123", so each screen must find the plate whatever
// the case typed.
constexpr const char* kDominio = "ABC123";

// Adds the loaded main window to the collection fixture. The data is one vehicle with six unpaid
// instalments of 2019 at 1234.5 each and one fine of 150, seven debt rows in all, and the tests
// derive their expected amounts and counts from these figures.
class MenusTest : public CobranzaTest {
protected:
    MenusTest() {
        Hoy_Es(DateSerial(2020, 3, 15));
        Agente();
        Padron(kDominio);
        Db().Execute("INSERT INTO DOCUMENTOS VALUES (96, 'Documento Nacional de Identidad', "
                     "'DNI')");
        Sin_Moratoria();
        Tasas(2019, 2020);
        for (int c = 1; c <= 6; ++c) {
            Vencimiento(2019, c, Vto1(2019, c), Vto2(2019, c), 10);
            Deuda_Impaga(kDominio, 2019, c, 1234.5, Vto1(2019, c), Vto2(2019, c));
        }
        // The fine shares the plate and year with the instalments; its number, 21, keeps it apart
        // from 1 to 6.
        Multa(kDominio, 2019, 21, 150);
        principal_ = app::Crear_Ventana_Principal(program(), regional_);
        principal_->Load();
        // The start-up loaded the moratorium settings of an empty database (always in force).
        Sin_Moratoria();
    }

    // Opens the item's screen; `durante` plays the clerk, then the screen is drawn and left.
    template <class Pantalla>
    void Abrir(forms::MenuItem& item, const char* nombre,
               const std::function<void(Pantalla&)>& durante) {
        EXPECT_TRUE(item.Enabled()) << item.Name();
        bool mostrada = false;
        // The name has to be the form's own: with another one the callback would not run and
        // `mostrada` would stay false.
        host.WhenShown(nombre, [&](forms::Form& form) {
            auto& p = dynamic_cast<Pantalla&>(form);
            mostrada = true;
            durante(p);
            // The picture is taken after `durante` and before leaving, so it shows the screen as
            // the clerk's last step left it.
            Captura(p);
            // Abrir therefore compiles only for screens with a Cmd_Salir; the undo screen is left
            // by Cmd_Cancelar, which is why its test sets up its own callback.
            ft::Click(p.Cmd_Salir);
        });
        ft::Click(item);
        EXPECT_TRUE(mostrada) << item.Name();
    }

    core::Frm_Principal& Principal() { return *principal_; }

private:
    // Declared before the window that is created with it, so it is destroyed after it. Fixed
    // settings keep the expected texts, such as "150,00", the same on any machine.
    core::Configuracion_Regional_Fija regional_{"%d/%m/%y", ","};
    std::unique_ptr<core::Frm_Principal> principal_;
};

TEST_F(MenusTest, InstalmentReceipt) {
    Abrir<collection::Frm_re_impresion_recibo>(Principal().mnu_reimpresion,
                                               "Frm_re_impresion_recibo",
                                               [](collection::Frm_re_impresion_recibo& f) {
                                                   EXPECT_EQ(f.Caption(), "Impresión del Recibo");
                                                   ft::Type(f.txtDominio, "abc123");
                                                   ft::Click(f.Cmd_re_impresion);
                                               });
    // Must hold before shown[0] is read; an empty viewer would make that index invalid.
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_FALSE(viewer.shown[0].document->pages.empty());
}

TEST_F(MenusTest, FineReprint) {
    Abrir<collection::Frm_Multa_deberes_formales>(
        Principal().mnu_multa_deberes_formales, "Frm_Multa_deberes_formales",
        [](collection::Frm_Multa_deberes_formales& f) {
            EXPECT_EQ(f.Caption(), "Re-impresión de Multa por Deberes Formales");
            ft::Type(f.txtDominio(0), "abc123");
            ft::Type(f.txtAnio, "2019");
            ft::Type(f.txtCuota, "21");
            ft::Click(f.Cmd_Ir);
            // The search brings the amount stored by the constructor: 150 appears with a comma and
            // two decimals.
            EXPECT_EQ(f.txtImporte.Text(), "150,00");
            ft::Click(f.Cmd_Imprimir);
        });
    ASSERT_EQ(viewer.shown.size(), 1U);
    EXPECT_FALSE(viewer.shown[0].document->pages.empty());
}

// Stops at the search: the total is checked but the payment is not accepted, so the fine remains
// unpaid.
TEST_F(MenusTest, FinePayment) {
    Abrir<collection::Frm_Pagos_Multas_Cuotas>(
        Principal().Mnu_Pagos_Multas, "Frm_Pagos_Multas_Cuotas",
        [](collection::Frm_Pagos_Multas_Cuotas& f) {
            EXPECT_EQ(f.Caption(), "Pagos de Multas por Deberes Formales");
            ft::Type(f.txtDominio, "abc123");
            ft::Type(f.txtAnio, "2019");
            ft::Type(f.txtCuota, "21");
            ft::Click(f.Cmd_buscar);
            EXPECT_EQ(f.lbl_Total.Caption(), "150,00");
        });
}

TEST_F(MenusTest, InstalmentReceiptPayment) {
    Abrir<collection::Frm_Pagos_Recibos_Cuotas>(
        Principal().Mnu_Pagos_Recibos_Cuotas, "Frm_Pagos_Recibos_Cuotas",
        [this](collection::Frm_Pagos_Recibos_Cuotas& f) {
            EXPECT_EQ(f.Caption(), "Pagos de Recibos de Cuotas");
            ft::Type(f.txtDominio, "abc123");
            ft::PickDate(f.DTP_FechaSello, DateSerial(2019, 3, 20));
            f.TxtCuota1.SetText("1");
            f.TxtAnio1.SetText("2019");
            f.TxtCuota2.SetText("3");
            f.TxtAnio2.SetText("2019");
            // The message is announced before the click, since the box comes up while Cmd_Buscar
            // is being handled.
            host.ExpectMessage("<1-2019>");
            ft::Click(f.Cmd_Buscar);
            // The range from 1/2019 to 3/2019 includes both ends: instalments 1, 2 and 3.
            EXPECT_EQ(f.Dbg_Pagar.RowCount(), 3);
        });
}

// Goes through the steps up to the payment found and then cancels, to show that looking a payment
// up changes nothing.
TEST_F(MenusTest, UndoOfAPayment) {
    Pago p;
    p.dominio = kDominio;
    p.anio = 2019;
    p.cuota = 2;
    p.impuesto = 1234.5;
    p.interesFuera = 12.3;
    p.fechaPago = DateSerial(2020, 3, 10);
    p.fechaVto = Vto1(2019, 2);
    Pagado(p);
    bool mostrada = false;
    host.WhenShown("Frm_Deshacer_pagos", [&](forms::Form& form) {
        auto& f = dynamic_cast<collection::Frm_Deshacer_pagos&>(form);
        mostrada = true;
        EXPECT_EQ(f.Caption(), "Deshacer pago");
        // The first Cmd_Siguiente passes the opening step; the second one, after the plate, year
        // and instalment are filled in, looks up the payment.
        ft::Click(f.Cmd_Siguiente);
        ft::Type(f.txtDominio0, "abc123");
        f.Txt_anio.SetText("2019");
        f.Txt_Cuota.SetText("2");
        ft::Click(f.Cmd_Siguiente);
        EXPECT_EQ(f.Lbl_origen.Caption(), "Origen del pago: Deuda");
        Captura(f);
        ft::Click(f.Cmd_Cancelar);
    });
    EXPECT_TRUE(Principal().deshacer_pago.Enabled());
    ft::Click(Principal().deshacer_pago);
    EXPECT_TRUE(mostrada);
    // The payment stored above is still there, as Cmd_Cancelar leaves without undoing it.
    EXPECT_EQ(Contar("RNAPagos"), 1);
}

TEST_F(MenusTest, WriteOffOfInstalmentsPaidElsewhere) {
    Abrir<collection::Frm_Baja_Cuotas>(
        Principal().mnu_Pagos_otra_jurisdiccion, "Frm_Baja_Cuotas",
        [](collection::Frm_Baja_Cuotas& f) {
            EXPECT_EQ(f.Caption(), "Baja de Deuda por Pagos en otra Jurisdicción");
            ft::Type(f.txtDominio, "abc123");
            f.Txt_Mes.SetText("9");
            f.Txt_Anio.SetText("2019");
            ft::Click(f.Cmd_Buscar);
            // Six instalments a year cover two months each, so month 9 falls in the fifth: five
            // rows are listed, and half of the fifth would remain owed, 1234.5 / 2 = 617.25.
            EXPECT_EQ(f.Dbg_Pagar.RowCount(), 5);
            EXPECT_EQ(f.Lbl_Cuota_Creada.Caption(),
                      "La cuota 5/2019 quedaría con importe = $ 617,25");
        });
    // The search only proposes the write-off: the six instalments and the fine are all still in
    // the table.
    EXPECT_EQ(Contar("RNADeuda"), 7);
}

} // namespace
