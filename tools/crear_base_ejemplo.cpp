// crear_base_ejemplo [carpeta]
//
// Creates the sample database "Brelox.db" in the folder (the current folder when none is given)
// with the installation's password (Trumane.ini of that folder, or TRUMANE_DB_PASSWORD). An
// existing database is left untouched. The password is never printed.

#include "core/DatosDeEjemplo.h"
#include "core/Program.h"
#include "platform/basic/InstallationSettings.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "Uso: crear_base_ejemplo [carpeta]\n";
        return 2;
    }
    try {
        const std::filesystem::path carpeta = argc == 2 ? argv[1] : ".";
        const std::filesystem::path archivo = carpeta / core::kDatabaseFileName;
        if (std::filesystem::exists(archivo)) {
            std::cout << "Ya existe " << archivo.string() << "; se deja como está.\n";
            return 0;
        }
        if (!std::filesystem::is_directory(carpeta)) {
            std::cerr << "No existe la carpeta " << carpeta.string() << ".\n";
            return 1;
        }
        const basic::InstallationSettings settings = basic::InstallationSettings::Load(carpeta);
        core::CrearBaseDeEjemplo(archivo, settings.DB_PASSWORD);
        std::cout << "Base de datos de ejemplo creada: " << archivo.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "No se pudo crear la base de datos de ejemplo: " << e.what() << "\n";
        return 1;
    }
}
