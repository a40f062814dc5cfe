#pragma once
// The lines of a vehicle declaration as the preview and the detail form A1126 show them: one
// line per declared item, where consecutive instalments of one plate and one tax year join into
// one line with a range (1/2005-3/2005) carrying their summed amount. Collected items are a
// first pass ("N"), refused payments a second one ("S"), numbered on after the first.
//
// The rows arrive sorted by kind, plate, year and instalment. An instalment joins the first
// line written of its plate, pass and year (in the order the lines were written) that it
// continues at either end; otherwise it makes a line of its own. How a new line is filled from
// its row is each form's own (`Nueva_Linea`).

#include "platform/basic/Currency.h"
#include "platform/data/Recordset.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace declarations {

// A declared detail row, as the lines read it. Amounts left empty count as 0.
struct Renglon_Detalle {
    std::string tipo; // "D" instalment, "M" fine, "C" certificate, "P" plan cancellation
    std::string dominio;
    std::int32_t anio = 0;
    std::int32_t cuota = 0;
    bool sinCuota = false; // the row has no instalment (an answer of the tax office)
    basic::Currency importe;
    basic::Currency interesPlan;
    basic::Currency interesFuera;
    std::string comprobante;
    bool cobrado = false;

    basic::Currency Suma() const { return importe + interesPlan + interesFuera; }
};

// The current row of a recordset over `RNA_DDJJ_Detalle`.
Renglon_Detalle Leer_Renglon(data::Recordset& rs);

struct Linea {
    std::int32_t nro = 0;
    std::string negativa; // "N" first pass, "S" refused payments
    std::string dominio;
    std::optional<std::string> nroCert;
    std::optional<std::string> cuotaAnio;
    std::optional<basic::Currency> monto;
    std::string recaudacion;
};

// The fixed texts of a line; each ends in blanks as the tax office's forms print them.
inline constexpr const char* kNoCobrado = "NO COBRADO ";
inline constexpr const char* kSinDeuda = "SIN DEUDA  ";
inline constexpr const char* kNegativa = "NEGATIVA ";

// An amount as a line shows it: "#####0.00" and one blank ("1234,50 ").
std::string Texto_Importe(basic::Currency monto);
// "3/2005".
std::string Texto_Cuota_Anio(std::int32_t cuota, std::int32_t anio);
// A plan cancellation's voucher as the lines show it: characters 1 to 4, "-", 5 to 14.
std::string Nro_Cert_Plan(const std::string& comprobante);
// The instalment range grown by one instalment of the year at either end, or nothing when the
// instalment does not continue it (or the text is neither a single instalment nor a range).
std::optional<std::string> Extender_Rango(const std::string& cuotaAnio, std::int32_t cuota,
                                          std::int32_t anio);

class Lineas_DDJJ {
public:
    // The line a row makes when it joins none: the caller fills its own fields (number, pass
    // letter and plate are set here).
    using Nueva_Linea = std::function<void(const Renglon_Detalle&, bool negativa, Linea&)>;

    explicit Lineas_DDJJ(Nueva_Linea nueva) : nueva_(std::move(nueva)) {}

    // Adds a row of the first (collected) or second (refused) pass.
    void Agregar(const Renglon_Detalle& renglon, bool negativa);
    const std::vector<Linea>& Lineas() const { return lineas_; }

private:
    bool Unir(const Renglon_Detalle& renglon, bool negativa);

    Nueva_Linea nueva_;
    std::vector<Linea> lineas_;
    // The lines of one plate and pass, in the order they were written.
    std::unordered_map<std::string, std::vector<std::size_t>> porDominio_;
};

} // namespace declarations
