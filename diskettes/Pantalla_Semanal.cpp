/*
 * Runs the parts common to the weekly screens: choosing a week in the grid and taking a generation
 * through its opening checks. The grid's row is an index into semanas_, so list and grid have to
 * be filled together. Generar wraps the screen's own work and turns exceptions into messages;
 * inside it, Comenzar does the first steps and returns nothing once a step has stopped the run.
 */
#include "diskettes/Pantalla_Semanal.h"

#include "core/Accion.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/forms/Forms.h"

#include <limits>

namespace diskettes {

Pantalla_Semanal::Pantalla_Semanal(core::Program& program, forms::Form& form, forms::Grid& periodos,
                                   forms::Label& nro, forms::Label& seleccionada)
    : program_(program), form_(form), periodos_(periodos), nro_(nro), seleccionada_(seleccionada) {
    Mostrar_Semanas(periodos_, {});
    // The handler captures this object, which is why the class cannot be copied and must live as
    // long as the grid can raise the event.
    periodos_.RowColChange = [this] { Mostrar_Etiquetas(); };
}

bool Pantalla_Semanal::Cargar_Semanas() {
    const std::optional<std::vector<Semana>> semanas = Semanas_a_Elegir(
        program_, core::Fecha_Hoy(program_), program_.Globales().Semana_En_Curso_Habilitada);
    if (!semanas) {
        form_.MsgBox("Falta actualizar tabla de periodos", forms::MsgBoxStyle::Critical, "Error");
        return false;
    }
    // Stored before the grid is filled, so that a row change raised meanwhile finds the new list.
    semanas_ = *semanas;
    Mostrar_Semanas(periodos_, semanas_);
    Mostrar_Etiquetas();
    periodos_.SetFocus();
    return true;
}

std::optional<Semana> Pantalla_Semanal::Semana_Elegida() const {
    const int fila = periodos_.Row();
    // Covers an empty list, where the current row is -1, as well as a row beyond the weeks held.
    if (fila < 0 || fila >= static_cast<int>(semanas_.size())) {
        return std::nullopt;
    }
    return semanas_[static_cast<std::size_t>(fila)];
}

// With no week chosen the labels keep their last text.
void Pantalla_Semanal::Mostrar_Etiquetas() {
    if (const std::optional<Semana> s = Semana_Elegida()) {
        nro_.SetCaption(Texto_Nro_Semana(*s));
        seleccionada_.SetCaption(Texto_Semana_Seleccionada(*s));
    }
}

void Pantalla_Semanal::Salir() {
    data::Recordset& periodos = program_.DataEnvironment1().rs("C_Periodos");
    if (periodos.IsOpen()) {
        periodos.SetFilter("");
    }
    form_.Unload();
}

void Pantalla_Semanal::Generar(const std::function<void(core::Accion&)>& generar) {
    try {
        core::Accion accion(program_);
        // Dato_Invalido is handled ahead of the general case because it is a refusal the clerk can
        // act on, not a failure to report.
        generar(accion);
    } catch (const Dato_Invalido& dato) {
        Rechazo(dato.what(), "Error");
    } catch (const std::exception& fallo) {
        core::Cursor_Normal(program_);
        Informar_Fallo(program_, fallo);
    }
    core::Cursor_Normal(program_);
}

void Pantalla_Semanal::Rechazo(const std::string& mensaje, const std::string& titulo) {
    core::Cursor_Normal(program_);
    form_.MsgBox(mensaje, forms::MsgBoxStyle::Critical, titulo);
}

void Pantalla_Semanal::Rechazo_Sin_Declaracion() {
    Rechazo("Aún no ha generado la DDJJ de la Semána seleccionada\r\nNo se puede generar el "
            "Diskette",
            "Error");
}

std::optional<Inicio_Archivo> Pantalla_Semanal::Comenzar(
    const core::Accion& accion,
    const std::function<std::optional<Ultima_Declaracion>(core::Program&, const Semana&)>& buscar,
    const std::function<bool(core::Program&, const Semana&)>& sinDeclarar,
    std::string_view movimientos) {
    const std::optional<Semana> elegida = Semana_Elegida();
    if (!elegida) {
        return std::nullopt;
    }
    // Taken from the action and not from the clock again, so the whole run carries one moment.
    const basic::Date inicio = accion.Hora();
    core::Cursor_Espera(program_);
    if (!Reiniciar_Tmp_Texto(program_)) {
        return std::nullopt;
    }
    const std::optional<Ultima_Declaracion> declaracion = buscar(program_, *elegida);
    if (!declaracion) {
        Rechazo_Sin_Declaracion();
        return std::nullopt;
    }
    // Checked after the declaration is found, since rows can only be missing from a declaration
    // that exists.
    if (sinDeclarar(program_, *elegida)) {
        Rechazo("Se han registrado " + std::string(movimientos) +
                    " dentro de la semana seleccionada que no fueron reflejados en la DDJJ. "
                    "Deberá generar una rectificativa",
                "DDJJ Desactualizada");
        return std::nullopt;
    }
    return Inicio_Archivo{*elegida, inicio, *declaracion};
}

std::optional<std::int32_t> Pantalla_Semanal::Nro_Control_Admitido() {
    const std::int64_t suma = Calcular_Nro_Control(program_);
    // The sum is kept in 64 bits until this test: 2147483647 is still admitted, 2147483648 is
    // refused instead of wrapping to a negative number.
    if (suma > std::numeric_limits<std::int32_t>::max()) {
        Rechazo("El número de control excede el máximo admitido. No se generó el diskette");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(suma);
}

Formato_Archivo Pantalla_Semanal::Formato_Semanal() {
    Formato_Archivo formato;
    formato.titulo_dialogo = "Guardar Diskette Semanal";
    formato.linea_fin = "#Fin";
    // Captures this object, so the format must not be used after the screen is gone.
    formato.ante_fallo = [this](const std::exception& fallo) {
        return Informar_Fallo(program_, fallo);
    };
    return formato;
}

} // namespace diskettes
