#include "stamps/Listas.h"

#include "platform/basic/Format.h"
#include "platform/data/Recordset.h"

#include <string>
#include <vector>

namespace stamps {

std::shared_ptr<forms::MemoryRows> Filas_de(data::Recordset& rs) {
    std::vector<std::string> columnas;
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
        columnas.push_back(rs.FieldName(i));
    }
    auto filas = std::make_shared<forms::MemoryRows>(columnas);
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<std::string> valores;
        for (std::size_t i = 0; i < rs.FieldCount(); ++i) {
            valores.push_back(rs.Fields(i).AsText());
        }
        filas->AddRow(std::move(valores));
    }
    return filas;
}

} // namespace stamps

namespace stamps {

std::string Mostrar_Fecha(const std::string& guardada) {
    const std::optional<basic::Date> fecha = basic::FromIsoText(guardada);
    return fecha ? basic::Format(*fecha, "dd/mm/yyyy") : guardada;
}

std::string Mostrar_Importe(const std::string& guardado) {
    const std::optional<basic::Currency> importe = basic::Currency::Parse(guardado);
    return importe ? basic::Format(*importe, "0.00") : guardado;
}

} // namespace stamps
