#pragma once
// The barcode of the deposit slips: Interleaved 2 of 5 of the slip's digits with their
// check digit, drawn by libzint into a monochrome bitmap (a BMP file, digits printed under the
// bars), and the picture moved from that file into the picture field of the work-table row the
// slip template prints.

#include "platform/reports/ReportControl.h"
#include "platform/reports/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// A black-and-white image, rows from the top, one byte per pixel (1 black, 0 white).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool Black(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] != 0;
    }
};

struct BarcodeOptions {
    int height = 30;        // bar height in modules (narrow bar widths)
    bool checkDigit = true; // append the modulo-10 check digit
    bool showText = true;   // print the digits under the bars
};

// The barcode of a text of digits, two pixels per module with a quiet zone of ten modules on
// each side; an odd number of digits (check digit included) gets a leading 0. Nothing, with
// the reason in `error`, when the text is empty or not all digits.
std::optional<Bitmap> DrawInterleaved2of5(std::string_view digits, const BarcodeOptions& options,
                                          std::string* error = nullptr);

// The modulo-10 check digit of Interleaved 2 of 5 (weights 3 and 1 from the rightmost digit).
char CheckDigit(std::string_view digits);

// A monochrome BMP file of the bitmap, and back (1-bit or 24-bit BMP files).
Bytes EncodeBmp(const Bitmap& bitmap);
std::optional<Bitmap> DecodeBmp(const Bytes& file);

// Draws the barcode of `text` into the BMP `file`, as the slips do with the settings 8, 30, 1
// and true: `type` 8 is Interleaved 2 of 5 (the only type the office prints), `height` the bar
// height in modules, `check` 1 appends the check digit (0 does not), `showText` prints the
// digits under the bars. A barcode that cannot be set up with those settings shows
// "ERROR AL CREAR EL CÓDIGO DE BARRA" (title "Error"); one that cannot be drawn or written
// shows "Error al crear el codigo de barra" (the program's title). Returns whether the file was
// written: the caller does not print the slip without it.
[[nodiscard]] bool Generar_Codigo_Barras(Messages& messages, std::int16_t type, std::int16_t height,
                                         std::int16_t check, bool showText, const std::string& text,
                                         const std::filesystem::path& file);

// A long binary field of the current row of an open, updatable recordset.
class PictureField {
public:
    virtual ~PictureField() = default;
    // Replaces the field's content with the bytes.
    virtual void Store(const Bytes& bytes) = 0;
};

// Moves the picture of the file into the field (the field then holds exactly the file's bytes,
// which the templates print from a picture field) and deletes the file. An empty file writes
// nothing. Throws std::runtime_error when the file cannot be read.
void Guardar_Imagen_en_Campo(const std::filesystem::path& file, PictureField& field);

} // namespace reports
