#pragma once
// The text files the office hands to the tax office on diskette: the daily news file, the weekly
// vehicle file, and the stamp-duty, fee and remittance files, which take this same writer with
// their own parameters.
//
// A file is made in three steps:
//   1. staging: the work table `Tmp_Texto` is emptied (Reiniciar_Tmp_Texto) and every record line
//      is added to it with its order code and its stamp (Agrega_Linea); a line is its record code,
//      "@", and every field followed by "@", each value in its fixed text form (Linea_Diskette);
//   2. the control number, summed once over the staged lines' bytes (Calcular_Nro_Control);
//   3. the file itself (Escribir_Archivo_Diskette): the lines in stamp date, stamp time and code
//      order (then in staging order), Windows-1252, CR LF after every line, written under its
//      fixed name into the folder chosen in the save dialog, going on on further diskettes after a
//      continuation line when the diskette is nearly full, and ended by the file's trailer. Each
//      file is synced to the device, and then its folder, before it counts as written: only then
//      is the clerk told or anything recorded of it.

#include "core/Procedimientos_globales.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class Program;
}

namespace diskettes {

// How a value is written into a field.
enum class Forma {
    Texto,     // every character as stored
    Entero,    // decimal digits, "-" before a negative
    Moneda,    // decimal comma, up to four decimals, no trailing zeros
    Simple,    // single precision: 7 significant digits
    Doble,     // double precision: 15 significant digits
    Fecha,     // "DD/MM/YYYY"; with its time when it carries one; a time alone "HH:MM:SS"
    Hora,      // a time of day "HH:MM:SS", midnight included
    Booleano,  // the file's texts for yes and no
    Almacenado // as the column holds it: a whole number, a real number or a text
};

// The texts of a yes/no value: "True"/"False" in the vehicle and remittance files,
// "Verdadero"/"Falso" in the fee file.
struct Textos_Booleanos {
    std::string verdadero;
    std::string falso;
};
inline const Textos_Booleanos kTrueFalse{"True", "False"};
inline const Textos_Booleanos kVerdaderoFalso{"Verdadero", "Falso"};

// A day as the files write it, "dd/mm/yyyy" (the time of day left out).
std::string Texto_Fecha(basic::Date d);

// The text of a value in a field: nothing for Null. The field separator "@" and line breaks
// inside a value become a blank, so that a value never moves the fields after it.
std::string Valor_en_Texto(const data::Value& valor, Forma forma,
                           const Textos_Booleanos& booleanos = kTrueFalse);

// A record line being built: the code, then every field followed by "@".
class Linea_Diskette {
public:
    explicit Linea_Diskette(std::string_view codigo,
                            const Textos_Booleanos& booleanos = kTrueFalse);
    Linea_Diskette& Campo(const data::Value& valor, Forma forma);
    // Text already in its final form, appended as it is (the postal-address block).
    Linea_Diskette& Agregar(std::string_view texto);
    const std::string& Texto() const { return texto_; }

private:
    std::string texto_;
    const Textos_Booleanos& booleanos_;
};

// A column of a record: its name in the row and how its value is written.
struct Columna {
    const char* nombre;
    Forma forma;
};

// The fields of the columns, in their order, from the recordset's current row.
inline void Campos(Linea_Diskette& linea, data::Recordset& rs, std::span<const Columna> columnas) {
    for (const Columna& c : columnas) {
        linea.Campo(rs[c.nombre].Get(), c.forma);
    }
}

// A record the file cannot carry (a character the code page lacks, a row without the stamp it is
// ordered by): the generation stops before anything is written; what() is the clerk's message.
class Dato_Invalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the clerk is told of a record line with a character Windows-1252 cannot hold: the table
// and the plate (or week) it came from.
std::string Mensaje_Caracter_Invalido(std::string_view tabla, std::string_view clave);
// Throws Dato_Invalido when the line has a character the file cannot hold.
void Verificar_Caracteres(const std::string& linea, std::string_view tabla, std::string_view clave);

// Empties `Tmp_Texto` and opens `rsC_Tmp_texto` on it. False after "Error, tmp_texto debería
// estar vacía" when rows remain.
bool Reiniciar_Tmp_Texto(core::Program& program);

// Runs the staging of a file's lines in one transaction, committed before the save dialog;
// should it fail, nothing staged remains and `rsC_Tmp_texto` is closed.
void Preparar_Lineas(core::Program& program, const std::function<void()>& preparar);

// Adds one staged line to `Tmp_Texto` (straight into the table: nothing of it is kept in memory).
void Agrega_Linea(core::Program& program, std::int16_t vCod, const std::string& vTexto,
                  basic::Date vFecha, basic::Date vhora);

// The staged lines in file order (the order of `C_Tmp_texto`), as the program's text (UTF-8).
std::vector<std::string> Lineas_Preparadas(core::Program& program);

// The sum, over every staged line and every character of it, of the character's position in the
// line (from 1) times its Windows-1252 code, counting codes 33 to 125 only.
std::int64_t Suma_de_Control(const std::vector<std::string>& lineas);
std::int64_t Calcular_Nro_Control(core::Program& program);

// The number formed by `digitos` digits of the sum, leaving out the last `omitidos` digits
// (the daily file: the last six; leading zeros dropped).
std::int64_t Cortar_Nro_Control(std::int64_t suma, int digitos, int omitidos = 0);

// How one kind of file is written.
struct Formato_Archivo {
    // The save dialog's title, and the folder it proposes (the diskette folder when empty).
    std::string titulo_dialogo;
    std::filesystem::path carpeta_propuesta;
    // A line written before the staged lines, outside the control number (the remittance's
    // header, which carries it); none for the other files.
    std::optional<std::string> linea_inicio;
    // The last line ("#Fin" and the control number, "#Fin" alone), none for a file without one.
    std::optional<std::string> linea_fin;
    // The line that ends a diskette when the file goes on on another: this text and the number
    // of the file that follows ("#Continua en Disquette " 1 ...). Files that are never split
    // leave `se_divide` false.
    std::string prefijo_continuacion = "#Continua en Disquette ";
    bool se_divide = true;
    // A failure while writing: true tries the failed step again (the daily file asks the clerk),
    // false ends the generation. Called after the failure's message decides. Trying the end of
    // a file again (its sync or close failed) writes that file again from its first line, from
    // the staged lines the writing holds.
    std::function<bool(const std::exception&)> ante_fallo;
};

// How a writing ended.
struct Resultado_Escritura {
    enum class Estado {
        Escrito,   // the file and its continuations are written, up to the trailer
        Cancelado, // the clerk cancelled (or declined overwriting) the first file: nothing written
        Abandonado // the clerk abandoned it, the diskette could not be measured, or it failed
    };
    Estado estado = Estado::Cancelado;
    int diskettes = 0; // written files, continuations included
    bool Escrito() const { return estado == Estado::Escrito; }
};

// The free space of a diskette below which a file goes on on another.
inline constexpr std::int64_t kEspacioMinimo = 2048;

// What the clerk is told, before the save dialog, when the diskette folder of the settings
// (DISKETTE_DIR) does not exist.
std::string Mensaje_Carpeta_Faltante(const std::filesystem::path& carpeta);

// Writes the staged lines into the file `nombre` of the folder the clerk chooses. Restores the
// normal pointer first; says so when the diskette folder is missing; shows no closing message
// (Mensaje_Diskettes_Generados does).
Resultado_Escritura Escribir_Archivo_Diskette(core::Program& program, const std::string& nombre,
                                              const Formato_Archivo& formato,
                                              core::Medidor_de_Espacio& medidor);

// "Se generó 1 diskette. " or "Se generaron n diskettes. " followed by `agregado`, with its
// title and the information icon.
void Mensaje_Diskettes_Generados(core::Program& program, int diskettes,
                                 std::string_view agregado = {});

// The failure's number, " - " and its description, with the critical icon: with Retry and
// Cancel (true to try again) or with OK alone (false).
bool Reintentar_Fallo(core::Program& program, const std::exception& fallo);
bool Informar_Fallo(core::Program& program, const std::exception& fallo);

} // namespace diskettes
