#pragma once
// Years of an office's history added to a benchmark's database, as the tables hold it after
// four years of work: a million rows of the vehicle journal (one in twenty a deregistration,
// whose vehicle stays on the roll in state "V"; one in ten with another plate), the other
// journals, 100,000 rows in each dossier table, the remittances and their answers, the daily
// files written, and four years of weeks with their declarations of vehicle tax, stamp duty and
// fees. The payments not yet declared are the benchmark's own: history leaves those tables alone.
//
// The history's plates ("H0000001", deregistered "V0000001", other plates "N0000001"), voucher,
// remittance and slip numbers are apart from any a benchmark uses, so its own rows and results
// stay the same; only the size of the tables changes.
//
//     benchsupport::Office withHistory(now);
//     benchsupport::CopyWithHistory(withoutHistory, withHistory, basic::DateSerial(2006, 12, 1));
//     withHistory.Open();     // withoutHistory's database, and history up to 30/11/2006
//
// Each table is filled by one INSERT ... SELECT over a counter: no row goes through the program,
// so the whole history takes seconds.

#include "bench/BenchSupport.h"
#include "platform/basic/Date.h"
#include "platform/data/Connection.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace benchsupport {

inline constexpr int kHistoryYears = 4;
inline constexpr int kJournalRows = 1'000'000;
inline constexpr int kDeregistrationEvery = 20; // one journal row in twenty is a "V"
inline constexpr int kDossierRows = 100'000;

namespace history {

// The rows i = 0 .. count-1 of a history spread evenly over `days` days from `first`.
struct Spread {
    std::string first; // "YYYY-MM-DD HH:MM:SS"
    int days;
    int count;

    // The SQL of the day of row `row`, and of its time of day from 8:00 onwards on the zero date.
    std::string DayOf(const std::string& row) const {
        return "datetime(julianday('" + first + "') + " + row + " * " + std::to_string(days) +
               " / " + std::to_string(count) + ")";
    }
    std::string TimeOf(const std::string& row) const {
        const int perDay = count / days + 1;
        const int step = std::max(1, 36'000 / perDay);
        return "'1899-12-30 ' || time(28800 + " + row + " % " + std::to_string(perDay) + " * " +
               std::to_string(step) + ", 'unixepoch')";
    }
};

// Inserts the rows made by `select` into `into`, one for each row of the spread: the select
// reads the row's number i, its day dia and its time hora, each worked out once.
inline void Fill(data::Connection& c, const Spread& s, const std::string& into,
                 const std::string& select) {
    c.Execute("WITH RECURSIVE n(i, dia, hora) AS (SELECT 0, " + s.DayOf("0") + ", " +
              s.TimeOf("0") + " UNION ALL SELECT i + 1, " + s.DayOf("(i + 1)") + ", " +
              s.TimeOf("(i + 1)") + " FROM n WHERE i + 1 < " + std::to_string(s.count) +
              ") INSERT INTO " + into + " SELECT " + select + " FROM n");
}

// A plate of the history: `letter` and seven digits of `number` (an SQL expression).
inline std::string Plate(const std::string& letter, const std::string& number) {
    return "'" + letter + "' || printf('%07d', " + number + ")";
}

// The vehicle journal and the roll's deregistered vehicles.
inline void Journal(data::Connection& c, const std::string& first, int days) {
    const std::string v = "i % " + std::to_string(kDeregistrationEvery) + " = 0";
    Fill(c, {first, days, kJournalRows},
         "RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio, CodDoc, NroDoc, CodReg, "
         "NroMotor, CodEstado, FechaAlt, FechaEst, Fecha_Presentacion, codmar, codmod, modanio, "
         "CodRA, Nuevodom, Tarifa_especial, nombre, CodPostal, codloc, Direccion, Genero_cargos, "
         "Con_dom_postal)",
         "dia, hora, CASE WHEN " + v +
             " THEN 'V' WHEN i % 20 < 7 THEN 'A' WHEN i % 20 < 9 THEN 'T' ELSE 'M' END, "
             "CASE WHEN " +
             v + " THEN " + Plate("V", "i / 20") + " ELSE " + Plate("H", "i % 250000") +
             " END, 96, 20000000 + i % 250000, '2', 'MOT' || i, CASE WHEN " + v +
             " THEN 'V' ELSE 'A' END, dia, dia, dia, 10, 5, 1990 + i % 16, '1', "
             "CASE WHEN i % 10 = 3 OR i % 60 = 0 THEN " +
             Plate("N", "i") +
             " END, 0, 'TITULAR ' || i, 9000, 24, 'SAN MARTIN Nº ' || (i % 3000), "
             "CASE WHEN i % 20 < 7 THEN 'S' ELSE 'N' END, i % 2");
    // The vehicle of each "V" row, on the roll as the deregistration left it.
    Fill(c, {first, days, kJournalRows / kDeregistrationEvery},
         "RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, CodEstado, FechaAlt, FechaEst, "
         "codmar, codmod, modanio, CodRA, Nuevodom, Tarifa_especial, Sin_Condominos)",
         Plate("V", "i") +
             ", 96, 20000000 + i, '2', 'MOT' || (i * 20), 'V', dia, dia, 10, 5, 1990 + i % 16, "
             "'1', CASE WHEN i % 3 = 0 THEN " +
             Plate("N", "i * 20") + " END, 0, 1");
}

// The debt journal, the co-owner snapshots, finalised transfers, plate corrections, engine
// changes, thefts and the certificates and plan cancellations received by fax.
inline void Other_Journals(data::Connection& c, const std::string& first, int days) {
    const std::string plate = Plate("H", "i % 250000");
    Fill(c, {first, days, 500'000},
         "RNAOperaciones_Deuda (Fecha, hora, CodMov, Dominio, anio, Cuota, Importe, FechaVto1, "
         "FechaVto2, Marca_generacion, FechaPago)",
         "dia, hora, CASE i % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'P' ELSE 'B' END, " + plate +
             ", 2000 + i % 5, i % 6 + 1, 123.45, dia, dia, 'A', NULL");
    Fill(c, {first, days, 200'000},
         "Operaciones_Condominos (Dominio, CodDoc, NroDoc, Parte, Titular, Fecha, hora)",
         plate + ", 96, 30000000 + i, 50, i % 2, dia, hora");
    Fill(c, {first, days, 100'000},
         "RNAOperaciones_Transferencias (Fecha, hora, CodMov, Nombre_Nuevo_Duenio, Dominio, "
         "Fecha_operacion, Fecha_Presentacion, CodReg, NroMotor, CodEstado, FechaAlt, codmar, "
         "codmod, modanio, Tarifa_especial, CodDoc, NroDoc, CodPostal1, codloc1, Direccion1, "
         "Sin_Condominos, Marca_Finalizado)",
         "dia, hora, 'T', 'NUEVO TITULAR ' || i, " + plate +
             ", dia, dia, '2', 'MOT' || i, 'A', dia, 10, 5, 2000, 0, 96, 40000000 + i, 9000, 24, "
             "'BELGRANO Nº 12', 1, 'F'");
    Fill(c, {first, days, 20'000},
         "RNAOperaciones_Modif_Dominio (Fecha, hora, CodMov, Dominio_Antes, Dominio_Despues, "
         "Marca_operacion, Figuraba_en_DDJJ)",
         "dia, hora, 'M', " + Plate("H", "i * 7") + ", " + Plate("H", "i * 7 + 1") + ", 'M', 0");
    Fill(c, {first, days, 20'000}, "Cambios_de_Motor (Fecha, hora, Dominio, NroMotor)",
         "dia, hora, " + Plate("H", "i * 11") + ", 'NUEVO' || i");
    Fill(c, {first, days, 5'000}, "Bajas_x_Robo (Dominio, Fecha, hora)",
         Plate("V", "i * 10") + ", dia, hora");
    Fill(c, {first, days, 50'000},
         "RNAOperaciones_Certificado (Fecha, hora, CodMov, Dominio, Nro_Certificado, Anio_desde, "
         "Anio_hasta, Cuota_Desde, Cuota_hasta, Impuesto, interes, Fecha_vto)",
         "dia, hora, 'A', " + plate + ", 90000000 + i, 2000, 2001, 1, 6, 450, 12, dia");
    Fill(c, {first, days, 20'000},
         "RNAOperaciones_CanPlanes (Fecha, hora, CodMov, Dominio, Resolanio, Resolnro, Cuota, "
         "Importe, Interes_Financiacion, Interes_fuera_termino, Fecha_vto, Fecha_Pago, CodDoc, "
         "NroDoc, nombre)",
         "dia, hora, 'A', " + plate +
             ", 1990, 900000 + i, 1, 900, 40, 2, dia, dia, 96, 20000000 + i, 'TITULAR ' || i");
}

// Dossiers sent, received and returned, the co-owners of those sent, the remittances of debt
// requests with their answers, and the daily files written.
inline void Dossiers_And_Remittances(data::Connection& c, const std::string& first, int days) {
    const Spread legajos{first, days, kDossierRows};
    Fill(c, legajos,
         "Envios_de_legajos (Dominio, Ciudad, Provincia, Dentro_Pcia, Nro_registro, "
         "Fecha_Pedido, Fecha, hora, Registrado, CodDoc, NroDoc, CodReg, NroMotor, CodEstado, "
         "FechaAlt, codmar, codmod, modanio, CodRA, Tarifa_especial, Sin_Condominos, CodPostal, "
         "codloc, Direccion, ConDomPostal)",
         Plate("H", "i * 2") +
             ", 'CIUDAD', 'PROVINCIA', i % 2, 1000 + i % 500, dia, dia, hora, 1, 96, "
             "20000000 + i, '2', 'MOT' || i, 'A', dia, 10, 5, 2000, '1', 0, 0, 9000, 24, "
             "'MITRE Nº 5', 0");
    Fill(c, legajos,
         "Recep_Devol_de_legajos (Dominio, EstadoOperacion, Ciudad, Provincia, Dentro_Pcia, "
         "Nro_registro, Fecha_Pedido, Fecha, hora, TipoMovimiento)",
         Plate("H", "i * 2 + 1") +
             ", 'A', 'CIUDAD', 'PROVINCIA', i % 2, 1000 + i % 500, dia, dia, hora, "
             "CASE WHEN i % 4 = 0 THEN 'D' ELSE 'R' END");
    Fill(c, legajos, "Condominos_Legajos_Enviados (Dominio, CodDoc, NroDoc, Parte, Titular)",
         Plate("H", "i * 2") + ", 96, 30000000 + i, 50, 0");

    // One remittance a day, numbered apart from the benchmarks' own.
    const Spread remitos{first, days, days};
    Fill(c, remitos,
         "Cab_Remitos_Solicitudes (Nro_Remito, Fecha_Emision_Remito, Fecha_Emision_Diskette, "
         "Fecha_Proceso_Diskette)",
         "1000000 + i, dia, dia, dia");
    const std::string porRemito = std::to_string(kDossierRows / days + 1);
    const std::string orden = "1000000 + i / " + porRemito + ", i % " + porRemito + " + 1, ";
    Fill(c, legajos,
         "Solicitudes_Deuda (Nro_Remito, Nro_Orden, Dominio, Tipo_Solicitud, Inexistencia_Deuda, "
         "Fecha_Baja)",
         orden + Plate("H", "i % 250000") + ", 'A', 0, NULL");
    Fill(c, legajos,
         "Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, NroComprobante, Dominio, "
         "FechaVto, Impuesto, Interes_Plan_Cuotas, Interes_fuera_termino, Inexistencia_Deuda, "
         "Cuota)",
         orden + "'C', '9' || printf('%07d', i), " + Plate("H", "i % 250000") +
             ", dia, 200, 0, 3, 0, 0");
    Fill(c, remitos, "Diskettes_Diarios (FECHA_DESDE, Hora_desde, FECHA_HASTA, Hora_Hasta)",
         "dia, '1899-12-30 18:00:00', datetime(julianday(dia) + 1), '1899-12-30 18:00:00'");
}

// The weeks from the Monday `first` on, each with its period and its closed declarations of
// vehicle tax (2,000 lines), stamp duty (300) and fees (500), the lines paid over the week.
inline void Declared_Weeks(data::Connection& c, const std::string& first, int weeks) {
    const Spread semanas{first, 7 * weeks, weeks}; // dia: the week's Monday
    const std::string number = "(i % 52 + 1)";
    const std::string sunday = "datetime(julianday(dia) + 6)";
    // A declaration's week, dates and slip (numbered from `slips`) up to its agent number.
    auto HeaderKey = [&](int slips) {
        return number + ", dia, 0, " + sunday + ", " + std::to_string(slips) + " + i, 123";
    };
    // The lines: dia is the day paid; the week's number and Monday come from the line's number.
    auto Lines = [&](int perWeek) { return Spread{first, 7 * weeks, weeks * perWeek}; };
    auto Number = [](int perWeek) { return "(i / " + std::to_string(perWeek) + " % 52 + 1)"; };
    // A line's week, Monday, line number, slip (numbered from `slips`) and plate.
    auto LineKey = [&](int perWeek, int slips) {
        const std::string per = std::to_string(perWeek);
        return Number(perWeek) + ", datetime(julianday('" + first + "') + 7 * (i / " + per +
               ")), 0, i % " + per + " + 1, " + std::to_string(slips) + " + i / " + per + ", " +
               Plate("H", "i % 250000");
    };

    Fill(c, semanas, "Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta)",
         number + ", dia, " + sunday);

    Fill(c, semanas,
         "RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, Fecha_Hasta, Nro_Boleta, "
         "NroAgVehiculos, cant_pagos, Importe_Recaudado, Cant_Cuotas_multas, cant_Certif, "
         "Cant_Can_planes, Marca_Cerrada, Otros_Pagos, Intereses, Fecha_vto, Fecha_Pago, "
         "Cant_Anuladas, Cant_no_Cobradas, Fecha_Generacion, Hora_Generacion, Con_modif_dominio, "
         "nro_orden_modif)",
         HeaderKey(8000000) + ", 2000, 246900, 2000, 0, 0, 1, 0, 0, " + sunday + ", " + sunday +
             ", 0, 0, " + sunday + ", '1899-12-30 10:00:00', 0, 0");
    Fill(c, Lines(2000),
         "RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, Nro_Boleta, "
         "Dominio, anio, Cuota, Importe, FechaPago, FechaVto, Tipo_Deuda, NroComprobante, Cobrado, "
         "Interes_Plan_Cuotas, Interes_fuera_termino, Negativa_Pago)",
         LineKey(2000, 8000000) +
             ", 2000 + i % 5, i % 6 + 1, 123.45, dia, dia, "
             "CASE WHEN i % 10 = 0 THEN 'C' ELSE 'D' END, "
             "CASE WHEN i % 10 = 0 THEN '8' || printf('%07d', i) ELSE '' END, 1, 0, 1.5, 0");

    Fill(c, semanas,
         "RNA_DDJJ_Sellos_Cab (Nro_Semana, Fecha_Desde, Rectificativa, Fecha_Hasta, Nro_Boleta, "
         "NroAgSellos, cant_pagos, Importe_Recaudado, Marca_Cerrada, Otros_Pagos, Intereses, "
         "Fecha_vto, Fecha_Pago, Cant_Anuladas, Cant_no_Cobradas, Fecha_Generacion, "
         "Hora_Generacion)",
         HeaderKey(7000000) + ", 300, 150000, 1, 0, 0, " + sunday + ", " + sunday + ", 0, 0, " +
             sunday + ", '1899-12-30 10:00:00'");
    Fill(c, Lines(300),
         "RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, Nro_Boleta, "
         "Dominio, modanio, Nro_sello, Con_sello_a_Cuenta, Des_mar_mod, Tasacion, Pactado, "
         "Imp_sello_Calculado, Nro_otorgantes, Importe_Fojas, interes, Fecha_Pago, "
         "Fecha_otorgamiento, Nro_Recibo, Imp_Total_a_Pagar, exento, Subasta, Nro_Boleta_Sellos)",
         LineKey(300, 7000000) +
             ", 2000, 1, 'N', 'FIAT PALIO 1.4', 100000, 100000, 500, 1, 0, 0, dia, dia, "
             "'R' || i, 500, 0, 0, 60000000 + i");

    Fill(c, semanas,
         "Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, Fecha_Hasta, Nro_Boleta, "
         "NroAgTasa, Cant_Pagos, Importe_Recaudado, Marca_Cerrada, Fecha_Vto, Fecha_Pago, "
         "Fecha_Generacion, Hora_Generacion)",
         HeaderKey(6000000) + ", 500, 250000, 1, " + sunday + ", " + sunday + ", " + sunday +
             ", '1899-12-30 10:00:00'");
    Fill(c, Lines(500),
         "Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle, Nro_Boleta, "
         "Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, Pactado, Imp_Pagado, Fecha_Pago, "
         "Fecha_otorgamiento, Nro_Recibo, Exento, Nro_Boleta_Tasa, Nro_sem_anio, CodDoc, NroDoc)",
         LineKey(500, 6000000) +
             ", 2000, 19, 'FIAT PALIO 1.4', 100000, 100000, 500, dia, dia, 'R' || i, 0, "
             "50000000 + i, " +
             Number(500) + " || '-' || strftime('%Y', dia), 96, 20000000 + i");
}

} // namespace history

// Four years of history ending the day before `until` (see the top of this file). Run it inside
// the caller's transaction.
inline void AddHistory(data::Connection& c, basic::Date until) {
    const int days = 365 * kHistoryYears;
    const long day = static_cast<long>(until.Serial()) - days;
    // The first Monday of the history: serial 2 is a Monday (serial 0 is Saturday 30/12/1899).
    const long monday = day + (9 - day % 7) % 7;
    const int weeks = static_cast<int>((static_cast<long>(until.Serial()) - monday) / 7);
    const std::string firstText = basic::ToIsoText(basic::Date(static_cast<double>(day)));
    history::Journal(c, firstText, days);
    history::Other_Journals(c, firstText, days);
    history::Dossiers_And_Remittances(c, firstText, days);
    history::Declared_Weeks(c, basic::ToIsoText(basic::Date(static_cast<double>(monday))), weeks);
}

// A benchmark's database of type D (made by D's constructor), made once: the database without
// history, and for a benchmark whose argument "historia" is 1 the copy of it with history (made
// by D's constructor from the one without).
template <class D> D& WithoutHistory() {
    static D without;
    return without;
}
template <class D> D& ByHistoryArgument(const benchmark::State& state) {
    if (state.range(0) == 0) {
        return WithoutHistory<D>();
    }
    static D with(WithoutHistory<D>());
    return with;
}

// Makes `to`'s database a copy of `from`'s (made and closed, or open with nothing pending) with
// the history up to the day before `until` added.
inline void CopyWithHistory(const Office& from, Office& to, basic::Date until) {
    std::filesystem::copy_file(from.Database(), to.Database());
    data::Connection c;
    c.Open(to.Database(), kClave);
    c.Execute("PRAGMA cache_size = -262144"); // the indexes by plate are filled in no order
    data::Transaction t(c);
    AddHistory(c, until);
    t.Commit();
    c.Close();
}

} // namespace benchsupport
