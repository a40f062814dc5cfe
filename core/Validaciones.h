#pragma once
// The checks of a plate (`Dominio`) and of an owner's tax number (CUIT) that the screens make
// while a clerk types, with the character tests they rest on, and two lookups: whether a postal
// code belongs to a locality of the province and whether a plate belongs to a deregistered
// vehicle.
//
// Plate kinds, judged on the text without leading and trailing blanks and in capitals:
//   2  current form: three letters, then three digits          ABC123
//   1  old form: a letter, a blank or a digit, then six digits  M 123456, M0123456
//   0  anything else
// A letter is A to Z or "Ñ" (lower-case "ñ" too before the change to capitals); accented
// letters are not letters. A digit is 0 to 9.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

class Program;

// 0, 1 or 2: the plate kind above.
int Tipo_Dominio(std::string_view dominio);

// The digits-first form of the stamp-duty and fee screens (123ABC): six characters once the
// blanks around them are removed, the first three of the text as given digits and the next
// three letters (capitals or "ñ"; the text is not changed to capitals).
bool Es_Dominio_Numeros_Letras(std::string_view dominio);

// The first character of the text is a letter / a digit; the empty text is neither.
bool Es_Letra(std::string_view caracter);
bool Es_Digito(std::string_view caracter);
bool Es_Letra(char32_t caracter);
bool Es_Digito(char32_t caracter);

// Every character is a digit (true for the empty text).
bool Solo_Digitos(std::string_view texto);

// The modulo-11 check digit of up to fifteen characters placed right-aligned (a character that
// is not a digit counts 0), with the weights 4 3 2 7 6 5 4 3 2 7 6 5 4 3 2: "0" to "9", or "*"
// when the digit would be 10. Of a longer text the last fifteen characters count.
std::string Digito_Verificador(std::string_view texto);

// The last character of the CUIT equals the check digit of the others. When no digit fits and
// the prefix is not 33 it tells the clerk which prefix the CUIT should have
// ("El Tipo de documento del CUIT ingresado debería ser " + first digit + "3"). A text that is
// not all digits is false with no message; callers show their own refusal.
bool Verificar_CUIT(Program& program, std::string_view cuit);

// The CUIT is 11 digits, not zero, of a known prefix (20, 23, 24, 27, 30, 33, 34) and with the
// right check digit; every refusal is shown (warning icon, title "Error").
bool Validar_CUIT(Program& program, std::string_view cuit);

// The alphabetically first locality with that postal code is one of the province (code below
// 900); false when no locality has it.
bool Localidad_Provincial(Program& program, std::int16_t codPostal);

// The plate (blanks around it removed) is the `Dominio` or `NuevoDom` of a deregistered
// vehicle, in the roll or in the vehicle operation log.
bool Dominio_Dado_de_Baja(Program& program, std::string_view dominio);

// The texts of the CUIT refusals.
inline constexpr const char* kCuitIncompleto = "El número de C.U.I.T. no está completo.";
inline constexpr const char* kCuitDemasiadoLargo =
    "El número de C.U.I.T. no puede tener más de 11 dígitos.";
inline constexpr const char* kCuitNoNumerico = "El número de C.U.I.T. sólo puede contener dígitos.";
inline constexpr const char* kCuitNulo = "El número de C.U.I.T. no puede ser nulo.";
inline constexpr const char* kCuitPrefijo =
    "Los prefijos válidos para el número de C.U.I.T. son: 20, 23, 27, 30, 33 o 34.";
inline constexpr const char* kCuitDigito =
    "El dígito verificador del número de C.U.I.T. es incorrecto.";
inline constexpr const char* kCuitTipoDocumento =
    "El Tipo de documento del CUIT ingresado debería ser ";

} // namespace core
