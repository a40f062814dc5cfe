#include "diskettes/Archivo_Semanal.h"

#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"

#include <algorithm>

namespace diskettes {

namespace {

using F = Forma;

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

std::string Clave_Semana(const Semana& s) {
    return "semana " + Valor_en_Texto(s.Nro_semana, F::Entero) + " del " +
           Valor_en_Texto(s.Fecha_Desde, F::Fecha);
}

// One declaration of the week, read from its header row.
struct Declaracion {
    std::int64_t rectificativa = 0;
    std::string linea;
    basic::Date fecha, hora;
    std::string etiqueta;
};

// The week's declarations in rectification order (the first declaration first).
std::vector<Declaracion> Declaraciones(core::Program& program, const Semana& s) {
    data::Recordset& rs = core::Reejecutar(program, "C_DDJJ_Cabecera");
    rs.SetFilter("Nro_Semana = ? and Fecha_Desde = ?", {s.Nro_semana, s.Fecha_Desde});
    std::vector<Declaracion> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        const data::Value fecha = rs["Fecha_Generacion"].Get();
        const data::Value hora = rs["Hora_Generacion"].Get();
        if (fecha.IsNull() || hora.IsNull()) {
            throw Dato_Invalido("La declaración jurada de la " + Clave_Semana(s) +
                                " (tabla RNA_DDJJ_Cabecera) no tiene su fecha u hora de "
                                "generación. No se generó el diskette");
        }
        Linea_Diskette linea("7");
        Campos(linea, rs, kCabeceraDDJJ);
        const std::int64_t rect = rs["Rectificativa"].AsInt64();
        lista.push_back(
            {rect, linea.Texto(), fecha.AsDate(), hora.AsDate(),
             Etiqueta_Declaracion(rs["Nro_Semana"].AsInt64(), rs["Fecha_Desde"].AsDate(), rect)});
    }
    std::stable_sort(lista.begin(), lista.end(), [](const Declaracion& a, const Declaracion& b) {
        return a.rectificativa < b.rectificativa;
    });
    return lista;
}

} // namespace

std::string Etiqueta_Declaracion(std::int64_t semana, basic::Date desde,
                                 std::int64_t rectificativa) {
    std::string etiqueta = std::to_string(semana) + "-" + std::to_string(basic::Year(desde));
    if (rectificativa != 0) {
        etiqueta += " Rectificativa " + std::to_string(rectificativa);
    }
    return etiqueta;
}

std::optional<Ultima_Declaracion> Buscar_Declaracion(core::Program& program, const Semana& s) {
    const std::vector<Declaracion> lista = Declaraciones(program, s);
    if (lista.empty()) {
        return std::nullopt;
    }
    const Declaracion& ultima = lista.back();
    return Ultima_Declaracion{ultima.etiqueta, ultima.fecha, ultima.hora};
}

bool Hay_Pagos_Sin_Declarar(core::Program& program, const Semana& s) {
    data::Recordset& rs = core::Reejecutar(program, "C_Pagos");
    rs.SetFilter("FechaPago >= ? and FechaPago < ?",
                 {s.Fecha_Desde, basic::Date(s.Fecha_Hasta.DatePart().Serial() + 1)});
    return !rs.Eof();
}

void Preparar_DDJJ_Semanal(core::Program& program, const Semana& s, basic::Date hoy,
                           basic::Date inicio, const data::Value& agente) {
    Linea_Diskette cabecera("0");
    cabecera.Campo(agente, F::Entero)
        .Campo(s.Nro_semana, F::Entero)
        .Campo(s.Fecha_Desde, F::Fecha)
        .Campo(s.Fecha_Hasta, F::Fecha)
        .Campo(hoy, F::Fecha)
        .Campo(inicio, F::Hora);
    Agrega_Linea(program, 0, cabecera.Texto(), hoy, inicio);

    const std::vector<Declaracion> lista = Declaraciones(program, s);
    for (const Declaracion& d : lista) {
        Agrega_Linea(program, 7, d.linea, d.fecha, d.hora);
    }
    if (lista.empty()) {
        return;
    }
    const Declaracion& ultima = lista.back();
    data::Recordset& rs = core::Reejecutar(program, "C_DDJJ_Detalle");
    rs.SetFilter("Nro_Semana = ? and Fecha_Desde = ?", {s.Nro_semana, s.Fecha_Desde});
    for (; !rs.Eof(); rs.MoveNext()) {
        Linea_Diskette linea("8");
        Campos(linea, rs, kDetalleDDJJ);
        Verificar_Caracteres(linea.Texto(), "RNA_DDJJ_Detalle", rs["Dominio"].AsText());
        Agrega_Linea(program, 8, linea.Texto(), ultima.fecha, ultima.hora);
    }
}

std::string Nombre_Diskette_Semanal(const data::Value& agente, const Semana& s) {
    return "Diskette_Agente_Vehiculos_" + Valor_en_Texto(agente, F::Entero) + "_Sem_" +
           std::to_string(s.Nro_semana) + "-" + std::to_string(basic::Year(s.Fecha_Desde)) + ".txt";
}

} // namespace diskettes
