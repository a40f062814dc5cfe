// Joining consecutive instalments of one plate and year into one line, as the preview and the
// detail form A1126 both show them.

#include "declarations/Lineas_DDJJ.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace declarations;

// Checks how Lineas_DDJJ turns single payments into printed lines, with no database or screen.
// Each Fila describes one payment; Lineas feeds them in, supplies the callback that writes a
// line's texts, and flattens the result to strings that the tests compare whole. The last test
// calls the text helpers directly.
struct Fila {
    std::string tipo;
    std::string dominio;
    int anio;
    int cuota;
    // With the 0,50 of interest that Lineas adds, a default row is worth 100,50; the expected
    // totals are multiples of that.
    double importe = 100;
    bool negativa = false;
};

// The lines as "Nro Pasada Dominio CuotaAnio Recaudacion".
std::vector<std::string> Lineas(const std::vector<Fila>& filas) {
    // The callback fills in what depends on the form being printed. A refused payment gets no
    // monto, only the fixed text, so its amount never enters a total.
    Lineas_DDJJ lineas([](const Renglon_Detalle& r, bool negativa, Linea& l) {
        l.cuotaAnio = Texto_Cuota_Anio(r.cuota, r.anio);
        if (!negativa) {
            l.monto = r.Suma();
            l.recaudacion = Texto_Importe(*l.monto);
        } else {
            l.recaudacion = kNegativa;
        }
    });
    // Two passes over the same rows, collected first and refused second, each keeping the input
    // order.
    for (const bool negativa : {false, true}) {
        for (const Fila& f : filas) {
            if (f.negativa == negativa) {
                Renglon_Detalle r;
                r.tipo = f.tipo;
                r.dominio = f.dominio;
                r.anio = f.anio;
                r.cuota = f.cuota;
                r.importe = basic::Currency::FromDouble(f.importe);
                r.interesFuera = basic::Currency::FromDouble(0.5);
                lineas.Agregar(r, negativa);
            }
        }
    }
    std::vector<std::string> textos;
    for (const Linea& l : lineas.Lineas()) {
        // The amount texts end in a blank, hence the one closing every expected string.
        textos.push_back(std::to_string(l.nro) + " " + l.negativa + " " + l.dominio + " " +
                         l.cuotaAnio.value_or("") + " " + l.recaudacion);
    }
    return textos;
}

using V = std::vector<std::string>;

// Joined lines add their amounts: four instalments give 4 x 100,50 = 402,00.
TEST(Lineas_DDJJ, ConsecutiveInstalmentsOfOnePlateAndYearJoin) {
    EXPECT_EQ(Lineas({{"D", "AAA111", 2005, 1},
                      {"D", "AAA111", 2005, 2},
                      {"D", "AAA111", 2005, 3},
                      {"D", "AAA111", 2005, 4}}),
              (V{"1 N AAA111 1/2005-4/2005 402,00 "}));
    // A gap starts a line, and the instalment after it extends the line it continues.
    EXPECT_EQ(Lineas({{"D", "AAA111", 2005, 1},
                      {"D", "AAA111", 2005, 2},
                      {"D", "AAA111", 2005, 4},
                      {"D", "AAA111", 2005, 5}}),
              (V{"1 N AAA111 1/2005-2/2005 201,00 ", "2 N AAA111 4/2005-5/2005 201,00 "}));
    EXPECT_EQ(Lineas({{"D", "AAA111", 2005, 1}, {"D", "AAA111", 2005, 3}}),
              (V{"1 N AAA111 1/2005 100,50 ", "2 N AAA111 3/2005 100,50 "}));
    // Paid twice, two years, two plates: no join.
    EXPECT_EQ(Lineas({{"D", "AAA111", 2005, 2}, {"D", "AAA111", 2005, 2}}),
              (V{"1 N AAA111 2/2005 100,50 ", "2 N AAA111 2/2005 100,50 "}));
    EXPECT_EQ(Lineas({{"D", "AAA111", 2004, 6}, {"D", "AAA111", 2005, 1}}),
              (V{"1 N AAA111 6/2004 100,50 ", "2 N AAA111 1/2005 100,50 "}));
    EXPECT_EQ(Lineas({{"D", "AAA111", 2005, 1}, {"D", "BBB222", 2005, 2}}),
              (V{"1 N AAA111 1/2005 100,50 ", "2 N BBB222 2/2005 100,50 "}));
    // Fines never join; an instalment before a single one or a range joins at its start.
    EXPECT_EQ(Lineas({{"M", "AAA111", 2005, 21}, {"M", "AAA111", 2005, 22}}),
              (V{"1 N AAA111 21/2005 100,50 ", "2 N AAA111 22/2005 100,50 "}));
    // Given in descending order, 3 then 2 then 1, they still end as 1/2005-3/2005, since a line
    // can also grow at its start.
    EXPECT_EQ(
        Lineas({{"D", "AAA111", 2005, 3}, {"D", "AAA111", 2005, 2}, {"D", "AAA111", 2005, 1}}),
        (V{"1 N AAA111 1/2005-3/2005 301,50 "}));
}

// Instalment 3 follows 2 for the same plate and year but is refused, so it opens its own range
// with 4. ZZZ999 is last in the input and still gets number 2, ahead of the refused line.
TEST(Lineas_DDJJ, RefusedPaymentsComeAfterEveryCollectedLineAndNeverJoinThem) {
    EXPECT_EQ(Lineas({{"D", "AAA111", 2005, 1},
                      {"D", "AAA111", 2005, 2},
                      {"D", "AAA111", 2005, 3, 100, true},
                      {"D", "AAA111", 2005, 4, 100, true},
                      {"D", "ZZZ999", 2005, 1}}),
              (V{"1 N AAA111 1/2005-2/2005 201,00 ", "2 N ZZZ999 1/2005 100,50 ",
                 "3 S AAA111 3/2005-4/2005 NEGATIVA "}));
}

TEST(Lineas_DDJJ, TextsOfAmountsAndVouchers) {
    EXPECT_EQ(Texto_Importe(basic::Currency::FromDouble(1234.5)), "1234,50 ");
    EXPECT_EQ(Texto_Importe(basic::Currency::FromDouble(0.5)), "0,50 ");
    // The first four digits are split off as the year; what follows may vary in length.
    EXPECT_EQ(Nro_Cert_Plan("20041234"), "2004-1234");
    EXPECT_EQ(Nro_Cert_Plan("200457"), "2004-57");
    // Instalment 4 does not touch the range 1-2, and nullopt tells the caller to start another
    // line.
    EXPECT_EQ(Extender_Rango("1/2005-2/2005", 4, 2005), std::nullopt);
    // 22 does follow 21, yet there is no join: the function is not told the type of debt and
    // refuses on the numbers alone.
    EXPECT_EQ(Extender_Rango("21/2005", 22, 2005), std::nullopt);
}

} // namespace
