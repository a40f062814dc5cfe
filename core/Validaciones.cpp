/*
 * Decides whether a plate or a CUIT is well formed, and looks up localities and deregistered
 * plates in the database. The format tests turn the text into code points before indexing it, so
 * "Ñ" is one character rather than two bytes. Validar_CUIT checks the whole number and shows a
 * message for each refusal, while Verificar_CUIT tests little beyond the last digit and mostly
 * leaves the message to its caller. Nothing is kept between calls.
 */
#include "core/Validaciones.h"

#include "core/Consultas.h"
#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "platform/basic/Utf8.h"

#include <algorithm>
#include <array>

namespace core {

namespace {

constexpr char32_t kEnieMayuscula = U'\u00D1'; // Ñ
constexpr char32_t kEnieMinuscula = U'\u00F1'; // ñ

bool Letras(std::u32string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char32_t c) { return Es_Letra(c); });
}

bool Digitos(std::u32string_view texto) {
    return std::all_of(texto.begin(), texto.end(), [](char32_t c) { return Es_Digito(c); });
}

int ValorDigito(char32_t c) {
    return Es_Digito(c) ? static_cast<int>(c - U'0') : 0;
}

void Rechazar_CUIT(Program& program, const char* mensaje) {
    program.Host().MsgBox(mensaje, forms::MsgBoxStyle::Exclamation, "Error");
}

// The digit the published CUIT weights give to the first ten digits: 0 to 9, or 10 when no
// digit fits.
int Digito_CUIT(std::u32string_view cuit) {
    // Needs ten characters or more, which Validar_CUIT has already made sure of. For 2012345678
    // the sum is 148, 148 mod 11 is 5, and the digit is 6. A remainder of 1 gives 10, which equals
    // no single digit, so such a CUIT is refused.
    constexpr std::array<int, 10> kPesos = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (std::size_t k = 0; k < kPesos.size(); ++k) {
        suma += kPesos[k] * ValorDigito(cuit[k]);
    }
    const int resto = suma % 11;
    return resto == 0 ? 0 : 11 - resto;
}

bool Prefijo_CUIT_Valido(std::u32string_view cuit) {
    constexpr std::array<int, 7> kPrefijos = {20, 23, 24, 27, 30, 33, 34};
    const int prefijo = ValorDigito(cuit[0]) * 10 + ValorDigito(cuit[1]);
    return std::find(kPrefijos.begin(), kPrefijos.end(), prefijo) != kPrefijos.end();
}

} // namespace

bool Es_Letra(char32_t c) {
    // Of the lower-case letters just "ñ" passes, so a caller that accepts small letters must
    // change the text to capitals first.
    return (c >= U'A' && c <= U'Z') || c == kEnieMayuscula || c == kEnieMinuscula;
}

bool Es_Digito(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool Es_Letra(std::string_view caracter) {
    const std::u32string c = basic::ToCodePoints(caracter);
    return !c.empty() && Es_Letra(c.front());
}

bool Es_Digito(std::string_view caracter) {
    const std::u32string c = basic::ToCodePoints(caracter);
    return !c.empty() && Es_Digito(c.front());
}

bool Solo_Digitos(std::string_view texto) {
    return Digitos(basic::ToCodePoints(texto));
}

int Tipo_Dominio(std::string_view dominio) {
    const std::u32string d = basic::ToCodePoints(basic::UCase(basic::Trim(dominio)));
    const std::u32string_view v = d;
    if (v.size() < 6 || v.size() > 8) {
        return 0;
    }
    // The second character picks the form: in ABC123 it is a letter, in "M 123456" a blank. The
    // length test above makes this index valid; seven characters pass it but fit neither form.
    if (Es_Letra(v[1])) {
        return v.size() == 6 && Letras(v.substr(0, 3)) && Digitos(v.substr(3, 3)) ? 2 : 0;
    }
    return v.size() == 8 && Es_Letra(v[0]) && (v[1] == U' ' || Es_Digito(v[1])) &&
                   Digitos(v.substr(2, 6))
               ? 1
               : 0;
}

bool Es_Dominio_Numeros_Letras(std::string_view dominio) {
    if (basic::Len(basic::Trim(dominio)) != 6) {
        return false;
    }
    // The length was taken without the outer blanks, but the positions come from the text as
    // given: "123ABC " passes, while " 123ABC" fails because its first three characters include
    // the blank.
    const std::u32string d = basic::ToCodePoints(dominio);
    const std::u32string_view v = d;
    return v.size() >= 6 && Digitos(v.substr(0, 3)) && Letras(v.substr(3, 3));
}

std::string Digito_Verificador(std::string_view texto) {
    constexpr std::array<int, 15> kPesos = {4, 3, 2, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    const std::u32string t = basic::ToCodePoints(texto);
    // The text right-aligned: its last character weighs as position 15.
    int suma = 0;
    // Counting down from the end gives ten digits the last ten weights, the same as in
    // Digito_CUIT, so 2012345678 gives "6" here too. Stopping at 0 keeps a longer text inside the
    // table.
    std::size_t posicion = kPesos.size();
    for (auto c = t.rbegin(); c != t.rend() && posicion > 0; ++c) {
        suma += kPesos[--posicion] * ValorDigito(*c);
    }
    const int resto = suma % 11;
    if (resto == 0) {
        return "0";
    }
    if (resto == 1) {
        return "*";
    }
    return std::string(1, static_cast<char>('0' + (11 - resto)));
}

bool Verificar_CUIT(Program& program, std::string_view cuit) {
    const std::u32string c = basic::ToCodePoints(cuit);
    // Digitos is true for an empty text, so emptiness is tested apart; it would make the length
    // below -1.
    if (c.empty() || !Digitos(c)) {
        return false;
    }
    const std::string cuerpo = basic::Left(cuit, basic::Len(cuit) - 1);
    const std::string digito = Digito_Verificador(cuerpo);
    // "*" never equals a digit, so the result is false with or without the message. For a CUIT
    // starting with 20 the message ends in "23", for 30 in "33".
    if (digito == "*" && basic::Val(basic::Left(cuit, 2)) != 33) {
        program.Host().MsgBox(std::string(kCuitTipoDocumento) + basic::Left(cuit, 1) + "3",
                              forms::MsgBoxStyle::Critical, "Error");
    }
    return basic::Right(cuit, 1) == digito;
}

bool Validar_CUIT(Program& program, std::string_view cuit) {
    const std::u32string c = basic::ToCodePoints(cuit);
    // The order matters: the length comes first because the later steps index up to c[10], and the
    // first failed test ends the check, so the clerk sees one message.
    if (c.size() < 11) {
        Rechazar_CUIT(program, kCuitIncompleto);
        return false;
    }
    if (c.size() > 11) {
        Rechazar_CUIT(program, kCuitDemasiadoLargo);
        return false;
    }
    if (!Digitos(c)) {
        Rechazar_CUIT(program, kCuitNoNumerico);
        return false;
    }
    if (std::all_of(c.begin(), c.end(), [](char32_t d) { return d == U'0'; })) {
        Rechazar_CUIT(program, kCuitNulo);
        return false;
    }
    if (!Prefijo_CUIT_Valido(c)) {
        Rechazar_CUIT(program, kCuitPrefijo);
        return false;
    }
    if (Digito_CUIT(c) != ValorDigito(c[10])) {
        Rechazar_CUIT(program, kCuitDigito);
        return false;
    }
    return true;
}

bool Localidad_Provincial(Program& program, std::int16_t codPostal) {
    // The command's order is by name, so the first row is the alphabetically first locality.
    const auto rs = Leer_Comando(program, "C_Localidad", "CodPostal = ?", {data::Value(codPostal)});
    return !rs->Eof() && rs->Fields("CodLoc").AsLong() < 900;
}

bool Dominio_Dado_de_Baja(Program& program, std::string_view dominio) {
    const std::string buscado = basic::Trim(dominio);
    // A blank plate answers false without running the command.
    if (buscado.empty()) {
        return false;
    }
    // The deregistered list (C_Vehiculos_En_baja) narrowed to the plate inside each of its halves.
    return !Reejecutar(program, "C_Dominio_En_baja", {data::Value(buscado)}).Eof();
}

} // namespace core
