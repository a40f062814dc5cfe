#include "engine/Intereses.h"

#include "engine/Comandos.h"
#include "engine/Hoy.h"

#include <optional>
#include <string>

namespace engine {

namespace {

// The daily rate of a month, in percent, and the days of that month.
struct Tasa {
    double tasa = 0.0;
    std::int16_t diasmes = 0;
};

std::optional<Tasa> Tasa_Del_Mes(data::Recordset& rs, int anio, int mes) {
    rs.SetFilter("Anio = ? AND Mes = ?", {data::Value(anio), data::Value(mes)});
    if (rs.Eof()) {
        return std::nullopt;
    }
    return Tasa{rs.Fields("Tasa").AsDouble(), rs.Fields("diasmes").AsInteger()};
}

// The latest month of the table, by year and month.
std::optional<Tasa> Ultima_Tasa(core::Program& program) {
    const data::QueryResult r = program.DataEnvironment1().OpenConnection().Query(
        "SELECT Tasa, diasmes FROM Tasas ORDER BY Anio DESC, Mes DESC, rowid DESC LIMIT 1");
    if (r.Empty()) {
        return std::nullopt;
    }
    return Tasa{r.Get(0, "Tasa").AsDouble(), r.Get(0, "diasmes").AsInteger()};
}

void Avisar_Falta_Tasa(core::Program& program, int anio, int mes) {
    program.Host().MsgBox("OJO !!! Falta registro en tabla Tasas\r\nAño: " + std::to_string(anio) +
                              "\r\nMes: " + std::to_string(mes) +
                              "\r\nNO PUEDE CALCULARSE INTERESES.",
                          forms::MsgBoxStyle::Critical, "Error en el calculo de intereses");
}

// The rate of a month; a missing month takes the latest month of the table when it may not be
// published yet, otherwise it is reported and nothing is returned.
std::optional<Tasa> Tasa_a_Aplicar(core::Program& program, data::Recordset& rs, int anio, int mes,
                                   bool aunNoPublicada) {
    if (std::optional<Tasa> t = Tasa_Del_Mes(rs, anio, mes)) {
        return t;
    }
    if (aunNoPublicada) {
        if (std::optional<Tasa> ultima = Ultima_Tasa(program)) {
            return ultima;
        }
    }
    Avisar_Falta_Tasa(program, anio, mes);
    return std::nullopt;
}

bool Mes_Actual_o_Posterior(int anio, int mes, basic::Date hoy) {
    return anio > basic::Year(hoy) || (anio == basic::Year(hoy) && mes >= basic::Month(hoy));
}

// Within one month: amount x rate x days / 100, never less than one cent on an amount.
basic::Currency Interes_Mismo_Mes(basic::Currency importe, const Tasa& t, basic::Date fechaVto,
                                  basic::Date fechaPago) {
    const std::int16_t dias =
        static_cast<std::int16_t>(basic::Day(fechaPago) - basic::Day(fechaVto));
    const basic::Currency interes =
        basic::Currency::FromDouble(importe.ToDouble() * t.tasa * dias / 100.0);
    if (interes == basic::Currency(0) && importe != basic::Currency(0)) {
        return basic::Currency::FromUnits(100); // 0.01
    }
    return interes;
}

// The running sum is kept in single precision: each rate x days is added in double precision
// and the sum is stored back as a single, month after month.
void Sumar(float& suma, double tasaPorDias) {
    suma = static_cast<float>(static_cast<double>(suma) + tasaPorDias);
}

} // namespace

basic::Currency Calcular_Intereses(core::Program& program, basic::Date fechaVto,
                                   basic::Date fechaPago, basic::Currency importe) {
    if (fechaPago <= fechaVto) {
        return 0;
    }
    data::Recordset& rs = Reabrir(program, "C_Tasas");
    const basic::Date hoy = Hoy(program);

    const int anioVto = basic::Year(fechaVto);
    const int mesVto = basic::Month(fechaVto);
    const bool mesEnCurso = anioVto == basic::Year(hoy) && mesVto == basic::Month(hoy);
    const std::optional<Tasa> tasaVto = Tasa_a_Aplicar(program, rs, anioVto, mesVto, mesEnCurso);
    if (!tasaVto) {
        return 0;
    }
    const int anioPago = basic::Year(fechaPago);
    const int mesPago = basic::Month(fechaPago);
    if (anioVto == anioPago && mesVto == mesPago) {
        return Interes_Mismo_Mes(importe, *tasaVto, fechaVto, fechaPago);
    }

    // The due month from the due day on, the whole months between, the payment month up to the
    // day before the payment.
    float suma = 0.0F;
    Sumar(suma, tasaVto->tasa * (tasaVto->diasmes - basic::Day(fechaVto) + 1));
    int anio = anioVto;
    int mes = mesVto;
    for (;;) {
        if (++mes > 12) {
            mes = 1;
            ++anio;
        }
        const std::optional<Tasa> t =
            Tasa_a_Aplicar(program, rs, anio, mes, Mes_Actual_o_Posterior(anio, mes, hoy));
        if (!t) {
            return 0;
        }
        if (!(anio < anioPago || mes < mesPago)) {
            Sumar(suma, t->tasa * (basic::Day(fechaPago) - 1));
            break;
        }
        Sumar(suma, t->diasmes * t->tasa);
    }
    return basic::Currency::FromDouble(importe.ToDouble() * static_cast<double>(suma) / 100.0);
}

basic::Currency Intereses_con_Moratoria(core::Program& program, basic::Date fechaVto,
                                        basic::Date fechaPago, basic::Currency importe,
                                        std::int16_t modeloAnio) {
    const core::Variables_globales& g = program.Globales();
    const bool enMoratoria = fechaPago >= g.Fecha_Inicio_Moratoria &&
                             fechaVto <= g.Fecha_Fin_Moratoria &&
                             Hoy(program) >= g.Fecha_Inicio_Moratoria;
    const bool sinInteres =
        modeloAnio <= 1983 && (modeloAnio != 0 || basic::Year(fechaVto) <= 1983);
    if (enMoratoria && sinInteres) {
        return 0;
    }
    return Calcular_Intereses(program, fechaVto, fechaPago, importe);
}

bool Pago_en_Moratoria(core::Program& program, basic::Date /*fechaVto*/, basic::Date fechaPago) {
    const core::Variables_globales& g = program.Globales();
    return fechaPago >= g.Fecha_Inicio_Moratoria && fechaPago <= g.Fecha_Fin_Moratoria &&
           Hoy(program) >= g.Fecha_Inicio_Moratoria;
}

std::int16_t Modelo_Anio_Dominio(core::Program& program, std::string_view dominio) {
    const data::QueryResult r = program.DataEnvironment1().OpenConnection().Query(
        "SELECT modanio FROM RNAVehiculos WHERE Dominio = ? ORDER BY rowid LIMIT 1",
        {data::Value(dominio)});
    if (r.Empty() || r.rows.front().front().IsNull()) {
        return 0;
    }
    return r.rows.front().front().AsInteger();
}

basic::Currency Intereses_a_Cobrar(core::Program& program, basic::Date fechaVto,
                                   basic::Date fechaPago, basic::Currency importe,
                                   std::int16_t modeloAnio) {
    if (!Pago_en_Moratoria(program, fechaVto, fechaPago)) {
        return Calcular_Intereses(program, fechaVto, fechaPago, importe);
    }
    // The interest times the percentage still owed (single precision, as the setting is), then
    // divided by 100 in double precision.
    const float adeudado = 100.0F - program.Globales().Porcentaje_Condonacion;
    const basic::Currency interes =
        Intereses_con_Moratoria(program, fechaVto, fechaPago, importe, modeloAnio);
    return basic::Currency::FromDouble(interes.ToDouble() * static_cast<double>(adeudado) / 100.0);
}

} // namespace engine
