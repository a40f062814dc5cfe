#include "platform/qt/Application.h"

#include "platform/forms/Form.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <system_error>

namespace qtview {
namespace {

// Qt's own Spanish texts (file dialogs, context menus), when they are installed.
void UseSpanishTexts(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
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
