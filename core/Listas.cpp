/*
 * Turns a recordset's rows into text rows held in memory and binds them to a list, and formats
 * stored dates and amounts for display. Filas_de_Comando runs its command again and passes the
 * recordset to Filas_de_Recordset, which copies the columns asked for. The formatting functions
 * return text they cannot read unchanged.
 */
#include "core/Listas.h"

#include "core/Program.h"
#include "platform/basic/Date.h"
#include "platform/basic/Decimal.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/forms/Lists.h"

#include <optional>

namespace core {

std::shared_ptr<forms::MemoryRows> Filas_de_Recordset(data::Recordset& rs,
                                                      const std::vector<std::string>& columnas) {
    auto filas = std::make_shared<forms::MemoryRows>(columnas);
    // Both ends at once mean no rows: the result then has its columns only, and the recordset is
    // not moved.
    if (rs.Eof() && rs.Bof()) {
        return filas;
    }
    rs.MoveFirst();
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<std::string> valores;
        for (const std::string& columna : columnas) {
            valores.push_back(rs.Fields(columna).AsText());
        }
        filas->AddRow(std::move(valores));
    }
    // The loop ended past the last row. The position the caller had before the call is not
    // restored.
    rs.MoveFirst();
    return filas;
}

std::shared_ptr<forms::MemoryRows> Filas_de_Comando(Program& program, const char* comando,
                                                    const std::vector<std::string>& columnas) {
    return Filas_de_Recordset(Reejecutar(program, comando), columnas);
}

std::string Texto_Fecha(const std::string& guardada) {
    // Stored "2024-03-05" shows as 05/03/2024.
    const std::optional<basic::Date> fecha = basic::FromIsoText(guardada);
    return fecha ? basic::Format(*fecha, "dd/mm/yyyy") : guardada;
}

std::string Texto_Importe(const std::string& guardado) {
    const std::optional<basic::Currency> importe = basic::Currency::Parse(guardado);
    if (!importe) {
        return guardado;
    }
    // Rounded before formatting so that half to even decides the cent: the pattern's own rounding
    // would turn 50,005 into 50,01.
    return basic::Format(basic::RoundToCent(*importe), "###,###,###,##0.00");
}

std::string Formato_Importe(const std::string& guardado, std::string_view formato) {
    // The stored value is rounded once, by the pattern: taken first to the amount type's four
    // decimals, 0,004999 would become 0,0050 and show as 0,01.
    const std::optional<basic::Decimal> importe = basic::ParseDecimal(guardado);
    if (!importe) {
        return guardado;
    }
    try {
        return basic::Format(basic::ToDouble(*importe), formato);
    } catch (const basic::OverflowError&) {
        // An amount too large for a double also shows as stored.
        return guardado;
    }
}

void Ligar_Lista(forms::DataCombo& lista, std::shared_ptr<forms::MemoryRows> filas,
                 const std::string& campoLista, const std::string& columnaLigada) {
    lista.SetRowSource(std::move(filas));
    lista.SetListField(campoLista);
    lista.SetBoundColumn(columnaLigada);
}

} // namespace core
