/*
 * Registers, changes, deletes and prints debt certificates, starting from a plate and a
 * certificate number. Cmd_Ir_Click refuses numbers already used elsewhere, looks up the vehicle
 * and the certificate, and fills the screen; Cmd_Aceptar_Click then validates, saves with a
 * journal entry, prints the slip and returns to viewing. Two members steer the later steps: nuevo_
 * chooses between adding and updating, and dominioNoRegistrado_, when not empty, means the vehicle
 * and owner data must be typed by hand. The recordsets are shared through the program, so several
 * methods rely on the row a previous one left current.
 */
#include "collection/Frm_abm_Certificados.h"

#include "collection/Comprobantes.h"
#include "collection/Registro_Fax.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Accion.h"
#include "core/Con_Cristal.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Agente.h"
#include "engine/Multa.h"
#include "engine/Transaccion.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "registry/Frm_MarMod.h"
#include "registry/Reglas_de_Ingreso.h"

#include <array>
#include <limits>

namespace collection {

namespace {

using forms::MsgBoxStyle;

// These captions also mean "nothing chosen yet": the save and print checks compare against them.
// Their lengths, 7 and 8 characters, fix the positions 8 and 9 where Imprimir_Boleta cuts the
// text, so a change here must be carried there.
constexpr const char* kMarcaVacia = "Marca: ";
constexpr const char* kModeloVacio = "Modelo: ";
// Instalments up to this number pass for any year; higher ones depend on anioDeudaUnificada_ in
// Controles_Grabacion.
constexpr std::int16_t kCuotaSiempreValida = 6;

// The certificate's fields the journal keeps.
constexpr std::array<const char*, 9> kCamposCertificado = {
    "Dominio",     "Nro_Certificado", "Anio_desde", "Anio_hasta", "Cuota_Desde",
    "Cuota_hasta", "Impuesto",        "interes",    "Fecha_vto"};

} // namespace

std::string En_Letras_Certificado(basic::Currency total) {
    // Zero gets its own wording and does not reach Importe_en_Letras. Imprimir_Boleta turns
    // negative totals away before calling this.
    if (total == basic::Currency(0)) {
        return "Cero con Cero/100";
    }
    return engine::Importe_en_Letras(total);
}

Frm_abm_Certificados::Frm_abm_Certificados(core::Program& program)
    : Form(program.Host(), "Frm_abm_Certificados", "ABM de Certificados"), program_(program) {
    SetControlBox(false);
    SetResizable(false);
    // Disponer must run before Conectar_Eventos, because it creates txtDominio(0), which the event
    // wiring uses.
    Disponer();
    titular_.emplace(program_,
                     registry::Parametros_Titular{TxtCoddoc,
                                                  Dcbo_Documentos,
                                                  txtNroDoc,
                                                  Txt_Contribuyente,
                                                  registry::Tipo_Invalido::Avisar,
                                                  {20, 23, 27, 30, 33},
                                                  registry::Control_CUIT::Validar_y_Avisar});
    Conectar_Eventos();
}

void Frm_abm_Certificados::Disponer() {
    Fra_ir_a_dominio.SetBorder(false);
    Fra_ir_a_dominio.Place(0, 0, 1, 2);
    Label1.SetCaption("Ingrese Dominio (Nuevo o viejo):");
    Label1.SetFontBold(true);
    Label1.SetAlignment(forms::Alignment::Center);
    Label1.Place(0, 0);
    forms::TextBox& dominio = txtDominio.Add(Fra_ir_a_dominio, 0);
    dominio.SetMaxLength(8);
    dominio.Place(0, 1).SetWidthChars(10);
    dominio.SetTabIndex(txtNro_Certificado.TabIndex()); // the plate first, then its certificate
    lblFieldLabel.Add(Fra_ir_a_dominio, 0).SetCaption("Nro Certificado:");
    lblFieldLabel(0).Place(0, 2);
    txtNro_Certificado.SetMaxLength(8);
    txtNro_Certificado.Place(0, 3).SetWidthChars(10);
    Cmd_Ir.SetCaption("Continuar >>");
    Cmd_Ir.Place(0, 4);

    Label2.SetCaption("Ingrese Dominio y Nº de Certificado y Pulse Continuar para dar de Alta o "
                      "Consultar");
    Label2.SetFontBold(true);
    Label2.SetFontSize(12);
    Label2.SetWordWrap(true);
    Label2.Place(1, 0, 1, 2);

    Fra_Dominio_no_reg.SetBorder(false);
    Fra_Dominio_no_reg.SetVisible(false);
    Fra_Dominio_no_reg.Place(2, 0, 1, 2);
    Lbl_Dominio_no_Reg.SetAlignment(forms::Alignment::Center);
    Lbl_Dominio_no_Reg.SetFontBold(true);
    Lbl_Dominio_no_Reg.SetFontSize(12);
    Lbl_Dominio_no_Reg.Place(0, 0, 1, 4);
    Lbl_marca.SetCaption(kMarcaVacia);
    Lbl_marca.Place(1, 0, 1, 2).SetWidthChars(36);
    Lbl_modelo.SetCaption(kModeloVacio);
    Lbl_modelo.Place(1, 2, 1, 2).SetWidthChars(36);
    Cmd_elegir_MarMod.SetCaption("Elegir Marca y modelo...");
    Cmd_elegir_MarMod.SetToolTipText("Permite elegir la marca y el modelo");
    Cmd_elegir_MarMod.Place(2, 0);
    Label7.SetCaption("Modelo Año: ");
    Label7.Place(2, 2);
    TxtModanio.SetMaxLength(4);
    TxtModanio.Place(2, 3).SetWidthChars(6);
    lblFieldLabel.Add(Fra_Dominio_no_reg, 11).SetCaption("Tipo de Doc.:");
    lblFieldLabel(11).Place(3, 0);
    Dcbo_Documentos.Place(3, 1).SetWidthChars(24);
    Label6.SetCaption("o código:");
    Label6.Place(3, 2);
    TxtCoddoc.SetMaxLength(2);
    TxtCoddoc.Place(3, 3).SetWidthChars(4);
    lblFieldLabel.Add(Fra_Dominio_no_reg, 12).SetCaption("Nº Doc./CUIT:");
    lblFieldLabel(12).Place(4, 0);
    txtNroDoc.SetMaxLength(9);
    txtNroDoc.Place(4, 1).SetWidthChars(12);
    Label5.SetCaption("Nombre:");
    Label5.Place(5, 0);
    Txt_Contribuyente.SetMaxLength(40);
    Txt_Contribuyente.Place(5, 1, 1, 3).SetWidthChars(40);

    Fra_Abm.SetBorder(false);
    // Hidden until a lookup succeeds; Cargar_Datos_Vehiculo shows it and decides whether it can be
    // edited.
    Fra_Abm.SetVisible(false);
    Fra_Abm.SetEnabled(false);
    Fra_Abm.Place(3, 0, 1, 2);
    lblFieldLabel.Add(Fra_Abm, 2).SetCaption("Desde Año:");
    lblFieldLabel(2).Place(0, 0);
    txtAnio_desde.SetMaxLength(4);
    txtAnio_desde.Place(0, 1).SetWidthChars(6);
    lblFieldLabel.Add(Fra_Abm, 4).SetCaption("y Cuota:");
    lblFieldLabel(4).Place(0, 2);
    txtCuota_desde.SetMaxLength(1);
    txtCuota_desde.Place(0, 3).SetWidthChars(3);
    lblFieldLabel.Add(Fra_Abm, 3).SetCaption("Hasta Año:");
    lblFieldLabel(3).Place(1, 0);
    txtAnio_hasta.SetMaxLength(4);
    txtAnio_hasta.Place(1, 1).SetWidthChars(6);
    lblFieldLabel.Add(Fra_Abm, 5).SetCaption("y Cuota:");
    lblFieldLabel(5).Place(1, 2);
    txtCuota_hasta.SetMaxLength(1);
    txtCuota_hasta.Place(1, 3).SetWidthChars(3);
    Chk_SinDeuda.SetCaption("Certificado Sin Deuda");
    Chk_SinDeuda.Place(2, 0, 1, 4);
    lblFieldLabel.Add(Fra_Abm, 6).SetCaption("Importe:");
    lblFieldLabel(6).Place(3, 0);
    txtImpuesto.SetAlignment(forms::Alignment::Right);
    txtImpuesto.Place(3, 1).SetWidthChars(12);
    lblFieldLabel.Add(Fra_Abm, 7).SetCaption("Interes:");
    lblFieldLabel(7).Place(3, 2);
    txtInteres.SetAlignment(forms::Alignment::Right);
    txtInteres.Place(3, 3).SetWidthChars(12);
    lblFieldLabel.Add(Fra_Abm, 8).SetCaption("Fecha Vto:");
    lblFieldLabel(8).Place(4, 0);
    DTP_fecha_vto.Place(4, 1);

    botones_.Disponer();
}

// Attaches the typing filters, the field rules and the button handlers. The handlers read members
// when they run, so their order here does not matter.
void Frm_abm_Certificados::Conectar_Eventos() {
    registry::Filtro_Mayusculas(txtDominio(0));
    for (forms::TextBox* caja : {&txtNro_Certificado, &txtCuota_desde, &txtCuota_hasta,
                                 &txtAnio_desde, &txtAnio_hasta, &TxtModanio, &TxtCoddoc}) {
        registry::Filtro_Solo_Digitos(*caja);
    }
    for (forms::TextBox* caja : {&txtAnio_desde, &txtAnio_hasta, &TxtModanio}) {
        registry::Regla_Anio(program_, *caja);
    }
    // The flag is false for the tax and true for the interest. The same pair is passed to
    // Regla_Monto below and to Monto_de when validating and saving; keep them equal, or a value
    // accepted in one place could be refused in another.
    registry::Filtro_Decimal(txtImpuesto, false);
    registry::Filtro_Decimal(txtInteres, true);
    Seleccionar_al_Entrar(txtImpuesto);
    Seleccionar_al_Entrar(txtInteres);
    Regla_Monto(*this, txtImpuesto, false);
    Regla_Monto(*this, txtInteres, true);

    // Enter in the plate or the certificate number looks the certificate up.
    Cmd_Ir.SetRunsOnEnter(true);
    Cmd_Ir.Click = [this] { Cmd_Ir_Click(); };
    Chk_SinDeuda.Click = [this] { Chk_SinDeuda_Click(); };
    Cmd_elegir_MarMod.Click = [this] { Cmd_elegir_MarMod_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Modificar.Click = [this] { Cmd_Modificar_Click(); };
    Cmd_Imprimir.Click = [this] { Imprimir_Boleta(); };
    Cmd_Eliminar.Click = [this] { Cmd_Eliminar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_abm_Certificados::Form_Load() {
    // Read once per load; Controles_Grabacion uses it to decide whether an instalment above 6 is
    // valid for its year.
    anioDeudaUnificada_ = core::Leer_Anio_Deuda_Unificada(program_, 1992);
}

std::string Frm_abm_Certificados::Dominio() const {
    // The plate is trimmed and put in capitals both for comparing with the stored one and for
    // saving, so "abc123 " and "ABC123" count as the same plate.
    return basic::UCase(basic::Trim(txtDominio(0).Text()));
}

std::optional<std::int32_t> Frm_abm_Certificados::Numero() const {
    // Gives no value when the box does not hold a usable number. Cmd_Ir_Click stops in that case,
    // and the save relies on it when it takes the value without a test.
    return Leer_Comprobante(txtNro_Certificado.Text());
}

// ---- Lookup ----

bool Frm_abm_Certificados::Comprobante_Libre(std::int32_t numero) {
    // Looks in three places in turn: payments, sworn declarations and answered remittances. The
    // first match shows its own message and ends the search, so a certificate already paid or
    // declared cannot even be opened for viewing here.
    if (!Pagos_del_Comprobante(program_, numero).Eof()) {
        MsgBox("Se ha encontrado un Pago para el Nº de Certificado que ha ingresado",
               MsgBoxStyle::Critical, "Error");
        return false;
    }
    if (!Declarados_del_Comprobante(program_, numero).Eof()) {
        MsgBox("Se ha encontrado el Nº de Certificado ingresado como declarado en una DDJJ",
               MsgBoxStyle::Critical, "Error");
        return false;
    }
    if (!Respuestas_del_Comprobante(program_, numero).Eof()) {
        MsgBox("Se ha encontrado el Nº de Certificado ingresado como respondido en un Remito",
               MsgBoxStyle::Critical, "Error");
        return false;
    }
    return true;
}

void Frm_abm_Certificados::Buscar_Vehiculo(const std::string& dominio) {
    Lbl_Dominio_no_Reg.SetCaption("");
    // Cleared first, so that a plate not found in an earlier lookup does not mark this one as
    // unregistered.
    dominioNoRegistrado_.clear();
    // The collection:: prefix is needed: without it, the name would resolve to this method and not
    // to the free function. The row it finds in C_Vehiculos is read later by
    // Cargar_Datos_Vehiculo.
    if (collection::Buscar_Vehiculo(program_, dominio)) {
        Lbl_Dominio_no_Reg.SetCaption("Dominio: " + txtDominio(0).Text());
    } else {
        dominioNoRegistrado_ = txtDominio(0).Text();
        Lbl_Dominio_no_Reg.SetCaption("Dominio: " + txtDominio(0).Text() +
                                      " no Registrado, Debe cargar sus datos");
    }
}

// Runs the whole lookup. Each refusal returns before Mostrar_Pantalla, so the plate and number
// boxes stay open for another try.
void Frm_abm_Certificados::Cmd_Ir_Click() {
    if (core::Tipo_Dominio(txtDominio(0).Text()) == 0) {
        MsgBox("El dominio ingresado no tiene la forma adecuada", MsgBoxStyle::Critical, "Error");
        txtDominio(0).SetFocus();
        return;
    }
    const std::optional<std::int32_t> numero = Numero();
    if (!numero) {
        MsgBox("El Nro de certificado es incorrecto", MsgBoxStyle::Critical, "Error");
        return;
    }
    if (!Comprobante_Libre(*numero)) {
        return;
    }
    Buscar_Vehiculo(Dominio());

    data::Recordset& cert = core::Reejecutar(program_, "C_Certificados");
    // Filters by number alone, not by plate, so that a number already given to another plate is
    // found and refused below instead of being offered as new.
    cert.SetFilter("Nro_Certificado = ?", {data::Value(*numero)});
    if (!cert.Eof()) {
        if (basic::UCase(basic::Trim(cert.Fields("Dominio").AsText())) != Dominio()) {
            MsgBox("Se encontró el Nº de Certificado ingresado como cargado para otro dominio",
                   MsgBoxStyle::Critical, "ERROR");
            return;
        }
        nuevo_ = false;
        Cargar_Certificado();
    } else {
        nuevo_ = true;
        // The second button, No, is the default, so pressing Enter without reading does not start
        // a new certificate. Any answer other than Yes leaves the lookup open with nothing stored.
        const forms::MsgBoxResult respuesta =
            MsgBox("El Certificado ingresado no se encuentra registrado. ¿Desea cargarlo?",
                   MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                   "Confirmar alta de Certificado");
        if (respuesta != forms::MsgBoxResult::Yes) {
            return;
        }
        for (forms::TextBox* caja : {&txtAnio_desde, &txtAnio_hasta, &txtCuota_desde,
                                     &txtCuota_hasta, &txtImpuesto, &txtInteres}) {
            caja->SetText("");
        }
        Chk_SinDeuda.SetChecked(false);
        // Called directly so that the amount boxes are enabled again, whatever state an earlier
        // certificate left them in.
        Chk_SinDeuda_Click();
        DTP_fecha_vto.SetValue(core::Fecha_Hoy(program_));
    }
    Cargar_Datos_Vehiculo();
    Mostrar_Pantalla();
}

void Frm_abm_Certificados::Cargar_Certificado() {
    // Uses the row that the filter in Cmd_Ir_Click left current; it does not search by itself and
    // must not be called on an empty result.
    data::Recordset& cert = program_.DataEnvironment1().rs("C_Certificados");
    txtAnio_desde.SetText(cert.Fields("Anio_desde").AsText());
    txtAnio_hasta.SetText(cert.Fields("Anio_hasta").AsText());
    txtCuota_desde.SetText(cert.Fields("Cuota_Desde").AsText());
    txtCuota_hasta.SetText(cert.Fields("Cuota_hasta").AsText());
    // A null or zero tax marks the certificate as free of debt; the interest plays no part in
    // this.
    const bool sinDeuda = cert.Fields("Impuesto").IsNull() ||
                          cert.Fields("Impuesto").AsCurrency() == basic::Currency(0);
    if (Chk_SinDeuda.Checked() != sinDeuda) {
        Chk_SinDeuda.SetChecked(sinDeuda);
        Chk_SinDeuda_Click();
    }
    // The amounts are written after the check box is handled, because its handler puts "0" in both
    // boxes and would otherwise overwrite the stored values.
    txtImpuesto.SetText(Texto_Monto(cert.Fields("Impuesto")));
    txtInteres.SetText(Texto_Monto(cert.Fields("interes")));
    if (!cert.Fields("Fecha_vto").IsNull()) {
        DTP_fecha_vto.SetValue(cert.Fields("Fecha_vto").AsDate());
    }
}

// Fills the vehicle and owner frame in one of two ways: for an unregistered plate it is opened for
// typing, and for a registered one it is filled from the registry and locked.
void Frm_abm_Certificados::Cargar_Datos_Vehiculo() {
    if (!dominioNoRegistrado_.empty()) {
        MsgBox("Debido a que el Dominio ingresado no está registrado, deberá cargar algunos "
               "datos Adicionales necesarios en la impresión",
               MsgBoxStyle::Information, "Dominio no Registrado");
        Label2.SetVisible(false);
        Fra_Dominio_no_reg.SetVisible(true);
        Fra_Dominio_no_reg.SetEnabled(true);
        Cmd_elegir_MarMod.SetFocus();
        return;
    }
    // No filter is set here: the current row is the one found by Buscar_Vehiculo earlier in the
    // same lookup.
    data::Recordset& vehiculo = program_.DataEnvironment1().rs("C_Vehiculos");
    const data::Value codMar = vehiculo.Fields("codmar").Get();
    const data::Value codMod = vehiculo.Fields("codmod").Get();
    TxtModanio.SetText(vehiculo.Fields("modanio").AsText());
    Mostrar_Titular_del_Vehiculo(program_, TxtCoddoc, Dcbo_Documentos, txtNroDoc,
                                 Txt_Contribuyente);

    core::Variables_globales& g = program_.Globales();
    data::Recordset& marmod = core::Reejecutar(program_, "C_MarMod");
    // A brand's own name is in the row with model code 0, so brand and model take two filters on
    // the same table: first (CodMar, 0), then (CodMar, CodMod).
    marmod.SetFilter("CodMar = ? and CodMod = 0", {codMar});
    if (!marmod.Eof()) {
        g.MarMod_Marca = marmod.Fields("Nombre").AsText();
    }
    marmod.SetFilter("CodMar = ? and CodMod = ?", {codMar, codMod});
    if (!marmod.Eof()) {
        g.MarMod_Modelo = marmod.Fields("Nombre").AsText();
        Lbl_marca.SetCaption("Marca: (" + codMar.AsText() + ") " + g.MarMod_Marca);
        Lbl_modelo.SetCaption("Modelo: (" + codMod.AsText() + ") " + g.MarMod_Modelo);
    }
    // The filter is removed because the recordset is shared, and the next user would otherwise see
    // only this model.
    marmod.SetFilter("");
    Label2.SetVisible(false);
    Fra_Dominio_no_reg.SetVisible(true);
    Fra_Dominio_no_reg.SetEnabled(false);
}

void Frm_abm_Certificados::Mostrar_Pantalla() {
    // Locks the plate and the number once a certificate is on screen. Saving, deleting and
    // printing read them again from these boxes, so they must keep naming the loaded record.
    Fra_ir_a_dominio.SetEnabled(false);
    botones_.Mostrar(nuevo_);
}

// ---- Field rules ----

void Frm_abm_Certificados::Chk_SinDeuda_Click() {
    // Ticking sets both amounts to 0 and locks them; unticking only unlocks them, and the zeros
    // stay until the clerk types over them.
    const bool sinDeuda = Chk_SinDeuda.Checked();
    if (sinDeuda) {
        txtImpuesto.SetText("0");
        txtInteres.SetText("0");
    }
    txtImpuesto.SetEnabled(!sinDeuda);
    txtInteres.SetEnabled(!sinDeuda);
}

void Frm_abm_Certificados::Cmd_elegir_MarMod_Click() {
    // When no choice is made, the captions keep their previous text, including the empty form that
    // the save check looks for.
    if (!registry::Elegir_Marca_y_Modelo(program_)) {
        return;
    }
    const core::Variables_globales& g = program_.Globales();
    Lbl_marca.SetCaption("Marca: (" + g.MarMod_CodMar + ") " + g.MarMod_Marca);
    Lbl_modelo.SetCaption("Modelo: (" + g.MarMod_CodMod + ") " + g.MarMod_Modelo);
}

// ---- Save ----

bool Frm_abm_Certificados::Controles_Grabacion() {
    // Shows the message and returns false, so each check can refuse in a single return. The checks
    // run in order and stop at the first failure, so the clerk sees one message at a time.
    auto rechazar = [this](const char* texto, const char* titulo) {
        MsgBox(texto, MsgBoxStyle::Critical, titulo);
        return false;
    };
    const bool sinDeuda = Chk_SinDeuda.Checked();
    if (En_Blanco(txtAnio_desde)) {
        return rechazar("Debe completar el año `desde´", "error");
    }
    if (En_Blanco(txtAnio_hasta)) {
        return rechazar("Debe completar el año `hasta´", "error");
    }
    if (En_Blanco(txtCuota_hasta)) {
        return rechazar("Debe completar la cuota `hasta´", "error");
    }
    if (En_Blanco(txtCuota_desde)) {
        return rechazar("Debe completar la cuota `desde´", "error");
    }
    if (En_Blanco(txtNro_Certificado)) {
        return rechazar("Debe completar el Nro. de Certificado", "error");
    }
    // The amounts may be blank only for a certificate without debt, since Grabar then stores zeros
    // without reading the boxes.
    if (En_Blanco(txtInteres) && !sinDeuda) {
        return rechazar("Debe completar el Interes en forma correcta", "error");
    }
    if (En_Blanco(txtImpuesto) && !sinDeuda) {
        return rechazar("Debe completar el Impuesto en forma correcta", "error");
    }
    const std::int64_t anioDesde = Entero(txtAnio_desde).value_or(0);
    const std::int64_t anioHasta = Entero(txtAnio_hasta).value_or(0);
    const std::int64_t cuotaDesde = Entero(txtCuota_desde).value_or(0);
    const std::int64_t cuotaHasta = Entero(txtCuota_hasta).value_or(0);
    const basic::Date hoy = core::Fecha_Hoy(program_);
    // The years are compared first and the instalments only within the same year: 2022/5 to 2023/1
    // passes, 2023/4 to 2023/2 is refused, and equal ends are allowed. Limiting the end year to
    // the current one also limits the start year.
    if (anioDesde > anioHasta || (anioDesde == anioHasta && cuotaHasta < cuotaDesde) ||
        anioHasta > basic::Year(hoy)) {
        return rechazar(" El conjunto de <año,cuota> desde debe ser mayor al conjunto "
                        "<año,cuota> hasta, y no mayores que el año actual",
                        "error");
    }
    const std::optional<basic::Date> vto = DTP_fecha_vto.Value();
    // Grabar takes the picker's date without a test, so an empty picker has to be refused here.
    // Today's date passes, and Cmd_Aceptar_Click then asks for it to be confirmed.
    if (!vto || *vto < hoy) {
        return rechazar("Debe ingresar un fecha mayor o igual a la fecha actual", "error");
    }
    if (Lbl_marca.Caption() == kMarcaVacia) {
        return rechazar("Debe elegir Marca y modelo ", "Error");
    }
    if (En_Blanco(TxtModanio)) {
        return rechazar("Debe ingresar Modelo Año ", "Error");
    }
    // If anioDeudaUnificada_ is 1992, instalment 7 of 1992 is accepted and instalment 7 of 1993 is
    // refused; instalment 6 passes in both years.
    if ((cuotaDesde > kCuotaSiempreValida && anioDesde > anioDeudaUnificada_) ||
        (cuotaHasta > kCuotaSiempreValida && anioHasta > anioDeudaUnificada_)) {
        return rechazar("La cuota desde es incorrecta", "");
    }
    // Only needed for an unregistered plate: for a registered one the owner data come from the
    // registry and the frame is locked.
    if (!dominioNoRegistrado_.empty()) {
        // The document number must fit the owner register's 32-bit number.
        const std::optional<std::int64_t> nroDoc = Entero(txtNroDoc);
        if (TxtCoddoc.Text().empty() || txtNroDoc.Text().empty() || !nroDoc ||
            *nroDoc > std::numeric_limits<std::int32_t>::max()) {
            return rechazar("Debe Código y Nro de Documento", "error");
        }
        if (Txt_Contribuyente.Text().empty()) {
            return rechazar("Debe ingresar El Nombre del Contribuyente", "error");
        }
    }
    if (!sinDeuda) {
        if (!Monto_de(txtImpuesto, false)) {
            // The cursor goes back to the faulty box before the message appears. Once both amounts
            // pass, Grabar can take their values without testing them again.
            registry::Volver_a_la_Caja(txtImpuesto);
            return rechazar(kMontoInvalido, "Error");
        }
        if (!Monto_de(txtInteres, true)) {
            registry::Volver_a_la_Caja(txtInteres);
            return rechazar(kMontoInvalido, "Error");
        }
    }
    return true;
}

void Frm_abm_Certificados::Cmd_Aceptar_Click() {
    if (!Controles_Grabacion()) {
        return;
    }
    // Comes after the field checks, so the clerk is asked about the date only when everything else
    // is ready to save.
    if (!Fecha_Confirmada(
            *this, program_, DTP_fecha_vto,
            "Ha dejado como fecha de vencimiento la fecha actual. ¿es esto correcto?")) {
        return;
    }
    const std::int32_t numero = *Numero();
    data::Recordset& cert = core::Reejecutar(program_, "C_Certificados");
    // For a change, this filter places the shared recordset on the row that Grabar updates. The
    // query has just been run again, so a certificate deleted in the meantime is noticed here; a
    // new one needs no row, since Grabar adds it.
    if (!nuevo_) {
        cert.SetFilter("Nro_Certificado = ?", {data::Value(numero)});
        if (cert.Eof()) {
            MsgBox("error al modificar cert.", MsgBoxStyle::Critical);
            return;
        }
    }
    // The save has to come first, because Imprimir_Boleta prints from the stored row and would
    // find nothing for a new certificate.
    Grabar();
    Imprimir_Boleta();
    Consulta();
}

// Needs Controles_Grabacion to have passed, since the boxes are read without further tests, and
// for a change it needs the recordset already placed on the certificate's row.
void Frm_abm_Certificados::Grabar() {
    const bool sinDeuda = Chk_SinDeuda.Checked();
    const basic::Currency impuesto = sinDeuda ? basic::Currency(0) : *Monto_de(txtImpuesto, false);
    const basic::Currency interes = sinDeuda ? basic::Currency(0) : *Monto_de(txtInteres, true);
    // The moment of the clerk's action, stamped with its rows in one commit.
    core::Accion accion(program_);
    const basic::Date fecha = accion.Fecha();
    const basic::Date hora = accion.Hora();
    // Takes the shared recordset as Cmd_Aceptar_Click left it; running the query again here would
    // lose the row chosen for a change.
    data::Recordset& cert = program_.DataEnvironment1().rs("C_Certificados");
    accion.Grabar([&] {
        if (nuevo_) {
            cert.AddNew();
        }
        cert.Fields("Dominio").Set(Dominio());
        cert.Fields("Nro_Certificado").Set(*Numero());
        cert.Fields("Anio_desde").Set(static_cast<int>(*Entero(txtAnio_desde)));
        cert.Fields("Anio_hasta").Set(static_cast<int>(*Entero(txtAnio_hasta)));
        cert.Fields("Cuota_Desde").Set(static_cast<int>(*Entero(txtCuota_desde)));
        cert.Fields("Cuota_hasta").Set(static_cast<int>(*Entero(txtCuota_hasta)));
        cert.Fields("Impuesto").Set(impuesto);
        cert.Fields("interes").Set(interes);
        cert.Fields("Fecha_vto").Set(*DTP_fecha_vto.Value());
        cert.Update();

        // The journal row is copied from the certificate after its Update, so it holds the values
        // just stored, with "A" for an addition and "M" for a change.
        data::Recordset& log =
            Nueva_Operacion(program_, "C_Operaciones_Certificado", nuevo_ ? "A" : "M", fecha, hora);
        Copiar_Campos(cert, log, kCamposCertificado);
        log.Update();
    });
}

void Frm_abm_Certificados::Consulta() {
    botones_.Consulta();
    // While viewing, the vehicle and owner data are locked even for an unregistered plate;
    // Cmd_Modificar_Click opens them again.
    Fra_Dominio_no_reg.SetEnabled(false);
}

void Frm_abm_Certificados::Cmd_Modificar_Click() {
    Fra_Dominio_no_reg.SetEnabled(!dominioNoRegistrado_.empty());
    botones_.Modificar();
    // After a new certificate is saved nuevo_ is still true. Clearing it here makes the next save
    // update that row instead of adding a second one, and makes Cancel return to viewing instead
    // of closing the form.
    nuevo_ = false;
}

void Frm_abm_Certificados::Cmd_Cancelar_Click() {
    // Cancelling a new certificate closes the form, as there is no stored record to go back to;
    // cancelling a change only returns to viewing.
    if (nuevo_) {
        Unload();
        return;
    }
    Consulta();
}

void Frm_abm_Certificados::Cmd_Eliminar_Click() {
    // The confirmation, the deletion and the journal entry are left to Eliminar_Registrado, which
    // gets the texts, the table names and the fields to keep. The function passed last gives it
    // the recordset filtered to this certificate.
    Eliminar_Registrado(
        *this, program_,
        {"¿Realmente desea eliminar este Certificado?", "no se ha podido eliminar el Certificado",
         "C_Certificados", "C_Operaciones_Certificado", kCamposCertificado},
        [this]() -> data::Recordset& {
            data::Recordset& cert = core::Reejecutar(program_, "C_Certificados");
            // Without a readable number the filter uses -1, a value the digits-only box cannot
            // produce, so that no certificate typed here is matched by accident.
            cert.SetFilter("Nro_Certificado = ?", {data::Value(Numero().value_or(-1))});
            return cert;
        });
}

// ---- Payment slip ----

bool Frm_abm_Certificados::Datos_Boleta_Completos() {
    // Reports only the first item missing. Grabar does not store these data with the certificate,
    // so when one for an unregistered plate is opened again, they must be typed again before it
    // can be printed.
    const char* falta = nullptr;
    if (Lbl_marca.Caption() == kMarcaVacia) {
        falta = "Debe elegir Marca y modelo, No podrá imprimir";
    } else if (En_Blanco(TxtModanio)) {
        falta = "Debe ingresar Modelo Año, No podrá imprimir";
    } else if (TxtCoddoc.Text().empty()) {
        falta = "Debe Elegir o ingresar un tipo de documento, No podrá imprimir";
    } else if (En_Blanco(txtNroDoc)) {
        falta = "Debe ingresar nro de documento, No podrá imprimir";
    } else if (En_Blanco(Txt_Contribuyente)) {
        falta = "Debe ingresar el nombre del contribuyente, No podrá imprimir";
    }
    if (falta != nullptr) {
        MsgBox(falta, MsgBoxStyle::Critical, "Error");
        return false;
    }
    return true;
}

// Runs both after a save and from the print button. The amounts come from the stored certificate,
// while the vehicle and owner data come from the screen.
void Frm_abm_Certificados::Imprimir_Boleta() {
    if (Chk_SinDeuda.Checked()) {
        MsgBox("El certificado no posee deuda, no se imprimirá boleta de Pago",
               MsgBoxStyle::Information);
        return;
    }
    if (!dominioNoRegistrado_.empty() && !Datos_Boleta_Completos()) {
        return;
    }
    const std::optional<std::int32_t> numero = Numero();
    if (!numero) {
        return;
    }
    core::Cursor_de_Espera espera(program_);
    data::Recordset& cert = core::Reejecutar(program_, "C_Certificados");
    cert.SetFilter("Nro_Certificado = ?", {data::Value(*numero)});
    if (cert.Eof()) {
        return;
    }
    // The slip prints the parts as the payment screen charges them, and their sum.
    const basic::Currency impuesto = Monto_al_Centavo(cert.Fields("Impuesto"));
    const basic::Currency interes = Monto_al_Centavo(cert.Fields("interes"));
    const basic::Currency total = impuesto + interes;
    // A negative interest larger than the tax leads here. A total of exactly zero still prints,
    // with its own wording from En_Letras_Certificado.
    if (total < basic::Currency(0)) {
        // The normal cursor is put back before the message, so the clerk does not answer it under
        // a wait cursor.
        core::Cursor_Normal(program_);
        MsgBox("El total del certificado es negativo, no se imprimirá boleta de Pago",
               MsgBoxStyle::Critical, "Error");
        return;
    }
    const data::Value agente = engine::Nro_Agente_Vehiculos(program_);
    // Emptying the table and adding the new row form one transaction: if the insert fails, the
    // deletion is undone too, and after success the table holds just this slip.
    engine::En_Transaccion(program_, [&] {
        program_.DataEnvironment1().OpenConnection().Execute("DELETE FROM tmp_certificado");
        data::Recordset& tmp = core::Reejecutar(program_, "C_Temp_Certificado");
        tmp.AddNew();
        tmp.Fields("Nro_Certificado").Set(cert.Fields("Nro_Certificado").Get());
        tmp.Fields("Cartel1").Set("AGENTE");
        // Mid counts from 1, so position 8 skips the 7 characters of "Marca: " and keeps the code
        // and name, as in "(12) NAME"; the model starts at 9 because its prefix is one character
        // longer.
        tmp.Fields("Marca").Set(basic::Mid(Lbl_marca.Caption(), 8));
        tmp.Fields("Modelo").Set(basic::Mid(Lbl_modelo.Caption(), 9));
        tmp.Fields("En_Letras").Set(En_Letras_Certificado(total));
        tmp.Fields("Nro_AgVe").Set(agente);
        tmp.Fields("CodDoc").Set(TxtCoddoc.Text());
        tmp.Fields("NroDoc").Set(txtNroDoc.Text());
        tmp.Fields("nombre").Set(Txt_Contribuyente.Text());
        tmp.Fields("modanio").Set(TxtModanio.Text());
        tmp.Fields("Impuesto").Set(impuesto);
        tmp.Fields("interes").Set(interes);
        tmp.Fields("Total").Set(total);
        tmp.Update();
    });
    // The query is run again after the transaction, so the report works from the row just written.
    core::Reejecutar(program_, "C_Temp_Certificado");
    core::Imprimir_Reporte(program_,
                           {.reporte = kReporteCertificado, .titulo = kTituloBoletaCertificado});
}

} // namespace collection
