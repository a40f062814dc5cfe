/*
 * Turns a string of digits into a barcode picture, writes it as a BMP file and moves such a file
 * into a picture field. Generar_Codigo_Barras checks the settings, has DrawInterleaved2of5 build a
 * Bitmap through zint, and writes what EncodeBmp makes of it. Guardar_Imagen_en_Campo comes
 * afterwards: it reads a file, deletes it and stores the bytes. DecodeBmp goes the other way, from
 * BMP bytes to a Bitmap. A Bitmap has its rows from the top with 1 for black, while the BMP
 * written here has them from the bottom with 0 for black, so the conversions turn both around.
 */
#include "platform/reports/Barcode.h"

#include <zint.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace reports {
namespace {

// The `type` that Generar_Codigo_Barras accepts; zint gets its own constant, BARCODE_C25INTER, in
// DrawInterleaved2of5.
constexpr std::int16_t kInterleaved2of5 = 8;
constexpr int kQuietZone = 10; // modules each side

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// Appends the low `size` bytes of the value, lowest first, as BMP fields are stored: 62 in 4 bytes
// gives 3E 00 00 00.
void PutLe(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

// Goes from the last byte to the first, so the byte at `at` ends up lowest: 3E 00 gives 62. The
// range is not checked here; DecodeBmp makes sure beforehand that the 54 header bytes are there.
std::uint32_t GetLe(const Bytes& in, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size; i-- > 0;) {
        v = (v << 8) | in[at + static_cast<std::size_t>(i)];
    }
    return v;
}

// An empty text gives false, which also keeps DrawDigitsUnderBars from dividing by a count of
// zero.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The digits printed under the bars, five columns by seven rows each (a set bit
// is ink, the leftmost column the highest bit).
constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 7;
constexpr std::uint8_t kDigitGlyphs[10][kGlyphRows] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
};

bool RowBlank(const Bitmap& bitmap, int y) {
    for (int x = 0; x < bitmap.width; ++x) {
        if (bitmap.Black(x, y)) {
            return false;
        }
    }
    return true;
}

// Blackens a rectangle, cut at the bitmap's right and bottom edges. The left and top are not cut,
// so x and y must not be negative.
void Paint(Bitmap& bitmap, int x, int y, int width, int height) {
    for (int row = y; row < y + height && row < bitmap.height; ++row) {
        for (int column = x; column < x + width && column < bitmap.width; ++column) {
            bitmap.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width) +
                          static_cast<std::size_t>(column)] = 1;
        }
    }
}

// Replaces the digits the drawing library printed under the bars (too small to
// read once the picture is shrunk into the slip's box on screen) by larger ones
// centred under the bars, in the same band: the picture keeps its size, so the
// bars keep theirs on the slip. The digits take as much of the bars' width as
// they can (a slip's 44 digits: three pixels a glyph column, which a page shown
// at its paper size still draws at least one pixel wide) and the band's height.
void DrawDigitsUnderBars(Bitmap& bitmap, std::string_view digits) {
    // The bars are taken to start at row 0; the first blank row ends them and opens the text band.
    // Without a blank row the band has no height.
    int barsEnd = 0;
    while (barsEnd < bitmap.height && !RowBlank(bitmap, barsEnd)) {
        ++barsEnd;
    }
    // Row 0 crosses the bars, so its first and last black pixels give their extent without the
    // quiet zones.
    int left = 0;
    while (left < bitmap.width && !bitmap.Black(left, 0)) {
        ++left;
    }
    int right = bitmap.width - 1;
    while (right > left && !bitmap.Black(right, 0)) {
        --right;
    }
    // The old digits are wiped before the checks below, so a text that cannot be drawn leaves the
    // band blank.
    std::fill(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(barsEnd) * bitmap.width,
              bitmap.pixels.end(), 0);
    const int count = static_cast<int>(digits.size());
    const int band = bitmap.height - barsEnd;
    if (!AllDigits(digits) || band <= kGlyphRows) {
        return;
    }
    const int advance = kGlyphColumns + 1; // a blank column between digits
    // With bars 810 pixels wide and 44 digits, 810 / (44 * 6) gives 3 pixels a glyph column. The
    // text is then (264 - 1) * 3 = 789 pixels wide, as the last digit needs no blank column after
    // it, and starts 10 pixels in from the first bar.
    const int dx = std::max(1, (right - left + 1) / (count * advance));
    // Height is scaled apart from width: a band of 17 rows gives (17 - 1) / 7 = 2 pixels a glyph
    // row, so 14 rows of digits starting at barsEnd + 2.
    const int dy = std::max(1, (band - 1) / kGlyphRows);
    const int textWidth = (count * advance - 1) * dx;
    const int x0 = left + ((right - left + 1) - textWidth) / 2;
    const int y0 = barsEnd + (band - kGlyphRows * dy + 1) / 2;
    for (int i = 0; i < count; ++i) {
        const auto& glyph = kDigitGlyphs[digits[static_cast<std::size_t>(i)] - '0'];
        for (int row = 0; row < kGlyphRows; ++row) {
            for (int column = 0; column < kGlyphColumns; ++column) {
                // Column 0 is bit 4 of the row and column 4 is bit 0.
                if ((glyph[row] >> (kGlyphColumns - 1 - column)) & 1) {
                    Paint(bitmap, x0 + (i * advance + column) * dx, y0 + row * dy, dx, dy);
                }
            }
        }
    }
}

} // namespace

// For "1234" the sum is 4*3 + 3*1 + 2*3 + 1*1 = 22, so the digit is 8. The outer modulo turns the
// 10 of a sum ending in 0 into 0. The characters are not checked: the caller must pass digits.
char CheckDigit(std::string_view digits) {
    int sum = 0;
    int weight = 3;
    for (auto i = digits.size(); i-- > 0;) {
        sum += (digits[i] - '0') * weight;
        weight = weight == 3 ? 1 : 3;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::optional<Bitmap> DrawInterleaved2of5(std::string_view digits, const BarcodeOptions& options,
                                          std::string* error) {
    // Each refusal leaves through here, so the reason is written only when the caller gave a place
    // for it.
    auto fail = [&](const std::string& why) -> std::optional<Bitmap> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    if (!AllDigits(digits)) {
        return fail("el texto del código de barra debe tener sólo dígitos");
    }
    if (options.height <= 0) {
        return fail("la altura del código de barra debe ser positiva");
    }
    // Owned from here on, so the symbol and the raster inside it are freed on each return; the
    // pixels must be copied out before that.
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        return fail("no hay memoria para el código de barra");
    }
    symbol->symbology = BARCODE_C25INTER;
    symbol->option_2 = options.checkDigit ? 1 : 0;
    symbol->height = static_cast<float>(options.height);
    symbol->scale = 1.0f; // two pixels per module
    symbol->whitespace_width = kQuietZone;
    symbol->show_hrt = options.showText ? 1 : 0;
    const std::string data(digits);
    const int rc = ZBarcode_Encode_and_Buffer(symbol.get(),
                                              reinterpret_cast<const unsigned char*>(data.data()),
                                              static_cast<int>(data.size()), 0);
    // Codes below ZINT_ERROR are warnings and still come with a usable raster, so they do not stop
    // the drawing.
    if (rc >= ZINT_ERROR || !symbol->bitmap) {
        return fail(symbol->errtxt);
    }
    Bitmap bitmap;
    bitmap.width = symbol->bitmap_width;
    bitmap.height = symbol->bitmap_height;
    const std::size_t count =
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
    bitmap.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The raster is RGB; anything darker than mid-grey is a bar.
        const unsigned char* rgb = symbol->bitmap + 3 * i;
        // The three channels are summed instead of averaged: below 384 is black, and exactly
        // mid-grey counts as white.
        bitmap.pixels[i] = (rgb[0] + rgb[1] + rgb[2]) < 3 * 128 ? 1 : 0;
    }
    if (options.showText) {
        // The library's text: the digits the bars encode, leading zero and check
        // digit included.
        DrawDigitsUnderBars(bitmap, reinterpret_cast<const char*>(symbol->text));
    }
    return bitmap;
}

Bytes EncodeBmp(const Bitmap& bitmap) {
    // Rows are padded to whole 4-byte groups: 33 pixels need (33 + 31) / 32 = 2 groups, so 8
    // bytes.
    const std::uint32_t stride = ((static_cast<std::uint32_t>(bitmap.width) + 31) / 32) * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(bitmap.height);
    // The pixels start at byte 62, after the file header, the info header and a palette of two
    // 4-byte colours.
    const std::uint32_t offset = 14 + 40 + 8;
    Bytes out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLe(out, offset + imageSize, 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    PutLe(out, 40, 4);
    PutLe(out, static_cast<std::uint32_t>(bitmap.width), 4);
    PutLe(out, static_cast<std::uint32_t>(bitmap.height),
          4);         // rows from the bottom
    PutLe(out, 1, 2); // planes
    PutLe(out, 1, 2); // bits per pixel
    PutLe(out, 0, 4); // no compression
    PutLe(out, imageSize, 4);
    PutLe(out, 11811, 4); // 300 dots per inch
    PutLe(out, 11811, 4);
    PutLe(out, 2, 4);
    PutLe(out, 2, 4);
    PutLe(out, 0x000000, 4); // colour 0: black
    PutLe(out, 0xFFFFFF, 4); // colour 1: white
    for (int y = bitmap.height; y-- > 0;) {
        Bytes row(stride, 0);
        for (int x = 0; x < bitmap.width; ++x) {
            if (!bitmap.Black(x, y)) {
                // Bits start at 0, which is black in the palette above, so the white pixels are
                // the ones set. Pixel 10 is byte 1, mask 0x80 >> 2 = 0x20.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::optional<Bitmap> DecodeBmp(const Bytes& file) {
    // The two headers take 14 + 40 bytes; a shorter file could not be read at the fixed positions
    // below.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t offset = GetLe(file, 10, 4);
    const auto width = static_cast<std::int32_t>(GetLe(file, 18, 4));
    const auto rawHeight = static_cast<std::int32_t>(GetLe(file, 22, 4));
    const std::uint32_t bits = GetLe(file, 28, 2);
    const std::uint32_t compression = GetLe(file, 30, 4);
    // A negative height in a BMP means that its rows are stored from the top.
    const bool bottomUp = rawHeight > 0;
    const std::int32_t height = bottomUp ? rawHeight : -rawHeight;
    if (width <= 0 || height <= 0 || width > 100000 || height > 100000 || compression != 0 ||
        (bits != 1 && bits != 24)) {
        return std::nullopt;
    }
    // The same padding as in EncodeBmp, for either depth: 5 pixels of 24 bits are 120 bits, so 4
    // groups or 16 bytes. It is computed in 64 bits so that the size check below cannot overflow.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
    if (offset + stride * static_cast<std::uint64_t>(height) > file.size()) {
        return std::nullopt;
    }
    // For 1-bit files the palette says which index is dark.
    bool darkIndex[2] = {true, false};
    if (bits == 1) {
        const std::uint32_t headerSize = GetLe(file, 14, 4);
        // The palette follows the info header, whose size is stored in the file: 14 + 40 = 54 for
        // the files of EncodeBmp. It must end before the pixels start, and the check above has
        // already placed those inside the file.
        const std::size_t palette = 14 + headerSize;
        if (palette + 8 > offset) {
            return std::nullopt;
        }
        for (int i = 0; i < 2; ++i) {
            const std::size_t p = palette + 4 * static_cast<std::size_t>(i);
            darkIndex[i] = file[p] + file[p + 1] + file[p + 2] < 3 * 128;
        }
    }
    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Turns the row counted from the top into the row of the file: in a bottom-up picture of
        // 50 rows, row 0 is file row 49.
        const int fileRow = bottomUp ? height - 1 - y : y;
        const std::size_t row = offset + static_cast<std::size_t>(stride) * fileRow;
        for (int x = 0; x < width; ++x) {
            bool dark;
            if (bits == 1) {
                const int bit = (file[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
                dark = darkIndex[bit];
            } else {
                const std::size_t p = row + 3 * static_cast<std::size_t>(x);
                // The order of the colour bytes does not matter, because only their sum is
                // compared.
                dark = file[p] + file[p + 1] + file[p + 2] < 3 * 128;
            }
            bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)] = dark ? 1 : 0;
        }
    }
    return bitmap;
}

bool Generar_Codigo_Barras(Messages& messages, std::int16_t type, std::int16_t height,
                           std::int16_t check, bool showText, const std::string& text,
                           const std::filesystem::path& file) {
    // Settings that fail this test show both error boxes, this one and the one for the failed
    // drawing.
    const bool created = type == kInterleaved2of5 && height > 0 && (check == 0 || check == 1);
    if (!created) {
        messages.Error("ERROR AL CREAR EL CÓDIGO DE BARRA", "Error");
    }
    // Drawing goes on even without a barcode, as it always did; it then fails
    // too.
    bool drawn = false;
    if (created) {
        const BarcodeOptions options{height, check == 1, showText};
        if (const auto bitmap = DrawInterleaved2of5(text, options)) {
            const Bytes bmp = EncodeBmp(*bitmap);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bmp.data()),
                      static_cast<std::streamsize>(bmp.size()));
            // Closing flushes the last bytes, so a failed write shows in the stream's state before
            // it is tested. A file that could not be opened fails the same test.
            out.close();
            drawn = static_cast<bool>(out);
        }
    }
    if (!drawn) {
        messages.Error("Error al crear el codigo de barra", "");
        std::error_code ignored;
        std::filesystem::remove(file, ignored); // no half-written or earlier picture is left
    }
    return drawn;
}

void Guardar_Imagen_en_Campo(const std::filesystem::path& file, PictureField& field) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("No se encontró la imagen \"" + file.string() + "\".");
    }
    // The extra brackets around the first argument keep this from being read as a function
    // declaration.
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("No se pudo leer la imagen \"" + file.string() + "\".");
    }
    // Closed before the delete, since Windows does not normally remove a file that is still open.
    // A failed delete is ignored, and the bytes are stored all the same.
    in.close();
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!bytes.empty()) {
        field.Store(bytes);
    }
}

} // namespace reports
