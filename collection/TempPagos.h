#pragma once
// The work table `TempPagos` of the payment screens (instalment receipts, fines, instalments
// paid in another jurisdiction): the items a search listed, one row each, until the next search
// empties it. A screen creates it when it becomes active (a table left behind is dropped first)
// and drops it when the clerk leaves the screen.
//
// The rows are read back in the order they were added, which is the order the search listed
// them; the grid shows them as they are stored, and acceptance writes exactly them.

#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Grid.h"
#include "platform/forms/RowSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace core {
class Program;
}

namespace collection {

inline constexpr const char* kTempPagos = "TempPagos";
// The table's columns, as every screen that uses it creates it.
inline constexpr const char* kEstructuraTempPagos =
    "Anio integer, Cuota byte, FechaPago date, Impuesto currency, Interes currency, Importe "
    "currency, FechaVto date";

// One row of the work table. An empty date is stored empty (Null).
struct Fila_TempPagos {
    std::int16_t Anio = 0;
    std::int16_t Cuota = 0;
    std::optional<basic::Date> FechaPago;
    basic::Currency Impuesto;
    basic::Currency Interes;
    basic::Currency Importe;
    std::optional<basic::Date> FechaVto;
};

class Tabla_TempPagos {
public:
    explicit Tabla_TempPagos(core::Program& program) : program_(program) {}
    Tabla_TempPagos(const Tabla_TempPagos&) = delete;
    Tabla_TempPagos& operator=(const Tabla_TempPagos&) = delete;

    // Creates the table anew, empty (at the screen's activation).
    void Crear();
    // Drops the table (the screen is left); nothing happens when it is not there.
    void Borrar();
    // Empties the table before a search fills it.
    void Vaciar();
    void Agregar(const Fila_TempPagos& fila);
    // The rows as stored, in the order they were added.
    std::vector<Fila_TempPagos> Filas();
    // The rows for a grid: the table's recordset, whose rows are those added since it was
    // emptied, in that order.
    std::shared_ptr<forms::RowSource> Para_Grilla();
    // The grid's columns of those names: amounts with two decimals as the receipt prints them,
    // dates day/month/year.
    static std::vector<forms::GridColumn>
    Columnas_de_Grilla(const std::vector<const char*>& columnas);

private:
    data::Recordset& Recordset();

    core::Program& program_;
    std::shared_ptr<data::Recordset> rs_;
};

} // namespace collection
