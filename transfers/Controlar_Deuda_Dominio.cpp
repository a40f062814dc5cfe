/*
 * Gathers what the office's records hold about a plate and its other plate, then turns those facts
 * into a yes or no, the messages and the verdict letter. Controlar_Deuda_Dominio has Reunir_Hechos
 * fill one Hechos, and the decision, the listing, the letter and the test for knowing nothing all
 * work from that struct. The steps keep a fixed order because later ones replace the result of
 * earlier ones: first the decision, then the question about a waiting request, last the debt-free
 * proof that outweighs unpaid instalments. Solicitud_Ofrecida_a_la_Baja repeats the same gathering
 * and asks nothing itself. Presentacion_Tardia and Multa_Impaga work apart from these facts.
 */
#include "transfers/Controlar_Deuda_Dominio.h"

#include "core/Calendario.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "platform/forms/Form.h"
#include "transfers/Lectura_de_Comandos.h"
#include "transfers/Solicitud_Deuda.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace transfers {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

constexpr const char* kSalto = "\r\n";
constexpr const char* kTituloNoCerrar = "No se puede cerrar el Trámite";

// What one run finds; every fact starts false, zero or empty.
struct Hechos {
    bool respuesta = false;            // an answer of the tax office on file, of any date
    std::int32_t remitoRespondido = 0; // the window's first remittance, when answered
    bool solicitudPendiente = false;
    std::int32_t remitoPendiente = 0;
    bool pagos = false;
    bool pagoNegado = false;
    bool libreDeuda = false;
    bool impagos = false;
    // Kept apart from impagos, which also covers unpaid vouchers: only unpaid instalments can be
    // outweighed by a debt-free proof at the end of the clearance.
    bool cuotasImpagas = false;
    // The lines of the listing of unpaid vouchers, group after group.
    std::vector<std::string> lineas;
};

// A null field reads as false, so a mark that was never filled in counts as not set.
bool Verdadero(data::Recordset& rs, const char* campo) {
    const data::Field f = rs[campo];
    return !f.IsNull() && f.AsBool();
}

// Payments since the window start: a lone one counts unless it pays a fine (or has no kind);
// two or more count whatever they pay. `negado`: of two or more, the first is marked refused.
void Contar_Pagos(data::Recordset& rs, const char* campoTipo, bool& pagos, bool& negado) {
    // The count is per recordset, not a sum over calls. The flags are only ever raised here, so a
    // second call adds to what the first one found and never takes it back.
    const long cantidad = rs.RecordCount();
    if (cantidad == 1) {
        rs.MoveFirst();
        const data::Field tipo = rs[campoTipo];
        if (!tipo.IsNull() && tipo.AsText() != "M") {
            pagos = true;
        }
    } else if (cantidad >= 2) {
        pagos = true;
        rs.MoveFirst();
        if (Verdadero(rs, "Negativa_Pago")) {
            negado = true;
        }
    }
}

Hechos Reunir_Hechos(core::Program& program, const std::string& dominio, const std::string& otro,
                     basic::Date inicio) {
    Hechos h;
    const data::Value d1(dominio);
    const data::Value d2(otro);
    const data::Value desde(inicio);

    // Any answer of the tax office for either plate.
    h.respuesta =
        !Filas(program, "C_Remitos_Respondidos", "Dominio = ? or Dominio = ?", {d1, d2}).Eof();

    // The first remittance issued in the window (the lowest number), when its answer is loaded.
    {
        // The rows are taken in whatever order they come, so the lowest number is kept by hand and
        // its answered state is kept with it. With 41 answered and 40 not, menor ends at 40 and
        // respondido at false, which gives 0; with 40 answered and 41 not, the result is 40.
        data::Recordset& rs = Filas(program, "C_Cab_Remitos_Solicitudes",
                                    "Fecha_Emision_Remito >= ? and Fecha_Emision_Remito <= ?",
                                    {desde, data::Value(core::Fecha_Hoy(program))});
        std::optional<std::int32_t> menor;
        bool respondido = false;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (rs["Nro_Remito"].IsNull()) {
                continue;
            }
            const std::int32_t nro = rs["Nro_Remito"].AsLong();
            if (!menor || nro < *menor) {
                menor = nro;
                respondido = !rs["Fecha_Proceso_Diskette"].IsNull();
            }
        }
        // Zero stands for no answered remittance. The search below then asks for numbers under 0,
        // so with positive remittance numbers it finds no waiting request.
        h.remitoRespondido = menor && respondido ? *menor : 0;
    }

    // A request still waiting in an earlier remittance, looked for only without an answer.
    if (!h.respuesta) {
        data::Recordset& rs =
            Filas(program, "C_Solicitudes_Deuda", "Nro_Remito < ? and (Dominio = ? or Dominio = ?)",
                  {data::Value(h.remitoRespondido), d1, d2});
        if (!rs.Eof()) {
            h.solicitudPendiente = true;
            // Only the first row found is named in the question to the clerk, even when several
            // requests wait.
            h.remitoPendiente = rs["Nro_Remito"].AsLong();
        }
    }

    // Payments taken, not yet declared and already declared.
    Contar_Pagos(Filas(program, "C_Pagos", "(Dominio = ? or Dominio = ?) and FechaPago >= ?",
                       {d1, d2, desde}),
                 "TipoPago", h.pagos, h.pagoNegado);
    // Declared payments count only when marked as collected. This call shares its two flags with
    // the one before, so either source is enough to set them.
    Contar_Pagos(Filas(program, "C_DDJJ_Detalle",
                       "(Dominio = ? or Dominio = ?) and FechaPago >= ? and Cobrado = true",
                       {d1, d2, desde}),
                 "Tipo_Deuda", h.pagos, h.pagoNegado);

    // Proofs that nothing is owed.
    h.libreDeuda =
        !Filas(program, "C_DDJJ_Detalle",
               "(Dominio = ? or Dominio = ?) and FechaVto >= ? and Importe = 0", {d1, d2, desde})
             .Eof() ||
        !Filas(program, "C_Remitos_Respondidos",
               "(Dominio = ? or Dominio = ?) and Inexistencia_Deuda = true and FechaVto >= ?",
               {d1, d2, desde})
             .Eof() ||
        !Filas(program, "C_Certificados",
               "(Dominio = ? or Dominio = ?) and Impuesto = 0 and Fecha_Vto >= ?", {d1, d2, desde})
             .Eof();

    // What is still unpaid, kept for the listing.
    for (data::Recordset& rs = Filas(program, "C_Deuda", "Dominio = ?", {d1}); !rs.Eof();
         rs.MoveNext()) {
        // Instalments are searched for the plate alone and with no date limit; the vouchers below
        // are searched for both plates and only from the window start on.
        h.cuotasImpagas = true;
        h.lineas.push_back(" - Cuota " + rs["Cuota"].AsText() + "/" + rs["anio"].AsText());
    }
    bool impagosFax = false;
    for (data::Recordset& rs = Filas(program, "C_Certificados",
                                     "(Dominio = ? or Dominio = ?) and Impuesto > 0 and "
                                     "Fecha_Vto >= ?",
                                     {d1, d2, desde});
         !rs.Eof(); rs.MoveNext()) {
        impagosFax = true;
        h.lineas.push_back(" - Cert. Nº " + rs["Nro_Certificado"].AsText());
    }
    for (data::Recordset& rs =
             Filas(program, "C_Can_planes", "(Dominio = ? or Dominio = ?) and Fecha_Vto >= ?",
                   {d1, d2, desde});
         !rs.Eof(); rs.MoveNext()) {
        impagosFax = true;
        h.lineas.push_back(" - Can.Plan. Resol. " + rs["Resolnro"].AsText() + " Año " +
                           rs["Resolanio"].AsText());
    }
    for (data::Recordset& rs = Filas(program, "C_Remitos_Respondidos",
                                     "(Dominio = ? or Dominio = ?) and Inexistencia_Deuda = false "
                                     "and FechaVto >= ?",
                                     {d1, d2, desde});
         !rs.Eof(); rs.MoveNext()) {
        impagosFax = true;
        const std::string tipo = rs["Tipo_Respuesta"].AsText();
        const std::string comprobante = rs["NroComprobante"].AsText();
        if (tipo == "P") {
            // For a plan cancellation the voucher number starts with the four digits of the year
            // and the resolution follows: "20010123" is listed as resolution 0123 of the year
            // 2001. A row whose type is neither "P" nor "C" still counts as unpaid but adds no
            // line, so impagos can be true with an empty listing.
            h.lineas.push_back(" - Can.Plan. Resol. " + basic::Mid(comprobante, 5, 100) + " Año " +
                               basic::Left(comprobante, 4));
        } else if (tipo == "C") {
            h.lineas.push_back(" - Cert. Nº " + comprobante);
        }
    }
    h.impagos = h.cuotasImpagas || impagosFax;
    return h;
}

void Caja_No_Cerrar(forms::Form& form, const std::string& texto) {
    form.MsgBox(texto, MsgBoxStyle::OKOnly | MsgBoxStyle::Critical, kTituloNoCerrar);
}

// The decision on the facts; true when the caller may go on.
bool Decidir(forms::Form& form, const Hechos& h, Llamador llamador) {
    // The tests run from the top and the first match decides, so each one can rely on the earlier
    // ones having failed. The single way to a true result is the second test: nothing unpaid, and
    // either a payment or a debt-free proof.
    if (h.respuesta && !h.pagos && !h.impagos && !h.libreDeuda) {
        Caja_No_Cerrar(form, std::string("Se ha solicitado el informe de deuda pero aún no se "
                                         "cumplen las 48 hs para ser respondido ") +
                                 kSalto +
                                 "Deberá cerrar el trámite cuando llegue la respuesta, o cargar "
                                 "un Certificado x Fax, o Cargar pagos");
        return false;
    }
    if (!h.impagos && (h.libreDeuda || h.pagos)) {
        return true;
    }
    if (h.pagos && h.impagos && !h.respuesta && !h.libreDeuda) {
        Caja_No_Cerrar(form, std::string("Si bien se han encontrado pagos, aún quedan alguno/s "
                                         "comprobantes impagos") +
                                 kSalto + "Ingrese el pago");
        return false;
    }
    // Payments are known to be absent here, since the same case with payments has just returned
    // with its own message.
    if (h.impagos && !h.respuesta && !h.libreDeuda) {
        Caja_No_Cerrar(form, std::string("Hay alguno/s comprobantes impagos") + kSalto +
                                 "Ingrese el pago");
        return false;
    }
    // Nothing is unpaid at this point, or the test above would have returned. A deregistration
    // gets no message here because the caller offers it the debt request instead.
    if (llamador == Llamador::Transferencia && !h.solicitudPendiente && !h.respuesta && !h.pagos &&
        !h.libreDeuda) {
        Caja_No_Cerrar(form,
                       "Debe solicitar el informe de la deuda a Rentas, o ingresar un pago x Fax");
    }
    // Refusals without a message of their own end here, such as unpaid vouchers beside an answer
    // or a debt-free proof. The listing, the question about the waiting request or the offer of a
    // debt request speaks for them afterwards.
    return false;
}

void Listar_Impagos(forms::Form& form, const Hechos& h) {
    std::string texto;
    for (const std::string& linea : h.lineas) {
        // The break goes before each line, so the first voucher falls under the heading and an
        // empty text means that no line was gathered.
        texto += kSalto + linea;
    }
    if (texto.empty()) {
        form.MsgBox("Hay impagos pero no se pueden listar", MsgBoxStyle::Critical, "Error");
    } else {
        form.MsgBox("Comprobante/s Impago/s:" + texto, MsgBoxStyle::Information);
    }
}

// Later tests overwrite earlier ones, so "N" wins over "P" and "P" over "L". A plate with both a
// debt-free proof and a payment, and nothing unpaid, gets "P"; if the first of its payments is
// marked refused, it gets "N", whatever is unpaid.
std::string Letra_Veredicto(const Hechos& h) {
    std::string letra;
    if (h.libreDeuda) {
        letra = "L";
    }
    if (h.pagos && !h.impagos) {
        letra = "P";
    }
    if (h.pagoNegado) {
        letra = "N";
    }
    return letra;
}

// Nothing at all is known of the plate's debt: no request waiting, no answer, no payment, no
// proof of no debt.
bool Nada_Sabido(const Hechos& h) {
    // Unpaid vouchers are left out on purpose of the test: a plate with an unpaid instalment and
    // no other record still counts as unknown, so a deregistration is told of the debt and also
    // offered the request.
    return !h.solicitudPendiente && !h.respuesta && !h.pagos && !h.libreDeuda;
}

} // namespace

bool Solicitud_Ofrecida_a_la_Baja(core::Program& program, const std::string& dominio,
                                  const std::string& otroDominio, basic::Date ancla) {
    // Uses the same facts, window and test as the clearance itself, so both give the same answer
    // as long as the records and the anchor are the same. Changing one without the other would
    // break that.
    return Nada_Sabido(
        Reunir_Hechos(program, dominio, otroDominio, Inicio_Ventana(program, ancla)));
}

basic::Date Inicio_Ventana(core::Program& program, basic::Date ancla) {
    // Each call steps back one working day. With no holidays and a free weekend, a Wednesday
    // anchor gives Monday, and a Monday anchor gives the Thursday before.
    return core::Anterior_Dia_Habil(program, core::Anterior_Dia_Habil(program, ancla));
}

Resultado_Control_Deuda Controlar_Deuda_Dominio(forms::Form& form, core::Program& program,
                                                const std::string& dominio,
                                                const std::string& otroDominio, basic::Date ancla,
                                                Llamador llamador, const char* solicitudNoGrabada) {
    Hechos h = Reunir_Hechos(program, dominio, otroDominio, Inicio_Ventana(program, ancla));
    if (llamador == Llamador::Baja) {
        // A refusal mark is weighed for a transfer only.
        h.pagoNegado = false;
    }

    Resultado_Control_Deuda resultado;
    // Decidir may already have shown a refusal when the question below is asked.
    resultado.continuar = Decidir(form, h, llamador);
    if (h.solicitudPendiente) {
        // The answer replaces the decision in both directions: Yes lets a refused operation go on,
        // and No stops one that was accepted. The second button is the default, so a hasty Enter
        // means No.
        resultado.continuar =
            form.MsgBox("Se ha solicitado un informe de deuda en el remito Nº " +
                            std::to_string(h.remitoPendiente) +
                            " y aún no ha sido cargado el disquette de respuesta" + kSalto +
                            " ¿Deséa continuar?",
                        MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                        "Remito aún no Respondido") == MsgBoxResult::Yes;
    }
    if (h.impagos) {
        Listar_Impagos(form, h);
    }
    // This comes last so that it has the final word. Unpaid vouchers other than instalments do not
    // qualify by themselves, and the decision on them stands.
    if (h.cuotasImpagas && h.libreDeuda) {
        form.MsgBox("Aunque se encontró deuda impaga, se encontró un comprobante <<Libre Deuda>> "
                    "que permite continuar con la operación.",
                    MsgBoxStyle::Information);
        resultado.continuar = true;
    }
    // The offer leaves continuar as it is, which is false here: with nothing known, neither the
    // decision nor the steps after it can have allowed the operation.
    if (llamador == Llamador::Baja && Nada_Sabido(h)) {
        crea_solicitud_deuda(form, program, {dominio, otroDominio, 'B', solicitudNoGrabada});
    }
    if (llamador == Llamador::Transferencia) {
        resultado.letra = Letra_Veredicto(h);
    }
    return resultado;
}

bool Presentacion_Tardia(basic::Date acto, basic::Date presentacion) {
    // Both sides drop the time of day, so only calendar days are compared. For an act of 1 March
    // the limit is 31 March: presented on the 31st it is in time, on 1 April it is late.
    return presentacion.DatePart() > basic::DateAdd("d", 30, acto.DatePart());
}

// Silent when the plate owes no fine. True means stop, the reverse of the clearance's continuar.
bool Multa_Impaga(forms::Form& form, core::Program& program, const std::string& dominio) {
    data::Recordset& multas = core::Reejecutar(program, "C_Deuda_Multa");
    multas.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (multas.Eof()) {
        return false;
    }
    form.MsgBox(kMultaImpaga, MsgBoxStyle::Critical);
    return true;
}

} // namespace transfers
