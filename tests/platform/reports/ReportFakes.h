#pragma once
// Stand-ins for the screen and the database in report tests, and the sample report's rows.

#include "platform/reports/Barcode.h"
#include "platform/reports/ReportControl.h"
#include "support/RecordingViewer.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace reports::fakes {

inline std::filesystem::path SampleTemplates() {
    return std::filesystem::path(TRUMANE_SOURCE_DIR) / "tests/platform/reports/templates";
}

// A barcode picture as the slips store it (a BMP file's bytes).
inline Bytes SamplePicture() {
    BarcodeOptions options;
    options.height = 10;
    return EncodeBmp(*DrawInterleaved2of5("12345678", options));
}

// The work table of the sample report, in the order a caller would have filled it: two
// categories of payments out of order, and one the selection formula leaves out.
inline RowSet SampleRows() {
    RowSet rows;
    for (const char* name : {"Categoria", "Dominio", "Fecha", "Importe", "codbar", "Nro_Boleta"}) {
        rows.columns.push_back(Column{"Tmp_Muestra", name});
    }
    auto add = [&](const char* categoria, const char* dominio, int day, std::int64_t cents,
                   Bytes picture, int boleta) {
        rows.rows.push_back(
            Row{Value(categoria), Value(dominio), Value(basic::DateSerial(2006, 12, day)),
                Value(basic::Currency::FromUnits(cents * 100)),
                picture.empty() ? Value() : Value(std::move(picture)), Value(boleta)});
    };
    add("Motos", "MOT202", 12, 5000, {}, 8);
    add("Autos", "AAA105", 5, 50050, {}, 5);
    add("Autos", "AAA101", 1, 10000, SamplePicture(), 1);
    add("Camiones", "CAM301", 20, 999999, {}, 99);
    add("Autos", "AAA103", 3, 30025, {}, 3);
    add("Autos", "AAA102", 2, 20000, {}, 2);
    add("Autos", "AAA107", 7, 70000, {}, 7);
    add("Motos", "MOT201", 11, 4575, {}, 9);
    add("Autos", "AAA104", 4, 40000, {}, 4);
    add("Autos", "AAA106", 6, 123456789, {}, 6);
    return rows;
}

// Rows kept in memory by table name; remembers what it was asked.
class MemoryRows : public RowSource {
public:
    std::map<std::string, RowSet> tables;
    std::vector<std::string> formulasSeen;

    RowSet Read(const Source& source, const Formula& selection) override {
        formulasSeen.push_back(selection.Text());
        return tables.at(source.tables.at(0));
    }
};

// Previews as the screen would open them, without a screen.
using RecordingViewer = testsupport::RecordingViewer;

class RecordingMessages : public Messages {
public:
    struct Box {
        std::string text, title;
    };
    std::vector<Box> errors;

    void Error(const std::string& text, const std::string& title) override {
        errors.push_back(Box{text, title});
    }
};

} // namespace reports::fakes
