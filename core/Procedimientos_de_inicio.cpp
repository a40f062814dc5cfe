#include "core/Procedimientos_de_inicio.h"

#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Date.h"

namespace core {

namespace {

// Narrows the settings recordset to one code; true when the code has a row (the first is
// current).
bool Filtrar(data::Recordset& rs, int code) {
    rs.SetFilter("CodParametro = ?", {data::Value(code)});
    return !rs.Eof();
}

} // namespace

void Cargar_Parametros_Moratoria(Program& program) {
    Variables_globales& g = program.Globales();
    g.Porcentaje_Condonacion = 100.0F;
    g.Fecha_Fin_Moratoria = basic::CDate("21/12/2150");
    g.Fecha_Inicio_Moratoria = basic::CDate("01/01/1900");

    data::Recordset& rs = Reejecutar(program, "C_Parametros");
    if (Filtrar(rs, 7)) {
        g.Porcentaje_Condonacion = basic::CSng(rs.Fields("Valor").AsText());
    }
    if (Filtrar(rs, 8)) {
        g.Fecha_Fin_Moratoria = basic::CDate(rs.Fields("Valor").AsText());
    }
    if (Filtrar(rs, 16)) {
        g.Fecha_Inicio_Moratoria = basic::CDate(rs.Fields("Valor").AsText());
    }
}

void Grabar_Version(Program& program) {
    data::Recordset& rs = Reejecutar(program, "C_Parametros");
    // A start on an unchanged database writes nothing: another copy of the program at work
    // on it is not kept waiting, nor is this one.
    if (Filtrar(rs, 3) &&
        (rs.Fields("Valor").IsNull() || rs.Fields("Valor").AsText() != kVersionDelPrograma)) {
        rs.Fields("Valor") = kVersionDelPrograma;
        rs.Update();
    }
}

} // namespace core
