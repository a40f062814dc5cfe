/*
 * Carries the common course of the screens that take payment of a voucher. A search looks among
 * the faxes, then among the answers, and otherwise asks about an original; what it finds is shown
 * locked, while an original is typed in. Accepting removes the source found and adds the payment
 * in one transaction, then returns to the search. `Comprobante_Encontrado`, `Desde_Remito`,
 * `respuesta_` and `encontrados_` carry the outcome of the search to the acceptance, so they must
 * agree with what is on screen.
 */
#include "collection/Pago_de_Comprobante.h"

#include "collection/Comprobantes.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Transaccion.h"
#include "platform/data/Recordset.h"
#include "registry/Reglas_de_Ingreso.h"

namespace collection {

namespace {

// Raised inside the acceptance's transaction when the item to remove is gone, so that the
// payment is rolled back with it.
struct Fuente_Inexistente {};

} // namespace

std::string Texto_Total(basic::Currency total) {
    return registry::Formato_Importe(total);
}

// Wires the behaviour only; the controls get their places in `Disponer_Comun`, which is not called
// from here.
Pago_de_Comprobante::Pago_de_Comprobante(core::Program& program, std::string name,
                                         std::string caption)
    : Form(program.Host(), std::move(name), std::move(caption)), program_(program) {
    SetControlBox(false);
    SetResizable(false);
    registry::Filtro_Mayusculas(txtDominio);
    txtDominio.LostFocus = [this] { txtDominio_LostFocus(); };
    Cmd_Buscar.SetRunsOnEnter(true);
    Cmd_Buscar.Click = [this] { Cmd_Buscar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Volver_a_Buscar(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

// Starts in the search state, with the found data, the accept buttons and the refusal box hidden,
// as `Volver_a_Buscar` leaves them later.
void Pago_de_Comprobante::Disponer_Comun() {
    Fra_elegir.SetBorder(false);
    Fra_elegir.Place(0, 0, 1, 3);
    Cmd_Buscar.SetCaption("Buscar");
    Cmd_Buscar.Place(1, 2);
    Lbl_error.SetCaption("Llene los datos y Pulse Buscar Para continuar");
    Lbl_error.SetFontBold(true);
    Lbl_error.SetFontSize(12);
    Lbl_error.Place(2, 0, 1, 3);
    Lbl_Cartel.SetFontBold(true);
    Lbl_Cartel.SetFontSize(12);
    Lbl_Cartel.SetAlignment(forms::Alignment::Center);
    Lbl_Cartel.Place(3, 0, 1, 3).SetWidthChars(60);

    Fra_encontrados.SetBorder(false);
    Fra_encontrados.SetVisible(false);
    Fra_encontrados.SetEnabled(false);
    Fra_encontrados.Place(4, 0, 1, 3);
    Label3.SetCaption("Dominio:");
    Label3.Place(0, 0);
    txtDominio.Place(0, 1).SetWidthChars(12);
    txtImpuesto.SetAlignment(forms::Alignment::Right);
    txtImpuesto.Place(1, 1).SetWidthChars(14);

    Label2.SetCaption("Total: $");
    Label2.SetFontBold(true);
    Label2.SetAlignment(forms::Alignment::Right);
    Label2.Place(5, 1);
    Lbl_Total.SetCaption("0,00");
    Lbl_Total.SetFontBold(true);
    Lbl_Total.SetAlignment(forms::Alignment::Right);
    Lbl_Total.Place(5, 2).SetWidthChars(16);
    Chk_Negativa_pago.SetCaption("Negativa al pago");
    Chk_Negativa_pago.SetVisible(false);
    Chk_Negativa_pago.Place(6, 0);

    Fra_abm.SetBorder(false);
    Fra_abm.SetVisible(false);
    Fra_abm.Place(7, 0, 1, 2);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(7, 2);
}

void Pago_de_Comprobante::Form_Activate() {
    Caja_Clave().SetFocus();
    Fecha_Sello().SetValue(core::Fecha_Hoy(program_));
    Comprobante_Encontrado = false;
}

// A blank plate may be left behind; text that fits no accepted form brings the focus back to the
// box.
void Pago_de_Comprobante::txtDominio_LostFocus() {
    if (!En_Blanco(txtDominio) && core::Tipo_Dominio(txtDominio.Text()) == 0) {
        MsgBox("El dominio ingresado no tiene la forma correcta", forms::MsgBoxStyle::Critical,
               "Error");
        txtDominio.SetFocus();
    }
}

bool Pago_de_Comprobante::Vencido(const data::Field& vto) {
    // An item stored without a due date is taken as payable.
    const std::optional<basic::Date> pago = Fecha_Sello().Value();
    // The comparison is strict: an item due on the 10th and paid on the 10th is not overdue, paid
    // on the 11th it is. With no payment date chosen the answer is false.
    return !vto.IsNull() && pago && *pago > vto.AsDate();
}

data::Recordset& Pago_de_Comprobante::Respuestas(std::int32_t comprobante, const char* tipo) {
    data::Recordset& rs = Respuestas_del_Comprobante(program_, comprobante);
    rs.SetFilter("Tipo_Respuesta = ?", {data::Value(tipo)});
    return rs;
}

void Pago_de_Comprobante::Cmd_Buscar_Click() {
    // Cleared before each search because `Mostrar_Original` does not touch it;
    // `Mostrar_Encontrado` sets it again when the item comes from an answer.
    Desde_Remito = false;
    if (!Antes_de_Buscar()) {
        return;
    }
    // Any result other than `No_Encontrada` ends the search, so the answers are not consulted once
    // the faxes have settled the matter, and the original is asked about only when both come back
    // empty.
    Busqueda resultado = Buscar_en_Fax();
    if (resultado == Busqueda::No_Encontrada) {
        resultado = Buscar_en_Respuestas();
    }
    if (resultado == Busqueda::No_Encontrada) {
        Preguntar_Original();
    }
}

void Pago_de_Comprobante::Mostrar_Encontrado(
    const std::string& cartel, const std::vector<Importe_Encontrado>& importes,
    std::optional<std::pair<data::Value, data::Value>> respuesta) {
    Lbl_Cartel.SetCaption(cartel);
    basic::Currency total;
    for (const Importe_Encontrado& importe : importes) {
        // Each amount is rounded before it is added, so the total equals the sum of the boxes as
        // shown. Two amounts of 10.004 show 10.00 each and total 20.00, where rounding their sum
        // of 20.008 would give 20.01.
        const basic::Currency centavos = basic::RoundToCent(importe.valor);
        importe.caja->SetText(Texto_Total(centavos));
        total += centavos;
    }
    // Keeps the amounts unrounded, each with the address of its box, for `Importe_del_Pago` to
    // look up.
    encontrados_ = importes;
    Lbl_Total.SetCaption(Texto_Total(total));
    Fra_abm.SetVisible(true);
    Fra_encontrados.SetVisible(true);
    Fra_encontrados.SetEnabled(false);
    Cmd_Buscar.SetVisible(false);
    Fra_elegir.SetVisible(false);
    Lbl_error.SetVisible(false);
    Comprobante_Encontrado = true;
    Desde_Remito = respuesta.has_value();
    // The pair is the key, `Nro_Remito` and `nro_orden`, by which `Eliminar_Respuesta` finds the
    // row to delete.
    respuesta_ = std::move(respuesta);
    Chk_Negativa_pago.SetChecked(false);
    Chk_Negativa_pago.SetVisible(true);
}

void Pago_de_Comprobante::Mostrar_Original(const std::string& cartel) {
    Origen_Pago.assign(1, 'A');
    Lbl_Cartel.SetCaption(cartel);
    Fra_abm.SetVisible(true);
    Fra_encontrados.SetVisible(true);
    // Open for typing, unlike a found item: there is no stored amount to protect, and acceptance
    // will have no source to remove.
    Fra_encontrados.SetEnabled(true);
    Cmd_Buscar.SetVisible(false);
    Fra_elegir.SetVisible(false);
    Lbl_error.SetVisible(false);
    Comprobante_Encontrado = false;
    respuesta_.reset();
    encontrados_.clear();
    Chk_Negativa_pago.SetChecked(false);
    Chk_Negativa_pago.SetVisible(true);
}

void Pago_de_Comprobante::Volver_a_Buscar() {
    Fra_abm.SetVisible(false);
    Fra_elegir.SetVisible(true);
    Lbl_error.SetVisible(true);
    Lbl_Cartel.SetCaption("");
    Fra_encontrados.SetVisible(false);
    Fra_encontrados.SetEnabled(false);
    Cmd_Buscar.SetVisible(true);
    Chk_Negativa_pago.SetChecked(false);
    Chk_Negativa_pago.SetVisible(false);
    Caja_Clave().SetFocus();
    // Runs last, when the search layout is already back, so what it changes is not undone by the
    // steps above.
    Al_Volver_a_Buscar();
}

// For a found item the stored amount wins over the text of its box: 10.004 is returned whole
// although the box shows 10.00. Boxes are matched by address, so the caller must pass the form's
// own control. A box without a found amount, or an original, gives the typed value rounded to the
// cent.
basic::Currency Pago_de_Comprobante::Importe_del_Pago(const forms::TextBox& caja,
                                                      basic::Currency tipeado) const {
    if (Comprobante_Encontrado) {
        for (const Importe_Encontrado& importe : encontrados_) {
            if (importe.caja == &caja) {
                return importe.valor;
            }
        }
    }
    return basic::RoundToCent(tipeado);
}

// Needs `respuesta_` to hold a key; the caller tests it first. False means that the row is no
// longer there, and makes the caller abandon the payment.
bool Pago_de_Comprobante::Eliminar_Respuesta() {
    data::Recordset& rs = core::Reejecutar(program_, "C_Remitos_Respondidos");
    rs.SetFilter("Nro_Remito = ? and nro_orden = ?", {respuesta_->first, respuesta_->second});
    if (rs.Eof()) {
        return false;
    }
    rs.Delete();
    return true;
}

void Pago_de_Comprobante::Cmd_Aceptar_Click() {
    // Both checks come before the transaction, so a refusal here has changed no row.
    if (!Controles_Aceptar()) {
        return;
    }
    if (Duplicado()) {
        return;
    }
    try {
        engine::En_Transaccion(program_, [&] {
            if (Comprobante_Encontrado) {
                // The condition is the whole `Desde_Remito && respuesta_`; when either fails, the
                // source is taken to be a fax.
                const bool eliminado =
                    Desde_Remito && respuesta_ ? Eliminar_Respuesta() : Eliminar_Fax();
                if (!eliminado) {
                    throw Fuente_Inexistente{};
                }
            }
            // The payment is added after the removal and within the same transaction, so an item
            // cannot stay pending with its payment recorded, nor vanish without one.
            data::Recordset& pago = core::Reejecutar(program_, "C_Pagos");
            pago.AddNew();
            Llenar_Pago(pago);
            pago.Update();
        });
    } catch (const Fuente_Inexistente&) {
        MsgBox(Fuente_Perdida(), forms::MsgBoxStyle::Critical, "Error");
        // The screen keeps the item and the typed data, since the clearing below is reached only
        // after the transaction has succeeded. Other exceptions are not caught here and go on to
        // the caller.
        return;
    }
    Limpiar_tras_Pago();
    Lbl_Total.SetCaption("0,00");
    Volver_a_Buscar();
}

} // namespace collection
