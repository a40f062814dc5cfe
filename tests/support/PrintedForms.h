#pragma once
// What the tests of the printed forms share: the clerk's answer to a weekly declaration's
// preview, the payment-date dialog answered by script, the amounts a slip prints beside their
// labels, and a printed form kept as build/informes/<name>.pdf for a person to look at.

#include "core/Frm_Fecha_Pago.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/forms/ScriptedHost.h"
#include "platform/qt/ReportPdf.h"
#include "platform/reports/Document.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The text printed on the first page on the line of `label`, right of it (the amount beside
// "Intereses"); empty when there is none.
inline std::string TextBeside(const reports::Document& doc, std::string_view label) {
    if (doc.pages.empty()) {
        return "";
    }
    const reports::Page& page = doc.pages.front();
    const reports::TextItem* rotulo = page.FindText(label);
    if (rotulo == nullptr) {
        return "";
    }
    for (const reports::TextItem* t : page.Texts()) {
        if (t->box.y == rotulo->box.y && t->box.x > rotulo->box.x) {
            return t->text;
        }
    }
    return "";
}

// An amount printed beside its label on a slip.
struct PrintedAmount {
    std::string label;
    std::string text; // as printed: "12.357,34"
};

// The slip prints each part and the total beside their labels as given, and the printed parts
// add up to the printed total.
inline void ExpectAmountsAddUp(const reports::Document& doc,
                               const std::vector<PrintedAmount>& parts,
                               const PrintedAmount& total) {
    basic::Currency sum;
    for (const PrintedAmount& part : parts) {
        const std::string printed = TextBeside(doc, part.label);
        EXPECT_EQ(printed, part.text) << part.label;
        sum += basic::Currency::Parse(printed).value_or(basic::Currency(-1));
    }
    const std::string printed = TextBeside(doc, total.label);
    EXPECT_EQ(printed, total.text) << total.label;
    EXPECT_EQ(basic::Currency::Parse(printed), sum) << total.label;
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
