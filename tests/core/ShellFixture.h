#pragma once
// A program context for the shell's tests: like testsupport::ProgramTest (fresh database with the
// whole schema, scripted host, recording viewer), plus what the shell needs to vary: a clock that
// a script can drive (so that it can be corrected while a refusal is repeated), installation
// settings set before the program is made, and a program folder of the test's own.

#include "core/Program.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace shelltest {

// A clock that answers `now`, or what `script` says when it is set.
class ScriptedClock : public core::Clock {
public:
    basic::Date now = basic::DateTime(2006, 12, 20, 10, 0, 0);
    std::function<basic::Date()> script;
    basic::Date Now() override { return script ? script() : now; }
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        db_.CloseConnection();
        settings.DB_PASSWORD = db_.Password();
        settings.DISKETTE_DIR = db_.Folder().Path() / "diskette";
        std::filesystem::create_directories(ProgramFolder());
    }
    void TearDown() override { host.Verify(); }

public:
    // Made on first use, with the settings as they are then.
    core::Program& program() {
        if (!program_) {
            program_ = std::make_unique<core::Program>(
                host, viewer, clock, core::Program::Folders{WorkFolder(), ProgramFolder()},
                settings);
            db_.CloseConnection();
        }
        return *program_;
    }
    core::Variables_globales& g() { return program().Globales(); }
    // A connection for preparing and checking rows: the program's own once it is made (opened if
    // closed), before that the one that created the file, so that preparing rows does not make
    // the program before the test has set its settings.
    data::Connection& Db() {
        if (program_) {
            return program_->DataEnvironment1().OpenConnection();
        }
        if (!db_.Connection().IsOpen()) {
            db_.Connection().Open();
        }
        return db_.Connection();
    }
    const std::filesystem::path& WorkFolder() const { return db_.Folder().Path(); }
    std::filesystem::path ProgramFolder() const { return db_.Folder().Path() / "programa"; }

    // A settings row as the database brings it.
    void AddParametro(int code, const std::string& valor, const std::string& tipo = "S") {
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
                     "VALUES (?, ?, ?, ?)",
                     {code, tipo, valor, "Parámetro " + std::to_string(code)});
    }
    // The Valor of a code's row ("<none>" when there is no row).
    std::string Parametro(int code) {
        const data::QueryResult rows =
            Db().Query("SELECT Valor FROM Parametros WHERE CodParametro = ?", {code});
        return rows.Empty() ? std::string("<none>") : rows.Get(0, "Valor").AsText();
    }
    // The clock rows of a database last used at that date and time.
    void AddClockRows(const std::string& date, const std::string& time) {
        AddParametro(4, date, "D");
        AddParametro(14, time, "S");
    }
    // The agent's record.
    void AddRegistro(const std::string& codRA, const std::string& nombreRegistro,
                     int nroAgVehiculos) {
        Db().Execute("INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, NroAgTasas, "
                     "NroAgSellos, CodDoc, NroDoc, Nombre, Telefono, Direccion, NroCalle, Piso, "
                     "Dpto, CodPostal, CodPosNuevo, codloc, CodSubLoc, CodCalle, CodBarrio, "
                     "NombreBarrio) VALUES (?, ?, ?, 7302, 8302, 30, 20123456789, "
                     "'ANA PEREZ', '4221133', 'SAN MARTIN Nº 450', 450, '1', 'B', 9000, "
                     "'U9000', 24, 1, 12, 3, 'CENTRO')",
                     {codRA, nombreRegistro, nroAgVehiculos});
    }

    testsupport::TestHost host;
    testsupport::RecordingViewer viewer;
    ScriptedClock clock;
    basic::InstallationSettings settings;

private:
    testsupport::TempDatabase db_{testsupport::WholeSchema()};
    std::unique_ptr<core::Program> program_;
};

} // namespace shelltest
