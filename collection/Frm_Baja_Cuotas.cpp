/*
 * A search and an acceptance work as two steps here, joined by a temporary table. The search
 * checks what was keyed in, lowers the limit to the plate's latest instalment when the clerk went
 * past it, and copies the unpaid instalments up to that limit into the table behind the grid.
 * Accepting then reads the table and the plate, limit and whole-or-half flag left by the search,
 * not the text boxes, so the search has to come first. Showing one set of frames and hiding the
 * other keeps that order, and the debt and its journal change together in one transaction.
 */
#include "collection/Frm_Baja_Cuotas.h"

#include "collection/Cajas_de_Ingreso.h"
#include "collection/Cuotas_a_Pagar.h"
#include "collection/Registro_de_Pagos.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Comandos.h"
#include "engine/Transaccion.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

#include <optional>
#include <vector>

namespace collection {

namespace {

// Shown beside the entry boxes and hidden while results are on the screen.
constexpr const char* kInstrucciones = "Llene los datos y Pulse Buscar Para continuar\r\n\r\n"
                                       "Verifique los datos antes de aceptar, esta Operación no "
                                       "puede deshacerce";

// Half an amount at the four decimals of a currency value (100,01 -> 50,005); a half of the
// last decimal goes to the even one.
basic::Currency Mitad(basic::Currency importe) {
    // Whole units of 1/10000 keep the sum exact. 100,01 is 1000100 units and gives 500050. Integer
    // division drops the fraction towards zero, so 3 units first give 1, which is odd and moves to
    // 2, while 5 units give 2 and stay there.
    const std::int64_t u = importe.Units();
    std::int64_t mitad = u / 2;
    if (u % 2 != 0 && mitad % 2 != 0) {
        // The step goes away from zero, so a negative amount mirrors the positive one: -3 units
        // give -2.
        mitad += u > 0 ? 1 : -1;
    }
    return basic::Currency::FromUnits(mitad);
}

// The plate's latest instalment (year and number); nothing when it owes none.
std::optional<Anio_Cuota> Ultima_Cuota(core::Program& program, const std::string& dominio) {
    data::Recordset& deuda = engine::Reabrir(program, "C_Deuda");
    // The plate goes in as a parameter, not as part of the filter text.
    deuda.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (deuda.Eof()) {
        return std::nullopt;
    }
    // The last row is the latest instalment provided that C_Deuda comes ordered by year and then
    // by number; a change to that order would move the limit of the search.
    deuda.MoveLast();
    return Anio_Cuota{deuda.Fields("Anio").AsInteger(), deuda.Fields("Cuota").AsInteger()};
}

// What the clerk accepted, apart from the rows themselves: it tells Dar_de_Baja whose debt to
// touch and which row, if there is one, to halve instead of delete.
struct Baja {
    std::string dominio;
    Anio_Cuota mitad; // the instalment kept at half its amount ({0, 0}: none)
};

// Writes the journal row of an instalment written off, with the whole amount it had.
void Anotar(data::Recordset& diario, const Baja& baja, const Fila_TempPagos& fila, basic::Date hoy,
            basic::Date hora) {
    // Expects the journal already open, and adds its row inside the transaction of the caller.
    diario.AddNew();
    diario.Fields("Fecha") = hoy;
    diario.Fields("hora") = hora;
    diario.Fields("CodMov") = "P";
    diario.Fields("Dominio") = baja.dominio;
    diario.Fields("anio") = fila.Anio;
    diario.Fields("Cuota") = fila.Cuota;
    // For a halved instalment too, this is the full amount listed, not the half that was taken
    // off.
    diario.Fields("Importe") = fila.Importe;
    diario.Fields("FechaVto1") = Fecha_o_Vacia(fila.FechaVto);
    diario.Fields("Marca_generacion") = "P";
    diario.Fields("FechaPago") = Fecha_o_Vacia(fila.FechaPago);
    diario.Update();
}

// Writes the instalments off in one transaction: each one found gets its journal row and is
// deleted or halved; the missing ones are returned, without a journal row.
std::vector<Deuda_No_Encontrada> Dar_de_Baja(core::Program& program, const Baja& baja,
                                             const std::vector<Fila_TempPagos>& filas) {
    // The moment of the clerk's action, stamped with its rows in one commit.
    core::Accion accion(program);
    // Date and time are read once, before the loop, so the rows of one write-off share the same
    // stamp.
    const basic::Date hoy = accion.Fecha();
    const basic::Date hora = accion.Hora();
    std::vector<Deuda_No_Encontrada> faltan;
    accion.Grabar([&] {
        // The list lives outside the block, so it starts over here; if the block were run again,
        // the missing instalments would otherwise be reported twice.
        faltan.clear();
        data::Recordset& diario = engine::Reabrir(program, "C_Operaciones_Deuda");
        for (const Fila_TempPagos& fila : filas) {
            data::Recordset& deuda = Deuda_de(program, baja.dominio, fila.Anio, fila.Cuota);
            // The debt may have changed between the search and the acceptance. A row that is gone
            // is noted and skipped, and the others still go through.
            if (deuda.Eof()) {
                faltan.push_back({fila.Anio, fila.Cuota});
                continue;
            }
            Anotar(diario, baja, fila, hoy, hora);
            // With mitad at {0, 0} no real instalment matches, so the rows found are deleted.
            if (Anio_Cuota{fila.Anio, fila.Cuota} == baja.mitad) {
                // The half comes from the amount the search listed, the same figure the label was
                // worked out from.
                deuda.Fields("Importe") = Mitad(fila.Importe);
                deuda.Update();
            } else {
                deuda.Delete();
            }
        }
    });
    return faltan;
}

} // namespace

Frm_Baja_Cuotas::Frm_Baja_Cuotas(core::Program& program)
    : Form(program.Host(), "Frm_Baja_Cuotas", "Baja de Deuda por Pagos en otra Jurisdicción"),
      program_(program), TempPagos_(program) {
    SetControlBox(false);
    Disponer();

    Regla_Dominio(txtDominio, "El Dominio no tiene la forma correcta", "ERROR");
    Cmd_Buscar.SetRunsOnEnter(true);
    Cmd_Buscar.Click = [this] { Cmd_Buscar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    // Going back changes only what is visible: the listed rows stay in the temporary table until
    // the next search empties it.
    Cmd_Cancelar.Click = [this] {
        Estado_Ingreso();
        txtDominio.SetFocus();
    };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] {
        // The temporary table goes before the form does; Form_Activate creates it.
        TempPagos_.Borrar();
        Unload();
    };
}

void Frm_Baja_Cuotas::Disponer() {
    Fra_elegir.SetBorder(false);
    Fra_elegir.Place(0, 0, 1, 2);
    lblFieldLabel.Add(Fra_elegir, 0).SetCaption("Dominio:");
    lblFieldLabel(0).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(0).Place(0, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1, 1, 3).SetWidthChars(10);
    Label1.SetCaption("Ultimo mes abonado en otra jurisdicción:");
    Label1.SetAlignment(forms::Alignment::Right);
    Label1.Place(1, 0);
    Txt_Mes.SetMaxLength(2);
    Txt_Mes.Place(1, 1).SetWidthChars(3);
    Label3.SetCaption("/");
    Label3.Place(1, 2);
    Txt_Anio.SetMaxLength(4);
    Txt_Anio.Place(1, 3).SetWidthChars(6);
    Cmd_Buscar.SetCaption("Buscar cuotas afectadas");
    Cmd_Buscar.Place(0, 2);

    Lbl_error.SetCaption(kInstrucciones);
    Lbl_error.SetFontBold(true);
    Lbl_error.SetFontSize(12);
    Lbl_error.Place(1, 0, 1, 3);

    Fra_encontrados.SetBorder(false);
    Fra_encontrados.Place(2, 0, 1, 3);
    Label2.SetCaption("Cuotas Afectadas");
    Label2.SetFontBold(true);
    Label2.Place(0, 0);
    Dbg_Pagar.Place(1, 0).SetWidthChars(72);
    Dbg_Pagar.SetColumns(Tabla_TempPagos::Columnas_de_Grilla(
        {"Anio", "Cuota", "FechaPago", "Impuesto", "Interes", "Importe"}));
    Lbl_Cuota_Creada.SetFontBold(true);
    Lbl_Cuota_Creada.Place(2, 0);

    Fra_abm.SetBorder(false);
    Fra_abm.Place(3, 0);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Dar de baja las cuotas");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(3, 2);

    // Stays hidden until a search finds an instalment to be halved.
    Lbl_Cuota_Creada.SetVisible(false);
    Estado_Ingreso();
}

// Opening the screen runs the clock guard.
void Frm_Baja_Cuotas::Form_Load() {
    core::Fecha_Hoy(program_);
}

void Frm_Baja_Cuotas::Form_Activate() {
    // The search empties and fills this table, so it has to exist before the clerk can press
    // Buscar.
    TempPagos_.Crear();
    txtDominio.SetFocus();
}

// The text boxes keep what was keyed in, so a cancelled search can be corrected instead of typed
// again.
void Frm_Baja_Cuotas::Estado_Ingreso() {
    Fra_abm.SetVisible(false);
    Fra_encontrados.SetVisible(false);
    Fra_elegir.SetVisible(true);
    Cmd_Buscar.SetVisible(true);
    Lbl_error.SetVisible(true);
}

// Hiding the entry frame also stops the plate or the month from being changed while the rows of
// the earlier search wait to be accepted.
void Frm_Baja_Cuotas::Estado_Resultado() {
    Fra_encontrados.SetVisible(true);
    Fra_abm.SetVisible(true);
    Cmd_Buscar.SetVisible(false);
    Fra_elegir.SetVisible(false);
    Lbl_error.SetVisible(false);
}

void Frm_Baja_Cuotas::Error(const std::string& texto) {
    MsgBox(texto, forms::MsgBoxStyle::Critical, "Error");
}

// Plate, year and month are checked in that order, and the first failure ends the search with its
// message, before the temporary table is touched.
void Frm_Baja_Cuotas::Cmd_Buscar_Click() {
    if (core::Tipo_Dominio(txtDominio.Text()) == 0) {
        Error("El dominio no tiene la forma correcto");
        return;
    }
    const std::optional<int> anio = Numero_de(Txt_Anio, 4);
    if (!anio || *anio < 1970) {
        Error("El año es incorrecto");
        return;
    }
    const std::optional<int> mes = Numero_de(Txt_Mes, 2);
    if (!mes || *mes < 1 || *mes > 12) {
        Error("El mes es incorrecto");
        return;
    }
    const std::string dominio = basic::Trim(txtDominio.Text());
    const std::optional<Anio_Cuota> ultima = Ultima_Cuota(program_, dominio);
    if (!ultima) {
        MsgBox("No se ha encontrado deuda para el dominio ingresado", forms::MsgBoxStyle::Critical);
        return;
    }
    Anio_Cuota limite{*anio, Cuota_del_Mes(*mes)};
    // An even month completes its instalment and an odd one covers half of it: month 6 gives true,
    // month 5 gives false.
    bool completa = *mes % 2 == 0;
    // Months after the plate's latest instalment cover all it owes: everything goes whole.
    if (*ultima < limite) {
        // With 2003/2 as the latest instalment and 2003/5 as the limit, the limit becomes 2003/2
        // and nothing is halved, even for an odd month. When both are equal the limit stands, and
        // the month still decides.
        limite = *ultima;
        completa = true;
    }

    // Emptied before the new query, so a search that finds nothing leaves no rows of the previous
    // one to accept.
    TempPagos_.Vaciar();
    data::Recordset& deuda = engine::Reabrir(program_, "C_Pagar_Recibos");
    // Starting from {0, 0} sets no lower end: older unpaid instalments of the plate are taken in
    // as well.
    const Filtro_Cuotas filtro = Filtro_de_Rango(dominio, Anio_Cuota{0, 0}, limite);
    deuda.SetFilter(filtro.filtro, filtro.valores);
    if (deuda.Eof()) {
        Error("No se ha encontrado deuda para los datos ingresados");
        return;
    }
    const basic::Date hoy = core::Fecha_Hoy(program_);
    // Gets a value only if the limit instalment turns up among the unpaid rows; it stays empty
    // when that one is no longer owed.
    std::optional<basic::Currency> acotada;
    for (; !deuda.Eof(); deuda.MoveNext()) {
        Fila_TempPagos fila;
        fila.Anio = deuda.Fields("Anio").AsInteger();
        fila.Cuota = deuda.Fields("Cuota").AsInteger();
        fila.FechaPago = hoy;
        fila.FechaVto = Fecha_Guardada(deuda.Fields("FechaVto1").Get());
        fila.Impuesto = Monto_Guardado(deuda.Fields("Importe"));
        fila.Importe = fila.Impuesto + fila.Interes;
        if (Anio_Cuota{fila.Anio, fila.Cuota} == limite) {
            acotada = fila.Importe;
        }
        TempPagos_.Agregar(fila);
    }

    // The journal keeps the plate as it is: without blanks around it, in capitals (also when it
    // was pasted, where the key filter does not turn it).
    dominio_ = basic::UCase(dominio);
    // A year of four digits fits in 16 bits.
    Anio_Limite = static_cast<std::int16_t>(limite.anio);
    Cuota_Limite = static_cast<std::int16_t>(limite.cuota);
    // Only an instalment the plate still owes can be kept at half its amount.
    Cuota_Completa = completa || !acotada;
    Lbl_Cuota_Creada.SetVisible(!Cuota_Completa);
    if (!Cuota_Completa) {
        // The half keeps its four decimals in the debt (100,01 leaves 50,005); the label shows
        // what will be collected for it: its value at the cent (50,00).
        Lbl_Cuota_Creada.SetCaption(
            "La cuota " + std::to_string(Cuota_Limite) + "/" + std::to_string(Anio_Limite) +
            " quedaría con importe = $ " +
            basic::Format(basic::RoundToCent(Mitad(*acotada)), "###,###,###.00"));
    }
    Estado_Resultado();
    Dbg_Pagar.SetRowSource(TempPagos_.Para_Grilla());
}

void Frm_Baja_Cuotas::Cmd_Aceptar_Click() {
    // Taken from the temporary table, so what is written off is what the grid was given.
    const std::vector<Fila_TempPagos> filas = TempPagos_.Filas();
    if (filas.empty()) {
        return;
    }
    Baja baja{dominio_, {}};
    if (!Cuota_Completa) {
        // The limit is passed on only when it has to be halved; otherwise mitad keeps {0, 0} and
        // the limit row is deleted like the rest.
        baja.mitad = Anio_Cuota{Anio_Limite, Cuota_Limite};
    }
    // The transaction is over before the messages below appear, so it does not wait for the clerk
    // to close them.
    const std::vector<Deuda_No_Encontrada> faltan = Dar_de_Baja(program_, baja, filas);
    Estado_Ingreso();
    txtDominio.SetFocus();
    for (const Deuda_No_Encontrada& item : faltan) {
        Avisar_Deuda_No_Encontrada(program_, item, false);
    }
}

} // namespace collection
