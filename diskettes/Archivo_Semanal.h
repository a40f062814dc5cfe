#pragma once
// The records of the weekly vehicle file: the header "0@" of the file, one "7@" per declaration
// of the week (the first and each rectification, in rectification order, each stamped with its
// own generation) and one "8@" per detail row of the week (stamped with the latest declaration,
// so they follow its "7@"). The header is stamped with today and the run's start time, so it
// comes last.

#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Semanas.h"
#include "platform/data/Value.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class Program;
}

namespace diskettes {

// The week's latest declaration: its label ("12-2005 Rectificativa 2") and its generation stamp.
struct Ultima_Declaracion {
    std::string etiqueta;
    basic::Date fecha_generacion, hora_generacion;
};

// One declaration of the week as the weekly file carries it: its line, its generation stamp
// (which places it in the file) and its label.
struct Declaracion_Semanal {
    std::int64_t rectificativa = 0;
    std::string linea;
    basic::Date fecha, hora;
    std::string etiqueta;
};

// The last declaration of the list, the latest; nothing when the list is empty.
std::optional<Ultima_Declaracion> Ultima_de(const std::vector<Declaracion_Semanal>& lista);

// The week's declarations read through the header command `comando`, each a line with code
// `codigo` and the fields of `columnas`, in rectification order (the first declaration first).
// A header without its generation date or time stops the file (Dato_Invalido): `declaracion`
// ("La declaración jurada") and `tabla` name it to the clerk.
std::vector<Declaracion_Semanal> Declaraciones_Ordenadas(core::Program& program, const Semana& s,
                                                         const char* comando, std::int16_t codigo,
                                                         std::span<const Columna> columnas,
                                                         std::string_view declaracion,
                                                         std::string_view tabla);

// Stages the file's header "0@": the agent, the week, today and `inicio` (the run's start time),
// stamped with today and `inicio`, so it comes last.
void Agrega_Cabecera_Semanal(core::Program& program, const Semana& s, basic::Date hoy,
                             basic::Date inicio, const data::Value& agente);

// Stages each declaration's line with order code `codigo`, stamped with its own generation; the
// latest one, whose stamp the detail lines take, or nothing when the week has none.
std::optional<Ultima_Declaracion>
Agrega_Declaraciones(core::Program& program, std::int16_t codigo,
                     const std::vector<Declaracion_Semanal>& lista);

// Stages the week's detail rows of `comando` as lines with code `codigo` and the fields of
// `columnas`, stamped with the latest declaration's generation; a character the file cannot hold
// stops it, naming `tabla` and the plate. The command's recordset is closed once the lines are
// staged: the file is written without the rows it read.
void Agrega_Detalle_Semanal(core::Program& program, const Semana& s, const char* comando,
                            std::int16_t codigo, std::span<const Columna> columnas,
                            const Textos_Booleanos& booleanos, std::string_view tabla,
                            const Ultima_Declaracion& ultima);

// The latest declaration of the week; nothing when the week has none.
std::optional<Ultima_Declaracion> Buscar_Declaracion(core::Program& program, const Semana& s);

// True when a payment dated within the week is still waiting to be declared.
bool Hay_Pagos_Sin_Declarar(core::Program& program, const Semana& s);

// Stages the lines of the week's file in `Tmp_Texto` (emptied, its recordset open); the header
// carries today and `inicio`, the run's start time.
void Preparar_DDJJ_Semanal(core::Program& program, const Semana& s, basic::Date hoy,
                           basic::Date inicio, const data::Value& agente);

// "Diskette_Agente_" + `sujeto` + "_" + agent + "_Sem_" + week + "-" + year + ".txt".
std::string Nombre_Diskette_Agente(std::string_view sujeto, const data::Value& agente,
                                   const Semana& s);

// "Diskette_Agente_Vehiculos_" + agent + "_Sem_" + week + "-" + year + ".txt".
std::string Nombre_Diskette_Semanal(const data::Value& agente, const Semana& s);

// The label of a declaration: week, "-", the year of its first day, and " Rectificativa " n for
// a rectification.
std::string Etiqueta_Declaracion(std::int64_t semana, basic::Date desde,
                                 std::int64_t rectificativa);

} // namespace diskettes
