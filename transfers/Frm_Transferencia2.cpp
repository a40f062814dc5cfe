/*
 * Runs the screen of one plate's transfer, from entry or consultation to its recording, deletion
 * or finalisation. The global Opcion_Actual steers it: 1 consults a stored transfer, 2 enters a
 * new one and 3 modifies the one shown; the buttons and the recording code branch on it, so it
 * must be right before they run. Activation fills the boxes from the stored row or the vehicle
 * roll, and copies the plate's co-owners into TmpCondominos for the editor. Accepting checks the
 * boxes first, then writes the row, its co-owners, their log and fine changes in one recording.
 * After that the screen returns to option 1 and may go on to a debt request.
 */
#include "transfers/Frm_Transferencia2.h"

#include "core/Accion.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Multa.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Bloque_Vehiculo.h"
#include "registry/Diario_Deuda.h"
#include "registry/Frm_Adm_vehiculos2.h"
#include "registry/Frm_MarMod.h"
#include "registry/Reglas_de_Ingreso.h"
#include "transfers/Eliminar_Transferencia.h"
#include "transfers/Finalizar_Transferencia.h"
#include "transfers/Lectura_de_Comandos.h"
#include "transfers/Solicitud_Deuda.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace transfers {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

// The plate's co-owner rows of table `desde` added to table `hacia`: the editor's copy is made
// from the stored rows, and the save stores the copy back.
void Copiar_Condominos_del_Dominio(data::Connection& cn, std::string_view desde,
                                   std::string_view hacia, const data::Value& dominio) {
    // The table names are joined into the SQL text because a parameter can only stand for a value,
    // so `desde` and `hacia` must be names fixed in the code. The plate travels as a parameter.
    // Rows are added to what `hacia` already holds: the caller empties it first, or the co-owners
    // would be there twice.
    cn.Execute("INSERT INTO " + std::string(hacia) +
                   " (Dominio, CodDoc, NroDoc, Parte, Titular) SELECT Dominio, CodDoc, NroDoc, "
                   "Parte, Titular FROM " +
                   std::string(desde) + " WHERE Dominio = ?",
               {dominio});
}

// A null flag counts as not set, so a row whose column was never filled reads as false instead of
// failing in the conversion.
bool Marcado(data::Recordset& rs, const char* campo) {
    return !rs[campo].IsNull() && rs[campo].AsBool();
}

// A null column leaves the picker as it was. The callers rely on this: a missing date keeps the
// value set earlier rather than clearing it.
void Poner_Fecha(forms::DatePicker& picker, data::Recordset& rs, const char* campo) {
    if (!rs[campo].IsNull()) {
        picker.SetValue(rs[campo].AsDate());
    }
}

int Casilla(bool marcada) {
    return marcada ? forms::vbChecked : forms::vbUnchecked;
}

// No value means that the box holds no whole number. Each caller decides what that becomes: null,
// zero or a refused entry.
std::optional<std::int64_t> Numero(const forms::TextBox& caja) {
    return registry::Leer_Entero(caja.Text());
}

// A 16-bit whole number of a box, 0 when it holds none.
std::int16_t Entero(const forms::TextBox& caja) {
    const std::optional<std::int64_t> n = Numero(caja);
    // The bound is tested before the cast, so a number too large for 16 bits becomes 0 instead of
    // wrapping: 32767 stays 32767, while 40000 gives 0.
    return n && *n <= INT16_MAX ? static_cast<std::int16_t>(*n) : std::int16_t{0};
}

// For columns where an empty box must stay distinguishable from a typed zero.
data::Value Numero_o_Nulo(const forms::TextBox& caja) {
    const std::optional<std::int64_t> n = Numero(caja);
    return n ? data::Value(static_cast<long long>(*n)) : data::Value::Null();
}

// For columns where nothing typed is stored as 0; on loading, the neighbourhood's "0" is then read
// as no selection in its list.
data::Value Numero_o_Cero(const forms::TextBox& caja) {
    return data::Value(static_cast<long long>(Numero(caja).value_or(0)));
}

// A date picker without a value is stored as null, which Poner_Fecha later skips when the row is
// loaded again.
data::Value Fecha_o_Nula(const std::optional<basic::Date>& fecha) {
    return fecha ? data::Value(*fecha) : data::Value::Null();
}

// A code that is empty or does not fit 16 bits is looked up as 0, because Entero turns it into
// that.
bool Provincial(core::Program& program, const forms::TextBox& codigoPostal) {
    return core::Localidad_Provincial(program, Entero(codigoPostal));
}

} // namespace

// Both address blocks are built on pages of Tabs_Vehiculos and share Cod_Postal_Cambiado. Members
// are initialised in the order the class declares them, not in the order of this list, so the tab
// control has to be declared before `fiscal` and `postal`.
Frm_Transferencia2::Frm_Transferencia2(core::Program& program)
    : Form(program.Host(), "Frm_Transferencia2",
           "Transferencias Y Radicaciones a otras Pcias. - EN TRAMITE -"),
      fiscal(program, Tabs_Vehiculos.Page(3), 1, Cod_Postal_Cambiado),
      postal(program, Tabs_Vehiculos.Page(4), 2, Cod_Postal_Cambiado,
             {.calleSoloEnMarvento = true}),
      program_(program), titular_(program, {TxtCoddoc,
                                            Dcbo_Documentos,
                                            txtNroDoc,
                                            txtNombre,
                                            registry::Tipo_Invalido::Avisar,
                                            {20, 23, 27, 30, 33},
                                            registry::Control_CUIT::Verificar_y_Avisar,
                                            &Chk_Sin_Condominos}) {
    SetControlBox(false);
    SetResizable(false);
    // Layout comes before the event wiring, so the values it gives to the boxes, options and
    // pickers cannot set off this screen's handlers while it is still half built.
    Disponer();
    Conectar_Eventos();
}

void Frm_Transferencia2::Disponer() {
    // The running index of the label array. Each call of `rotulo` takes the next one, also when
    // the vehicle block makes the call, so inserting a label shifts the index of all that follow
    // it.
    int siguiente = 0;
    auto rotulo = [this, &siguiente](forms::Container& donde, const char* texto, int fila,
                                     int columna, int ancho = 1) -> forms::Label& {
        forms::Label& l = lblFieldLabel.Add(donde, siguiente++);
        l.SetCaption(texto);
        l.Place(fila, columna, 1, ancho);
        return l;
    };
    auto titulo = [](forms::Label& l, const char* texto) {
        l.SetCaption(texto);
        l.SetFontBold(true);
        l.SetFontSize(12);
        l.Place(0, 0);
    };

    Lbl_Cartel.SetCaption("OPCION ACTUAL");
    Lbl_Cartel.SetFontBold(true);
    Lbl_Cartel.SetFontSize(12);
    Lbl_Cartel.Place(0, 0, 1, 2);
    Tabs_Vehiculos.Place(1, 0, 1, 2);
    Fra_aceptar_cancelar.SetBorder(false);
    Fra_aceptar_cancelar.Place(2, 0);
    Fra_modificar_eliminar.SetBorder(false);
    Fra_modificar_eliminar.Place(2, 1);

    // The transfer.
    Fra_Datos_transferencia.SetBorder(false);
    Fra_Datos_transferencia.Place(0, 0);
    Fra_Tipo_Transferencia.SetCaption("Tipo de Transferencia");
    Fra_Tipo_Transferencia.SetFontBold(true);
    Fra_Tipo_Transferencia.Place(0, 0, 1, 2);
    opt_Tranferencia.SetCaption("Tranferencia");
    // One of the two options is set from the start, so the kind of transfer has a value even when
    // the clerk touches neither; a loaded row may then switch it.
    opt_Tranferencia.SetValue(true);
    opt_Tranferencia.Place(0, 0);
    Opt_Radicacion.SetCaption("Radicacion (a otra Provincia)");
    Opt_Radicacion.Place(1, 0);
    rotulo(Fra_Datos_transferencia, "Fecha Ultima Certificación de Firma:", 1, 0);
    DTP_Fecha_Firma.Place(1, 1);
    rotulo(Fra_Datos_transferencia, "Fecha de Presentación:", 2, 0);
    DTP_fecha_presentacion.Place(2, 1);
    rotulo(Fra_Datos_transferencia, "Fecha Aprobación:", 3, 0);
    DTP_Fecha_Operacion.Place(3, 1);

    // The vehicle.
    Fra_datos_vehiculo.SetBorder(false);
    Fra_datos_vehiculo.Place(0, 0);
    const registry::Cajas_Marca_Modelo marcaModelo{
        txtCodMar,
        txtCodMod,
        Lbl_Desc_MarMod,
        {&txtXTipo, &txtXSubTipo, &txtXCategoria, &txtXSubCat}};
    registry::Disponer_Bloque_Vehiculo({Fra_datos_vehiculo, txtDominioNvo, txtDominioVjo, txtCodReg,
                                        txtModAnio, Cmd_elegir_MarMod, Fra_tipo_etc, marcaModelo},
                                       rotulo);
    // The plate is the key by which the row, the co-owners, the log and the fine are found and
    // written, so it is shown but cannot be edited here.
    txtDominioNvo.SetEnabled(false);
    rotulo(Fra_datos_vehiculo, "Nro Motor:", 6, 0);
    txtNroMotor.SetMaxLength(22);
    txtNroMotor.Place(6, 1).SetWidthChars(24);
    rotulo(Fra_datos_vehiculo, "Estado:", 6, 2).SetFontBold(true);
    chkTarifa_especial.SetCaption("Con Tarifa especial");
    chkTarifa_especial.Place(7, 0, 1, 2);
    // The roll's registration date, kept out of sight.
    rotulo(Fra_datos_vehiculo, "Fecha Alta/Factura:", 8, 0).SetVisible(false);
    DTP_FechaAlta.SetCheckBox(true);
    // This starting date keeps the hidden picker filled. Controlar_Datos refuses an empty or
    // future registration date, and the clerk has no way to correct one that is out of sight; only
    // a date from the vehicle roll replaces it.
    DTP_FechaAlta.SetValue(basic::DateSerial(2000, 1, 1));
    DTP_FechaAlta.SetVisible(false);
    DTP_FechaAlta.Place(8, 1);

    // The new owner.
    titulo(Lbl_Titulo_Titular, "(Datos de la Nueva Titularidad)");
    Fra_datos_contribuyente.Place(1, 0);
    rotulo(Fra_datos_contribuyente, "Tipo de Documento:", 0, 0);
    Dcbo_Documentos.Place(0, 1).SetWidthChars(26);
    rotulo(Fra_datos_contribuyente, "o código:", 0, 2);
    TxtCoddoc.SetMaxLength(2);
    TxtCoddoc.Place(0, 3).SetWidthChars(4);
    rotulo(Fra_datos_contribuyente, "Nro de Documento / CUIT:", 1, 0);
    txtNroDoc.SetMaxLength(9);
    txtNroDoc.Place(1, 1).SetWidthChars(11);
    Lbl_Ayuda_CUIT.SetCaption("Si ingresa un CUIT, no ingrese ni el prefijo (20, 27, etc) ni "
                              "guiones o barras. Sólo el Nº con el dígito verificador");
    Lbl_Ayuda_CUIT.SetWordWrap(true);
    Lbl_Ayuda_CUIT.Place(1, 2, 1, 2).SetWidthChars(40);
    rotulo(Fra_datos_contribuyente, "Nombre y Apellido:", 2, 0);
    txtNombre.SetMaxLength(40);
    txtNombre.Place(2, 1, 1, 3).SetWidthChars(40);
    Chk_Sin_Condominos.SetCaption("Sin Condominos");
    Chk_Sin_Condominos.SetVisible(false);
    Chk_Sin_Condominos.Place(3, 1);
    Cmd_Condominos.SetCaption("Ver / Agregar Condóminos");
    Cmd_Condominos.Place(2, 0);

    // The addresses.
    titulo(Lbl_Titulo_Fiscal, "(Domicilio Fiscal del Nuevo Dueño)");
    fiscal.fra_domicilio.Place(1, 0);
    titulo(Lbl_Titulo_Postal, "(Domicilio Postal del Nuevo Dueño)");
    Chk_Domicilio_Postal.SetCaption("Cargar Domicilio Postal");
    // Enabled only by Cargar_Alta and Cmd_Modificar_Click, so a postal address cannot be added
    // while a stored transfer is merely being consulted.
    Chk_Domicilio_Postal.SetEnabled(false);
    Chk_Domicilio_Postal.Place(1, 0);
    postal.fra_domicilio.Place(2, 0);

    // Buttons.
    Fra_aceptar_cancelar.SetVisible(false);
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
    Cmd_Final_tramite.SetCaption("Finalizar Trámite");
    Cmd_Final_tramite.Place(0, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(0, 3);
}

// The digit and capitals filters act while the clerk types. They do not guarantee the content of a
// box, which is why Controlar_Datos tests the numbers again before anything is stored.
void Frm_Transferencia2::Conectar_Eventos() {
    registry::Filtro_Mayusculas(txtDominioVjo);
    txtDominioVjo.LostFocus = [this] { txtDominioVjo_LostFocus(); };
    registry::Filtro_Solo_Digitos(TxtCoddoc);
    registry::Filtro_Solo_Digitos(txtNroDoc);
    registry::Filtro_Solo_Digitos(txtModAnio);
    Cmd_elegir_MarMod.Click = [this] { Cmd_elegir_MarMod_Click(); };
    Chk_Domicilio_Postal.Click = [this] {
        // The handler receives both blocks and the Postal_Cargado flag, which Form_Activate clears
        // and the loading of a stored postal address sets.
        registry::Cargar_Domicilio_Postal(Chk_Domicilio_Postal, fiscal, postal, Postal_Cargado);
    };
    Cmd_Condominos.Click = [this] { Cmd_Condominos_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Modificar.Click = [this] { Cmd_Modificar_Click(); };
    Cmd_Eliminar.Click = [this] { Cmd_Eliminar_Click(); };
    Cmd_Final_tramite.Click = [this] { Cmd_Final_tramite_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

// ---- Loading ----

void Frm_Transferencia2::Form_Activate() {
    // Activation happens again whenever the screen regains the focus, for example after a modal
    // dialog. Loading a second time would overwrite what the clerk has typed.
    if (!IsFirstActivation()) {
        return;
    }
    // The flags are reset before the loaders run because the loaders set them; resetting them
    // afterwards would lose what was found.
    Ya_Registrado = false;
    Postal_Cargado = false;
    Tabs_Vehiculos.SetTab(0);
    switch (program_.Globales().Opcion_Actual) {
    case 1:
        Cargar_Consulta();
        break;
    case 2:
        Cargar_Alta();
        break;
    default:
        return;
    }
    // Cargar_Consulta may already have unloaded the form when its row was not found, hence the
    // test of IsLoaded. The lock has to follow the loaders, since Cargar_Alta enables the vehicle
    // frame along with the others.
    if (IsLoaded() && Ya_Registrado) {
        MsgBox(kVehiculoNoModificable, MsgBoxStyle::Information);
        Fra_datos_vehiculo.SetEnabled(false);
    }
}

// The copy the co-owner editor works on: the stored co-owners of the plate.
void Frm_Transferencia2::Copiar_Condominos() {
    data::Connection& cn = program_.DataEnvironment1().OpenConnection();
    data::Transaction t(cn);
    // The working table is emptied whole, not just for this plate, so nothing is left from the
    // plate handled before. Delete and copy commit together, so the editor never starts from the
    // emptied table alone.
    cn.Execute("DELETE FROM TmpCondominos");
    Copiar_Condominos_del_Dominio(cn, "Condominos_transferencias", "TmpCondominos",
                                  data::Value(program_.Globales().Dominio_Actual));
    t.Commit();
}

// Fills the screen from the stored row and ends with all frames disabled; Cmd_Modificar_Click is
// what opens them for changes. The order of the boxes matters where a later step reads an earlier
// one, as with the document code or the make and model codes.
void Frm_Transferencia2::Cargar_Consulta() {
    Lbl_Cartel.SetCaption(kEnConsulta);
    Copiar_Condominos();
    data::Recordset& rs = core::Reejecutar(program_, "C_Transferencias");
    rs.SetFilter("Dominio = ?", {data::Value(program_.Globales().Dominio_Actual)});
    // Exactly one row is required: none means the transfer is gone, and several would leave it
    // unclear which one is shown. Either way the screen closes, and the caller must not go on
    // using it.
    if (rs.RecordCount() != 1) {
        MsgBox(kErrorBuscarTransferencia, MsgBoxStyle::Critical);
        Unload();
        return;
    }
    const std::string estado = rs["CodEstado"].AsText();
    if (estado == "T") {
        opt_Tranferencia.SetValue(true);
    } else if (estado == "R") {
        Opt_Radicacion.SetValue(true);
    }
    txtDominioNvo.SetText(rs["Dominio"].AsText());
    txtDominioVjo.SetText(rs["Dominio_Viejo"].AsText());
    Poner_Fecha(DTP_Fecha_Operacion, rs, "Fecha_operacion");
    Poner_Fecha(DTP_Fecha_Firma, rs, "Fecha_Ultima_Certif_Firma");
    Poner_Fecha(DTP_fecha_presentacion, rs, "Fecha_Presentacion");
    TxtCoddoc.SetText(rs["CodDoc"].AsText());
    // Reads the document code from its box, so it has to come after that box is filled.
    Mostrar_Sin_Condominos();
    Chk_Sin_Condominos.SetValue(Casilla(Marcado(rs, "Sin_Condominos")));
    titular_.Codigo_Abandonado();
    txtNroDoc.SetText(rs["NroDoc"].AsText());
    txtNroMotor.SetText(rs["NroMotor"].AsText());
    Poner_Fecha(DTP_Fecha_Operacion, rs, "FechaAlt");
    Ya_Registrado = Marcado(rs, "Vehiculo_ya_registrado");
    txtCodReg.SetText(rs["CodReg"].AsText());
    txtCodMar.SetText(rs["codmar"].AsText());
    txtCodMod.SetText(rs["codmod"].AsText());
    const std::string clase[4] = {rs["XTipo"].AsText(), rs["XSubTipo"].AsText(),
                                  rs["XCategoria"].AsText(), rs["XSubCat"].AsText()};
    // Works from the make and model boxes, so both must hold the row's codes by now. The class
    // letters are handed over separately because they are shown only if the model is listed.
    Describir_Marca_Modelo(clase);
    txtModAnio.SetText(rs["modanio"].AsText());
    chkTarifa_especial.SetValue(Casilla(Marcado(rs, "Tarifa_especial")));
    txtNombre.SetText(rs["Nombre_Nuevo_Duenio"].AsText());
    Cargar_Domicilio_Fiscal(rs);
    // A null postal code alone tells that there is no postal address. This holds because
    // Grabar_Fila writes null to all the postal columns when the box is unticked, and
    // Controlar_Domicilio demands a number when it is ticked.
    if (rs["CodPostal2"].IsNull()) {
        Vaciar_Domicilio_Postal();
    } else {
        Cargar_Domicilio_Postal(rs);
    }

    Fra_aceptar_cancelar.SetVisible(false);
    Fra_modificar_eliminar.SetVisible(true);
    for (forms::Control* marco : std::initializer_list<forms::Control*>{
             &Fra_Datos_transferencia, &Fra_datos_contribuyente, &Fra_datos_vehiculo,
             &fiscal.fra_domicilio, &postal.fra_domicilio, &Chk_Domicilio_Postal}) {
        marco->SetEnabled(false);
    }
}

void Frm_Transferencia2::Cargar_Domicilio_Fiscal(data::Recordset& rs) {
    registry::Bloque_Domicilio& b = fiscal;
    b.txtCodPostal.SetText(rs["CodPostal1"].AsText());
    b.Chk_Provincia.SetValue(Casilla(Provincial(program_, b.txtCodPostal)));
    // The postal code's own handling runs before the remaining boxes are filled, so that whatever
    // it puts into the block is replaced by the stored values and not the other way round.
    b.Codigo_Postal_Abandonado();
    b.TxtCodLoc.SetText(rs["codloc1"].AsText());
    b.txtCodSubLoc.SetText(rs["CodSubLoc1"].AsText());
    b.txtCodPosNuevo.SetText(rs["CodPosNuevo1"].AsText());
    b.TxtCODBARRIO.SetText(rs["CodBarrio1"].AsText());
    // "0" stands for no neighbourhood chosen, so the list is left without looking for an entry
    // with that code. The street code below is treated in the same way.
    if (b.TxtCODBARRIO.Text() != "0") {
        b.DCbo_Barrios.SetBoundText(b.TxtCODBARRIO.Text());
    }
    b.txtcodcalle.SetText(rs["CodCalle1"].AsText());
    if (b.txtcodcalle.Text() != "0") {
        b.DCbo_Calles.SetBoundText(b.txtcodcalle.Text());
    }
    b.txtNroCalle.SetText(rs["NroCalle1"].AsText());
    b.txtPiso.SetText(rs["Piso1"].AsText());
    b.txtDpto.SetText(rs["Dpto1"].AsText());
    b.txtDireccion.SetText(rs["Direccion1"].AsText());
    b.txtTelefono.SetText(rs["Telefono1"].AsText());
    b.txtNombreBarrio.SetText(rs["NombreBarrio1"].AsText());
    // The street as it was typed: what stands before "Nº" (or " s/n"), so that the address is
    // composed again exactly as stored.
    b.TxtCalle.SetText(registry::Parte_Calle(rs["Direccion1"].AsText()));
}

void Frm_Transferencia2::Cargar_Domicilio_Postal(data::Recordset& rs) {
    // Ticked first, as a copy of the fiscal address; then the stored one is written over it.
    Chk_Domicilio_Postal.SetValue(forms::vbChecked);
    Postal_Cargado = true;
    registry::Bloque_Domicilio& b = postal;
    b.txtCodPostal.SetText(rs["CodPostal2"].AsText());
    // As in the fiscal block, this precedes the stored locality, neighbourhood and street, which
    // must have the last word.
    b.Codigo_Postal_Abandonado();
    b.TxtCodLoc.SetText(rs["codloc2"].AsText());
    b.txtCodSubLoc.SetText(rs["CodSubLoc2"].AsText());
    b.txtCodPosNuevo.SetText(rs["CodPosNuevo2"].AsText());
    b.TxtCODBARRIO.SetText(rs["CodBarrio2"].AsText());
    b.txtcodcalle.SetText(rs["CodCalle2"].AsText());
    b.txtNroCalle.SetText(rs["NroCalle2"].AsText());
    b.txtPiso.SetText(rs["Piso2"].AsText());
    b.txtDpto.SetText(rs["Dpto2"].AsText());
    b.txtDireccion.SetText(rs["Direccion2"].AsText());
    b.txtTelefono.SetText(rs["Telefono2"].AsText());
    b.txtNombreBarrio.SetText(rs["NombreBarrio2"].AsText());
    b.TxtCalle.SetText(registry::Parte_Calle(rs["Direccion2"].AsText()));
    b.Chk_Provincia.SetValue(Casilla(Provincial(program_, b.txtCodPostal)));
}

// Gives the unused block neutral values: "0" in the codes and numbers, and "-" as the
// neighbourhood's name, the same filler that Controlar_Domicilio uses. None of them reaches the
// table while the box stays unticked, because Grabar_Fila then stores nulls.
void Frm_Transferencia2::Vaciar_Domicilio_Postal() {
    for (forms::TextBox* caja : {&postal.txtCodPostal, &postal.TxtCodLoc, &postal.txtCodSubLoc,
                                 &postal.txtCodPosNuevo, &postal.TxtCODBARRIO, &postal.txtcodcalle,
                                 &postal.txtNroCalle, &postal.txtPiso, &postal.txtDpto}) {
        caja->SetText("0");
    }
    postal.txtDireccion.SetText("");
    postal.txtTelefono.SetText("");
    postal.txtNombreBarrio.SetText("-");
    Chk_Domicilio_Postal.SetValue(forms::vbUnchecked);
}

// Prepares a new transfer with defaults first and the vehicle roll's data second, so a plate
// already on the roll replaces the defaults and an unknown one keeps them. Nothing is stored until
// the clerk accepts.
void Frm_Transferencia2::Cargar_Alta() {
    Lbl_Cartel.SetCaption(kEnAlta);
    Copiar_Condominos();
    const basic::Date hoy = core::Fecha_Hoy(program_);
    for (forms::DatePicker* fecha :
         {&DTP_Fecha_Firma, &DTP_Fecha_Operacion, &DTP_fecha_presentacion}) {
        // All three dates start as today, which meets the checks as it stands: no presentation in
        // the future, no approval before presentation and no fine.
        fecha->SetValue(hoy);
    }
    const std::string dominio = program_.Globales().Dominio_Actual;
    txtDominioNvo.SetText(dominio);
    txtCodReg.SetText("2");
    txtModAnio.SetText(std::to_string(basic::Year(hoy)));

    data::Recordset& registro = program_.DataEnvironment1().rs("C_Registro");
    // The recordset is run only if it is not open yet; an open one is used at the row where it
    // stands, which is why both ends are tested before reading.
    if (!registro.IsOpen()) {
        core::Reejecutar(program_, "C_Registro");
    }
    if (!registro.Bof() && !registro.Eof() && !registro["CodPostal"].IsNull() &&
        registro["CodPostal"].AsLong() != 0) {
        fiscal.txtCodPostal.SetText(registro["CodPostal"].AsText());
        fiscal.Codigo_Postal_Abandonado();
    }

    data::Recordset& v = core::Reejecutar(program_, "C_Vehiculos");
    v.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (!v.Eof()) {
        // Remembered for two later uses: Form_Activate locks the vehicle data, and Grabar_Fila
        // stores it in Vehiculo_ya_registrado so that a later consultation knows it too.
        Ya_Registrado = true;
        MsgBox(kVehiculoRecuperado, MsgBoxStyle::Information, "Vehículo ya registrado");
        txtDominioVjo.SetText(v["Nuevodom"].AsText());
        Chk_Sin_Condominos.SetVisible(false);
        Chk_Sin_Condominos.SetValue(forms::vbUnchecked);
        txtCodReg.SetText(v["CodReg"].AsText());
        txtNroMotor.SetText(v["NroMotor"].AsText());
        Poner_Fecha(DTP_FechaAlta, v, "FechaAlt");
        txtCodMar.SetText(v["codmar"].AsText());
        txtCodMod.SetText(v["codmod"].AsText());
        const std::string clase[4] = {v["XTipo"].AsText(), v["XSubTipo"].AsText(),
                                      v["XCategoria"].AsText(), v["XSubCat"].AsText()};
        Describir_Marca_Modelo(clase);
        txtModAnio.SetText(v["modanio"].AsText());
        forms::TextBox* cajas[] = {&txtXTipo, &txtXSubTipo, &txtXCategoria, &txtXSubCat};
        for (int i = 0; i < 4; ++i) {
            // Written even if Describir_Marca_Modelo did not find the model in the list. Without
            // this, a registered vehicle with an unlisted model would have an empty type and
            // Controlar_Datos would refuse it.
            cajas[i]->SetText(clase[i]);
        }
        chkTarifa_especial.SetValue(Casilla(Marcado(v, "Tarifa_especial")));
    }

    Fra_aceptar_cancelar.SetVisible(true);
    Fra_modificar_eliminar.SetVisible(false);
    // The postal frame is not in this list because it depends on the tick box, which is enabled
    // here.
    for (forms::Control* marco : std::initializer_list<forms::Control*>{
             &Fra_Datos_transferencia, &Fra_datos_contribuyente, &Fra_datos_vehiculo,
             &fiscal.fra_domicilio, &Chk_Domicilio_Postal}) {
        marco->SetEnabled(true);
    }
}

// The make's name and the model's, when both codes are numbers; the class letters of the row
// being loaded go into their boxes only when the model is listed.
void Frm_Transferencia2::Describir_Marca_Modelo(const std::string (&clase)[4]) {
    const std::optional<std::int64_t> marca = Numero(txtCodMar);
    const std::optional<std::int64_t> modelo = Numero(txtCodMod);
    if (!marca || !modelo) {
        return;
    }
    data::Recordset& mm = core::Reejecutar(program_, "C_MarMod");
    // The row with model 0 carries the make's own name. For make 12 and model 5, the first filter
    // finds 12/0 for the make and the second 12/5 for the model, and the caption joins both names
    // with a space.
    mm.SetFilter("CodMar = ? and codmod = 0", {static_cast<long long>(*marca)});
    Lbl_Desc_MarMod.SetCaption(mm.Eof() ? "" : mm["nombre"].AsText());
    mm.SetFilter("CodMar = ? and codmod = ?",
                 {static_cast<long long>(*marca), static_cast<long long>(*modelo)});
    if (mm.Eof()) {
        // A make without its model would look like a complete description, so the caption is
        // emptied; the class boxes keep what they had.
        Lbl_Desc_MarMod.SetCaption("");
        return;
    }
    Lbl_Desc_MarMod.SetCaption(Lbl_Desc_MarMod.Caption() + " " + mm["nombre"].AsText());
    forms::TextBox* cajas[] = {&txtXTipo, &txtXSubTipo, &txtXCategoria, &txtXSubCat};
    for (int i = 0; i < 4; ++i) {
        cajas[i]->SetText(clase[i]);
    }
}

void Frm_Transferencia2::Mostrar_Sin_Condominos() {
    // Shown for document codes that begin with 3, so 3 and 30 qualify while 13 does not. It reads
    // the box, not the row, and must be called again whenever the code may have changed.
    Chk_Sin_Condominos.SetVisible(basic::Left(TxtCoddoc.Text(), 1) == "3");
}

// ---- Field rules ----

void Frm_Transferencia2::txtDominioVjo_LostFocus() {
    // An empty box is accepted, since a vehicle need not have an old plate. Any other text must be
    // of type 1 for Tipo_Dominio, or the focus goes back to the box.
    if (!txtDominioVjo.Text().empty() && core::Tipo_Dominio(txtDominioVjo.Text()) != 1) {
        MsgBox(kDominioViejoIncorrecto, MsgBoxStyle::Critical, "Error");
        txtDominioVjo.SetFocus();
    }
}

void Frm_Transferencia2::Cmd_elegir_MarMod_Click() {
    // If nothing was chosen, the boxes keep the previous make and model. A choice comes back
    // through the global variables, which are read at once, before another use of the dialog can
    // replace them.
    if (!registry::Elegir_Marca_y_Modelo(program_)) {
        return;
    }
    const core::Variables_globales& g = program_.Globales();
    txtCodMar.SetText(g.MarMod_CodMar);
    txtCodMod.SetText(g.MarMod_CodMod);
    Lbl_Desc_MarMod.SetCaption(g.MarMod_Descripcion);
    forms::TextBox* cajas[] = {&txtXTipo, &txtXSubTipo, &txtXCategoria, &txtXSubCat};
    for (int i = 0; i < 4; ++i) {
        // The four class letters arrive as one string, and Mid counts from 1: with "ABCD", the
        // boxes receive A, B, C and D in the order of the array.
        cajas[i]->SetText(basic::Mid(g.MarMod_Clase, i + 1, 1));
    }
}

// ---- Modificar, Cancelar, Eliminar ----

void Frm_Transferencia2::Cmd_Modificar_Click() {
    Fra_aceptar_cancelar.SetVisible(true);
    Fra_modificar_eliminar.SetVisible(false);
    for (forms::Control* marco : std::initializer_list<forms::Control*>{
             &Fra_Datos_transferencia, &Fra_datos_contribuyente, &Fra_datos_vehiculo,
             &fiscal.fra_domicilio, &Chk_Domicilio_Postal}) {
        marco->SetEnabled(true);
    }
    // The postal block opens for editing only if the transfer has a postal address; otherwise the
    // tick box has to be used first.
    if (Chk_Domicilio_Postal.Checked()) {
        postal.fra_domicilio.SetEnabled(true);
    }
    // From here on accepting rewrites the stored row, cancelling goes back to consultation instead
    // of closing, and the co-owner button opens the editor together with its checks.
    program_.Globales().Opcion_Actual = 3;
}

// Returns to consultation after a cancelled modification or a completed recording. With option 1
// set, Cmd_Aceptar_Click records nothing, so storing again requires going through
// Cmd_Modificar_Click.
void Frm_Transferencia2::Modo_Consulta() {
    Fra_aceptar_cancelar.SetVisible(false);
    Fra_modificar_eliminar.SetVisible(true);
    Lbl_Cartel.SetCaption(kConsultandoVehiculo);
    program_.Globales().Opcion_Actual = 1;
    Fra_datos_contribuyente.SetEnabled(false);
    Fra_datos_vehiculo.SetEnabled(false);
    fiscal.fra_domicilio.SetEnabled(false);
}

void Frm_Transferencia2::Cmd_Cancelar_Click() {
    if (program_.Globales().Opcion_Actual == 2) {
        // The co-owners entered for a transfer that was not recorded would otherwise await the
        // next transfer of the plate.
        program_.DataEnvironment1().OpenConnection().Execute(
            "DELETE FROM Condominos_transferencias WHERE Dominio = ?",
            {data::Value(txtDominioNvo.Text())});
        Unload();
        return;
    }
    // The editor's changes are dropped: the copy is the stored co-owners again.
    Copiar_Condominos();
    Modo_Consulta();
}

// The transfer is finalised from its stored row; a finalised transfer exists only in the log, so
// the screen closes.
void Frm_Transferencia2::Cmd_Final_tramite_Click() {
    // A false result leaves the screen open on the same transfer. The plate is passed, not the
    // boxes, so changes typed but not accepted play no part.
    if (Finalizar_Transferencia(*this, program_, txtDominioNvo.Text())) {
        Unload();
    }
}

void Frm_Transferencia2::Cmd_Eliminar_Click() {
    // "No" is the default button, so pressing Enter by habit does not delete anything.
    if (MsgBox(kConfirmarEliminacion,
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "Confirmar eliminación") != MsgBoxResult::Yes) {
        return;
    }
    data::Recordset& rs = core::Reejecutar(program_, "C_Transferencias");
    rs.SetFilter("Dominio = ?", {data::Value(program_.Globales().Dominio_Actual)});
    // The row is looked up again instead of trusting what was loaded, because it may have changed
    // since. Anything but a single match stops the deletion before something is removed.
    if (rs.RecordCount() != 1) {
        MsgBox(kErrorEliminarTransferencia, MsgBoxStyle::Critical);
        return;
    }
    // The transfer, its co-owners and the fine it raised go together.
    core::Accion accion(program_);
    const std::optional<Clave_Multa> multa =
        Eliminar_Transferencia(program_, accion, rs, txtDominioNvo.Text());
    // A value comes back only if a fine was withdrawn with the transfer; the clerk is told once
    // the deletion has returned, and then the screen closes.
    if (multa) {
        MsgBox(Aviso_Multa_Retirada(*multa), MsgBoxStyle::Information, "Multa");
    }
    Unload();
}

// ---- Co-owners ----

registry::Condominos_de_Pantalla Frm_Transferencia2::Condominos() {
    // Gathers what the shared co-owner routines need from this screen, so the steps that create,
    // check, correct and store co-owners all work on the same boxes and rows. The callback lets
    // those routines open the editor without knowing this form.
    return {program_,
            kCondominosTransferencia.filas,
            txtDominioNvo,
            TxtCoddoc,
            txtNroDoc,
            txtNombre,
            Chk_Sin_Condominos,
            [this] { Mostrar_Condominos(); },
            registry::Registro_del_Titular::Agregar_y_Renombrar};
}

void Frm_Transferencia2::Mostrar_Condominos() {
    registry::Frm_Condominos editor(
        program_, {txtDominioNvo, TxtCoddoc, txtNroDoc, txtNombre, Chk_Sin_Condominos},
        kCondominosTransferencia);
    // Modal, so the call returns only when the editor is closed. Cmd_Condominos_Click depends on
    // this to check the co-owners after the clerk has finished with them.
    editor.ShowModal();
}

void Frm_Transferencia2::Generar_condómino_Principal() {
    registry::Generar_condómino_Principal(Condominos());
}

void Frm_Transferencia2::Controlar_Condomino() {
    registry::Controlar_Condomino(Condominos());
}

void Frm_Transferencia2::Cmd_Condominos_Click() {
    auto vacio = [](const forms::TextBox& caja) { return basic::Trim(caja.Text()).empty(); };
    // A transfer marked as having no co-owners must lose that mark before the editor opens, or the
    // mark and the rows could contradict each other.
    if (Chk_Sin_Condominos.Checked()) {
        MsgBox(kQuitarMarcaSinCondominos, MsgBoxStyle::Critical, "Condominos");
    } else {
        switch (program_.Globales().Opcion_Actual) {
        case 2:
            // The main co-owner is generated from the new owner's document and name, so a new
            // transfer needs all three before going on. The `break` leaves the switch without
            // opening the editor; otherwise the case continues as a modification does.
            if (vacio(TxtCoddoc) || vacio(txtNroDoc) || vacio(txtNombre)) {
                MsgBox(kCompletarContribuyente, MsgBoxStyle::Critical, "error");
                break;
            }
            [[fallthrough]];
        case 3:
            // The order is fixed: the main co-owner must exist before the editor shows the list,
            // and the check needs the list as the clerk leaves it. In consultation the editor
            // opens alone, with neither step.
            Generar_condómino_Principal();
            Mostrar_Condominos();
            Controlar_Condomino();
            break;
        default:
            Mostrar_Condominos();
            break;
        }
    }
    Mostrar_Sin_Condominos();
    core::Cursor_Normal(program_);
}

// ---- Aceptar: the checks ----

void Frm_Transferencia2::Enfocar(forms::Control& control) {
    // Climbs from the control through its enclosing frames until it meets a tab page, and brings
    // that page to the front first, since a control on a hidden page cannot usefully take the
    // focus. A parent that is neither frame nor page ends the climb, and the focus is set without
    // changing tabs.
    const forms::Container* contenedor = &control.Parent();
    while (contenedor != nullptr) {
        if (const auto* pagina = dynamic_cast<const forms::TabPage*>(contenedor)) {
            Tabs_Vehiculos.SetTab(pagina->PageIndex());
            break;
        }
        const auto* marco = dynamic_cast<const forms::Frame*>(contenedor);
        contenedor = marco != nullptr ? &marco->Parent() : nullptr;
    }
    control.SetFocus();
}

// With a null `foco` only the message appears, as for the hidden registration date, which has no
// visible box to go to.
void Frm_Transferencia2::Error(const char* texto, forms::Control* foco) {
    MsgBox(texto, MsgBoxStyle::Critical, "Error");
    if (foco != nullptr) {
        Enfocar(*foco);
    }
}

// "No" is the default, so a blank field is accepted only by a deliberate answer.
bool Frm_Transferencia2::Pregunta(const char* texto, const char* titulo) {
    return MsgBox(texto, MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                  titulo) == MsgBoxResult::Yes;
}

bool Frm_Transferencia2::Controlar_Datos() {
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const std::optional<basic::Date> alta = DTP_FechaAlta.Value();
    const std::optional<basic::Date> presentacion = DTP_fecha_presentacion.Value();
    const std::optional<basic::Date> aprobacion = DTP_Fecha_Operacion.Value();
    auto noEsNumero = [](const forms::TextBox& caja) { return !Numero(caja).has_value(); };
    struct Regla {
        bool falla;
        const char* texto;
        forms::Control* foco; // nullptr: the registration date, which the screen keeps hidden
    };
    // All conditions are evaluated while the table is built, before any message appears, so each
    // must cope with empty boxes and missing dates by itself. The order of the rows decides which
    // message the clerk sees first, since the loop stops at the first failure.
    const Regla reglas[] = {
        {Dcbo_Documentos.BoundText().empty(),
         "El Tipo de documento no puede ser vacio ni incorrecto", &Dcbo_Documentos},
        {txtNroDoc.Text().empty(), "El Nro de Documento no puede ser vacio", &txtNroDoc},
        {txtCodReg.Text().empty(), "El Reg. no puede ser vacio", &txtCodReg},
        {txtXTipo.Text().empty(), "No ha seleccionado marca y modelo", &Cmd_elegir_MarMod},
        {txtNroMotor.Text().empty() && basic::Val(txtXTipo.Text()) <= 4,
         "El Nro de motor no puede ser vacio", &txtNroMotor},
        {!alta, "Debe elegir una fecha (asegurese que tenga una tilde a su izquierda)", nullptr},
        {alta && *alta > hoy, "No puede elegir fechas posdatadas como fecha de alta", nullptr},
        {presentacion && *presentacion > hoy,
         "No puede elegir fechas posdatadas como fecha de presentación", &DTP_fecha_presentacion},
        {txtCodMar.Text().empty(), "No ha seleccionado marca y modelo", &Cmd_elegir_MarMod},
        {txtModAnio.Text().empty(), "El Modelo año no puede ser vacio", &txtModAnio},
        {aprobacion && presentacion && *aprobacion < *presentacion,
         "La fecha de Aprobación no puede ser Menor a la de Presentación", &DTP_Fecha_Operacion},
        {txtNombre.Text().empty(), "El Nombre no puede ser vacio", &txtNombre},
        // Pasted text the key filters did not see: nothing is stored from a box that holds no
        // whole number.
        {noEsNumero(TxtCoddoc), "El código de Documento debe ser un número entero", &TxtCoddoc},
        {noEsNumero(txtNroDoc), "El Nro de Documento debe ser un número entero", &txtNroDoc},
        {noEsNumero(txtModAnio), "El Modelo año debe ser un número entero", &txtModAnio},
    };
    for (const Regla& regla : reglas) {
        if (regla.falla) {
            Error(regla.texto, regla.foco);
            return false;
        }
    }
    return true;
}

// `ok` is both input and result: the checks can turn it false but never back to true. An accepted
// question may also change a box, so the values to store are final only after this has run.
void Frm_Transferencia2::Controlar_Domicilio(registry::Bloque_Domicilio& b, bool& ok) {
    if (b.txtCodPostal.Text().empty()) {
        ok = false;
        Error("No ha ingresado el código postal", &b.txtCodPostal);
    } else if (!Numero(b.txtCodPostal)) {
        ok = false;
        Error("El código postal debe ser un número entero", &b.txtCodPostal);
    }
    auto preguntar = [&](const char* texto, const char* titulo, forms::TextBox& caja,
                         const char* relleno) {
        // "Yes" replaces the content of the box with the filler. For the house number this also
        // applies to text that is not blank: "12a" brings up the question and becomes "0" if the
        // clerk agrees.
        if (Pregunta(texto, titulo)) {
            caja.SetText(relleno);
        } else {
            ok = false;
            Enfocar(caja);
        }
    };
    if (ok && b.txtNombreBarrio.Text().empty()) {
        preguntar("Ha dejado el nombre del barrio vacio. ¿es esto correcto?", "Barrio",
                  b.txtNombreBarrio, "-");
    }
    // A blank number is asked about even after a refusal; one with other characters (pasted)
    // only while the entry still stands.
    if (basic::Trim(b.txtNroCalle.Text()).empty() ||
        (ok && !core::Solo_Digitos(b.txtNroCalle.Text()))) {
        preguntar("Ha dejado el Número de casa vacio. ¿es esto correcto?", "Nº de Casa",
                  b.txtNroCalle, "0");
    }
    if (ok && b.TxtCalle.Text().empty()) {
        preguntar("Ha dejado La calle vacia. ¿es esto correcto?", "Calle", b.TxtCalle, "0");
    }
}

// ---- Aceptar: the recording ----

void Frm_Transferencia2::Cmd_Aceptar_Click() {
    // The action's moment is read once, before its checks and writes.
    core::Accion accion(program_);
    bool ok = Controlar_Datos();
    if (ok) {
        Controlar_Domicilio(fiscal, ok);
    }
    // The postal block is checked only if it will be stored, and only after the fiscal one has
    // passed, so the clerk deals with one address at a time.
    if (ok && Chk_Domicilio_Postal.Checked()) {
        Controlar_Domicilio(postal, ok);
    }
    core::Cursor_Espera(program_);
    if (!ok) {
        core::Cursor_Normal(program_);
        return;
    }
    try {
        // Runs before the recording begins, because it is handed a callback that can open the
        // modal editor and wait for the clerk. Its result decides whether Grabar also stores the
        // co-owner rules.
        const bool condominos = registry::Corregir_Condominos(Condominos());
        // Option 1 falls through without writing, so accepting has an effect only while entering
        // or modifying.
        const std::int16_t opcion = program_.Globales().Opcion_Actual;
        if (opcion == 2 || opcion == 3) {
            Registrar(accion, opcion == 2, condominos);
        }
        core::Cursor_Normal(program_);
    } catch (...) {
        // Restores the pointer on the failure path too, and passes the error on; without this the
        // screen would keep the waiting cursor.
        core::Cursor_Normal(program_);
        throw;
    }
}

// The transfer, its co-owners and its fine raised or withdrawn: one transaction, its messages
// shown and the fine printed once it is stored. The screen then leaves entry mode, whatever
// becomes of the debt request that follows.
void Frm_Transferencia2::Registrar(core::Accion& accion, bool alta, bool condominos) {
    // Read before the row is rewritten: a modification compares with the date it was presented.
    const std::optional<basic::Date> presentada =
        alta ? std::nullopt : Presentacion_Guardada(program_, txtDominioNvo.Text());
    bool multa = false;
    // Everything Grabar writes belongs to this one recording. The result is carried out through
    // `multa` because printing has to wait until the data are stored.
    accion.Grabar([&] { multa = Grabar(accion.Momento_(), alta, condominos); });
    if (multa) {
        engine::Imprimir_Multa(program_);
    }
    // Must come after the recording: this sets Opcion_Actual to 1, and Grabar_Condominos still
    // needs to see 3 in order to remove the previous snapshot.
    Modo_Consulta();
    // A new transfer goes straight to the debt request. For a modification the decision is left to
    // Ofrecer_Solicitud_al_Modificar, which gets the presentation date from before and after the
    // recording.
    if (alta || Ofrecer_Solicitud_al_Modificar(program_, txtDominioNvo.Text(), presentada,
                                               DTP_fecha_presentacion.Value(), accion.Fecha())) {
        Solicitar_Deuda();
    }
}

void Frm_Transferencia2::Solicitar_Deuda() {
    // A move to another province is passed as 'B' here, although the transfer row stores the same
    // option as "R" in CodEstado; the two letters are not interchangeable.
    crea_solicitud_deuda(*this, program_,
                         {txtDominioNvo.Text(), basic::Trim(txtDominioVjo.Text()),
                          opt_Tranferencia.Value() ? 'T' : 'B', kSolicitudNoGrabada});
}

// Does the writing inside the recording opened by Registrar and returns true only if a fine was
// really stored and should be printed. It reads the old row, decides about the fine, and only then
// starts to write.
bool Frm_Transferencia2::Grabar(const core::Momento& momento, bool alta, bool condominos) {
    const basic::Date hoy = momento.Fecha;
    const basic::Date hora = momento.Hora;
    const core::Variables_globales& g = program_.Globales();
    const data::Value dominio(txtDominioNvo.Text());

    // What the row held before this recording (a modification).
    std::optional<basic::Date> fechaAnterior;
    std::optional<basic::Date> horaAnterior;
    bool multaAnterior = false;
    if (!alta) {
        data::Recordset& rs = core::Reejecutar(program_, "C_Transferencias");
        rs.SetFilter("Dominio = ?", {dominio});
        // Thrown before this method writes anything, so a vanished or duplicated row stops the
        // modification instead of changing the wrong one.
        if (rs.RecordCount() != 1) {
            throw forms::RuntimeError(3021, kErrorBuscarTransferencia);
        }
        // The previous date and time are kept because they identify the co-owner log rows of the
        // last recording. Grabar_Fila is about to replace them in the row.
        if (!rs["FechaEst"].IsNull()) {
            fechaAnterior = rs["FechaEst"].AsDate();
        }
        if (!rs["HoraEst"].IsNull()) {
            horaAnterior = rs["HoraEst"].AsDate();
        }
        multaAnterior = Marcado(rs, "Multa_generada");
    }

    // The fine: late when presented more than 30 days after the last certification of
    // signatures; a modification withdraws a fine no longer due or covered by the moratorium.
    const std::optional<basic::Date> presentacion = DTP_fecha_presentacion.Value();
    const std::optional<basic::Date> firma = DTP_Fecha_Firma.Value();
    const std::optional<basic::Date> limite =
        firma ? std::optional<basic::Date>(basic::DateAdd("d", 30, *firma)) : std::nullopt;
    // The thirtieth day is still in time. With signatures certified on 1 March the limit is 31
    // March: presenting on 31 March raises no fine, on 1 April it does. If either date is missing,
    // the presentation does not count as late.
    const bool tarde = presentacion && limite && *presentacion > *limite;
    // Without a value the column Multa_generada is left untouched, which is the case of a
    // modification that does not alter the fine.
    std::optional<bool> multaGenerada;
    bool multaDebida = false;
    bool multaRetirada = false;
    if (alta) {
        multaGenerada = tarde;
        multaDebida = tarde;
    } else if (!multaAnterior && tarde) {
        multaGenerada = true;
        multaDebida = true;
    } else if (multaAnterior && (!tarde || (*limite <= g.Fecha_Inicio_Moratoria &&
                                            *presentacion <= g.Fecha_Fin_Moratoria))) {
        // Example for a moratorium from 1 June to 30 September: signatures of 1 May give the limit
        // 31 May, so a presentation on 15 July is late but covered, and the earlier fine is
        // withdrawn. Reading `*limite` and `*presentacion` in this condition is valid because they
        // are reached only when `tarde` is true, which requires both.
        multaGenerada = false;
        multaRetirada = true;
    }
    bool multaGrabada = false;
    {
        if (condominos) {
            registry::Grabar_Reglas_Condominos(Condominos());
        }
        data::Recordset& rs = core::Reejecutar(program_, "C_Transferencias");
        rs.SetFilter("Dominio = ?", {dominio});
        if (alta) {
            // Only a new transfer adds a row. A modification writes to the filtered one, whose
            // uniqueness was checked above.
            rs.AddNew();
        }
        Grabar_Fila(rs, hoy, hora, alta);
        if (multaGenerada) {
            rs["Multa_generada"] = *multaGenerada;
        }
        // The row has to be stored before the fine is generated, because Generar_Multa may go back
        // to it with an UPDATE to clear Multa_generada.
        rs.Update();
        if (multaRetirada) {
            Retirar_Multa(hoy, hora);
        }
        Grabar_Condominos(hoy, hora, fechaAnterior, horaAnterior);
        if (multaDebida) {
            multaGrabada = Generar_Multa(momento);
        }
    }
    return multaGrabada;
}

// Only fills the fields; the caller adds Multa_generada and then calls Update. Boxes without a
// number become null or 0 depending on the column, so the choice of helper is part of what is
// stored.
void Frm_Transferencia2::Grabar_Fila(data::Recordset& rs, basic::Date hoy, basic::Date hora,
                                     bool alta) {
    rs["Dominio"] = txtDominioNvo.Text();
    rs["Vehiculo_ya_registrado"] = Ya_Registrado;
    rs["Dominio_Viejo"] = alta ? basic::Trim(txtDominioVjo.Text()) : txtDominioVjo.Text();
    rs["Fecha_operacion"] = Fecha_o_Nula(DTP_Fecha_Operacion.Value());
    rs["Fecha_Ultima_Certif_Firma"] = Fecha_o_Nula(DTP_Fecha_Firma.Value());
    rs["Fecha_Presentacion"] = Fecha_o_Nula(DTP_fecha_presentacion.Value());
    rs["CodDoc"] = Numero_o_Nulo(TxtCoddoc);
    rs["NroDoc"] = Numero_o_Nulo(txtNroDoc);
    rs["Sin_Condominos"] = Chk_Sin_Condominos.Checked();
    rs["NroMotor"] = txtNroMotor.Text();
    rs["CodReg"] = txtCodReg.Text();
    rs["CodEstado"] = opt_Tranferencia.Value() ? "T" : "R";
    // Both this column and Fecha_operacion take the approval date. Cargar_Consulta reads the two
    // back into the same picker, so they have to stay equal.
    rs["FechaAlt"] = Fecha_o_Nula(DTP_Fecha_Operacion.Value());
    // Date and time together stamp the recording. Grabar_Condominos puts the same pair on the log
    // rows, and the next modification uses it to find them, so both must come from the same
    // moment.
    rs["FechaEst"] = hoy;
    rs["HoraEst"] = hora;
    rs["codmar"] = Numero_o_Nulo(txtCodMar);
    rs["codmod"] = Numero_o_Nulo(txtCodMod);
    rs["modanio"] = Numero_o_Nulo(txtModAnio);
    rs["XTipo"] = txtXTipo.Text();
    rs["XSubTipo"] = txtXSubTipo.Text();
    rs["XCategoria"] = txtXCategoria.Text();
    rs["XSubCat"] = txtXSubCat.Text();
    rs["Tarifa_especial"] = chkTarifa_especial.Checked();
    rs["Nombre_Nuevo_Duenio"] = txtNombre.Text();

    const registry::Bloque_Domicilio& f = fiscal;
    rs["CodPostal1"] = Numero_o_Nulo(f.txtCodPostal);
    rs["codloc1"] = Numero_o_Nulo(f.TxtCodLoc);
    rs["CodSubLoc1"] = Numero_o_Nulo(f.txtCodSubLoc);
    rs["CodPosNuevo1"] = f.txtCodPosNuevo.Text();
    rs["CodBarrio1"] = Numero_o_Cero(f.TxtCODBARRIO);
    rs["CodCalle1"] = Numero_o_Nulo(f.txtcodcalle);
    rs["NroCalle1"] = Numero_o_Cero(f.txtNroCalle);
    rs["Piso1"] = Numero_o_Cero(f.txtPiso);
    rs["Dpto1"] = f.txtDpto.Text();
    rs["Direccion1"] = f.txtDireccion.Text();
    rs["Telefono1"] = f.txtTelefono.Text();
    rs["NombreBarrio1"] = f.txtNombreBarrio.Text();

    // No postal address stores none, and a modification clears the one stored before.
    const registry::Bloque_Domicilio& p = postal;
    const bool conPostal = Chk_Domicilio_Postal.Checked();
    // Passes the value through or turns it into null according to the tick box, so whatever
    // remains in the boxes of an unticked address is not stored.
    auto postalNumero = [conPostal](const data::Value& valor) {
        return conPostal ? valor : data::Value::Null();
    };
    auto postalTexto = [conPostal](const forms::TextBox& caja) {
        return conPostal ? data::Value(caja.Text()) : data::Value::Null();
    };
    rs["CodPostal2"] = postalNumero(Numero_o_Nulo(p.txtCodPostal));
    rs["codloc2"] = postalNumero(Numero_o_Nulo(p.TxtCodLoc));
    rs["CodSubLoc2"] = postalNumero(Numero_o_Nulo(p.txtCodSubLoc));
    rs["CodPosNuevo2"] = postalTexto(p.txtCodPosNuevo);
    // A missing neighbourhood or street code is stored as 0 in a new transfer and as null in a
    // modification.
    rs["CodBarrio2"] =
        postalNumero(alta ? Numero_o_Cero(p.TxtCODBARRIO) : Numero_o_Nulo(p.TxtCODBARRIO));
    rs["CodCalle2"] =
        postalNumero(alta ? Numero_o_Cero(p.txtcodcalle) : Numero_o_Nulo(p.txtcodcalle));
    rs["NroCalle2"] = postalNumero(Numero_o_Nulo(p.txtNroCalle));
    rs["Piso2"] = postalNumero(Numero_o_Cero(p.txtPiso));
    rs["Dpto2"] = postalTexto(p.txtDpto);
    rs["Direccion2"] = postalTexto(p.txtDireccion);
    rs["Telefono2"] = postalTexto(p.txtTelefono);
    rs["NombreBarrio2"] = postalTexto(p.txtNombreBarrio);
}

// The plate's first transfer fine (lowest number, then year) leaves the debt, logged as withdrawn.
void Frm_Transferencia2::Retirar_Multa(basic::Date hoy, basic::Date hora) {
    const data::Value dominio(txtDominioNvo.Text());
    data::Recordset& multas = core::Reejecutar(program_, "C_Multas");
    // "T" is the same mark Generar_Multa gives to the fines it raises, so the plate's other fines
    // are not touched. If there is none, nothing is logged or deleted.
    multas.SetFilter("Dominio = ? and Marca_generacion = ?", {dominio, data::Value("T")});
    if (multas.Eof()) {
        return;
    }
    multas.MoveFirst();
    data::Recordset& diario = core::Reejecutar(program_, "C_Operaciones_Deuda");
    diario.SetFilter("Dominio = ?", {dominio});
    // The fine is copied to the log before it is deleted, since the copy reads its fields from the
    // row itself.
    registry::Copiar_Deuda(diario, multas, hoy, hora, "B");
    multas.Delete();
}

// The co-owners as this recording leaves them, stamped with the row's date and time; a
// modification first removes the snapshot of the recording before.
void Frm_Transferencia2::Grabar_Condominos(basic::Date hoy, basic::Date hora,
                                           const std::optional<basic::Date>& fechaAnterior,
                                           const std::optional<basic::Date>& horaAnterior) {
    const data::Value dominio(txtDominioNvo.Text());
    data::Recordset& diario = core::Reejecutar(program_, "C_Operaciones_Condominos");
    // A new transfer has no earlier snapshot to remove. A modification replaces the one of the
    // recording before, so the log keeps only the co-owners as last recorded for this transfer.
    if (program_.Globales().Opcion_Actual == 3) {
        diario.SetFilter("Dominio = ? and Fecha = ? and hora = ?",
                         {dominio, Fecha_o_Nula(fechaAnterior), Fecha_o_Nula(horaAnterior)});
        while (diario.RecordCount() > 0) {
            // Each deletion shortens the filtered set, so the loop returns to the first row every
            // time and ends when none is left, rather than moving forward from a deleted row.
            diario.MoveFirst();
            diario.Delete();
        }
    }
    // The stored co-owners become the copy the clerk worked on.
    data::Connection& cn = program_.DataEnvironment1().OpenConnection();
    // Replaces the whole set instead of comparing rows: co-owners removed in the editor disappear,
    // and added or changed ones come in with the copy.
    cn.Execute("DELETE FROM Condominos_transferencias WHERE Dominio = ?", {dominio});
    Copiar_Condominos_del_Dominio(cn, "TmpCondominos", "Condominos_transferencias", dominio);
    // Run again after the replacement, so the log is written from the rows now stored and not from
    // those read earlier.
    data::Recordset& filas = core::Reejecutar(program_, kCondominosTransferencia.filas);
    filas.SetFilter("Dominio = ?", {dominio});
    if (filas.Eof()) {
        return;
    }
    // Widens the filter, which after a modification is still limited to the old date and time that
    // the new rows will not carry.
    diario.SetFilter("Dominio = ?", {dominio});
    for (; !filas.Eof(); filas.MoveNext()) {
        diario.AddNew();
        for (const char* campo : {"Dominio", "CodDoc", "NroDoc", "Parte"}) {
            diario[campo] = filas[campo].Get();
        }
        // Goes through Marcado so that a null flag is logged as false, while the fields copied
        // above keep their nulls.
        diario["Titular"] = Marcado(filas, "Titular");
        diario["Fecha"] = hoy;
        diario["hora"] = hora;
        diario.Update();
    }
}

// The fine of a late presentation, written with the transfer; should the engine not write it
// (it has said why), the row says no fine was raised. True when the fine is to be printed.
bool Frm_Transferencia2::Generar_Multa(const core::Momento& momento) {
    MsgBox(kCorrespondeMulta, MsgBoxStyle::Information, "");
    const std::string dominio = txtDominioNvo.Text();
    // The document number is narrowed to 32 bits, which is enough for the nine digits its box is
    // set to: 999999999 is below the limit of 2147483647. The make, model and year pass through
    // Entero and become 0 if they do not fit 16 bits.
    const engine::Resultado_Multa resultado = engine::Grabar_Multa(
        program_, momento, dominio, true, momento.Fecha, Entero(TxtCoddoc),
        static_cast<std::int32_t>(Numero(txtNroDoc).value_or(0)), txtNombre.Text(),
        txtNroMotor.Text(), Entero(txtModAnio), "T", Entero(txtCodMar), Entero(txtCodMod), 0, 0);
    if (!resultado.grabada) {
        // The row was stored with the flag set, so it is cleared here directly. Besides being
        // accurate, this lets a later modification that is still late raise the fine again,
        // because Grabar does so only when no earlier fine is marked.
        program_.DataEnvironment1().OpenConnection().Execute(
            "UPDATE Transferencias_en_tramite SET Multa_generada = 0 WHERE Dominio = ?",
            {data::Value(dominio)});
    }
    return resultado.grabada;
}

} // namespace transfers
