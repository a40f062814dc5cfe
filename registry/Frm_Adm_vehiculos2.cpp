/*
 * Runs the screen that adds, shows, corrects and deletes a vehicle of the roll. Opcion_Actual
 * steers it: 2 is an entry, 1 shows a stored record and 3 is a correction begun from it. The first
 * activation fills the boxes; accepting validates them, settles the fine and the debt, and writes
 * roll, debt and journal in one action. The boxes are the working copy that saving reads, while
 * co-owners pass through a work table. The values kept when a correction starts decide whether the
 * debt is touched.
 */
#include "registry/Frm_Adm_vehiculos2.h"

#include "core/Accion.h"
#include "core/Calendario.h"
#include "core/Con_Cristal.h"
#include "core/Listas.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Generacion_Deuda.h"
#include "engine/Multa.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Bloque_Vehiculo.h"
#include "registry/Diario_Deuda.h"
#include "registry/Frm_Condominos.h"
#include "registry/Frm_MarMod.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"

#include <string>

namespace registry {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

constexpr const char* kTituloGeneracion = "Generación de deuda";
constexpr const char* kLineaMulta = " Se le imprimirá la multa por deberes Formales. ";
constexpr const char* kPresentadoTarde =
    "El vehículo ingresado ha sido presentado mas de 30 días despues de que fuera facturado";
constexpr const char* kPresentadoTardeModificacion =
    "El vehículo ingresado ha sido presentado mas de 30 dias despues de que fuera facturado";
constexpr const char* kSolicitarARentas =
    " Solicite la carga de deuda a la Dirección Gral. de Rentas";

// A whole number typed in a box; nothing when the box holds none.
std::optional<std::int64_t> Numero(const forms::TextBox& caja) {
    return Leer_Entero(caja.Text());
}

// The number of a box, 0 when it does not read as one.
data::Value Numero_o_Cero(const forms::TextBox& caja) {
    return data::Value(static_cast<long long>(Numero(caja).value_or(0)));
}

// Blanks alone count as empty, so a box holding only spaces fails the required-field checks.
bool Vacio(const forms::TextBox& caja) {
    return basic::Trim(caja.Text()).empty();
}

// The plate's fines of a registration.
data::Recordset& Multas_de_Alta(core::Program& program, const std::string& dominio) {
    // Mark 'A' is the one Multa_Nueva passes when it writes a fine. The result is a reference to
    // the command's recordset, not a copy, and the filter stays set on it after the return.
    data::Recordset& multas = core::Reejecutar(program, "C_Deuda_Multa");
    multas.SetFilter("Dominio = ? and Marca_generacion = 'A'", {data::Value(dominio)});
    return multas;
}

// A debt row that is not a fine of a transfer ("T") or of a deregistration ("B"): those belong to
// the plate's other entries, not to the vehicle being registered or deleted.
constexpr const char* kNoEsMultaDeTransferenciaOBaja =
    "(Marca_generacion IS NULL OR Marca_generacion NOT IN ('T', 'B'))";

// The debt of a vehicle being deleted goes. While a deregistered row of the plate stays, the
// fines of its deregistration or transfer stay with it, as a registration keeps them.
void Borrar_Deuda_del_Vehiculo(data::Connection& cn, const data::Value& dominio) {
    // A row in state 'V' survives the caller's delete, so finding one here means that the plate
    // keeps a deregistered vehicle.
    const bool quedaBaja =
        !cn.Query("SELECT 1 FROM RNAVehiculos WHERE Dominio = ? AND CodEstado = 'V' LIMIT 1",
                  {dominio})
             .Empty();
    if (quedaBaja) {
        // Numbers below 21 go whatever their mark; from 21 up a row stays only with mark 'T' or
        // 'B'. Cuota 3 marked 'T' goes, 22 marked 'B' stays, and 22 with a null mark goes because
        // the condition names null explicitly.
        cn.Execute(std::string("DELETE FROM RNADeuda WHERE Dominio = ? AND (Cuota < 21 OR ") +
                       kNoEsMultaDeTransferenciaOBaja + ")",
                   {dominio});
    } else {
        cn.Execute("DELETE FROM RNADeuda WHERE Dominio = ?", {dominio});
    }
}

} // namespace

// Cuts the street back out of a composed address: "CALLE SUR Nº 120" and "CALLE SUR s/n" both give
// "CALLE SUR". "Nº" is looked for first, and an address with neither mark, or with the mark at its
// very start, gives an empty street.
std::string Parte_Calle(const std::string& direccion) {
    for (const char* marca : {"Nº", "s/n"}) {
        const std::int64_t posicion = basic::InStr(direccion, marca, basic::Compare::Text);
        if (posicion > 0) {
            // InStr counts from 1 and answers 0 for a missing mark, so posicion - 1 is the number
            // of characters before it; RTrim then drops the blank in front of the mark.
            return basic::RTrim(basic::Left(direccion, posicion - 1));
        }
    }
    return "";
}

// An entry gives "N" with charges generated and "I" without. For a correction the unchanged case
// is tested before the charges, so "S" wins over both "D" (generated) and "R" (not generated).
std::string Letra_Genero_Cargos(bool enAlta, bool generoCargos, bool sinCambios) {
    if (enAlta) {
        return generoCargos ? "N" : "I";
    }
    if (sinCambios) {
        return "S";
    }
    return generoCargos ? "D" : "R";
}

// The two address blocks sit on pages 2 and 3 and share this screen's postal-code flag, and the
// owner's rules are given this form's own boxes to work on. No vehicle is read here: that waits
// for the first activation. Layout comes before the event wiring, so setting captions and states
// runs none of the handlers attached afterwards.
Frm_Adm_vehiculos2::Frm_Adm_vehiculos2(core::Program& program, core::Fabrica_de_Formulario recibo)
    : Form(program.Host(), "Frm_Adm_vehiculos2", "ABM y Consulta de Vehículos"),
      fiscal(program, Tabs_Vehiculos.Page(2), 1, Codigo_Postal_Modificado),
      postal(program, Tabs_Vehiculos.Page(3), 2, Codigo_Postal_Modificado), program_(program),
      recibo_(std::move(recibo)), titular_(program, {TxtCoddoc,
                                                     Dcbo_Documentos,
                                                     txtNroDoc,
                                                     txtNombre,
                                                     Tipo_Invalido::Poner_24,
                                                     {20, 23, 27, 30, 33, 34},
                                                     Control_CUIT::Validar,
                                                     &Chk_Sin_Condominos}) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();
    Conectar_Eventos();
}

void Frm_Adm_vehiculos2::Disponer() {
    int siguiente = 0;
    // One running index covers the captions of the whole form, including those added by the
    // vehicle block and the owner's rules, so an index in lblFieldLabel depends on the order of
    // the calls below.
    auto rotulo = [this, &siguiente](forms::Container& donde, const char* texto, int fila,
                                     int columna, int ancho = 1) {
        forms::Label& l = lblFieldLabel.Add(donde, siguiente++);
        l.SetCaption(texto);
        l.Place(fila, columna, 1, ancho);
    };

    Lbl_Cartel.SetCaption("OPCION ACTUAL");
    Lbl_Cartel.SetFontBold(true);
    Lbl_Cartel.SetFontSize(14);
    Lbl_Cartel.Place(0, 0, 1, 2);
    Tabs_Vehiculos.Place(1, 0, 1, 2);
    Fra_Aceptar_Cancelar.SetBorder(false);
    Fra_Aceptar_Cancelar.Place(2, 0);
    Fra_modificar_eliminar.SetBorder(false);
    Fra_modificar_eliminar.Place(2, 1);

    // Vehicle.
    Fra_datos_vehiculo.Place(0, 0);
    Fra_Datos_no_modificables.SetBorder(false);
    Fra_Datos_no_modificables.Place(0, 0, 1, 4);
    Disponer_Bloque_Vehiculo({Fra_Datos_no_modificables, txtDominioNvo, txtDominioVjo, txtCodReg,
                              txtModanio, Cmd_elegir_MarMod, Fra_tipo_etc, Cajas_MarMod()},
                             rotulo);
    rotulo(Fra_Datos_no_modificables, "Fecha Alta/Factura/Radicación:", 6, 0, 2);
    // The check box lets the date be absent: unticked, Value() holds nothing, and Validar_Ingreso
    // refuses the entry.
    DTP_FechaAlta.SetCheckBox(true);
    DTP_FechaAlta.Place(6, 2, 1, 2);
    rotulo(Fra_Datos_no_modificables, "Fecha de Presentación:", 7, 0, 2);
    DTP_fecha_presentacion.Place(7, 2, 1, 2);
    chkTarifa_especial.SetCaption("Con Tarifa especial");
    chkTarifa_especial.Place(8, 0, 1, 2);
    rotulo(Fra_datos_vehiculo, "Nro Motor:", 1, 0);
    txtNroMotor.SetMaxLength(22);
    txtNroMotor.Place(1, 1).SetWidthChars(24);
    rotulo(Fra_datos_vehiculo, "Estado:", 1, 2);
    txtCodEstado.SetVisible(false);
    txtCodEstado.Place(1, 3);

    // Owner.
    Fra_datos_contribuyente.Place(0, 0);
    titular_.Disponer([&](const char* texto, int fila, int columna) {
        rotulo(Fra_datos_contribuyente, texto, fila, columna);
    });
    Chk_Sin_Condominos.SetCaption("Sin Condominos");
    Chk_Sin_Condominos.SetVisible(false);
    Chk_Sin_Condominos.Place(3, 1);
    Lbl_Ayuda_CUIT.SetCaption("Si ingresa un CUIT, no ingrese ni el prefijo (20, 27, etc) ni "
                              "guiones o barras. Sólo el Nº con el dígito verificador");
    Lbl_Ayuda_CUIT.SetWordWrap(true);
    Lbl_Ayuda_CUIT.Place(1, 0).SetWidthChars(60);
    Cmd_Condominos.SetCaption("Ver / Agregar Condóminos");
    Cmd_Condominos.Place(2, 0);

    // Postal address tab.
    Chk_Domicilio_Postal.SetCaption("Cargar Domicilio Postal");
    // Disabled until an entry or a correction opens it; showing a stored record closes it again.
    Chk_Domicilio_Postal.SetEnabled(false);
    Chk_Domicilio_Postal.Place(0, 0);
    postal.fra_domicilio.Place(1, 0);

    // Buttons.
    Fra_Aceptar_Cancelar.SetVisible(false);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Modificar.SetPicture("modificar");
    Cmd_Modificar.SetToolTipText("Modificar");
    Cmd_Modificar.Place(0, 0);
    Cmd_Eliminar.SetPicture("eliminar");
    Cmd_Eliminar.SetToolTipText("Eliminar");
    Cmd_Eliminar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(0, 2);
}

void Frm_Adm_vehiculos2::Conectar_Eventos() {
    txtDominioNvo.LostFocus = [this] { Dominio_Abandonado(txtDominioNvo, false); };
    Filtro_Mayusculas(txtDominioVjo);
    txtDominioVjo.LostFocus = [this] { Dominio_Abandonado(txtDominioVjo, true); };
    Filtro_Solo_Digitos(txtModanio);
    // Once the year's own rule is done, the year is compared with the registration class, since
    // the two have to agree.
    Regla_Anio(program_, txtModanio, {.luego = [this] { Controlar_Registro(); }});
    Filtro_Solo_Digitos(TxtCoddoc);
    Filtro_Solo_Digitos(txtNroDoc);
    Filtro_Solo_Digitos(postal.txtNroCalle);
    Filtro_Solo_Digitos(postal.txtCodPostal);
    Cmd_elegir_MarMod.Click = [this] { Cmd_elegir_MarMod_Click(); };
    Chk_Domicilio_Postal.Click = [this] {
        // Tenia_Domicilio_Postal is read at the moment of the click. While it is set a tick leaves
        // the loaded postal address alone; once Vaciar_Domicilio_Postal has cleared it, a tick
        // copies the fiscal address.
        Cargar_Domicilio_Postal(Chk_Domicilio_Postal, fiscal, postal, Tenia_Domicilio_Postal);
    };
    Chk_Sin_Condominos.Click = [this] { Chk_Sin_Condominos_Click(); };
    Cmd_Condominos.Click = [this] { Cmd_Condominos_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Modificar.Click = [this] { Cmd_Modificar_Click(); };
    Cmd_Eliminar.Click = [this] { Cmd_Eliminar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

// Brings the control's tab page forward before giving it the focus. The search climbs the parents:
// a frame passes it on, a tab page ends it, and any other container stops it with the tab
// unchanged. A control that cannot take the focus still gets its page shown, so the user sees
// where the problem lies.
void Frm_Adm_vehiculos2::Enfocar(forms::Control& control) {
    const forms::Container* contenedor = &control.Parent();
    while (contenedor != nullptr) {
        if (const auto* pagina = dynamic_cast<const forms::TabPage*>(contenedor)) {
            Tabs_Vehiculos.SetTab(pagina->PageIndex());
            break;
        }
        const auto* marco = dynamic_cast<const forms::Frame*>(contenedor);
        contenedor = marco != nullptr ? &marco->Parent() : nullptr;
    }
    if (control.CanHaveFocus()) {
        control.SetFocus();
    }
}

// ---- Loading ----

void Frm_Adm_vehiculos2::Form_Load() {
    primera_activacion = true;
}

void Frm_Adm_vehiculos2::Form_Activate() {
    // A form can be activated again, for instance on return from another window. The flag keeps
    // such a return from loading the record over the user's edits.
    if (!primera_activacion) {
        return;
    }
    // Cleared before loading, so that a message box shown while the record loads cannot start a
    // second load.
    primera_activacion = false;
    Tabs_Vehiculos.SetTab(0);
    switch (program_.Globales().Opcion_Actual) {
    case 2:
        Cargar_Alta();
        break;
    case 1:
        Cargar_Consulta();
        break;
    default:
        break;
    }
}

// Starts an entry with an empty co-owner work table, today's dates and registration class 2, and
// offers the registry's own postal code as a default. A plate already on the roll closes the form
// before its boxes open for editing.
void Frm_Adm_vehiculos2::Cargar_Alta() {
    data::Connection& cn = program_.DataEnvironment1().OpenConnection();
    // Empties the whole work table, not just one plate's rows, so leftovers of an abandoned entry
    // cannot become co-owners of this vehicle.
    cn.Execute("Delete from TmpCondominos");
    Lbl_Cartel.SetCaption(kCartelAgregando);
    const basic::Date hoy = core::Fecha_Hoy(program_);
    DTP_FechaAlta.SetValue(hoy);
    DTP_fecha_presentacion.SetValue(hoy);
    // Class 2 agrees with the current year set further down: Controlar_Registro expects it for
    // years after 1977.
    txtCodReg.SetText("2");

    // The plate goes to the roll trimmed and in capitals, as the plate entry checked it.
    const std::string dominio = basic::UCase(basic::Trim(program_.Globales().Dominio_Actual));
    data::Recordset& vehiculos = Filas_del_Dominio(program_, "C_Vehiculos", dominio);
    if (!vehiculos.Eof()) {
        MsgBox(kYaRegistrado, MsgBoxStyle::Critical, "error");
        // The return has to follow, or the rest of the method would go on filling a form that is
        // being closed.
        Unload();
        return;
    }
    txtModanio.SetText(std::to_string(basic::Year(hoy)));
    txtDominioNvo.SetText(dominio);

    data::Recordset& registro = program_.DataEnvironment1().rs("C_Registro");
    // The recordset is opened only if nobody has done so, then its current row is used. The code
    // is offered only when that row exists and holds a postal code that is neither null nor 0.
    if (!registro.IsOpen()) {
        core::Reejecutar(program_, "C_Registro");
    }
    if (!registro.Bof() && !registro.Eof() && !registro["CodPostal"].IsNull() &&
        registro["CodPostal"].AsLong() != 0) {
        // Writing the code arms the shared flag through the box's change rule; the call then runs
        // the check as if the user had left the box, which picks the locality.
        fiscal.txtCodPostal.SetText(registro["CodPostal"].AsText());
        fiscal.Codigo_Postal_Abandonado();
    }

    Modo_Edicion();
    Chk_Domicilio_Postal.SetEnabled(true);
}

// Fills the boxes from the stored record and leaves the screen closed to editing. It also runs
// when a correction is given up, so it has to undo what the edit left behind: the work table is
// emptied and refilled, and the postal block is either loaded or blanked.
void Frm_Adm_vehiculos2::Cargar_Consulta() {
    Lbl_Cartel.SetCaption(kCartelConsultando);
    data::Recordset& v =
        Filas_del_Dominio(program_, "C_Vehiculos", program_.Globales().Dominio_Actual);
    // Anything but exactly one row closes the form, since neither a missing plate nor a doubled
    // one gives a single record to show.
    if (v.RecordCount() != 1) {
        MsgBox(kErrorBuscarDominio, MsgBoxStyle::Critical);
        Unload();
        return;
    }
    txtDominioNvo.SetText(v["Dominio"].AsText());
    // The column Nuevodom holds what the screen captions as the old plate; Grabar_Vehiculo writes
    // the same box back to it.
    txtDominioVjo.SetText(v["Nuevodom"].IsNull() ? "" : v["Nuevodom"].AsText());
    TxtCoddoc.SetText(v["CodDoc"].AsText());
    // Runs by hand the rule of leaving the code box. The owner search below takes the document
    // type from the list, not from this box.
    titular_.Codigo_Abandonado();
    txtNroDoc.SetText(v["NroDoc"].AsText());
    txtNroMotor.SetText(v["NroMotor"].AsText());
    const basic::Date alta = v["FechaAlt"].AsDate();
    DTP_FechaAlta.SetValue(alta);
    // A record without a presentation date shows its registration date instead, and so does not
    // count as late in Es_Tarde. A later correction stores the date shown.
    DTP_fecha_presentacion.SetValue(
        v["Fecha_Presentacion"].IsNull() ? alta : v["Fecha_Presentacion"].AsDate());
    txtCodReg.SetText(v["CodReg"].AsText());
    txtCodMar.SetText(v["codmar"].AsText());
    txtCodMod.SetText(v["codmod"].AsText());
    const std::array<std::string, 4> clase = {v["XTipo"].AsText(), v["XSubTipo"].AsText(),
                                              v["XCategoria"].AsText(), v["XSubCat"].AsText()};
    txtModanio.SetText(v["modanio"].AsText());
    chkTarifa_especial.SetValue(!v["Tarifa_especial"].IsNull() && v["Tarifa_especial"].AsBool()
                                    ? forms::vbChecked
                                    : forms::vbUnchecked);

    // Make and model: the class only when the model is found.
    Describir_Marca_Modelo(program_, Cajas_MarMod(), clase);

    // Owner.
    const std::optional<std::int64_t> tipo = Leer_Entero(Dcbo_Documentos.BoundText());
    const std::optional<std::int64_t> nro = Numero(txtNroDoc);
    data::Recordset& contrib = core::Reejecutar(program_, "C_Contrib");
    contrib.SetFilter("CodDoc = ? and NroDoc = ?",
                      {static_cast<long long>(tipo.value_or(0)),
                       nro ? data::Value(static_cast<long long>(*nro)) : data::Value::Null()});
    if (!contrib.Eof()) {
        txtNombre.SetText(contrib["nombre"].AsText());
    }
    // The filter is lifted once the name has been read, so it does not narrow the rows for whoever
    // reads this recordset next.
    contrib.SetFilter("");

    // Co-owners: the stored ones into the work table.
    data::Connection& cn = program_.DataEnvironment1().OpenConnection();
    // Saving later replaces the stored co-owners with this work table's rows, so it must start as
    // a full copy of them, or a correction that never opened the co-owner editor would drop some.
    cn.Execute("Delete from TmpCondominos");
    const std::string dominio = txtDominioNvo.Text();
    data::Recordset& tmp = Filas_del_Dominio(program_, "C_TmpCondominos", dominio);
    data::Recordset& condominos = Filas_del_Dominio(program_, "C_Condominos", dominio);
    for (; !condominos.Eof(); condominos.MoveNext()) {
        tmp.AddNew();
        for (const char* campo : {"Dominio", "CodDoc", "NroDoc", "Parte", "Titular"}) {
            tmp[campo] = condominos[campo].Get();
        }
        tmp.Update();
    }

    // Addresses.
    data::Recordset& ubicacion = Filas_del_Dominio(program_, "C_Ubicacion", dominio);
    if (!ubicacion.Eof()) {
        Cargar_Domicilio(ubicacion, fiscal, false);
    }
    data::Recordset& ubicacionPostal = Filas_del_Dominio(program_, "C_Ubicacion_Postal", dominio);
    if (!ubicacionPostal.Eof()) {
        Chk_Domicilio_Postal.SetValue(forms::vbChecked);
        // From here on a click of the box leaves the postal block alone, so the fiscal address is
        // not copied over the one loaded from the roll.
        Tenia_Domicilio_Postal = true;
        Cargar_Domicilio(ubicacionPostal, postal, true);
    } else {
        Vaciar_Domicilio_Postal();
    }
    Modo_Consulta();
}

// Loads one stored address in an order that respects the boxes' own rules. The postal code and its
// check come first and may derive a locality, whose codes the stored ones then replace. The lists
// follow and write street and neighbourhood names, and the names taken from the record come after
// them. Setting the street near the end composes the address line again from that street and the
// loaded number.
void Frm_Adm_vehiculos2::Cargar_Domicilio(data::Recordset& rs, Bloque_Domicilio& b, bool esPostal) {
    auto texto = [&rs](const char* campo) {
        return rs[campo].IsNull() ? std::string() : rs[campo].AsText();
    };
    b.txtCodPostal.SetText(texto("CodPostal"));
    if (!esPostal) {
        // In the fiscal block the province mark must be right before the check that follows,
        // because the check looks for a locality only while the mark is ticked.
        b.Chk_Provincia.SetValue(core::Localidad_Provincial(program_, Entero(b.txtCodPostal))
                                     ? forms::vbChecked
                                     : forms::vbUnchecked);
    }
    b.Codigo_Postal_Abandonado();
    b.TxtCodLoc.SetText(texto("codloc"));
    b.txtCodSubLoc.SetText(texto("CodSubLoc"));
    // A new postal code never given, and a floor stored as 0 (what an empty floor box is saved
    // as), show empty, as the boxes were when the record was entered.
    b.txtCodPosNuevo.SetText(texto("CodPosNuevo"));
    b.TxtCODBARRIO.SetText(texto("CodBarrio"));
    // Code 0 is what a choice without a code is stored as, so it selects nothing in the list. The
    // postal block does not position its lists at all; its names come from the stored texts.
    if (!esPostal && b.TxtCODBARRIO.Text() != "0") {
        b.DCbo_Barrios.SetBoundText(b.TxtCODBARRIO.Text());
    }
    b.txtcodcalle.SetText(texto("CodCalle"));
    if (!esPostal && b.txtcodcalle.Text() != "0") {
        b.DCbo_Calles.SetBoundText(b.txtcodcalle.Text());
    }
    b.txtNroCalle.SetText(texto("NroCalle"));
    const std::string piso = texto("Piso");
    b.txtPiso.SetText(piso == "0" ? std::string() : piso);
    b.txtDpto.SetText(texto("Dpto"));
    b.txtTelefono.SetText(texto("Telefono"));
    b.txtNombreBarrio.SetText(texto("NombreBarrio"));
    b.txtDireccion.SetText(texto("Direccion"));
    // The street has no column of its own, so it is cut out of the address text; a text with
    // neither "Nº" nor "s/n" shows an empty street.
    b.TxtCalle.SetText(Parte_Calle(texto("Direccion")));
    if (esPostal) {
        // The postal block takes its province mark only after its boxes are filled, so the
        // postal-code check above ran with the mark the block had before.
        b.Chk_Provincia.SetValue(core::Localidad_Provincial(program_, Entero(b.txtCodPostal))
                                     ? forms::vbChecked
                                     : forms::vbUnchecked);
    }
}

void Frm_Adm_vehiculos2::Vaciar_Domicilio_Postal() {
    // Cleared before the box is unticked further down, because while it is set the click rule
    // returns without hiding or copying anything.
    Tenia_Domicilio_Postal = false;
    for (forms::TextBox* caja : {&postal.txtCodPostal, &postal.TxtCodLoc, &postal.txtCodSubLoc,
                                 &postal.txtCodPosNuevo, &postal.TxtCODBARRIO, &postal.txtcodcalle,
                                 &postal.txtNroCalle, &postal.txtPiso, &postal.txtDpto}) {
        caja->SetText("0");
    }
    // The neighbourhood name first: it composes the address text, which then stays empty.
    postal.txtNombreBarrio.SetText("-");
    postal.txtDireccion.SetText("");
    postal.txtTelefono.SetText("");
    Chk_Domicilio_Postal.SetValue(forms::vbUnchecked);
}

// Swaps the accept and cancel buttons for modify and delete, and closes the boxes through the
// frames that hold them instead of one by one. A new control is covered only if it sits inside one
// of these frames.
void Frm_Adm_vehiculos2::Modo_Consulta() {
    Fra_Aceptar_Cancelar.SetVisible(false);
    Fra_modificar_eliminar.SetVisible(true);
    Fra_datos_contribuyente.SetEnabled(false);
    Fra_datos_vehiculo.SetEnabled(false);
    fiscal.fra_domicilio.SetEnabled(false);
    postal.fra_domicilio.SetEnabled(false);
    Chk_Domicilio_Postal.SetEnabled(false);
}

// Opens what an entry and a correction have in common. The postal check box and frame are left to
// the callers, since a correction opens the postal frame at once only when the box is already
// ticked.
void Frm_Adm_vehiculos2::Modo_Edicion() {
    Fra_Aceptar_Cancelar.SetVisible(true);
    Fra_modificar_eliminar.SetVisible(false);
    Fra_datos_contribuyente.SetEnabled(true);
    Fra_datos_vehiculo.SetEnabled(true);
    fiscal.fra_domicilio.SetEnabled(true);
}

// ---- Field rules ----

void Frm_Adm_vehiculos2::Dominio_Abandonado(forms::TextBox& caja, bool soloViejo) {
    if (caja.Text().empty()) {
        return;
    }
    // Type 0 is refused for both boxes. The old plate must be exactly type 1, while the new plate
    // may be of any type other than 0; a refused plate gets the focus back.
    const int tipo = core::Tipo_Dominio(caja.Text());
    if (soloViejo ? tipo != 1 : tipo == 0) {
        MsgBox(kDominioFormaIncorrecta, MsgBoxStyle::Critical, "Error");
        caja.SetFocus();
    }
}

// Warns, without blocking, when class and year disagree: class 1 goes with years up to 1977 and
// class 2 with later ones. Class 2 with 1977 warns and with 1978 does not. A year that cannot be
// read counts as 0 and so falls among the old ones.
void Frm_Adm_vehiculos2::Controlar_Registro() {
    const std::int64_t anio = Numero(txtModanio).value_or(0);
    if (txtCodReg.Text() == "1" && anio > 1977) {
        MsgBox(kRegistroUno, MsgBoxStyle::Critical, "Error");
    } else if (txtCodReg.Text() == "2" && anio <= 1977) {
        MsgBox(kRegistroDos, MsgBoxStyle::Critical, "Error");
    }
}

void Frm_Adm_vehiculos2::Cmd_elegir_MarMod_Click() {
    Elegir_Marca_y_Modelo(program_, Cajas_MarMod());
}

// One bundle for the layout, the chooser and the description, so the three work on the same boxes.
// The class boxes keep the order type, subtype, category, subcategory, which is also the order of
// the array Cargar_Consulta builds.
Cajas_Marca_Modelo Frm_Adm_vehiculos2::Cajas_MarMod() {
    return {txtCodMar,
            txtCodMod,
            Lbl_Desc_MarMod,
            {&txtXTipo, &txtXSubTipo, &txtXCategoria, &txtXSubCat}};
}

// ---- Cancelar, Modificar ----

void Frm_Adm_vehiculos2::Cmd_Cancelar_Click() {
    core::Variables_globales& g = program_.Globales();
    // An entry given up closes the form, while a correction given up stays open and reloads the
    // stored record.
    if (g.Opcion_Actual == 2) {
        // Co-owners stored for a plate that is not on the roll are a leftover of this entry.
        const std::string dominio = basic::UCase(basic::Trim(g.Dominio_Actual));
        data::Recordset& vehiculos = Filas_del_Dominio(program_, "C_Vehiculos", dominio);
        if (vehiculos.Eof()) {
            program_.DataEnvironment1().OpenConnection().Execute(
                "DELETE FROM Condominos WHERE Dominio = ?", {dominio});
        }
        // The option is global and outlives this form, so it goes back to 1 before the form
        // closes.
        g.Opcion_Actual = 1;
        Unload();
        return;
    }
    // The modification given up: the record shows again as it is stored.
    Volver_a_Consulta();
    Cargar_Consulta();
}

void Frm_Adm_vehiculos2::Cmd_Modificar_Click() {
    const std::string pregunta =
        "La modificación está habilitada sólo para casos de ERRORES EN EL ALTA.\r\n"
        "Para Cambios de Dominio, y datos que determinan la Generación de Cuotas, entrar por la "
        "opcion de menú Modificaciones\r\n"
        "¿Continúa con la modificación";
    // No is the default button, and any answer but Yes leaves the record closed to editing.
    if (MsgBox(pregunta,
               MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2,
               "Confirmar modificación?") != MsgBoxResult::Yes) {
        return;
    }
    // These five values are the ones Hubo_Cambio compares at saving, so they are taken while the
    // boxes still show the stored record, before editing opens.
    FechaAlt_Anterior = DTP_FechaAlta.Value();
    CodMar_Anterior = Entero(txtCodMar);
    CodMod_Anterior = Entero(txtCodMod);
    CodReg_Anterior = Entero(txtCodReg);
    Modanio_Anterior = Entero(txtModanio);
    Modo_Edicion();
    Chk_Domicilio_Postal.SetEnabled(true);
    // Comes after Modo_Edicion, which opens the frame around this one. Plate, dates, class, year,
    // make and model sit in this inner frame and stay closed during a correction; engine number,
    // owner and addresses open.
    Fra_Datos_no_modificables.SetEnabled(false);
    if (Chk_Domicilio_Postal.Checked()) {
        postal.fra_domicilio.SetEnabled(true);
    }
    program_.Globales().Opcion_Actual = 3;
}

// ---- Co-owners ----

void Frm_Adm_vehiculos2::Mostrar_Condominos() {
    Frm_Condominos editor(program_,
                          {txtDominioNvo, TxtCoddoc, txtNroDoc, txtNombre, Chk_Sin_Condominos});
    // Being modal, the editor holds this call until it is closed. Cmd_Condominos_Click relies on
    // that to check the co-owners on its next line.
    editor.ShowModal();
}

void Frm_Adm_vehiculos2::Chk_Sin_Condominos_Click() {
    // Unticking needs no check. A tick is undone when the plate has co-owners in C_Condominos, the
    // stored ones; the work table is not looked at.
    if (!Chk_Sin_Condominos.Checked()) {
        return;
    }
    data::Recordset& condominos = Filas_del_Dominio(program_, "C_Condominos", txtDominioNvo.Text());
    if (!condominos.Eof()) {
        MsgBox(kTieneCondominos, MsgBoxStyle::Critical, "Error");
        Chk_Sin_Condominos.SetValue(forms::vbUnchecked);
    }
}

void Frm_Adm_vehiculos2::Cmd_Condominos_Click() {
    if (Chk_Sin_Condominos.Checked()) {
        MsgBox(kQuitarMarcaSinCondominos, MsgBoxStyle::Critical, "Condominos");
        return;
    }
    // An entry needs the owner's document and name first, because the main co-owner is generated
    // with those boxes; after that it shares the path of a correction: generate, edit, check. Any
    // other option just opens the editor.
    switch (program_.Globales().Opcion_Actual) {
    case 2:
        if (Vacio(TxtCoddoc) || Vacio(txtNroDoc) || Vacio(txtNombre)) {
            MsgBox(kCompletarContribuyente, MsgBoxStyle::Critical, "error");
            break;
        }
        [[fallthrough]];
    case 3:
        Generar_condómino_Principal();
        Mostrar_Condominos();
        Controlar_Condomino();
        break;
    default:
        Mostrar_Condominos();
        break;
    }
    core::Cursor_Normal(program_);
}

// Describes this screen to the shared co-owner rules. Generating, checking, correcting and saving
// the co-owners all receive it, so they work on the same work table and the same boxes, and may
// open the editor through the callback.
Condominos_de_Pantalla Frm_Adm_vehiculos2::Condominos() {
    return {program_,
            "C_TmpCondominos",
            txtDominioNvo,
            TxtCoddoc,
            txtNroDoc,
            txtNombre,
            Chk_Sin_Condominos,
            [this] { Mostrar_Condominos(); },
            Registro_del_Titular::Agregar};
}

void Frm_Adm_vehiculos2::Generar_condómino_Principal() {
    // The qualified name is needed: unqualified, the call would find this member, which takes no
    // arguments, before the namespace's function.
    registry::Generar_condómino_Principal(Condominos());
}

void Frm_Adm_vehiculos2::Controlar_Condomino() {
    registry::Controlar_Condomino(Condominos());
}

// ---- Aceptar: the checks of the entry ----

void Frm_Adm_vehiculos2::Error_de_Ingreso(const char* mensaje, forms::Control& foco) {
    MsgBox(mensaje, MsgBoxStyle::Critical, "Error");
    Enfocar(foco);
}

bool Frm_Adm_vehiculos2::Pregunta(const char* mensaje, const char* titulo) {
    // No is the default button, so only a deliberate Yes confirms.
    return MsgBox(mensaje, MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                  titulo) == MsgBoxResult::Yes;
}

void Frm_Adm_vehiculos2::Cmd_Aceptar_Click() {
    // The operation's moment and plate are taken before anything else.
    core::Accion accion(program_);
    const std::string dominio = txtDominioNvo.Text();
    if (!Validar_Ingreso(dominio, accion.Fecha())) {
        return;
    }
    // Validar_Ingreso leaves the wait cursor on when it succeeds. Guardar restores it at its
    // normal ends; this handler does so when saving throws, then passes the exception on.
    try {
        Guardar(accion, dominio);
    } catch (...) {
        core::Cursor_Normal(program_);
        throw;
    }
}

// Answers whether the entry may be saved, in stages that share valido. The first group reports its
// first failure only, the date questions are asked even after a failure, and name and addresses
// are checked only while the entry stands. It also changes boxes: an empty engine number becomes
// "0", and confirmed blanks in an address are filled in.
bool Frm_Adm_vehiculos2::Validar_Ingreso(const std::string& dominio, basic::Date hoy) {
    bool valido = true;
    if (Vacio(txtNroMotor)) {
        txtNroMotor.SetText("0");
    }
    const std::optional<basic::Date> alta = DTP_FechaAlta.Value();
    const std::optional<basic::Date> presentacion = DTP_fecha_presentacion.Value();

    // The first group: the first failure ends it.
    struct Regla {
        bool falla;
        const char* mensaje;
        forms::Control* foco;
    };
    // The conditions are evaluated while the array is built, before any rule is looked at, so each
    // must guard its own optional. Without a registration date "alta && *alta > hoy" is simply
    // false, and the rule before it does the refusing.
    const Regla grupo[] = {
        {Dcbo_Documentos.BoundText().empty(),
         "El Tipo de documento no puede ser vacio ni incorrecto", &Dcbo_Documentos},
        {Vacio(txtNroDoc), "El Nro de Documento no puede ser vacio", &txtNroDoc},
        {Vacio(txtCodReg), "El Reg. no puede ser vacio", &txtCodReg},
        {!alta, "Debe elegir una fecha (asegurese que tenga una tilde a su izquierda)",
         &DTP_FechaAlta},
        {alta && *alta > hoy, "No puede elegir fechas posdatadas como fecha de alta",
         &DTP_FechaAlta},
        {presentacion && *presentacion > hoy,
         "No puede elegir fechas posdatadas como fecha de presentación", &DTP_fecha_presentacion},
        {Vacio(txtCodMar), "No ha seleccionado marca y modelo", &Cmd_elegir_MarMod},
        {Vacio(txtModanio), "El Modelo año no puede ser vacio", &txtModanio},
    };
    for (const Regla& regla : grupo) {
        if (regla.falla) {
            valido = false;
            Error_de_Ingreso(regla.mensaje, *regla.foco);
            break;
        }
    }

    // Whatever came before.
    if (alta && presentacion && *alta > *presentacion &&
        !Pregunta("La fecha de alta ingresada es mayor a la Fecha de Presentación. ¿Es esto "
                  "correcto?",
                  "Fechas")) {
        valido = false;
        Enfocar(DTP_FechaAlta);
    }

    if (valido) {
        if (Vacio(txtNombre)) {
            valido = false;
            Error_de_Ingreso("El Nombre no puede ser vacio", txtNombre);
        }
        if (valido) {
            Controlar_Domicilio(fiscal, valido);
        }
    }

    // Whatever came before; No leaves at once, the entry as it now stands.
    if (alta && *alta == hoy &&
        !Pregunta("¿Está seguro de que el vehículo fue dado de alta justo hoy?",
                  "Verifique la fecha de alta")) {
        return false;
    }

    if (Chk_Domicilio_Postal.Checked() && valido) {
        Controlar_Domicilio(postal, valido);
    }

    // Plates are checked only for an entry, and the old plate only when the new one has passed, so
    // the user deals with one plate at a time.
    if (valido && program_.Globales().Opcion_Actual == 2 &&
        (!Dominio_de_Alta_Admitido(dominio) || !Dominio_Viejo_Admitido())) {
        valido = false;
    }

    core::Cursor_Espera(program_);
    if (!valido) {
        core::Cursor_Normal(program_);
        return false;
    }
    // Reached only by a valid entry. The answer is kept in a member because Preparar_Guardado acts
    // on it later, inside the save.
    Condominos_por_Grabar = Corregir_Condominos(Condominos());
    return true;
}

// The plate box may have been retyped since the plate entry checked the plate: a new vehicle's
// plate gets the same checks again, and one of the roll (under either of its plates) is refused.
bool Frm_Adm_vehiculos2::Dominio_de_Alta_Admitido(const std::string& dominio) {
    // Trimmed and put in capitals the same way Guardar does, so the plate examined is the plate
    // that gets written.
    switch (Examinar_Dominio(program_, basic::UCase(basic::Trim(dominio)))) {
    case Dominio_Examinado::No_Registrado:
        return true;
    case Dominio_Examinado::En_Padron:
        MsgBox(kYaRegistrado, MsgBoxStyle::Critical, "error");
        return false;
    case Dominio_Examinado::Rechazado:
        break;
    }
    return false;
}

// The old plate of a new vehicle is stored as its other plate: one that a vehicle of the roll
// already answers to, or a deregistered one, would make two vehicles answer to one plate. Its
// form alone was checked when the box was left (a blank old plate is no plate).
bool Frm_Adm_vehiculos2::Dominio_Viejo_Admitido() {
    const std::string viejo = basic::UCase(basic::Trim(txtDominioVjo.Text()));
    if (viejo.empty()) {
        return true;
    }
    switch (Examinar_en_Padron(program_, viejo)) {
    case Dominio_Examinado::No_Registrado:
        return true;
    case Dominio_Examinado::En_Padron:
        MsgBox(kYaRegistrado, MsgBoxStyle::Critical, "error");
        break;
    case Dominio_Examinado::Rechazado:
        break;
    }
    Enfocar(txtDominioVjo);
    return false;
}

// Only ever clears valido, so a failure found earlier survives. An empty postal code is refused
// outright. An empty neighbourhood, house number or street may be confirmed, which writes "-" for
// the first and "0" for the other two; answering No refuses the entry and moves to the box.
void Frm_Adm_vehiculos2::Controlar_Domicilio(Bloque_Domicilio& b, bool& valido) {
    if (Vacio(b.txtCodPostal)) {
        valido = false;
        Error_de_Ingreso("No ha ingresado el código postal", b.txtCodPostal);
    }
    auto preguntar = [&](const char* mensaje, const char* titulo, forms::TextBox& caja,
                         const char* porDefecto) {
        if (Pregunta(mensaje, titulo)) {
            caja.SetText(porDefecto);
        } else {
            valido = false;
            Enfocar(caja);
        }
    };
    if (Vacio(b.txtNombreBarrio) && valido) {
        preguntar("Ha dejado el nombre del barrio vacio. ¿es esto correcto?", "Barrio",
                  b.txtNombreBarrio, "-");
    }
    // A blank number is asked about even after a refusal; one with other characters (pasted)
    // only while the entry still stands.
    if (Vacio(b.txtNroCalle) || (valido && !core::Solo_Digitos(b.txtNroCalle.Text()))) {
        preguntar("Ha dejado el Número de casa vacio. ¿es esto correcto?", "Nº de Casa",
                  b.txtNroCalle, "0");
    }
    if (Vacio(b.TxtCalle) && valido) {
        preguntar("Ha dejado La calle vacia. ¿es esto correcto?", "Calle", b.TxtCalle, "0");
    }
}

// ---- Saving ----

bool Frm_Adm_vehiculos2::Es_Tarde() const {
    const std::optional<basic::Date> alta = DTP_FechaAlta.Value();
    const std::optional<basic::Date> presentacion = DTP_fecha_presentacion.Value();
    // The 30th day is still in time: for a registration on 1 March, a presentation on 31 March is
    // not late and one on 1 April is. A missing date counts as not late, so a late result
    // guarantees that both dates are present.
    return alta && presentacion && *presentacion > basic::DateAdd("d", 30, *alta);
}

void Frm_Adm_vehiculos2::Preparar_Guardado() {
    // Called as the first step inside the action, so these co-owner writes stand or fall with the
    // rest of the save.
    if (Condominos_por_Grabar) {
        Grabar_Reglas_Condominos(Condominos());
    }
}

// Saves in one of two ways. A correction that left the debt's data alone writes just roll and
// journal. Otherwise the fine and the debt are decided first, their writes share one action with
// the roll, and printout and receipt follow once it is over. Either way the screen ends in
// consultation. The plate is taken by value because an entry normalises it here.
void Frm_Adm_vehiculos2::Guardar(core::Accion& accion, std::string dominio) {
    const core::Momento& momento = accion.Momento_();
    core::Variables_globales& g = program_.Globales();
    const bool alta = g.Opcion_Actual == 2;
    if (alta) {
        // A new vehicle is stored under its plate trimmed and in capitals.
        dominio = basic::UCase(basic::Trim(dominio));
        txtDominioNvo.SetText(dominio);
    }
    const bool tarde = Es_Tarde();
    // The comparison values are recorded only when a correction begins, so an entry must not ask
    // for it.
    const bool cambio = !alta && Hubo_Cambio();

    // A modification that left the debt's data alone: the correction and its journal row.
    if (!alta && !cambio) {
        accion.Grabar([&] {
            Preparar_Guardado();
            Grabar_Padron(alta, cambio, tarde, dominio, momento);
            // There is no new debt or fine to copy, and the last flag marks the operation as
            // unchanged, which gives the journal row the letter "S".
            OPeraciones(alta, false, false, true, momento);
        });
        Volver_a_Consulta();
        core::Cursor_Normal(program_);
        return;
    }

    // Both decisions can show messages, so they are taken before the action begins and no write
    // waits for the user to answer.
    const Multa_del_Guardado multa = Decidir_Multa(alta, tarde, dominio, momento.Fecha);
    const Deuda_del_Guardado deuda = Decidir_Deuda();

    // The roll, the fine, the debt or its removal, and the journal: all of it or nothing. What the
    // fine and the generation have to say meanwhile is shown once the writes are over.
    bool multaNueva = false;
    bool imprimirMulta = false;
    bool generoCargos = false;
    accion.Grabar([&] {
        Preparar_Guardado();
        Grabar_Padron(alta, cambio, tarde, dominio, momento);
        // These stay 0 unless Multa_Nueva fills them; together with multaNueva they tell
        // Retirar_Deuda_No_Generada which fine this save added.
        std::int16_t anioMulta = 0;
        std::int16_t cuotaMulta = 0;
        if (multa == Multa_del_Guardado::Nueva) {
            // A new fine is printed only if it was recorded. For a reprinted fine multaNueva stays
            // false, so OPeraciones does not copy it to the journal as new.
            multaNueva = Multa_Nueva(dominio, momento, anioMulta, cuotaMulta);
            imprimirMulta = multaNueva;
        } else if (multa == Multa_del_Guardado::Reimpresa) {
            imprimirMulta = Reimprimir_Multa(dominio, momento);
        }
        if (deuda == Deuda_del_Guardado::Generar) {
            // The generation reports failure through this global flag. It is cleared first because
            // Decidir_Deuda or an earlier operation may have left it set, and that would read as a
            // failure of this one.
            g.Error_Generacion_Deuda = false;
            engine::Generar_Cargos(program_, dominio, momento.Fecha);
            generoCargos = !g.Error_Generacion_Deuda;
        }
        // Unified debt comes this way with generoCargos false: the journal row gets "I" for an
        // entry or "R" for a changed correction, and a new fine is kept. The other branch
        // withdraws first and journals afterwards, passing false for the fine so that none is
        // copied.
        if (generoCargos || deuda == Deuda_del_Guardado::Unificada) {
            OPeraciones(alta, generoCargos, multaNueva, !cambio, momento);
        } else {
            Retirar_Deuda_No_Generada(program_, dominio, multaNueva, anioMulta, cuotaMulta);
            OPeraciones(alta, false, false, !cambio, momento);
        }
    });

    // What was written is shown: the fine's printout (also of a fine the removal of the debt took
    // back), then the receipt of the debt generated.
    if (imprimirMulta) {
        engine::Imprimir_Multa(program_);
    }
    if (generoCargos) {
        MsgBox(kDeudaGenerada, MsgBoxStyle::Information, kTituloGeneracion);
        Mostrar_Recibo();
    }
    Volver_a_Consulta();
    core::Cursor_Normal(program_);
}

// The roll, the owner, the co-owners and the addresses; a modification that changed what
// determines the debt withdraws the instalments it no longer owes, and the registration's fine when
// the presentation is no longer late.
void Frm_Adm_vehiculos2::Grabar_Padron(bool alta, bool cambio, bool tarde,
                                       const std::string& dominio, const core::Momento& momento) {
    if (alta) {
        Borrar_Restos_del_Dominio(dominio);
    }
    Grabar_Vehiculo(alta, dominio);
    Grabar_Titular();
    Grabar_Condominos(dominio);
    Grabar_Domicilio("C_Ubicacion", fiscal, dominio, false);
    // With the box unticked no postal address is written, and a correction leaves a row already
    // stored as it is.
    if (Chk_Domicilio_Postal.Checked()) {
        Grabar_Domicilio("C_Ubicacion_Postal", postal, dominio, true);
    }
    if (cambio) {
        // Withdrawn before Guardar generates new instalments, so the rows found here are the old
        // ones. The fines of mark 'A' follow only when the presentation is no longer late.
        Retirar(Filas_del_Dominio(program_, "C_Deuda", dominio), momento);
        if (!tarde) {
            Retirar(Multas_de_Alta(program_, dominio), momento);
        }
    }
}

// What an earlier entry of the plate left behind goes before the new vehicle's rows are written:
// its instalments, its fines, its address and its postal address. A fine marked "T" or "B" stays:
// it belongs to a transfer or a deregistration, and a registration never deletes it.
void Frm_Adm_vehiculos2::Borrar_Restos_del_Dominio(const std::string& dominio) {
    data::Connection& cn = program_.DataEnvironment1().OpenConnection();
    // The two debt deletes leave numbers 7 to 20 alone. Cuota 6 goes and 10 stays; 21 marked 'T'
    // stays, and 21 without a mark goes.
    cn.Execute("DELETE FROM RNADeuda WHERE Dominio = ? AND Cuota < 7", {dominio});
    cn.Execute(std::string("DELETE FROM RNADeuda WHERE Dominio = ? AND Cuota >= 21 AND ") +
                   kNoEsMultaDeTransferenciaOBaja,
               {dominio});
    cn.Execute("DELETE FROM RNAUbicacion WHERE Dominio = ?", {dominio});
    cn.Execute("DELETE FROM RNAUbicacion_Postal WHERE Dominio = ?", {dominio});
}

// An entry adds a row, and a correction rewrites the plate's first row with the present contents
// of the boxes, changed or not. FechaEst and Sin_Condominos are written here only for an entry, so
// this method leaves the stored ones alone on a correction.
void Frm_Adm_vehiculos2::Grabar_Vehiculo(bool alta, const std::string& dominio) {
    data::Recordset& v = Filas_del_Dominio(program_, "C_Vehiculos", dominio);
    if (alta) {
        v.AddNew();
    } else {
        v.MoveFirst();
    }
    v["Dominio"] = dominio;
    v["Nuevodom"] = basic::Trim(txtDominioVjo.Text());
    v["CodDoc"] = Numero_o_Nulo(TxtCoddoc);
    v["NroDoc"] = Numero_o_Nulo(txtNroDoc);
    v["NroMotor"] = txtNroMotor.Text();
    v["CodReg"] = txtCodReg.Text();
    // Saving puts the vehicle in state "A" in both cases; "V" is the state that the deletion
    // treats as deregistered.
    v["CodEstado"] = "A";
    if (alta) {
        // As the stored vehicles hold it: no date of its own for the state.
        v["FechaEst"] = basic::Date();
    }
    v["FechaAlt"] = Fecha_o_Nula(DTP_FechaAlta.Value());
    v["Fecha_Presentacion"] = Fecha_o_Nula(DTP_fecha_presentacion.Value());
    v["codmar"] = Numero_o_Nulo(txtCodMar);
    v["codmod"] = Numero_o_Nulo(txtCodMod);
    v["modanio"] = Numero_o_Nulo(txtModanio);
    v["XTipo"] = txtXTipo.Text();
    v["XSubTipo"] = txtXSubTipo.Text();
    v["XCategoria"] = txtXCategoria.Text();
    v["XSubCat"] = txtXSubCat.Text();
    v["Tarifa_especial"] = chkTarifa_especial.Checked();
    v["CodRA"] = "0";
    if (alta) {
        v["Sin_Condominos"] = Chk_Sin_Condominos.Checked();
    }
    v.Update();
}

// Owners are kept by document type and number, apart from the vehicles. A known document gets the
// typed name only when it differs after trimming, and the new name then shows for other vehicles
// of the same document; an unknown document is added.
void Frm_Adm_vehiculos2::Grabar_Titular() {
    const std::string nombre = basic::Trim(txtNombre.Text());
    data::Recordset& contrib = core::Reejecutar(program_, "C_Contrib");
    contrib.SetFilter("CodDoc = ? and NroDoc = ?",
                      {Numero_o_Nulo(TxtCoddoc), Numero_o_Nulo(txtNroDoc)});
    if (!contrib.Eof()) {
        if (basic::Trim(contrib["nombre"].AsText()) != nombre) {
            contrib["nombre"] = nombre;
            contrib.Update();
        }
        return;
    }
    contrib.AddNew();
    contrib["CodDoc"] = Numero_o_Nulo(TxtCoddoc);
    contrib["NroDoc"] = Numero_o_Nulo(txtNroDoc);
    contrib["nombre"] = nombre;
    contrib.Update();
}

void Frm_Adm_vehiculos2::Grabar_Condominos(const std::string& dominio) {
    data::Recordset& condominos = Filas_del_Dominio(program_, "C_Condominos", dominio);
    // Deleting the first row until none is left avoids depending on where a delete leaves the
    // current position.
    while (condominos.RecordCount() > 0) {
        condominos.MoveFirst();
        condominos.Delete();
    }
    // The work table's rows now take the place of those deleted, so an empty work table leaves the
    // plate without stored co-owners.
    data::Recordset& tmp = Filas_del_Dominio(program_, "C_TmpCondominos", dominio);
    for (; !tmp.Eof(); tmp.MoveNext()) {
        condominos.AddNew();
        for (const char* campo : {"Dominio", "CodDoc", "NroDoc", "Parte", "Titular"}) {
            condominos[campo] = tmp[campo].Get();
        }
        condominos.Update();
    }
}

void Frm_Adm_vehiculos2::Grabar_Domicilio(const char* comando, const Bloque_Domicilio& b,
                                          const std::string& dominio, bool esPostal) {
    data::Recordset& rs = Filas_del_Dominio(program_, comando, dominio);
    // A plate keeps one row per kind of address: added the first time, rewritten afterwards.
    if (rs.Eof()) {
        rs.AddNew();
    } else {
        rs.MoveFirst();
    }
    (void)esPostal; // both blocks store the flat as typed
    rs["Dominio"] = dominio;
    rs["CodPostal"] = Numero_o_Nulo(b.txtCodPostal);
    rs["codloc"] = Numero_o_Nulo(b.TxtCodLoc);
    rs["CodSubLoc"] = Numero_o_Nulo(b.txtCodSubLoc);
    rs["CodPosNuevo"] = b.txtCodPosNuevo.Text();
    // Neighbourhood, house number and floor become 0 when their box holds no number.
    // Cargar_Domicilio turns a floor of 0 back into an empty box, so the two methods must agree on
    // this.
    rs["CodBarrio"] = Numero_o_Cero(b.TxtCODBARRIO);
    rs["CodCalle"] = Numero_o_Nulo(b.txtcodcalle);
    rs["NroCalle"] = Numero_o_Cero(b.txtNroCalle);
    rs["Piso"] = Numero_o_Cero(b.txtPiso);
    rs["Dpto"] = b.txtDpto.Text();
    rs["Direccion"] = b.txtDireccion.Text();
    rs["Telefono"] = b.txtTelefono.Text();
    rs["NombreBarrio"] = b.txtNombreBarrio.Text();
    rs.Update();
}

// Compares the boxes with the values Cmd_Modificar_Click kept; a single difference makes Guardar
// withdraw the debt and decide it again. The date is compared together with its presence, so
// clearing it counts as a change.
bool Frm_Adm_vehiculos2::Hubo_Cambio() const {
    return DTP_FechaAlta.Value() != FechaAlt_Anterior || Entero(txtModanio) != Modanio_Anterior ||
           Entero(txtCodMod) != CodMod_Anterior || Entero(txtCodReg) != CodReg_Anterior ||
           Entero(txtCodMar) != CodMar_Anterior;
}

// Every row of the recordset goes to the debt journal as withdrawn ("V") and is deleted.
void Frm_Adm_vehiculos2::Retirar(data::Recordset& rs, const core::Momento& momento) {
    // With no rows there is no current one to read the plate from, so the journal is not opened at
    // all.
    if (rs.RecordCount() == 0) {
        return;
    }
    const basic::Date hoy = momento.Fecha;
    const basic::Date hora = momento.Hora;
    data::Recordset& diario =
        Filas_del_Dominio(program_, "C_Operaciones_Deuda", rs["Dominio"].Get());
    // The row is copied before it is deleted, because the copy reads its fields. The loop ends
    // only because each pass removes the first row.
    while (rs.RecordCount() > 0) {
        rs.MoveFirst();
        Copiar_Deuda(diario, rs, hoy, hora, "V");
        rs.Delete();
    }
}

void Frm_Adm_vehiculos2::Aviso_Multa(const std::string& primeraLinea, bool lineaFinal) {
    // The flag changes only how the second line ends: with a line break when set, with a blank
    // otherwise.
    const std::string texto =
        primeraLinea + "\r\n" +
        (lineaFinal ? std::string(" Se le imprimirá la multa por deberes Formales.\r\n")
                    : std::string(kLineaMulta));
    MsgBox(texto, MsgBoxStyle::Exclamation, "Advertencia");
}

// Only a late presentation is fined. An entry gets a new fine; a correction reprints the
// registration's fine if there is one and otherwise gets a new one. This method decides and warns,
// and leaves the writing to Guardar.
Frm_Adm_vehiculos2::Multa_del_Guardado Frm_Adm_vehiculos2::Decidir_Multa(bool alta, bool tarde,
                                                                         const std::string& dominio,
                                                                         basic::Date hoy) {
    if (!tarde) {
        return Multa_del_Guardado::Ninguna;
    }
    if (alta) {
        // The end date itself still counts as inside the period, which here affects nothing but
        // the layout of the warning.
        const bool enMoratoria = !(hoy > program_.Globales().Fecha_Fin_Moratoria);
        Aviso_Multa(kPresentadoTarde, enMoratoria);
        return Multa_del_Guardado::Nueva;
    }
    // Grabar_Padron withdraws these fines only when the presentation is not late, so a fine found
    // here is still in place when Reimprimir_Multa looks for it.
    if (!Multas_de_Alta(program_, dominio).Eof()) {
        Aviso_Multa(kPresentadoTardeModificacion, false);
        return Multa_del_Guardado::Reimpresa;
    }
    Aviso_Multa(std::string(kPresentadoTardeModificacion) + " ", false);
    return Multa_del_Guardado::Nueva;
}

// Records the fine under the operation's year and the number Proxima_Cuota_Multa gives. Both go
// back through anio and cuota, so that Guardar can point to this fine if the debt is not
// generated.
bool Frm_Adm_vehiculos2::Multa_Nueva(const std::string& dominio, const core::Momento& momento,
                                     std::int16_t& anio, std::int16_t& cuota) {
    anio = static_cast<std::int16_t>(basic::Year(momento.Fecha));
    cuota = engine::Proxima_Cuota_Multa(program_, dominio, anio);
    // Counted from the presentation, not from today: presented on 10 May, due on 25 May. The date
    // can be read without a test because only a late presentation, which has both dates, leads
    // here.
    const basic::Date vencimiento = basic::DateAdd("d", 15, *DTP_fecha_presentacion.Value());
    const engine::Resultado_Multa resultado = engine::Grabar_Multa(
        program_, momento, dominio, true, vencimiento, Entero(TxtCoddoc),
        static_cast<std::int32_t>(Numero(txtNroDoc).value_or(0)), txtNombre.Text(),
        txtNroMotor.Text(), Entero(txtModanio), "A", Entero(txtCodMar), Entero(txtCodMod), 0, 0);
    return resultado.grabada;
}

// Goes through the same engine call as a new fine, but passes false where Multa_Nueva passes true,
// together with the stored fine's own number and year. It answers false when the plate has no such
// fine, and then nothing is printed.
bool Frm_Adm_vehiculos2::Reimprimir_Multa(const std::string& dominio,
                                          const core::Momento& momento) {
    data::Recordset& multas = Multas_de_Alta(program_, dominio);
    if (multas.Eof()) {
        return false;
    }
    const std::int16_t cuota = multas["Cuota"].AsInteger();
    const std::int16_t anio = multas["Anio"].AsInteger();
    // A reprint is due 15 days from the operation's date, whereas a new fine counts from the
    // presentation.
    const basic::Date vencimiento = basic::DateAdd("d", 15, momento.Fecha);
    return engine::Grabar_Multa(program_, momento, dominio, false, vencimiento, Entero(TxtCoddoc),
                                static_cast<std::int32_t>(Numero(txtNroDoc).value_or(0)),
                                txtNombre.Text(), txtNroMotor.Text(), Entero(txtModanio), "A",
                                Entero(txtCodMar), Entero(txtCodMod), cuota, anio)
        .grabada;
}

// Looks for a reason not to generate the debt, and the first one found gives the message: a
// registration year covered by unified debt, a special rate, then class 1. Each refusal also sets
// the global error flag. Unified debt is told apart from the other two because Guardar then
// withdraws nothing.
Frm_Adm_vehiculos2::Deuda_del_Guardado Frm_Adm_vehiculos2::Decidir_Deuda() {
    core::Variables_globales& g = program_.Globales();
    const std::int16_t ultimoAnio =
        core::Leer_Anio_Deuda_Unificada(program_, core::kAnioDeudaUnificadaVehiculos);
    // The last unified year is itself included: with 2005, a registration of 2005 is refused and
    // one of 2006 goes on to the next test. Validar_Ingreso has already refused an entry without a
    // date, so it can be read directly.
    if (basic::Year(*DTP_FechaAlta.Value()) <= ultimoAnio) {
        MsgBox("Debido a que las cuotas a generar incluyen deudas unificadas, deberá solicitar el "
               "trámite a Rentas",
               MsgBoxStyle::Critical, "No se puede Generar la deuda");
        g.Error_Generacion_Deuda = true;
        return Deuda_del_Guardado::Unificada;
    }
    if (chkTarifa_especial.Checked()) {
        MsgBox(std::string("No se puede generar la deuda para Vehículos con tarifa especial\r\n") +
                   kSolicitarARentas,
               MsgBoxStyle::Information, kTituloGeneracion);
        g.Error_Generacion_Deuda = true;
        return Deuda_del_Guardado::No_Generable;
    }
    if (txtCodReg.Text() == "1") {
        MsgBox(std::string("No se puede generar la deuda para Vehículos con Reg = 1 (modelo año "
                           "menor a 1997)\r\n") +
                   kSolicitarARentas,
               MsgBoxStyle::Information, kTituloGeneracion);
        g.Error_Generacion_Deuda = true;
        return Deuda_del_Guardado::No_Generable;
    }
    return Deuda_del_Guardado::Generar;
}

void Frm_Adm_vehiculos2::Mostrar_Recibo() {
    Mostrar_Recibo_de_Generacion(program_, recibo_, txtDominioNvo.Text());
    const core::Variables_globales& g = program_.Globales();
    // The fine's window comes forward first and the receipt's after it, so the receipt ends on
    // top. A value of 0 is skipped.
    if (g.Ventana_Multa != 0) {
        core::Traer_Ventana_al_Frente(program_, g.Ventana_Multa);
    }
    if (g.Ventana_Recibo != 0) {
        core::Traer_Ventana_al_Frente(program_, g.Ventana_Recibo);
    }
}

// Ends an entry or a correction without reading anything: the boxes keep what was just saved.
// Cmd_Cancelar_Click therefore calls Cargar_Consulta after it to bring the stored values back.
void Frm_Adm_vehiculos2::Volver_a_Consulta() {
    Fra_Aceptar_Cancelar.SetVisible(false);
    Fra_modificar_eliminar.SetVisible(true);
    Lbl_Cartel.SetCaption(kCartelConsultando);
    program_.Globales().Opcion_Actual = 1;
    Fra_datos_contribuyente.SetEnabled(false);
    Fra_datos_vehiculo.SetEnabled(false);
    fiscal.fra_domicilio.SetEnabled(false);
}

// ---- The journal ----

void Frm_Adm_vehiculos2::Llenar_Instantanea(data::Recordset& rs, basic::Date fecha,
                                            basic::Date hora, const std::string& codMov,
                                            const std::string& letra) {
    // The row is a picture of the boxes, not of the stored vehicle, with owner and fiscal address
    // included. The caller adds the row before this call and updates it after, and may still
    // replace a column in between.
    rs["Fecha"] = fecha;
    rs["hora"] = hora;
    rs["CodMov"] = codMov;
    rs["Dominio"] = txtDominioNvo.Text();
    rs["CodDoc"] = Numero_o_Nulo(TxtCoddoc);
    rs["NroDoc"] = Numero_o_Nulo(txtNroDoc);
    rs["CodReg"] = txtCodReg.Text();
    rs["NroMotor"] = txtNroMotor.Text();
    rs["FechaAlt"] = Fecha_o_Nula(DTP_FechaAlta.Value());
    rs["Fecha_Presentacion"] = Fecha_o_Nula(DTP_fecha_presentacion.Value());
    rs["codmar"] = Numero_o_Cero(txtCodMar);
    rs["codmod"] = Numero_o_Cero(txtCodMod);
    rs["modanio"] = Numero_o_Nulo(txtModanio);
    // The journal records the agent's code from the globals, while Grabar_Vehiculo stores "0" in
    // the vehicle's column of that name.
    rs["CodRA"] = program_.Globales().CodRA_Agente;
    rs["Nuevodom"] = txtDominioVjo.Text();
    rs["XTipo"] = txtXTipo.Text();
    rs["XSubTipo"] = txtXSubTipo.Text();
    rs["XCategoria"] = txtXCategoria.Text();
    rs["XSubCat"] = txtXSubCat.Text();
    rs["Tarifa_especial"] = chkTarifa_especial.Checked();
    rs["nombre"] = txtNombre.Text();
    rs["CodPostal"] = Numero_o_Nulo(fiscal.txtCodPostal);
    rs["codloc"] = Numero_o_Nulo(fiscal.TxtCodLoc);
    rs["CodSubLoc"] = Numero_o_Nulo(fiscal.txtCodSubLoc);
    rs["CodPosNuevo"] = fiscal.txtCodPosNuevo.Text();
    // Neighbourhood and street codes come from the choice in the lists, not from the hidden boxes
    // that Grabar_Domicilio stores. With nothing chosen the column is not assigned, and the same
    // goes for an empty floor or flat.
    if (!fiscal.DCbo_Barrios.BoundText().empty()) {
        rs["CodBarrio"] = Leer_Entero(fiscal.DCbo_Barrios.BoundText()).value_or(0);
    }
    if (!fiscal.DCbo_Calles.BoundText().empty()) {
        rs["CodCalle"] = Leer_Entero(fiscal.DCbo_Calles.BoundText()).value_or(0);
    }
    rs["NroCalle"] = Numero_o_Cero(fiscal.txtNroCalle);
    if (!fiscal.txtPiso.Text().empty()) {
        rs["Piso"] = fiscal.txtPiso.Text();
    }
    if (!fiscal.txtDpto.Text().empty()) {
        rs["Dpto"] = fiscal.txtDpto.Text();
    }
    rs["Direccion"] = fiscal.txtDireccion.Text();
    rs["Telefono"] = fiscal.txtTelefono.Text();
    rs["NombreBarrio"] = fiscal.txtNombreBarrio.Text();
    rs["Genero_cargos"] = letra;
    rs["Con_dom_postal"] = Chk_Domicilio_Postal.Checked();
}

// Journals one operation: the vehicle's snapshot, copies of the instalments and fines it
// generated, and its co-owners. It runs inside the save's action after roll and debt are written,
// because it reads debt and co-owners back. The common date and time tie the rows together;
// Fechar_Copias_del_Recibo later finds the debt copies of an operation by them.
void Frm_Adm_vehiculos2::OPeraciones(bool en_Alta, bool Genero_cargos, bool Genero_Multa,
                                     bool Sin_Cambios, const core::Momento& momento) {
    // One date and time for every row of the operation: the action's.
    const basic::Date hoy = momento.Fecha;
    const basic::Date vhora = momento.Hora;
    // Read from the box, where Guardar has already put the trimmed plate in capitals for an entry.
    const data::Value dominio = txtDominioNvo.Text();
    const char* codMov = en_Alta ? "A" : "M";
    // A missing fine is only noted here, and its message waits until the journal rows have been
    // written.
    bool faltaMulta = false;
    {
        data::Recordset& ops = Filas_del_Dominio(program_, "C_Operaciones_Vehiculos", dominio);
        ops.AddNew();
        Llenar_Instantanea(ops, hoy, vhora, codMov,
                           Letra_Genero_Cargos(en_Alta, Genero_cargos, Sin_Cambios));
        ops.Update();

        auto copiar = [&](data::Recordset& deuda) {
            data::Recordset& diario = Filas_del_Dominio(program_, "C_Operaciones_Deuda", dominio);
            // Moving to the first row needs a row to exist, so both callers test for an empty
            // recordset before calling.
            for (deuda.MoveFirst(); !deuda.Eof(); deuda.MoveNext()) {
                Copiar_Deuda(diario, deuda, hoy, vhora, codMov);
            }
        };
        if (Genero_cargos) {
            data::Recordset& cuotas = core::Reejecutar(program_, "C_Deuda");
            // The limit of 6 keeps fines out of this copy; they are copied under their own flag
            // below, so none is journaled twice.
            cuotas.SetFilter("Dominio = ? and Cuota <= 6", {dominio});
            if (!cuotas.Eof()) {
                copiar(cuotas);
            }
        }
        if (Genero_Multa) {
            data::Recordset& multas = Filas_del_Dominio(program_, "C_Deuda_Multa", dominio);
            if (multas.Eof()) {
                faltaMulta = true;
            } else {
                copiar(multas);
            }
        }
        data::Recordset& condominos = Filas_del_Dominio(program_, "C_Condominos", dominio);
        data::Recordset& diario = Filas_del_Dominio(program_, "C_Operaciones_Condominos", dominio);
        // These are the stored co-owners, read after Grabar_Padron has replaced them, so the
        // journal shows the state the operation left.
        for (; !condominos.Eof(); condominos.MoveNext()) {
            diario.AddNew();
            for (const char* campo : {"Dominio", "CodDoc", "NroDoc", "Parte", "Titular"}) {
                diario[campo] = condominos[campo].Get();
            }
            diario["Fecha"] = hoy;
            diario["hora"] = vhora;
            diario.Update();
        }
    }
    if (faltaMulta) {
        MsgBox(kDeberiaHaberMulta, MsgBoxStyle::Critical);
    }
}

// ---- Eliminar ----

void Frm_Adm_vehiculos2::Cmd_Eliminar_Click() {
    // Removes a vehicle with its addresses, co-owners, debt and recent journal rows. Payments, a
    // missing calendar week or the user's No stop it before anything is written. The deletes and
    // the journal row of the deletion then form one action, and that row is filled from the boxes
    // still on the screen.
    core::Accion accion(program_);
    const basic::Date hora = accion.Hora();
    const std::string dominio = basic::UCase(basic::Trim(txtDominioNvo.Text()));
    const data::Value valor = dominio;

    data::Recordset& pagos = core::Reejecutar(program_, "C_Pagos");
    // One payment of either type, 'D' or 'M', is enough to refuse the deletion.
    pagos.SetFilter("(Dominio = ? and TipoPago = 'D') or (Dominio = ? and TipoPago = 'M')",
                    {valor, valor});
    if (!pagos.Eof()) {
        MsgBox(kTienePagos, MsgBoxStyle::Critical, "ERROR");
        return;
    }

    // "X" when the registration's week was already due for declaration, "B" before.
    const basic::Date hoy = accion.Fecha();
    std::string letra;
    data::Recordset& ops = core::Reejecutar(program_, "C_Operaciones_Vehiculos");
    ops.SetFilter("Dominio = ? and CodMov = 'A'", {valor});
    if (!ops.Eof()) {
        // A plate can have several entries in the journal; the last row decides the letter.
        ops.MoveLast();
        const basic::Date vencimiento =
            core::Vencimiento_DDJJ_Semana(program_, ops["Fecha"].AsDate());
        // The due day itself counts as due: with a due date of 10 June, a deletion on 9 June gets
        // "B" and one on 10 June gets "X".
        letra = hoy >= vencimiento ? "X" : "B";
    }

    // Without this week's start the journal rows of declared weeks could not be told apart.
    const basic::Date inicioSemana = core::Inicio_Semana(program_, hoy);
    if (inicioSemana.IsZero()) {
        MsgBox(kFaltanPeriodos, MsgBoxStyle::Critical, "error");
        return;
    }

    if (MsgBox(kConfirmaEliminacion,
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "Confirmar eliminación") != MsgBoxResult::Yes) {
        return;
    }

    data::DataEnvironment& env = program_.DataEnvironment1();
    accion.Grabar([&] {
        data::Connection& cn = env.OpenConnection();
        // A deregistered row of the same plate stays: it keeps the plate from being registered
        // or transferred again.
        cn.Execute("DELETE FROM RNAVehiculos WHERE Dominio = ? AND "
                   "(CodEstado IS NULL OR CodEstado <> 'V')",
                   {valor});
        for (const char* tabla : {"RNAUbicacion", "RNAUbicacion_Postal", "Condominos"}) {
            cn.Execute(std::string("DELETE FROM ") + tabla + " WHERE Dominio = ?", {valor});
        }
        Borrar_Deuda_del_Vehiculo(cn, valor);
        // Only rows from the start of this week on, that day included, leave the journal; those of
        // earlier weeks stay. This has to come before the deletion's own row is added, because
        // that row carries today's date and would be removed too.
        for (const char* tabla : {"RNAOperaciones_Vehiculos", "RNAOperaciones_Deuda"}) {
            cn.Execute(std::string("DELETE FROM ") + tabla + " WHERE Dominio = ? AND Fecha >= ?",
                       {valor, data::Value(inicioSemana)});
        }
        data::Recordset& baja = Filas_del_Dominio(program_, "C_Operaciones_Vehiculos", valor);
        baja.AddNew();
        // A deletion generates no charges, so the letter for them is a blank.
        Llenar_Instantanea(baja, hoy, hora, letra, " ");
        // The snapshot took the plate from the box as it stood; this replaces it with the trimmed
        // plate in capitals that the deletes above used.
        baja["Dominio"] = dominio;
        baja.Update();
    });
    Unload();
}

} // namespace registry
