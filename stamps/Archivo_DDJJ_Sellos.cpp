#include "stamps/Archivo_DDJJ_Sellos.h"

#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"

#include <algorithm>
#include <vector>

namespace stamps {

namespace {

using diskettes::Columna;
using diskettes::Linea_Diskette;
using F = diskettes::Forma;

// The header's fields as the file carries them; its generation time only orders the line.
constexpr Columna kCabeceraDDJJ[] = {
    {"Nro_Semana", F::Entero},       {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},    {"Fecha_Hasta", F::Fecha},
    {"Nro_Boleta", F::Entero},       {"NroAgSellos", F::Entero},
    {"cant_pagos", F::Entero},       {"Importe_Recaudado", F::Moneda},
    {"Marca_Cerrada", F::Booleano},  {"Otros_Pagos", F::Moneda},
    {"Intereses", F::Moneda},        {"Fecha_vto", F::Fecha},
    {"Fecha_Pago", F::Fecha},        {"Cant_Anuladas", F::Entero},
    {"Cant_no_Cobradas", F::Entero}, {"Fecha_Generacion", F::Fecha},
};

constexpr Columna kDetalleDDJJ[] = {
    {"Nro_Semana", F::Entero},
    {"Fecha_Desde", F::Fecha},
    {"Rectificativa", F::Entero},
    {"Nro_Detalle", F::Entero},
    {"Nro_Boleta", F::Entero},
    {"Dominio", F::Texto},
    {"modanio", F::Entero},
    {"Nro_sello", F::Entero},
    {"Con_sello_a_Cuenta", F::Texto},
    {"Nro_sem_anio_diferencia", F::Texto},
    {"Nro_orden_diferencia", F::Entero},
    {"Importe_sello_a_cuenta", F::Moneda},
    {"Nro_Caja_sello_a_cuenta", F::Entero},
    {"Fecha_otorg_sello_a_cuenta", F::Fecha},
    {"Des_mar_mod", F::Texto},
    {"Tasacion", F::Moneda},
    {"Pactado", F::Moneda},
    {"Imp_sello_Calculado", F::Moneda},
    {"Nro_otorgantes", F::Entero},
    {"Importe_Fojas", F::Moneda},
    {"interes", F::Moneda},
    {"Interes_sello_a_Cuenta", F::Moneda},
    {"Fecha_Pago", F::Fecha},
    {"Fecha_otorgamiento", F::Fecha},
    {"Nro_Recibo", F::Texto},
    {"Imp_Total_a_Pagar", F::Moneda},
    {"exento", F::Simple},
    {"Fecha_Pago_Sello_A_Cuenta", F::Fecha},
    {"Subasta", F::Booleano},
    {"Factura_0km", F::Texto},
    {"CodDoc_vendedor", F::Entero},
    {"NroDoc_vendedor", F::Entero},
    {"Nro_CeroOcho", F::Texto},
    {"Tipo_CeroOcho", F::Texto},
    {"Nro_Boleta_Sellos", F::Entero},
};

std::string Clave_Semana(const diskettes::Semana& s) {
    return "semana " + diskettes::Valor_en_Texto(s.Nro_semana, F::Entero) + " del " +
           diskettes::Valor_en_Texto(s.Fecha_Desde, F::Fecha);
}

// One declaration of the week, read from its header row.
struct Declaracion {
    std::int64_t rectificativa = 0;
    std::string linea;
    basic::Date fecha, hora;
    std::string etiqueta;
};

// The week's declarations in rectification order (the first declaration first).
std::vector<Declaracion> Declaraciones(core::Program& program, const diskettes::Semana& s) {
    data::Recordset& rs = core::Reejecutar(program, "C_DDJJ_Sellos_Cab");
    rs.SetFilter("Nro_Semana = ? and Fecha_Desde = ?", {s.Nro_semana, s.Fecha_Desde});
    std::vector<Declaracion> lista;
    for (; !rs.Eof(); rs.MoveNext()) {
        const data::Value fecha = rs["Fecha_Generacion"].Get();
        const data::Value hora = rs["Hora_Generacion"].Get();
        if (fecha.IsNull() || hora.IsNull()) {
            throw diskettes::Dato_Invalido(
                "La declaración jurada de sellos de la " + Clave_Semana(s) +
                " (tabla RNA_DDJJ_Sellos_Cab) no tiene su fecha u hora de generación. No se "
                "generó el diskette");
        }
        Linea_Diskette linea("1");
        diskettes::Campos(linea, rs, kCabeceraDDJJ);
        const std::int64_t rect = rs["Rectificativa"].AsInt64();
        lista.push_back({rect, linea.Texto(), fecha.AsDate(), hora.AsDate(),
                         diskettes::Etiqueta_Declaracion(rs["Nro_Semana"].AsInt64(),
                                                         rs["Fecha_Desde"].AsDate(), rect)});
    }
    std::stable_sort(lista.begin(), lista.end(), [](const Declaracion& a, const Declaracion& b) {
        return a.rectificativa < b.rectificativa;
    });
    return lista;
}

} // namespace

std::optional<diskettes::Ultima_Declaracion> Buscar_Declaracion_Sellos(core::Program& program,
                                                                       const diskettes::Semana& s) {
    const std::vector<Declaracion> lista = Declaraciones(program, s);
    if (lista.empty()) {
        return std::nullopt;
    }
    const Declaracion& ultima = lista.back();
    return diskettes::Ultima_Declaracion{ultima.etiqueta, ultima.fecha, ultima.hora};
}

bool Hay_Pagos_Sellos_Sin_Declarar(core::Program& program, const diskettes::Semana& s) {
    data::Recordset& rs = core::Reejecutar(program, "C_Pagos_sellos");
    // Whole days: a payment stored with a time of day on the last day is still inside the week.
    rs.SetFilter("Fecha_Pago >= ? and Fecha_Pago < ? and Pagado = true",
                 {s.Fecha_Desde, basic::Date(s.Fecha_Hasta.DatePart().Serial() + 1)});
    return !rs.Eof();
}

void Preparar_DDJJ_Sellos(core::Program& program, const diskettes::Semana& s, basic::Date hoy,
                          basic::Date inicio, const data::Value& agenteSellos) {
    Linea_Diskette cabecera("0");
    cabecera.Campo(agenteSellos, F::Entero)
        .Campo(s.Nro_semana, F::Entero)
        .Campo(s.Fecha_Desde, F::Fecha)
        .Campo(s.Fecha_Hasta, F::Fecha)
        .Campo(hoy, F::Fecha)
        .Campo(inicio, F::Hora);
    diskettes::Agrega_Linea(program, 0, cabecera.Texto(), hoy, inicio);

    const std::vector<Declaracion> lista = Declaraciones(program, s);
    for (const Declaracion& d : lista) {
        diskettes::Agrega_Linea(program, 1, d.linea, d.fecha, d.hora);
    }
    if (lista.empty()) {
        return;
    }
    const Declaracion& ultima = lista.back();
    data::Recordset& rs = core::Reejecutar(program, "C_DDJJ_Sellos_Det");
    rs.SetFilter("Nro_Semana = ? and Fecha_Desde = ?", {s.Nro_semana, s.Fecha_Desde});
    for (; !rs.Eof(); rs.MoveNext()) {
        Linea_Diskette linea("2");
        diskettes::Campos(linea, rs, kDetalleDDJJ);
        diskettes::Verificar_Caracteres(linea.Texto(), "RNA_DDJJ_Sellos_Det",
                                        rs["Dominio"].AsText());
        diskettes::Agrega_Linea(program, 2, linea.Texto(), ultima.fecha, ultima.hora);
    }
}

std::string Nombre_Diskette_Sellos(const data::Value& agenteVehiculos, const diskettes::Semana& s) {
    return "Diskette_Agente_Sellos_" + diskettes::Valor_en_Texto(agenteVehiculos, F::Entero) +
           "_Sem_" + std::to_string(s.Nro_semana) + "-" +
           std::to_string(basic::Year(s.Fecha_Desde)) + ".txt";
}

} // namespace stamps
