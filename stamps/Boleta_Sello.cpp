#include "stamps/Boleta_Sello.h"

#include "core/Parametros.h"
#include "core/Program.h"
#include "engine/Transaccion.h"

namespace stamps {

std::optional<std::int32_t> Grabar_Boleta_Sello(core::Program& program,
                                                const Campos_Boleta& campos) {
    std::optional<std::int32_t> numero;
    engine::En_Transaccion(program, {"C_Pagos_sellos", "C_Parametros"}, [&] {
        // The number is taken last, once every check has passed, together with the row.
        numero = core::Nuevo_Nro_Boleta_Sello(program);
        if (!numero) {
            return;
        }
        data::Recordset& rs = core::Reejecutar(program, "C_Pagos_sellos");
        rs.AddNew();
        for (const auto& [campo, valor] : campos) {
            rs.Fields(campo) = valor;
        }
        rs.Fields("Nro_Boleta") = data::Value(*numero);
        rs.Update();
    });
    if (numero) {
        program.DataEnvironment1().rs("C_Pagos_sellos").Requery();
    }
    return numero;
}

} // namespace stamps
