#pragma once
// A program working on a sample database (the reference data of an installation and a few
// vehicles with their debt), for the tests of compaction and backup: its database file, its
// diskette folder, a snapshot of every table to compare after the file was rewritten, and a host
// that can act (insert the diskette) when a given message appears.

#include "core/DatosDeEjemplo.h"
#include "core/Program.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace backuptest {

// A test host that runs an action when a message holding a text is shown, before answering it.
class HostConAcciones : public testsupport::TestHost {
public:
    void AlMostrar(std::string textPart, std::function<void()> action) {
        actions_.push_back({std::move(textPart), std::move(action)});
    }

protected:
    forms::MsgBoxResult ShowMessageBox(const forms::MessageBoxRequest& request) override {
        for (const auto& [textPart, action] : actions_) {
            if (request.text.find(textPart) != std::string::npos) {
                action();
            }
        }
        return TestHost::ShowMessageBox(request);
    }

private:
    std::vector<std::pair<std::string, std::function<void()>>> actions_;
};

// Every table's rows, each row written as one text, sorted: two databases hold the same rows
// when their contents are equal.
using Contenido = std::map<std::string, std::vector<std::string>>;

inline std::string Texto(const data::Value& value) {
    switch (value.GetType()) {
    case data::Value::Type::Null:
        return "N";
    case data::Value::Type::Integer:
        return "I" + std::to_string(*value.IfInteger());
    case data::Value::Type::Real: {
        char bits[sizeof(double)];
        std::memcpy(bits, value.IfReal(), sizeof bits);
        return "R" + std::string(bits, sizeof bits);
    }
    case data::Value::Type::Text:
        return "T" + *value.IfText();
    case data::Value::Type::Blob:
        return "B" + std::string(value.IfBlob()->begin(), value.IfBlob()->end());
    }
    return "?";
}

// Every table of the database file, its own copies of the work tables included.
inline Contenido Leer_Contenido(data::Connection& db) {
    Contenido contenido;
    const data::QueryResult tablas =
        db.Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (std::size_t t = 0; t < tablas.rows.size(); ++t) {
        const std::string tabla = tablas.Get(t, "name").AsText();
        std::vector<std::string>& filas = contenido[tabla];
        for (const auto& row : db.Query("SELECT * FROM main.\"" + tabla + "\"").rows) {
            std::string fila;
            for (const data::Value& value : row) {
                fila += Texto(value) + '\x1f';
            }
            filas.push_back(std::move(fila));
        }
        std::sort(filas.begin(), filas.end());
    }
    return contenido;
}

inline Contenido Leer_Contenido(const std::filesystem::path& archivo, const std::string& clave) {
    data::Connection db;
    db.Open(archivo, clave);
    return Leer_Contenido(db);
}

inline std::size_t Filas(const Contenido& contenido) {
    std::size_t filas = 0;
    for (const auto& [tabla, rows] : contenido) {
        filas += rows.size();
    }
    return filas;
}

inline std::string Bytes_de(const std::filesystem::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Escribir(const std::filesystem::path& archivo, const std::string& bytes) {
    std::ofstream(archivo, std::ios::binary) << bytes;
}

class BaseDeEjemploTest : public ::testing::Test {
public:
    static constexpr const char* kClave = "clave 'de' \"ejemplo\"";

    BaseDeEjemploTest() {
        core::CrearBaseDeEjemplo(Base(), kClave, basic::DateSerial(2006, 12, 20));
        clock.now = basic::DateTime(2006, 12, 20, 10, 0, 0);
        basic::InstallationSettings settings;
        settings.DB_PASSWORD = kClave;
        settings.DISKETTE_DIR = Disquette();
        program_ = std::make_unique<core::Program>(
            host, viewer, clock, core::Program::Folders{folder_.Path(), TRUMANE_BINARY_DIR},
            settings);
    }
    void TearDown() override { host.Verify(); }

    core::Program& program() { return *program_; }
    data::DataEnvironment& env() { return program_->DataEnvironment1(); }
    data::Connection& Db() { return env().OpenConnection(); }
    const std::filesystem::path& Carpeta() const { return folder_.Path(); }
    std::filesystem::path Base() const { return folder_.File("Brelox.db"); }
    std::filesystem::path Disquette() const { return folder_.File("disquette"); }

    // Bytes that no archiver can make smaller, in the database file's own copy of a work table
    // (the program's work tables are its connection's own), so that the database and its archive
    // grow by about that much.
    void Agregar_Relleno(std::size_t bytes, unsigned semilla = 7) {
        std::mt19937 random(semilla);
        data::Bytes relleno(bytes);
        for (std::uint8_t& byte : relleno) {
            byte = static_cast<std::uint8_t>(random());
        }
        Db().Execute("INSERT INTO main.Tmp_FA1125 (Cartel1, codbar) VALUES ('relleno', ?)",
                     {data::Value(std::move(relleno))});
    }

    // The agent's record as the connection has it open (what its readers find).
    bool Registro_Abierto() {
        data::Recordset& rs = env().rs("C_Registro");
        return env().Connection1().IsOpen() && rs.IsOpen() && !rs.Eof() &&
               !rs.Fields("NroAgVehiculos").AsText().empty();
    }

    HostConAcciones host;
    testsupport::RecordingViewer viewer;
    testsupport::FixedClock clock;

private:
    testsupport::TempFolder folder_;
    std::unique_ptr<core::Program> program_;
};

} // namespace backuptest
