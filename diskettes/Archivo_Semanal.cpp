/*
 * Stages the record lines of an agent's weekly vehicle file and answers questions about the week's
 * declarations. A week's declarations are read into a list sorted by rectification number, and the
 * last one supplies the stamp that every detail line is staged with. The lines go to `Tmp_Texto`
 * through Agrega_Linea, so their place in the file depends on stamp and code as well as on the
 * order of the calls here. The functions that take a command, a code and a column list hold the
 * shared steps, and the vehicle versions call them with their own values.
 */
#include "diskettes/Archivo_Semanal.h"

#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"

#include <algorithm>

namespace diskettes {

namespace {

using F = Forma;

// The array order is the field order of the written line, so moving an entry moves the field in
// the file.
constexpr Columna kCabeceraDDJJ[] = {
    {"Nro_Semana", F::Entero},
    {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},
    {"Fecha_Hasta", F::Fecha},
    {"Nro_Boleta", F::Entero},
    {"NroAgVehiculos", F::Entero},
    {"cant_pagos", F::Entero},
    {"Importe_Recaudado", F::Moneda},
    {"Cant_Cuotas_multas", F::Entero},
    {"cant_Certif", F::Entero},
    {"Cant_Can_planes", F::Entero},
    {"Marca_Cerrada", F::Booleano},
    {"Otros_Pagos", F::Moneda},
    {"Intereses", F::Moneda},
    {"Fecha_vto", F::Fecha},
    {"Fecha_Pago", F::Fecha},
    {"Cant_Anuladas", F::Entero},
    {"Cant_no_Cobradas", F::Entero},
    {"Fecha_Generacion", F::Fecha},
    {"Hora_Generacion", F::Hora},
    {"Con_modif_dominio", F::Booleano},
    {"nro_orden_modif", F::Entero},
};

constexpr Columna kDetalleDDJJ[] = {
    {"Nro_Semana", F::Entero},
    {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},
    {"Nro_Detalle", F::Entero},
    {"Nro_Boleta", F::Entero},
    {"Dominio", F::Texto},
    {"anio", F::Entero},
    {"Cuota", F::Entero},
    {"Importe", F::Moneda},
    {"FechaPago", F::Fecha},
    {"FechaVto", F::Fecha},
    {"Tipo_Deuda", F::Texto},
    {"NroComprobante", F::Texto},
    {"Cobrado", F::Booleano},
    {"Interes_Plan_Cuotas", F::Moneda},
    {"Interes_fuera_termino", F::Moneda},
    {"Negativa_Pago", F::Booleano},
};

// Used only in error messages, for example "semana 12 del 18/03/2024".
std::string Clave_Semana(const Semana& s) {
    return "semana " + Valor_en_Texto(s.Nro_semana, F::Entero) + " del " +
           Valor_en_Texto(s.Fecha_Desde, F::Fecha);
}

// The week's declarations in rectification order (the first declaration first).
std::vector<Declaracion_Semanal> Declaraciones(core::Program& program, const Semana& s) {
    // The 7 becomes the text at the start of each line; Preparar_DDJJ_Semanal passes 7 again as
    // the order code, and the two must stay equal.
    return Declaraciones_Ordenadas(program, s, "C_DDJJ_Cabecera", 7, kCabeceraDDJJ,
                                   "La declaración jurada", "RNA_DDJJ_Cabecera");
}

} // namespace

// The year is that of the week's first day: week 5 starting 29/01/2024 gives "5-2024", and its
// second rectification "5-2024 Rectificativa 2".
std::string Etiqueta_Declaracion(std::int64_t semana, basic::Date desde,
                                 std::int64_t rectificativa) {
    std::string etiqueta = std::to_string(semana) + "-" + std::to_string(basic::Year(desde));
    if (rectificativa != 0) {
        etiqueta += " Rectificativa " + std::to_string(rectificativa);
    }
    return etiqueta;
}

// Relies on the list being sorted by rectification number, so that its back is the latest
// declaration; an empty list gives nullopt.
std::optional<Ultima_Declaracion> Ultima_de(const std::vector<Declaracion_Semanal>& lista) {
    if (lista.empty()) {
        return std::nullopt;
    }
    const Declaracion_Semanal& ultima = lista.back();
    return Ultima_Declaracion{ultima.etiqueta, ultima.fecha, ultima.hora};
}

// Builds the complete line texts but stages nothing, which lets Buscar_Declaracion use it as a
// plain query.
std::vector<Declaracion_Semanal> Declaraciones_Ordenadas(core::Program& program, const Semana& s,
                                                         const char* comando, std::int16_t codigo,
                                                         std::span<const Columna> columnas,
                                                         std::string_view declaracion,
                                                         std::string_view tabla) {
    data::Recordset& rs = core::Reejecutar(program, comando);
    rs.SetFilter("Nro_Semana = ? and Fecha_Desde = ?", {s.Nro_semana, s.Fecha_Desde});
    std::vector<Declaracion_Semanal> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        const data::Value fecha = rs["Fecha_Generacion"].Get();
        const data::Value hora = rs["Hora_Generacion"].Get();
        // Checked before the line is built because both values become its stamp; a single row
        // without them stops the whole list.
        if (fecha.IsNull() || hora.IsNull()) {
            throw Dato_Invalido(std::string(declaracion) + " de la " + Clave_Semana(s) +
                                " (tabla " + std::string(tabla) +
                                ") no tiene su fecha u hora de generación. No se generó el "
                                "diskette");
        }
        Linea_Diskette linea(std::to_string(codigo));
        Campos(linea, rs, columnas);
        const std::int64_t rect = rs["Rectificativa"].AsInt64();
        lista.push_back(
            {rect, linea.Texto(), fecha.AsDate(), hora.AsDate(),
             Etiqueta_Declaracion(rs["Nro_Semana"].AsInt64(), rs["Fecha_Desde"].AsDate(), rect)});
    }
    // Stable, so rows with the same rectification number keep the order they were read in, and the
    // last one read counts as the latest.
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Declaracion_Semanal& a, const Declaracion_Semanal& b) {
                         return a.rectificativa < b.rectificativa;
                     });
    return lista;
}

void Agrega_Cabecera_Semanal(core::Program& program, const Semana& s, basic::Date hoy,
                             basic::Date inicio, const data::Value& agente) {
    // The day and start time go in twice: as fields of the line and, below, as its stamp.
    Linea_Diskette cabecera("0");
    cabecera.Campo(agente, F::Entero)
        .Campo(s.Nro_semana, F::Entero)
        .Campo(s.Fecha_Desde, F::Fecha)
        .Campo(s.Fecha_Hasta, F::Fecha)
        .Campo(hoy, F::Fecha)
        .Campo(inicio, F::Hora);
    Agrega_Linea(program, 0, cabecera.Texto(), hoy, inicio);
}

std::optional<Ultima_Declaracion>
Agrega_Declaraciones(core::Program& program, std::int16_t codigo,
                     const std::vector<Declaracion_Semanal>& lista) {
    for (const Declaracion_Semanal& d : lista) {
        Agrega_Linea(program, codigo, d.linea, d.fecha, d.hora);
    }
    return Ultima_de(lista);
}

// Detail lines borrow the last declaration's stamp. With declarations of code 7 stamped 10:00 and
// 11:00 on one day, details of code 8 get 11:00 and sort after both; among themselves they keep
// the order of the query's rows.
void Agrega_Detalle_Semanal(core::Program& program, const Semana& s, const char* comando,
                            std::int16_t codigo, std::span<const Columna> columnas,
                            const Textos_Booleanos& booleanos, std::string_view tabla,
                            const Ultima_Declaracion& ultima) {
    data::Recordset& rs = core::Reejecutar(program, comando);
    rs.SetFilter("Nro_Semana = ? and Fecha_Desde = ?", {s.Nro_semana, s.Fecha_Desde});
    for (; !rs.Eof(); rs.MoveNext()) {
        Linea_Diskette linea(std::to_string(codigo), booleanos);
        Campos(linea, rs, columnas);
        // Done before staging, while the row's `Dominio` is at hand to name the plate in the
        // message.
        Verificar_Caracteres(linea.Texto(), tabla, rs["Dominio"].AsText());
        Agrega_Linea(program, codigo, linea.Texto(), ultima.fecha_generacion,
                     ultima.hora_generacion);
    }
    rs.Close();
}

// Goes through the same list as the staging, so it also throws Dato_Invalido when a declaration of
// the week lacks its stamp.
std::optional<Ultima_Declaracion> Buscar_Declaracion(core::Program& program, const Semana& s) {
    return Ultima_de(Declaraciones(program, s));
}

bool Hay_Pagos_Sin_Declarar(core::Program& program, const Semana& s) {
    data::Recordset& rs = core::Reejecutar(program, "C_Pagos");
    // The upper bound is midnight after the last day, exclusive: with Fecha_Hasta 15/03 a payment
    // at 18:30 that day still counts. This range is the only condition added here; any other must
    // be in `C_Pagos` itself.
    rs.SetFilter("FechaPago >= ? and FechaPago < ?",
                 {s.Fecha_Desde, basic::Date(s.Fecha_Hasta.DatePart().Serial() + 1)});
    return !rs.Eof();
}

// The header is already staged if a later step throws, so undoing it is left to the transaction of
// Preparar_Lineas.
void Preparar_DDJJ_Semanal(core::Program& program, const Semana& s, basic::Date hoy,
                           basic::Date inicio, const data::Value& agente) {
    Agrega_Cabecera_Semanal(program, s, hoy, inicio, agente);
    const std::optional<Ultima_Declaracion> ultima =
        Agrega_Declaraciones(program, 7, Declaraciones(program, s));
    // Without a declaration there is no stamp to order details by, so only the header line remains
    // staged.
    if (!ultima) {
        return;
    }
    Agrega_Detalle_Semanal(program, s, "C_DDJJ_Detalle", 8, kDetalleDDJJ, kTrueFalse,
                           "RNA_DDJJ_Detalle", *ultima);
}

// Agent 12 and week 5 of 2024 with "Vehiculos" give "Diskette_Agente_Vehiculos_12_Sem_5-2024.txt".
// The rectification number is not part of the name, so a rectified week gets the same one.
std::string Nombre_Diskette_Agente(std::string_view sujeto, const data::Value& agente,
                                   const Semana& s) {
    return "Diskette_Agente_" + std::string(sujeto) + "_" + Valor_en_Texto(agente, F::Entero) +
           "_Sem_" + std::to_string(s.Nro_semana) + "-" +
           std::to_string(basic::Year(s.Fecha_Desde)) + ".txt";
}

std::string Nombre_Diskette_Semanal(const data::Value& agente, const Semana& s) {
    return Nombre_Diskette_Agente("Vehiculos", agente, s);
}

} // namespace diskettes
