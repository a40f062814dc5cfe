/*
 * Runs a two-stage screen: a plate is checked and its vehicle loaded, then the edited data are
 * accepted. Loading keeps the stored dates and the holder's data as members, which the later steps
 * read. Accepting fixes one moment, validates, decides whether the debt may be regenerated and
 * whether a fine is due, and then does the writes inside a single Grabar call. Regenerar_Deuda,
 * Letra_Genero_Cargos and cuotaMultaNueva_ carry the outcome from step to step, so they are reset
 * at each acceptance. Shared recordsets are mostly queried again by plate, because other steps may
 * move or close them.
 */
#include "registry/Frm_cambio_datos_Generacion.h"

#include "core/Accion.h"
#include "core/Calendario.h"
#include "core/Con_Cristal.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Generacion_Deuda.h"
#include "engine/Multa.h"
#include "platform/basic/Text.h"
#include "registry/Diario_Deuda.h"
#include "registry/Frm_MarMod.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"

namespace registry {

namespace {

using forms::MsgBoxStyle;

constexpr const char* kTituloGeneracion = "Generación de deuda";
constexpr const char* kSolicitarARentas =
    "\r\n Solicite la carga de deuda a la Dirección Gral. de Rentas";
// Used both for lateness and for the moratorium test in Ajustar_Multa. kAvisoMulta spells the same
// 30 out in its text, so the two must change together.
constexpr int kDiasParaPresentar = 30;
// Counted from the day of the correction: a fine made on 1 March falls due on 16 March.
constexpr int kDiasVencimientoMulta = 15;
// The amount of the fine the adjustment adds, fixed whatever the settings say.
constexpr double kImporteMultaAjuste = 20;

constexpr const char* kAvisoMulta = "El vehículo ingresado ha sido facturado hace mas de 30 "
                                    "días\r\n Se le imprimirá la multa por deberes Formales. ";

// Late: presented more than 30 days after the registration (invoice) date.
bool Es_Tarde(const std::optional<basic::Date>& alta,
              const std::optional<basic::Date>& presentacion) {
    // The thirtieth day is still on time, as the comparison is strict. Registered on 1 March, the
    // limit is 31 March: presenting that day is not late, on 1 April it is. A missing date counts
    // as not late.
    return alta && presentacion && basic::DateAdd("d", kDiasParaPresentar, *alta) < *presentacion;
}

// Null becomes empty text, so a stored null compares equal to an empty box in Sin_Cambios.
std::string Texto(const data::Field& campo) {
    return campo.IsNull() ? std::string() : campo.AsText();
}

// Null becomes an empty optional, the same value an unticked date picker gives, so the two can be
// compared directly.
std::optional<basic::Date> Fecha(const data::Field& campo) {
    return campo.IsNull() ? std::nullopt : std::optional<basic::Date>(campo.AsDate());
}

} // namespace

Frm_cambio_datos_Generacion::Frm_cambio_datos_Generacion(core::Program& program,
                                                         core::Fabrica_de_Formulario recibo)
    : Form(program.Host(), "Frm_cambio_datos_Generacion",
           "Cambio de Marca, Modelo, Modelo-Año y/o Fecha de Alta"),
      program_(program), recibo_(std::move(recibo)) {
    Disponer();
    Filtro_Mayusculas(txtDominio);
    Filtro_Solo_Digitos(txtModAnio);
    // The callback checks the year against the register; it only warns, and Validar does not
    // repeat that check.
    Regla_Anio(program_, txtModAnio, {false, [this] { Controlar_Registro(); }});
    Cmd_Alta_Modificación.SetRunsOnEnter(true);
    Cmd_Alta_Modificación.Click = [this] { Cmd_Alta_Modificación_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
    Cmd_Cancelar.Click = [this] { Unload(); };
    Cmd_elegir_MarMod.Click = [this] { Cmd_elegir_MarMod_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
}

// Lays the controls out in grid cells and sets the first stage: the plate frame is usable, while
// the data and the accept/cancel frames stay hidden until Cargar_Vehiculo shows them.
void Frm_cambio_datos_Generacion::Disponer() {
    SetControlBox(false);
    SetResizable(false);
    Label1.SetCaption("Estos son datos que determinan el valor de cada cuota.");
    Label1.SetFontBold(true);
    Label1.Place(0, 0);

    Fra_Continuar.SetBorder(false);
    Fra_Continuar.Place(1, 0);
    lblFieldLabel.Add(Fra_Continuar, 0).SetCaption("Dominio :");
    lblFieldLabel(0).SetFontBold(true);
    lblFieldLabel(0).Place(0, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1).SetWidthChars(12);
    Label2.SetCaption("Ingrese Dominio y pulse continuar");
    Label2.SetFontBold(true);
    Label2.Place(1, 0, 1, 2);
    Cmd_Alta_Modificación.SetCaption("Continuar >>>");
    Cmd_Alta_Modificación.Place(0, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(0, 3);

    // Hidden until a vehicle is loaded, so nothing can be edited without a stored row behind it.
    Fra_datos.SetVisible(false);
    Fra_datos.Place(2, 0);
    struct Fila {
        int indice;
        const char* texto;
        forms::Control* control;
    };
    // The first number is the label's index in the control array, not its row; rows follow the
    // order of this table.
    const Fila filas[] = {{3, "Reg. (1 o 2):", &txtCodReg},
                          {11, "Año Modelo:", &txtModAnio},
                          {6, "Fecha Alta/Factura:", &DTP_FechaAlta},
                          {2, "Fecha de Presentación:", &DTP_Fecha_presentacion}};
    int fila = 0;
    for (const Fila& f : filas) {
        lblFieldLabel.Add(Fra_datos, f.indice).SetCaption(f.texto);
        lblFieldLabel(f.indice).Place(fila, 0);
        f.control->Place(fila, 1).SetWidthChars(12);
        ++fila;
    }
    txtCodReg.SetMaxLength(1);
    txtModAnio.SetMaxLength(4);
    // The check box lets a picker hold no date, which is how a null stored date is shown and what
    // Validar refuses.
    for (forms::DatePicker* dtp : {&DTP_FechaAlta, &DTP_Fecha_presentacion}) {
        dtp->SetCheckBox(true);
    }

    Fra_MarMod.SetBorder(false);
    // The four rows above used 0 to 3, so this frame takes row 4, the class letters row 5 and the
    // special tariff row 6. Adding an entry to the table shifts them all.
    Fra_MarMod.Place(fila++, 0, 1, 2);
    lblFieldLabel.Add(Fra_MarMod, 8).SetCaption("Marca:");
    lblFieldLabel(8).Place(0, 0);
    txtCodMar.Place(0, 1).SetWidthChars(6);
    lblFieldLabel.Add(Fra_MarMod, 9).SetCaption("Modelo:");
    lblFieldLabel(9).Place(0, 2);
    txtCodMod.Place(0, 3).SetWidthChars(6);
    // The codes cannot be typed; they change through the make and model picker, which keeps them
    // in step with the description and the class letters.
    txtCodMar.SetEnabled(false);
    txtCodMod.SetEnabled(false);
    Cmd_elegir_MarMod.SetCaption("Elegir...");
    Cmd_elegir_MarMod.SetToolTipText("Permite elegir la marca y el modelo");
    Cmd_elegir_MarMod.Place(0, 4);
    Lbl_Desc_MarMod.SetCaption("Descripción...");
    Lbl_Desc_MarMod.Place(1, 0, 1, 5);

    Fra_tipo_etc.SetBorder(false);
    Fra_tipo_etc.SetEnabled(false);
    Fra_tipo_etc.Place(fila++, 0, 1, 2);
    int columna = 0;
    // Each pass takes two columns, label then box, so the four pairs fill columns 0 to 7.
    for (auto [etiqueta, texto, caja] : {std::tuple{&lblTipo, "Tipo:", &txtXTipo},
                                         std::tuple{&lblSubTipo, "Sub-Tipo:", &txtXSubTipo},
                                         std::tuple{&lblCategoria, "Categoría:", &txtXCategoria},
                                         std::tuple{&lblSubCat, "Sub-Categoría:", &txtXSubCat}}) {
        etiqueta->SetCaption(texto);
        etiqueta->Place(0, columna++);
        caja->SetMaxLength(1);
        caja->Place(0, columna++).SetWidthChars(2);
    }
    chkTarifa_especial.SetCaption("Con Tarifa especial");
    chkTarifa_especial.Place(fila, 0, 1, 2);

    Fra_aceptar_cancelar.SetBorder(false);
    Fra_aceptar_cancelar.SetVisible(false);
    Fra_aceptar_cancelar.Place(3, 0);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
}

// ---- Loading ----

void Frm_cambio_datos_Generacion::Cmd_Alta_Modificación_Click() {
    const std::string dominio = basic::Trim(txtDominio.Text());
    if (core::Tipo_Dominio(dominio) == 0) {
        MsgBox("El dominio ingresado no tiene la forma adecuada", MsgBoxStyle::Critical, "Error");
        return;
    }
    if (core::Dominio_Dado_de_Baja(program_, dominio)) {
        MsgBox("El Vehículo ha sido Dado de Baja", MsgBoxStyle::Information,
               "Dominio dado de baja");
        return;
    }
    // This query also leaves C_Vehiculos on the vehicle found, and Cargar_Vehiculo reads it from
    // there without searching again.
    if (Vehiculo_por_Dominio(program_, dominio).Eof()) {
        MsgBox("El Dominio ingresado no se encuentra registrado", MsgBoxStyle::Critical,
               "Dominio incorrecto");
        return;
    }
    Cargar_Vehiculo();
}

// Expects C_Vehiculos to stand on the vehicle. Fills the boxes, remembers the values that later
// steps need as they were before editing, and moves the screen to its second stage.
void Frm_cambio_datos_Generacion::Cargar_Vehiculo() {
    data::Recordset& v = program_.DataEnvironment1().rs("C_Vehiculos");
    CodDoc_Titular = v["CodDoc"].IsNull() ? 0 : v["CodDoc"].AsInteger();
    NroDoc_Titular = v["NroDoc"].IsNull() ? 0 : static_cast<std::int32_t>(v["NroDoc"].AsInt64());
    data::Recordset& contrib = core::Reejecutar(program_, "C_Contrib");
    contrib.SetFilter("CodDoc = ? and NroDoc = ?", {v["CodDoc"].Get(), v["NroDoc"].Get()});
    // A holder who is not found is shown as asterisks, and that text goes on to the fine as the
    // holder's name.
    Nombre_Titular = contrib.Eof() ? "****" : Texto(contrib["nombre"]);
    NroMotor_Vehiculo = Texto(v["NroMotor"]);
    FechaAlt_Guardada = Fecha(v["FechaAlt"]);
    Fecha_Presentacion_Guardada = Fecha(v["Fecha_Presentacion"]);
    DTP_Fecha_presentacion.SetValue(Fecha_Presentacion_Guardada);
    DTP_FechaAlta.SetValue(FechaAlt_Guardada);
    txtCodMar.SetText(Texto(v["codmar"]));
    txtCodMod.SetText(Texto(v["codmod"]));
    txtCodReg.SetText(Texto(v["CodReg"]));
    // Called after the make and model codes are in their boxes, with the letters stored for this
    // vehicle.
    Describir_Marca_Modelo(
        program_, Cajas_MarMod(),
        {Texto(v["XTipo"]), Texto(v["XSubTipo"]), Texto(v["XCategoria"]), Texto(v["XSubCat"])});
    txtModAnio.SetText(Texto(v["modanio"]));
    // Replaces what was typed with the plate as stored; from here on this box is the key for every
    // query of the acceptance.
    txtDominio.SetText(Texto(v["Dominio"]));
    chkTarifa_especial.SetChecked(!v["Tarifa_especial"].IsNull() && v["Tarifa_especial"].AsBool());

    Fra_aceptar_cancelar.SetVisible(true);
    Fra_datos.SetVisible(true);
    // Disabling the frame keeps the plate fixed while its data are edited. Otherwise the
    // corrections could be written to a vehicle other than the one loaded.
    Fra_Continuar.SetEnabled(false);
    Cmd_Alta_Modificación.SetVisible(false);
    Cmd_Salir.SetVisible(false);
}

// The picker works on this form's own boxes, so there is nothing to copy back; when it returns
// false the screen is left alone.
void Frm_cambio_datos_Generacion::Cmd_elegir_MarMod_Click() {
    if (!Elegir_Marca_y_Modelo(program_, Cajas_MarMod())) {
        return;
    }
    Hide();
    ShowModal();
}

// One bundle for both loading and picking, so the codes, the description and the four letters are
// handled as a set. The letters go in the order type, subtype, category, subcategory, the same
// order in which Cargar_Vehiculo passes the stored ones.
Cajas_Marca_Modelo Frm_cambio_datos_Generacion::Cajas_MarMod() {
    return {txtCodMar,
            txtCodMod,
            Lbl_Desc_MarMod,
            {&txtXTipo, &txtXSubTipo, &txtXCategoria, &txtXSubCat}};
}

void Frm_cambio_datos_Generacion::Controlar_Registro() {
    // An empty or unreadable year counts as 0. With register 2 that brings up the warning, with
    // register 1 it does not. The boundary lies between 1976, the last year for register 1, and
    // 1977, the first for register 2.
    const std::int64_t anio = Leer_Entero(txtModAnio.Text()).value_or(0);
    if (txtCodReg.Text() == "1" && anio > 1976) {
        MsgBox(kRegistroUnoCorreccion, MsgBoxStyle::Critical, "Error");
    } else if (txtCodReg.Text() == "2" && anio < 1977) {
        MsgBox(kRegistroDosCorreccion, MsgBoxStyle::Critical, "Error");
    }
}

// ---- Aceptar ----

bool Frm_cambio_datos_Generacion::Error_de_Ingreso(const char* mensaje, forms::Control& foco) {
    MsgBox(mensaje, MsgBoxStyle::Critical, "Error");
    foco.SetFocus();
    return false;
}

// Stops at the first error. Each date is checked for presence before it is dereferenced, and both
// are compared with the day of the action rather than with a fresh reading of the clock. Equal
// dates are accepted: registering and presenting today passes.
bool Frm_cambio_datos_Generacion::Validar() {
    const basic::Date hoy = Momento_Modificacion.Fecha;
    const std::optional<basic::Date> alta = DTP_FechaAlta.Value();
    const std::optional<basic::Date> presentacion = DTP_Fecha_presentacion.Value();
    if (!alta) {
        return Error_de_Ingreso(
            "Debe elegir una fecha (asegurese que tenga una tilde a su izquierda)", DTP_FechaAlta);
    }
    if (*alta > hoy) {
        return Error_de_Ingreso("No puede elegir fechas posdatadas como fecha de alta",
                                DTP_FechaAlta);
    }
    if (!presentacion) {
        return Error_de_Ingreso(
            "Debe elegir una fecha (asegurese que tenga una tilde a su izquierda)",
            DTP_Fecha_presentacion);
    }
    if (*presentacion > hoy) {
        return Error_de_Ingreso("No puede elegir fechas posdatadas como fecha de Presentación",
                                DTP_Fecha_presentacion);
    }
    if (*alta > *presentacion) {
        return Error_de_Ingreso("La fecha de alta no puede ser mayor a la Fecha de Presentación",
                                DTP_FechaAlta);
    }
    // The focus goes to the picker button because the code boxes are disabled.
    if (txtCodMar.Text().empty()) {
        return Error_de_Ingreso("No ha seleccionado marca y modelo", Cmd_elegir_MarMod);
    }
    if (txtModAnio.Text().empty()) {
        return Error_de_Ingreso("El Modelo año no puede ser vacio", txtModAnio);
    }
    return true;
}

bool Frm_cambio_datos_Generacion::Sin_Cambios() {
    // The vehicle as stored, read by its plate: a failed try closed the recordset loaded.
    data::Recordset& v = Filas_del_Dominio(program_, "C_Vehiculos", txtDominio.Text());
    const bool tarifa = !v["Tarifa_especial"].IsNull() && v["Tarifa_especial"].AsBool();
    // Everything is compared as the screen shows it: numbers as text, dates as optionals. The
    // class letters are left out, so a difference in them alone counts as no change.
    return Fecha(v["FechaAlt"]) == DTP_FechaAlta.Value() &&
           Fecha(v["Fecha_Presentacion"]) == DTP_Fecha_presentacion.Value() &&
           Texto(v["codmar"]) == txtCodMar.Text() && Texto(v["codmod"]) == txtCodMod.Text() &&
           Texto(v["CodReg"]) == txtCodReg.Text() && Texto(v["modanio"]) == txtModAnio.Text() &&
           tarifa == chkTarifa_especial.Checked();
}

// Can only turn Regenerar_Deuda off; the caller sets it to true beforehand. Two things stop the
// regeneration: a payment of type D or M, or a registration whose declaration date has been
// reached. In both cases the correction of the vehicle's data still goes on. It also fixes the
// dates against which Ajustar_Multa judges the original registration.
void Frm_cambio_datos_Generacion::Decidir_Regeneracion(const std::string& dominio) {
    data::Recordset& pagos = Filas_del_Dominio(program_, "C_Pagos", dominio);
    pagos.SetFilter("Dominio = ? and (TipoPago = 'D' or TipoPago = 'M')", {data::Value(dominio)});
    if (!pagos.Eof()) {
        Regenerar_Deuda = false;
        MsgBox(kYaPoseePagos, MsgBoxStyle::Critical, "ERROR");
    }
    // The registration's dates as logged (the last "A" row); without one, those stored before
    // this correction.
    FechaAlt_Alta = FechaAlt_Guardada;
    Fecha_Presentacion_Alta = Fecha_Presentacion_Guardada;
    if (!Regenerar_Deuda) {
        return;
    }
    data::Recordset& ops = core::Reejecutar(program_, "C_Operaciones_Vehiculos");
    ops.SetFilter("Dominio = ? and CodMov = 'A'", {data::Value(dominio)});
    if (ops.Eof()) {
        return;
    }
    // A plate may have several "A" rows; the dates and the deadline are taken from the last.
    ops.MoveLast();
    Fecha_Presentacion_Alta = Fecha(ops["Fecha_Presentacion"]);
    FechaAlt_Alta = Fecha(ops["FechaAlt"]);
    const basic::Date vencimiento = core::Vencimiento_DDJJ_Semana(program_, ops["Fecha"].AsDate());
    // The due day itself is already too late: if it falls on the 10th, a correction made on the
    // 9th regenerates and one made on the 10th does not.
    if (Momento_Modificacion.Fecha >= vencimiento) {
        Regenerar_Deuda = false;
        MsgBox(kSemanaAnterior, MsgBoxStyle::Critical);
    }
}

// True when the dates on the screen are late and none of the three sources has a row with Cuota 21
// for the plate. One match in any of them is enough to charge nothing.
bool Frm_cambio_datos_Generacion::Debe_Multa(const std::string& dominio) {
    if (!Es_Tarde(DTP_FechaAlta.Value(), DTP_Fecha_presentacion.Value())) {
        return false;
    }
    for (const char* comando : {"C_Multas", "C_Pagos", "C_DDJJ_Detalle"}) {
        data::Recordset& rs = core::Reejecutar(program_, comando);
        rs.SetFilter("Dominio = ? and Cuota = 21", {data::Value(dominio)});
        if (!rs.Eof()) {
            return false;
        }
    }
    return true;
}

void Frm_cambio_datos_Generacion::Cobrar_Multa(const std::string& dominio) {
    const basic::Date hoy = Momento_Modificacion.Fecha;
    const auto anio = static_cast<std::int16_t>(basic::Year(hoy));
    // The number is asked for before the fine is written, since the next free number is a
    // different one once this fine has taken its own.
    const std::int16_t cuota = engine::Proxima_Cuota_Multa(program_, dominio, anio);
    const engine::Resultado_Multa resultado =
        engine::Grabar_Multa(program_, Momento_Modificacion, dominio, true,
                             basic::DateAdd("d", kDiasVencimientoMulta, hoy), CodDoc_Titular,
                             NroDoc_Titular, Nombre_Titular, NroMotor_Vehiculo, Entero(txtModAnio),
                             "A", Entero(txtCodMar), Entero(txtCodMod), 0, 0);
    // Recorded only for a fine really written: the click handler prints by this value, and
    // Corregir_Vehiculo passes it on when the debt is refused.
    if (resultado.grabada) {
        cuotaMultaNueva_ = cuota;
        anioMultaNueva_ = anio;
    }
}

// Stores the screen's data first and then, if asked, withdraws the old instalments so that new
// ones can take their place. A return inside the lambda also ends the method, as nothing follows
// it.
void Frm_cambio_datos_Generacion::Actualizar_Vehiculo(bool retirarCuotas) {
    const std::string dominio = txtDominio.Text();
    [&] {
        // Found by its plate: a failed try closed the recordset the screen loaded.
        data::Recordset& v = Filas_del_Dominio(program_, "C_Vehiculos", dominio);
        v.MoveFirst();
        v["FechaAlt"] = Fecha_o_Nula(DTP_FechaAlta.Value());
        v["Fecha_Presentacion"] = Fecha_o_Nula(DTP_Fecha_presentacion.Value());
        v["CodReg"] = txtCodReg.Text();
        v["modanio"] = Numero_o_Nulo(txtModAnio);
        v["codmod"] = Numero_o_Nulo(txtCodMod);
        v["codmar"] = Numero_o_Nulo(txtCodMar);
        v["Tarifa_especial"] = chkTarifa_especial.Checked();
        v["XTipo"] = txtXTipo.Text();
        v["XCategoria"] = txtXCategoria.Text();
        v["XSubCat"] = txtXSubCat.Text();
        v["XSubTipo"] = txtXSubTipo.Text();
        v.Update();
        if (!retirarCuotas) {
            return;
        }
        data::Recordset& cuotas = Filas_del_Dominio(program_, "C_Deuda", dominio);
        if (cuotas.Eof()) {
            return;
        }
        const basic::Date hoy = Momento_Modificacion.Fecha;
        data::Recordset& diario = Filas_del_Dominio(program_, "C_Operaciones_Deuda", dominio);
        // Each instalment is copied to the debt journal before the DELETE below; afterwards there
        // would be no rows left to copy.
        for (; !cuotas.Eof(); cuotas.MoveNext()) {
            Copiar_Deuda(diario, cuotas, hoy, Hora_Modificacion, "V", "M");
        }
        program_.DataEnvironment1().OpenConnection().Execute(
            "DELETE FROM RNADeuda WHERE Dominio = ? AND Cuota < 7", {dominio});
    }();
}

// Special tariff and register 1 are refused with a message. The result travels through the global
// Error_Generacion_Deuda, which must be cleared before Generar_Cargos because an earlier refusal
// may have left it set.
bool Frm_cambio_datos_Generacion::Generar(const std::string& dominio) {
    core::Variables_globales& g = program_.Globales();
    if (chkTarifa_especial.Checked()) {
        MsgBox(std::string("No se puede generar la deuda para Vehículos con tarifa especial") +
                   kSolicitarARentas,
               MsgBoxStyle::Information, kTituloGeneracion);
        g.Error_Generacion_Deuda = true;
    } else if (txtCodReg.Text() == "1") {
        MsgBox(std::string("No se puede generar la deuda para Vehículos con Reg = 1 (modelo año "
                           "menor a 1997)") +
                   kSolicitarARentas,
               MsgBoxStyle::Information, kTituloGeneracion);
        g.Error_Generacion_Deuda = true;
    } else {
        g.Error_Generacion_Deuda = false;
        engine::Generar_Cargos(program_, dominio, Momento_Modificacion.Fecha);
        // Set before the result is known; if the flag reports an error, Corregir_Vehiculo replaces
        // this "D" with "R".
        Letra_Genero_Cargos = "D";
    }
    return !g.Error_Generacion_Deuda;
}

void Frm_cambio_datos_Generacion::Mostrar_Recibo(const std::string& dominio) {
    MsgBox("Deuda Generada, se procederá a la impresión del recibo", MsgBoxStyle::Information,
           kTituloGeneracion);
    Mostrar_Recibo_de_Generacion(program_, recibo_, dominio);
}

// The fine brought into line with the corrected dates, against the registration as logged.
void Frm_cambio_datos_Generacion::Ajustar_Multa(const std::string& dominio) {
    const auto& g = program_.Globales();
    const std::optional<basic::Date> alta = DTP_FechaAlta.Value();
    const std::optional<basic::Date> presentacion = DTP_Fecha_presentacion.Value();
    // The moratorium applies when the 30 days ended by its first day and the presentation came by
    // its last. With a start on 1 June, a registration of 2 May is covered (2 May plus 30 days is
    // 1 June), one of 3 May is not.
    const bool moratoria =
        alta && presentacion &&
        basic::DateAdd("d", kDiasParaPresentar, *alta) <= g.Fecha_Inicio_Moratoria &&
        *presentacion <= g.Fecha_Fin_Moratoria;
    const bool corregidaDebeMulta = Es_Tarde(alta, presentacion) && !moratoria;
    const basic::Date hoy = Momento_Modificacion.Fecha;
    const bool tieneMulta = !Filas_del_Dominio(program_, "C_Deuda_Multa", dominio).Eof();
    // The registration was on time, so a fine is added only if the corrected dates now call for
    // one and the plate has none in C_Deuda_Multa. That test also prevents a second fine here.
    if (!Es_Tarde(FechaAlt_Alta, Fecha_Presentacion_Alta)) {
        if (!corregidaDebeMulta || tieneMulta) {
            return;
        }
        // Numbered after every fine of the year the plate has, never under a used number.
        const auto anio = static_cast<std::int16_t>(basic::Year(hoy));
        const std::int16_t cuota = engine::Proxima_Cuota_Multa(program_, dominio, anio);
        const basic::Date vencimiento = basic::DateAdd("d", kDiasVencimientoMulta, hoy);
        data::Recordset& multas = Filas_del_Dominio(program_, "C_Deuda_Multa", dominio);
        multas.AddNew();
        multas["Dominio"] = dominio;
        multas["Anio"] = anio;
        multas["Cuota"] = cuota;
        multas["Importe"] = kImporteMultaAjuste;
        multas["FechaVto1"] = vencimiento;
        multas["FechaVto2"] = vencimiento;
        multas["Marca_generacion"] = "A";
        multas["Fecha_Generacion"] = hoy;
        multas.Update();
        // Journaled after Update, from the row just stored.
        Copiar_Deuda(Filas_del_Dominio(program_, "C_Operaciones_Deuda", dominio), multas, hoy,
                     Hora_Modificacion, "A", "M");
        return;
    }
    // The registration was late. This uses the rows left by the tieneMulta query above, so no
    // other query of C_Deuda_Multa may come between. If the corrected dates still call for a fine,
    // nothing changes.
    data::Recordset& multas = program_.DataEnvironment1().rs("C_Deuda_Multa");
    if (!corregidaDebeMulta && !multas.Eof()) {
        multas.MoveFirst();
        // The copy must come before Delete, while the row can still be read. Only the first fine
        // found is withdrawn.
        Copiar_Deuda(Filas_del_Dominio(program_, "C_Operaciones_Deuda", dominio), multas, hoy,
                     Hora_Modificacion, "V", "M");
        multas.Delete();
    }
}

void Frm_cambio_datos_Generacion::Cmd_Aceptar_Click() {
    // The action's moment is read once, before anything is written.
    core::Accion accion(program_);
    Momento_Modificacion = accion.Momento_();
    Hora_Modificacion = accion.Hora();
    // These members outlive a failed or refused attempt, so each click starts them afresh; a
    // leftover fine number would cause a fine to be printed that this acceptance did not charge.
    Regenerar_Deuda = true;
    Letra_Genero_Cargos.clear();
    cuotaMultaNueva_.reset();
    if (!Validar()) {
        return;
    }
    core::Cursor_Espera(program_);
    try {
        if (Sin_Cambios()) {
            MsgBox(kNoModificoNada, MsgBoxStyle::Critical, "Error");
            core::Cursor_Normal(program_);
            return;
        }
        const std::string dominio = txtDominio.Text();
        // Decided before the writes begin, because Actualizar_Vehiculo needs to know whether to
        // withdraw the instalments.
        Decidir_Regeneracion(basic::Trim(dominio));
        const bool multa = Debe_Multa(dominio);
        if (multa) {
            MsgBox(kAvisoMulta, MsgBoxStyle::Exclamation, "Advertencia");
        }
        const std::int16_t ultimoAnio =
            core::Leer_Anio_Deuda_Unificada(program_, core::kAnioDeudaUnificadaVehiculos);
        // Validar has already refused an empty registration date, so the dereference holds. The
        // last unified year is included: if it were 2005, a registration of 2005 is unified and
        // one of 2006 is not.
        const bool unificada = basic::Year(*DTP_FechaAlta.Value()) <= ultimoAnio;
        bool recibo = false;
        // The vehicle, its old instalments withdrawn, the fine, the new debt, the fine's
        // adjustment and the "M" journal row: all of it or nothing. What is said meanwhile is
        // shown once it is stored; then the fine is printed and the receipt shown.
        accion.Grabar([&] {
            // The fine goes first: if the debt is then refused, Corregir_Vehiculo needs its year
            // and number.
            if (multa) {
                Cobrar_Multa(dominio);
            }
            recibo = Corregir_Vehiculo(dominio, unificada);
        });
        if (cuotaMultaNueva_) {
            engine::Imprimir_Multa(program_);
        }
        if (recibo) {
            Mostrar_Recibo(dominio);
        }
    } catch (...) {
        // The cursor is restored and the error passed on. Unload is skipped, so the screen keeps
        // its data and Aceptar can be tried again.
        core::Cursor_Normal(program_);
        throw;
    }
    core::Cursor_Normal(program_);
    Unload();
}

// The writes of the correction after the fine; true when a debt was generated (its receipt is
// due).
bool Frm_cambio_datos_Generacion::Corregir_Vehiculo(const std::string& dominio, bool unificada) {
    // Old instalments are withdrawn only when new ones will be attempted.
    Actualizar_Vehiculo(!unificada && Regenerar_Deuda);
    bool conAjuste = false;
    bool generada = false;
    if (unificada) {
        MsgBox("Debido a que las cuotas a generar incluyen deudas unificadas, deberá "
               "solicitar el trámite a Rentas",
               MsgBoxStyle::Critical, "No se puede Generar la deuda");
        program_.Globales().Error_Generacion_Deuda = true;
    } else if (!Regenerar_Deuda) {
        Letra_Genero_Cargos = "X";
    } else {
        conAjuste = true;
        generada = Generar(dominio);
        if (!generada) {
            Letra_Genero_Cargos = "R";
        }
    }
    // Comes after the vehicle was updated and its instalments withdrawn, and before Ajustar_Multa
    // looks at which fines remain.
    if (conAjuste && Letra_Genero_Cargos == "R") {
        // A transfer's fine is never taken: only one of a registration.
        Retirar_Deuda_No_Generada(program_, dominio, cuotaMultaNueva_.has_value(), anioMultaNueva_,
                                  cuotaMultaNueva_.value_or(0));
    }
    if (conAjuste) {
        Ajustar_Multa(dominio);
    }
    guardo_operaciones_vehiculo();
    return generada;
}

// Needs Momento_Modificacion, Hora_Modificacion and the letter already set by the acceptance.
// Corrected fields come from the screen; the holder, the engine and the rest come from the stored
// vehicle.
void Frm_cambio_datos_Generacion::guardo_operaciones_vehiculo() {
    const std::string dominio = txtDominio.Text();
    // The vehicle as now stored, read by its plate: the receipt form may have left the shared
    // recordset on another vehicle.
    data::Recordset& v = Filas_del_Dominio(program_, "C_Vehiculos", dominio);
    data::Recordset& domicilio = Filas_del_Dominio(program_, "C_Ubicacion", dominio);
    data::Recordset& titular = core::Reejecutar(program_, "C_Contrib");
    titular.SetFilter("CodDoc = ? and NroDoc = ?", {v["CodDoc"].Get(), v["NroDoc"].Get()});
    const bool conPostal = !Filas_del_Dominio(program_, "C_Ubicacion_Postal", dominio).Eof();
    data::Recordset& rs = Filas_del_Dominio(program_, "C_Operaciones_Vehiculos", dominio);
    rs.AddNew();
    rs["Fecha"] = Momento_Modificacion.Fecha;
    rs["hora"] = Hora_Modificacion;
    rs["CodMov"] = "M";
    rs["Dominio"] = v["Dominio"].Get();
    rs["CodDoc"] = v["CodDoc"].Get();
    rs["NroDoc"] = v["NroDoc"].Get();
    rs["CodReg"] = txtCodReg.Text();
    rs["NroMotor"] = v["NroMotor"].Get();
    rs["FechaAlt"] = Fecha_o_Nula(DTP_FechaAlta.Value());
    rs["Fecha_Presentacion"] = Fecha_o_Nula(DTP_Fecha_presentacion.Value());
    rs["codmar"] = Numero_o_Nulo(txtCodMar);
    rs["codmod"] = Numero_o_Nulo(txtCodMod);
    rs["modanio"] = Numero_o_Nulo(txtModAnio);
    rs["CodRA"] = v["CodRA"].Get();
    rs["Nuevodom"] = v["Nuevodom"].Get();
    rs["XTipo"] = txtXTipo.Text();
    rs["XSubTipo"] = txtXSubTipo.Text();
    rs["XCategoria"] = txtXCategoria.Text();
    rs["XSubCat"] = txtXSubCat.Text();
    rs["Tarifa_especial"] = chkTarifa_especial.Checked();
    rs["nombre"] = titular.Eof() ? std::string() : Texto(titular["nombre"]);
    if (!domicilio.Eof()) {
        for (const char* campo : {"CodPostal", "codloc", "CodSubLoc", "CodPosNuevo", "CodBarrio",
                                  "CodCalle", "NroCalle", "Piso"}) {
            rs[campo] = domicilio[campo].Get();
        }
    }
    // Without an address the fields above are not assigned, while the apartment becomes "0" and
    // the three texts below become empty. An address with a null or empty apartment also gives
    // "0".
    const std::string dpto = domicilio.Eof() ? std::string() : Texto(domicilio["Dpto"]);
    rs["Dpto"] = dpto.empty() ? std::string("0") : dpto;
    for (const char* campo : {"Direccion", "Telefono", "NombreBarrio"}) {
        rs[campo] = domicilio.Eof() ? data::Value(std::string()) : domicilio[campo].Get();
    }
    // An empty letter means that no path set one, as happens with unified debt, and is journaled
    // as "N".
    rs["Genero_cargos"] = Letra_Genero_Cargos.empty() ? std::string("N") : Letra_Genero_Cargos;
    rs["Con_dom_postal"] = conPostal;
    rs.Update();
    core::Cursor_Normal(program_);
}

} // namespace registry
