/*
 * Writes a new fine or updates the due date of an existing one, lays its single printable row into
 * `Tmp_Multa`, and opens the report that reads that row. `Grabar` does the work: it settles
 * number, amount, make and model first, with every reported failure ahead of the transaction, and
 * only then writes the fine and the work table together. The helpers share the `C_Multas`
 * recordset: `Filtrar_Multa` leaves the wanted fine as the current row, and the code that reads,
 * voids or updates it relies on that position. `Imprimir` takes no fine as argument, so it must
 * follow a successful `Grabar`.
 */
#include "engine/Multa.h"

#include "core/Con_Cristal.h"
#include "core/Numeros_en_Letras.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "engine/Agente.h"
#include "engine/Comandos.h"
#include "engine/Transaccion.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

constexpr const char* kSinMarca = "****";

// One more than the highest fine number among the filtered rows; 21 when there is none.
int Siguiente_Numero(data::Recordset& rs) {
    // Starting one below the first fine number makes an empty set yield 21. Gaps are not reused:
    // rows 21 and 23 give 24, not 22. The walk begins at the current row, so the caller sets the
    // filter just before the call, and it ends with the recordset at Eof.
    int mayor = kPrimeraMulta - 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const data::Field cuota = rs.Fields("Cuota");
        // A row without a number cannot raise the maximum, so it is passed over.
        if (!cuota.IsNull()) {
            mayor = std::max<int>(mayor, cuota.AsInteger());
        }
    }
    return mayor + 1;
}

// Each failure restores the pointer before its message.
void Fallar(core::Program& program, const std::string& texto) {
    core::Cursor_Normal(program);
    program.Host().MsgBox(texto, forms::MsgBoxStyle::Critical, "Error");
}

// The fine's amount, `Parametros` code 2.
std::optional<basic::Currency> Leer_Monto_Multa(core::Program& program) {
    const std::optional<std::string> valor =
        core::Leer_Valor_Parametro(program, core::codigo_parametro::kMontoMulta);
    if (!valor) {
        Fallar(program, "No se pudo encontrar nro de cuota (parametro 1)");
        return std::nullopt;
    }
    const std::optional<basic::Currency> monto = basic::Currency::Parse(*valor);
    // Text that is no amount is reported here, and the same empty optional is returned below, so
    // `Grabar` stops before any write.
    if (!monto) {
        Fallar(program, "El monto de la multa (parámetro 2) no es un importe válido: \"" + *valor +
                            "\". No se generó la multa.");
    }
    return monto;
}

// Both names start as the placeholder, so an untouched value is already the answer for make code
// 0.
struct Marca_Modelo {
    std::string marca = kSinMarca;
    std::string modelo = kSinMarca;
};

std::optional<std::string> Nombre_MarMod(data::Recordset& rs, std::int16_t codMar,
                                         std::int16_t codMod) {
    // Each call replaces the filter of the recordset it shares with the previous call, which is
    // why the name is handed back as a string of its own.
    rs.SetFilter("Codmar = ? and Codmod = ?", {data::Value(codMar), data::Value(codMod)});
    if (rs.Eof()) {
        return std::nullopt;
    }
    return rs.Fields("nombre").AsText();
}

// The make's and model's names; "****" for both when the make code is 0.
std::optional<Marca_Modelo> Buscar_Marca_Modelo(core::Program& program, std::int16_t codMar,
                                                std::int16_t codMod) {
    Marca_Modelo mm;
    if (codMar == 0) {
        return mm;
    }
    data::Recordset& rs = Reabrir(program, "C_MarMod");
    // The make's own name is the row with model code 0. A vehicle whose model code is 0 therefore
    // gets that same row twice, and make and model print alike.
    const std::optional<std::string> marca = Nombre_MarMod(rs, codMar, 0);
    const std::optional<std::string> modelo =
        marca ? Nombre_MarMod(rs, codMar, codMod) : std::nullopt;
    // The model is not looked up once the make is missing, so one message serves both cases.
    if (!marca || !modelo) {
        Fallar(program, "No se pudo encontrar la marca, en impresion de multas");
        return std::nullopt;
    }
    mm.marca = *marca;
    mm.modelo = *modelo;
    return mm;
}

// The fine (plate, number, year) on the fines' recordset: true when it stands.
bool Filtrar_Multa(data::Recordset& multas, const std::string& dominio, std::int16_t cuota,
                   std::int16_t anio) {
    // The filter stays set after the return. When the result is true, the matching row is the one
    // that later reads, `Update` or `Delete` act on.
    multas.SetFilter("Dominio = ? and Cuota = ? and anio = ?",
                     {data::Value(dominio), data::Value(cuota), data::Value(anio)});
    return !multas.Eof();
}

// The current fine row, copied to the debt log as voided ("V") before it is replaced.
void Anular_Multa(core::Program& program, data::Recordset& multas, const core::Momento& momento) {
    data::Recordset& log = Reabrir(program, "C_Operaciones_Deuda");
    log.AddNew();
    log.Fields("Fecha").Set(momento.Fecha);
    log.Fields("hora").Set(momento.Hora);
    log.Fields("CodMov").Set("V");
    // These fields have the same name in both tables, so one loop copies them from the current
    // fine.
    for (const char* campo : {"Dominio", "anio", "Cuota", "Importe", "FechaVto1", "FechaVto2",
                              "Marca_generacion", "FechaPago"}) {
        log.Fields(campo).Set(multas.Fields(campo).Get());
    }
    log.Update();
    // Deleting comes last because the copy above reads its values from this row.
    multas.Delete();
}

// What the printout of a fine carries.
struct Multa {
    std::string dominio;
    std::int16_t anio = 0;
    std::int16_t cuota = 0;
    // Kept as read from the parameter or the stored fine; only the printed copy is rounded to the
    // cent.
    basic::Currency importe;
};

// The entry points fill in everything but `marcaModelo`, which `Grabar` sets once the names have
// been found.
struct Datos_Impresion {
    Marca_Modelo marcaModelo;
    std::int16_t codDoc = 0;
    std::int32_t nroDoc = 0;
    std::string nombre;
    std::string nroMotor;
    std::int16_t modAnio = 0;
};

// The one row of the printout.
void Llenar_Tmp_Multa(core::Program& program, const Multa& multa, const Datos_Impresion& datos) {
    // The printout carries the fine as it is collected and declared: at the cent.
    const basic::Currency importe = basic::RoundToCent(multa.importe);
    // Emptying the table first keeps it at one row, and doing so before the recordset is reopened
    // keeps the previous fine out of it.
    program.DataEnvironment1().OpenConnection().Execute("DELETE FROM Tmp_Multa");
    data::Recordset& rs = Reabrir(program, "C_Tmp_Multas");
    rs.AddNew();
    rs.Fields("Dominio").Set(multa.dominio);
    rs.Fields("anio").Set(multa.anio);
    rs.Fields("Cuota").Set(multa.cuota);
    rs.Fields("Cartel1").Set("RENTAS");
    // The words are made from the rounded amount so that they agree with the figures: 10,999 is
    // rounded to 11,00 first, whereas the raw amount would be spelled as 10 with 99 cents.
    rs.Fields("En_Letras").Set(Importe_en_Letras(importe));
    rs.Fields("Marca").Set(datos.marcaModelo.marca);
    rs.Fields("Modelo").Set(datos.marcaModelo.modelo);
    rs.Fields("Intereses").Set(basic::Currency(0));
    rs.Fields("Cod_RA").Set(Nro_Agente_Vehiculos(program));
    rs.Fields("CodDoc").Set(datos.codDoc);
    rs.Fields("NroDoc").Set(datos.nroDoc);
    rs.Fields("nombre").Set(datos.nombre);
    rs.Fields("NroMotor").Set(datos.nroMotor);
    rs.Fields("modanio").Set(datos.modAnio);
    rs.Fields("Importe").Set(importe);
    rs.Fields("Total").Set(importe); // no interest on the printout: the total is the fine
    rs.Update();
    rs.Requery();
}

void Grabar_Multa_Nueva(core::Program& program, data::Recordset& multas, const Multa& multa,
                        basic::Date vencimiento, const std::string& marcaGeneracion,
                        const core::Momento& momento) {
    // `Proxima_Cuota_Multa` returns a number above those it found, so this catches a fine its
    // three sources did not show. Voiding it before `AddNew` avoids two rows with the same plate,
    // number and year.
    if (Filtrar_Multa(multas, multa.dominio, multa.cuota, multa.anio)) {
        Anular_Multa(program, multas, momento);
    }
    multas.AddNew();
    multas.Fields("Fecha_Generacion").Set(momento.Fecha);
    multas.Fields("Dominio").Set(multa.dominio);
    multas.Fields("Cuota").Set(multa.cuota);
    multas.Fields("anio").Set(multa.anio);
    multas.Fields("Importe").Set(multa.importe);
    multas.Fields("FechaVto1").Set(vencimiento);
    multas.Fields("FechaVto2").Set(vencimiento);
    multas.Fields("Marca_generacion").Set(marcaGeneracion);
    multas.Update();
}

// The reprinted fine carries the due date given as its second due date.
void Actualizar_Vencimiento(data::Recordset& multas, basic::Date vencimiento) {
    // The first due date is left as it was. A Null second date counts as different and is tested
    // before `AsDate`; an equal date causes no write.
    const data::Field vto2 = multas.Fields("FechaVto2");
    if (vto2.IsNull() || vto2.AsDate() != vencimiento) {
        multas.Fields("FechaVto2").Set(vencimiento);
        multas.Update();
    }
}

void Limpiar_Filtro_Vehiculos(core::Program& program) {
    // Taken with `rs` instead of `Reabrir`, so a recordset that is closed stays closed.
    data::Recordset& rs = program.DataEnvironment1().rs("Cvehiculos_deuda");
    if (rs.IsOpen()) {
        rs.SetFilter("");
    }
}

} // namespace

std::int16_t Proxima_Cuota_Multa(core::Program& program, const std::string& dominio,
                                 std::int16_t anio) {
    // The order matters: every filter below names the plate before the year.
    const std::vector<data::Value> clave{data::Value(dominio), data::Value(anio)};

    data::Recordset& impagas = Reabrir(program, "C_Deuda_Multa");
    impagas.SetFilter("Dominio = ? and Cuota >= 21 and anio = ?", clave);
    // Each source gives at least 21, so an empty one never lowers the result. With 22 the highest
    // owed, 24 the highest paid and none declared, the candidates are 23, 25 and 21, and the fine
    // gets 25.
    int proxima = Siguiente_Numero(impagas);

    data::Recordset& pagadas = Reabrir(program, "C_Pagos");
    pagadas.SetFilter("Dominio = ? and Cuota >= 21 and anio = ?", clave);
    proxima = std::max(proxima, Siguiente_Numero(pagadas));

    data::Recordset& declaradas = Reabrir(program, "C_DDJJ_Detalle");
    declaradas.SetFilter("Dominio = ? and Tipo_deuda = 'M' and Cuota >= 21 and anio = ?", clave);
    proxima = std::max(proxima, Siguiente_Numero(declaradas));

    // The search runs in `int` and is narrowed here, so the highest existing number may not exceed
    // 32766.
    return static_cast<std::int16_t>(proxima);
}

std::string Importe_en_Letras(basic::Currency importe) {
    const std::int64_t unidades = importe.Units();
    const std::int64_t pesos = unidades / basic::Currency::kScale;
    // Digits below the cent are cut off, not rounded, so a caller wanting rounding does it first.
    // With a scale of 10000, 150,50 is 1505000 units: 150 pesos, remainder 5000, divided by 100
    // gives 50 cents.
    const std::int64_t centavos = (unidades % basic::Currency::kScale) / 100;
    std::string letras = core::Numero_en_Letras(std::to_string(pesos));
    if (centavos != 0) {
        letras += " con " + core::Numero_en_Letras(std::to_string(centavos)) + " /100";
    }
    return letras;
}

namespace {

// The fine written and its printout's work table filled; the hourglass is the caller's.
Resultado_Multa Grabar(core::Program& program, const core::Momento& momento,
                       const std::string& dominio, bool nueva, basic::Date vencimiento,
                       const Datos_Impresion& persona, const std::string& Marca_generacion,
                       std::int16_t codMar, std::int16_t codMod, std::int16_t cuota,
                       std::int16_t anio) {
    Resultado_Multa resultado;
    const basic::Date hoy = momento.Fecha;

    // A reprint keeps the number and year it was given; for a new fine both are replaced below and
    // the arguments have no effect.
    Multa multa{dominio, anio, cuota, basic::Currency(0)};
    if (nueva) {
        multa.anio = static_cast<std::int16_t>(basic::Year(hoy));
        multa.cuota = Proxima_Cuota_Multa(program, dominio, multa.anio);
        const std::optional<basic::Currency> monto = Leer_Monto_Multa(program);
        if (!monto) {
            return resultado;
        }
        multa.importe = *monto;
    }

    // Looked up for reprints too, so an unknown make or model also stops a reprint, before its due
    // date is touched.
    const std::optional<Marca_Modelo> marcaModelo = Buscar_Marca_Modelo(program, codMar, codMod);
    if (!marcaModelo) {
        return resultado;
    }
    Datos_Impresion datos = persona;
    datos.marcaModelo = *marcaModelo;

    data::Recordset& multas = Reabrir(program, "C_Multas");
    if (!nueva) {
        // Besides checking that the fine exists, this makes it the current row for the amount read
        // below and for `Actualizar_Vencimiento`.
        if (!Filtrar_Multa(multas, dominio, cuota, anio)) {
            Fallar(program, "No se pudo encontrar la multa, en impresion de multas");
            return resultado;
        }
        // The printout carries the amount the fine was written with, in figures and in words.
        multa.importe = multas.Fields("Importe").AsCurrency();
    }

    En_Transaccion(program, [&] {
        if (nueva) {
            Grabar_Multa_Nueva(program, multas, multa, vencimiento, Marca_generacion, momento);
        } else {
            Actualizar_Vencimiento(multas, vencimiento);
        }
        Llenar_Tmp_Multa(program, multa, datos);
    });
    // Set only after the transaction call has returned, so every early return above reports the
    // fine as not written.
    resultado.grabada = true;
    return resultado;
}

// The printout of the work table; the hourglass is the caller's.
bool Imprimir(core::Program& program) {
    const core::WindowHandle ventana = core::Imprimir_Reporte(
        program,
        {.reporte = kReporteMulta, .titulo = kTituloMulta, .ventana = core::Ventana::Multa});
    // Pointer and vehicle filter are reset whether or not the preview opened; a window handle of 0
    // means it did not.
    core::Cursor_Normal(program);
    Limpiar_Filtro_Vehiculos(program);
    return ventana != 0;
}

} // namespace

Resultado_Multa Grabar_Multa(core::Program& program, const core::Momento& momento,
                             const std::string& dominio, bool nueva, basic::Date vencimiento,
                             std::int16_t codDoc, std::int32_t nroDoc, const std::string& nombre,
                             const std::string& nroMotor, std::int16_t modAnio,
                             const std::string& Marca_generacion, std::int16_t codMar,
                             std::int16_t codMod, std::int16_t cuota, std::int16_t anio) {
    core::Cursor_de_Espera espera(program);
    return Grabar(program, momento, dominio, nueva, vencimiento,
                  {{}, codDoc, nroDoc, nombre, nroMotor, modAnio}, Marca_generacion, codMar, codMod,
                  cuota, anio);
}

bool Imprimir_Multa(core::Program& program) {
    // Whatever row the work table holds is printed, so no other fine may be written between
    // `Grabar_Multa` and this call.
    core::Cursor_de_Espera espera(program);
    return Imprimir(program);
}

Resultado_Multa Generar_e_Imprimir_Multa(
    core::Program& program, const core::Momento& momento, const std::string& dominio, bool nueva,
    basic::Date vencimiento, std::int16_t codDoc, std::int32_t nroDoc, const std::string& nombre,
    const std::string& nroMotor, std::int16_t modAnio, const std::string& Marca_generacion,
    std::int16_t codMar, std::int16_t codMod, std::int16_t cuota, std::int16_t anio) {
    core::Cursor_de_Espera espera(program);
    Resultado_Multa resultado = Grabar(program, momento, dominio, nueva, vencimiento,
                                       {{}, codDoc, nroDoc, nombre, nroMotor, modAnio},
                                       Marca_generacion, codMar, codMod, cuota, anio);
    // Printing starts after the transaction. If it fails, `grabada` stays true while the result as
    // a whole converts to false, so a caller trying again should check `grabada` and ask for a
    // reprint: a second call with `nueva` would add another fine under the next number.
    if (resultado.grabada) {
        resultado.impresa = Imprimir(program);
    }
    return resultado;
}

} // namespace engine
