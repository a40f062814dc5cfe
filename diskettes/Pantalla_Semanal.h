#pragma once
// What the weekly file screens (vehicle tax, stamp duty and fees) share: the grid of weeks with
// the labels of the selected one, the way out, and how a generation is refused or reports a
// failure. Each screen keeps its own captions, its declaration and what it writes.

#include "diskettes/Archivo_Diskette.h"
#include "diskettes/Archivo_Semanal.h"
#include "diskettes/Semanas.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class Accion;
class Program;
} // namespace core
namespace forms {
class Form;
class Grid;
class Label;
} // namespace forms

namespace diskettes {

// What the first steps of a weekly file found: the week chosen, the run's start time and the
// week's latest declaration.
struct Inicio_Archivo {
    Semana semana;
    basic::Date inicio;
    Ultima_Declaracion declaracion;
};

class Pantalla_Semanal {
public:
    // Sets the grid's week columns and shows the selected week's number in `nro` and its days in
    // `seleccionada` whenever the clerk moves in the grid.
    Pantalla_Semanal(core::Program& program, forms::Form& form, forms::Grid& periodos,
                     forms::Label& nro, forms::Label& seleccionada);
    Pantalla_Semanal(const Pantalla_Semanal&) = delete;
    Pantalla_Semanal& operator=(const Pantalla_Semanal&) = delete;

    // Lists the weeks to choose from (Semanas_a_Elegir for today), the last one selected with its
    // labels, and puts the focus on the grid. False after "Falta actualizar tabla de periodos"
    // when `Periodos` has no week to offer: the list stays as it was.
    bool Cargar_Semanas();
    // The weeks listed, and the one of the grid's current row (none when no row is current).
    const std::vector<Semana>& Semanas() const { return semanas_; }
    std::optional<Semana> Semana_Elegida() const;

    // Removes the filter the week list left on `C_Periodos` and unloads the screen.
    void Salir();

    // Runs a generation as one clerk's action (its moment read first; the receipt's record
    // written through it): a record the file cannot carry is refused with its message, any other
    // failure is reported; the hourglass ends in every case.
    void Generar(const std::function<void(core::Accion&)>& generar);
    // Ends the hourglass and shows why the generation stops, with the critical icon.
    void Rechazo(const std::string& mensaje, const std::string& titulo = {});
    // The week has no declaration yet.
    void Rechazo_Sin_Declaracion();
    // The first steps of every weekly file, in order: the chosen week, the start time (the
    // action's moment), the hourglass, the staging table emptied, the week's latest declaration
    // (`buscar`) and the check that no row of the week was left out of it (`sinDeclarar`; the
    // refusal calls those rows `movimientos`). Nothing when a step stops the generation (its
    // message shown).
    std::optional<Inicio_Archivo>
    Comenzar(const core::Accion& accion,
             const std::function<std::optional<Ultima_Declaracion>(core::Program&, const Semana&)>&
                 buscar,
             const std::function<bool(core::Program&, const Semana&)>& sinDeclarar,
             std::string_view movimientos);
    // The control number of the staged lines; none, after telling the clerk, when it is beyond
    // what the receipt holds (32 bits).
    std::optional<std::int32_t> Nro_Control_Admitido();
    // The weekly file's save dialog title, its "#Fin" trailer, and failures reported.
    Formato_Archivo Formato_Semanal();

private:
    void Mostrar_Etiquetas();

    core::Program& program_;
    forms::Form& form_;
    forms::Grid& periodos_;
    forms::Label& nro_;
    forms::Label& seleccionada_;
    std::vector<Semana> semanas_;
};

} // namespace diskettes
