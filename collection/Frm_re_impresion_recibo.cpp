/*
 * Turns a plate and an interest date into a printed instalment receipt. The window opens with the
 * plate and today's date proposed; a click on print checks the plate's form, finds the vehicle
 * under either of its two plates and hands the registered plate and the date to the engine. The
 * engine passes the instalments to a callback, which dates their journal copies. The program's
 * globals link the window with the rest: they supply the proposed plate, tell whether to close
 * after a print and hold the receipt's window.
 */
#include "collection/Frm_re_impresion_recibo.h"

#include "collection/Cajas_de_Ingreso.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Comandos.h"
#include "engine/Recibo.h"
#include "platform/basic/Text.h"
#include "registry/Diario_Deuda.h"
#include "registry/Reglas_de_Ingreso.h"

#include <string>
#include <vector>

namespace collection {

Frm_re_impresion_recibo::Frm_re_impresion_recibo(core::Program& program)
    : Form(program.Host(), "Frm_re_impresion_recibo", "Impresión del Recibo"), program_(program) {
    SetControlBox(false);
    Disponer();

    registry::Filtro_Mayusculas(txtDominio);
    // The plate proposed is selected: a plate typed over it takes its place.
    Seleccionar_al_Entrar(txtDominio);
    // Enter in the plate box prints; in the date box it does not.
    Cmd_re_impresion.SetRunsOnEnter(true, {&txtDominio});
    Cmd_re_impresion.Click = [this] { Cmd_re_impresion_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] {
        // Of the two ways this window closes, this is the one that clears the value; the unload
        // that follows a print leaves it as it is.
        program_.Globales().Ventana_Recibo = 0;
        Unload();
    };
}

void Frm_re_impresion_recibo::Disponer() {
    Label1.SetCaption("Ingrese Dominio (Nuevo o viejo)");
    Label1.SetFontBold(true);
    Label1.SetAlignment(forms::Alignment::Center);
    Label1.Place(0, 0, 1, 3);
    lblFieldLabel.Add(*this, 0).SetCaption("Dominio :");
    lblFieldLabel(0).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(0).Place(1, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(1, 1).SetWidthChars(10);
    lblFieldLabel.Add(*this, 1).SetCaption("Fecha :");
    lblFieldLabel(1).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(1).Place(2, 0);
    DTP_fechaPago.Place(2, 1);
    Label2.SetCaption("(Fecha valida para el cálculo de intereses)");
    Label2.Place(3, 0, 1, 3);
    Cmd_re_impresion.SetCaption("Imprimir");
    Cmd_re_impresion.SetPicture("imprimir");
    Cmd_re_impresion.SetToolTipText("Imprimir  boleta de pago");
    Cmd_re_impresion.Place(4, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(4, 2);
}

void Frm_re_impresion_recibo::Form_Load() {
    txtDominio.SetText(program_.Globales().Dominio_Actual);
    DTP_fechaPago.SetValue(core::Fecha_Hoy(program_));
}

// The flag is read after the attempt to print and is not reset here, so it stays set until other
// code changes it.
void Frm_re_impresion_recibo::Cmd_re_impresion_Click() {
    Imprimir();
    if (program_.Globales().Recibo_de_Generacion) {
        Unload();
    }
}

// The receipt is printed under the vehicle's current plate, also when the clerk typed its other
// one.
void Frm_re_impresion_recibo::Imprimir() {
    // A result of 0 means that the text fits no accepted plate form; it is refused before the
    // table of vehicles is opened.
    if (core::Tipo_Dominio(txtDominio.Text()) == 0) {
        MsgBox("El dominio ingresado no tiene la forma adecuada", forms::MsgBoxStyle::Critical,
               "Error");
        return;
    }
    const std::string dominio = basic::Trim(txtDominio.Text());
    data::Recordset& vehiculo = engine::Reabrir(program_, "C_Vehiculos");
    // `Dominio` is tried first and `Nuevodom` only when it gives no row. If the typed text stood
    // in one vehicle's `Dominio` and in another's `Nuevodom`, the first vehicle would be the one
    // printed.
    vehiculo.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (vehiculo.Eof()) {
        vehiculo.SetFilter("Nuevodom = ?", {data::Value(dominio)});
    }
    if (vehiculo.Eof()) {
        MsgBox("El Dominio ingresado no se encuentra registrado", forms::MsgBoxStyle::Critical,
               "Dominio incorrecto");
        return;
    }
    // Taken from the row found, not from the box, and kept as a string of its own, so the steps
    // below do not depend on where the recordset stands.
    const std::string registrado = vehiculo.Fields("Dominio").AsText();
    // Lives until the method returns, so the wait covers the whole printing; it is created after
    // the early returns, and neither message box appears under it.
    core::Cursor_de_Espera espera(program_);
    const basic::Date fechaIntereses = Fecha_de(DTP_fechaPago);
    // The instalments and their copies in the journal of the operation that generated them take
    // the interest date together, whenever the receipt is printed.
    engine::Imprimir_Recibo_Cuotas(program_, registrado, fechaIntereses,
                                   [&](const std::vector<engine::Cuota_Vencida>& vencidas) {
                                       registry::Fechar_Copias_del_Recibo(program_, registrado,
                                                                          vencidas, fechaIntereses);
                                   });
}

} // namespace collection
