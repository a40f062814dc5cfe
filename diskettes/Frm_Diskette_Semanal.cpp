/*
 * Runs the weekly generation on top of semanal_, which holds the week list and the steps it offers
 * to this screen. Generar obtains the week and its latest declaration, stages the lines, writes
 * the file and then prints the report. Each step that yields nothing stops the run, so a report
 * with a control number follows only a written file.
 */
#include "diskettes/Frm_Diskette_Semanal.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Archivo_Semanal.h"
#include "diskettes/Informe_Semanal.h"
#include "engine/Agente.h"

namespace diskettes {

Frm_Diskette_Semanal::Frm_Diskette_Semanal(core::Program& program)
    : Form(program.Host(), "Frm_Diskette_Semanal", "Generación del Diskette Semanal de Vehículos"),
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

    Cmd_Generar.Click = [this] { generar_diskette(false); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { semanal_.Salir(); };
}

// Activation can happen more than once, but the weeks are loaded only the first time; if that load
// reports false, the screen closes itself.
void Frm_Diskette_Semanal::Form_Activate() {
    if (!IsFirstActivation()) {
        return;
    }
    if (!semanal_.Cargar_Semanas()) {
        Unload();
    }
}

// The work runs inside semanal_.Generar, which supplies the action that Generar takes its date
// from.
void Frm_Diskette_Semanal::generar_diskette(bool En_Prueba) {
    semanal_.Generar([&](core::Accion& accion) { Generar(En_Prueba, accion); });
}

void Frm_Diskette_Semanal::Generar(bool En_Prueba, core::Accion& accion) {
    const std::optional<diskettes::Inicio_Archivo> comienzo =
        semanal_.Comenzar(accion, Buscar_Declaracion, Hay_Pagos_Sin_Declarar, "movimientos");
    if (!comienzo) {
        return;
    }
    // These references point into comienzo, which must therefore live until the report has been
    // called.
    const Semana& semana = comienzo->semana;
    const basic::Date inicio = comienzo->inicio;
    const Ultima_Declaracion& declaracion = comienzo->declaracion;
    const data::Value agente = engine::Nro_Agente_Vehiculos(program_);
    const basic::Date hoy = accion.Fecha();
    // The lines are staged in a trial run too; only the control number and the file are skipped.
    Preparar_Lineas(program_,
                    [&] { Preparar_DDJJ_Semanal(program_, semana, hoy, inicio, agente); });

    // Stays 0 when En_Prueba is true, and the report is then filled with that 0.
    std::int32_t nroControl = 0;
    if (!En_Prueba) {
        const std::optional<std::int32_t> admitido = semanal_.Nro_Control_Admitido();
        if (!admitido) {
            return;
        }
        nroControl = *admitido;
        const Resultado_Escritura escrito =
            Escribir_Archivo_Diskette(program_, Nombre_Diskette_Semanal(agente, semana),
                                      semanal_.Formato_Semanal(), *Medidor);
        // Without a complete file there is neither message nor report.
        if (!escrito.Escrito()) {
            return;
        }
        Mensaje_Diskettes_Generados(program_, escrito.diskettes,
                                    "Se procede a la impresión del Informe");
    }
    // Reached by both kinds of run; the receipt gets the same start time as the file's header.
    Informe_de_Novedades(program_, nroControl, semana, inicio, declaracion.etiqueta);
}

} // namespace diskettes
