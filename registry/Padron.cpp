/*
 * Looks a plate up in the roll, judges whether it can be entered, turns box text into column
 * values, and shows or withdraws a plate's generated debt. A lookup runs its command again,
 * filters it and returns the recordset itself, so callers read the outcome from its position. The
 * full check tests the plate's form, hands over to the roll's check, and refuses the old form only
 * at the end.
 */
#include "registry/Padron.h"

#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Validaciones.h"
#include "registry/Reglas_de_Ingreso.h"

#include <cstdint>

namespace registry {

data::Recordset& Filas_del_Dominio(core::Program& program, const char* comando,
                                   const data::Value& dominio) {
    data::Recordset& rs = core::Reejecutar(program, comando);
    rs.SetFilter("Dominio = ?", {dominio});
    return rs;
}

data::Recordset& Vehiculo_por_Dominio(core::Program& program, const std::string& dominio) {
    data::Recordset& rs = Filas_del_Dominio(program, "C_Vehiculos", dominio);
    // A vehicle holding the plate as `Dominio` wins; `Nuevodom` is tried only when the first
    // filter leaves no row.
    if (rs.Eof()) {
        rs.SetFilter("Nuevodom = ?", {data::Value(dominio)});
    }
    return rs;
}

Dominio_Examinado Examinar_Dominio(core::Program& program, const std::string& dominio) {
    forms::Host& host = program.Host();
    const int tipo = core::Tipo_Dominio(dominio);
    if (tipo == 0) {
        host.MsgBox(kDominioSinForma, forms::MsgBoxStyle::Critical, "Error");
        return Dominio_Examinado::Rechazado;
    }
    const Dominio_Examinado padron = Examinar_en_Padron(program, dominio);
    // The old form is judged after this return, so such a plate is still accepted when the roll
    // already has it.
    if (padron != Dominio_Examinado::No_Registrado) {
        return padron;
    }
    if (tipo == 1) {
        host.MsgBox(std::string(kNoRegistrado) + "\r\n" + kDeberiaSerNuevo,
                    forms::MsgBoxStyle::Critical, "Dominio incorrecto");
        return Dominio_Examinado::Rechazado;
    }
    return Dominio_Examinado::No_Registrado;
}

Dominio_Examinado Examinar_en_Padron(core::Program& program, const std::string& dominio) {
    if (!Vehiculo_por_Dominio(program, dominio).Eof()) {
        return Dominio_Examinado::En_Padron;
    }
    // Asked only after the roll, so a plate found there is never reported as deregistered.
    if (core::Dominio_Dado_de_Baja(program, dominio)) {
        program.Host().MsgBox(kDadoDeBaja, forms::MsgBoxStyle::Information, "Dominio dado de baja");
        return Dominio_Examinado::Rechazado;
    }
    return Dominio_Examinado::No_Registrado;
}

std::int16_t Entero(const forms::TextBox& caja) {
    const std::optional<std::int64_t> n = Leer_Entero(caja.Text());
    // The range is checked before narrowing: "32.767" is kept, while "32.768" gives 0 instead of
    // wrapping to a negative number.
    return n && *n >= INT16_MIN && *n <= INT16_MAX ? static_cast<std::int16_t>(*n)
                                                   : std::int16_t{0};
}

data::Value Numero_o_Nulo(const forms::TextBox& caja) {
    const std::optional<std::int64_t> n = Leer_Entero(caja.Text());
    return n ? data::Value(static_cast<long long>(*n)) : data::Value::Null();
}

data::Value Fecha_o_Nula(const std::optional<basic::Date>& fecha) {
    return fecha ? data::Value(*fecha) : data::Value::Null();
}

void Mostrar_Recibo_de_Generacion(core::Program& program, const core::Fabrica_de_Formulario& recibo,
                                  const std::string& dominio) {
    core::Variables_globales& g = program.Globales();
    g.Recibo_de_Generacion = true;
    core::Cursor_Normal(program);
    g.Dominio_Actual = dominio;
    // The flag has to drop on a throw too, or later screens would still find it set; the exception
    // itself goes on to the caller.
    try {
        if (recibo) {
            recibo(program)->ShowModal();
        }
    } catch (...) {
        g.Recibo_de_Generacion = false;
        throw;
    }
    g.Recibo_de_Generacion = false;
}

void Retirar_Deuda_No_Generada(core::Program& program, const std::string& dominio, bool multaNueva,
                               std::int16_t anio, std::int16_t cuota) {
    data::Connection& cn = program.DataEnvironment1().OpenConnection();
    cn.Execute("DELETE FROM RNADeuda WHERE Dominio = ? AND Cuota <= 6", {dominio});
    if (multaNueva) {
        cn.Execute("DELETE FROM RNADeuda WHERE Dominio = ? AND Anio = ? AND Cuota = ?",
                   {dominio, anio, cuota});
        // A fine written by this operation is the only one withdrawn; an earlier "A" fine of the
        // plate stays.
        return;
    }
    data::Recordset& multas = core::Reejecutar(program, "C_Deuda_Multa");
    multas.SetFilter("Dominio = ? and Marca_generacion = 'A'", {data::Value(dominio)});
    // Deletes the current row alone, even when the filter leaves several.
    if (!multas.Eof()) {
        multas.Delete();
    }
}

} // namespace registry
