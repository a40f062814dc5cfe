/*
 * Keeps a log of time windows and writes the news of one window at a time to a file.
 * Mostrar_Registro loads the log into the grid and into ventanas_ in the same order, so a grid row
 * is also an index into ventanas_. Cmd_Generar_Click works out the next window and
 * Cmd_Regenerar_Click takes a logged one; both end in Generar, which stages the lines, writes the
 * file and, for a new window, adds its row to the log, in that order. A step that fails or is
 * declined ends the run before the next one.
 */
#include "diskettes/Frm_Diskette_Diario.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "diskettes/Archivo_Diskette.h"
#include "engine/Agente.h"
#include "platform/basic/Format.h"

namespace diskettes {

namespace {

// Given to the grid when the log is empty; being negative, it also fails the range test in
// Cmd_Regenerar_Click.
constexpr int kNoFila = -1;

std::string Dia(const data::Value& v) {
    return v.IsNull() ? std::string() : basic::Format(v.AsDate(), "dd/mm/yyyy");
}
// In these patterns "nn" stands for minutes, since "mm" is the month; a null gives an empty cell.
std::string Hora(const data::Value& v) {
    return v.IsNull() ? std::string() : basic::Format(v.AsDate(), "hh:nn:ss");
}

} // namespace

Frm_Diskette_Diario::Frm_Diskette_Diario(core::Program& program)
    : Form(program.Host(), "Frm_Diskette_Diario", "Generación del Diskette Diario de Vehículos"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);

    Label1.SetCaption("Ultimos 10 disquettes diarios emitidos");
    Label1.SetFontBold(true);
    // The end of the window comes before its start here, and the cells in Mostrar_Registro must
    // keep this order, which is not that of the fields of Ventana.
    DataGrid1.SetColumns({{.caption = "Fecha", .widthChars = 12},
                          {.caption = "Hora_Hasta", .widthChars = 12},
                          {.caption = "Fecha_Desde", .widthChars = 13},
                          {.caption = "Hora_Desde", .widthChars = 12}});
    Cmd_Generar.SetCaption("Generar Nuevo Diskette Diario");
    Cmd_Regenerar.SetCaption("Regenerar Diskette");
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");

    Label1.Place(0, 0, 1, 3);
    DataGrid1.Place(1, 0, 1, 3).SetWidthChars(64);
    Cmd_Generar.Place(2, 0);
    Cmd_Regenerar.Place(2, 1);
    Cmd_Salir.Place(2, 2);

    Cmd_Generar.Click = [this] { Cmd_Generar_Click(); };
    Cmd_Regenerar.Click = [this] { Cmd_Regenerar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Diskette_Diario::Form_Load() {
    data::Recordset& rs = core::Reejecutar(program_, "C_Diskettes_Diarios");
    // The first row is taken as the oldest: with 12 rows the loop deletes two and leaves 10. Rows
    // are trimmed only on load, so a window logged while the screen is open can stand as an
    // eleventh until the next one.
    while (rs.RecordCount() > kDiskettesDiariosGuardados) {
        rs.MoveFirst();
        rs.Delete();
    }
    Mostrar_Registro();
    // back() is the newest window; the emptiness test must come first, because back() on an empty
    // vector is undefined.
    if (!ventanas_.empty() && ventanas_.back().FH == core::Fecha_Hoy(program_)) {
        Cmd_Generar.SetVisible(false);
    }
    if (ventanas_.empty()) {
        Cmd_Regenerar.SetVisible(false);
    }
}

void Frm_Diskette_Diario::Mostrar_Registro() {
    data::Recordset& rs = core::Reejecutar(program_, "C_Diskettes_Diarios");
    ventanas_.clear();
    DataGrid1.Clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        const data::Value desde = rs["FECHA_DESDE"].Get();
        const data::Value horaDesde = rs["Hora_desde"].Get();
        const data::Value hasta = rs["FECHA_HASTA"].Get();
        const data::Value horaHasta = rs["Hora_Hasta"].Get();
        DataGrid1.AddRow({Dia(hasta), Hora(horaHasta), Dia(desde), Hora(horaDesde)});
        // Positional: start date, start time, end date, end time. A swap would still compile, as
        // the four have the same type.
        ventanas_.push_back(
            {desde.AsDate(), horaDesde.AsDate(), hasta.AsDate(), horaHasta.AsDate()});
    }
    DataGrid1.SetRow(ventanas_.empty() ? kNoFila : static_cast<int>(ventanas_.size()) - 1);
}

void Frm_Diskette_Diario::Cmd_Generar_Click() {
    // One clerk's action: the window ends at its moment, which the file's header carries too.
    core::Accion accion(program_);
    const basic::Date hoy = accion.Fecha();
    // The start stays blank until one of the branches below sets it; the end is fixed now.
    Ventana v{{}, {}, hoy, accion.Hora()};
    data::Recordset& rs = core::Reejecutar(program_, "C_Diskettes_Diarios");
    if (!rs.Eof()) {
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!rs["FECHA_DESDE"].IsNull() && rs["FECHA_DESDE"].AsDate() == hoy) {
                MsgBox("Usted ya ha emitido un disquette diario hoy. Se desea reemitirlo, pulse "
                       "Regenerar disquette",
                       forms::MsgBoxStyle::Critical, "Error");
                return;
            }
        }
        // The new window starts where the newest one ended, so the windows follow each other:
        // after one that ended on 09/03/2005 at 14:30:00, the next starts at that same date and
        // time.
        rs.MoveLast();
        v.FD = rs["FECHA_HASTA"].AsDate();
        v.HD = rs["Hora_Hasta"].AsDate();
    } else {
        // The first daily file starts at the last vehicle declaration generated, or at the
        // beginning of yesterday by the computer's own clock.
        const data::QueryResult cabecera = program_.DataEnvironment1().OpenConnection().Query(
            "SELECT Fecha_Generacion, Hora_Generacion FROM RNA_DDJJ_Cabecera "
            "ORDER BY rowid DESC LIMIT 1");
        if (!cabecera.Empty()) {
            v.FD = cabecera.Get(0, "Fecha_Generacion").AsDate();
            v.HD = cabecera.Get(0, "Hora_Generacion").AsDate();
        } else {
            // Serial counts days and DatePart drops the time, so 10/03/2005 09:15 gives
            // 09/03/2005, with 0 as midnight in HD.
            v.FD = basic::Date(program_.SystemClock().Now().DatePart().Serial() - 1);
            v.HD = basic::Date(0);
        }
    }
    Generar(v.FD, v.HD, v.FH, v.HH, false);
    Cmd_Generar.SetVisible(false);
    Cmd_Regenerar.SetVisible(true);
}

void Frm_Diskette_Diario::Cmd_Regenerar_Click() {
    const int fila = DataGrid1.Row();
    // The row comes from the grid, so it is checked before it serves as an index into ventanas_.
    if (fila < 0 || fila >= static_cast<int>(ventanas_.size())) {
        return;
    }
    const Ventana v = ventanas_[static_cast<std::size_t>(fila)];
    Generar(v.FD, v.HD, v.FH, v.HH, true);
}

// Repeats the whole staging until it succeeds, the data proves invalid or the clerk gives up.
// nroControl is set only when the result is true.
bool Frm_Diskette_Diario::Preparar(const Ventana& v, const core::Momento& inicio,
                                   const data::Value& agente, std::int64_t& nroControl) {
    for (;;) {
        try {
            // Each attempt empties the staging table first; otherwise the lines of a failed
            // attempt would remain among the new ones.
            if (!Reiniciar_Tmp_Texto(program_)) {
                return false;
            }
            Preparar_Lineas(program_, [&] {
                Preparar_Novedades(program_, v, inicio.Fecha, inicio.Hora, agente);
            });
            nroControl = Cortar_Nro_Control(Calcular_Nro_Control(program_), 6);
            // Invalid data ends the run without offering a retry, which would read the same data
            // again; this handler must stay ahead of the general one to get the exception first.
            return true;
        } catch (const Dato_Invalido& dato) {
            core::Cursor_Normal(program_);
            MsgBox(dato.what(), forms::MsgBoxStyle::Critical, "Error");
            return false;
        } catch (const std::exception& fallo) {
            core::Cursor_Normal(program_);
            if (!Reintentar_Fallo(program_, fallo)) {
                return false;
            }
            core::Cursor_Espera(program_);
        }
    }
}

// Retries the log row alone: the file is already complete by now and is not written again. False
// when the clerk gives up, and then the next new window still starts at the previous end.
bool Frm_Diskette_Diario::Registrar_Ventana(const Ventana& v, core::Accion& accion) {
    for (;;) {
        try {
            accion.Grabar([&] {
                data::Recordset& rs = core::Reejecutar(program_, "C_Diskettes_Diarios");
                rs.AddNew();
                rs["FECHA_DESDE"] = v.FD;
                rs["FECHA_HASTA"] = v.FH;
                rs["Hora_desde"] = v.HD;
                rs["Hora_Hasta"] = v.HH;
                rs.Update();
                rs.Close();
            });
            return true;
        } catch (const std::exception& fallo) {
            if (!Reintentar_Fallo(program_, fallo)) {
                return false;
            }
        }
    }
}

void Frm_Diskette_Diario::Generar(basic::Date FD, basic::Date HD, basic::Date FH, basic::Date HH,
                                  bool Regenerar) {
    const Ventana v{FD, HD, FH, HH};
    // The file is written and synced before its record, which goes with the clock's stamp in
    // one commit; a regeneration writes no record.
    core::Accion accion(program_);
    core::Cursor_de_Espera espera(program_);
    const data::Value agente = engine::Nro_Agente_Vehiculos(program_);

    std::int64_t nroControl = 0;
    // Must come before the format below, whose last line carries the control number found here:
    // 4711 gives "#Fin4711".
    if (!Preparar(v, accion.Momento_(), agente, nroControl)) {
        return;
    }
    Formato_Archivo formato;
    formato.titulo_dialogo = "Guardar Diskette Diario";
    formato.linea_fin = "#Fin" + std::to_string(nroControl);
    formato.ante_fallo = [this](const std::exception& fallo) {
        return Reintentar_Fallo(program_, fallo);
    };
    const Resultado_Escritura escrito =
        Escribir_Archivo_Diskette(program_, Nombre_Diskette_Diario(agente, FH), formato, *Medidor);
    if (!escrito.Escrito()) {
        return;
    }
    if (!Regenerar) {
        if (!Registrar_Ventana(v, accion)) {
            return;
        }
        // Reads the log again so that the new window appears in the grid and can be regenerated at
        // once.
        Mostrar_Registro();
    }
    core::Cursor_Normal(program_);
    Mensaje_Diskettes_Generados(program_, escrito.diskettes);
}

} // namespace diskettes
