#pragma once
// The gathering behind the payments query: where each instalment, fine, certificate and plan
// cancellation of a week, a plate or a voucher stands. Seven sources are read in a fixed order
// (owed instalments, owed fines, certificates held, plan cancellations held, payments not yet
// declared, declared rows, the tax office's answers) and one row per item found goes into the
// work table `Tmp_Consulta`, which the query's grids and its printed report read.
//
// The rows are read first and written afterwards, the table emptied and filled in one
// transaction, so that no message (a missing interest rate) waits for the clerk while the
// database is held, and a failure leaves the previous answer whole.

#include "core/Program.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace collection {

// A week of `Periodos`.
struct Semana_Consulta {
    std::int16_t Nro_semana = 0;
    basic::Date Fecha_Desde;
    basic::Date Fecha_Hasta;
};

// What the clerk asks for.
struct Consulta_Pagos {
    enum class Modo { Periodo, Dominio, Comprobante };
    enum class Comprobante { Certificado, Cancelacion_Plan };

    Modo modo = Modo::Periodo;
    // The week chosen in the week grid (the period mode needs it; it tells the plan
    // cancellations held in the period mode).
    std::optional<Semana_Consulta> semana;
    // The plate (plate mode); blanks around it are not part of it.
    std::string dominio;
    // The voucher (voucher mode): its kind, the certificate or resolution number, and the
    // resolution year of a plan cancellation.
    Comprobante comprobante = Comprobante::Certificado;
    std::int32_t numero = 0;
    std::int16_t anio = 0;
    // The heading every row carries (`Consulta_x`).
    std::string encabezado;
};

// One row of `Tmp_Consulta`.
struct Fila_Consulta {
    std::string Dominio;
    std::string Tipo;
    std::int32_t NroComprobante = 0;
    std::int16_t Anio = 0;
    std::string Pagado;
    std::int16_t Cuota = 0;
    std::int32_t Nro = 0;
    std::string Ubicacion;
    basic::Currency Importe;
    basic::Currency Interes_Fuera_Termino;
    basic::Currency Interes_Plan_Cuotas;
    std::optional<basic::Date> FechaPago;
    std::optional<basic::Date> FechaVto1;
    std::optional<basic::Date> FechaVto2;
    bool Negativa_pago = false;
};

// The rows of the seven sources that the query selects, in the order they are read.
std::vector<Fila_Consulta> Leer_Consulta(core::Program& program, Consulta_Pagos consulta);

// Empties `Tmp_Consulta` and leaves `C_Tmp_Consulta` open on the empty table.
void vacia_tabla(core::Program& program);

// Empties `Tmp_Consulta` and writes the rows, each with the heading, in one transaction;
// `C_Tmp_Consulta` is left open on them.
void Grabar_Consulta(core::Program& program, const std::vector<Fila_Consulta>& filas,
                     const std::string& encabezado);

} // namespace collection
