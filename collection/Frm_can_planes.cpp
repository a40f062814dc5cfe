/*
 * Runs the cancellation of instalment plans, from lookup to printed payment slip. Resolution year,
 * resolution number and a kind code form the key: Cmd_Ir_Click checks them, finds the vehicle and
 * the plan row, and sets nuevo_, which later decides between adding and updating. Accepting runs
 * the controls, writes the row and its journal entry together, then prints from the stored row.
 * Several methods share the C_Can_planes recordset, so Buscar_Cancelacion has to position it
 * before the row is loaded or modified. The plate kept in dominioNoRegistrado_ marks a vehicle
 * outside the roll and opens the taxpayer boxes for typing.
 */
#include "collection/Frm_can_planes.h"

#include "collection/Comprobantes.h"
#include "collection/Registro_Fax.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Accion.h"
#include "core/Con_Cristal.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Multa.h"
#include "engine/Transaccion.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

#include <array>
#include <limits>

namespace collection {

namespace {

using forms::MsgBoxStyle;

// The kinds of cancellation, in the order of the list.
constexpr std::array<const char*, 3> kCodigos = {"999", "900", "901"};
// These run parallel to kCodigos: the list index of a name is the index of its code, so index 1 is
// both "Cancelación de Plan Caduco" and "900". Reordering one array alone would store the wrong
// kind.
constexpr std::array<const char*, 3> kNombres = {
    "Cancelación de Plan de Cuotas", "Cancelación de Plan Caduco", "Multa por Plan Caduco"};
constexpr const char* kMultaPlanCaduco = "901";
// Cuota_Rango_Abandonada lowers larger instalment numbers to this value instead of refusing them.
constexpr int kMayorCuota = 60;
// Lowest year accepted for the cancelled range, tested after two-digit years have been completed.
constexpr int kPrimerAnio = 1900;

// The position of a kind code in the list; -1 for anything else.
int Posicion_Codigo(const std::string& codigo) {
    for (std::size_t i = 0; i < kCodigos.size(); ++i) {
        if (codigo == kCodigos[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Grabar pairs these names with its values by position, for the plan row and for the journal row
// alike. Adding, removing or moving a name therefore needs the same change in Grabar's list; the
// deletion is handed this list too.
const std::array<const char*, 16> kCamposPlan = {"Dominio",
                                                 "Resolanio",
                                                 "Resolnro",
                                                 "Cuota",
                                                 "Año1",
                                                 "Año2",
                                                 "Cuota1",
                                                 "Cuota2",
                                                 "Importe",
                                                 "Interes_Financiacion",
                                                 "Interes_fuera_termino",
                                                 "Fecha_vto",
                                                 "Fecha_Pago",
                                                 "CodDoc",
                                                 "NroDoc",
                                                 "nombre"};

} // namespace

// The order matters: titular_ is built over the document boxes before Conectar_Eventos installs
// the handlers, because TxtCoddoc_LostFocus dereferences it without a check.
Frm_can_planes::Frm_can_planes(core::Program& program)
    : Form(program.Host(), "Frm_can_planes", "Cancelación de Planes"), program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();
    titular_.emplace(program_,
                     registry::Parametros_Titular{TxtCoddoc, DCbo_Documentos, Txt_Cuit, Txt_Nombre,
                                                  registry::Tipo_Invalido::Avisar});
    Conectar_Eventos();
}

// Lays out the form in its lookup state: the taxpayer and cancellation frames start hidden, and
// Mostrar_Pantalla reveals them once a lookup succeeds.
void Frm_can_planes::Disponer() {
    Fra_ir_a_dominio.SetBorder(false);
    Fra_ir_a_dominio.Place(0, 0, 1, 2);
    Label1.SetCaption("Ingrese Dominio (Nuevo o viejo):");
    Label1.SetFontBold(true);
    Label1.Place(0, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1).SetWidthChars(10);
    Label3.SetCaption("Resol. Nro:");
    Label3.Place(1, 0);
    txtResolNro.SetMaxLength(5);
    // Zero is only a placeholder: Cmd_Ir_Click refuses it, so a real number must be typed before
    // continuing.
    txtResolNro.SetText("0");
    txtResolNro.Place(1, 1).SetWidthChars(8);
    Label4.SetCaption("Resol. Anio:");
    Label4.Place(1, 2);
    txtResolAnio.SetMaxLength(4);
    txtResolAnio.Place(1, 3).SetWidthChars(6);
    Cbo_plan.SetStyle(forms::ComboStyle::DropdownList);
    // Items are added in array order because Cbo_plan_Click and txtCuota_LostFocus translate
    // between list index and code by position.
    for (const char* nombre : kNombres) {
        Cbo_plan.AddItem(nombre);
    }
    Cbo_plan.Place(2, 0, 1, 2).SetWidthChars(30);
    Label8.SetCaption("-> Cuota:");
    Label8.Place(2, 2);
    txtCuota.SetMaxLength(3);
    txtCuota.Place(2, 3).SetWidthChars(5);
    Cmd_Ir.SetCaption("Continuar >>");
    Cmd_Ir.Place(3, 3);

    Lbl_Dominio_no_Reg.SetAlignment(forms::Alignment::Center);
    Lbl_Dominio_no_Reg.SetFontBold(true);
    Lbl_Dominio_no_Reg.Place(1, 0, 1, 2).SetWidthChars(70);

    Fra_documento.SetCaption("Contribuyente");
    Fra_documento.SetVisible(false);
    Fra_documento.Place(2, 0, 1, 2);
    Label9.SetCaption("Tipo Doc.:");
    Label9.Place(0, 0);
    DCbo_Documentos.Place(0, 1).SetWidthChars(24);
    Label10.SetCaption("o cód.:");
    Label10.Place(0, 2);
    TxtCoddoc.SetMaxLength(2);
    TxtCoddoc.Place(0, 3).SetWidthChars(4);
    Label11.SetCaption("Nº:");
    Label11.Place(1, 0);
    Txt_Cuit.SetText("0");
    Txt_Cuit.Place(1, 1).SetWidthChars(12);
    Label12.SetCaption("Nombre y Ap.:");
    Label12.Place(2, 0);
    Txt_Nombre.SetMaxLength(40);
    Txt_Nombre.Place(2, 1, 1, 3).SetWidthChars(40);

    Fra_Abm.SetCaption("Cancelación");
    Fra_Abm.SetVisible(false);
    Fra_Abm.SetEnabled(false);
    Fra_Abm.Place(3, 0, 1, 2);
    Label13.SetCaption("Importe:");
    Label13.Place(0, 0);
    txtImporte.SetText("0");
    txtImporte.SetAlignment(forms::Alignment::Right);
    txtImporte.Place(0, 1).SetWidthChars(12);
    Label14.SetCaption("Fecha Vto:");
    Label14.Place(0, 2);
    // The check box lets a date be absent, which is why Controles_Grabacion tests that there is a
    // value before comparing it.
    DTP_fechavto.SetCheckBox(true);
    DTP_fechavto.Place(0, 3);
    Label15.SetCaption("Fecha Pago:");
    Label15.Place(1, 2);
    DTP_FechaPago.SetCheckBox(true);
    DTP_FechaPago.Place(1, 3);
    Fra_importes.SetBorder(false);
    Fra_importes.Place(1, 0, 2, 2);
    Label16.SetCaption("Interes Financiación:");
    Label16.Place(0, 0);
    txtInteres_Financiacion.SetText("0");
    txtInteres_Financiacion.SetAlignment(forms::Alignment::Right);
    txtInteres_Financiacion.Place(0, 1).SetWidthChars(12);
    Label17.SetCaption("Interés Fuera de Término:");
    Label17.Place(1, 0);
    txtInteres_Fuera_Termino.SetText("0");
    txtInteres_Fuera_Termino.SetAlignment(forms::Alignment::Right);
    txtInteres_Fuera_Termino.Place(1, 1).SetWidthChars(12);
    Label18.SetCaption("Cancelan desde Cuota:");
    Label18.Place(3, 0);
    TxtCuota1.SetMaxLength(2);
    TxtCuota1.SetText("0");
    TxtCuota1.Place(3, 1).SetWidthChars(4);
    Label19.SetCaption("Año:");
    Label19.Place(3, 2);
    TxtAnio1.SetMaxLength(4);
    TxtAnio1.SetText("0");
    TxtAnio1.Place(3, 3).SetWidthChars(6);
    Label20.SetCaption("Cuota:");
    Label20.Place(4, 0);
    TxtCuota2.SetMaxLength(2);
    TxtCuota2.SetText("0");
    TxtCuota2.Place(4, 1).SetWidthChars(4);
    Label21.SetCaption("Año:");
    Label21.Place(4, 2);
    TxtAnio2.SetMaxLength(4);
    TxtAnio2.SetText("0");
    TxtAnio2.Place(4, 3).SetWidthChars(6);

    botones_.Disponer();
}

// Attaches the input filters and the rules that run when a box loses focus. These rules complete
// or correct single boxes; the checks that decide whether a lookup or a save may go on are made
// again in Cmd_Ir_Click and Controles_Grabacion.
void Frm_can_planes::Conectar_Eventos() {
    registry::Filtro_Mayusculas(txtDominio);
    for (forms::TextBox* caja : {&txtResolNro, &txtResolAnio, &txtCuota, &TxtCoddoc, &Txt_Cuit,
                                 &TxtCuota1, &TxtAnio1, &TxtCuota2, &TxtAnio2}) {
        registry::Filtro_Solo_Digitos(*caja);
    }
    for (forms::TextBox* caja :
         {&txtImporte, &txtInteres_Financiacion, &txtInteres_Fuera_Termino}) {
        registry::Filtro_Decimal(*caja);
        Seleccionar_al_Entrar(*caja);
        Regla_Monto(*this, *caja, false);
    }
    Seleccionar_al_Entrar(txtCuota);
    // A resolution year left blank is taken as the current year, unlike the years of the cancelled
    // range, which have their own rule in Anio_Rango_Abandonado.
    registry::Regla_Anio(program_, txtResolAnio, {.vacioEsAnioActual = true});
    txtResolNro.LostFocus = [this] {
        if (En_Blanco(txtResolNro)) {
            txtResolNro.SetText("0");
        }
    };
    TxtAnio1.LostFocus = [this] { Anio_Rango_Abandonado(TxtAnio1); };
    TxtAnio2.LostFocus = [this] { Anio_Rango_Abandonado(TxtAnio2); };
    TxtCuota1.LostFocus = [this] { Cuota_Rango_Abandonada(TxtCuota1); };
    TxtCuota2.LostFocus = [this] { Cuota_Rango_Abandonada(TxtCuota2); };
    txtCuota.LostFocus = [this] { txtCuota_LostFocus(); };
    Cbo_plan.Click = [this] { Cbo_plan_Click(); };
    TxtCoddoc.LostFocus = [this] { TxtCoddoc_LostFocus(); };
    Txt_Cuit.LostFocus = [this] { Txt_Cuit_LostFocus(); };

    // Enter in any box of the plate and resolution looks the cancellation up.
    Cmd_Ir.SetRunsOnEnter(true);
    Cmd_Ir.Click = [this] { Cmd_Ir_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Modificar.Click = [this] { Cmd_Modificar_Click(); };
    Cmd_Imprimir.Click = [this] { Imprimir_Boleta(); };
    Cmd_Eliminar.Click = [this] { Cmd_Eliminar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_can_planes::Form_Load() {
    // Uses the same Fecha_Hoy as the date checks at saving, so the proposed year and those checks
    // share one notion of today.
    txtResolAnio.SetText(std::to_string(basic::Year(core::Fecha_Hoy(program_))));
}

// Normalised plate, trimmed and in capitals, for searching, comparing and storing. The captions
// and the slip use the text as typed instead.
std::string Frm_can_planes::Dominio() const {
    return basic::UCase(basic::Trim(txtDominio.Text()));
}

// Year, number and kind, in the order of the placeholders in Buscar_Cancelacion; Imprimir_Boleta
// also reads them by index. A box that holds no number gives -1, so the filter still receives
// three values.
std::vector<data::Value> Frm_can_planes::Clave() const {
    return {data::Value(static_cast<long long>(Entero(txtResolAnio).value_or(-1))),
            data::Value(static_cast<long long>(Entero(txtResolNro).value_or(-1))),
            data::Value(static_cast<long long>(Entero(txtCuota).value_or(-1)))};
}

// Runs the query again before filtering, so rows changed since the last lookup are seen. The
// filter stays on the shared recordset: Cargar_Cancelacion and Grabar fetch it by name and work on
// the row found here. The plate is not part of the key.
data::Recordset& Frm_can_planes::Buscar_Cancelacion() {
    data::Recordset& rs = core::Reejecutar(program_, "C_Can_planes");
    rs.SetFilter("Resolanio = ? and Resolnro = ? and Cuota = ?", Clave());
    return rs;
}

// ---- Lookup ----

bool Frm_can_planes::Cancelacion_Libre(std::int32_t comprobante, std::int16_t cuota) {
    const std::vector<data::Value> deLaCuota{data::Value(cuota)};
    data::Recordset& pagos = Pagos_del_Comprobante(program_, comprobante);
    pagos.SetFilter("NroComprobante = ? and Cuota = ?", {data::Value(comprobante), cuota});
    if (!pagos.Eof()) {
        MsgBox("Se ha encontrado un Pago para la Cancelación de Planes que ha ingresado",
               MsgBoxStyle::Critical, "Error");
        return false;
    }
    data::Recordset& declarados = Declarados_del_Comprobante(program_, comprobante);
    declarados.SetFilter("Cuota = ?", deLaCuota);
    if (!declarados.Eof()) {
        MsgBox("Se ha encontrado la Cancelación de Planes ingresada como declarada en una DDJJ",
               MsgBoxStyle::Critical, "Error");
        return false;
    }
    data::Recordset& respuestas = Respuestas_del_Comprobante(program_, comprobante);
    respuestas.SetFilter("Cuota = ?", deLaCuota);
    if (!respuestas.Eof()) {
        MsgBox("Se ha encontrado la la Cancelación de Planes ingresada como respondida en un "
               "Remito",
               MsgBoxStyle::Critical, "Error");
        return false;
    }
    return true;
}

void Frm_can_planes::Buscar_Vehiculo(const std::string& dominio) {
    Lbl_Dominio_no_Reg.SetCaption("");
    // Cleared first because a plate kept from an earlier attempt would make a registered vehicle
    // look unregistered. An empty string means registered; Cargar_Contribuyente and
    // Cmd_Modificar_Click rely on that.
    dominioNoRegistrado_.clear();
    // The qualification is needed: inside the class, the plain name would find this member and not
    // the function of the namespace.
    if (collection::Buscar_Vehiculo(program_, dominio)) {
        Lbl_Dominio_no_Reg.SetCaption("Dominio: " + txtDominio.Text());
    } else {
        dominioNoRegistrado_ = txtDominio.Text();
        Lbl_Dominio_no_Reg.SetCaption("Dominio: " + txtDominio.Text() +
                                      " no Registrado, Debe cargar los datos del Contribuyente");
    }
}

// Validates from cheap to costly: plate form, year, number and kind are checked on the text, then
// the collection records are searched, and only then the vehicle and the plan. The screen changes
// to its editing state in the last step, so each early return leaves the lookup frame enabled.
void Frm_can_planes::Cmd_Ir_Click() {
    if (core::Tipo_Dominio(txtDominio.Text()) == 0) {
        MsgBox("El dominio ingresado no tiene la forma adecuada", MsgBoxStyle::Critical, "Error");
        txtDominio.SetFocus();
        return;
    }
    const std::optional<std::int64_t> anio = Entero(txtResolAnio);
    if (!anio || *anio == 0) {
        MsgBox("El Año de Resolución es incorrecto", MsgBoxStyle::Critical, "Error");
        return;
    }
    const std::optional<std::int64_t> nro = Entero(txtResolNro);
    // The voucher number is derived from the resolution year and number, and only when the number
    // could be read. A missing result is refused with the same message as a zero resolution
    // number.
    const std::optional<std::int32_t> comprobante =
        nro ? Comprobante_Cancelacion_Plan(*anio, *nro) : std::nullopt;
    if (!nro || *nro == 0 || !comprobante) {
        MsgBox("El Nº de Resolución es incorrecto", MsgBoxStyle::Critical, "Error");
        return;
    }
    if (Posicion_Codigo(basic::Trim(txtCuota.Text())) < 0) {
        MsgBox("La cuota es incorrecta", MsgBoxStyle::Critical, "Error");
        return;
    }
    // The check above admits only 999, 900 and 901, so the value is present and fits in 16 bits.
    const auto cuota = static_cast<std::int16_t>(*Entero(txtCuota));
    if (!Cancelacion_Libre(*comprobante, cuota)) {
        return;
    }
    Buscar_Vehiculo(Dominio());

    data::Recordset& plan = Buscar_Cancelacion();
    if (!plan.Eof()) {
        // The search key has no plate, so one resolution and kind may turn up under another
        // vehicle. Both sides are trimmed and put in capitals, so "abc123 " and "ABC123" count as
        // the same plate.
        if (basic::UCase(basic::Trim(plan.Fields("Dominio").AsText())) != Dominio()) {
            MsgBox("Se encontró la Cancelación de Planes ingresada como cargada para otro dominio",
                   MsgBoxStyle::Critical, "ERROR");
            return;
        }
        nuevo_ = false;
        Cargar_Cancelacion();
    } else {
        nuevo_ = true;
        const forms::MsgBoxResult respuesta = MsgBox(
            "La Cancelación de planes ingresada no se encuentra registrada. ¿Desea cargarla?",
            MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
            "Confirmar alta de Cancelación de planes ");
        if (respuesta != forms::MsgBoxResult::Yes) {
            return;
        }
        // Emptied rather than set to 0, so that Controles_Grabacion refuses interest boxes nobody
        // filled in. For a fine, Mostrar_Pantalla puts 0 in both afterwards.
        for (forms::TextBox* caja :
             {&TxtCuota1, &TxtCuota2, &TxtAnio1, &TxtAnio2, &txtImporte, &txtInteres_Financiacion,
              &txtInteres_Fuera_Termino, &TxtCoddoc, &Txt_Cuit}) {
            caja->SetText("");
        }
        const basic::Date hoy = core::Fecha_Hoy(program_);
        DTP_fechavto.SetValue(hoy);
        DTP_FechaPago.SetValue(hoy);
    }
    // Runs after the row has been loaded or the boxes emptied, since for a registered vehicle it
    // writes the roll's owner over them.
    Cargar_Contribuyente();
    Mostrar_Pantalla();
}

// Copies the row found by Buscar_Cancelacion into the boxes. It does no search of its own, so it
// may only run while that recordset stands on a row.
void Frm_can_planes::Cargar_Cancelacion() {
    data::Recordset& plan = program_.DataEnvironment1().rs("C_Can_planes");
    TxtAnio1.SetText(plan.Fields("Año1").AsText());
    TxtAnio2.SetText(plan.Fields("Año2").AsText());
    TxtCuota1.SetText(plan.Fields("Cuota1").AsText());
    TxtCuota2.SetText(plan.Fields("Cuota2").AsText());
    txtImporte.SetText(Texto_Monto(plan.Fields("Importe")));
    txtInteres_Financiacion.SetText(Texto_Monto(plan.Fields("Interes_Financiacion")));
    txtInteres_Fuera_Termino.SetText(Texto_Monto(plan.Fields("Interes_fuera_termino")));
    for (auto [campo, fecha] :
         {std::pair{"Fecha_vto", &DTP_fechavto}, std::pair{"Fecha_Pago", &DTP_FechaPago}}) {
        // A null date is skipped, which leaves the picker with the value it already had.
        if (!plan.Fields(campo).IsNull()) {
            fecha->SetValue(plan.Fields(campo).AsDate());
        }
    }
    TxtCoddoc.SetText(plan.Fields("CodDoc").AsText());
    Txt_Cuit.SetText(plan.Fields("NroDoc").AsText());
}

void Frm_can_planes::Cargar_Contribuyente() {
    if (!dominioNoRegistrado_.empty()) {
        MsgBox("Debido a que el Dominio ingresado no está registrado, deberá cargar los datos "
               "del contribuyente necesarios en la impresión",
               MsgBoxStyle::Information, "Dominio no Registrado");
        Fra_documento.SetEnabled(true);
        return;
    }
    // The roll's owner of the vehicle, also over the document stored with the cancellation.
    Mostrar_Titular_del_Vehiculo(program_, TxtCoddoc, DCbo_Documentos, Txt_Cuit, Txt_Nombre);
    // The owner comes from the roll, so the boxes are closed to typing; Cmd_Modificar_Click keeps
    // them closed for a registered vehicle.
    Fra_documento.SetEnabled(false);
}

// Moves the form from lookup to the certificate's data. The lookup frame is disabled here, and
// botones_ chooses the buttons according to nuevo_.
void Frm_can_planes::Mostrar_Pantalla() {
    Fra_documento.SetVisible(true);
    Fra_ir_a_dominio.SetEnabled(false);
    botones_.Mostrar(nuevo_);
    // A fine carries no interest, so the two boxes are hidden. They still need "0", because
    // Controles_Grabacion refuses empty ones and the user could no longer reach them; this must
    // therefore come after Cmd_Ir_Click has emptied the boxes.
    if (basic::Trim(txtCuota.Text()) == kMultaPlanCaduco) {
        Fra_importes.SetVisible(false);
        txtInteres_Financiacion.SetText("0");
        txtInteres_Fuera_Termino.SetText("0");
    }
}

// ---- Field rules ----

void Frm_can_planes::Cbo_plan_Click() {
    const int i = Cbo_plan.ListIndex();
    // With nothing selected the index is negative, and the typed code is then left alone.
    if (i >= 0 && i < static_cast<int>(kCodigos.size())) {
        txtCuota.SetText(kCodigos[static_cast<std::size_t>(i)]);
    }
}

// Keeps the list in step with the typed code: "901" selects index 2, an empty box clears the
// selection, and any other text is refused. The list's text also ends the title of the slip.
void Frm_can_planes::txtCuota_LostFocus() {
    const std::string codigo = basic::Trim(txtCuota.Text());
    if (codigo.empty()) {
        txtCuota.SetText("");
        Cbo_plan.SetListIndex(-1);
        return;
    }
    const int posicion = Posicion_Codigo(codigo);
    if (posicion < 0) {
        MsgBox("el Nro de cuota debe ser 999, 900 o 901", MsgBoxStyle::Critical, "error");
        registry::Volver_a_la_Caja(txtCuota);
        return;
    }
    Cbo_plan.SetListIndex(posicion);
}

// Completes short years with a pivot at 20: 5 becomes 2005, 19 becomes 2019, 20 becomes 1920 and
// 99 becomes 1999. A blank box counts as 0 and so becomes 2000. Results below 1900, such as 150,
// or above 32767 are refused, and text that holds no number fails the same test through -1.
void Frm_can_planes::Anio_Rango_Abandonado(forms::TextBox& caja) {
    if (En_Blanco(caja)) {
        caja.SetText("0");
    }
    const std::optional<std::int64_t> anio = Entero(caja);
    std::int64_t completo = anio.value_or(-1);
    if (completo >= 0 && completo <= 19) {
        completo += 2000;
    } else if (completo >= 20 && completo <= 99) {
        completo += 1900;
    }
    if (completo < kPrimerAnio || completo > std::numeric_limits<std::int16_t>::max()) {
        MsgBox(registry::kAnioIncorrecto, MsgBoxStyle::Critical, "error");
        registry::Volver_a_la_Caja(caja);
        return;
    }
    caja.SetText(std::to_string(completo));
}

void Frm_can_planes::Cuota_Rango_Abandonada(forms::TextBox& caja) {
    if (En_Blanco(caja)) {
        caja.SetText("0");
    }
    // Too large a number is corrected silently: 75 becomes 60, while 0 and 60 stay as they are.
    if (Entero(caja).value_or(0) > kMayorCuota) {
        caja.SetText(std::to_string(kMayorCuota));
    }
}

void Frm_can_planes::TxtCoddoc_LostFocus() {
    if (!TxtCoddoc.Text().empty()) {
        titular_->Codigo_Abandonado();
    }
}

// Checks the number against its type, then looks for a known taxpayer to supply the name. A failed
// CUIT check returns before the search, leaving the name and its enabled state untouched.
void Frm_can_planes::Txt_Cuit_LostFocus() {
    if (En_Blanco(Txt_Cuit)) {
        Txt_Cuit.SetText("0");
    }
    const std::string codigo = basic::Trim(TxtCoddoc.Text());
    const std::string numero = Txt_Cuit.Text();
    // These codes are CUIT prefixes, so code and number are joined and validated as one CUIT.
    // Under any other code the number goes straight to the search.
    if (codigo == "20" || codigo == "23" || codigo == "27" || codigo == "30" || codigo == "33") {
        const std::string cuit = registry::Titular_por_Documento::Armar_CUIT(codigo, numero);
        if (!core::Validar_CUIT(program_, cuit)) {
            MsgBox(registry::kCuitIncorrecto, MsgBoxStyle::Critical, "ERROR");
            Txt_Cuit.SetFocus();
            return;
        }
    }
    const std::string tipo = DCbo_Documentos.BoundText();
    if (numero.empty() || tipo.empty()) {
        return;
    }
    const std::optional<std::int64_t> nro = Entero(Txt_Cuit);
    bool encontrado = false;
    // The query is limited to 32-bit numbers. For example, 3000000000 exceeds 2147483647, so it is
    // treated as not found and the name is left open for typing.
    if (nro && *nro <= std::numeric_limits<std::int32_t>::max()) {
        data::Recordset& rs = core::Reejecutar(program_, "C_Contrib2");
        rs.SetFilter("CodDoc = ? and NroDoc = ?",
                     {data::Value(tipo), data::Value(static_cast<long long>(*nro))});
        if (!rs.Eof()) {
            encontrado = true;
            MsgBox("Los datos Tipo y Nº de Documento ingresados pertenecen a un Contribuyente "
                   "registrado, Se recuperará el Nombre",
                   MsgBoxStyle::Information, "Contribuyete Conocido");
            Txt_Nombre.SetText(rs.Fields("nombre").AsText());
            // The name of a known taxpayer is locked; the branch below unlocks it when a later
            // number is not found.
            Txt_Nombre.SetEnabled(false);
        }
    }
    if (!encontrado) {
        Txt_Nombre.SetEnabled(true);
    }
}

// ---- Save ----

bool Frm_can_planes::Controles_Grabacion() {
    // Returns false so that a rule can report and fail in one statement; rules that also move the
    // focus call it first and return by themselves.
    auto rechazar = [this](const char* texto, const char* titulo = "error") {
        MsgBox(texto, MsgBoxStyle::Critical, titulo);
        return false;
    };
    const std::string cuota = basic::Trim(txtCuota.Text());
    if (cuota == "0") {
        rechazar("Debe el nro de cuota");
        txtCuota.SetFocus();
        return false;
    }
    if (Posicion_Codigo(cuota) < 0) {
        rechazar("El nro de cuota Debe ser 999 (Cancelación de Planes), 900 (Plan Caduco) o 901 "
                 "(Multa x Plan Caduco)");
        txtCuota.SetFocus();
        return false;
    }
    if (txtResolAnio.Text().empty()) {
        return rechazar("Debe completar el campo Resol. año ");
    }
    if (txtResolNro.Text().empty()) {
        return rechazar("Debe completar el Campo Resol. Nro.");
    }
    if (txtInteres_Fuera_Termino.Text().empty()) {
        return rechazar("Debe completar el Interes F. de Term.");
    }
    if (txtInteres_Financiacion.Text().empty()) {
        return rechazar("Debe completar el Interes Financianción");
    }
    const basic::Date hoy = core::Fecha_Hoy(program_);
    // The missing value is tested first because dereferencing an empty date would be undefined.
    // Today itself is accepted.
    if (!DTP_fechavto.Value() || *DTP_fechavto.Value() < hoy) {
        return rechazar("Debe ingresar una fecha mayor o igual a la fecha actual. Debe dejar la "
                        "tilde marcada");
    }
    if (!DTP_FechaPago.Value() || *DTP_FechaPago.Value() < hoy) {
        return rechazar("Debe ingresar una fecha mayor o igual a la fecha actual y menor a la "
                        "fecha del vencimiento. Debe dejar la tilde marcada");
    }
    // The document must fit the owner register's numbers (a 32-bit number, a 16-bit code).
    const std::optional<std::int64_t> nroDoc = Entero(Txt_Cuit);
    const std::optional<std::int64_t> codDoc = Entero(TxtCoddoc);
    if (Txt_Nombre.Text().empty() || !nroDoc || !codDoc ||
        *nroDoc > std::numeric_limits<std::int32_t>::max() ||
        *codDoc > std::numeric_limits<std::int16_t>::max()) {
        return rechazar("Debe ingresar los datos del contribuyente");
    }
    for (forms::TextBox* caja :
         {&txtImporte, &txtInteres_Financiacion, &txtInteres_Fuera_Termino}) {
        if (!Monto_de(*caja, false)) {
            rechazar(kMontoInvalido, "Error");
            registry::Volver_a_la_Caja(*caja);
            return false;
        }
    }
    return true;
}

// The outcome of the controls is held while the date confirmations and the zero filling run; only
// afterwards does a failed control stop the save. Once saved, the slip is printed and the buttons
// return to consultation.
void Frm_can_planes::Cmd_Aceptar_Click() {
    const bool correcto = Controles_Grabacion();
    if (!Fecha_Confirmada(*this, program_, DTP_FechaPago,
                          "Ha dejado como fecha de Pago la fecha actual. ¿es esto correcto?") ||
        !Fecha_Confirmada(*this, program_, DTP_fechavto,
                          "Ha dejado como fecha de Vencimiento la fecha actual. "
                          "¿es esto correcto?")) {
        return;
    }
    for (forms::TextBox* caja : {&TxtCuota1, &TxtCuota2, &TxtAnio1, &TxtAnio2}) {
        if (caja->Text().empty()) {
            caja->SetText("0");
        }
    }
    if (!correcto) {
        return;
    }
    // Searching again serves two ends: it notices that the row has gone since it was loaded, and
    // it puts the shared recordset on the row that Grabar will overwrite. A new cancellation skips
    // this, as Grabar adds its row.
    if (!nuevo_ && Buscar_Cancelacion().Eof()) {
        MsgBox("error al modificar Cancelación de Planes.", MsgBoxStyle::Critical);
        return;
    }
    Grabar();
    Imprimir_Boleta();
    botones_.Consulta();
}

void Frm_can_planes::Grabar() {
    // The moment of the clerk's action, stamped with its rows in one commit.
    core::Accion accion(program_);
    const basic::Date fecha = accion.Fecha();
    const basic::Date hora = accion.Hora();
    const bool multa = basic::Trim(txtCuota.Text()) == kMultaPlanCaduco;
    // One value for each name in kCamposPlan, in the same order. They are gathered once, before
    // the write, so plan and journal receive identical data.
    const std::vector<data::Value> valores = {
        data::Value(Dominio()),
        data::Value(static_cast<long long>(*Entero(txtResolAnio))),
        data::Value(static_cast<long long>(*Entero(txtResolNro))),
        data::Value(static_cast<long long>(*Entero(txtCuota))),
        data::Value(static_cast<long long>(Entero(TxtAnio1).value_or(0))),
        data::Value(static_cast<long long>(Entero(TxtAnio2).value_or(0))),
        data::Value(static_cast<long long>(Entero(TxtCuota1).value_or(0))),
        data::Value(static_cast<long long>(Entero(TxtCuota2).value_or(0))),
        data::Value(*Monto_de(txtImporte, false)),
        data::Value(multa ? basic::Currency(0) : *Monto_de(txtInteres_Financiacion, false)),
        data::Value(multa ? basic::Currency(0) : *Monto_de(txtInteres_Fuera_Termino, false)),
        data::Value(*DTP_fechavto.Value()),
        data::Value(*DTP_FechaPago.Value()),
        data::Value(static_cast<long long>(*Entero(TxtCoddoc))),
        data::Value(static_cast<long long>(*Entero(Txt_Cuit))),
        data::Value(Txt_Nombre.Text())};
    accion.Grabar([&] {
        data::Recordset& plan = program_.DataEnvironment1().rs("C_Can_planes");
        // Without AddNew the values go to the current row, which Cmd_Aceptar_Click has just
        // located.
        if (nuevo_) {
            plan.AddNew();
        }
        for (std::size_t i = 0; i < kCamposPlan.size(); ++i) {
            plan.Fields(kCamposPlan[i]).Set(valores[i]);
        }
        plan.Update();
        data::Recordset& log =
            Nueva_Operacion(program_, "C_Operaciones_CanPlanes", nuevo_ ? "A" : "M", fecha, hora);
        for (std::size_t i = 0; i < kCamposPlan.size(); ++i) {
            log.Fields(kCamposPlan[i]).Set(valores[i]);
        }
        log.Update();
    });
}

void Frm_can_planes::Cmd_Modificar_Click() {
    Fra_documento.SetEnabled(!dominioNoRegistrado_.empty());
    botones_.Modificar();
    // After a new cancellation is saved nuevo_ is still true. Clearing it makes the next save
    // update that row and journal "M" instead of adding a second one.
    nuevo_ = false;
}

void Frm_can_planes::Cmd_Cancelar_Click() {
    // A cancellation being entered has no stored row to go back to, so the form closes; otherwise
    // it returns to consultation.
    if (nuevo_) {
        Unload();
        return;
    }
    botones_.Consulta();
}

void Frm_can_planes::Cmd_Eliminar_Click() {
    Eliminar_Registrado(*this, program_,
                        {"¿Realmente desea eliminar la Cancelación de Planes?",
                         "no se ha podido eliminar La Cancelacion de planes", "C_Can_planes",
                         "C_Operaciones_CanPlanes", kCamposPlan},
                        [this]() -> data::Recordset& { return Buscar_Cancelacion(); });
}

// ---- Payment slip ----

void Frm_can_planes::Imprimir_Boleta() {
    core::Cursor_de_Espera espera(program_);
    data::Recordset& plan = Buscar_Cancelacion();
    if (plan.RecordCount() != 1) {
        // The normal cursor comes back before the message, which would otherwise wait for an
        // answer under the wait cursor.
        core::Cursor_Normal(program_);
        MsgBox("No Se encontró la Cancelación de Planes al imprimir", MsgBoxStyle::Critical,
               "ERROR");
        return;
    }
    // The slip prints the parts as the payment screen charges them, and their sum.
    const basic::Currency importe = Monto_al_Centavo(plan.Fields("Importe"));
    const basic::Currency financiacion = Monto_al_Centavo(plan.Fields("Interes_Financiacion"));
    const basic::Currency fueraTermino = Monto_al_Centavo(plan.Fields("Interes_fuera_termino"));
    // Adding the converted parts makes the total agree with the lines printed above it: 1000.00,
    // 50.25 and 10.50 give 1060.75.
    const basic::Currency total = importe + financiacion + fueraTermino;
    const std::vector<data::Value> clave = Clave();
    engine::En_Transaccion(program_, [&] {
        // The work table is emptied in the same transaction that adds the new row, so a failure in
        // between does not leave it half replaced.
        program_.DataEnvironment1().OpenConnection().Execute("DELETE FROM Tmp_CanPlanes");
        data::Recordset& tmp = core::Reejecutar(program_, "C_Temp_Can_planes");
        tmp.AddNew();
        tmp.Fields("Dominio").Set(txtDominio.Text());
        tmp.Fields("Cartel1").Set("CONTRIBUYENTE");
        tmp.Fields("Resolanio").Set(clave[0]);
        tmp.Fields("Resolnro").Set(clave[1]);
        tmp.Fields("Cuota").Set(clave[2]);
        tmp.Fields("En_Letras").Set(engine::Importe_en_Letras(total));
        tmp.Fields("Importe").Set(importe);
        tmp.Fields("Interes_Financiacion").Set(financiacion);
        tmp.Fields("Interes_fuera_termino").Set(fueraTermino);
        tmp.Fields("Total").Set(total);
        tmp.Update();
    });
    // Runs the query again once the transaction has ended, so that it reflects the row just
    // written before the report is launched.
    core::Reejecutar(program_, "C_Temp_Can_planes");
    core::Imprimir_Reporte(program_, {.reporte = kReporteCancelacion,
                                      .titulo = kTituloBoletaCancelacion + Cbo_plan.Text()});
}

} // namespace collection
