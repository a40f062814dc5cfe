// What both programs do around their main form: the set-up of the application, the program
// folder, and the event loop that lasts while the main window is open.

#include "platform/qt/Application.h"

#include "platform/forms/Forms.h"
#include "platform/qt/FormView.h"
#include "platform/qt/Look.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/ReportView.h"
#include "support/ModalWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

QApplication& Application() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// A main window that may end the program while it loads.
class Frm_Principal : public forms::Form {
public:
    explicit Frm_Principal(forms::Host& host) : Form(host, "Frm_Principal", "Principal") {}

    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    int endWhileLoading = -1;

protected:
    void Form_Load() override {
        if (endWhileLoading >= 0) {
            GetHost().End(endWhileLoading);
        }
    }
};

TEST(Application, NumbersOfTheCLibraryKeepThePointWhateverTheLocale) {
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The office's regional setting writes "1,5" (where this machine has it).
    if (std::setlocale(LC_NUMERIC, "es_AR.UTF-8") == nullptr) {
        std::setlocale(LC_NUMERIC, "");
    }
    qtview::SetUpApplication(Application());
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    std::setlocale(LC_NUMERIC, before.c_str());
}

// The save, open and print dialogs are Qt's own: after the set-up they speak Spanish (the test
// program's application is set up as the programs set up theirs).
TEST(Application, QtsOwnDialogsSpeakSpanish) {
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&').toStdString(),
              "Cancelar");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove(u'&').toStdString(), "Guardar");
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().remove(u'&').toStdString(), "Nombre de fichero:");
}

// Every text a window shows: captions, titles, tabs, list entries and tooltips.
QStringList TextsOf(const QWidget& window) {
    QStringList texts;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        texts << widget->toolTip();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts << button->text();
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts << label->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            texts << group->title();
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                texts << tabs->tabText(tab);
            }
        } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
            for (int item = 0; item < list->count(); ++item) {
                texts << list->itemText(item);
            }
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            const QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int row = 0; model != nullptr && row < model->rowCount(root); ++row) {
                for (int column = 0; column < model->columnCount(root); ++column) {
                    texts << model->index(row, column, root).data().toString();
                }
            }
        }
    }
    return texts;
}

// The texts that Qt's own catalogue leaves in English in the print dialog (its options and the
// printer's properties) and the file dialogs show in Spanish.
TEST(Application, ThePrintAndFileDialogsShowNoEnglish) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog print(&printer);
    QStringList shown = TextsOf(print);
    auto* properties = print.findChild<QPushButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    testsupport::OnModal([&shown](QWidget* dialog) {
        shown << TextsOf(*dialog);
        dialog->close();
    });
    properties->click();

    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("diskette")));
    QFileDialog files(nullptr, QString(), folder.path());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setViewMode(QFileDialog::Detail);
    files.show();
    auto* list = files.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }));
    shown << TextsOf(files);

    for (const char* english : {"Pages", "Double Sided Printing", "Off", "Long side binding",
                                "Short side binding", "Advanced", "Set de páginas:", "Folder"}) {
        EXPECT_FALSE(shown.contains(QString::fromUtf8(english))) << english;
    }
    for (const QString& text : shown) {
        EXPECT_FALSE(text.startsWith(QStringLiteral("Specify pages"))) << text.toStdString();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Impresión a doble faz")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Carpeta")));
}

TEST(Application, TheProgramFolderHoldsTheRunningProgram) {
    EXPECT_TRUE(std::filesystem::equivalent(qtview::ProgramFolder(), TRUMANE_BINARY_DIR));
}

TEST(Application, AMainFormThatEndsTheProgramWhileLoadingReturnsItsCodeAtOnce) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    Frm_Principal principal(host);
    principal.endWhileLoading = 3;
    EXPECT_EQ(qtview::RunMainForm(Application(), host, principal), 3);
    EXPECT_EQ(host.ViewOf(principal), nullptr);
}

TEST(Application, ClosingTheMainWindowEndsTheEventLoop) {
    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    Frm_Principal principal(host);
    // Should the window never close, the loop is left with another code after a while.
    QTimer::singleShot(5000, &Application(), [] { QCoreApplication::exit(99); });
    QTimer::singleShot(0, &Application(), [&] {
        ASSERT_NE(host.ViewOf(principal), nullptr);
        EXPECT_TRUE(host.ViewOf(principal)->isVisible());
        host.ViewOf(principal)->close();
    });
    EXPECT_EQ(qtview::RunMainForm(Application(), host, principal), 0);
    EXPECT_FALSE(principal.IsLoaded());
}

// The colour in the middle of a window's icon, as the title bar draws it.
QRgb IconColour(const QWidget& window) {
    const QImage icon = window.windowIcon().pixmap(16, 16).toImage();
    return icon.isNull() ? 0 : icon.pixel(8, 8);
}

// The windows that belong to no form show the program's icon, the main window's, as the forms do.
TEST(Application, PreviewsHelpAndTheirMessageBoxesShowTheMainWindowsIcon) {
    QTemporaryDir dir;
    const QString iconFile = dir.filePath(QStringLiteral("Icono.png"));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 40));
    ASSERT_TRUE(picture.save(iconFile));
    const std::string page = dir.filePath(QStringLiteral("Ayuda.htm")).toStdString();
    { std::ofstream(page) << "<html><head><title>Ayuda</title></head><body>Pagos</body></html>"; }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toUtf8()); // no desktop opener: help in the program's own window

    qtview::KnownFrame frame;
    qtview::QtHost host(frame);
    qtview::ReportPreviews previews(frame);
    Frm_Principal principal(host);
    principal.SetIcon(iconFile.toStdString());
    auto page1 = std::make_shared<reports::Document>();
    page1->name = "Recibo";
    page1->width = 210;
    page1->height = 297;
    page1->pages.emplace_back();
    QTimer::singleShot(5000, &Application(), [] { QCoreApplication::exit(99); });
    QTimer::singleShot(0, &Application(), [&] {
        EXPECT_EQ(IconColour(*host.ViewOf(principal)), qRgb(200, 30, 40)) << "the main window";
        qtview::ReportView* preview = previews.Window(previews.ShowPreview(page1, "Recibo", 1));
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
        EXPECT_EQ(IconColour(*preview), qRgb(200, 30, 40)) << "the preview";
        testsupport::OnModal([](QWidget* box) {
            EXPECT_EQ(IconColour(*box), qRgb(200, 30, 40)) << "the message box over the preview";
            box->close();
        });
        host.MsgBox("No hay datos para imprimir");
        EXPECT_TRUE(host.OpenDocument(page));
        ASSERT_NE(host.HelpWindow(), nullptr);
        EXPECT_EQ(IconColour(*host.HelpWindow()), qRgb(200, 30, 40)) << "the help window";
        host.HelpWindow()->close();
        preview->close();
        host.ViewOf(principal)->close();
    });
    EXPECT_EQ(qtview::RunMainForm(Application(), host, principal), 0);
    qputenv("PATH", path);
    QApplication::setWindowIcon(QIcon());
}

} // namespace
