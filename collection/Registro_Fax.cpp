/*
 * Runs the button states, roll lookup, journal and deletion for the fax item screens. The entry
 * moves between the states set by Mostrar, Consulta and Modificar, which assume Disponer has run
 * once. The lookups pass their result through the filtered recordset itself: Buscar_Vehiculo
 * leaves the vehicle current in `C_Vehiculos`, and Mostrar_Titular_del_Vehiculo reads that row, so
 * it must follow a successful search. Eliminar_Registrado joins the rest: it asks, finds the row
 * again, then journals and deletes it in one Grabar call.
 */
#include "collection/Registro_Fax.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "engine/Transaccion.h"

namespace collection {

void Botones_Fax::Disponer() const {
    Fra_aceptar_cancelar.SetBorder(false);
    Fra_aceptar_cancelar.SetVisible(false);
    Fra_aceptar_cancelar.Place(4, 0);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);

    // This frame is not hidden here, unlike the one above. Its Modify, Print and Delete buttons
    // are hidden one by one instead, which leaves Exit available before any item is looked up.
    Fra_modificar_eliminar.SetBorder(false);
    Fra_modificar_eliminar.Place(4, 1);
    Cmd_Modificar.SetPicture("modificar");
    Cmd_Modificar.SetToolTipText("Modificar el Registro seleccionado");
    Cmd_Modificar.SetVisible(false);
    Cmd_Modificar.Place(0, 0);
    Cmd_Imprimir.SetCaption("Imprimir");
    Cmd_Imprimir.SetPicture("imprimir");
    Cmd_Imprimir.SetToolTipText("Imprimir  boleta de pago");
    Cmd_Imprimir.SetVisible(false);
    Cmd_Imprimir.Place(0, 1);
    Cmd_Eliminar.SetPicture("eliminar");
    Cmd_Eliminar.SetToolTipText("Eliminar el Registro seleccionado");
    Cmd_Eliminar.SetVisible(false);
    Cmd_Eliminar.Place(0, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(0, 3);
}

void Botones_Fax::Mostrar(bool nuevo) const {
    Fra_Abm.SetVisible(true);
    Fra_Abm.SetEnabled(nuevo);
    Fra_aceptar_cancelar.SetVisible(nuevo);
    Fra_modificar_eliminar.SetVisible(!nuevo);
    // Showing the frame is not enough, since Disponer hid these three buttons individually. A new
    // item needs none of them, as their whole frame is hidden.
    if (!nuevo) {
        Cmd_Modificar.SetVisible(true);
        Cmd_Eliminar.SetVisible(true);
        Cmd_Imprimir.SetVisible(true);
    }
}

void Botones_Fax::Consulta() const {
    Fra_modificar_eliminar.SetVisible(true);
    Cmd_Modificar.SetVisible(true);
    Cmd_Imprimir.SetVisible(true);
    Cmd_Eliminar.SetVisible(true);
    Fra_Abm.SetEnabled(false);
    Fra_aceptar_cancelar.SetVisible(false);
}

// Does not make Fra_Abm visible, only enabled, so it relies on an earlier Mostrar having shown the
// entry.
void Botones_Fax::Modificar() const {
    Fra_Abm.SetEnabled(true);
    Fra_aceptar_cancelar.SetVisible(true);
    Fra_modificar_eliminar.SetVisible(false);
}

bool Buscar_Vehiculo(core::Program& program, const std::string& dominio) {
    data::Recordset& rs = core::Reejecutar(program, "C_Vehiculos");
    rs.SetFilter("Dominio = ?", {data::Value(dominio)});
    // The new plate is tried only when the first filter finds nothing, so a match on `Dominio`
    // wins over one on `Nuevodom`. The last filter stays in place for the caller.
    if (rs.Eof()) {
        rs.SetFilter("Nuevodom = ?", {data::Value(dominio)});
    }
    return !rs.Eof();
}

void Mostrar_Titular_del_Vehiculo(core::Program& program, forms::TextBox& codigo,
                                  forms::DataCombo& tipos, forms::TextBox& numero,
                                  forms::TextBox& nombre) {
    // Takes the recordset as the search left it; running the command again here would lose the
    // vehicle found.
    data::Recordset& vehiculo = program.DataEnvironment1().rs("C_Vehiculos");
    const data::Value codDoc = vehiculo.Fields("CodDoc").Get();
    const data::Value nroDoc = vehiculo.Fields("NroDoc").Get();
    codigo.SetText(codDoc.AsText());
    numero.SetText(nroDoc.AsText());
    tipos.SetBoundText(codDoc.AsText());
    data::Recordset& contrib = core::Reejecutar(program, "C_Contrib");
    contrib.SetFilter("CodDoc = ? and NroDoc = ?", {codDoc, nroDoc});
    if (!contrib.Eof()) {
        nombre.SetText(contrib.Fields("nombre").AsText());
    }
}

bool Fecha_Confirmada(forms::Form& form, core::Program& program, const forms::DatePicker& fecha,
                      const char* pregunta) {
    // A date other than today's counts as chosen on purpose and returns true without a question.
    if (fecha.Value() != core::Fecha_Hoy(program)) {
        return true;
    }
    return form.MsgBox(pregunta,
                       forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Exclamation |
                           forms::MsgBoxStyle::DefaultButton2,
                       "Advertencia") == forms::MsgBoxResult::Yes;
}

// Returns with the row still being added: nothing is stored until the caller's Update. Day and
// time come in as parameters so that the journal can carry the same moment as the caller's other
// writes.
data::Recordset& Nueva_Operacion(core::Program& program, const char* operaciones,
                                 const char* codMov, basic::Date fecha, basic::Date hora) {
    data::Recordset& log = core::Reejecutar(program, operaciones);
    log.AddNew();
    log.Fields("Fecha").Set(fecha);
    log.Fields("hora").Set(hora);
    log.Fields("CodMov").Set(codMov);
    return log;
}

// Each name must exist in both recordsets, and `hacia` must already be in a new or edited row.
void Copiar_Campos(data::Recordset& desde, data::Recordset& hacia,
                   std::span<const char* const> campos) {
    for (const char* campo : campos) {
        hacia.Fields(campo).Set(desde.Fields(campo).Get());
    }
}

void Eliminar_Registrado(forms::Form& form, core::Program& program, const Eliminacion_Fax& baja,
                         const std::function<data::Recordset&()>& buscar) {
    const forms::MsgBoxResult respuesta =
        form.MsgBox(baja.pregunta,
                    forms::MsgBoxStyle::YesNo | forms::MsgBoxStyle::Question |
                        forms::MsgBoxStyle::DefaultButton2,
                    "Eliminando");
    if (respuesta != forms::MsgBoxResult::Yes) {
        return;
    }
    // The row is looked up after the answer, not before, so an item removed while the question was
    // open is noticed here and no journal row is written for it.
    data::Recordset& registro = buscar();
    if (registro.Eof()) {
        form.MsgBox(baja.noEliminado, forms::MsgBoxStyle::Critical, "Error");
        form.Unload();
        return;
    }
    // The moment of the clerk's action, stamped with its rows in one commit.
    core::Accion accion(program);
    const basic::Date fecha = accion.Fecha();
    const basic::Date hora = accion.Hora();
    accion.Grabar([&] {
        // The journal row is filled before the deletion because Copiar_Campos reads the values
        // from the very row that Delete removes.
        data::Recordset& log = Nueva_Operacion(program, baja.operaciones, "B", fecha, hora);
        Copiar_Campos(registro, log, baja.campos);
        log.Update();
        registro.Delete();
    });
    // Reached only when Grabar returns normally; an exception from it leaves the screen open.
    form.Unload();
}

} // namespace collection
