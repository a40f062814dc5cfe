#pragma once
// A stand-in for the file system's sync, the program's while it lives: it records every sync of a
// file or folder, with what the test saw at that moment (the messages shown so far, the records
// committed), and gives the failures the test queues instead of syncing.

#include "core/Operaciones_de_Archivo.h"
#include "core/Program.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

class SincronizadorSimulado : public core::Sincronizador {
public:
    struct Sincronizacion {
        bool carpeta;
        std::filesystem::path ruta;
        std::string visto; // what `al_sincronizar` gave then
    };

    explicit SincronizadorSimulado(core::Program& program)
        : program_(program), anterior_(program.FileSync()) {
        program.SetFileSync(*this);
    }
    ~SincronizadorSimulado() override { program_.SetFileSync(anterior_); }
    SincronizadorSimulado(const SincronizadorSimulado&) = delete;
    SincronizadorSimulado& operator=(const SincronizadorSimulado&) = delete;

    std::error_code Archivo(int, const std::filesystem::path& archivo) override {
        return Registrar(false, archivo, fallos_archivo);
    }
    std::error_code Carpeta(int, const std::filesystem::path& carpeta) override {
        return Registrar(true, carpeta, fallos_carpeta);
    }

    // The syncs as "archivo NAME" / "carpeta NAME" (the last part of the path), in order.
    std::vector<std::string> Orden() const {
        std::vector<std::string> orden;
        for (const Sincronizacion& s : hechas) {
            orden.push_back((s.carpeta ? "carpeta " : "archivo ") + s.ruta.filename().string());
        }
        return orden;
    }

    std::vector<Sincronizacion> hechas;
    std::function<std::string()> al_sincronizar;
    // What the next file syncs and folder syncs give, one each, in order (then success); a
    // failing file sync runs `al_fallar` first (the data the device lost).
    std::deque<std::error_code> fallos_archivo;
    std::deque<std::error_code> fallos_carpeta;
    std::function<void(const std::filesystem::path&)> al_fallar;

private:
    std::error_code Registrar(bool carpeta, const std::filesystem::path& ruta,
                              std::deque<std::error_code>& fallos) {
        hechas.push_back({carpeta, ruta, al_sincronizar ? al_sincronizar() : std::string()});
        if (fallos.empty()) {
            return {};
        }
        const std::error_code fallo = fallos.front();
        fallos.pop_front();
        if (fallo && al_fallar) {
            al_fallar(ruta);
        }
        return fallo;
    }

    core::Program& program_;
    core::Sincronizador& anterior_;
};

} // namespace testsupport
