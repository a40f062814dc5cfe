#pragma once
// What the office's two programs (trumane and actualizador) do around their main form: set up
// the Qt application, find the program's own folder, and run the event loop while the main
// window is open.
//
//   QApplication application(argc, argv);
//   qtview::SetUpApplication(application);
//   qtview::KnownFrame frame;                       // Look.h
//   qtview::QtHost host(frame);
//   MainForm form(host, ...);                       // destroyed before its host
//   return qtview::RunMainForm(application, host, form);

#include <filesystem>

class QApplication;

namespace forms {
class Form;
} // namespace forms

namespace qtview {

class QtHost;

// Qt's own Spanish texts, the programs' look (Look.h), and the C library's neutral numeric form:
// Qt takes the whole locale from the environment, while the programs read and write numbers by
// their own rules.
void SetUpApplication(QApplication& application);

// The folder that holds the program file (the report templates, the help page and the pictures
// sit beside it).
std::filesystem::path ProgramFolder();

// Gives every window of the program the main form's icon, shows the main form through the host
// (its Load runs there) and runs the event loop until its window closes; the program's exit code. A
// program ended while the form was loading returns at once with its code.
int RunMainForm(QApplication& application, QtHost& host, forms::Form& mainForm);

} // namespace qtview
