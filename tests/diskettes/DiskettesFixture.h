#pragma once
// A program context for the diskette files: the agent's record (agent 123), the clock rows, a
// diskette folder and a free-space meter the test sets, and helpers to read what was written.

#include "core/Procedimientos_globales.h"
#include "support/ProgramFixture.h"
#include "support/TempDatabase.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace diskettetest {

// A diskette whose free space the test decides: one answer per measurement from the queue, then
// `libre` for every other one.
class Medidor_Simulado : public core::Medidor_de_Espacio {
public:
    std::optional<std::int64_t> libre = 1457664;
    std::deque<std::optional<std::int64_t>> respuestas;
    int mediciones = 0;
    std::optional<std::int64_t> Libre(const std::filesystem::path&) override {
        ++mediciones;
        if (!respuestas.empty()) {
            const std::optional<std::int64_t> r = respuestas.front();
            respuestas.pop_front();
            return r;
        }
        return libre;
    }
};

class DiskettesTest : public testsupport::ProgramTest {
protected:
    DiskettesTest() {
        clock.now = basic::DateTime(2005, 12, 15, 10, 20, 30);
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(4, 'D', '14/12/2005', 'Fecha'), (14, 'S', '08:00:00', 'Hora')");
        Db().Execute("INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, CodDoc, "
                     "NroDoc, Nombre) VALUES ('1', 'Registro de Prueba', 123, 30, 20123456789, "
                     "'ANA PEREZ')");
        std::filesystem::create_directories(Diskette());
    }

    std::filesystem::path Diskette() const { return WorkFolder() / "diskette"; }

    // The bytes of a file of the diskette folder ("" when it is not there).
    std::string Leer(const std::string& nombre) const {
        return testsupport::FileBytes(Diskette() / nombre);
    }
    bool Existe(const std::string& nombre) const {
        return std::filesystem::exists(Diskette() / nombre);
    }
    // The clerk chooses a file of the diskette folder in the next save dialog.
    void Elegir(const std::string& nombre = "cualquiera.txt") {
        host.QueueSaveFile((Diskette() / nombre).string());
    }

    Medidor_Simulado medidor;
};

// Windows-1252 lines, each ended by CR LF: what the tax office receives.
inline std::string Lineas(std::initializer_list<const char*> lineas) {
    std::string bytes;
    for (const char* l : lineas) {
        bytes += l;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace diskettetest
