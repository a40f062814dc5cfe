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

void Fechar_Copias_del_Recibo(core::Program& program, const std::string& dominio,
                              const std::vector<engine::Cuota_Vencida>& vencidas,
                              basic::Date fechaIntereses) {
    // The operation is that of the instalment's latest journal row (its date and time); its
    // copies are the registration's or modification's rows of that instant, not a withdrawal
    // written with them.
    constexpr const char* kFechar =
        "WITH ultima AS (SELECT Fecha, hora FROM RNAOperaciones_Deuda WHERE Dominio = ?2 AND "
        "anio = ?3 AND Cuota = ?4 ORDER BY Fecha DESC, hora DESC LIMIT 1) "
        "UPDATE RNAOperaciones_Deuda SET FechaPago = ?1 WHERE Dominio = ?2 AND anio = ?3 AND "
        "Cuota = ?4 AND CodMov IN ('A', 'M') AND Fecha = (SELECT Fecha FROM ultima) AND "
        "hora = (SELECT hora FROM ultima)";
    data::Connection& db = program.DataEnvironment1().OpenConnection();
    for (const engine::Cuota_Vencida& vencida : vencidas) {
        db.Execute(kFechar, {data::Value(fechaIntereses), data::Value(dominio),
                             data::Value(vencida.anio), data::Value(vencida.cuota)});
    }
}

} // namespace registry
