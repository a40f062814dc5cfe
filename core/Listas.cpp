#include "core/Listas.h"

#include "core/Program.h"
#include "platform/forms/Lists.h"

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

void Ligar_Lista(forms::DataCombo& lista, std::shared_ptr<forms::MemoryRows> filas,
                 const std::string& campoLista, const std::string& columnaLigada) {
    lista.SetRowSource(std::move(filas));
    lista.SetListField(campoLista);
    lista.SetBoundColumn(columnaLigada);
}

} // namespace core
