#include "platform/qt/Application.h"

#include "platform/forms/Form.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <map>
#include <string_view>
#include <system_error>

namespace qtview {
namespace {

// The texts of the print, page set-up and file dialogs that Qt's own Spanish catalogue leaves in
// English (or half translated, as "Set de páginas"), by the English text Qt asks for.
class DialogTexts : public QTranslator {
public:
    explicit DialogTexts(QObject* parent) : QTranslator(parent) {}

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || sourceText == nullptr || !OfTheDialogs(context)) {
            return {};
        }
        static const std::map<std::string_view, const char*> kTexts = {
            // Print dialog, "Opciones".
            {"Pages", "Páginas"},
            {"Specify pages or ranges separated by commas. Ranges are specified by two numbers "
             "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             "Indique páginas o intervalos separados por comas; un intervalo son dos números "
             "unidos por un guion. Por ejemplo, 3,5-7,9 imprime las páginas 3, 5, 6, 7 y 9."},
            {"Page Set:", "Conjunto de páginas:"},
            {"Double Sided Printing", "Impresión a doble faz"},
            {"Off", "No"},
            {"Long side binding", "Encuadernado por el lado largo"},
            {"Short side binding", "Encuadernado por el lado corto"},
            // Printer properties.
            {"Advanced", "Avanzado"},
            {"There are conflicts in some options. Please fix them.",
             "Algunas opciones están en conflicto. Corríjalas."},
            // What the print dialog says when it refuses its options.
            {"Invalid Pages Definition", "Páginas mal indicadas"},
            {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, "
             "'-' to define ranges and make sure ranges do not intersect with each other.",
             "%1 no está bien escrito. Separe páginas e intervalos con ',', indique cada "
             "intervalo con '-' y cuide que los intervalos no se superpongan."},
            {"Duplex Settings Conflicts", "Conflicto en la impresión a doble faz"},
            {"There are conflicts in duplex settings. Do you want to fix them?",
             "Las opciones de impresión a doble faz están en conflicto. ¿Desea corregirlas?"},
            {"Advanced Option Conflicts", "Conflicto en las opciones avanzadas"},
            {"There are conflicts in some advanced options. Do you want to fix them?",
             "Algunas opciones avanzadas están en conflicto. ¿Desea corregirlas?"},
            {"Page Setup Conflicts", "Conflicto en la configuración de la página"},
            {"There are conflicts in page setup options. Do you want to fix them?",
             "Las opciones de la página están en conflicto. ¿Desea corregirlas?"},
            {"Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one "
             "of those options off.",
             "Las opciones «Páginas por hoja» y «Conjunto de páginas» no pueden usarse a la "
             "vez.\nDesactive una de ellas."},
            // The kind of an entry in the file dialogs' list.
            {"Folder", "Carpeta"},
            {"Drive", "Unidad"},
        };
        const auto found = kTexts.find(sourceText);
        return found == kTexts.end() ? QString() : QString::fromUtf8(found->second);
    }

private:
    // Only the dialogs' own texts: the same English word elsewhere in Qt keeps Qt's translation.
    static bool OfTheDialogs(std::string_view context) {
        return context.starts_with("QPrint") || context.starts_with("QPageSetup") ||
               context.starts_with("QUnixPrint") || context.starts_with("QCups") ||
               context == "QAbstractFileIconProvider";
    }
};

// Qt's own Spanish texts (file and print dialogs, context menus), when they are installed, and
// ours where Qt's leave English: installed last, ours are asked first.
void UseSpanishTexts(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
    QCoreApplication::installTranslator(new DialogTexts(&application));
}

} // namespace

void SetUpApplication(QApplication& application) {
    std::setlocale(LC_NUMERIC, "C");
    UseSpanishTexts(application);
    ApplyLook(application);
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return executable.parent_path();
    }
    return QCoreApplication::applicationDirPath().toStdString();
}

int RunMainForm(QApplication& application, QtHost& host, forms::Form& mainForm) {
    // Every window shows the program's icon, the main window's: also the previews, the help
    // window and the message boxes over them, which belong to no form.
    if (!mainForm.Icon().empty()) {
        QApplication::setWindowIcon(QIcon(ToQt(mainForm.Icon())));
    }
    host.Guard([&] { mainForm.Show(); });
    if (host.Ended()) {
        return host.ExitCode();
    }
    // Closing the main window ends the program.
    if (FormView* view = host.ViewOf(mainForm)) {
        QObject::connect(view, &QDialog::finished, &application, &QCoreApplication::quit);
    }
    return application.exec();
}

} // namespace qtview
