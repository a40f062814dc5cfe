/*
 * Wizard that finds one recorded payment and has the engine undo it. Cmd_Siguiente_Click moves
 * from the kind to its boxes, and from there to the confirmation: on that second move Controlar
 * turns the boxes into a search key, the engine looks the payment up and Mostrar_Pago shows the
 * row. Paso_Actual tells which of three stacked frames is current, and Tipo_Elegido, 0 to 3,
 * selects the boxes, checks and texts of the kind. The key in encontrado_ and the row's
 * Origen_Pago are kept from the search, and Cmd_Aceptar_Click passes both on, so nothing is undone
 * before a payment has been found.
 */
#include "collection/Frm_Deshacer_pagos.h"

#include "collection/Cajas_de_Ingreso.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Multa.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

namespace collection {

namespace {

constexpr const char* kCuotaInvalida = "El nro de Cuota es inválido";
// Used both when a year box does not read and when the year read lies in the future.
constexpr const char* kAnioInvalido = "El año es inválido";

// A null date becomes an empty text instead of being converted. Mostrar_Pago relies on that to
// recognise an instalment with no due date.
std::string Fecha_Corta(const data::Field& campo) {
    return campo.IsNull() ? std::string() : basic::Format(campo.AsDate(), "Short Date");
}

} // namespace

Frm_Deshacer_pagos::Frm_Deshacer_pagos(core::Program& program)
    : Form(program.Host(), "Frm_Deshacer_pagos", "Deshacer pago"), program_(program) {
    SetControlBox(false);
    // Runs before the Click handlers are assigned, so selecting the first option in there cannot
    // reach them.
    Disponer();

    for (int i = 0; i < 4; ++i) {
        // The index is captured by value because the loop variable is gone by the time of a click.
        // It is the same index that Fra_Buscar_por and Lbl_Titulo use for that kind.
        Opt_tipo(i).Click = [this, i] { Tipo_Elegido = i; };
    }
    registry::Filtro_Mayusculas(txtDominio0);
    for (forms::TextBox* caja : {&Txt_anio, &Txt_Cuota, &Txt_nro_Certificado, &Txt_nro_Resol,
                                 &Txt_Anio_Resol, &Txt_Cuota_Resol}) {
        registry::Filtro_Solo_Digitos(*caja);
    }
    registry::Regla_Anio(program_, Txt_anio);
    registry::Regla_Anio(program_, Txt_Anio_Resol);

    // Enter goes on to the next step, as long as there is one: it never undoes the payment.
    Cmd_Siguiente.SetRunsOnEnter(true);
    Cmd_Siguiente.Click = [this] { Cmd_Siguiente_Click(); };
    Cmd_Anterior.Click = [this] { Cmd_Anterior_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Unload(); };
}

// The index is a value of Paso_Actual and has to be 0, 1 or 2; the array is not checked.
forms::Frame& Frm_Deshacer_pagos::Fra_Pasos(int i) {
    forms::Frame* pasos[] = {&Fra_Pasos0, &Fra_Pasos1, &Fra_Pasos2};
    return *pasos[i];
}

forms::OptionButton& Frm_Deshacer_pagos::Opt_tipo(int i) {
    forms::OptionButton* opciones[] = {&Opt_tipo0, &Opt_tipo1, &Opt_tipo2, &Opt_tipo3};
    return *opciones[i];
}

// The index is a value of Tipo_Elegido, 0 to 3. Each frame holds only the boxes of its own kind.
forms::Frame& Frm_Deshacer_pagos::Fra_Buscar_por(int i) {
    forms::Frame* marcos[] = {&Fra_Buscar_por0, &Fra_Buscar_por1, &Fra_Buscar_por2,
                              &Fra_Buscar_por3};
    return *marcos[i];
}

void Frm_Deshacer_pagos::Disponer() {
    const char* pasos[] = {"Elija Tipo de Pago", "Ingrese Datos", "Confirmar Deshacer Pago"};
    for (int i = 0; i < 3; ++i) {
        Fra_Pasos(i).SetCaption(pasos[i]);
        // The three frames share one cell, so exactly one of them may be visible at a time; the
        // step methods hide one whenever they show another.
        Fra_Pasos(i).Place(0, 0, 1, 4);
    }
    const char* tipos[] = {"Cuota", "Multa", "Certificado", "Cancelación de Plan"};
    for (int i = 0; i < 4; ++i) {
        Opt_tipo(i).SetCaption(tipos[i]);
        Opt_tipo(i).Place(i, 0);
    }
    // Agrees with the initial 0 of Tipo_Elegido: the button marked and the variable have to say
    // the same, since only the variable is read later.
    Opt_tipo0.SetValue(true);

    // Step 1: the kind's title, the plate below it, the kind's boxes below that.
    const char* titulos[] = {"CUOTA", "MULTA", "CERTIFICADO", "CANCELACIÓN DE PLAN"};
    for (int i = 0; i < 4; ++i) {
        Fra_Buscar_por(i).SetBorder(false);
        // The four kinds' frames also lie on top of each other, as do their titles;
        // Cmd_Siguiente_Click leaves visible just the pair of the chosen kind.
        Fra_Buscar_por(i).Place(2, 0);
        forms::Label& titulo = Lbl_Titulo.Add(Fra_Pasos1, i);
        titulo.SetCaption(titulos[i]);
        titulo.SetFontBold(true);
        titulo.SetAlignment(forms::Alignment::Center);
        titulo.Place(0, 0);
    }
    Frame1.SetBorder(false);
    Frame1.Place(1, 0);
    Label_Dominio.SetCaption("Dominio :");
    Label_Dominio.SetFontBold(true);
    Label_Dominio.Place(0, 0);
    txtDominio0.SetMaxLength(8);
    txtDominio0.Place(0, 1).SetWidthChars(10);

    // One row per box of step 1: the frame it lives in, the box, its label, its maximum length and
    // its row in the frame.
    struct Caja {
        forms::Frame& marco;
        forms::TextBox& caja;
        const char* etiqueta;
        int largo;
        int fila;
    };
    // The lengths are the same numbers that Controlar passes to Numero_de for each box, for
    // instance 4 for a year and 3 for the instalment of a resolution. Change both together.
    const Caja cajas[] = {{Fra_Buscar_por0, Txt_anio, "Año:", 4, 0},
                          {Fra_Buscar_por0, Txt_Cuota, "Cuota:", 2, 1},
                          {Fra_Buscar_por1, Txt_Anio_multa, "Año:", 4, 0},
                          {Fra_Buscar_por1, Txt_Cuota_multa, "Cuota:", 2, 1},
                          {Fra_Buscar_por2, Txt_nro_Certificado, "Nº Certificado:", 6, 0},
                          {Fra_Buscar_por3, Txt_nro_Resol, "Resolución:", 6, 0},
                          {Fra_Buscar_por3, Txt_Anio_Resol, "Año:", 4, 1},
                          {Fra_Buscar_por3, Txt_Cuota_Resol, "Cuota:", 3, 2}};
    int indice = 0;
    for (const Caja& c : cajas) {
        // The index runs on through all the frames, so the eight labels get 0 to 7 in the order of
        // the table.
        forms::Label& etiqueta = lblFieldLabel.Add(c.marco, indice++);
        etiqueta.SetCaption(c.etiqueta);
        etiqueta.SetAlignment(forms::Alignment::Right);
        etiqueta.Place(c.fila, 0).SetWidthChars(14);
        c.caja.SetMaxLength(c.largo);
        c.caja.Place(c.fila, 1).SetWidthChars(8);
    }

    // Step 2: what was searched, its origin, and the payment's values in two columns.
    Fra_Pasos2.SetEnabled(false);
    Lbl_comprobante_Seleccionado.SetFontBold(true);
    Lbl_comprobante_Seleccionado.SetAlignment(forms::Alignment::Center);
    Lbl_comprobante_Seleccionado.Place(0, 0, 1, 4);
    Lbl_origen.SetFontBold(true);
    Lbl_origen.SetAlignment(forms::Alignment::Center);
    Lbl_origen.Place(1, 0, 1, 4);
    struct Dato {
        forms::TextBox& caja;
        const char* etiqueta;
        int fila;
        int columna;
    };
    const Dato datos[] = {{txtImpuesto1, "Impuesto:", 2, 0},
                          {txtFechaPago1, "FechaPago:", 2, 2},
                          {txtInteres_Fuera_Termino1, "Interes x Fuera de Término:", 3, 0},
                          {txtFechaVto1, "FechaVto:", 3, 2}};
    indice = 0;
    for (const Dato& d : datos) {
        forms::Label& etiqueta = Lbl_Dato.Add(Fra_Pasos2, indice++);
        etiqueta.SetCaption(d.etiqueta);
        etiqueta.SetAlignment(forms::Alignment::Right);
        etiqueta.Place(d.fila, d.columna);
        // The label takes the column of the table and the box the next one: "FechaPago:" sits in
        // column 2 and its box in column 3.
        d.caja.Place(d.fila, d.columna + 1).SetWidthChars(12);
    }
    txtImpuesto1.SetAlignment(forms::Alignment::Right);
    txtInteres_Fuera_Termino1.SetAlignment(forms::Alignment::Right);
    txtInteres_Plan_Cuotas1.SetAlignment(forms::Alignment::Right);
    // This label and its box stay out of the table above because Mostrar_Pago shows or hides them
    // as a pair, depending on the kind.
    lbl_int_plan.SetCaption("Interes Plan Cuotas:");
    lbl_int_plan.SetAlignment(forms::Alignment::Right);
    lbl_int_plan.Place(4, 0);
    txtInteres_Plan_Cuotas1.Place(4, 1).SetWidthChars(12);
    lbl_Fecha_Operacion.SetCaption("Fecha Operacion:");
    lbl_Fecha_Operacion.Place(4, 2);
    txtFechaOperacion1.Place(4, 3).SetWidthChars(12);
    lbl_Fecha_Operacion.SetVisible(false);
    txtFechaOperacion1.SetVisible(false);

    Cmd_Anterior.SetCaption("<< Paso Anterior");
    Cmd_Anterior.Place(1, 0);
    Cmd_Siguiente.SetCaption("Paso Siguiente >>");
    Cmd_Siguiente.Place(1, 1);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Deshacer el pago");
    Cmd_Aceptar.Place(1, 2);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(1, 3);

    // Leaves the form at step 0: only the first frame, Siguiente and Cancelar can be seen.
    Fra_Pasos1.SetVisible(false);
    Fra_Pasos2.SetVisible(false);
    Cmd_Anterior.SetVisible(false);
    Cmd_Aceptar.SetVisible(false);
}

// Every opening starts at the kind "Cuota".
void Frm_Deshacer_pagos::Form_Activate() {
    // Later activations, such as coming back from another window, must not reset the step, or
    // Paso_Actual would no longer match the visible frame.
    if (IsFirstActivation()) {
        Paso_Actual = 0;
        Tipo_Elegido = 0;
    }
}

void Frm_Deshacer_pagos::Error(const char* texto) {
    MsgBox(texto, forms::MsgBoxStyle::Critical, "error");
}

// Handles both forward moves. The first only changes what is visible; the second changes nothing
// unless the boxes pass and the payment is found, so after a refusal the clerk can correct what
// was typed.
void Frm_Deshacer_pagos::Cmd_Siguiente_Click() {
    if (Paso_Actual == 0) {
        for (int i = 0; i < 4; ++i) {
            Fra_Buscar_por(i).SetVisible(i == Tipo_Elegido);
            Lbl_Titulo(i).SetVisible(i == Tipo_Elegido);
        }
        Fra_Pasos0.SetVisible(false);
        Fra_Pasos1.SetVisible(true);
        txtDominio0.SetFocus();
        Cmd_Anterior.SetVisible(true);
        Paso_Actual = 1;
        return;
    }
    // At the confirmation there is no further step, so the click is ignored.
    if (Paso_Actual != 1) {
        return;
    }
    const std::optional<engine::Pago_a_Deshacer> pago = Controlar();
    // Controlar has already shown the reason.
    if (!pago) {
        return;
    }
    data::Recordset& rsC_Pagos = engine::Buscar_Pago(program_, *pago);
    if (rsC_Pagos.Eof()) {
        MsgBox("El Pago no fue encontrado.\r\nTenga en cuenta que los Pagos ya declarados en una "
               "DDJJ no se pueden deshacer",
               forms::MsgBoxStyle::Critical);
        return;
    }
    // The key is stored only once a row exists for it. The undo uses this copy and does not read
    // the boxes again.
    encontrado_ = pago;
    Mostrar_Pago(rsC_Pagos);
    Cmd_Aceptar.SetVisible(true);
    Cmd_Siguiente.SetVisible(false);
    Fra_Pasos1.SetVisible(false);
    Fra_Pasos2.SetVisible(true);
    Cmd_Anterior.SetVisible(true);
    Paso_Actual = 2;
    // The confirmation has nothing to type in: the focus waits on "<< Paso Anterior", so that a
    // second Enter goes back rather than undoing the payment, which only a click on Aceptar does.
    Cmd_Anterior.SetFocus();
}

// Checks the boxes of the chosen kind and builds the key for the engine. It stops at the first box
// refused, with one message, and leaves anio empty for a kind that has no year.
std::optional<engine::Pago_a_Deshacer> Frm_Deshacer_pagos::Controlar() {
    const std::string dominio = txtDominio0.Text();
    if (core::Tipo_Dominio(dominio) == 0) {
        Error("El dominio es incorrecto");
        return std::nullopt;
    }
    std::optional<int> anio;
    std::optional<engine::Pago_a_Deshacer> pago;
    switch (Tipo_Elegido) {
    case 0: {
        const std::optional<int> cuota = Numero_de(Txt_Cuota, 2);
        // An instalment runs from 1 to 6: 0 and 7 are refused, and so is a box that does not read
        // as a number.
        if (!cuota || *cuota < 1 || *cuota > 6) {
            Error(kCuotaInvalida);
            return std::nullopt;
        }
        anio = Numero_de(Txt_anio, 4);
        if (!anio) {
            Error(kAnioInvalido);
            return std::nullopt;
        }
        // The narrowing to 16 bits keeps the value: the boxes take four and two digits, so at most
        // 9999 and 99.
        pago = engine::Pago_a_Deshacer::Cuota_o_Multa(dominio, static_cast<std::int16_t>(*anio),
                                                      static_cast<std::int16_t>(*cuota));
        break;
    }
    case 1: {
        anio = Numero_de(Txt_Anio_multa, 4);
        if (!anio) {
            Error(kAnioInvalido);
            return std::nullopt;
        }
        const std::optional<int> cuota = Numero_de(Txt_Cuota_multa, 2);
        // Fines share the numbering with the instalments and start at kPrimeraMulta, so a lower
        // number does not name a fine.
        if (!cuota || *cuota < engine::kPrimeraMulta) {
            Error(kCuotaInvalida);
            return std::nullopt;
        }
        pago = engine::Pago_a_Deshacer::Cuota_o_Multa(dominio, static_cast<std::int16_t>(*anio),
                                                      static_cast<std::int16_t>(*cuota));
        break;
    }
    case 2: {
        const std::optional<int> nro = Numero_de(Txt_nro_Certificado, 6);
        if (!nro || *nro < 1) {
            Error("El nro de Certificado es inválido");
            return std::nullopt;
        }
        // A certificate has no year: anio stays empty and the check after the switch is skipped.
        pago = engine::Pago_a_Deshacer::Certificado(dominio, *nro);
        // Only a certificate's payment: plan cancellations carry their own instalment code.
        pago->cuota = 0;
        break;
    }
    default: {
        // Kind 3, the cancellation of a plan, identified by resolution number, resolution year and
        // one of three fixed codes.
        const std::optional<int> nro = Numero_de(Txt_nro_Resol, 6);
        if (!nro || *nro < 1) {
            Error("El nro de Resolución es inválido");
            return std::nullopt;
        }
        const std::optional<int> cuota = Numero_de(Txt_Cuota_Resol, 3);
        if (!cuota || (*cuota != 999 && *cuota != 900 && *cuota != 901)) {
            Error("El Nro de Cuota es inválido, debe ser 999 paar Plan de Cuotas, 900 para Plan "
                  "Caduco o 901 para Multa Plan Caduco");
            return std::nullopt;
        }
        anio = Numero_de(Txt_Anio_Resol, 4);
        if (!anio) {
            Error(kAnioInvalido);
            return std::nullopt;
        }
        pago = engine::Pago_a_Deshacer::Cancelacion_Plan(dominio, static_cast<std::int16_t>(*anio),
                                                         *nro, static_cast<std::int16_t>(*cuota));
        break;
    }
    }
    // Common to the kinds with a year. The current year passes and the next does not: with today
    // in 2024, 2024 is accepted and 2025 refused.
    if (anio && *anio > basic::Year(core::Fecha_Hoy(program_))) {
        Error(kAnioInvalido);
        return std::nullopt;
    }
    return pago;
}

// Turns the origin stored with a payment into words. An empty or unknown origin leaves just the
// prefix.
std::string Frm_Deshacer_pagos::Texto_Origen(const std::string& origen) {
    std::string texto = "Origen del pago: ";
    if (origen == "D") {
        texto += "Deuda";
    } else if (origen == "C" || origen == "P") {
        texto += "X FAX";
    } else if (origen == "A") {
        texto += "Cargado desde Original";
    } else if (!origen.empty() && origen[0] == 'R') {
        // The origin is an R followed by the remittance number, so "R123" reads "Remito Nº 123".
        // At most ten characters are taken, and a lone "R" gives an empty number.
        texto += "Remito Nº " + origen.substr(1, 10);
    }
    return texto;
}

// Fills the confirmation from the row found and from the boxes that were searched with. The
// recordset has to stand on a row, which Cmd_Siguiente_Click checks before calling.
void Frm_Deshacer_pagos::Mostrar_Pago(data::Recordset& pago) {
    const std::string dominio = txtDominio0.Text();
    std::string buscado = "Dominio " + dominio;
    switch (Tipo_Elegido) {
    case 0:
        buscado += " - Año " + Txt_anio.Text() + " - Cuota " + Txt_Cuota.Text();
        break;
    case 1:
        buscado += " - MULTA";
        break;
    case 2:
        buscado += " - Nº Certificado " + Txt_nro_Certificado.Text();
        break;
    default:
        buscado += " - Resolución Nº " + Txt_nro_Resol.Text() + " - Año " + Txt_Anio_Resol.Text() +
                   " - Cuota " + Txt_Cuota_Resol.Text();
        break;
    }
    Lbl_comprobante_Seleccionado.SetCaption(buscado);

    txtFechaOperacion1.SetText(Fecha_Corta(pago.Fields("Fechaoperacion")));
    txtFechaPago1.SetText(Fecha_Corta(pago.Fields("FechaPago")));
    const std::string vto = Fecha_Corta(pago.Fields("FechaVto"));
    // A fine is shown as having no due date, whatever the row holds. An instalment without one
    // shows "0", while the other kinds leave the box empty.
    if (Tipo_Elegido == 1) {
        txtFechaVto1.SetText("No posee");
    } else if (Tipo_Elegido == 0 && vto.empty()) {
        txtFechaVto1.SetText("0");
    } else {
        txtFechaVto1.SetText(vto);
    }
    // The amounts as they were collected: at the cent (the tax of an instalment keeps the debt's
    // four decimals in the payment).
    txtImpuesto1.SetText(Texto_Monto(pago.Fields("Impuesto")));
    txtInteres_Fuera_Termino1.SetText(
        Tipo_Elegido == 1 ? std::string("0") : Texto_Monto(pago.Fields("Interes_fuera_termino")));
    // Only a plan cancellation carries financing interest; for the other kinds the box is hidden
    // and emptied, so no amount from an earlier search stays in it.
    const bool plan = Tipo_Elegido == 3;
    lbl_int_plan.SetVisible(plan);
    txtInteres_Plan_Cuotas1.SetVisible(plan);
    txtInteres_Plan_Cuotas1.SetText(
        plan ? basic::Format(basic::RoundToCent(Monto_Guardado(pago.Fields("Interes_Plan_Cuotas"))),
                             "Currency")
             : "");

    // Kept as the raw code, since the undo receives it as well; only the label gets the readable
    // text.
    Origen_Pago = pago.Fields("origen").IsNull() ? "" : pago.Fields("origen").AsText();
    Lbl_origen.SetCaption(Texto_Origen(Origen_Pago));
}

// Undoes the payment found and returns to the first step. The key and the origin both come from
// the last successful search.
void Frm_Deshacer_pagos::Cmd_Aceptar_Click() {
    if (encontrado_) {
        // One clerk's action: the clock's stamp in the commit of the undo, its message after it.
        core::Accion accion(program_);
        accion.Grabar([&] {
            engine::Revertir_Pago(program_, accion.Fecha(), *encontrado_, Origen_Pago, false);
        });
    }
    Ir_a_Paso0();
}

// Puts the wizard back at the kind "Cuota". The variables, the option button and the visible
// controls are set together because each step trusts them to agree.
void Frm_Deshacer_pagos::Ir_a_Paso0() {
    Paso_Actual = 0;
    Tipo_Elegido = 0;
    Opt_tipo0.SetValue(true);
    Fra_Pasos2.SetVisible(false);
    Fra_Pasos1.SetVisible(false);
    Fra_Pasos0.SetVisible(true);
    Cmd_Aceptar.SetVisible(false);
    Cmd_Anterior.SetVisible(false);
    Cmd_Siguiente.SetVisible(true);
}

// Goes back one step and keeps the kind and the text of the boxes, so a search can be corrected
// and repeated.
void Frm_Deshacer_pagos::Cmd_Anterior_Click() {
    if (Paso_Actual == 1) {
        // Step 1 leads to step 0, which has nothing before it; coming from step 2 the button
        // stays.
        Cmd_Anterior.SetVisible(false);
    }
    // Accepting is possible at the confirmation only, and any move back leaves it.
    Cmd_Aceptar.SetVisible(false);
    if (Paso_Actual > 0) {
        // Paso_Actual still holds the step being left, so the decrement has to come after both
        // frames are switched.
        Fra_Pasos(Paso_Actual).SetVisible(false);
        Fra_Pasos(Paso_Actual - 1).SetVisible(true);
        Cmd_Siguiente.SetVisible(true);
        --Paso_Actual;
    }
}

} // namespace collection
