#pragma once
// What the tests of the weekly declarations' screens share: the clerk's answer to the
// declaration's preview, the payment-date dialog answered by script, and a printed form kept as
// build/informes/<name>.pdf for a person to look at.

#include "core/Frm_Fecha_Pago.h"
#include "platform/basic/Date.h"
#include "platform/forms/ScriptedHost.h"
#include "platform/qt/ReportPdf.h"
#include "platform/reports/Document.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// The clerk's answer in a declaration's preview `vista`: Aceptar and Yes to the confirmation
// (then `luego`, a message the closing shows once the preview is answered), or Cancelar.
template <class Vista>
void AnswerPreview(forms::ScriptedHost& host, Vista& vista, bool aceptar,
                   const std::optional<std::string>& luego = std::nullopt) {
    if (aceptar) {
        host.ExpectMessage("¿Está seguro de que los datos son correctos?",
                           forms::MsgBoxResult::Yes);
        if (luego) {
            host.ExpectMessage(*luego);
        }
        vista.UserClick(vista.Cmd_Aceptar);
    } else {
        vista.UserClick(vista.Cmd_Cancelar);
    }
}

// The payment-date dialog, when it shows, answers `fecha`, or cancels when `fecha` is the zero
// date; `propuesta` and `titulo` receive the date it proposed and its title.
inline void AnswerPaymentDate(forms::ScriptedHost& host, basic::Date fecha,
                              basic::Date* propuesta = nullptr, std::string* titulo = nullptr) {
    host.WhenShown("Frm_Fecha_Pago", [fecha, propuesta, titulo](forms::Form& f) {
        auto& dialogo = dynamic_cast<core::Frm_Fecha_Pago&>(f);
        if (propuesta) {
            *propuesta = dialogo.DTP_FechaPago.Value().value_or(basic::Date());
        }
        if (titulo) {
            *titulo = dialogo.Caption();
        }
        if (fecha.IsZero()) {
            dialogo.UserClick(dialogo.Cmd_Cancelar);
        } else {
            dialogo.DTP_FechaPago.SetValue(fecha);
            dialogo.UserClick(dialogo.Cmd_Aceptar);
        }
    });
}

// Writes the printed form to build/informes/<nombre>.pdf; the file must hold more than a blank
// page.
inline void SavePdf(const reports::Document& doc, const std::string& nombre) {
    const std::string carpeta = std::string(TRUMANE_BINARY_DIR) + "/informes";
    std::filesystem::create_directories(carpeta);
    const std::string pdf = carpeta + "/" + nombre + ".pdf";
    QString error;
    ASSERT_TRUE(qtview::WriteReportPdf(doc, QString::fromStdString(pdf), &error))
        << error.toStdString();
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

} // namespace testsupport
