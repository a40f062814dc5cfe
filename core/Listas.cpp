#include "core/Listas.h"

#include "core/Program.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/basic/Format.h"
#include "platform/forms/Lists.h"

#include <optional>

namespace core {

std::shared_ptr<forms::MemoryRows> Filas_de_Recordset(data::Recordset& rs,
                                                      const std::vector<std::string>& columnas) {
    auto filas = std::make_shared<forms::MemoryRows>(columnas);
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
    rs.MoveFirst();
    return filas;
}

std::shared_ptr<forms::MemoryRows> Filas_de_Comando(Program& program, const char* comando,
                                                    const std::vector<std::string>& columnas) {
    return Filas_de_Recordset(Reejecutar(program, comando), columnas);
}

std::string Texto_Fecha(const std::string& guardada) {
    const std::optional<basic::Date> fecha = basic::FromIsoText(guardada);
    return fecha ? basic::Format(*fecha, "dd/mm/yyyy") : guardada;
}

std::string Texto_Importe(const std::string& guardado) {
    const std::optional<basic::Currency> importe = basic::Currency::Parse(guardado);
    return importe ? basic::Format(*importe, "###,###,###,##0.00") : guardado;
}

void Ligar_Lista(forms::DataCombo& lista, std::shared_ptr<forms::MemoryRows> filas,
                 const std::string& campoLista, const std::string& columnaLigada) {
    lista.SetRowSource(std::move(filas));
    lista.SetListField(campoLista);
    lista.SetBoundColumn(columnaLigada);
}

} // namespace core
