#include "registry/Diario_Deuda.h"

namespace registry {

void Copiar_Deuda(data::Recordset& diario, data::Recordset& deuda, basic::Date fecha,
                  basic::Date hora, const char* codMov, const char* marca) {
    diario.AddNew();
    diario["Fecha"] = fecha;
    diario["hora"] = hora;
    diario["CodMov"] = codMov;
    for (const char* campo : {"Dominio", "anio", "Cuota", "Importe", "FechaVto1", "FechaVto2",
                              "Marca_generacion", "FechaPago"}) {
        diario[campo] = deuda[campo].Get();
    }
    if (marca != nullptr) {
        diario["Marca_generacion"] = marca;
    }
    diario.Update();
}

} // namespace registry
