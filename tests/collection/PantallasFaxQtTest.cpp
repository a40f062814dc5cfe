// The fax and payment screens drawn by the Qt view, offscreen, and the two slips written as PDF:
// screenshots in build/screenshots.

#include "collection/Frm_Pagos_CanPlanes.h"
#include "collection/Frm_Pagos_Certificados.h"
#include "collection/Frm_abm_Certificados.h"
#include "collection/Frm_can_planes.h"

#include "FaxFixture.h"
#include "platform/qt/FormView.h"
#include "platform/qt/ReportPdf.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace faxtest;

// The forms run on the fixture's scripted host; the Qt view is used only to draw them while they
// are open and to write the printed slips as PDF.
class PantallasFaxQtTest : public FaxTest {
protected:
    // The two literals are joined by the compiler, so TRUMANE_BINARY_DIR has to be defined as a
    // string literal.
    static QString Carpeta() { return QStringLiteral(TRUMANE_BINARY_DIR "/screenshots"); }

    // Draws the form as shown and writes its picture.
    void Dibujar(forms::Form& form) { testsupport::ScreenshotFitted(form); }

    // Writes the slip shown last, so it must be called after the Cmd_Imprimir of the slip it
    // names. A failed ASSERT returns from this function only, not from the test.
    void Pdf(const char* nombre) {
        ASSERT_FALSE(viewer.shown.empty());
        const QString archivo = Carpeta() + "/" + nombre;
        QString error;
        ASSERT_TRUE(qtview::WriteReportPdf(*viewer.shown.back().document, archivo, &error))
            << error.toStdString();
        QFile pdf(archivo);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with this signature; checking it shows that real content was written,
        // not just an empty file.
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
    }
};

TEST_F(PantallasFaxQtTest, CertificateScreenAndSlip) {
    Certificado(9001, "ABC123", 1500, 120.5, Dia(2025, 12, 31));
    collection::Frm_abm_Certificados pantalla(program());
    Mostrar(pantalla, [&](collection::Frm_abm_Certificados& f) {
        ft::Type(f.txtDominio(0), "ABC123");
        ft::Type(f.txtNro_Certificado, "9001");
        ft::Click(f.Cmd_Ir);
        // Drawn between the search and the printing, so the picture has the found certificate's
        // data in it.
        Dibujar(f);
        ft::Click(f.Cmd_Imprimir);
    });
    Pdf("cert.pdf");
}

TEST_F(PantallasFaxQtTest, PlanCancellationScreenAndSlip) {
    // The 77 stored here is the number typed below; the plan is then chosen by position, 0 being
    // the first of the list.
    Cancelacion(2025, 77, 999, "ABC123", 1000, 150.25, 49.75, Dia(2025, 12, 31));
    collection::Frm_can_planes pantalla(program());
    Mostrar(pantalla, [&](collection::Frm_can_planes& f) {
        ft::Type(f.txtDominio, "ABC123");
        f.txtResolNro.SetText("77");
        ft::Choose(f.Cbo_plan, 0);
        ft::Click(f.Cmd_Ir);
        Dibujar(f);
        ft::Click(f.Cmd_Imprimir);
    });
    Pdf("Canplan.pdf");
}

// Both screens stop after the search: nothing is accepted and no slip is printed, so there is no
// PDF to write.
TEST_F(PantallasFaxQtTest, PaymentScreensWithAFoundItem) {
    Cancelacion(2025, 78, 900, "ABC123", 1000, 150.25, 49.75, Dia(2025, 12, 31));
    Certificado(9002, "ABC123", 1500, 120.5, Dia(2025, 12, 31));
    collection::Frm_Pagos_CanPlanes planes(program());
    Mostrar(planes, [&](collection::Frm_Pagos_CanPlanes& f) {
        ft::Type(f.txt_ResolNro, "78");
        ft::Type(f.Txt_Cuota, "900");
        ft::Click(f.Cmd_Buscar);
        Dibujar(f);
    });
    collection::Frm_Pagos_Certificados certificados(program());
    Mostrar(certificados, [&](collection::Frm_Pagos_Certificados& f) {
        ft::Type(f.txtCertificado, "9002");
        ft::Click(f.Cmd_Buscar);
        Dibujar(f);
    });
}

} // namespace
