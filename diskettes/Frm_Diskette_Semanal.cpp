#include "diskettes/Frm_Diskette_Semanal.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Archivo_Semanal.h"
#include "diskettes/Informe_Semanal.h"
#include "engine/Agente.h"

#include <limits>

namespace diskettes {

Frm_Diskette_Semanal::Frm_Diskette_Semanal(core::Program& program)
    : Form(program.Host(), "Frm_Diskette_Semanal", "Generación del Diskette Semanal de Vehículos"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);

    Dbg_Periodos.SetCaption("Seleccione la Semana a Generar");
    Mostrar_Semanas(Dbg_Periodos, {});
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

    Dbg_Periodos.RowColChange = [this] { Mostrar_Etiquetas(); };
    Cmd_Generar.Click = [this] { generar_diskette(false); };
    Cmd_Salir.Click = [this] {
        data::Recordset& periodos = program_.DataEnvironment1().rs("C_Periodos");
        if (periodos.IsOpen()) {
            periodos.SetFilter("");
        }
        Unload();
    };
}

void Frm_Diskette_Semanal::Form_Activate() {
    if (!IsFirstActivation()) {
        return;
    }
    const std::optional<std::vector<Semana>> semanas = Semanas_a_Elegir(
        program_, core::Fecha_Hoy(program_), program_.Globales().Semana_En_Curso_Habilitada);
    if (!semanas) {
        MsgBox("Falta actualizar tabla de periodos", forms::MsgBoxStyle::Critical, "Error");
        Unload();
        return;
    }
    semanas_ = *semanas;
    Mostrar_Semanas(Dbg_Periodos, semanas_);
    Mostrar_Etiquetas();
    Dbg_Periodos.SetFocus();
}

void Frm_Diskette_Semanal::Mostrar_Etiquetas() {
    const int fila = Dbg_Periodos.Row();
    if (fila < 0 || fila >= static_cast<int>(semanas_.size())) {
        return;
    }
    const Semana& s = semanas_[static_cast<std::size_t>(fila)];
    Lbl_nro.SetCaption(Texto_Nro_Semana(s));
    Lbl_Seleccionada.SetCaption(Texto_Semana_Seleccionada(s));
}

void Frm_Diskette_Semanal::Rechazo(const std::string& mensaje, const std::string& titulo) {
    core::Cursor_Normal(program_);
    MsgBox(mensaje, forms::MsgBoxStyle::Critical, titulo);
}

void Frm_Diskette_Semanal::generar_diskette(bool En_Prueba) {
    try {
        Generar(En_Prueba);
    } catch (const Dato_Invalido& dato) {
        Rechazo(dato.what(), "Error");
    } catch (const std::exception& fallo) {
        core::Cursor_Normal(program_);
        Informar_Fallo(program_, fallo);
    }
    core::Cursor_Normal(program_);
}

void Frm_Diskette_Semanal::Generar(bool En_Prueba) {
    const int fila = Dbg_Periodos.Row();
    if (fila < 0 || fila >= static_cast<int>(semanas_.size())) {
        return;
    }
    const Semana semana = semanas_[static_cast<std::size_t>(fila)];
    const basic::Date inicio = core::Hora_Actual(program_);
    core::Cursor_Espera(program_);

    if (!Reiniciar_Tmp_Texto(program_)) {
        return;
    }
    const std::optional<Ultima_Declaracion> declaracion = Buscar_Declaracion(program_, semana);
    if (!declaracion) {
        Rechazo("Aún no ha generado la DDJJ de la Semána seleccionada\r\nNo se puede generar el "
                "Diskette",
                "Error");
        return;
    }
    if (Hay_Pagos_Sin_Declarar(program_, semana)) {
        Rechazo("Se han registrado movimientos dentro de la semana seleccionada que no fueron "
                "reflejados en la DDJJ. Deberá generar una rectificativa",
                "DDJJ Desactualizada");
        return;
    }
    const data::Value agente = engine::Nro_Agente_Vehiculos(program_);
    const basic::Date hoy = core::Fecha_Hoy(program_);
    Preparar_Lineas(program_,
                    [&] { Preparar_DDJJ_Semanal(program_, semana, hoy, inicio, agente); });

    std::int32_t nroControl = 0;
    if (!En_Prueba) {
        const std::int64_t suma = Calcular_Nro_Control(program_);
        if (suma > std::numeric_limits<std::int32_t>::max()) {
            Rechazo("El número de control excede el máximo admitido. No se generó el diskette");
            return;
        }
        nroControl = static_cast<std::int32_t>(suma);
        Formato_Archivo formato;
        formato.titulo_dialogo = "Guardar Diskette Semanal";
        formato.linea_fin = "#Fin";
        formato.ante_fallo = [this](const std::exception& fallo) {
            return Informar_Fallo(program_, fallo);
        };
        const Resultado_Escritura escrito = Escribir_Archivo_Diskette(
            program_, Nombre_Diskette_Semanal(agente, semana), formato, *Medidor);
        if (!escrito.Escrito()) {
            return;
        }
        Mensaje_Diskettes_Generados(program_, escrito.diskettes,
                                    "Se procede a la impresión del Informe");
    }
    Informe_de_Novedades(program_, nroControl, semana, inicio, declaracion->etiqueta);
}

} // namespace diskettes
