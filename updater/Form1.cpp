/*
 * Runs the start checks when the window loads and the update when its button is clicked. Form_Load
 * enables the button only after the database is open, so the click handler can count on an open
 * database_. A failed check goes through StopStarting, which does not return, so the later steps
 * are not reached.
 */
#include "updater/Form1.h"

#include "platform/data/DbError.h"

#include <system_error>
#include <utility>

namespace updater {
namespace {

constexpr const char* kLabelText =
    "Este programa actualiza la Base de Datos del Brelox para el manejo de Tasas";

// The number and the description of a failure, as the engine gives them for a database error.
std::pair<long, std::string> NumberAndDescription(const std::exception& error) {
    // Only a DbError carries the engine's own number and description; other exceptions get their
    // number from the forms library and their text from what().
    if (const auto* db = dynamic_cast<const data::DbError*>(&error)) {
        return {db->Number(), db->Description()};
    }
    return {forms::ErrorNumberOf(error), error.what()};
}

// The folder as an absolute path with links followed, "." and ".." resolved and no trailing "/".
std::filesystem::path Resolved(const std::filesystem::path& folder) {
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist. If it still fails, the
    // absolute path is used, without following links; the error_code forms report failure through
    // ec.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(folder, ec);
    if (ec) {
        resolved = std::filesystem::absolute(folder, ec);
    }
    resolved = resolved.lexically_normal();
    // A path such as "/a/b/" ends in an empty part, which IsOnDiskette would compare as a folder
    // name and fail to match. The root "/" has no relative path and is left alone.
    if (!resolved.has_filename() && resolved.has_relative_path()) {
        resolved = resolved.parent_path();
    }
    return resolved;
}

} // namespace

bool IsOnDiskette(const std::filesystem::path& programFolder,
                  const std::filesystem::path& disketteFolder) {
    if (disketteFolder.empty()) {
        return false;
    }
    const std::filesystem::path program = Resolved(programFolder);
    const std::filesystem::path diskette = Resolved(disketteFolder);
    auto p = program.begin();
    // Whole parts are compared, not text: with a diskette folder "/mnt/a", the program folder
    // "/mnt/a/tools" matches and "/mnt/ab" does not. A program path that runs out of parts first
    // lies above the diskette folder and gives false.
    for (const std::filesystem::path& part : diskette) {
        if (p == program.end() || *p != part) {
            return false;
        }
        ++p;
    }
    return true;
}

Form1::Form1(forms::Host& host, Folders folders, basic::InstallationSettings settings)
    : Form(host, "Form1", kProgramTitle), folders_(std::move(folders)),
      settings_(std::move(settings)) {
    SetResizable(true);
    Label1.SetCaption(kLabelText);
    Label1.Place(0, 0, 1, 2);
    Cmd_Iniciar.SetCaption("Iniciar");
    Cmd_Iniciar.SetEnabled(false);
    Cmd_Iniciar.Place(1, 1);
    Cmd_Iniciar.Click = [this] { Cmd_Iniciar_Click(); };
}

void Form1::Form_Load() {
    SetCaption(std::string(kProgramTitle) + "  -  Versión " + std::to_string(kVersionMajor) + "." +
               std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision));
    RefuseDiskette();
    OpenDatabase();
    Cmd_Iniciar.SetEnabled(true);
}

void Form1::RefuseDiskette() {
    if (IsOnDiskette(folders_.program, settings_.DISKETTE_DIR)) {
        StopStarting("Atención!!! Este programa no debe ejecutarse desde un Disquette\r\n"
                     "Cópielo a alguna carpeta de su disco duro, y vuelva a ejecutarlo",
                     forms::MsgBoxStyle::Critical);
    }
}

void Form1::OpenDatabase() {
    std::string message;
    try {
        database_.Open(DatabaseFile(), settings_.DB_PASSWORD);
        return;
    } catch (const std::exception& error) {
        const auto [number, description] = NumberAndDescription(error);
        // A missing file gets the text that tells where to copy the updater; any other failure
        // shows its number and description.
        message = number == data::errors::kFileNotFound
                      ? NotFoundMessage()
                      : std::to_string(number) + " - " + description;
    }
    StopStarting(message, forms::MsgBoxStyle::OKOnly);
}

std::string Form1::NotFoundMessage() const {
    return "No se pudo encontrar la Base de Datos del Brelox en " + folders_.program.string() +
           "\r\rEste actualizador debe copiarse en el mismo directorio donde fué instalado "
           "Brelox\rpor defecto el instalador proponía C:\\Archivos de Programa\\Brelox";
}

// End must not return, since the method is declared noreturn and Form_Load relies on it to stop
// before enabling the button.
void Form1::StopStarting(const std::string& message, forms::MsgBoxStyle style) {
    MsgBox(message, style, kProgramTitle);
    GetHost().End();
}

void Form1::Cmd_Iniciar_Click() {
    // The button is disabled and repainted before the update starts, because the work runs inside
    // this handler and the window would otherwise not show the change until it ended.
    Cmd_Iniciar.SetEnabled(false);
    GetHost().Repaint(*this);
    try {
        AddFeeTables(database_, AfterTable);
    } catch (const std::exception& error) {
        const auto [number, description] = NumberAndDescription(error);
        MsgBox(std::to_string(number) + ": " + description, forms::MsgBoxStyle::OKOnly,
               kProgramTitle);
        return;
    }
    MsgBox("El proceso concluyó con éxito", forms::MsgBoxStyle::OKOnly, kProgramTitle);
    GetHost().End();
}

} // namespace updater
