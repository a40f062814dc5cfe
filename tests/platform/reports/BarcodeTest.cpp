#include "platform/reports/Barcode.h"
#include "platform/reports/ReportFakes.h"
#include "support/BarcodeDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace reports;
using namespace reports::fakes;

namespace {

std::string DecodeRow(const Bitmap& bitmap, int y) {
    return testsupport::DecodeInterleaved2of5Row(bitmap, y);
}

class MemoryField : public PictureField {
public:
    void Store(const Bytes& bytes) override {
        stored = bytes;
        ++writes;
    }
    Bytes stored;
    int writes = 0;
};

Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class BarcodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(TRUMANE_BINARY_DIR) /
                 ("test-reports-barcode-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        bmp = folder / "tmp.bmp";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder, bmp;
    RecordingMessages messages;
};

// A slip's text: week, year, agent, slip, rectification, amount, interest, total.
const std::string kSlip = "05"
                          "2005"
                          "000123"
                          "00042"
                          "00"
                          "00123456"
                          "00000789"
                          "00124245";

TEST_F(BarcodeTest, SlipBarcodeIsStoredInTheFieldAndReadsBackAsItsDigits) {
    ASSERT_EQ(kSlip.size(), 43u);
    ASSERT_TRUE(Generar_Codigo_Barras(messages, 8, 30, 1, true, kSlip, bmp));
    EXPECT_TRUE(messages.errors.empty());
    const Bytes file = ReadFile(bmp);
    MemoryField codbar;
    Guardar_Imagen_en_Campo(bmp, codbar);
    EXPECT_FALSE(std::filesystem::exists(bmp));
    ASSERT_EQ(codbar.stored, file);

    const auto bitmap = DecodeBmp(codbar.stored);
    ASSERT_TRUE(bitmap.has_value());
    // Bars two pixels a module and 30 modules high, every pixel row across them alike.
    for (int y : {0, 30, 59}) {
        EXPECT_EQ(DecodeRow(*bitmap, y), kSlip + CheckDigit(kSlip)) << "row " << y;
    }
    // The digits printed under the bars: dark pixels below the bars, not forming bars.
    ASSERT_GT(bitmap->height, 62);
    int dark = 0;
    for (int y = 62; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x) {
            dark += bitmap->Black(x, y);
        }
    }
    EXPECT_GT(dark, 100);
    // Quiet zones of ten modules on both sides.
    for (int x = 0; x < 20; ++x) {
        EXPECT_FALSE(bitmap->Black(x, 10));
        EXPECT_FALSE(bitmap->Black(bitmap->width - 1 - x, 10));
    }
}

// The digits under the bars fill most of their width, centred, and are as tall as the band
// allows; the picture keeps the size it had, so the bars keep theirs on the slip.
TEST_F(BarcodeTest, TheDigitsUnderTheBarsAreLargeAndCentred) {
    const auto bitmap = DrawInterleaved2of5(kSlip, BarcodeOptions{});
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->width, 850);
    EXPECT_EQ(bitmap->height, 76);
    // The extent of the ink below the bars (rows 0 to 59).
    int textLeft = bitmap->width, textRight = -1, textTop = bitmap->height, textBottom = -1;
    for (int y = 60; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x) {
            if (bitmap->Black(x, y)) {
                textLeft = std::min(textLeft, x);
                textRight = std::max(textRight, x);
                textTop = std::min(textTop, y);
                textBottom = std::max(textBottom, y);
            }
        }
    }
    const int barsLeft = 20;
    const int barsRight = 829;
    ASSERT_TRUE(bitmap->Black(barsLeft, 0));
    ASSERT_TRUE(bitmap->Black(barsRight, 0));
    ASSERT_GE(textRight, 0);
    // Centred to a glyph's column (three pixels): the digits' own shapes differ at the ends.
    EXPECT_LE(std::abs((textLeft - barsLeft) - (barsRight - textRight)), 3);
    EXPECT_GE(textRight - textLeft + 1, (barsRight - barsLeft + 1) * 9 / 10);
    EXPECT_GT(textTop, 60) << "a blank row between the bars and the digits";
    EXPECT_GE(textBottom - textTop + 1, 14);
}

TEST_F(BarcodeTest, CheckDigitAndOddLengths) {
    EXPECT_EQ(CheckDigit("400638133393"), '1');
    EXPECT_EQ(CheckDigit("1234567"), '0');
    EXPECT_EQ(CheckDigit("0000"), '0');
    // Without the check digit an odd text is drawn with a leading zero.
    BarcodeOptions plain;
    plain.checkDigit = false;
    plain.showText = false;
    const auto odd = DrawInterleaved2of5("12345", plain);
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(DecodeRow(*odd, 5), "012345");
    EXPECT_EQ(odd->height, 60);
}

TEST_F(BarcodeTest, FailuresShowTheMessagesAndLeaveNoPicture) {
    struct Case {
        std::int16_t type, height, check;
        std::string text;
        bool badFolder;
        std::vector<std::string> messages;
    } cases[] = {
        // Not a barcode the office prints: both error message boxes.
        {7,
         30,
         1,
         kSlip,
         false,
         {"ERROR AL CREAR EL CÓDIGO DE BARRA|Error", "Error al crear el codigo de barra|"}},
        {8,
         0,
         1,
         kSlip,
         false,
         {"ERROR AL CREAR EL CÓDIGO DE BARRA|Error", "Error al crear el codigo de barra|"}},
        // The text cannot be drawn, or the file not written.
        {8, 30, 1, "12A45", false, {"Error al crear el codigo de barra|"}},
        {8, 30, 1, "", false, {"Error al crear el codigo de barra|"}},
        {8, 30, 1, kSlip, true, {"Error al crear el codigo de barra|"}},
    };
    for (const Case& c : cases) {
        messages.errors.clear();
        const auto file = c.badFolder ? folder / "no-such-folder" / "tmp.bmp" : bmp;
        WriteFile(bmp, Bytes{'B', 'M', 9}); // an earlier slip's picture
        EXPECT_FALSE(Generar_Codigo_Barras(messages, c.type, c.height, c.check, true, c.text, file))
            << c.text;
        std::vector<std::string> shown;
        for (const auto& box : messages.errors) {
            shown.push_back(box.text + "|" + box.title);
        }
        EXPECT_EQ(shown, c.messages) << c.text;
        if (!c.badFolder) {
            EXPECT_FALSE(std::filesystem::exists(bmp)) << "an earlier picture was left: " << c.text;
        }
    }
}

TEST_F(BarcodeTest, PictureFieldHoldsExactlyTheFileBytes) {
    for (std::size_t size : {std::size_t{2500}, std::size_t{3000}, std::size_t{1}}) {
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 7 + size);
        }
        WriteFile(bmp, bytes);
        MemoryField field;
        Guardar_Imagen_en_Campo(bmp, field);
        EXPECT_EQ(field.stored, bytes) << size;
        EXPECT_EQ(field.writes, 1);
        EXPECT_FALSE(std::filesystem::exists(bmp));
    }
    // An empty file writes nothing into the field; a missing one is an error.
    WriteFile(bmp, {});
    MemoryField untouched;
    Guardar_Imagen_en_Campo(bmp, untouched);
    EXPECT_EQ(untouched.writes, 0);
    EXPECT_THROW(Guardar_Imagen_en_Campo(bmp, untouched), std::runtime_error);
}

TEST_F(BarcodeTest, BmpRoundTripKeepsEveryPixel) {
    Bitmap b;
    b.width = 37; // rows padded to four bytes
    b.height = 3;
    for (int i = 0; i < b.width * b.height; ++i) {
        b.pixels.push_back(static_cast<std::uint8_t>((i * i) % 3 == 0));
    }
    const Bytes file = EncodeBmp(b);
    const auto back = DecodeBmp(file);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, b.width);
    EXPECT_EQ(back->height, b.height);
    EXPECT_EQ(back->pixels, b.pixels);
    // A damaged file is refused, not read past its end.
    Bytes cut(file.begin(), file.begin() + 70);
    EXPECT_FALSE(DecodeBmp(cut).has_value());
    EXPECT_FALSE(DecodeBmp(Bytes{'B', 'M'}).has_value());
}

} // namespace
