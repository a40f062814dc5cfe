/*
 * Checks the helpers that the program's screens share: the hourglass, the payment-date question,
 * the free space of a folder, small text and path functions, and lookups in reference tables. The
 * dialog tests register what the user will do before asking for the date, because the question
 * returns its answer only once the form has been dealt with. The fixture's host stands for the
 * desktop and records the pointer, the forms and the messages. Failures come back as values the
 * caller must test for: the zero date, an empty optional, -1 or "?".
 */
#include "core/Procedimientos_globales.h"

#include "core/Frm_Fecha_Pago.h"
#include "platform/forms/UserActions.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using basic::Date;
using basic::DateSerial;
namespace ft = forms::user;

class ProcedimientosTest : public testsupport::ProgramTest {};

// ---- Hourglass ----

TEST_F(ProcedimientosTest, TheFirstNormalPointerEndsTheHourglass) {
    // Waits are not counted. Two requests are ended by a single return to normal, so an inner
    // operation that restores the pointer ends the hourglass of the outer one too.
    core::Cursor_Espera(program());
    core::Cursor_Espera(program());
    EXPECT_TRUE(host.Busy());
    core::Cursor_Normal(program());
    EXPECT_FALSE(host.Busy());
    EXPECT_EQ(host.BusyHistory(), (std::vector<bool>{true, true, false}));
}

TEST_F(ProcedimientosTest, ScopedHourglassEndsAlsoWhenTheOperationFails) {
    // The check inside the block proves that the hourglass was on before the failure; leaving the
    // scope by the exception destroys the object, which puts the pointer back without any handler
    // in the operation.
    EXPECT_THROW(
        {
            core::Cursor_de_Espera espera(program());
            EXPECT_TRUE(host.Busy());
            throw std::runtime_error("falla a mitad de camino");
        },
        std::runtime_error);
    EXPECT_FALSE(host.Busy());
}

// ---- Payment-date dialog ----

constexpr const char* kMensaje = "Ingrese la fecha de pago (para el cálculo de intereses)";
constexpr const char* kTitulo = "Impresion del Formulario DGR A1125";

TEST_F(ProcedimientosTest, PaymentDateDialogAnswersTheDatePicked) {
    // This runs while Pedir_Fecha_Pago is waiting and plays the user. It first checks what the
    // caller's arguments became on the form (title, question, proposed date), then picks 30 March
    // instead of the proposed 28, so the answer can only come from the picker.
    host.WhenShown("Frm_Fecha_Pago", [](forms::Form& form) {
        auto& frm = dynamic_cast<core::Frm_Fecha_Pago&>(form);
        EXPECT_EQ(frm.Caption(), kTitulo);
        EXPECT_EQ(frm.Lbl_Cartel.Caption(), kMensaje);
        EXPECT_EQ(frm.DTP_FechaPago.Value(), DateSerial(2005, 3, 28));
        EXPECT_FALSE(frm.ControlBox());
        // Two picture buttons: a picture and no caption.
        for (const forms::CommandButton* button : {&frm.Cmd_Aceptar, &frm.Cmd_Cancelar}) {
            EXPECT_FALSE(button->Picture().empty()) << button->Name();
            EXPECT_EQ(button->Caption(), "") << button->Name();
        }
        ft::PickDate(frm.DTP_FechaPago, DateSerial(2005, 3, 30));
        ft::Click(frm.Cmd_Aceptar);
    });
    EXPECT_EQ(core::Pedir_Fecha_Pago(program(), kMensaje, kTitulo, DateSerial(2005, 3, 28)),
              DateSerial(2005, 3, 30));
    EXPECT_EQ(host.ShownForms(), std::vector<std::string>{"Frm_Fecha_Pago"});
}

// Nothing is picked: accepting straight away answers the date the caller proposed.
TEST_F(ProcedimientosTest, PaymentDateDialogAcceptedAsProposed) {
    host.WhenShown("Frm_Fecha_Pago", [](forms::Form& form) {
        ft::Click(dynamic_cast<core::Frm_Fecha_Pago&>(form).Cmd_Aceptar);
    });
    EXPECT_EQ(core::Pedir_Fecha_Pago(program(), kMensaje, kTitulo, DateSerial(2005, 3, 28)),
              DateSerial(2005, 3, 28));
}

// A date is picked before cancelling, so the test fails if the choice leaks into the answer.
// Callers recognise a cancelled question by the zero date, not by the proposed date coming back.
TEST_F(ProcedimientosTest, PaymentDateDialogCancelledAnswersTheZeroDate) {
    host.WhenShown("Frm_Fecha_Pago", [](forms::Form& form) {
        auto& frm = dynamic_cast<core::Frm_Fecha_Pago&>(form);
        ft::PickDate(frm.DTP_FechaPago, DateSerial(2005, 4, 1));
        ft::Click(frm.Cmd_Cancelar);
    });
    EXPECT_EQ(core::Pedir_Fecha_Pago(program(), kMensaje, kTitulo, DateSerial(2005, 3, 28)),
              Date());
}

// The dialog has no close box of its own; the one a desktop draws answers as Cancelar, whatever
// date was picked.
TEST_F(ProcedimientosTest, PaymentDateDialogsCloseBoxAnswersAsCancelar) {
    host.WhenShown("Frm_Fecha_Pago", [](forms::Form& form) {
        auto& frm = dynamic_cast<core::Frm_Fecha_Pago&>(form);
        ft::PickDate(frm.DTP_FechaPago, DateSerial(2005, 4, 1));
        ft::CloseBox(frm);
        // The form is hidden as soon as the box is used, still inside the handler.
        EXPECT_FALSE(frm.IsVisible());
    });
    EXPECT_EQ(core::Pedir_Fecha_Pago(program(), kMensaje, kTitulo, DateSerial(2005, 3, 28)),
              Date());
}

// ---- Free space ----

class EspacioFijo : public core::Medidor_de_Espacio {
public:
    // Free bytes by folder, matched by exact path. A folder that is not listed answers as one
    // whose space cannot be read.
    std::map<std::filesystem::path, std::int64_t> libre;
    std::optional<std::int64_t> Libre(const std::filesystem::path& carpeta) override {
        const auto found = libre.find(carpeta);
        if (found == libre.end()) {
            return std::nullopt;
        }
        return found->second;
    }
};

TEST_F(ProcedimientosTest, FreeSpaceOfAReadableFolderIsTheFileSystemsIn64Bits) {
    const auto libre = core::Espacio_Libre(program(), WorkFolder());
    ASSERT_TRUE(libre.has_value());
    EXPECT_GT(*libre, 0);
    const auto space = std::filesystem::space(WorkFolder());
    // Another program may write meanwhile; the figure is the file system's, not a fixed one.
    EXPECT_NEAR(static_cast<double>(*libre), static_cast<double>(space.available), 64e6);

    // More than a 32-bit number holds is answered as it is.
    EspacioFijo disco;
    // Five thousand million is above 4,294,967,295, the most that 32 bits hold even unsigned, so a
    // narrower type on the way would change the figure. The fixed meter gives that size without
    // needing such a disk.
    disco.libre["/media/disco"] = 5'000'000'000LL;
    EXPECT_EQ(core::Espacio_Libre(program(), "/media/disco", disco), 5'000'000'000LL);
}

TEST_F(ProcedimientosTest, FreeSpaceOfAFolderThatCannotBeReadIsReported) {
    // Both paths get the same treatment: one message and an empty optional, which keeps "could not
    // be read" apart from a real 0 bytes free. Verifying inside the loop ties each message to its
    // own path.
    for (const std::filesystem::path& carpeta :
         {WorkFolder() / "no_existe", WorkFolder() / "Brelox.db"}) {
        SCOPED_TRACE(carpeta.string());
        host.ExpectMessage("No se pudo leer el espacio libre de la carpeta");
        EXPECT_EQ(core::Espacio_Libre(program(), carpeta), std::nullopt);
        host.Verify();
    }
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::Critical);
}

// ---- Texts and paths ----

TEST(TextosTest, ReplacingOneCharacter) {
    // All occurrences are replaced, and the replacement may be empty or longer than one character;
    // the sought text must be exactly one character or the text comes back unchanged. Characters
    // are what counts, not bytes: "Ñ" takes two bytes in UTF-8 and is still replaced.
    struct Caso {
        const char* texto;
        const char* buscado;
        const char* reemplazo;
        const char* resultado;
    };
    const std::vector<Caso> casos = {
        {"1,5", ",", ".", "1.5"},
        {"", ",", ".", ""},
        {"1.234,56", ",", ".", "1.234.56"},
        {"a,b,c", ",", "", "abc"},
        {"a,b", ",", " y ", "a y b"},
        {"1,,5", ",,", ".", "1,,5"}, // a sought text of two characters never matches
        {"1,5", "", ".", "1,5"},
        {"AÑO ÑANDÚ", "Ñ", "N", "ANO NANDÚ"},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(core::Reemplazar_Caracter(caso.texto, caso.buscado, caso.reemplazo),
                  caso.resultado)
            << caso.texto;
    }
}

// The answer keeps its final separator, slash or backslash, so a file name can be appended
// directly. A bare name or an empty path gives "./", the current folder, never an empty text.
TEST(TextosTest, FolderOfAFilePath) {
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"/media/floppy/Diskette.txt", "/media/floppy/"},
        {"/home/agente/disquetes/2005/Semana_12.txt", "/home/agente/disquetes/2005/"},
        {"/Diskette.txt", "/"},
        {"A:\\Diskette.txt", "A:\\"},
        {"C:\\Agente\\Remitos\\Remito_1.txt", "C:\\Agente\\Remitos\\"},
        {"Diskette.txt", "./"},
        {"", "./"},
    };
    for (const auto& [ruta, carpeta] : casos) {
        EXPECT_EQ(core::Carpeta_de_Archivo(ruta), carpeta) << ruta;
    }
}

// ---- Reference lookups ----

TEST_F(ProcedimientosTest, ValuationOfTheExactVehicleOrMinusOne) {
    const char* insert = "INSERT INTO RNAValVehi2 (anioimpuesto, Modanio, Tipo, Codmar, codmod, "
                         "Importe) VALUES (?, ?, ?, ?, ?, ?)";
    // The other rows each differ from this one in a single key (model, tax year, model year), so a
    // lookup that ignored one of them could find the wrong amount. 15300.5 is 153005000 units of a
    // ten-thousandth.
    Db().Execute(insert, {2005, 2001, 1, 12, 340, 15300.5});
    Db().Execute(insert, {2005, 2001, 1, 12, 341, 17000.0});
    Db().Execute(insert, {2004, 2001, 1, 12, 340, 16100.0});
    // A row that exists but has no amount answers -1, the same as no row at all.
    Db().Execute(insert, {2005, 2002, 1, 12, 340, nullptr});

    EXPECT_EQ(core::Buscar_Valuacion(program(), 2005, 2001, 1, 12, 340),
              basic::Currency::FromUnits(153005000));
    EXPECT_EQ(core::Buscar_Valuacion(program(), 2004, 2001, 1, 12, 340), basic::Currency(16100));
    EXPECT_EQ(core::Buscar_Valuacion(program(), 2005, 2001, 2, 12, 340), basic::Currency(-1));
    EXPECT_EQ(core::Buscar_Valuacion(program(), 2006, 2001, 1, 12, 340), basic::Currency(-1));
    EXPECT_EQ(core::Buscar_Valuacion(program(), 2005, 2002, 1, 12, 340), basic::Currency(-1));
}

TEST_F(ProcedimientosTest, ShortNamesOfActsAndFeesOrQuestionMark) {
    Db().Execute("INSERT INTO Tipos_Sellos (Nro_Sello, Acto, Desc_Corta) VALUES (3, "
                 "'Compraventa de automotor', 'COMPRAVENTA'), (7, 'Prenda', 'PRENDA')");
    Db().Execute("INSERT INTO Tasas_Tipos (Tasa, Acto, Desc_Corta) VALUES (1, 'Inscripción "
                 "inicial', 'INSCRIPCION'), (2, 'Transferencia', 'TRANSF.')");

    // The short description is answered, not the full name of the act. Number 3 exists among the
    // stamp types but not among the fees, so the "?" for fee 3 also shows that each function reads
    // its own table.
    EXPECT_EQ(core::Descripcion_Tipo_Sello(program(), 3), "COMPRAVENTA");
    EXPECT_EQ(core::Descripcion_Tipo_Sello(program(), 7), "PRENDA");
    EXPECT_EQ(core::Descripcion_Tipo_Sello(program(), 4), "?");
    EXPECT_EQ(core::Descripcion_Tipo_Tasa(program(), 2), "TRANSF.");
    EXPECT_EQ(core::Descripcion_Tipo_Tasa(program(), 3), "?");
}

} // namespace
