/*
 * Turns a recorded payment back into the item it settled. Revertir_Pago finds the row through
 * Buscar_Pago, reads the first letter of its origin and picks the builder that writes the matching
 * row, while Reconstruir_y_Eliminar puts that write and the deletion in one transaction. The
 * builders copy their fields straight from the C_Pagos recordset, so it must stay on the found row
 * until Delete. They reopen other recordsets for their own use, but not C_Pagos.
 */
#include "engine/Revertir_Pago.h"

#include "engine/Comandos.h"
#include "engine/Multa.h"
#include "engine/Transaccion.h"
#include "platform/basic/Text.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace engine {

namespace {

constexpr const char* kTitulo = "Deshacer pago";
constexpr int kDiasSegundoVencimiento = 14;
// Cancelacion_Plan joins year and number into one receipt number and A_Cancelacion_Plan cuts it
// again after this many digits, so both rely on a four-digit year.
constexpr int kLargoAnioResolucion = 4;
// Longer than any remainder after the year: the 64-bit receipt number of a search has at most 19
// digits.
constexpr int kLargoNroResolucion = 20;
constexpr int kLargoNroRemito = 10;

// The search of the payment: a filter with placeholders and its values.
struct Busqueda {
    std::string filtro;
    // One value for each "?" of the filter, in the same order.
    std::vector<data::Value> valores;
};

// Each condition is appended together with its value, which keeps placeholders and values in step.
// Year 2004 and instalment 3 give "Dominio = ? and Anio = ? and Cuota = ?" with three values. A
// field left empty adds no condition, so the fewer fields are set, the more payments match.
Busqueda Busqueda_de(const Pago_a_Deshacer& pago) {
    Busqueda b{"Dominio = ?", {data::Value(basic::Trim(pago.dominio))}};
    if (pago.anio) {
        b.filtro += " and Anio = ?";
        b.valores.emplace_back(*pago.anio);
    }
    if (pago.nroComprobante) {
        b.filtro += " and NroComprobante = ?";
        b.valores.emplace_back(static_cast<long long>(*pago.nroComprobante));
    }
    if (pago.cuota) {
        b.filtro += " and Cuota = ?";
        b.valores.emplace_back(*pago.cuota);
    }
    return b;
}

void Informar(core::Program& program, bool sin_mensajes, const char* texto) {
    if (!sin_mensajes) {
        program.Host().MsgBox(texto, forms::MsgBoxStyle::Information, kTitulo);
    }
}

// Goes straight to MsgBox instead of through Informar, so sin_mensajes does not silence it.
void Error_de_Origen(core::Program& program, const Pago_a_Deshacer& pago,
                     const std::string& origen) {
    program.Host().MsgBox("error en el origen del pago: " + pago.Descripcion() +
                              " origen: " + origen,
                          forms::MsgBoxStyle::Critical);
}

// The second due date of a rebuilt instalment: the calendar's when the payment's due date is the
// calendar's first one; otherwise (a registration's first instalment, a year the calendar does
// not hold) 14 days after the payment's due date.
data::Value Segundo_Vencimiento(core::Program& program, const data::Field& fechaVto, int anio,
                                int cuota) {
    // A payment without a due date gives a null second date, as there is nothing to compare or
    // count from.
    if (fechaVto.IsNull()) {
        return data::Value::Null();
    }
    const basic::Date vto = fechaVto.AsDate();
    data::Recordset& calendario = Reabrir(program, "C_Vencimient");
    calendario.SetFilter("Cuota = ? and anio = ?", {data::Value(cuota), data::Value(anio)});
    // The calendar's second date is used only when its first one equals the payment's; a payment
    // due on 10 March where the calendar says 5 March falls through and gets 24 March.
    if (!calendario.Eof() && calendario.Fields("Fecha1erVto").AsDate() == vto) {
        return calendario.Fields("Fecha2doVto").Get();
    }
    return data::Value(basic::DateAdd(basic::Interval::Day, kDiasSegundoVencimiento, vto));
}

// Must run while the payment row is still current. Only the tax goes back as the amount; interest
// paid is not carried over, which is why the clerk is told to reprint the receipt.
void A_Deuda(core::Program& program, data::Recordset& pago, basic::Date hoy) {
    const int anio = pago.Fields("anio").AsInteger();
    const int cuota = pago.Fields("Cuota").AsInteger();
    // Numbers from kPrimeraMulta up are fines and get no second due date; the calendar is
    // consulted for instalments only.
    const data::Value vto2 =
        cuota < kPrimeraMulta ? Segundo_Vencimiento(program, pago.Fields("FechaVto"), anio, cuota)
                              : data::Value::Null();
    data::Recordset& deuda = Reabrir(program, "C_Deuda");
    deuda.AddNew();
    deuda.Fields("Dominio").Set(pago.Fields("Dominio").Get());
    deuda.Fields("Anio").Set(anio);
    deuda.Fields("Cuota").Set(cuota);
    deuda.Fields("Importe").Set(pago.Fields("Impuesto").Get());
    deuda.Fields("FechaVto1").Set(pago.Fields("FechaVto").Get());
    deuda.Fields("FechaVto2").Set(vto2);
    deuda.Fields("Marca_generacion").Set("A");
    deuda.Fields("FechaPago").Set(pago.Fields("FechaPago").Get());
    deuda.Fields("Fecha_Generacion").Set(hoy);
    deuda.Update();
}

// The payment's receipt number becomes the certificate number, the reverse of how
// Pago_a_Deshacer::Certificado searches for it.
void A_Certificado(core::Program& program, data::Recordset& pago) {
    data::Recordset& certificados = Reabrir(program, "C_Certificados");
    certificados.AddNew();
    certificados.Fields("Nro_Certificado").Set(pago.Fields("NroComprobante").Get());
    certificados.Fields("Dominio").Set(pago.Fields("Dominio").Get());
    // The range of years and instalments is not taken from the payment; it starts at 0, and the
    // notice shown afterwards tells the clerk that some data must be entered.
    for (const char* campo : {"Anio_desde", "Anio_hasta", "Cuota_Desde", "Cuota_hasta"}) {
        certificados.Fields(campo).Set(0);
    }
    certificados.Fields("Impuesto").Set(pago.Fields("Impuesto").Get());
    certificados.Fields("interes").Set(pago.Fields("Interes_fuera_termino").Get());
    certificados.Fields("Fecha_vto").Set(pago.Fields("FechaVto").Get());
    certificados.Update();
}

// A whole number written in decimal digits; 0 for an empty text.
std::int64_t Numero(std::string_view digitos) {
    std::int64_t n = 0;
    // The result of from_chars is not checked: text that does not start with a number, or one too
    // large for 64 bits, leaves n at 0.
    std::from_chars(digitos.data(), digitos.data() + digitos.size(), n);
    return n;
}

// Splits the receipt number back into the resolution: 2004123 gives year 2004 and number 123. The
// holder's document, name and the year and instalment range get placeholder values, to be
// completed by the clerk.
void A_Cancelacion_Plan(core::Program& program, data::Recordset& pago) {
    const std::string comprobante = pago.Fields("NroComprobante").AsText();
    data::Recordset& planes = Reabrir(program, "C_Can_planes");
    planes.AddNew();
    planes.Fields("Resolanio")
        .Set(static_cast<long long>(Numero(basic::Left(comprobante, kLargoAnioResolucion))));
    // Mid counts from 1, so the number starts at position 5, just after the four digits of the
    // year.
    planes.Fields("Resolnro")
        .Set(static_cast<long long>(
            Numero(basic::Mid(comprobante, kLargoAnioResolucion + 1, kLargoNroResolucion))));
    planes.Fields("Dominio").Set(pago.Fields("Dominio").Get());
    planes.Fields("Cuota").Set(pago.Fields("Cuota").Get());
    planes.Fields("CodDoc").Set(0);
    planes.Fields("NroDoc").Set(0);
    planes.Fields("nombre").Set(" ");
    for (const char* campo : {"Año1", "Año2", "Cuota1", "Cuota2"}) {
        planes.Fields(campo).Set(0);
    }
    planes.Fields("Importe").Set(pago.Fields("Impuesto").Get());
    planes.Fields("Interes_fuera_termino").Set(pago.Fields("Interes_fuera_termino").Get());
    planes.Fields("Fecha_vto").Set(pago.Fields("FechaVto").Get());
    planes.Fields("Fecha_Pago").Set(pago.Fields("FechaPago").Get());
    planes.Fields("Interes_Financiacion").Set(pago.Fields("Interes_Plan_Cuotas").Get());
    planes.Update();
}

// The remittance number after the "R" of the origin; nothing when it is not a number.
std::optional<std::int32_t> Nro_Remito(const std::string& origen) {
    // Skips the letter: "R 45" gives "45". The trim is needed because from_chars does not skip
    // leading blanks.
    const std::string texto = basic::Trim(basic::Mid(origen, 2, kLargoNroRemito));
    std::int32_t nro = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), nro);
    // The whole text must be consumed, so "R12x" is refused rather than read as 12; a number
    // beyond 32 bits is refused too.
    if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size()) {
        return std::nullopt;
    }
    return nro;
}

// The answer comes back after the remittance's last one: one more than its highest order number
// (1 when the remittance has none left).
void A_Remito(core::Program& program, data::Recordset& pago, std::int32_t nroRemito) {
    data::Recordset& respuestas = Reabrir(program, "C_Remitos_Respondidos");
    respuestas.SetFilter("Nro_Remito = ?", {data::Value(nroRemito)});
    int mayor = 0;
    for (; !respuestas.Eof(); respuestas.MoveNext()) {
        const data::Field orden = respuestas.Fields("nro_orden");
        // Answers without an order number do not count towards the highest one.
        if (!orden.IsNull()) {
            mayor = std::max<int>(mayor, orden.AsInteger());
        }
    }
    respuestas.AddNew();
    respuestas.Fields("Nro_Remito").Set(nroRemito);
    // With answers 1, 2 and 5 left the new one gets 6; gaps are not filled.
    respuestas.Fields("nro_orden").Set(static_cast<std::int16_t>(mayor + 1));
    respuestas.Fields("Tipo_Respuesta").Set(pago.Fields("TipoPago").Get());
    respuestas.Fields("NroComprobante").Set(pago.Fields("NroComprobante").Get());
    respuestas.Fields("Dominio").Set(pago.Fields("Dominio").Get());
    respuestas.Fields("FechaVto").Set(pago.Fields("FechaVto").Get());
    respuestas.Fields("Impuesto").Set(pago.Fields("Impuesto").Get());
    respuestas.Fields("Interes_Plan_Cuotas").Set(pago.Fields("Interes_Plan_Cuotas").Get());
    respuestas.Fields("Interes_fuera_termino").Set(pago.Fields("Interes_fuera_termino").Get());
    respuestas.Fields("Inexistencia_Deuda").Set(false);
    respuestas.Fields("Cuota").Set(pago.Fields("Cuota").Get());
    respuestas.Update();
}

// The rebuilt item is saved before the payment row is deleted, both in one transaction.
template <class Reconstruir>
void Reconstruir_y_Eliminar(core::Program& program, data::Recordset& pago,
                            Reconstruir reconstruir) {
    // The builder reads the payment's fields, so it has to run before Delete. If it throws, Delete
    // is not reached and the transaction rolls back what was written.
    En_Transaccion(program, [&] {
        reconstruir();
        pago.Delete();
    });
}

} // namespace

Pago_a_Deshacer Pago_a_Deshacer::Cuota_o_Multa(std::string dominio, std::int16_t anio,
                                               std::int16_t cuota) {
    return {std::move(dominio), anio, cuota, std::nullopt};
}

// Year and instalment stay empty, so the search goes by plate and certificate number alone.
Pago_a_Deshacer Pago_a_Deshacer::Certificado(std::string dominio, std::int64_t nroCertificado) {
    return {std::move(dominio), std::nullopt, std::nullopt, nroCertificado};
}

// No year condition is set: the resolution's year is part of the receipt number, not the payment's
// Anio.
Pago_a_Deshacer Pago_a_Deshacer::Cancelacion_Plan(std::string dominio, std::int16_t resolAnio,
                                                  std::int32_t resolNro, std::int16_t cuota) {
    const std::string digitos = std::to_string(resolAnio) + std::to_string(resolNro);
    return {std::move(dominio), std::nullopt, cuota, Numero(digitos)};
}

// Follows the order of conditions in Busqueda_de but writes the values into the text; it is meant
// for messages and is not used to search.
std::string Pago_a_Deshacer::Descripcion() const {
    std::string texto = "Dominio = '" + basic::Trim(dominio) + "'";
    if (anio) {
        texto += " and Anio = " + std::to_string(*anio);
    }
    if (nroComprobante) {
        texto += " and NroComprobante = " + std::to_string(*nroComprobante);
    }
    if (cuota) {
        // The undo form writes the code of a plan cancellation as "cuota", in lower case.
        texto += (nroComprobante ? " and cuota = " : " and Cuota = ") + std::to_string(*cuota);
    }
    return texto;
}

data::Recordset& Buscar_Pago(core::Program& program, const Pago_a_Deshacer& buscado) {
    data::Recordset& pago = Reabrir(program, "C_Pagos");
    const Busqueda busqueda = Busqueda_de(buscado);
    pago.SetFilter(busqueda.filtro, busqueda.valores);
    return pago;
}

bool Revertir_Pago(core::Program& program, basic::Date hoy, const Pago_a_Deshacer& buscado,
                   const std::string& origen, bool sin_mensajes) {
    // A reference to the shared recordset, not a copy of the row: moving or reopening it before
    // Delete would change which payment is undone.
    data::Recordset& pago = Buscar_Pago(program, buscado);
    if (pago.Eof()) {
        program.Host().MsgBox("no se encotro pago a deshacer", forms::MsgBoxStyle::Critical);
        return false;
    }

    const std::string origenPago = pago.Fields("origen").AsText();
    // substr on an empty origin gives an empty letter, which matches no branch and ends in the
    // error. The comparison is case-sensitive, so "d" is not "D".
    const std::string letra = origenPago.substr(0, 1);
    if (letra == "A") {
        Informar(program, sin_mensajes,
                 "El pago fue ingresado desde un original, se eliminará el pago");
        // Nothing is rebuilt here, so the deletion is the only write.
        En_Transaccion(program, [&] { pago.Delete(); });
    } else if (letra == "D") {
        // Read before the transaction because the row is gone once it ends.
        const bool esCuota = pago.Fields("Cuota").AsInteger() < kPrimeraMulta;
        Reconstruir_y_Eliminar(program, pago, [&] { A_Deuda(program, pago, hoy); });
        // The notice is about recalculating interest on an instalment; a fine goes back to the
        // debt without one.
        if (esCuota) {
            Informar(program, sin_mensajes,
                     "El pago fue convertido en deuda. Deberá Reimprimir el Recibo a fin de "
                     "recalcular los intereses");
        }
    } else if (letra == "C") {
        Reconstruir_y_Eliminar(program, pago, [&] { A_Certificado(program, pago); });
        Informar(program, sin_mensajes,
                 "El pago fue convertido en un certificado ingresado por fax. Deberá ingresar "
                 "algunos datos");
    } else if (letra == "P") {
        Reconstruir_y_Eliminar(program, pago, [&] { A_Cancelacion_Plan(program, pago); });
        Informar(program, sin_mensajes,
                 "El pago fue convertido en una Cancelacion de Planes ingresada por fax. Deberá "
                 "ingresar algunos datos");
    } else if (const std::optional<std::int32_t> remito =
                   letra == "R" ? Nro_Remito(origenPago) : std::nullopt) {
        Reconstruir_y_Eliminar(program, pago, [&] { A_Remito(program, pago, *remito); });
        Informar(program, sin_mensajes,
                 "El pago fue convertido en un comprobante respondido x Remito");
    } else {
        // Reached by an unknown letter and also by "R" when Nro_Remito finds no number. No
        // transaction has been opened at this point, so the payment is untouched.
        Error_de_Origen(program, buscado, origen);
        return false;
    }
    return true;
}

} // namespace engine
