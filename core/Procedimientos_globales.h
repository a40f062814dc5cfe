#pragma once
// Small services every screen shares: the hourglass around long operations, the payment-date
// dialog of the deposit slips, the free space of a diskette folder, the replacement of one
// character, the folder of a file path, and three lookups in the tax office's reference tables.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class Program;

// The hourglass, and the normal pointer again. The pointer is not a counter: the first
// Cursor_Normal ends the hourglass whatever was nested inside.
void Cursor_Espera(Program& program);
void Cursor_Normal(Program& program);

// The hourglass for the life of the object, so that the normal pointer comes back also when the
// operation fails half-way.
class Cursor_de_Espera {
public:
    explicit Cursor_de_Espera(Program& program);
    ~Cursor_de_Espera();
    Cursor_de_Espera(const Cursor_de_Espera&) = delete;
    Cursor_de_Espera& operator=(const Cursor_de_Espera&) = delete;

private:
    Program& program_;
};

// Asks the payment date in the dialog `Frm_Fecha_Pago` (the title as its caption, the message
// above the date, the initial date in the picker): the date chosen, or the zero date when the
// clerk cancels.
basic::Date Pedir_Fecha_Pago(Program& program, std::string_view mensaje, std::string_view titulo,
                             basic::Date fechaInicial);

// How the free space of a folder is measured: the file system's, or a stand-in (tests simulate
// a nearly full diskette with one).
class Medidor_de_Espacio {
public:
    virtual ~Medidor_de_Espacio() = default;
    // Free bytes for the program's user; nothing when the folder cannot be measured.
    virtual std::optional<std::int64_t> Libre(const std::filesystem::path& carpeta) = 0;
};
Medidor_de_Espacio& Espacio_del_Sistema();

// Free bytes in the folder (the diskette folder of the installation). A folder that cannot be
// measured (missing, unreadable) is shown to the clerk and gives nothing: the caller does not
// write as if there were room.
std::optional<std::int64_t> Espacio_Libre(Program& program, const std::filesystem::path& carpeta,
                                          Medidor_de_Espacio& medidor = Espacio_del_Sistema());

// The text with every character equal to `buscado` replaced by `reemplazo` (which may be longer
// or empty); a `buscado` of other than one character matches nothing.
std::string Reemplazar_Caracter(std::string_view texto, std::string_view buscado,
                                std::string_view reemplazo);

// The folder of a file path, ending in its separator ("/" or "\"): the path up to and including
// its last separator; "./" (the current folder) for a bare file name.
std::string Carpeta_de_Archivo(std::string_view ruta);

// The official valuation of `RNAValVehi2` for the tax year, model year, vehicle type, make and
// model; -1 when there is none.
basic::Currency Buscar_Valuacion(Program& program, int anioImpuesto, int modAnio, int tipo,
                                 int codMar, int codMod);

// The short name (`Desc_Corta`) of a stamp-duty act / a registry fee; "?" when there is none.
std::string Descripcion_Tipo_Sello(Program& program, int nroSello);
std::string Descripcion_Tipo_Tasa(Program& program, int tasa);

} // namespace core
