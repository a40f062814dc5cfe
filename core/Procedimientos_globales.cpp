/*
 * Helpers that act through the program's host (busy pointer, date dialog, message box), work on
 * plain text, or look up one value in the database. The lookups go through `Leer_Comando` with
 * bound values and turn a missing row into a fixed answer, -1 or "?", which callers must tell
 * apart from real data. Measuring disk space is kept behind an interface, and only `Espacio_Libre`
 * adds the message to the clerk.
 */
#include "core/Procedimientos_globales.h"

#include "core/Consultas.h"
#include "core/Frm_Fecha_Pago.h"
#include "core/Program.h"
#include "platform/basic/Text.h"
#include "platform/basic/Utf8.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace core {

void Cursor_Espera(Program& program) {
    program.Host().SetBusy(true);
}

void Cursor_Normal(Program& program) {
    program.Host().SetBusy(false);
}

Cursor_de_Espera::Cursor_de_Espera(Program& program) : program_(program) {
    Cursor_Espera(program_);
}

Cursor_de_Espera::~Cursor_de_Espera() {
    Cursor_Normal(program_);
}

basic::Date Pedir_Fecha_Pago(Program& program, std::string_view mensaje, std::string_view titulo,
                             basic::Date fechaInicial) {
    Frm_Fecha_Pago frm(program.Host());
    frm.Load();
    frm.SetCaption(std::string(titulo));
    frm.Lbl_Cartel.SetCaption(std::string(mensaje));
    frm.DTP_FechaPago.SetValue(fechaInicial);
    frm.ShowModal();
    // Copied before `Unload`, so the result does not depend on what the form keeps afterwards.
    const basic::Date elegida = frm.fecha_pago_elegida;
    frm.Unload();
    return elegida;
}

namespace {

class Espacio_del_Disco final : public Medidor_de_Espacio {
public:
    std::optional<std::int64_t> Libre(const std::filesystem::path& carpeta) override {
        std::error_code error;
        // `space` also accepts the path of a plain file, so the folder test comes first. Both
        // calls report through `error` instead of throwing.
        if (!std::filesystem::is_directory(carpeta, error)) {
            return std::nullopt;
        }
        const std::filesystem::space_info espacio = std::filesystem::space(carpeta, error);
        if (error || espacio.available == static_cast<std::uintmax_t>(-1)) {
            return std::nullopt;
        }
        // The figure is unsigned; capping it at the largest signed 64-bit value keeps the cast
        // from making it negative.
        constexpr auto kMaximo =
            static_cast<std::uintmax_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(std::min(espacio.available, kMaximo));
    }
};

} // namespace

Medidor_de_Espacio& Espacio_del_Sistema() {
    static Espacio_del_Disco disco;
    return disco;
}

std::optional<std::int64_t> Espacio_Libre(Program& program, const std::filesystem::path& carpeta,
                                          Medidor_de_Espacio& medidor) {
    const std::optional<std::int64_t> libre = medidor.Libre(carpeta);
    // Tests for a missing value, not for zero: a full disk gives 0, returned without a message.
    if (!libre) {
        program.Host().MsgBox("No se pudo leer el espacio libre de la carpeta \"" +
                                  carpeta.string() + "\". Verifique que exista y sea accesible.",
                              forms::MsgBoxStyle::Critical, "Error");
    }
    return libre;
}

std::string Reemplazar_Caracter(std::string_view texto, std::string_view buscado,
                                std::string_view reemplazo) {
    const std::u32string sought = basic::ToCodePoints(buscado);
    // Counted in code points, so an accented letter of two UTF-8 bytes is still one character.
    if (sought.size() != 1) {
        return std::string(texto);
    }
    std::string resultado;
    for (const char32_t c : basic::ToCodePoints(texto)) {
        if (c == sought.front()) {
            // The inserted text is not searched again: replacing "a" by "aa" turns "aba" into
            // "aabaa".
            resultado += reemplazo;
        } else {
            basic::AppendUtf8(resultado, c);
        }
    }
    return resultado;
}

std::string Carpeta_de_Archivo(std::string_view ruta) {
    const std::size_t separador = ruta.find_last_of("/\\");
    if (separador == std::string_view::npos) {
        return "./";
    }
    // For "datos/b.txt" the separator is at 5, so the first 6 characters give "datos/".
    return std::string(ruta.substr(0, separador + 1));
}

basic::Currency Buscar_Valuacion(Program& program, int anioImpuesto, int modAnio, int tipo,
                                 int codMar, int codMod) {
    const auto rs =
        Leer_Comando(program, "C_VAlVehi2",
                     "anioimpuesto = ? and Modanio = ? and Tipo = ? and Codmar = ? and codmod = ?",
                     {data::Value(anioImpuesto), data::Value(modAnio), data::Value(tipo),
                      data::Value(codMar), data::Value(codMod)});
    // `Eof` is tested first so that no field is read without a row. A null amount counts as no
    // valuation, while a stored 0 is returned as 0.
    if (rs->Eof() || rs->Fields("Importe").IsNull()) {
        return basic::Currency(-1);
    }
    return rs->Fields("Importe").AsCurrency();
}

namespace {

// `clave` becomes part of the condition's text and only `valor` is bound, so callers pass a fixed
// column name.
std::string Descripcion_Corta(Program& program, std::string_view comando, std::string_view clave,
                              int valor) {
    const auto rs =
        Leer_Comando(program, comando, std::string(clave) + " = ?", {data::Value(valor)});
    return rs->Eof() ? std::string("?") : rs->Fields("Desc_Corta").AsText();
}

} // namespace

std::string Descripcion_Tipo_Sello(Program& program, int nroSello) {
    return Descripcion_Corta(program, "C_Tipos_Sellos", "Nro_Sello", nroSello);
}

std::string Descripcion_Tipo_Tasa(Program& program, int tasa) {
    return Descripcion_Corta(program, "C_Tasas_Tipos", "Tasa", tasa);
}

} // namespace core
