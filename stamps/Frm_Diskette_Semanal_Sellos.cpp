/*
 * Writes the weekly stamp file for a chosen week and then records and prints its receipt. The week
 * list, the checks and the common settings come from semanal_, while this form supplies what is
 * particular to stamps: the two lookup functions, the lines, the file name and the report. Generar
 * runs strictly in order, and each step that yields nothing ends it, so a receipt is recorded only
 * for a file that was written.
 */
#include "stamps/Frm_Diskette_Semanal_Sellos.h"

#include "core/Accion.h"
#include "core/Con_Cristal.h"
#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Informe_Semanal.h"
#include "stamps/Archivo_DDJJ_Sellos.h"

namespace stamps {

namespace {

// A field of the agent's record (`C_Registro`, left open on its row); Null without a record.
data::Value Campo_Registro(core::Program& program, const char* campo) {
    // Reuses the recordset if it is already open, so its current row is not disturbed, and runs
    // the command only the first time.
    data::Recordset& registro = program.DataEnvironment1().rs("C_Registro");
    if (!registro.IsOpen()) {
        core::Reejecutar(program, "C_Registro");
    }
    if (registro.Bof() || registro.Eof()) {
        return data::Value::Null();
    }
    return registro.Fields(campo).Get();
}

} // namespace

Frm_Diskette_Semanal_Sellos::Frm_Diskette_Semanal_Sellos(core::Program& program)
    : Form(program.Host(), "Frm_Diskette_Semanal_Sellos",
           "Generación del Diskette Semanal de Sellos"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);

    Dbg_Periodos.SetCaption("Seleccione la Semana a Generar");
    Cmd_Generar.SetCaption("Generar Diskette");
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Label1.SetCaption("Semana Seleccionada: ");
    Label1.SetFontBold(true);

    Dbg_Periodos.Place(0, 0, 3, 2).SetWidthChars(40);
    Cmd_Generar.Place(0, 2);
    Cmd_Salir.Place(1, 2);
    Label1.Place(3, 0);
    Lbl_nro.Place(3, 1).SetWidthChars(12);
    Lbl_Seleccionada.Place(4, 0, 1, 2);

    Cmd_Generar.Click = [this] { generar_diskette(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { semanal_.Salir(); };
}

void Frm_Diskette_Semanal_Sellos::Form_Activate() {
    if (!IsFirstActivation()) {
        return;
    }
    // Without weeks loaded there is nothing to choose from, so the form closes at once.
    if (!semanal_.Cargar_Semanas()) {
        Unload();
    }
}

void Frm_Diskette_Semanal_Sellos::generar_diskette() {
    // semanal_ supplies the Accion that Generar works with, so Generar is not meant to be called
    // directly.
    semanal_.Generar([this](core::Accion& accion) { Generar(accion); });
}

void Frm_Diskette_Semanal_Sellos::Generar(core::Accion& accion) {
    // The two functions passed in are the stamp versions of the declaration lookup and of the
    // undeclared payments check. An empty result means the run must not go on.
    const std::optional<diskettes::Inicio_Archivo> comienzo = semanal_.Comenzar(
        accion, Buscar_Declaracion_Sellos, Hay_Pagos_Sellos_Sin_Declarar, "Pagos");
    if (!comienzo) {
        return;
    }
    const diskettes::Semana& semana = comienzo->semana;
    const basic::Date inicio = comienzo->inicio;
    const diskettes::Ultima_Declaracion& declaracion = comienzo->declaracion;
    // Taken once, so the prepared lines and the receipt carry the same day even if midnight passes
    // while the file is being written.
    const basic::Date hoy = accion.Fecha();
    const data::Value agenteSellos = Campo_Registro(program_, "NroAgSellos");
    diskettes::Preparar_Lineas(
        program_, [&] { Preparar_DDJJ_Sellos(program_, semana, hoy, inicio, agenteSellos); });

    // The control number goes on the receipt only, whole; one beyond 32 bits is refused before
    // anything is written.
    const std::optional<std::int32_t> nroControl = semanal_.Nro_Control_Admitido();
    if (!nroControl) {
        return;
    }
    core::Cursor_Normal(program_);

    diskettes::Formato_Archivo formato = semanal_.Formato_Semanal();
    // Built whole: assigning the one-character literal trips a false -Wrestrict in g++ 12.
    formato.prefijo_continuacion = std::string(1, '#');
    const diskettes::Resultado_Escritura escrito = diskettes::Escribir_Archivo_Diskette(
        program_, Nombre_Diskette_Sellos(Campo_Registro(program_, "NroAgVehiculos"), semana),
        formato, *Medidor);
    // An unfinished file leaves no receipt record and prints nothing.
    if (!escrito.Escrito()) {
        return;
    }
    diskettes::Mensaje_Diskettes_Generados(program_, escrito.diskettes,
                                           "Se procede a la impresión del Informe");

    // The receipt's record, after the file is written and synced, with the clock's stamp.
    accion.Grabar([&] {
        diskettes::Recibo_Diskette(program_, *nroControl, semana, hoy, inicio,
                                   declaracion.etiqueta);
    });
    // Printed last, once the receipt's record is stored.
    core::Imprimir_Reporte(
        program_, {.reporte = "Rec_Disk.rpt",
                   .titulo = "Impresión del Informe de Novedades incluidas en el Diskette"});
}

} // namespace stamps
