// The payments query on a year's worth of an office's data: 100,000 vehicles, 600,000 owed
// instalments generated over the year (a tenth with a printed receipt), 98,000 payments declared
// over 52 weeks and 2,000 waiting to be declared, 2,000 certificates, 1,000 plan cancellations and
// 2,000 answers. What the clerk waits for between "Aplicar Seleccion" and the four grids: a
// week's query (target under 1 s), a plate's or a voucher's (target under 0.2 s). The plate's
// runs on the year alone (historia:0) and with the four years before it (historia:1).

#include "bench/BenchSupport.h"
#include "bench/Flushes.h"
#include "bench/History.h"
#include "collection/Frm_Consulta_pagos.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kVehiculos = 100'000;
constexpr int kCuotas = 6;
constexpr int kSemanas = 52;
constexpr int kDeclarados = 98'000;
constexpr int kPendientes = 2'000;
constexpr int kCertificados = 2'000;
constexpr int kPlanes = 1'000;
constexpr int kRespuestas = 2'000;

const basic::Date kPrimerLunes = basic::DateSerial(2005, 1, 3);
// Today is in the last week of the year's periods.
const basic::Date kHoy = basic::DateTime(2005, 12, 28, 10, 0, 0);

basic::Date Dia(int desdeElPrimerLunes) {
    return basic::Date(kPrimerLunes.Serial() + desdeElPrimerLunes);
}

std::string Dominio(int vehiculo) {
    std::string numero = std::to_string(vehiculo);
    return "B" + std::string(7 - numero.size(), '0') + numero;
}

// The database, made once in a private temporary folder.
class Base {
public:
    Base() : office_(kHoy) {
        data::Connection cn;
        office_.CreateSchema(cn);
        data::Transaction t(cn);
        Llenar(cn);
        t.Commit();
        cn.Close();
        Abrir();
    }
    // The same year with the four years before it.
    explicit Base(const Base& sinHistoria) : office_(kHoy) {
        benchsupport::CopyWithHistory(sinHistoria.office_, office_, basic::DateSerial(2005, 1, 1));
        Abrir();
    }
    core::Program& program() { return office_.Program(); }

private:
    static void Llenar(data::Connection& cn) {
        cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                   "(4, 'D', '01/01/1990', 'Ultima fecha'), (14, 'H', '00:00:00', 'Ultima hora')");
        for (int s = 0; s < kSemanas; ++s) {
            cn.Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) "
                       "VALUES (?, ?, ?)",
                       {s + 1, Dia(7 * s), Dia(7 * s + 6)});
        }
        for (int anio = 2004; anio <= 2005; ++anio) {
            for (int mes = 1; mes <= 12; ++mes) {
                cn.Execute("INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (?, ?, 0.1, 30)",
                           {anio, mes});
            }
        }
        for (int v = 0; v < kVehiculos; ++v) {
            cn.Execute("INSERT INTO RNAVehiculos (Dominio, CodEstado, modanio) VALUES (?, 'A', ?)",
                       {Dominio(v), 1990 + v % 15});
        }
        // Each vehicle's six instalments, generated on one day of the year.
        for (int i = 0; i < kVehiculos * kCuotas; ++i) {
            const int v = i / kCuotas;
            const int cuota = i % kCuotas + 1;
            const basic::Date vto = basic::DateSerial(2005, 2 * cuota - 1, 10);
            const data::Value recibo =
                i % 10 == 0 ? data::Value(basic::Date(vto.Serial() + 45)) : data::Value::Null();
            cn.Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, "
                       "FechaVto2, Marca_generacion, FechaPago, Fecha_Generacion) "
                       "VALUES (?, 2005, ?, 123.45, ?, ?, 'A', ?, ?)",
                       {Dominio(v), cuota, vto, basic::Date(vto.Serial() + 14), recibo,
                        Dia(v % (7 * kSemanas))});
        }
        for (int i = 0; i < kDeclarados; ++i) {
            const int semana = i % kSemanas;
            cn.Execute("INSERT INTO RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                       "Nro_Detalle, Nro_Boleta, Dominio, anio, Cuota, Importe, FechaPago, "
                       "FechaVto, Tipo_Deuda, NroComprobante, Cobrado, Interes_Plan_Cuotas, "
                       "Interes_fuera_termino, Negativa_Pago) "
                       "VALUES (?, ?, 0, ?, ?, ?, 2004, ?, 120, ?, ?, 'D', '', 1, 0, 1.5, 0)",
                       {semana + 1, Dia(7 * semana), i, semana + 1, Dominio(i % kVehiculos),
                        i % kCuotas + 1, Dia(7 * semana + 2), basic::DateSerial(2004, 11, 10)});
        }
        for (int i = 0; i < kPendientes; ++i) {
            cn.Execute("INSERT INTO RNAPagos (Fechaoperacion, TipoPago, Dominio, anio, Cuota, "
                       "Impuesto, Interes_Plan_Cuotas, Interes_fuera_termino, FechaPago, "
                       "FechaVto, NroComprobante, origen, Negativa_Pago) "
                       "VALUES (?, 'C', ?, 0, 0, 300, 0, 4, ?, ?, ?, 'C', 0)",
                       {Dia(357), Dominio(i * 7), Dia(357), Dia(340), 500'000 + i});
        }
        for (int i = 0; i < kCertificados; ++i) {
            cn.Execute("INSERT INTO RNACertificados (Dominio, Nro_Certificado, Impuesto, interes, "
                       "Fecha_vto) VALUES (?, ?, 450, 12, ?)",
                       {Dominio(i * 11), 600'000 + i, Dia(370)});
        }
        for (int i = 0; i < kPlanes; ++i) {
            cn.Execute("INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, Importe, "
                       "Interes_Financiacion, Interes_fuera_termino, Fecha_vto, Fecha_Pago) "
                       "VALUES (?, 2005, ?, 999, 900, 40, 2, ?, ?)",
                       {Dominio(i * 13), i + 1, Dia(370), Dia(350)});
        }
        for (int i = 0; i < kRespuestas; ++i) {
            cn.Execute(
                "INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                "NroComprobante, Dominio, FechaVto, Impuesto, Interes_Plan_Cuotas, "
                "Interes_fuera_termino, Inexistencia_Deuda, Cuota) "
                "VALUES (?, ?, 'C', ?, ?, ?, 200, 0, 3, 0, 0)",
                {i / 20 + 1, i % 20 + 1, std::to_string(700'000 + i), Dominio(i * 17), Dia(365)});
        }
    }

    void Abrir() { office_.Open().Globales().Porcentaje_Condonacion = 100.0F; }

    benchsupport::Office office_;
};

Base& La_Base() {
    return benchsupport::WithoutHistory<Base>();
}

// The screen opened (its first activation done), the way of asking chosen by `elegir`; each
// iteration presses "Aplicar Seleccion".
template <class Eleccion>
void Aplicar(benchmark::State& state, Base& base, Eleccion elegir, int minimoDeFilas) {
    benchsupport::PeakMemory peak(state);
    collection::Frm_Consulta_pagos pantalla(base.program());
    pantalla.Show();
    elegir(pantalla);
    benchsupport::Flushes flushes(state);
    for (auto _ : state) {
        pantalla.Cmd_Aplicar.Click();
        const int filas = pantalla.Dbg_cuotas.RowCount() + pantalla.Dbg_multas.RowCount() +
                          pantalla.Dbg_cert.RowCount() + pantalla.Dbg_canplanes.RowCount();
        if (filas < minimoDeFilas) {
            state.SkipWithError("la consulta no encontró lo esperado");
        }
    }
    pantalla.Unload();
}

void BM_Consulta_Semana(benchmark::State& state) {
    // The last week: its instalments, every certificate, plan, payment and answer.
    Aplicar(
        state, La_Base(), [](collection::Frm_Consulta_pagos&) {}, 1000);
}
BENCHMARK(BM_Consulta_Semana)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Consulta_Dominio(benchmark::State& state) {
    Aplicar(
        state, benchsupport::ByHistoryArgument<Base>(state),
        [](collection::Frm_Consulta_pagos& p) {
            p.Opt_x_Dominio.SetValue(true);
            p.txtDominio.SetText(Dominio(77));
        },
        kCuotas);
}
BENCHMARK(BM_Consulta_Dominio)
    ->ArgName("historia")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_Consulta_Certificado(benchmark::State& state) {
    Aplicar(
        state, La_Base(),
        [](collection::Frm_Consulta_pagos& p) {
            p.Opt_x_Tipo_Comprobante.SetValue(true);
            p.Txt_nro.SetText("600007");
        },
        1);
}
BENCHMARK(BM_Consulta_Certificado)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
