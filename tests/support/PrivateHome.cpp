// Every test program runs with a home folder of its own, made at start and removed at the end.
// The program keeps its scratch files (the barcode picture, backups in the making) in a private
// folder under the user's home; test programs run side by side would otherwise share it, and one
// test's scratch file would stand where another's goes. It also keeps the tests out of the home
// of whoever runs them.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class HogarDePrueba {
public:
    HogarDePrueba() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "trumane-hogar-XXXXXX").string();
        if (::mkdtemp(plantilla.data()) != nullptr) {
            carpeta_ = plantilla;
            ::setenv("HOME", plantilla.c_str(), 1);
        }
    }
    ~HogarDePrueba() {
        if (!carpeta_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(carpeta_, ec);
        }
    }
    HogarDePrueba(const HogarDePrueba&) = delete;
    HogarDePrueba& operator=(const HogarDePrueba&) = delete;

private:
    std::filesystem::path carpeta_;
};

const HogarDePrueba hogarDePrueba;

} // namespace
