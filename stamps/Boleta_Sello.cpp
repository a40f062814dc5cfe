#include "stamps/Boleta_Sello.h"

#include "core/Accion.h"
#include "core/Parametros.h"
#include "core/Program.h"

namespace stamps {

data::Recordset& Buscar_Boleta(core::Program& program, std::int32_t nro_boleta) {
    data::Recordset& rs = core::Reejecutar(program, "C_Pagos_sellos");
    rs.SetFilter("Nro_Boleta = ?", {data::Value(nro_boleta)});
    return rs;
}

data::Recordset* Boleta_Impaga(core::Program& program, std::int32_t nro_boleta) {
    data::Recordset& rs = Buscar_Boleta(program, nro_boleta);
    if (rs.Eof()) {
        program.Host().MsgBox("El Nº de Comprobante ingresado no se encuentra");
        return nullptr;
    }
    if (rs.Fields("Pagado").AsBool()) {
        program.Host().MsgBox("Ya ha ingresado este sello como PAGADO",
                              forms::MsgBoxStyle::Critical, "Error");
        return nullptr;
    }
    return &rs;
}

std::optional<std::int32_t> Grabar_Boleta_Sello(core::Program& program,
                                                const Campos_Boleta& campos) {
    std::int32_t numero = 0;
    try {
        // One clerk's action: the clock's stamp in the slip's commit.
        core::Accion accion(program);
        accion.Grabar([&] {
            // The number is taken last, once every check has passed, together with the row.
            numero = core::Nro_Boleta_Sello_en_Transaccion(program);
            // Narrowed to the new number, the table's other slips are not read.
            data::Recordset& rs = Buscar_Boleta(program, numero);
            rs.AddNew();
            for (const auto& [campo, valor] : campos) {
                rs.Fields(campo) = valor;
            }
            rs.Fields("Nro_Boleta") = data::Value(numero);
            rs.Update();
        });
    } catch (const core::Contador_Repetido& repetido) {
        repetido.Avisar(program);
        return std::nullopt;
    }
    program.DataEnvironment1().rs("C_Pagos_sellos").Requery();
    return numero;
}

} // namespace stamps
