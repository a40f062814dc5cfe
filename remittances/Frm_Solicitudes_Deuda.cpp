/*
 * Runs the daily remittances of debt and certificate requests: browsing them by number, editing
 * their requests, writing the file with its printed sheet, and loading the answer file. The
 * current number, nro_, ties it together: the navigation sets it, and the grid, the saving, the
 * file and the answer all work on it. Which buttons show depends on the remittance's date against
 * today and on its stored dates. Saving a request clears the file dates, writing the file sets the
 * emission date again, and storing the answers deletes the requests and closes the remittance.
 */
#include "remittances/Frm_Solicitudes_Deuda.h"

#include "core/Calendario.h"
#include "core/Con_Cristal.h"
#include "core/Errores.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "diskettes/Archivo_Diskette.h"
#include "engine/Agente.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "registry/Reglas_de_Ingreso.h"
#include "remittances/Archivo_Remito.h"

#include <fstream>
#include <iterator>
#include <set>

namespace remittances {

namespace {

using forms::MsgBoxStyle;

constexpr const char* kTituloImpresion = "Solicitudes de Informes de Deuda y Certificados - REMITO"
                                         "            (IMPRIMIR POR DUPLICADO)";

// The names are fields of C_Visor_Solicitudes_Deuda and also the grid's columns. Their order
// matters: the edit and delete handlers read cells by position, 0 for the order number, 1 the
// plate, 2 the type, 3 the deregistration date and 4 the certificate.
const std::vector<std::string> kColumnas = {"Nro_Orden", "Dominio", "Tipo_de_Solicitud",
                                            "Fecha_baja", "Inexistencia_de_deuda"};

std::string Texto_Celda(const data::Value& v, bool fecha) {
    if (v.IsNull()) {
        return {};
    }
    return fecha ? Texto_Fecha(v.AsDate()) : v.AsText();
}

} // namespace

// Without the control box, Cmd_Salir is the form's own way out. Abrir_Panel hides it, so the clerk
// has to accept or cancel an open edit first.
Frm_Solicitudes_Deuda::Frm_Solicitudes_Deuda(core::Program& program)
    : Form(program.Host(), "Frm_Solicitudes_Deuda",
           "Remito de Solicitudes de Deuda y Certificados"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();

    Cmd_Mañana.Click = [this] { Cmd_Mañana_Click(); };
    Cmd_Anterior.Click = [this] { Cmd_Anterior_Click(); };
    Cmd_Siguiente.Click = [this] { Cmd_Siguiente_Click(); };
    Cmd_ultimo.Click = [this] { Cmd_ultimo_Click(); };
    Cmd_Agregar_Solicitud.Click = [this] { Cmd_Agregar_Solicitud_Click(); };
    Cmd_Modificar.Click = [this] { Cmd_Modificar_Click(); };
    Cmd_Eliminar.Click = [this] { Cmd_Eliminar_Click(); };
    for (forms::OptionButton* opcion :
         {&Option_Alta, &Option_baja, &Option_transferencia, &Option_Otros}) {
        opcion->Click = [this] { Opcion_Click(); };
    }
    registry::Filtro_Mayusculas(txtDominio);
    txtDominio.LostFocus = [this] { txtDominio_LostFocus(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_re_impresion.Click = [this] { Cmd_re_impresion_Click(); };
    Cmd_Abrir_archivo.Click = [this] { Cmd_Abrir_archivo_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Solicitudes_Deuda::Disponer() {
    Fra_Navegador.SetBorder(false);
    Label_Remito.SetCaption("Remito Nº:");
    Label_Remito.SetFontBold(true);
    Label_Remito.Place(0, 0);
    Lbl_Nro_remito.SetFontBold(true);
    Lbl_Nro_remito.Place(0, 1).SetWidthChars(6);
    Label_Fecha.SetCaption("Fecha:");
    Label_Fecha.SetFontBold(true);
    Label_Fecha.Place(0, 2);
    lbl_Fecha.SetFontBold(true);
    lbl_Fecha.Place(0, 3).SetWidthChars(11);
    Lbl_Cartel.SetFontBold(true);
    Lbl_Cartel.SetForeColor(0xC00000);
    Lbl_Cartel.Place(0, 4).SetWidthChars(12);
    Cmd_Anterior.SetCaption("<<");
    Cmd_Anterior.SetToolTipText("Ir al Remito Anterior");
    Cmd_Anterior.Place(0, 5);
    Cmd_Siguiente.SetCaption(">>");
    Cmd_Siguiente.SetToolTipText("Ir al Remito Siguiente");
    Cmd_Siguiente.Place(0, 6);
    Cmd_ultimo.SetCaption("Hoy");
    Cmd_ultimo.SetToolTipText("ir al último Remito");
    Cmd_ultimo.Place(0, 7);
    Cmd_Mañana.SetCaption("Prox. Día Habil");
    Cmd_Mañana.SetToolTipText("Permite Adelantar la carga dell remito del próximo día habil. Pero "
                              "éste no podrá ser impreso.");
    Cmd_Mañana.Place(0, 8);
    Fra_Navegador.Place(0, 0, 1, 3);

    Fra_Visor.SetBorder(false);
    Dbg_Visor.Place(0, 0).SetWidthChars(90);
    Dbg_Visor.SetColumns({{"Nro_Orden", "Nro_Orden", 10},
                          {"Dominio", "Dominio", 10},
                          {"Tipo_de_Solicitud", "Tipo_de_Solicitud", 16},
                          {"Fecha_baja", "Fecha_baja", 11},
                          {"Inexistencia_de_deuda", "Inexistencia_de_deuda", 22}});
    // The form and the grid share these rows, so Mostrar_Solicitudes changes the grid by refilling
    // them.
    filas_ = std::make_shared<forms::MemoryRows>(kColumnas);
    Dbg_Visor.SetRowSource(filas_);
    Fra_Visor.Place(1, 0, 1, 3);

    Fra_Agregar.SetCaption("Agregando Solicitudes");
    Label_Dominio.SetCaption("Dominio:");
    Label_Dominio.SetFontBold(true);
    Label_Dominio.Place(0, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1).SetWidthChars(10);
    Fra_Informes.SetCaption("Informes de Deuda");
    Option_Alta.SetCaption("Alta Impositiva");
    Option_Alta.Place(0, 0);
    Option_baja.SetCaption("Baja Impositiva");
    Option_baja.Place(1, 0);
    lbl_fecha_de_Baja.SetCaption("- Fecha Baja:");
    lbl_fecha_de_Baja.Place(1, 1);
    // The check box lets the date be left unset, the case Cmd_Aceptar_Click refuses for "Baja
    // Impositiva".
    DTP_Fecha_baja.SetCheckBox(true);
    DTP_Fecha_baja.Place(1, 2);
    Option_transferencia.SetCaption("Transferencia");
    Option_transferencia.Place(2, 0);
    Option_Otros.SetCaption("Otro Trámite");
    Option_Otros.Place(3, 0);
    Fra_Informes.Place(1, 0, 1, 2);
    Fra_Certificados.SetCaption("Certificados");
    Check_inexistencia_deuda.SetCaption("Inexistencia de Deuda");
    Check_inexistencia_deuda.Place(0, 0);
    Fra_Certificados.Place(1, 2);
    Fra_abm.SetBorder(false);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Fra_abm.Place(2, 2);
    Fra_Agregar.Place(1, 0, 1, 3);
    Fra_Agregar.SetVisible(false);

    Fra_Botones_abm.SetBorder(false);
    Cmd_Agregar_Solicitud.SetCaption("Agregar Solicitud");
    Cmd_Agregar_Solicitud.Place(0, 0);
    Cmd_Modificar.SetCaption("Modificar Solicitud");
    Cmd_Modificar.Place(0, 1);
    Cmd_Modificar.SetVisible(false);
    Cmd_Eliminar.SetCaption("Eliminar Solicitud");
    Cmd_Eliminar.Place(0, 2);
    Cmd_Eliminar.SetVisible(false);
    Fra_Botones_abm.Place(2, 0, 1, 3);

    Cmd_re_impresion.SetCaption("Generar Archivo en Diskette e Imprimir Remito");
    Cmd_re_impresion.SetToolTipText("Generar diskette e Imprimir");
    Cmd_re_impresion.Place(3, 0);
    Cmd_Abrir_archivo.SetCaption("Abrir \"Archivo Respuesta\" del Diskette");
    Cmd_Abrir_archivo.Place(3, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(3, 2);
}

void Frm_Solicitudes_Deuda::Form_Load() {
    modificando = false;
}

// Read from the database at each call, so the dates are the stored ones even after a save or a
// print.
std::optional<Cabecera_Remito> Frm_Solicitudes_Deuda::Remito_Mostrado() {
    return Buscar_Remito(program_, nro_);
}

std::string Frm_Solicitudes_Deuda::Agente() {
    const data::Value agente = engine::Nro_Agente_Vehiculos(program_);
    return agente.IsNull() ? std::string() : std::to_string(agente.AsInt64());
}

// The grid shows the requests of the shown remittance in order-number order.
void Frm_Solicitudes_Deuda::Mostrar_Solicitudes() {
    // Reads the requests of nro_, so nro_ must be set first. The first row is selected at the end,
    // which gives Modificar and Eliminar a row to work on; with no rows the selection is left
    // alone.
    data::Recordset& rs = core::Reejecutar(program_, "C_Visor_Solicitudes_Deuda", {nro_});
    filas_->Clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        std::vector<std::string> fila;
        for (const std::string& c : kColumnas) {
            fila.push_back(Texto_Celda(rs[c].Get(), c == "Fecha_baja"));
        }
        filas_->AddRow(std::move(fila));
    }
    rs.Close();
    if (filas_->RowCount() > 0) {
        Dbg_Visor.SetRow(0);
    }
}

// Opening: today's remittance, the highest-numbered one dated today or a new one.
void Frm_Solicitudes_Deuda::Form_Activate() {
    // A later activation must not take the clerk away from the remittance being browsed or edited.
    if (!IsFirstActivation()) {
        return;
    }
    core::Crear_Contador_Remitos(program_);
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const std::optional<Cabecera_Remito> remito = Abrir_Remito_del_Dia(hoy);
    if (!remito) {
        return;
    }
    Cmd_re_impresion.SetVisible(!remito->Respondido());
    DTP_Fecha_baja.SetValue(hoy);
}

// Shows the day's remittance, the highest-numbered one dated that day or a new one, with its
// requests and the request buttons (none on an answered one); nothing when no new remittance
// could be opened.
std::optional<Cabecera_Remito> Frm_Solicitudes_Deuda::Abrir_Remito_del_Dia(basic::Date dia) {
    // An existing remittance is reused, so opening the form twice in a day does not number a
    // second one. When Nuevo_Remito gives nothing, the method leaves nro_ and the screen
    // unchanged.
    std::optional<Cabecera_Remito> remito = Remito_del_Dia(program_, dia);
    if (!remito) {
        remito = Nuevo_Remito(program_, dia);
        if (!remito) {
            return std::nullopt;
        }
    }
    nro_ = remito->Nro_Remito;
    Mostrar_Solicitudes();
    Fra_Visor.SetVisible(true);
    Fra_Agregar.SetVisible(false);
    Fra_Botones_abm.SetVisible(!remito->Respondido());
    Cmd_Agregar_Solicitud.SetVisible(true);
    const bool hay = filas_->RowCount() > 0;
    Cmd_Modificar.SetVisible(hay);
    Cmd_Eliminar.SetVisible(hay);
    Lbl_Nro_remito.SetCaption(std::to_string(nro_));
    lbl_Fecha.SetCaption(Texto_Fecha(dia));
    Lbl_Cartel.SetCaption(Estado_Remito(*remito, "Respondido"));
    modificando = false;
    return remito;
}

// The next working day's remittance, filled in advance and never printed before its day.
void Frm_Solicitudes_Deuda::Cmd_Mañana_Click() {
    const basic::Date dia = core::Proximo_Dia_Habil(program_, core::Fecha_Hoy(program_));
    core::Crear_Contador_Remitos(program_);
    // The buttons are hidden only once the remittance is open; on failure the one on screen keeps
    // its buttons.
    if (Abrir_Remito_del_Dia(dia)) {
        Cmd_re_impresion.SetVisible(false);
        Cmd_Abrir_archivo.SetVisible(false);
    }
}

// Does not check that the number exists; the three navigation handlers look it up before calling.
void Frm_Solicitudes_Deuda::Mostrar(std::int32_t nro) {
    nro_ = nro;
    acomodar();
}

void Frm_Solicitudes_Deuda::Cmd_Anterior_Click() {
    // Moves exactly one number and only onto a remittance that exists, so a gap in the numbers
    // ends the move. From number 1 nothing happens.
    if (nro_ - 1 >= 1 && Buscar_Remito(program_, nro_ - 1)) {
        Mostrar(nro_ - 1);
    }
}

void Frm_Solicitudes_Deuda::Cmd_Siguiente_Click() {
    if (Buscar_Remito(program_, nro_ + 1)) {
        Mostrar(nro_ + 1);
    }
}

void Frm_Solicitudes_Deuda::Cmd_ultimo_Click() {
    // Unlike the opening, this creates nothing: with no remittance for today the screen stays.
    if (const auto remito = Remito_del_Dia(program_, core::Fecha_Hoy(program_))) {
        Mostrar(remito->Nro_Remito);
    }
}

// Shows the remittance by its date against today; a control not named keeps its visibility.
void Frm_Solicitudes_Deuda::acomodar() {
    const std::optional<Cabecera_Remito> remito = Remito_Mostrado();
    Mostrar_Solicitudes();
    Fra_Visor.SetVisible(true);
    Fra_Agregar.SetVisible(false);
    Lbl_Nro_remito.SetCaption(std::to_string(nro_));
    // Without a header only the list and the number are refreshed, since the rest depends on its
    // dates.
    if (!remito) {
        return;
    }
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const bool hay = filas_->RowCount() > 0;
    const bool respondido = remito->Respondido();
    // A missing emission date becomes the default date and ends in the last branch, which then
    // shows an empty date caption.
    const basic::Date fecha =
        remito->Fecha_Emision_Remito ? remito->Fecha_Emision_Remito->DatePart() : basic::Date();
    if (fecha == hoy) {
        lbl_Fecha.SetCaption(Texto_Fecha(hoy));
        Lbl_Cartel.SetCaption(Estado_Remito(*remito, "Respondido"));
        Fra_Botones_abm.SetVisible(!respondido);
        Cmd_Agregar_Solicitud.SetVisible(!respondido);
        Cmd_Modificar.SetVisible(hay);
        Cmd_Eliminar.SetVisible(hay);
        Cmd_re_impresion.SetVisible(!respondido);
        if (respondido) {
            Cmd_Abrir_archivo.SetVisible(false);
        } else if (remito->Impreso()) {
            Cmd_Abrir_archivo.SetVisible(true);
        }
    } else if (fecha > hoy) {
        lbl_Fecha.SetCaption(Texto_Fecha(fecha));
        Lbl_Cartel.SetCaption("No Impreso");
        Fra_Botones_abm.SetVisible(true);
        if (!hay) {
            Cmd_Modificar.SetVisible(false);
            Cmd_Eliminar.SetVisible(false);
        }
        Cmd_re_impresion.SetVisible(false);
        Cmd_Abrir_archivo.SetVisible(false);
    } else {
        lbl_Fecha.SetCaption(remito->Fecha_Emision_Remito ? Texto_Fecha(fecha) : std::string());
        Lbl_Cartel.SetCaption(Estado_Remito(*remito, "RESPONDIDO"));
        // A past remittance takes no more changes, but its answer can still be loaded once it has
        // been printed.
        Fra_Botones_abm.SetVisible(false);
        if (remito->Impreso()) {
            Cmd_Abrir_archivo.SetVisible(true);
        }
    }
}

// ---- Edit panel ----

void Frm_Solicitudes_Deuda::Abrir_Panel() {
    // Hides all that could change nro_ or close the form during an edit, because Guardar_Solicitud
    // writes to whatever nro_ holds. Volver_al_Visor is the counterpart.
    Fra_Visor.SetVisible(false);
    Fra_Botones_abm.SetVisible(false);
    Cmd_Salir.SetVisible(false);
    Fra_Navegador.SetVisible(false);
    Cmd_re_impresion.SetVisible(false);
    Cmd_Abrir_archivo.SetVisible(false);
    Fra_Agregar.SetVisible(true);
}

void Frm_Solicitudes_Deuda::Cmd_Agregar_Solicitud_Click() {
    Abrir_Panel();
    Option_Alta.SetValue(true);
    // Called directly so that the date controls follow the option just set, without relying on
    // SetValue to fire Click.
    Opcion_Click();
    Check_inexistencia_deuda.SetChecked(false);
    txtDominio.SetText("");
    txtDominio.SetFocus();
    modificando = false;
    DTP_Fecha_baja.SetValue(core::Fecha_Hoy(program_));
}

void Frm_Solicitudes_Deuda::Cmd_Modificar_Click() {
    const int fila = Dbg_Visor.Row();
    if (fila < 0 || fila >= filas_->RowCount()) {
        return;
    }
    modificando = true;
    // The order number of the row is the key Guardar_Solicitud updates by. It holds for the list
    // as loaded, since each save numbers the requests again.
    nro_orden_modificado = static_cast<std::int32_t>(basic::Val(filas_->Text(fila, 0)));
    Abrir_Panel();
    Check_inexistencia_deuda.SetChecked(false);
    txtDominio.SetText(filas_->Text(fila, 1));
    // The option comes from the first letter of the type cell: a text starting with B, T or A
    // picks its own option and anything else picks Option_Otros.
    const std::string tipo = basic::Left(filas_->Text(fila, 2), 1);
    const basic::Date hoy = core::Fecha_Hoy(program_);
    if (tipo == "B") {
        Option_baja.SetValue(true);
        const std::string baja = filas_->Text(fila, 3);
        // The cell text came from Texto_Fecha, so CDate must be able to read that format; an empty
        // cell leaves the date unset.
        DTP_Fecha_baja.SetValue(baja.empty() ? std::optional<basic::Date>()
                                             : std::optional<basic::Date>(basic::CDate(baja)));
    } else {
        if (tipo == "T") {
            Option_transferencia.SetValue(true);
        } else if (tipo == "A") {
            Option_Alta.SetValue(true);
        } else {
            Option_Otros.SetValue(true);
        }
        DTP_Fecha_baja.SetValue(hoy);
    }
    // Must come before the certificate box is set: for Option_Otros it ticks the box, and the
    // stored value in column 4 has to win. There, a cell of one blank means unticked and any other
    // text ticked.
    Opcion_Click();
    Check_inexistencia_deuda.SetChecked(filas_->Text(fila, 4) != " ");
    txtDominio.SetFocus();
}

// The deregistration date shows only with "Baja Impositiva"; "Otro Trámite" asks for the
// certificate of no debt.
void Frm_Solicitudes_Deuda::Opcion_Click() {
    DTP_Fecha_baja.SetVisible(Option_baja.Value());
    lbl_fecha_de_Baja.SetVisible(Option_baja.Value());
    // This only ticks the box; going on to another option leaves the tick for the clerk to remove.
    if (Option_Otros.Value()) {
        Check_inexistencia_deuda.SetChecked(true);
    }
}

void Frm_Solicitudes_Deuda::txtDominio_LostFocus() {
    const std::string dominio = basic::Trim(txtDominio.Text());
    // An empty plate passes, so the clerk can leave the box, for instance to cancel;
    // Cmd_Aceptar_Click refuses it later.
    if (!dominio.empty() && core::Tipo_Dominio(dominio) == 0) {
        MsgBox("El dominio ingresado no posee forma correcta", MsgBoxStyle::Critical, "Error");
        txtDominio.SetFocus();
    }
}

bool Frm_Solicitudes_Deuda::Transferencia_En_trámite(const std::string& vDom) {
    data::Recordset& rs = core::Reejecutar(program_, "C_Transferencias_Consulta");
    rs.SetFilter("Dominio = ?", {vDom});
    return !rs.Eof();
}

// The checks stop at the first failure and put the focus on the control to correct. A false from
// Guardar_Solicitud has already been explained to the clerk or was the clerk's own choice, and
// leaves the panel open with its entries.
void Frm_Solicitudes_Deuda::Cmd_Aceptar_Click() {
    const std::string dominio = basic::Trim(txtDominio.Text());
    if (dominio.empty()) {
        MsgBox("No ha ingresado el dominio", MsgBoxStyle::Critical, "Error");
        txtDominio.SetFocus();
        return;
    }
    if (Option_baja.Value() && !DTP_Fecha_baja.Value()) {
        MsgBox("Ha elegido la opción Baja Impositiva, pero no ha ingresado la fecha de baja",
               MsgBoxStyle::Critical, "Error");
        DTP_Fecha_baja.SetFocus();
        return;
    }
    if (Option_Otros.Value() && !Check_inexistencia_deuda.Checked()) {
        MsgBox("Ha elegido la opción <<Otros trámites>> pero no ha marcado <<Cert. de "
               "Inexistencia de deuda>>",
               MsgBoxStyle::Critical, "Error");
        Check_inexistencia_deuda.SetFocus();
        return;
    }
    // Exactly one letter goes to Tipo_Solicitud; 'O' is what remains when none of the first three
    // options is set.
    const char tipo = Option_Alta.Value()            ? 'A'
                      : Option_baja.Value()          ? 'B'
                      : Option_transferencia.Value() ? 'T'
                                                     : 'O';
    if (!Guardar_Solicitud(dominio, tipo)) {
        return;
    }
    // The whole list is read again because the save may have given other requests new numbers. At
    // least one request now exists, so editing and deleting are offered without counting.
    Mostrar_Solicitudes();
    Cmd_Modificar.SetVisible(true);
    Cmd_Eliminar.SetVisible(true);
    Lbl_Cartel.SetCaption("No Impreso");
    Volver_al_Visor();
}

// A plate whose request still waits for its answer is queued again only when the clerk says so
// (the way out for a remittance that will never be answered); No is the default.
bool Frm_Solicitudes_Deuda::Agregar_Aunque_Espere(const std::string& dominio) {
    const std::optional<Cabecera_Remito> espera = Remito_en_Espera(program_, dominio);
    if (!espera) {
        return true;
    }
    return MsgBox("El dominio " + dominio + " ya tiene una solicitud de deuda en el " +
                      Nombre_Remito(*espera) +
                      ", que aún no fue respondido.\r\n¿Deséa agregar "
                      "otra solicitud para este dominio?",
                  MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                  "Solicitud ya pedida") == forms::MsgBoxResult::Yes;
}

// Every check runs before anything is written; the request, the renumbering of the remittance
// and its return to "No Impreso" are written together.
bool Frm_Solicitudes_Deuda::Guardar_Solicitud(const std::string& dominio, char tipo) {
    data::Connection& cn = program_.DataEnvironment1().OpenConnection();
    const std::string letra(1, tipo);
    // The row may have gone or changed its number since the grid was filled, so it is looked up
    // before the update relies on it.
    if (modificando &&
        cn.Query("SELECT 1 FROM Solicitudes_Deuda WHERE Nro_Remito = ? AND Nro_Orden = ? LIMIT 1",
                 {nro_, nro_orden_modificado})
            .Empty()) {
        MsgBox("error al intentar modificar");
        return false;
    }
    // The same plate may appear twice in a remittance only with different types. When editing, the
    // request's own number is left out, so changing just the certificate of number 3 does not
    // clash with number 3; a new request passes -1, which excludes none because numbers start at
    // 1.
    const bool repetida =
        !cn.Query("SELECT 1 FROM Solicitudes_Deuda WHERE Nro_Remito = ? AND Dominio = ? AND "
                  "Tipo_Solicitud = ? AND Nro_Orden <> ? LIMIT 1",
                  {nro_, dominio, letra, modificando ? nro_orden_modificado : -1})
             .Empty();
    if (repetida) {
        MsgBox("Error, la solicitud ingresada ya existe para el remito Actual\r\nCorrija o Cancele",
               MsgBoxStyle::Critical, "Error");
        return false;
    }
    // Both this check and the next apply only to new requests.
    if (!modificando && tipo == 'T' && !Transferencia_En_trámite(dominio)) {
        MsgBox("Antes de solicitar deuda para una transferencia usted debe cargar la transferencia "
               "en trámite",
               MsgBoxStyle::Critical);
        return false;
    }
    if (!modificando && !Agregar_Aunque_Espere(dominio)) {
        return false;
    }
    // The picker can hold a date whatever the type, so it is taken only for 'B' and stored as null
    // for the rest.
    const std::optional<basic::Date> baja =
        tipo == 'B' ? DTP_Fecha_baja.Value() : std::optional<basic::Date>();

    data::Transaction transaccion(cn);
    data::Recordset& rs = core::Reejecutar(program_, "C_Solicitudes_Deuda");
    if (modificando) {
        rs.SetFilter("Nro_Remito = ? and Nro_Orden = ?", {nro_, nro_orden_modificado});
    } else {
        rs.SetFilter("Nro_Remito = ? and Nro_Orden = ?", {nro_, 32000});
        rs.AddNew();
        rs["Nro_Remito"] = nro_;
        // The provisional number must be above any real one, so a remittance has to stay under
        // 32000 requests.
        rs["Nro_Orden"] = 32000;
    }
    rs["Dominio"] = dominio;
    rs["Tipo_Solicitud"] = letra;
    rs["Inexistencia_Deuda"] = Check_inexistencia_deuda.Checked();
    rs["Fecha_Baja"] = baja ? data::Value(*baja) : data::Value();
    rs.Update();

    // The requests are numbered 1 to n again; a new one, stored as 32000, ends last.
    rs.SetFilter("Nro_Remito = ?", {nro_});
    // The loop depends on C_Solicitudes_Deuda giving its rows in Nro_Orden order. It also closes
    // gaps left by deletions: 1, 3, 4 and the new 32000 become 1, 2, 3 and 4.
    int orden = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        rs["Nro_Orden"] = ++orden;
        rs.Update();
    }
    rs.Close();

    data::Recordset& cab = core::Reejecutar(program_, "C_Cab_Remitos_Solicitudes");
    cab.SetFilter("Nro_Remito = ?", {nro_});
    if (!cab.Eof()) {
        // A file written earlier no longer matches the requests, so its date goes, and a cleared
        // processing date lets an answer be loaded again.
        cab["Fecha_Emision_Diskette"] = data::Value();
        cab["Fecha_Proceso_Diskette"] = data::Value();
        cab.Update();
    }
    cab.Close();
    transaccion.Commit();
    return true;
}

// Back from the edit panel: the browse panel, the bar, the navigator and, on a remittance not
// dated after today, the file and answer buttons.
void Frm_Solicitudes_Deuda::Volver_al_Visor() {
    Fra_Visor.SetVisible(true);
    Fra_Botones_abm.SetVisible(true);
    Cmd_Salir.SetVisible(true);
    Fra_Agregar.SetVisible(false);
    Fra_Navegador.SetVisible(true);
    modificando = false;
    const std::optional<Cabecera_Remito> remito = Remito_Mostrado();
    // A header that is missing or has no emission date counts as not ahead, and the two buttons
    // come back.
    const bool adelantado = remito && remito->Fecha_Emision_Remito &&
                            remito->Fecha_Emision_Remito->DatePart() > core::Fecha_Hoy(program_);
    if (!adelantado) {
        Cmd_re_impresion.SetVisible(true);
        Cmd_Abrir_archivo.SetVisible(true);
    }
}

void Frm_Solicitudes_Deuda::Cmd_Cancelar_Click() {
    Volver_al_Visor();
}

void Frm_Solicitudes_Deuda::Cmd_Eliminar_Click() {
    const int fila = Dbg_Visor.Row();
    if (fila < 0 || fila >= filas_->RowCount()) {
        return;
    }
    if (MsgBox("¿Está seguro de querer eliminar el registro seleccionado?",
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "Eliminar") != forms::MsgBoxResult::Yes) {
        return;
    }
    const auto orden = static_cast<std::int32_t>(basic::Val(filas_->Text(fila, 0)));
    // The other requests keep their numbers: deleting 2 from 1, 2, 3 leaves 1 and 3 until the next
    // Guardar_Solicitud numbers them again.
    program_.DataEnvironment1().OpenConnection().Execute(
        "DELETE FROM Solicitudes_Deuda WHERE Nro_Remito = ? AND Nro_Orden = ?", {nro_, orden});
    Mostrar_Solicitudes();
    if (filas_->RowCount() == 0) {
        Cmd_Modificar.SetVisible(false);
        Cmd_Eliminar.SetVisible(false);
    }
}

// ---- File and printed remittance ----

bool Frm_Solicitudes_Deuda::Guardar_archivo() {
    // Prepares the lines, works out the control number from them, writes the file and only then
    // stamps the header. A false tells Cmd_re_impresion_Click not to print.
    const std::optional<Cabecera_Remito> remito = Remito_Mostrado();
    if (!remito) {
        MsgBox("Error al buscar encabezado", MsgBoxStyle::Critical);
        return false;
    }
    // Each line carries the emission date, so a remittance without one cannot be written.
    if (!remito->Fecha_Emision_Remito) {
        MsgBox("El remito aún no ha sido emitido (impreso)", MsgBoxStyle::Critical, "Error");
        return false;
    }
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const std::string agente = Agente();
    const data::Value propia(remito->Fecha_Emision_Remito->DatePart());
    // A Dato_Invalido from any line abandons the whole file while it is still being prepared,
    // before the writer is called; its text goes to the clerk.
    try {
        if (!diskettes::Reiniciar_Tmp_Texto(program_)) {
            return false;
        }
        diskettes::Preparar_Lineas(program_, [&] {
            data::Recordset& rs = core::Reejecutar(program_, "C_Solicitudes_Deuda");
            rs.SetFilter("Nro_Remito = ?", {nro_});
            for (; !rs.Eof(); rs.MoveNext()) {
                // The order of the fields is the file's format: remittance, order number, emission
                // date, plate, type, certificate, deregistration date. Verificar_Caracteres gets
                // the finished line and the plate before the line is queued.
                diskettes::Linea_Diskette linea(std::to_string(nro_));
                linea.Campo(rs["Nro_Orden"].Get(), diskettes::Forma::Entero)
                    .Campo(propia, diskettes::Forma::Fecha)
                    .Campo(rs["Dominio"].Get(), diskettes::Forma::Texto)
                    .Campo(rs["Tipo_Solicitud"].Get(), diskettes::Forma::Texto)
                    .Campo(rs["Inexistencia_Deuda"].Get(), diskettes::Forma::Booleano)
                    .Campo(rs["Fecha_Baja"].Get(), diskettes::Forma::Fecha);
                diskettes::Verificar_Caracteres(linea.Texto(), "Solicitudes_Deuda",
                                                rs["Dominio"].AsText());
                diskettes::Agrega_Linea(program_, 1, linea.Texto(), hoy, basic::Date());
            }
            rs.Close();
        });
    } catch (const diskettes::Dato_Invalido& dato) {
        MsgBox(dato.what(), MsgBoxStyle::Critical, "Error");
        return false;
    }
    // The control number covers the prepared lines and the header text, so it can be worked out
    // only after the loop above; the opening line is then built from both the header text and the
    // number.
    const std::string cuatro = Cabecera_Remito_Texto(nro_, hoy, agente);
    const std::int64_t control = Control_Remito(diskettes::Lineas_Preparadas(program_), cuatro);

    diskettes::Formato_Archivo formato;
    formato.titulo_dialogo = "Guardar Diskette Semanal";
    formato.linea_inicio = Linea_Cabecera_Remito(cuatro, control);
    formato.se_divide = false;
    formato.ante_fallo = [this](const std::exception& fallo) {
        return diskettes::Informar_Fallo(program_, fallo);
    };
    const diskettes::Resultado_Escritura escrito = diskettes::Escribir_Archivo_Diskette(
        program_, Nombre_Archivo_Remito(nro_, agente), formato, core::Espacio_del_Sistema());
    // Leaving here keeps the stored date as it was, so a failed or abandoned write does not make
    // the remittance count as printed.
    if (!escrito.Escrito()) {
        return false;
    }
    // Printed from now on: the file is written and closed.
    data::Recordset& cab = core::Reejecutar(program_, "C_Cab_Remitos_Solicitudes");
    cab.SetFilter("Nro_Remito = ?", {nro_});
    if (!cab.Eof()) {
        cab["Fecha_Emision_Diskette"] = hoy;
        cab.Update();
    }
    cab.Close();
    nro_control_calculado = control;
    return true;
}

void Frm_Solicitudes_Deuda::Cmd_re_impresion_Click() {
    if (MsgBox("¿Está seguro de querer generar el Diskette e Imprimir?\r\n(Asegúrese de que no "
               "olvidó ninguna solicitud)",
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "Generación de diskette e Ipresión") != forms::MsgBoxResult::Yes) {
        return;
    }
    // Either branch has to set nro_control_calculado before Imprimir_Remito reads it:
    // Guardar_archivo does so for a remittance with requests, the call to Suma_Ponderada for one
    // without.
    const bool vacio = !Tiene_Solicitudes(program_, nro_);
    if (!vacio) {
        if (!Guardar_archivo()) {
            return;
        }
        MsgBox("Diskette Generado, se procede a la impresión del Remito", MsgBoxStyle::Information);
    } else {
        MsgBox("El remito no tiene movimientos, por lo que no se generará diskette",
               MsgBoxStyle::Information, "Remito sin movimientos");
        // With no lines to add up, the number comes from the captions joined by @: remittance 12
        // and agent 7 give "12@", the date shown and "@7".
        nro_control_calculado =
            Suma_Ponderada(Lbl_Nro_remito.Caption() + "@" + lbl_Fecha.Caption() + "@" + Agente());
    }
    Imprimir_Remito(vacio);
    Lbl_Cartel.SetCaption("Impreso");
}

// Fills Tmp_Solicitud_Deuda with a single row for the report, then prints. The table is emptied
// first, so the row of an earlier print does not remain.
void Frm_Solicitudes_Deuda::Imprimir_Remito(bool vacio) {
    const basic::Date hoy = core::Fecha_Hoy(program_);
    data::DataEnvironment& env = program_.DataEnvironment1();
    bool sinCabecera = false;
    {
        data::Transaction transaccion(env.OpenConnection());
        data::Recordset& tmp = env.rs("C_Tmp_Solicitud_deuda");
        if (tmp.IsOpen()) {
            tmp.Close();
        }
        env.OpenConnection().Execute("DELETE FROM Tmp_Solicitud_Deuda");
        data::Recordset& cab = core::Reejecutar(program_, "C_Cab_Remitos_Solicitudes");
        cab.SetFilter("Nro_Remito = ?", {nro_});
        if (!cab.Eof()) {
            // The first print sets a missing emission date; a later one keeps it, so a reprint
            // shows the original date in lbl_Fecha. The Fecha of the report's row is today in both
            // cases.
            if (cab["Fecha_Emision_Remito"].IsNull()) {
                cab["Fecha_Emision_Remito"] = hoy;
                cab.Update();
            }
            lbl_Fecha.SetCaption(Texto_Fecha(cab["Fecha_Emision_Remito"].AsDate()));
        } else {
            sinCabecera = true;
        }
        cab.Close();
        const data::Value agente = engine::Nro_Agente_Vehiculos(program_);
        data::Recordset& registro = env.rs("C_Registro");
        data::Recordset& t = core::Reejecutar(program_, "C_Tmp_Solicitud_deuda");
        t.AddNew();
        t["Nro_Remito"] = nro_;
        t["Fecha"] = hoy;
        // The registry's document is copied only when an agent number is set and C_Registro is
        // open on a row; otherwise this code leaves both columns unset.
        if (!agente.IsNull() && registro.IsOpen() && !registro.Eof()) {
            t["CodDoc"] = registro["CodDoc"].Get();
            t["NroDoc"] = registro["NroDoc"].Get();
        }
        t["Nro_Control"] = nro_control_calculado;
        t["Cartel"] = vacio ? data::Value("Sin Movimientos") : data::Value();
        t.Update();
        t.Close();
        transaccion.Commit();
    }
    // The message waits until the transaction has ended, so nothing is held open while the clerk
    // reads it. The report is printed all the same.
    if (sinCabecera) {
        MsgBox("Error al buscar cabecera", MsgBoxStyle::Critical);
    }
    core::Cursor_de_Espera espera(program_);
    core::Imprimir_Reporte(program_,
                           {.reporte = "FA1124.rpt", .titulo = kTituloImpresion, .copias = 2});
}

// ---- Answer file ----

void Frm_Solicitudes_Deuda::Cmd_Abrir_archivo_Click() {
    Cargar_Respuesta();
}

// Every check comes before the transaction, from the header down to the single answers, so a
// refused file changes nothing stored.
void Frm_Solicitudes_Deuda::Cargar_Respuesta() {
    forms::FileDialogRequest pedido;
    pedido.title = "Guardar Diskette Semanal";
    pedido.folder = program_.Settings().DISKETTE_DIR.string();
    pedido.fileName = "Resp_Remito*.txt";
    pedido.filter = "Archivos de texto (*.txt)";
    pedido.defaultExtension = "txt";
    const std::optional<std::string> elegido = GetHost().OpenFileDialog(pedido);
    if (!elegido) {
        return;
    }
    // Opened in binary so that line ends arrive untouched: Lineas_Sin_CR checks them in the raw
    // bytes.
    std::ifstream entrada(*elegido, std::ios::binary);
    if (!entrada) {
        MsgBox("No se pudo abrir el archivo elegido", MsgBoxStyle::Critical, "Error");
        return;
    }
    const std::string bytes((std::istreambuf_iterator<char>(entrada)),
                            std::istreambuf_iterator<char>());
    const std::vector<std::string> lineas = Partir_Lineas(bytes);
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const std::optional<Cabecera_Remito> mostrado = Remito_Mostrado();
    const data::Value agente = engine::Nro_Agente_Vehiculos(program_);
    // The header is read against the shown remittance, its emission date, the agent number and
    // today; the agent goes in as -1 when there is none.
    const Lectura_Cabecera lectura =
        Leer_Cabecera_Respuesta(lineas, nro_, agente.IsNull() ? -1 : agente.AsInt64(),
                                mostrado ? mostrado->Fecha_Emision_Remito : std::nullopt, hoy);
    if (lectura.rechazo) {
        MsgBox(Mensaje_Rechazo(*lectura.rechazo), MsgBoxStyle::Critical, "Error");
        return;
    }
    const Cabecera_Respuesta& cabecera = *lectura.cabecera;
    const std::optional<Cabecera_Remito> remito = Buscar_Remito(program_, cabecera.Nro_Remito);
    if (!remito) {
        MsgBox("El Archivo elegido no pertenece a un remito emitido desde este programa, o ya fue "
               "cargado",
               MsgBoxStyle::Critical, "Error");
        return;
    }
    // Storing the answers sets this date, so the same file cannot be loaded twice in a row.
    if (remito->Fecha_Proceso_Diskette) {
        MsgBox("El Archivo elegido pertenece a un remito ya procesado y finalizado, No se podrá "
               "proseguir",
               MsgBoxStyle::Critical, "Error");
        return;
    }
    if (Lineas_Sin_CR(bytes)) {
        MsgBox(Mensaje_Rechazo({Rechazo_Respuesta::Motivo::Fin_de_Linea, 0, {}}),
               MsgBoxStyle::Critical, "Error");
        return;
    }
    // The number is worked out again from the lines read and must equal the one in the header; a
    // difference means that the contents do not belong together.
    if (Control_Respuesta(lineas) != cabecera.Nro_Control) {
        MsgBox("El nro de Control del archivo abierto  no es correcto.\r\nOperación cancelada",
               MsgBoxStyle::Critical, "error");
        return;
    }
    // Every answer line is read before anything is stored.
    std::vector<Linea_Respuesta> respuestas;
    respuestas.reserve(lineas.size());
    for (std::size_t i = 1; i < lineas.size(); ++i) {
        std::optional<Linea_Respuesta> r = Leer_Linea_Respuesta(lineas[i]);
        if (!r) {
            Rechazo_Respuesta rechazo;
            rechazo.linea = static_cast<int>(i + 1);
            MsgBox(Mensaje_Rechazo(rechazo), MsgBoxStyle::Critical, "Error");
            return;
        }
        respuestas.push_back(std::move(*r));
    }
    data::Connection& cn = program_.DataEnvironment1().OpenConnection();
    std::set<std::int32_t> ordenes;
    for (const auto& fila :
         cn.Query("SELECT Nro_Orden FROM Solicitudes_Deuda WHERE Nro_Remito = ?", {nro_}).rows) {
        ordenes.insert(fila[0].AsLong());
    }
    // One answer for an unknown order number refuses the whole file. Several answers may carry the
    // same number, and a request without an answer is not an error.
    for (const Linea_Respuesta& r : respuestas) {
        if (!ordenes.count(r.nro_orden)) {
            MsgBox("Error, no se encontró solicitud", MsgBoxStyle::Critical);
            return;
        }
    }
    {
        core::Cursor_de_Espera espera(program_);
        data::Transaction transaccion(cn);
        // Answers from an earlier load of this remittance go first, so they are not stored twice.
        cn.Execute("DELETE FROM Remitos_Respondidos WHERE Nro_Remito = ?", {nro_});
        for (const Linea_Respuesta& r : respuestas) {
            // An answer whose voucher was already paid or declared is not stored.
            const bool yaCargado =
                !cn.Query("SELECT 1 FROM RNAPagos WHERE NroComprobante = ? LIMIT 1",
                          {r.Comprobante})
                     .Empty() ||
                !cn.Query("SELECT 1 FROM RNA_DDJJ_Detalle WHERE CAST(NroComprobante AS INTEGER) "
                          "= ? LIMIT 1",
                          {r.Comprobante})
                     .Empty();
            // Only this answer is left out; the others are still stored and its request is deleted
            // with the rest. Declared vouchers are compared as integers, so a stored "00123"
            // matches 123.
            if (yaCargado) {
                continue;
            }
            cn.Execute("INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, "
                       "NroComprobante, Dominio, FechaVto, Impuesto, Interes_Plan_Cuotas, "
                       "Interes_fuera_termino, Inexistencia_Deuda, Cuota) VALUES "
                       "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {nro_, r.nro_orden, r.Tipo_Respuesta, r.NroComprobante, r.Dominio,
                        r.FechaVto ? data::Value(*r.FechaVto) : data::Value(), r.Impuesto,
                        r.Interes_Plan_Cuotas, r.Interes_fuera_termino, r.Inexistencia_Deuda,
                        r.Cuota});
        }
        // The requests go once their answers are in, and the processing date closes the remittance
        // against another load. All of it commits with the answers.
        cn.Execute("DELETE FROM Solicitudes_Deuda WHERE Nro_Remito = ?", {nro_});
        cn.Execute("UPDATE Cab_Remitos_Solicitudes SET Fecha_Emision_Diskette = ?, "
                   "Fecha_Proceso_Diskette = ? WHERE Nro_Remito = ?",
                   {data::Value(cabecera.Fecha_Diskette), data::Value(hoy), nro_});
        transaccion.Commit();
    }
    Lbl_Cartel.SetCaption("RESPONDIDO");
    lbl_Fecha.SetCaption(Texto_Fecha(cabecera.Fecha_Remito));
    Lbl_Nro_remito.SetCaption(std::to_string(nro_));
    // The grid still holds the requests just deleted, so its frame is hidden.
    Fra_Visor.SetVisible(false);
    Cmd_re_impresion.SetVisible(false);
    Cmd_Abrir_archivo.SetVisible(false);
    // An answered remittance takes no more requests: adding one would make it "No Impreso"
    // again with its answers already stored.
    Fra_Botones_abm.SetVisible(false);
}

} // namespace remittances
