/*
 * Deletes a transfer in progress and, when its row says it was fined, takes the fine out of the
 * debt with it. Eliminar_Transferencia first identifies the fine through
 * Multa_de_la_Transferencia, which accepts a candidate only if Es_la_Ultima_Multa finds no later
 * one. It then deletes the row and the co-owners and calls Retirar inside a single Grabar. The key
 * found beforehand is what the caller gets back and can hand to Aviso_Multa_Retirada for the
 * message.
 */
#include "transfers/Eliminar_Transferencia.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "engine/Multa.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "registry/Diario_Deuda.h"

namespace transfers {

namespace {

// A null mark reads as not fined, and then no fine is looked for.
bool Multada(data::Recordset& fila) {
    return !fila["Multa_generada"].IsNull() && fila["Multa_generada"].AsBool();
}

// No fine of the plate is numbered after this one, owed, paid or declared, up to this year.
bool Es_la_Ultima_Multa(core::Program& program, const std::string& dominio,
                        const Clave_Multa& multa, basic::Date hoy) {
    // The next free number must follow this fine directly. For fine 52 of 2022, checked in 2024,
    // the next of 2022 must be 53, and 2023 and 2024 must both still be at kPrimeraMulta.
    if (engine::Proxima_Cuota_Multa(program, dominio, multa.anio) != multa.cuota + 1) {
        return false;
    }
    // For a fine of the current year the loop has nothing to check.
    for (int anio = multa.anio + 1; anio <= basic::Year(hoy); ++anio) {
        if (engine::Proxima_Cuota_Multa(program, dominio, static_cast<std::int16_t>(anio)) !=
            engine::kPrimeraMulta) {
            return false;
        }
    }
    return true;
}

// The fine leaves the debt, logged as withdrawn with the action's moment.
void Retirar(core::Program& program, const std::string& dominio, const Clave_Multa& multa,
             basic::Date fecha, basic::Date hora) {
    const data::Value placa(dominio);
    data::Recordset& multas = core::Reejecutar(program, "C_Multas");
    multas.SetFilter("Dominio = ? and Anio = ? and Cuota = ? and Marca_generacion = ?",
                     {placa, data::Value(multa.anio), data::Value(multa.cuota), data::Value("T")});
    // Without a matching row nothing is logged or deleted.
    if (multas.Eof()) {
        return;
    }
    data::Recordset& diario = core::Reejecutar(program, "C_Operaciones_Deuda");
    diario.SetFilter("Dominio = ?", {placa});
    // The copy to the journal comes before the delete because it reads the current row of multas.
    registry::Copiar_Deuda(diario, multas, fecha, hora, "B");
    multas.Delete();
}

} // namespace

std::optional<Clave_Multa> Multa_de_la_Transferencia(core::Program& program,
                                                     const std::string& dominio, basic::Date hoy) {
    // Numbers from kPrimeraMulta up are fines, which keeps ordinary instalments out. The
    // descending order with LIMIT 1 picks the latest year first and then its highest number.
    const data::QueryResult ultima = program.DataEnvironment1().OpenConnection().Query(
        "SELECT Anio, Cuota FROM RNADeuda WHERE Dominio = ? AND Cuota >= ? AND "
        "Marca_generacion = 'T' ORDER BY Anio DESC, Cuota DESC LIMIT 1",
        {data::Value(dominio), data::Value(engine::kPrimeraMulta)});
    if (ultima.Empty()) {
        return std::nullopt;
    }
    const Clave_Multa multa{static_cast<std::int16_t>(ultima.Get(0, "Anio").AsLong()),
                            static_cast<std::int16_t>(ultima.Get(0, "Cuota").AsLong())};
    if (!Es_la_Ultima_Multa(program, dominio, multa, hoy)) {
        return std::nullopt;
    }
    return multa;
}

std::optional<Clave_Multa> Eliminar_Transferencia(core::Program& program, core::Accion& accion,
                                                  data::Recordset& fila,
                                                  const std::string& dominio) {
    // Looked for before anything is written: what the row says of its fine.
    const std::optional<Clave_Multa> multa =
        Multada(fila) ? Multa_de_la_Transferencia(program, dominio, accion.Fecha()) : std::nullopt;
    // The row, the co-owners and the fine are written in one Grabar, so the transfer does not
    // leave while its fine stays behind.
    accion.Grabar([&] {
        fila.Delete();
        program.DataEnvironment1().OpenConnection().Execute(
            "DELETE FROM Condominos_transferencias WHERE Dominio = ?", {data::Value(dominio)});
        if (multa) {
            Retirar(program, dominio, *multa, accion.Fecha(), accion.Hora());
        }
    });
    return multa;
}

std::string Aviso_Multa_Retirada(const Clave_Multa& multa) {
    return "Se retiró también la multa Nº " + std::to_string(multa.cuota) + "/" +
           std::to_string(multa.anio) +
           " que había generado esta transferencia. Si el contribuyente ya tiene la boleta "
           "impresa, infórmele que quedó sin efecto.";
}

} // namespace transfers
