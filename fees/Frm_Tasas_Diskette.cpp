/*
 * Turns the selected week's fee declaration into the weekly file and then records and prints the
 * receipt. The shared week screen semanal_ lists the weeks, runs the action and makes the opening
 * checks; this form supplies the fee-specific pieces. Generar works in a fixed order: checks,
 * prepared lines, control number, file, receipt record, report. A step that fails ends the run
 * before the later ones, so no receipt is recorded for a file that was not written.
 */
#include "fees/Frm_Tasas_Diskette.h"

#include "core/Accion.h"
#include "core/Con_Cristal.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Informe_Semanal.h"
#include "fees/Archivo_Tasas.h"
#include "fees/Rendicion_Tasas.h"
#include "platform/data/Connection.h"

namespace fees {

Frm_Tasas_Diskette::Frm_Tasas_Diskette(core::Program& program)
    : Form(program.Host(), "Frm_Tasas_Diskette", "Exportar información"), program_(program) {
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

void Frm_Tasas_Diskette::Form_Activate() {
    if (!IsFirstActivation()) {
        return;
    }
    // Without a week to offer the screen stays open with the list empty.
    semanal_.Cargar_Semanas();
}

void Frm_Tasas_Diskette::generar_diskette(bool En_Prueba) {
    semanal_.Generar([&](core::Accion& accion) { Generar(En_Prueba, accion); });
}

void Frm_Tasas_Diskette::Generar(bool En_Prueba, core::Accion& accion) {
    // The two functions passed are the fee side of the opening checks: finding the declaration and
    // looking for undeclared slips. An empty answer means the week was refused, and nothing has
    // been prepared yet.
    const std::optional<diskettes::Inicio_Archivo> comienzo =
        semanal_.Comenzar(accion, Buscar_Declaracion_Tasas, Hay_Tasas_Sin_Declarar, "Pagos");
    if (!comienzo) {
        return;
    }
    const diskettes::Semana& semana = comienzo->semana;
    const basic::Date inicio = comienzo->inicio;
    const diskettes::Ultima_Declaracion& declaracion = comienzo->declaracion;
    const Agente_Tasas agente = Datos_Agente_Tasas(program_);
    const basic::Date hoy = accion.Fecha();
    diskettes::Preparar_Lineas(program_, [&] {
        Preparar_Archivo_Tasas(program_, semana, hoy, inicio, agente.nroAgTasas);
    });

    // Stays 0 in a trial run, and the receipt then carries that 0.
    std::int64_t nroControl = 0;
    if (!En_Prueba) {
        // The control number has to be calculated after the lines are prepared. It also closes the
        // file: 1234 would give the last line "#Fin1234".
        nroControl = Nro_Control_Tasas(diskettes::Calcular_Nro_Control(program_));
        diskettes::Formato_Archivo formato = semanal_.Formato_Semanal();
        formato.linea_fin = "#Fin" + std::to_string(nroControl);
        formato.se_divide = false;
        // One file, never continued on another diskette: its free space is not measured.
        const diskettes::Resultado_Escritura escrito = diskettes::Escribir_Archivo_Diskette(
            program_, Nombre_Archivo_Tasas(agente.nroAgVehiculos, semana), formato,
            core::Espacio_del_Sistema());
        // Returning here leaves the receipt unrecorded and the report unprinted.
        if (!escrito.Escrito()) {
            return;
        }
        MsgBox("Se generó en forma exitosa el archivo de exportación");
    }
    // The receipt's record, after the file is written and synced, with the clock's stamp.
    accion.Grabar([&] {
        diskettes::Recibo_Diskette(program_, static_cast<std::int32_t>(nroControl), semana, hoy,
                                   inicio, declaracion.etiqueta);
    });
    // The pointer is put back to normal before the report opens.
    core::Cursor_Normal(program_);
    core::Imprimir_Reporte(
        program_, {.reporte = "FA1607.rpt",
                   .titulo = "Impresión del Informe de Novedades incluidas en el Diskette"});
}

} // namespace fees
