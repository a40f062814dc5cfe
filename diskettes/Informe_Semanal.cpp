/*
 * Fills two temporary tables, one row for the receipt and one row per report line, and prints a
 * report from them. Informe_de_Novedades drives it: inside one commit it empties the tables,
 * writes the receipt and calls one function per kind of movement, each of which reads its journal
 * for the week and passes its lines to a shared Lineas_Informe. Recordsets are shared by command
 * name, so a function that runs a command again while a loop is reading it would disturb that
 * loop; the nested lookups here use commands of their own.
 */
#include "diskettes/Informe_Semanal.h"

#include "core/Accion.h"
#include "core/Con_Cristal.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"

namespace diskettes {

namespace {

// Longer texts are cut to this many characters, counted without the section header, which has its
// own column.
constexpr int kLargoRenglon = 100;

// Appends one report line under its section.
class Lineas_Informe {
public:
    // Holds a reference to the recordset, not a copy, so the command must have been opened on the
    // emptied table before the first line is added.
    Lineas_Informe(core::Program& program, std::int32_t nroControl)
        : rs_(program.DataEnvironment1().rs("C_Tmp_Recibo_diskette_B")), nroControl_(nroControl) {}

    void Agrega_Linea_Informe(int codigo, const std::string& texto) {
        rs_.AddNew();
        rs_["Nro_Control"] = nroControl_;
        rs_["Cod_orden"] = codigo;
        // A code without a header leaves the column unset, and the line is still stored.
        if (const char* cabecera = Cabecera_Seccion(codigo)) {
            rs_["Texto_Cabecera"] = cabecera;
        }
        rs_["Renglon"] = basic::Left(texto, kLargoRenglon);
        rs_.Update();
    }

private:
    data::Recordset& rs_;
    std::int32_t nroControl_;
};

// The journal's rows of the week (by their date column), with a further condition if any.
data::Recordset& De_la_Semana(core::Program& program, const char* comando, const Semana& s,
                              const char* columna = "Fecha", const std::string& condicion = {}) {
    // The upper bound is the day after the week's end, exclusive: for a week ending on 12/03/2005
    // the test is "< 13/03/2005", so a row of the 12th at 18:00 is kept. `condicion` is appended
    // as it stands and must begin with " and ".
    data::Recordset& rs = core::Reejecutar(program, comando);
    const std::string c(columna);
    rs.SetFilter(c + " >= ? and " + c + " < ?" + condicion,
                 {s.Fecha_Desde, basic::Date(s.Fecha_Hasta.DatePart().Serial() + 1)});
    return rs;
}

std::string Texto(data::Recordset& rs, const char* campo) {
    return rs[campo].AsText();
}

std::string Fecha_Texto(const data::Value& v, const char* patron) {
    return v.IsNull() ? std::string() : basic::Format(v.AsDate(), patron);
}

// Lists the registrations, each with a note when its plate was corrected in the same week: "AAA111
// que después fue Cambiado por BBB222".
void Altas(core::Program& program, const Semana& s, Lineas_Informe& lineas) {
    data::Recordset& rs =
        De_la_Semana(program, "C_Operaciones_Vehiculos", s, "Fecha", " and CodMov = 'A'");
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string dominio = Texto(rs, "Dominio");
        data::Recordset& cambios = core::Reejecutar(program, "C_Operaciones_Modif_Dominio");
        cambios.SetFilter(
            "Fecha >= ? and Fecha < ? and Dominio_Antes = ?",
            {s.Fecha_Desde, basic::Date(s.Fecha_Hasta.DatePart().Serial() + 1), dominio});
        bool corregido = !cambios.Eof();
        // With several registrations of a plate in the week, the correction belongs only to one
        // that was followed by another. If AAA111 is registered on Monday, corrected on Tuesday
        // and registered again on Wednesday, Monday's line gets the note and Wednesday's stays
        // plain. A single registration keeps its note without the second query.
        if (corregido && Alta_Repetida(program, s, dominio) &&
            !Esta_Cambiado(program, s, dominio, rs["Fecha"].AsDate(), rs["hora"].AsDate())) {
            corregido = false;
        }
        std::string linea = dominio;
        if (corregido) {
            // The checks above ran other commands, so `cambios` is still on its first row; further
            // corrections of the plate are not read.
            const std::string marca = Texto(cambios, "Marca_operacion");
            const std::string despues = Texto(cambios, "Dominio_Despues");
            if (marca == "C") {
                linea += " que después fue Cambiado por " + despues;
            } else if (marca == "I") {
                linea += " que después fue Intercambiado con " + despues;
            } else {
                linea += " Operacion desconocida";
            }
        }
        lineas.Agrega_Linea_Informe(1, linea);
    }
}

// Es_robo is asked once per row and only chooses the ending of the line.
void Bajas(core::Program& program, const Semana& s, Lineas_Informe& lineas) {
    data::Recordset& rs =
        De_la_Semana(program, "C_Operaciones_Vehiculos", s, "Fecha", " and CodMov = 'V'");
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string dominio = Texto(rs, "Dominio");
        lineas.Agrega_Linea_Informe(
            3, dominio + " - " + (Es_robo(program, dominio) ? "x Robo o Urto" : "Definitiva"));
    }
}

// Serves two sections from one journal: `codMov` picks the rows and `codigo` the section, so each
// call must pass a matching pair, "T" with 2 and "R" with 4.
void Transferencias(core::Program& program, const Semana& s, Lineas_Informe& lineas,
                    const char* codMov, int codigo) {
    data::Recordset& rs = De_la_Semana(program, "C_Operaciones_Transferencias", s, "Fecha",
                                       std::string(" and CodMov = '") + codMov + "'");
    for (; !rs.Eof(); rs.MoveNext()) {
        lineas.Agrega_Linea_Informe(codigo, Texto(rs, "Dominio"));
    }
}

// `registro` is the wording between plate and number and brings its own spaces, as in "AAA111 al
// Registro Nº 12 de Rosario, Santa Fe en la Fecha 08/03/2005". Rows are chosen by Fecha, but the
// date printed is Fecha_Pedido.
void Legajos(core::Program& program, const Semana& s, Lineas_Informe& lineas, const char* comando,
             int codigo, const char* registro) {
    data::Recordset& rs = De_la_Semana(program, comando, s);
    for (; !rs.Eof(); rs.MoveNext()) {
        lineas.Agrega_Linea_Informe(
            codigo, Texto(rs, "Dominio") + registro + basic::Trim(Texto(rs, "Nro_registro")) +
                        " de " + Texto(rs, "Ciudad") + ", " + basic::Trim(Texto(rs, "Provincia")) +
                        " en la Fecha " + Fecha_Texto(rs["Fecha_Pedido"].Get(), "dd/mm/yyyy"));
    }
}

void Cambios_de_Motor(core::Program& program, const Semana& s, Lineas_Informe& lineas) {
    data::Recordset& rs = De_la_Semana(program, "C_Cambios_de_Motor", s);
    for (; !rs.Eof(); rs.MoveNext()) {
        lineas.Agrega_Linea_Informe(7,
                                    Texto(rs, "Dominio") + " - Nº Motor " + Texto(rs, "NroMotor"));
    }
}

void En_Tramite(core::Program& program, const Semana& s, Lineas_Informe& lineas) {
    // The week is matched on FechaEst here, not on the default column.
    data::Recordset& rs = De_la_Semana(program, "C_Transferencias", s, "FechaEst");
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::string dominio = Texto(rs, "Dominio");
        const data::Value operacion = rs["Fecha_operacion"].Get();
        lineas.Agrega_Linea_Informe(
            8, Texto(rs, "CodEstado") == "T"
                   ? dominio + " " + "- Transferencia"
                   : dominio + " " + "- Radicación - Fecha de Aprobación " +
                         (operacion.IsNull() ? std::string() : basic::CStr(operacion.AsDate())));
    }
}

} // namespace

void Recibo_Diskette(core::Program& program, std::int32_t nroControl, const Semana& s,
                     basic::Date hoy, basic::Date inicio, const std::string& etiqueta) {
    data::DataEnvironment& env = program.DataEnvironment1();
    env.OpenConnection().Execute("Delete from Tmp_Recibo_diskette");
    data::Recordset& registro = env.rs("C_Registro");
    // C_Registro is run only when it is not open yet; an open one is read at its current row.
    if (!registro.IsOpen()) {
        core::Reejecutar(program, "C_Registro");
    }
    data::Recordset& rs = core::Reejecutar(program, "C_Tmp_Recibo_Diskette");
    rs.AddNew();
    rs["Nro_Control"] = nroControl;
    // With no row in C_Registro the document columns are stored as null and the receipt is still
    // written.
    rs["CodDoc"] = registro.Eof() ? data::Value() : registro["CodDoc"].Get();
    rs["NroDoc"] = registro.Eof() ? data::Value() : registro["NroDoc"].Get();
    rs["Nro_Semana"] = s.Nro_semana;
    rs["Fecha_Desde"] = s.Fecha_Desde;
    rs["Fecha_Hasta"] = s.Fecha_Hasta;
    rs["Cartel"] = "AGENTE";
    rs["Fecha_Generacion"] = hoy;
    rs["Hora_Generacion"] = inicio;
    rs["Hasta_DDJJ"] = etiqueta.empty() ? std::string("0") : etiqueta;
    rs.Update();
}

// The numbers are stored with each line as Cod_orden, so changing one here means changing it in
// the function that adds those lines. The texts are literals and stay valid for the whole run.
const char* Cabecera_Seccion(int codigo) {
    switch (codigo) {
    case 1:
        return "Altas";
    case 2:
        return "Transferencias";
    case 3:
        return "Bajas";
    case 4:
        return "Radicaciones a otra Provincia";
    case 5:
        return "Envios de Legajos";
    case 6:
        return "Correciones de Dominios";
    case 7:
        return "Cambios de Nº de Motor";
    case 8:
        return "Tranf. y Radicaciones a Otras Pcias en Trámite";
    case 12:
        return "Recepción de Legajos";
    case 13:
        return "Devolución de Legajos";
    default:
        return nullptr;
    }
}

// The filter tests the plate alone, not the week or the date of the deregistration.
bool Es_robo(core::Program& program, const std::string& Vdominio) {
    data::Recordset& rs = core::Reejecutar(program, "C_Bajas_x_Robos");
    rs.SetFilter("Dominio = ?", {Vdominio});
    return !rs.Eof();
}

// The threshold of two lies in the command; this code only asks whether a row came back. The
// parameters are positional.
bool Alta_Repetida(core::Program& program, const Semana& s, const std::string& Vdominio) {
    data::Recordset& rs =
        core::Reejecutar(program, "C_Altas_Repetidas", {s.Fecha_Desde, s.Fecha_Hasta, Vdominio});
    return !rs.Eof();
}

// The date and time single out one registration among several of the same plate, so the caller
// passes those of the row it is reading.
bool Esta_Cambiado(core::Program& program, const Semana& s, const std::string& Vdominio,
                   basic::Date vFecha, basic::Date vhora) {
    data::Recordset& rs = core::Reejecutar(program, "C_Operaciones_Vehiculos_Modificados",
                                           {s.Fecha_Hasta, Vdominio, vFecha, vhora});
    return !rs.Eof();
}

void Informe_de_Novedades(core::Program& program, std::int32_t nroControl, const Semana& s,
                          basic::Date inicio, const std::string& etiqueta) {
    {
        core::Cursor_de_Espera espera(program);
        // The screen's action (or, alone, its own): its moment dates the receipt, the clock's
        // stamp goes in the receipt's commit.
        core::Accion accion(program);
        const basic::Date hoy = accion.Fecha();
        data::DataEnvironment& env = program.DataEnvironment1();
        // Receipt and lines go in together, so a failure in any section does not leave a receipt
        // with half its lines, and the exception skips the printing below.
        accion.Grabar([&] {
            Recibo_Diskette(program, nroControl, s, hoy, inicio, etiqueta);
            data::Recordset& b = env.rs("C_Tmp_Recibo_diskette_B");
            // The recordset is closed before its table is emptied and run again afterwards, so it
            // starts without the rows of the previous report.
            if (b.IsOpen()) {
                b.Close();
            }
            env.OpenConnection().Execute("Delete from Tmp_Recibo_diskette_B");
            env.Execute("C_Tmp_Recibo_diskette_B");
            Lineas_Informe lineas(program, nroControl);
            Altas(program, s, lineas);
            Bajas(program, s, lineas);
            // Both calls run the same command again with another filter, which works because the
            // first loop has ended.
            Transferencias(program, s, lineas, "T", 2);
            Transferencias(program, s, lineas, "R", 4);
            Legajos(program, s, lineas, "C_Envios_de_Legajos", 5, " al Registro Nº ");
            Legajos(program, s, lineas, "C_Recepcion_Legajos", 12, " desde el Registro Nº ");
            Legajos(program, s, lineas, "C_Devolucion_Legajos", 13, " al Registro Nº ");
            Cambios_de_Motor(program, s, lineas);
            En_Tramite(program, s, lineas);
        });
    }
    // Printing waits for the block above to end: the rows are committed, and this function's
    // action and wait cursor are already gone.
    core::Imprimir_Reporte(
        program, {.reporte = "Inf_disk.rpt",
                  .titulo = "Impresión del Informe de Novedades incluidas en el Diskette"});
}

} // namespace diskettes
