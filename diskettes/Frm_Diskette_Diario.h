#pragma once
// "Generación del Diskette Diario de Vehículos": the daily news file for the tax office. The last
// ten files written are listed by their windows; "Generar Nuevo Diskette Diario" writes the news
// since the end of the newest window up to now and logs the new window once the file is
// complete; "Regenerar Diskette" writes the window selected in the list again, under the same
// name, as the journals hold it now, and logs nothing.

#include "core/Procedimientos_globales.h"
#include "core/Reloj.h"
#include "diskettes/Novedades_Diarias.h"
#include "platform/forms/Forms.h"

#include <vector>

namespace core {
class Accion;
class Program;
} // namespace core

namespace diskettes {

// The windows kept in the log.
inline constexpr int kDiskettesDiariosGuardados = 10;

class Frm_Diskette_Diario : public forms::Form {
public:
    explicit Frm_Diskette_Diario(core::Program& program);

    forms::Label Label1{*this, "Label1"};
    forms::Grid DataGrid1{*this, "DataGrid1"};
    forms::CommandButton Cmd_Generar{*this, "Cmd_Generar"};
    forms::CommandButton Cmd_Regenerar{*this, "Cmd_Regenerar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // How the free space of the chosen folder is measured (tests simulate a nearly full diskette).
    core::Medidor_de_Espacio* Medidor = &core::Espacio_del_Sistema();

    // Writes the daily file of the window and, unless it is a regeneration, logs the window.
    void Generar(basic::Date FD, basic::Date HD, basic::Date FH, basic::Date HH, bool Regenerar);

private:
    void Form_Load() override;
    void Cmd_Generar_Click();
    void Cmd_Regenerar_Click();

    // Reads the log into the list, the newest window current.
    void Mostrar_Registro();
    // Stages the file's lines; false when the generation ends there (told to the clerk).
    bool Preparar(const Ventana& v, const core::Momento& inicio, const data::Value& agente,
                  std::int64_t& nroControl);
    bool Registrar_Ventana(const Ventana& v, core::Accion& accion);

    core::Program& program_;
    std::vector<Ventana> ventanas_;
};

} // namespace diskettes
