/*
 * Collects two amounts for each good of an exchange, the valuation and the contract amount, and
 * passes the greater of each pair to the slip form. The first good is the slip's own vehicle,
 * valued on first activation; the second is picked through a callback that answers in the global
 * MarMod_ fields, or is marked as other goods. Both valuations come from Buscar_Tasacion, which
 * takes the tax year from the slip's payment date. Nothing reaches the slip until Aceptar finds
 * all four boxes readable.
 */
#include "stamps/Frm_ingresar_Permuta_sellos.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Frm_Pagos_Sellos.h"
#include "stamps/Sellos.h"

namespace stamps {

namespace {

using basic::Currency;
using forms::MsgBoxStyle;

// The greater of a good's two amounts: the valuation only when strictly greater.
Currency Mayor(Currency tasacion, Currency pactado) {
    return tasacion > pactado ? tasacion : pactado;
}

} // namespace

// Keeps a reference to the slip form, which must outlive this one. The callback may be empty;
// Cmd_elegir_MarMod_Click handles that case.
Frm_ingresar_Permuta_sellos::Frm_ingresar_Permuta_sellos(
    core::Program& program, Frm_Pagos_Sellos& boleta,
    std::function<void(core::Program&)> elegirMarcaModelo)
    : Form(program.Host(), "Frm_ingresar_Permuta_sellos", "Ingrese importes"), program_(program),
      boleta_(boleta), elegirMarcaModelo_(std::move(elegirMarcaModelo)) {
    Disponer();
    for (forms::TextBox* caja : {&Txt_Tasacion, &Txt_Pactado, &Txt_Tasacion2, &Txt_Pactado2}) {
        Caja_de_Monto(*caja);
    }
    registry::Filtro_Solo_Digitos(txtModanio);
    registry::Regla_Anio(program_, txtModanio);
    Chk_tasacion.Click = [this] { Chk_tasacion_Click(); };
    Cmd_elegir_MarMod.Click = [this] { Cmd_elegir_MarMod_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
}

void Frm_ingresar_Permuta_sellos::Disponer() {
    Fra_Vehiculo1.SetCaption("Vehículo 1");
    Fra_Vehiculo1.Place(0, 0);
    Lbl_MarMod1.Place(0, 0, 1, 2);
    Lbl_Tasacion.SetCaption("Tasación D.G.R.:");
    Lbl_Tasacion.Place(1, 0);
    Txt_Tasacion.Place(1, 1).SetWidthChars(14);
    Txt_Tasacion.SetAlignment(forms::Alignment::Right);
    Txt_Tasacion.SetLocked(true);
    Lbl_Pactado.SetCaption("Monto del Contrato:");
    Lbl_Pactado.Place(2, 0);
    Txt_Pactado.Place(2, 1).SetWidthChars(14);
    Txt_Pactado.SetAlignment(forms::Alignment::Right);

    Fra_Vehiculo2.SetCaption("Vehículo 2 / otros bienes");
    Fra_Vehiculo2.Place(1, 0);
    Lbl_MarMod2.Place(0, 0, 1, 3);
    Chk_tasacion.SetCaption("Tasación D.G.R.(si es vehiculo):");
    Chk_tasacion.Place(1, 0);
    Txt_Tasacion2.Place(1, 1).SetWidthChars(14);
    Txt_Tasacion2.SetAlignment(forms::Alignment::Right);
    Lbl_Modanio.SetCaption("Año Modelo:");
    Lbl_Modanio.Place(2, 0);
    txtModanio.Place(2, 1).SetWidthChars(6);
    txtModanio.SetMaxLength(4);
    Cmd_elegir_MarMod.SetCaption("<< Buscar");
    Cmd_elegir_MarMod.Place(2, 2);
    Lbl_Pactado2.SetCaption("Monto del Contrato:");
    Lbl_Pactado2.Place(3, 0);
    Txt_Pactado2.Place(3, 1).SetWidthChars(14);
    Txt_Pactado2.SetAlignment(forms::Alignment::Right);

    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetCaption("Aceptar");
    Cmd_Aceptar.Place(2, 0);
    // Disponer runs before the constructor attaches Click, so this initial tick does not run
    // Chk_tasacion_Click.
    Chk_tasacion.SetValue(forms::vbChecked);
}

void Frm_ingresar_Permuta_sellos::Form_Activate() {
    // Later activations, such as returning from another window, must not overwrite amounts already
    // typed.
    if (!IsFirstActivation()) {
        return;
    }
    Lbl_MarMod1.SetCaption(boleta_.Tomar_Marca() + " " + boleta_.Tomar_Modelo());
    // A valuation found for the chosen model is filled in and locked. In the other cases, no model
    // chosen or no valuation, control falls through and the box is unlocked for typing.
    if (boleta_.Fue_elegido()) {
        if (const std::optional<Currency> tasacion =
                Buscar_Tasacion(boleta_.Tomar_CodMar(), boleta_.Tomar_CodMod(),
                                Anio_Modelo(boleta_.txtModanio.Text()))) {
            Txt_Tasacion.SetText(Texto_Monto(*tasacion));
            Txt_Tasacion.SetLocked(true);
            return;
        }
    }
    Txt_Tasacion.SetLocked(false);
}

std::optional<Currency> Frm_ingresar_Permuta_sellos::Buscar_Tasacion(int codmar, int codmod,
                                                                     int vmodanio) {
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const basic::Date pago = boleta_.DTP_Fecha_Entrada.ShownDate().DatePart();
    // A future payment date is held back to today's year: with today 28 December 2020 and payment
    // on 4 January 2021, the tax year is 2020. A past payment date keeps its own year.
    const int anioImpuesto = basic::Year(pago > hoy ? hoy : pago);
    const std::optional<Currency> valuacion =
        Valuacion_Modelo(program_, anioImpuesto, vmodanio, codmar, codmod);
    // An amount of -1 counts as no valuation, so callers need to test only for an empty result.
    if (!valuacion || *valuacion == Currency(-1)) {
        return std::nullopt;
    }
    return valuacion;
}

void Frm_ingresar_Permuta_sellos::Chk_tasacion_Click() {
    const bool vehiculo = Chk_tasacion.Checked();
    // Aceptar also reads the box while it is hidden, so it must hold a readable amount. With "0"
    // there and 5000 as contract amount, the second good counts as 5000.
    if (!vehiculo) {
        Txt_Tasacion2.SetText("0");
    }
    Txt_Tasacion2.SetVisible(vehiculo);
    txtModanio.SetVisible(vehiculo);
    Lbl_Modanio.SetVisible(vehiculo);
    Cmd_elegir_MarMod.SetVisible(vehiculo);
    Lbl_MarMod2.SetCaption(vehiculo ? "" : "Otros Bienes...");
}

void Frm_ingresar_Permuta_sellos::Cmd_elegir_MarMod_Click() {
    // The year is needed for the valuation lookup, so it is required before the selection starts.
    const std::optional<std::int32_t> anio = Leer_Entero(txtModanio.Text());
    if (!anio) {
        MsgBox("Debe ingresar el Modelo Año antes de elegir la tasación", MsgBoxStyle::Critical);
        txtModanio.SetFocus();
        return;
    }
    core::Variables_globales& g = program_.Globales();
    if (elegirMarcaModelo_) {
        elegirMarcaModelo_(program_);
    } else {
        // With no callback the codes are cleared, so a selection left in the globals by another
        // screen is not taken for this vehicle.
        g.MarMod_CodMar.clear();
        g.MarMod_CodMod.clear();
    }
    // No selection made: the label and the valuation stay as they were.
    if (g.MarMod_CodMar.empty() || g.MarMod_CodMod.empty()) {
        return;
    }
    Lbl_MarMod2.SetCaption(g.MarMod_Marca + " " + g.MarMod_Modelo);
    const std::optional<Currency> tasacion = Buscar_Tasacion(
        Leer_Entero(g.MarMod_CodMar).value_or(0), Leer_Entero(g.MarMod_CodMod).value_or(0), *anio);
    // Writes "0" when nothing is found, so the previous model's valuation does not remain and the
    // contract amount can decide.
    Txt_Tasacion2.SetText(tasacion ? Texto_Monto(*tasacion) : "0");
}

void Frm_ingresar_Permuta_sellos::Cmd_Aceptar_Click() {
    // A box that does not read as an amount counts as blank.
    std::optional<Currency> montos[4];
    int i = 0;
    // The order of the boxes fixes the indices used below: 0 and 1 are the first good's valuation
    // and contract amount, 2 and 3 the second's.
    for (forms::TextBox* caja : {&Txt_Tasacion, &Txt_Pactado, &Txt_Tasacion2, &Txt_Pactado2}) {
        montos[i++] = basic::Trim(caja->Text()).empty() ? std::nullopt : Leer_Monto(caja->Text());
    }
    for (const std::optional<Currency>& monto : montos) {
        if (!monto) {
            MsgBox("No ha completado algunos datos", MsgBoxStyle::Critical);
            return;
        }
    }
    // For example, 120000 and 100000 for the first good with 0 and 80000 for the second hand back
    // 120000 and 80000.
    boleta_.Poner_Importes(Mayor(*montos[0], *montos[1]), Mayor(*montos[2], *montos[3]));
    Unload();
}

} // namespace stamps
