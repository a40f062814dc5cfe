/*
 * Spells a whole number by cutting it into groups of three digits and putting each group into
 * words on its own. The digits are first padded to nine, so that millions, thousands and units sit
 * at fixed positions. Each group picks its words from tables indexed by digit, and a group that
 * comes out empty gets no scale word.
 */
#include "core/Numeros_en_Letras.h"

#include "platform/basic/Text.h"

#include <array>

namespace core {

namespace {

constexpr std::array<const char*, 10> kUnidades = {"",      "UN",   "DOS",   "TRES", "CUATRO",
                                                   "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
// Entry 2 is only a stem: 20 adds "E" to it, and 21 to 29 add "I".
constexpr std::array<const char*, 10> kDecenas = {"",         "DIEZ",      "VEINT",   "TREINTA",
                                                  "CUARENTA", "CINCUENTA", "SESENTA", "SETENTA",
                                                  "OCHENTA",  "NOVENTA"};
constexpr std::array<const char*, 10> kCentenas = {
    "",           "CIEN",        "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
    "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};
// Indexed by the units digit, for 11 to 19; 10 itself comes from kDecenas.
constexpr std::array<const char*, 10> kDiezYUnidad = {
    "",       "ONCE",      "DOCE",       "TRECE",     "CATORCE",
    "QUINCE", "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};

// The digits padded on the left with zeros to `ancho` characters.
std::string Rellenar(std::string_view digitos, std::int64_t ancho) {
    return basic::String(ancho - basic::Len(digitos), "0") + std::string(digitos);
}

// Positions count from 1. The result stays within 0 to 9, which keeps it a valid index into the
// word tables.
int Cifra(const std::string& digitos, std::int64_t posicion) {
    const std::string c = basic::Mid(digitos, posicion, 1);
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}

std::string Unidad(int u, std::string_view terminacion) {
    std::string palabra = kUnidades[static_cast<std::size_t>(u)];
    if (u == 1) {
        palabra += terminacion;
    }
    return palabra;
}

} // namespace

std::string Centenas_en_Letras(std::string_view digitos, std::string_view terminacion) {
    if (basic::Len(digitos) > 3) {
        return kMaximoCentenas;
    }
    const std::string tres = Rellenar(digitos, 3);
    const int c = Cifra(tres, 1);
    const int d = Cifra(tres, 2);
    const int u = Cifra(tres, 3);

    std::string letras = kCentenas[static_cast<std::size_t>(c)];
    // Exact hundreds end here, so 100 stays "CIEN"; 000 gives the empty text that Numero_en_Letras
    // tests for.
    if (d == 0 && u == 0) {
        return letras;
    }
    if (c != 0) {
        letras += c == 1 ? "TO " : " "; // CIEN -> CIENTO
    }
    if (d == 1 && u != 0) {
        return letras + kDiezYUnidad[static_cast<std::size_t>(u)];
    }
    if (d != 0) {
        letras += kDecenas[static_cast<std::size_t>(d)];
        if (d == 2) {
            letras += u == 0 ? "E" : "I"; // VEINTE, VEINTIDOS
        } else if (u != 0) {
            letras += " Y ";
        }
    }
    // A zero unit adds nothing. 121 grows as "CIENTO ", "CIENTO VEINTI", "CIENTO VEINTIUN".
    return letras + Unidad(u, terminacion);
}

std::string Numero_en_Letras(std::string_view digitos, std::string_view terminacion) {
    if (basic::Len(digitos) > 9) {
        return kMaximoNumero;
    }
    const std::string nueve = Rellenar(digitos, 9);
    std::string millones = Centenas_en_Letras(basic::Mid(nueve, 1, 3));
    std::string miles = Centenas_en_Letras(basic::Mid(nueve, 4, 3));
    const std::string unidades = Centenas_en_Letras(basic::Mid(nueve, 7, 3), terminacion);
    if (!basic::Trim(millones).empty()) {
        millones += millones == "UN" ? " MILLON " : " MILLONES ";
    }
    if (!basic::Trim(miles).empty()) {
        miles += " MIL ";
    }
    // Trim drops the space after a scale word when the lower groups are zero: 2000000 gives "DOS
    // MILLONES".
    return basic::Trim(millones + miles + unidades);
}

} // namespace core
