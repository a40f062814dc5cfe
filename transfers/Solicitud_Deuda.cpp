/*
 * Offers, stores and looks up debt requests for a plate. crea_solicitud_deuda first searches for a
 * request still waiting, then asks the clerk, then stores through Agregar; each way out has its
 * own result, so a caller can tell a refusal from a failed store. The other two functions serve a
 * change to a transfer: the date that Presentacion_Guardada reads can be passed to
 * Ofrecer_Solicitud_al_Modificar, which decides whether an offer is due. Nothing is kept here
 * between calls.
 */
#include "transfers/Solicitud_Deuda.h"

#include "core/Program.h"
#include "platform/data/Connection.h"
#include "platform/forms/Form.h"
#include "remittances/Remitos.h"
#include "transfers/Controlar_Deuda_Dominio.h"

#include <algorithm>
#include <exception>
#include <string>

namespace transfers {

namespace {

using forms::MsgBoxStyle;

constexpr const char* kTitulo = "Solicitud de deuda";

// The marker for "no other plate" becomes an empty string, so the search is not given the marker
// as if it were a plate. Other text, empty included, passes unchanged.
std::string Otro_Dominio(const std::string& otro) {
    return otro == kSinOtroDominio ? std::string() : otro;
}

// The request stored, or nothing when it could not be (the clerk has been told why).
std::optional<remittances::Lugar_Solicitud> Agregar(forms::Form& form, core::Program& program,
                                                    const Pedido_Solicitud& pedido) {
    remittances::Solicitud_Deuda solicitud;
    solicitud.Dominio = pedido.dominio;
    solicitud.Tipo_Solicitud = pedido.tipo;
    solicitud.Inexistencia_Deuda = true;
    try {
        const std::optional<remittances::Lugar_Solicitud> lugar =
            remittances::Agregar_Solicitud_Remito_de_Hoy(program, solicitud);
        if (!lugar) {
            // The counter's message has been shown; the request is not stored.
            form.MsgBox(pedido.noGrabada, MsgBoxStyle::Critical, kTitulo);
        }
        return lugar;
    } catch (const std::exception& error) {
        // An exception ends here as an empty result, the same as a store that gave no place, so
        // the caller has a single failure to test. noGrabada must not be null, since a std::string
        // is built from it.
        form.MsgBox(std::string(pedido.noGrabada) + "\r\n" + error.what(), MsgBoxStyle::Critical,
                    kTitulo);
        return std::nullopt;
    }
}

} // namespace

Resultado_Solicitud crea_solicitud_deuda(forms::Form& form, core::Program& program,
                                         const Pedido_Solicitud& pedido) {
    if (const std::optional<remittances::Cabecera_Remito> espera = remittances::Remito_en_Espera(
            program, pedido.dominio, Otro_Dominio(pedido.otroDominio))) {
        form.MsgBox("Este Vehículo ya tiene una solicitud de deuda en el " +
                        remittances::Nombre_Remito(*espera) +
                        ", que aún no fue respondido. No se agrega otra.",
                    MsgBoxStyle::OKOnly | MsgBoxStyle::Information, kTitulo);
        return Resultado_Solicitud::En_Espera;
    }
    // Whether today's remittance is open or already printed, the request goes into a remittance
    // dated today, so the clerk is always asked the today question.
    const auto respuesta = form.MsgBox(
        "¿Deséa crear una solicitud de deuda (que se agrega al remito de hoy) para este Vehículo?",
        MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton1, kTitulo);
    // Any answer but Yes counts as a refusal, and nothing has been stored by then.
    if (respuesta != forms::MsgBoxResult::Yes) {
        return Resultado_Solicitud::Rechazada;
    }
    const std::optional<remittances::Lugar_Solicitud> lugar = Agregar(form, program, pedido);
    if (!lugar) {
        return Resultado_Solicitud::No_Grabada;
    }
    // The store gives back only a number, so the header is read to name the remittance. The
    // request is already stored: if no header is found, the message falls back to the number, as
    // in "remito Nº 57", and the result is still Agregada.
    const std::optional<remittances::Cabecera_Remito> remito =
        remittances::Buscar_Remito(program, lugar->Nro_Remito);
    form.MsgBox("La solicitud de deuda se agregó al " +
                    (remito ? remittances::Nombre_Remito(*remito)
                            : "remito Nº " + std::to_string(lugar->Nro_Remito)) +
                    ".",
                MsgBoxStyle::OKOnly | MsgBoxStyle::Information, kTitulo);
    return Resultado_Solicitud::Agregada;
}

std::optional<basic::Date> Presentacion_Guardada(core::Program& program,
                                                 const std::string& dominio) {
    const data::QueryResult fila = program.DataEnvironment1().OpenConnection().Query(
        "SELECT Fecha_Presentacion FROM Transferencias_en_tramite WHERE Dominio = ?",
        {data::Value(dominio)});
    // A missing row and a null date both give nothing. Empty is tested first because row 0 can be
    // read only when there is one.
    if (fila.Empty() || fila.Get(0, "Fecha_Presentacion").IsNull()) {
        return std::nullopt;
    }
    return fila.Get(0, "Fecha_Presentacion").AsDate();
}

bool Ofrecer_Solicitud_al_Modificar(core::Program& program, const std::string& dominio,
                                    const std::optional<basic::Date>& guardada,
                                    const std::optional<basic::Date>& tecleada, basic::Date hoy) {
    // With 10 March stored and 15 March typed, the search starts on 10 March, so a request in a
    // remittance of 12 March is found and no offer is made. Starting from the typed date would
    // miss it.
    basic::Date desde = hoy;
    if (guardada && tecleada) {
        desde = std::min(guardada->DatePart(), tecleada->DatePart());
    } else if (guardada || tecleada) {
        desde = guardada ? *guardada : *tecleada;
    }
    // One matching row is enough to decide, hence LIMIT 1; an empty result means the offer is
    // made. The bound is inclusive, and DatePart drops any time of day so that a remittance dated
    // on the first day counts.
    return program.DataEnvironment1()
        .OpenConnection()
        .Query("SELECT 1 FROM Solicitudes_Deuda INNER JOIN Cab_Remitos_Solicitudes ON "
               "Cab_Remitos_Solicitudes.Nro_Remito = Solicitudes_Deuda.Nro_Remito "
               "WHERE Solicitudes_Deuda.Dominio = ? AND "
               "Cab_Remitos_Solicitudes.Fecha_Emision_Remito >= ? LIMIT 1",
               {data::Value(dominio), data::Value(desde.DatePart())})
        .Empty();
}

} // namespace transfers
