/*
 * Gathers a week's paid fee slips into provisional detail rows with a preview, works out the
 * deposit and its interest, and closes or discards the result. The steps meet in the database:
 * Recopilar_Tasas writes rows with Nro_Semana -1, then Cerrar_Rendicion_Tasas turns those rows
 * into the declaration or Descartar_Provisorias deletes them. Both pick the rows by -1 alone, so a
 * closing must follow its own gathering with no other in between. The gathered result must reach
 * the closing unchanged, because its slip list decides which payments are removed.
 */
#include "fees/Rendicion_Tasas.h"

#include "fees/Semana_Tasa.h"

#include "core/Accion.h"
#include "core/Calendario.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Reloj.h"
#include "engine/Intereses.h"
#include "engine/Transaccion.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <map>
#include <stdexcept>

namespace fees {

namespace {

using data::Value;

// The fields a detail row copies from its slip, or from the row it carries over.
constexpr const char* kCamposCopiados =
    "Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, Pactado, Imp_Pagado, Fecha_Pago, "
    "Fecha_otorgamiento, Nro_Recibo, Exento, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, "
    "Nro_Boleta_Tasa, Nro_sem_anio, CodDoc, NroDoc";

// A null amount counts as zero, so a row without a price or payment can still be summed and
// printed.
basic::Currency Monto(const Value& v) {
    return v.IsNull() ? basic::Currency(0) : v.AsCurrency();
}

data::Connection& Conexion(core::Program& p) {
    return p.DataEnvironment1().OpenConnection();
}

// The rows of the declaration `base` of the week, carried over as provisional rows with their own
// keys, numbers and amounts.
void Arrastrar_Declaracion(data::Connection& cn, const declarations::Semana& semana,
                           std::int16_t base) {
    // The copies keep their Nro_Detalle, which Agregar_Boletas continues from. Nro_Semana and
    // Nro_Boleta become -1 until the closing fills them in; the declaration's own rows stay
    // untouched until then, so a refused preview loses nothing.
    cn.Execute(std::string("INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, "
                           "Rectificativa, Nro_Detalle, Nro_Boleta, ") +
                   kCamposCopiados + ") SELECT -1, Fecha_Desde, Rectificativa, Nro_Detalle, -1, " +
                   kCamposCopiados +
                   " FROM Tasas_DDJJ_Detalle WHERE Nro_Semana = ? AND Fecha_Desde = ? AND "
                   "Rectificativa = ? ORDER BY Nro_Detalle",
               {Value(semana.numero), Value(semana.desde), Value(base)});
}

// The paid slips of the week's keys, in slip-number order, added after the carried rows.
std::vector<std::int32_t> Agregar_Boletas(data::Connection& cn,
                                          const declarations::Semana& semana) {
    const std::vector<std::string> claves = Claves_Semana(semana);
    // The query has two key placeholders. A week within one year has a single key, which is then
    // passed twice; claves[0] exists because Claves_Semana gives at least one key.
    const Value segunda = claves.size() > 1 ? Value(claves[1]) : Value(claves[0]);
    const data::QueryResult ultimo =
        cn.Query("SELECT MAX(Nro_Detalle) AS Ultimo FROM Tasas_DDJJ_Detalle WHERE Nro_Semana = -1");
    // MAX over no rows is null, which is the case of a first declaration: numbering then starts at
    // 1. With carried rows up to 7, the first slip added gets 8.
    std::int32_t detalle = ultimo.Get(0, "Ultimo").IsNull()
                               ? 0
                               : static_cast<std::int32_t>(ultimo.Get(0, "Ultimo").AsLong());
    // The key names the week by its number and a year only: the payment date must also fall
    // within the week, so that a slip of the same number a year away is left out.
    const data::QueryResult boletas =
        cn.Query("SELECT Nro_Boleta FROM Tasas_Pagos WHERE Nro_sem_anio IN (?, ?) AND "
                 "Pagado <> 0 AND Fecha_Pago >= ? AND Fecha_Pago < ? ORDER BY Nro_Boleta",
                 {Value(claves[0]), segunda, Value(semana.desde), Value(semana.Dia_Siguiente())});
    std::vector<std::int32_t> numeros;
    numeros.reserve(boletas.rows.size());
    for (const auto& fila : boletas.rows) {
        const auto numero = static_cast<std::int32_t>(fila[0].AsLong());
        // Nro_Boleta is the deposit slip's number here, hence -1 for now; the fee slip's own
        // number goes to Nro_Boleta_Tasa and, as text, to Nro_Recibo. The empty Fecha_Desde and
        // the rectification 0 only hold the place, since the closing overwrites both in every
        // provisional row.
        cn.Execute("INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                   "Nro_Detalle, Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, "
                   "Pactado, Imp_Pagado, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Exento, "
                   "Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Nro_Boleta_Tasa, "
                   "Nro_sem_anio, CodDoc, NroDoc) "
                   "SELECT -1, ?, 0, ?, -1, Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, "
                   "Pactado, Imp_a_Pagar, Fecha_Pago, Fecha_otorgamiento, CAST(Nro_Boleta AS "
                   "TEXT), Exento, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Nro_Boleta, "
                   "Nro_sem_anio, CodDoc, NroDoc FROM Tasas_Pagos WHERE Nro_Boleta = ?",
                   {Value(basic::Date()), Value(++detalle), Value(numero)});
        numeros.push_back(numero);
    }
    return numeros;
}

// "19 - 0KM Factura": the fee type and its short description ("?" for a type not in the table).
class Tipos_de_Acto {
public:
    explicit Tipos_de_Acto(core::Program& p) : p_(p) {}
    // Looks a type up once and keeps its text, so many rows of one type cost one lookup. The
    // reference returned stays valid while the object lives, because a std::map does not move its
    // entries when others are added.
    const std::string& Texto(int tasa) {
        auto it = textos_.find(tasa);
        if (it == textos_.end()) {
            it = textos_
                     .emplace(tasa,
                              std::to_string(tasa) + " - " + core::Descripcion_Tipo_Tasa(p_, tasa))
                     .first;
        }
        return it->second;
    }

private:
    core::Program& p_;
    std::map<int, std::string> textos_;
};

// One preview row per provisional row, in detail order; the count and the total of the rows.
void Llenar_Vista_Previa(core::Program& p, data::Connection& cn, Recopilacion_Tasas& r) {
    // The preview table holds one declaration at a time, so the previous one is cleared first.
    cn.Execute("delete from Vista_previa_DDJJ_sellos");
    const data::QueryResult filas =
        cn.Query("SELECT Fecha_otorgamiento, Tasa, Nro_Recibo, Dominio, ModAnio, Des_Mar_mod, "
                 "Pactado, Tasacion, Fecha_Pago, Imp_Pagado FROM Tasas_DDJJ_Detalle WHERE "
                 "Nro_Semana = -1 ORDER BY Nro_Detalle");
    Tipos_de_Acto tipos(p);
    std::int32_t orden = 0;
    for (std::size_t i = 0; i < filas.rows.size(); ++i) {
        const auto campo = [&](const char* nombre) -> const Value& { return filas.Get(i, nombre); };
        const basic::Currency importe = Monto(campo("Imp_Pagado"));
        // The total covers carried rows as well as new slips; Calcular_Importes later takes off
        // what was declared before.
        r.total += importe;
        // The order numbers run 1, 2, 3 without gaps, whatever Nro_Detalle holds. Interest is not
        // known at this point, so INTERES is '0' and TOTAL repeats the row's amount.
        cn.Execute("INSERT INTO Vista_previa_DDJJ_Sellos (NRO_DE_ORDEN, Sub_NRO, "
                   "FECHA_DE_OTORG_DEL, TIPO_DE_ACTO, NRO_DE_RECIBO, DOMINIO, MOD_ANIO, "
                   "MARCA_Y_MODELO, PRECIO_PACTADO_08, TASACION_DGR, FECHA_PAGO, IMPORTE, INTERES, "
                   "TOTAL) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?)",
                   {Value(++orden), campo("Fecha_otorgamiento"),
                    Value(tipos.Texto(static_cast<int>(campo("Tasa").AsLong()))),
                    campo("Nro_Recibo"), campo("Dominio"),
                    Value(basic::CStr(static_cast<int>(campo("ModAnio").AsLong()))),
                    campo("Des_Mar_mod"), Value(basic::CStr(Monto(campo("Pactado")))),
                    Value(basic::CStr(Monto(campo("Tasacion")))), campo("Fecha_Pago"),
                    Value(basic::Format(importe, "$ #####00.00")), Value(basic::CStr(importe))});
    }
    r.cantidad = orden;
}

} // namespace

std::vector<std::string> Claves_Semana(const declarations::Semana& semana) {
    return Claves_Semana(semana.numero, semana.desde, semana.hasta);
}

Recopilacion_Tasas Recopilar_Tasas(core::Program& p, const declarations::Semana& semana,
                                   std::optional<std::int16_t> base) {
    Recopilacion_Tasas r;
    r.vencimiento = core::Proximo_Dia_Habil(p, semana.hasta);
    // The order inside matters: old provisional rows go first or they would be declared again,
    // carried rows come before the slips because the slips are numbered after them, and the
    // preview comes last because it reads both.
    engine::En_Transaccion(p, [&] {
        data::Connection& cn = Conexion(p);
        cn.Execute("Delete from Tasas_DDJJ_Detalle where Nro_Semana = -1");
        if (base) {
            Arrastrar_Declaracion(cn, semana, *base);
        }
        r.boletas = Agregar_Boletas(cn, semana);
        Llenar_Vista_Previa(p, cn, r);
    });
    return r;
}

// A rectification deposits only the difference. With 500 gathered and 300 in otros, importe is
// 200, and interest is charged on those 200. A reference date equal to the due date still bears no
// interest.
Importes_Tasas Calcular_Importes(core::Program& p, const Recopilacion_Tasas& datos,
                                 basic::Currency otros, basic::Date fechaReferencia) {
    Importes_Tasas i;
    i.otros = otros;
    i.importe = datos.total - otros;
    i.intereses = fechaReferencia > datos.vencimiento
                      ? engine::Calcular_Intereses(p, datos.vencimiento, fechaReferencia, i.importe)
                      : basic::Currency(0);
    return i;
}

bool Cerrar_Rendicion_Tasas(core::Program& p, const declarations::Semana& semana,
                            const Recopilacion_Tasas& datos, std::optional<std::int16_t> base,
                            const Importes_Tasas& importes, basic::Date fechaReferencia) {
    // Several counter rows are caught before the action starts, so the message Prox_Nro_Boleta
    // shows does not hold a transaction open.
    if (Filas_Contador_Tasas(p) > 1) {
        Descartar_Provisorias(p);
        // Refused with the counter's own message; nothing is stored.
        (void)core::Prox_Nro_Boleta(p, core::codigo_parametro::kBoletaDepositoTasas, false);
        return false;
    }
    // The moment of the clerk's action, stamped with its rows in one commit.
    core::Accion accion(p);
    const basic::Date hora = accion.Hora();
    const Agente_Tasas agente = Datos_Agente_Tasas(p);
    // A first declaration is number 0 and the rectification of 0 is 1. The cast is needed because
    // the addition yields an int.
    const std::int16_t rectificativa = base ? static_cast<std::int16_t>(*base + 1) : 0;
    try {
        accion.Grabar([&] {
            const std::optional<std::int32_t> boleta =
                core::Prox_Nro_Boleta(p, core::codigo_parametro::kBoletaDepositoTasas, false);
            if (!boleta) {
                // Throwing is what undoes the transaction and reaches the cleanup below. A plain
                // return would only leave the lambda, and the function would go on to return true
                // with nothing stored.
                throw std::runtime_error("No se pudo numerar la boleta de depósito.");
            }
            data::Connection& cn = Conexion(p);
            // Carried rows still bear the base's rectification number and new ones an empty date,
            // so all the key fields are set again for both kinds. This must run before the base's
            // rows are deleted, while -1 still tells the two sets apart.
            cn.Execute(
                "UPDATE Tasas_DDJJ_Detalle SET Nro_Boleta = ?, Nro_Semana = ?, "
                "Fecha_Desde = ?, Rectificativa = ? WHERE Nro_Semana = -1",
                {Value(*boleta), Value(semana.numero), Value(semana.desde), Value(rectificativa)});
            // Cant_Pagos counts all the rows, carried ones included, while Importe_Recaudado holds
            // only this deposit and Otros_Pagos the earlier ones. The due date is stored as
            // Fecha_Pago too, and the reference date as the generation date.
            cn.Execute("INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, "
                       "Fecha_Hasta, Nro_Boleta, NroAgTasa, Cant_Pagos, Importe_Recaudado, "
                       "Marca_Cerrada, Otros_Pagos, Intereses, Fecha_Vto, Fecha_Pago, "
                       "Cant_no_Cobradas, Fecha_Generacion, Hora_Generacion) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, ?, ?)",
                       {Value(semana.numero), Value(semana.desde), Value(rectificativa),
                        Value(semana.hasta), Value(*boleta), agente.nroAgTasas,
                        Value(datos.cantidad), Value(importes.importe), Value(importes.otros),
                        Value(importes.intereses), Value(datos.vencimiento),
                        Value(datos.vencimiento), Value(fechaReferencia), Value(hora)});
            // Deletes by the gathered list instead of repeating the query, so a slip paid after
            // the gathering stays in Tasas_Pagos and can enter a later rectification.
            for (const std::int32_t numero : datos.boletas) {
                cn.Execute("DELETE FROM Tasas_Pagos WHERE Nro_Boleta = ?", {Value(numero)});
            }
            // The new declaration now holds copies of these rows, so keeping the base's would
            // count each payment twice. Only the detail goes; the base's header is left in place.
            if (base) {
                cn.Execute("DELETE FROM Tasas_DDJJ_Detalle WHERE Nro_Semana = ? AND "
                           "Fecha_Desde = ? AND Rectificativa = ?",
                           {Value(semana.numero), Value(semana.desde), Value(*base)});
            }
        });
    } catch (...) {
        // The gathering was committed in its own transaction, so rolling back the closing brings
        // its rows back as provisional. They are removed here before the error goes on.
        Descartar_Provisorias(p);
        throw;
    }
    return true;
}

void Descartar_Provisorias(core::Program& p) {
    Conexion(p).Execute("Delete from Tasas_DDJJ_Detalle where Nro_Semana = -1");
}

long Filas_Contador_Tasas(core::Program& p) {
    // COUNT returns a row even when nothing matches, so reading row 0 needs no check.
    const data::QueryResult r =
        Conexion(p).Query("SELECT COUNT(*) AS Filas FROM Parametros WHERE CodParametro = ?",
                          {Value(static_cast<int>(core::codigo_parametro::kBoletaDepositoTasas))});
    return static_cast<long>(r.Get(0, "Filas").AsLong());
}

Agente_Tasas Datos_Agente_Tasas(core::Program& p) {
    data::Recordset& registro = p.DataEnvironment1().rs("C_Registro");
    // The query is run only if its recordset is closed; otherwise the current record is used as it
    // stands. With no current record the caller gets default-constructed values, not an error.
    if (!registro.IsOpen()) {
        core::Reejecutar(p, "C_Registro");
    }
    if (registro.Bof() || registro.Eof()) {
        return {};
    }
    return {registro["NroAgTasas"].Get(), registro["NroAgVehiculos"].Get(),
            registro["CodDoc"].Get(), registro["NroDoc"].Get()};
}

} // namespace fees
