#include "engine/Generacion_Deuda.h"

#include "engine/Transaccion.h"

#include "engine/Comandos.h"
#include "engine/Impuesto_Anual.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

namespace {

// What the generation reads of the vehicle's row.
struct Vehiculo {
    std::string dominio;
    basic::Date fechaAlt;
    data::Value modanio;
    data::Value tipo;
    data::Value subTipo;
    data::Value categoria;
    data::Value subCat;
    data::Value codmar;
    std::int16_t codmod = 0;
};

// One instalment of the due-date calendar, and the row of debt made from it.
struct Cuota {
    int anio = 0;
    int cuota = 0;
    basic::Date vto1;
    basic::Date vto2;
    basic::Currency importe;
};

// The vehicle by its plate, or else by its other plate (deregistered vehicles are not seen).
std::optional<Vehiculo> Buscar_Vehiculo(data::Recordset& rs, const std::string& dominio) {
    const std::string dom = basic::Trim(dominio);
    rs.SetFilter("Dominio = ?", {data::Value(dom)});
    if (rs.Eof()) {
        rs.SetFilter("NuevoDom = ?", {data::Value(dom)});
        if (rs.Eof()) {
            return std::nullopt;
        }
    }
    Vehiculo v;
    v.dominio = rs.Fields("Dominio").AsText();
    v.fechaAlt = rs.Fields("FechaAlt").AsDate();
    v.modanio = rs.Fields("modanio").Get();
    v.tipo = rs.Fields("XTipo").Get();
    v.subTipo = rs.Fields("XSubTipo").Get();
    v.categoria = rs.Fields("XCategoria").Get();
    v.subCat = rs.Fields("XSubCat").Get();
    v.codmar = rs.Fields("codmar").Get();
    v.codmod = rs.Fields("codmod").AsInteger();
    return v;
}

// Up to 1997 the first instalment of a registration is the one of the registration's quarter.
int Cuota_Del_Trimestre(int mes) {
    static const int kCuota[4] = {1, 2, 4, 5};
    return kCuota[(mes - 1) / 3];
}

// The first due date of that instalment when the calendar holds exactly one row for it.
std::optional<basic::Date> Primer_Vencimiento(data::Recordset& rs, int anio, int cuota) {
    rs.SetFilter("Anio = ? and Cuota = ?", {data::Value(anio), data::Value(cuota)});
    if (rs.RecordCount() != 1) {
        return std::nullopt;
    }
    return rs.Fields("Fecha1erVto").AsDate();
}

// The window of the current year ends at the end of the bimester of today's month (28 February,
// or day 30 of an even month); a past year's window at 30 December.
basic::Date Fin_Ventana(int anio, int anioActual, basic::Date hoy) {
    if (anio < anioActual) {
        return basic::DateSerial(anio, 12, 30);
    }
    int mes = basic::Month(hoy);
    if (mes % 2 == 1) {
        ++mes;
    }
    return basic::DateSerial(anio, mes, mes == 2 ? 28 : 30);
}

std::vector<Cuota> Leer_Cuotas(data::Recordset& rs) {
    std::vector<Cuota> cuotas;
    for (; !rs.Eof(); rs.MoveNext()) {
        Cuota c;
        c.anio = rs.Fields("Anio").AsInteger();
        c.cuota = rs.Fields("Cuota").AsInteger();
        c.vto1 = rs.Fields("Fecha1erVto").AsDate();
        c.vto2 = rs.Fields("Fecha2doVto").AsDate();
        cuotas.push_back(c);
    }
    return cuotas;
}

// The instalments due from the start up to before the nominal end; when there are none, those
// due exactly on the nominal end.
std::vector<Cuota> Seleccionar_Cuotas(data::Recordset& rs, basic::Date inicio, basic::Date fin) {
    rs.SetFilter("Fecha1erVto >= ? and Fecha1erVto < ?", {data::Value(inicio), data::Value(fin)});
    if (!rs.Eof()) {
        rs.MoveLast();
        fin = rs.Fields("Fecha1erVto").AsDate();
    }
    rs.SetFilter("Fecha1erVto >= ? and Fecha1erVto <= ?", {data::Value(inicio), data::Value(fin)});
    return Leer_Cuotas(rs);
}

bool Mismo_Mes(basic::Date a, basic::Date b) {
    return basic::Year(a) == basic::Year(b) && basic::Month(a) == basic::Month(b);
}

// A registration's first instalment is half an instalment from 1998 on; up to 1997 only when the
// vehicle was registered in the second or fourth quarter.
bool Primera_Cuota_Mitad(basic::Date fechaAlt) {
    if (basic::Year(fechaAlt) >= 1998) {
        return true;
    }
    const int mes = basic::Month(fechaAlt);
    return (mes >= 4 && mes <= 6) || mes >= 10;
}

// The model year of the tax: the vehicle's, or the tax year when the model is later.
data::Value Modelo_Imponible(int anioImpuesto, const data::Value& modanio) {
    if (modanio.IsNull()) {
        return modanio;
    }
    try {
        return data::Value(std::min<long>(anioImpuesto, modanio.AsLong()));
    } catch (const std::exception&) {
        return modanio; // not a number: the annual tax refuses it
    }
}

// Where a year's window starts: 1 January, or for the registration year the first day of the
// registration month; up to 1997 the first due date of the registration quarter's instalment
// (nothing when the calendar does not hold exactly one such row).
std::optional<basic::Date> Inicio_Ventana(data::Recordset& rs, const Vehiculo& v, int anio) {
    const int anioAlta = basic::Year(v.fechaAlt);
    if (anio != anioAlta) {
        return basic::DateSerial(anio, 1, 1);
    }
    const int mesAlta = basic::Month(v.fechaAlt);
    if (anioAlta <= 1997) {
        return Primer_Vencimiento(rs, anioAlta, Cuota_Del_Trimestre(mesAlta));
    }
    return basic::DateSerial(anio, mesAlta, 1);
}

// The first instalment selected in the registration year is due 30 and 44 days after the
// registration, possibly for half the amount; from 1998 on only when it falls in the
// registration month.
void Primera_Cuota_del_Alta(Cuota& primera, basic::Date fechaAlt, basic::Currency impuesto) {
    if (basic::Year(fechaAlt) >= 1998 && !Mismo_Mes(primera.vto1, fechaAlt)) {
        return;
    }
    primera.vto1 = basic::DateAdd(basic::Interval::Day, 30, fechaAlt);
    primera.vto2 = basic::DateAdd(basic::Interval::Day, 44, fechaAlt);
    if (Primera_Cuota_Mitad(fechaAlt)) {
        primera.importe = basic::Currency::FromDouble(impuesto.ToDouble() / 2.0 / 6.0);
    }
}

void Fallar(core::Program& program, const std::string& texto, forms::MsgBoxStyle estilo,
            std::string_view titulo) {
    program.Globales().Error_Generacion_Deuda = true;
    program.Host().MsgBox(texto, estilo, titulo);
}

// Writes every row of the generation, all or none.
void Grabar(core::Program& program, const std::string& dominio, basic::Date hoy,
            const std::vector<Cuota>& cargos) {
    data::Recordset& rs = program.DataEnvironment1().rs("C_Deuda");
    En_Transaccion(program, [&] {
        for (const Cuota& c : cargos) {
            rs.AddNew();
            rs.Fields("Fecha_Generacion").Set(hoy);
            rs.Fields("Dominio").Set(dominio);
            rs.Fields("Anio").Set(c.anio);
            rs.Fields("Cuota").Set(c.cuota);
            rs.Fields("FechaVto1").Set(c.vto1);
            rs.Fields("FechaVto2").Set(c.vto2);
            rs.Fields("Importe").Set(c.importe);
            rs.Fields("Marca_generacion").Set("A");
            rs.Update();
        }
    });
}

} // namespace

void Generar_Cargos(core::Program& program, const std::string& dominio, basic::Date hoy) {
    core::Variables_globales& g = program.Globales();
    g.Error_Generacion_Deuda = false;
    data::Recordset& vencimientos = Reabrir(program, "C_Vencimient");
    Reabrir(program, "C_Deuda");
    data::Recordset& vehiculos = Reabrir(program, "C_Vehiculos");

    const std::optional<Vehiculo> v = Buscar_Vehiculo(vehiculos, dominio);
    if (!v) {
        Fallar(program, "Dominio no encontrado en rutina <Generar cargos>",
               forms::MsgBoxStyle::Critical, "ERROR");
        return;
    }

    const int anioAlta = basic::Year(v->fechaAlt);
    const int anioActual = basic::Year(hoy);
    std::vector<Cuota> cargos;
    for (int anio = anioAlta; anio <= anioActual; ++anio) {
        const std::optional<basic::Date> inicio = Inicio_Ventana(vencimientos, *v, anio);
        if (!inicio) {
            Fallar(program, "error al buscar vto de la 1er cuota", forms::MsgBoxStyle::OKOnly, {});
            return;
        }
        std::vector<Cuota> cuotas =
            Seleccionar_Cuotas(vencimientos, *inicio, Fin_Ventana(anio, anioActual, hoy));
        if (cuotas.empty()) {
            Fallar(program, "No se encontraron vencimientos, no se ha generado la deuda",
                   forms::MsgBoxStyle::Critical, "Error");
            return;
        }

        const int anioImpuesto = cuotas.front().anio;
        const basic::Currency impuesto = Calcular_Impuesto_Anual(
            program, data::Value(anioImpuesto), Modelo_Imponible(anioImpuesto, v->modanio), v->tipo,
            v->subTipo, v->categoria, v->subCat, v->codmar, v->codmod);
        if (impuesto == basic::Currency(-1)) {
            g.Error_Generacion_Deuda = true;
            return;
        }

        // A sixth of the annual tax per instalment, in four decimals; no remainder is carried.
        for (Cuota& c : cuotas) {
            c.importe = basic::Currency::FromDouble(impuesto.ToDouble() / 6.0);
        }
        if (anio == anioAlta) {
            Primera_Cuota_del_Alta(cuotas.front(), v->fechaAlt, impuesto);
        }
        cargos.insert(cargos.end(), cuotas.begin(), cuotas.end());
    }
    // Should the writing fail, the caller is told that no debt was generated.
    g.Error_Generacion_Deuda = true;
    Grabar(program, v->dominio, hoy, cargos);
    g.Error_Generacion_Deuda = false;
}

} // namespace engine
