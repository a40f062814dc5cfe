/*
 * Carries a slip from the clerk's data through the calculation to storage and printing.
 * Cargar_Tasa keeps the chosen fee type in tipo_, which both the calculation and the storing read,
 * while the make and model chooser answers through the program's globals. The form has two states:
 * habilitar, reached after a successful calculation, offers Aceptar and Cancelar in place of
 * Salir, and deshabilitar takes them away when data behind the total change. Acceptance runs
 * Verificar_Aceptacion, then Grabar_Boleta in one transaction, then the printing by slip number.
 * The total stored is the text of its box, so it is checked again there.
 */
#include "fees/Frm_Tasas_Pagos.h"

#include "core/Accion.h"
#include "core/Con_Cristal.h"
#include "core/Listas.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "fees/Boleta_Tasa.h"
#include "fees/Montos_en_Letras.h"
#include "fees/Semana_Tasa.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Frm_MarMod.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Sellos.h"

#include <algorithm>
#include <array>

namespace fees {

namespace {

using basic::Currency;
using forms::MsgBoxStyle;

// The stored description is cut to this length; the query form's column is one character wider.
constexpr int kLargoDesMarMod = 30;
// Put into the model year box on loading, so that the year passes its checks before the clerk
// touches it.
constexpr const char* kAnioInicial = "2005";

// The document types whose number is a CUIT, checked before a slip is stored.
bool Es_Tipo_CUIT(int tipo) {
    // Each of these codes is also the first two digits of the CUIT: Verificar_Documento writes the
    // code in front of the number to build the whole text.
    constexpr std::array<int, 6> tipos = {20, 23, 27, 30, 33, 34};
    return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end();
}

// A box's number as stored: a whole number, or Null when the box does not hold one.
data::Value Entero_o_Nulo(std::string_view texto) {
    const std::optional<std::int32_t> n = stamps::Leer_Entero(texto);
    return n ? data::Value(*n) : data::Value::Null();
}

} // namespace

Elegir_Marca_Modelo Chooser_del_Programa() {
    // The chooser returns nothing: its choice comes back in the MarMod_ globals, which
    // Cmd_elegir_MarMod_Click clears beforehand and reads afterwards. A replacement passed to the
    // constructor has to fill the same globals.
    return [](core::Program& p) { registry::Elegir_Marca_y_Modelo(p); };
}

Frm_Tasas_Pagos::Frm_Tasas_Pagos(core::Program& program, Elegir_Marca_Modelo elegir)
    : Form(program.Host(), "Frm_Tasas_Pagos", "Ingreso, Cálculo e Impresión de Tasas"),
      program_(program), elegir_(std::move(elegir)) {
    SetControlBox(false);
    SetResizable(false);
    // Layout comes before the handlers are connected, so values set there, such as the choice of
    // Opt_Elegir, cannot run an event handler of this form.
    Disponer();
    Conectar_Eventos();
}

// ---------------------------------------------------------------------------------------------
// Layout

void Frm_Tasas_Pagos::Disponer() {
    Disponer_Vehiculo();
    Disponer_Personas();

    Frame2.SetCaption("  Tasa a Pagar  ");
    Frame2.Place(10, 0, 1, 4);
    Txt_Total.Place(0, 0).SetWidthChars(16);
    Txt_Total.SetAlignment(forms::Alignment::Right);
    Txt_Total.SetFontSize(13.5);
    Cmd_Calcular_Tasa.SetCaption("<< Calcular Tasa");
    Cmd_Calcular_Tasa.Place(0, 1);
    Lbl_alicuota.SetCaption("Alicuota:");
    Lbl_alicuota.Place(0, 2);
    // The rate's label and box stay hidden. Cargar_Tasa still writes the rate there, but the
    // calculation takes it from tipo_, never from this text.
    Lbl_alicuota.SetVisible(false);
    Txt_alicuota.Place(0, 3).SetWidthChars(8);
    Txt_alicuota.SetEnabled(false);
    Txt_alicuota.SetVisible(false);

    txtDominio.Place(11, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.SetVisible(false);
    Fra_Aceptar_Cancelar.SetBorder(false);
    Fra_Aceptar_Cancelar.Place(11, 1, 1, 2);
    // Hidden until habilitar shows it, so a slip cannot be accepted before a calculation has
    // succeeded.
    Fra_Aceptar_Cancelar.SetVisible(false);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetCaption("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetCaption("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(11, 3);
}

void Frm_Tasas_Pagos::Disponer_Vehiculo() {
    Lbl_Acto.SetCaption("Acto:");
    Lbl_Acto.Place(0, 0);
    DbC_Tipos_Actos.Place(0, 1, 1, 3).SetWidthChars(40);
    DbC_Tipos_Actos.SetStyle(forms::ComboStyle::DropdownList);
    Lbl_ModAnio.SetCaption("Año Modelo:");
    Lbl_ModAnio.Place(1, 0);
    txtModAnio.Place(1, 1).SetWidthChars(6);
    txtModAnio.SetMaxLength(4);
    chk_Exento.SetCaption("Habitualista");
    chk_Exento.Place(1, 2);
    Txt_Exento.Place(2, 2).SetWidthChars(6);
    Txt_Exento.SetMaxLength(5);
    // Not open to typing: chk_Exento_Click writes the percentage, and the calculation reads it
    // from this box.
    Txt_Exento.SetEnabled(false);
    Txt_Exento.SetVisible(false);
    Label18.SetCaption("%");
    Label18.Place(2, 3);
    Label18.SetVisible(false);

    Opt_Elegir.SetCaption("Elegir Marca y Modelo");
    Opt_Elegir.Place(3, 0, 1, 2);
    Opt_Elegir.SetVisible(false);
    // Has to be chosen although it is hidden: Aspecto_Marca_Modelo shows the chooser's button
    // according to this value.
    Opt_Elegir.SetValue(true);
    Opt_Cargar.SetCaption("Cargar desde Informe enviado por Rentas");
    Opt_Cargar.Place(3, 2, 1, 2);
    Opt_Cargar.SetVisible(false);

    Lbl_Marca.SetCaption("Marca:");
    Lbl_Marca.Place(4, 0);
    txtCodMar.Place(4, 1).SetWidthChars(6);
    Txt_Desc_Marca.Place(4, 2).SetWidthChars(30);
    Lbl_Modelo.SetCaption("Modelo:");
    Lbl_Modelo.Place(5, 0);
    txtCodMod.Place(5, 1).SetWidthChars(6);
    Txt_Desc_Modelo.Place(5, 2).SetWidthChars(30);
    for (forms::TextBox* caja : {&txtCodMar, &Txt_Desc_Marca, &txtCodMod, &Txt_Desc_Modelo}) {
        caja->SetEnabled(false);
    }
    Cmd_elegir_MarMod.SetCaption("<< Elegir Marca y\r\nModelo...");
    Cmd_elegir_MarMod.SetToolTipText("Permite elegir la marca y el modelo");
    Cmd_elegir_MarMod.Place(4, 3, 2, 1);

    Lbl_Tasacion.SetCaption("Tasación D.G.R.:");
    Lbl_Tasacion.Place(6, 0);
    Txt_Tasacion.Place(6, 1, 1, 2).SetWidthChars(16);
    Txt_Tasacion.SetAlignment(forms::Alignment::Right);
    Txt_Tasacion.SetEnabled(false);
    Cmd_Calcular_tasacion.SetCaption("<< Calcular\r\nTasacion");
    Cmd_Calcular_tasacion.Place(6, 3);
    // The button stays hidden; its handler is called directly once a make and model have been
    // chosen.
    Cmd_Calcular_tasacion.SetVisible(false);
    Lbl_Pactado.SetCaption("Monto de la Factura:");
    Lbl_Pactado.Place(7, 0);
    Txt_Pactado.Place(7, 1, 1, 2).SetWidthChars(16);
    Txt_Pactado.SetAlignment(forms::Alignment::Right);
}

void Frm_Tasas_Pagos::Disponer_Personas() {
    Frame3.SetCaption("  Datos del Comprador  ");
    Frame3.Place(8, 0, 1, 4);
    Lbl_DocumentoC.SetCaption("Documento:");
    Lbl_DocumentoC.Place(0, 0);
    Dcbo_DocumentosC.Place(0, 1).SetWidthChars(24);
    Dcbo_DocumentosC.SetStyle(forms::ComboStyle::DropdownList);
    txtNroDC.Place(0, 2).SetWidthChars(4);
    txtNroDC.SetAlignment(forms::Alignment::Right);
    txtNroDC.SetEnabled(false);
    Label5.SetCaption("-");
    Label5.Place(0, 3);
    txtNroDocC.Place(0, 4).SetWidthChars(11);
    txtNroDocC.SetAlignment(forms::Alignment::Right);
    // Nine digits is the length that, after the two-digit type, makes the 11 characters of a CUIT;
    // Verificar_Documento pads shorter numbers to it.
    txtNroDocC.SetMaxLength(9);
    Lbl_Nombre.SetCaption("Nombre:");
    Lbl_Nombre.Place(1, 0);
    txtContribuyente.Place(1, 1, 1, 4).SetWidthChars(44);
    txtContribuyente.SetMaxLength(50);
    // Opened for typing by Buscar_Comprador when the document belongs to no known buyer.
    txtContribuyente.SetEnabled(false);

    Frame4.SetCaption("  Datos del Vendedor  ");
    Frame4.Place(9, 0, 1, 4);
    Lbl_Factura.SetCaption("Nº Factura:");
    Lbl_Factura.Place(0, 0);
    Txt_Nro_Factura.Place(0, 1).SetWidthChars(14);
    Txt_Nro_Factura.SetAlignment(forms::Alignment::Right);
    Txt_Nro_Factura.SetMaxLength(12);
    Lbl_Fecha.SetCaption("Fecha:");
    Lbl_Fecha.Place(0, 2, 1, 2);
    DTP_Fecha_otorgamiento.Place(0, 4);
    Lbl_DocumentoV.SetCaption("Documento:");
    Lbl_DocumentoV.Place(1, 0);
    Dcbo_Documentos.Place(1, 1).SetWidthChars(24);
    Dcbo_Documentos.SetStyle(forms::ComboStyle::DropdownList);
    txtNroDV.Place(1, 2).SetWidthChars(4);
    txtNroDV.SetAlignment(forms::Alignment::Right);
    txtNroDV.SetEnabled(false);
    Label7.SetCaption("-");
    Label7.Place(1, 3);
    txtNroDoc.Place(1, 4).SetWidthChars(11);
    txtNroDoc.SetAlignment(forms::Alignment::Right);
    txtNroDoc.SetMaxLength(9);
}

void Frm_Tasas_Pagos::Conectar_Eventos() {
    // The total may be typed over by hand: an amount, never negative.
    for (forms::TextBox* caja : {&Txt_Pactado, &Txt_Tasacion, &Txt_Exento, &Txt_Total}) {
        registry::Filtro_Decimal(*caja);
    }
    for (forms::TextBox* caja : {&txtModAnio, &Txt_Nro_Factura, &txtNroDoc, &txtNroDocC}) {
        registry::Filtro_Solo_Digitos(*caja);
    }
    registry::Filtro_Mayusculas(txtDominio);

    // What the fee depends on hides Aceptar until it is calculated again.
    for (forms::TextBox* caja : {&Txt_Pactado, &Txt_Tasacion, &txtModAnio, &Txt_Desc_Marca,
                                 &Txt_Desc_Modelo, &txtDominio}) {
        // Txt_Total is not in this list on purpose of the flow: a total typed over by hand leaves
        // Aceptar in view, and Verificar_Aceptacion checks it later.
        caja->Change = [this] { deshabilitar(); };
    }
    DbC_Tipos_Actos.Change = [this] { Cargar_Tasa(); };
    // Both events lead to the same loading. Should one choice raise the two, the second run merely
    // reads the same row again.
    DbC_Tipos_Actos.Click = [this] { Cargar_Tasa(); };
    txtModAnio.LostFocus = [this] { txtModAnio_LostFocus(); };
    Cmd_elegir_MarMod.Click = [this] { Cmd_elegir_MarMod_Click(); };
    Cmd_Calcular_tasacion.Click = [this] { Cmd_Calcular_tasacion_Click(); };
    for (forms::TextBox* caja : {&Txt_Pactado, &Txt_Tasacion}) {
        // The pointer is captured by value. The loop variable is gone once the loop ends, so
        // capturing it by reference would leave the handler with a dangling one.
        caja->LostFocus = [this, caja] { Monto_al_Salir(*caja); };
    }
    // The search runs on leaving the type as well as on leaving the number, because the clerk may
    // fill in either of them last.
    Dcbo_DocumentosC.LostFocus = [this] {
        Buscar_Comprador();
        txtNroDC.SetText(Dcbo_DocumentosC.BoundText());
    };
    txtNroDocC.LostFocus = [this] { Buscar_Comprador(); };
    Dcbo_Documentos.LostFocus = [this] { txtNroDV.SetText(Dcbo_Documentos.BoundText()); };
    chk_Exento.Click = [this] { chk_Exento_Click(); };
    Opt_Elegir.Click = [this] { Aspecto_Marca_Modelo(); };
    Opt_Cargar.Click = [this] { Aspecto_Marca_Modelo(); };
    Cmd_Calcular_Tasa.Click = [this] { Cmd_Calcular_Tasa_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Cmd_Salir_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Opening

void Frm_Tasas_Pagos::Form_Load() {
    // The combo shows Acto and is bound to Tasa, so BoundText yields the number that Cargar_Tasa
    // looks up.
    core::Ligar_Lista(DbC_Tipos_Actos,
                      core::Filas_de_Comando(program_, "C_Tasas_Tipos", {"Tasa", "Acto"}), "Acto",
                      "Tasa");
    for (forms::DataCombo* documentos : {&Dcbo_DocumentosC, &Dcbo_Documentos}) {
        core::Ligar_Lista(*documentos,
                          core::Filas_de_Comando(program_, "C_Documentos", {"CodDoc", "NombreL"}),
                          "NombreL", "CodDoc");
    }
    txtDominio.SetText(kDominioCeroKm);
    // The value is fixed for this form; it is stored with the slip as it stands.
    txtDominio.SetEnabled(false);
    txtModAnio.SetText(kAnioInicial);
}

void Frm_Tasas_Pagos::Form_Activate() {
    if (!IsFirstActivation()) {
        return;
    }
    DbC_Tipos_Actos.SetBoundText(std::to_string(kTasaCeroKm));
    DTP_Fecha_otorgamiento.SetValue(core::Fecha_Hoy(program_));
    core::Variables_globales& g = program_.Globales();
    // The flag is set by Cmd_Cancelar_Click in an earlier opening of this form. It is cleared
    // right after being read, so the report window is raised once and not at each later opening.
    if (g.Mostrar_Reporte_Al_Activar) {
        core::Traer_Ventana_al_Frente(program_, g.Ventana_Reporte);
    }
    g.Mostrar_Reporte_Al_Activar = false;
    Aspecto_Marca_Modelo();
}

// The chooser's look is the only one the form offers: the make/model and valuation boxes are
// filled by the chooser, never typed into.
void Frm_Tasas_Pagos::Aspecto_Marca_Modelo() {
    Cmd_elegir_MarMod.SetVisible(Opt_Elegir.Value());
    deshabilitar();
}

// ---------------------------------------------------------------------------------------------
// Fee type, model year, make/model and valuation

void Frm_Tasas_Pagos::Cargar_Tasa() {
    data::Recordset& rs = core::Reejecutar(program_, "C_Tasas_Tipos");
    const std::optional<std::int32_t> tasa = stamps::Leer_Entero(DbC_Tipos_Actos.BoundText());
    // A combo without a whole number as its key searches for -1, so it ends in the message below
    // unless a type has that number.
    rs.SetFilter("Tasa = ?", {data::Value(tasa.value_or(-1))});
    if (rs.Eof()) {
        MsgBox("error al recuperar la Tasa", MsgBoxStyle::Critical);
        return;
    }
    tipo_.clase = rs.Fields("Clase").AsText();
    tipo_.modo = rs.Fields("Modo_calculo").AsText();
    // For other classes the rate in tipo_ keeps its earlier value. That does not reach a total,
    // because Calcular_Tasa refuses a class other than "A".
    if (tipo_.clase == "A") {
        const float valor = rs.Fields("Valor").AsSingle();
        Lbl_alicuota.SetCaption("Alicuota:");
        Txt_alicuota.SetText(basic::CStr(valor) + " %");
        tipo_.alicuota = valor;
    }
    // A total worked out with the previous type no longer holds, so Aceptar is withdrawn.
    deshabilitar();
}

void Frm_Tasas_Pagos::txtModAnio_LostFocus() {
    // The widened year is written back before it is judged, so the clerk sees what was understood.
    // "98" becomes 1998 and is accepted; "150" stays 150, lies below 1900 and brings the clerk
    // back to the box.
    const std::optional<int> anio = Ampliar_Anio_Modelo(txtModAnio.Text());
    if (anio) {
        txtModAnio.SetText(std::to_string(*anio));
    }
    // The test for a missing year must stand first, since *anio may not be read without a value.
    if (!anio || !Anio_Modelo_Valido(*anio, basic::Year(core::Fecha_Hoy(program_)))) {
        MsgBox(registry::kAnioIncorrecto, MsgBoxStyle::Critical, "error");
        registry::Volver_a_la_Caja(txtModAnio);
    }
}

void Frm_Tasas_Pagos::Cmd_elegir_MarMod_Click() {
    // The year comes first because the valuation, looked up as soon as a model is chosen, depends
    // on it.
    if (!stamps::Leer_Numero(txtModAnio.Text())) {
        MsgBox("Debe ingresar el Modelo Año antes de elegir la tasación", MsgBoxStyle::Critical);
        txtModAnio.SetFocus();
        return;
    }
    core::Variables_globales& g = program_.Globales();
    // Emptied before the chooser opens, so that closing it without a choice can be told from
    // choosing. Otherwise the codes of the previous choice would be taken as a new one.
    g.MarMod_CodMar.clear();
    g.MarMod_CodMod.clear();
    // An empty function is allowed; it counts as no choice made.
    if (elegir_) {
        elegir_(program_);
    }
    // Both codes are needed. With either missing, the make, model and valuation already on the
    // form stay as they were.
    if (!g.MarMod_CodMar.empty() && !g.MarMod_CodMod.empty()) {
        txtCodMar.SetText(g.MarMod_CodMar);
        txtCodMod.SetText(g.MarMod_CodMod);
        Txt_Desc_Marca.SetText(g.MarMod_Marca);
        Txt_Desc_Modelo.SetText(g.MarMod_Modelo);
        // Must follow the four boxes, because the valuation takes its codes from their text and
        // not from the globals.
        Cmd_Calcular_tasacion_Click();
    }
    deshabilitar();
}

void Frm_Tasas_Pagos::Cmd_Calcular_tasacion_Click() {
    core::Cursor_de_Espera espera(program_);
    const std::optional<std::int32_t> codmar = stamps::Leer_Entero(txtCodMar.Text());
    const std::optional<std::int32_t> codmod = stamps::Leer_Entero(txtCodMod.Text());
    if (codmar && codmod) {
        Buscar_Tasacion(*codmar, *codmod);
    } else {
        MsgBox("No ha seleccionado Marca y modelo", MsgBoxStyle::Critical, "Error");
    }
}

void Frm_Tasas_Pagos::Buscar_Tasacion(int codmar, int codmod) {
    data::Recordset& marmod = core::Reejecutar(program_, "C_MarMod");
    // This lookup is needed for the vehicle's Tipo, which the valuation asks for in addition to
    // the two codes.
    marmod.SetFilter("Codmar = ? and CodMod = ?", {data::Value(codmar), data::Value(codmod)});
    if (marmod.Eof()) {
        MsgBox("Error al buscar valuacion", MsgBoxStyle::Critical);
        return;
    }
    const int tipo = marmod.Fields("Tipo").AsInteger();
    // A year that cannot be read is searched for as 0.
    const int anioModelo = stamps::Leer_Entero(txtModAnio.Text()).value_or(0);
    // The valuation year is that of the invoice's date box, not of today: a date in December used
    // in January still asks for the earlier year. An answer of -1 means that no valuation was
    // found, and it is shown as zero below rather than as an amount of -1.
    const Currency valuacion =
        core::Buscar_Valuacion(program_, basic::Year(DTP_Fecha_otorgamiento.ShownDate()),
                               anioModelo, tipo, codmar, codmod);
    // No valuation in the tax office's table: the fee is taken from the invoice alone.
    Txt_Tasacion.SetText(stamps::Texto_Monto(valuacion == Currency(-1) ? Currency() : valuacion));
}

void Frm_Tasas_Pagos::Monto_al_Salir(forms::TextBox& caja) {
    // Only a number is rewritten; anything else stays as typed for the calculation to refuse.
    if (const std::optional<Currency> monto = stamps::Leer_Monto(caja.Text())) {
        caja.SetText(stamps::Texto_Monto(*monto));
    }
}

// ---------------------------------------------------------------------------------------------
// Buyer and dealer

void Frm_Tasas_Pagos::Buscar_Comprador() {
    // With no number there is nothing to search for, and a name already in the box is kept.
    if (txtNroDocC.Text().empty()) {
        return;
    }
    // Without a document type (or with a number that is no number) no buyer can match.
    const std::optional<std::int32_t> tipo = stamps::Leer_Entero(Dcbo_DocumentosC.BoundText());
    const std::optional<std::int32_t> numero = stamps::Leer_Entero(txtNroDocC.Text());
    if (!tipo || !numero) {
        return;
    }
    data::Recordset& contrib = core::Reejecutar(program_, "C_Contrib");
    contrib.SetFilter("Coddoc = ? and nroDoc = ?", {data::Value(*tipo), data::Value(*numero)});
    // Emptied before the result is looked at, so the name of a buyer found earlier cannot remain
    // beside another document.
    txtContribuyente.SetText("");
    // A known buyer's name is shown locked; an unknown one must be typed in, and Grabar_Boleta
    // then adds that buyer.
    txtContribuyente.SetEnabled(contrib.Eof());
    if (!contrib.Eof()) {
        txtContribuyente.SetText(contrib.Fields("nombre").AsText());
    }
}

void Frm_Tasas_Pagos::chk_Exento_Click() {
    const bool habitualista = chk_Exento.Checked();
    // The number is a percentage. As the minimum applies before the exemption, 100 leaves nothing
    // to pay: a fee of 1.50 is raised to 2 and then reduced to 0. Without the tick, 0 takes
    // nothing off.
    Txt_Exento.SetText(habitualista ? "100" : "0");
    Txt_Exento.SetVisible(habitualista);
    Label18.SetVisible(habitualista);
    deshabilitar();
}

// ---------------------------------------------------------------------------------------------
// The fee

void Frm_Tasas_Pagos::Cmd_Calcular_Tasa_Click() {
    Datos_Tasa d;
    d.tipo = tipo_;
    // Both codes have to be present; one alone counts as no make and model chosen.
    d.conMarcaModelo = !txtCodMar.Text().empty() && !txtCodMod.Text().empty();
    d.tasacion = Txt_Tasacion.Text();
    d.pactado = Txt_Pactado.Text();
    d.exento = Txt_Exento.Text();
    d.fechaOtorgamiento = DTP_Fecha_otorgamiento.ShownDate();
    d.hoy = core::Fecha_Hoy(program_);
    const auto resultado = Calcular_Tasa(d);
    // The result holds either a refusal or a total. On a refusal the method ends without touching
    // the total's box or the buttons.
    if (const auto* rechazo = std::get_if<Rechazo_Tasa>(&resultado)) {
        MsgBox(rechazo->texto, MsgBoxStyle::Critical, rechazo->titulo);
        return;
    }
    const auto& r = std::get<Resultado_Tasa>(resultado);
    if (r.tasacionACero) {
        Txt_Tasacion.SetText("0");
    }
    Txt_Total.SetText(stamps::Texto_Monto(r.total));
    // Has to come last: writing Txt_Tasacion above can raise its Change event, whose handler calls
    // deshabilitar and would hide Aceptar again.
    habilitar();
}

void Frm_Tasas_Pagos::habilitar() {
    Fra_Aceptar_Cancelar.SetVisible(true);
    // Salir gives way while a calculated slip is pending, so the clerk leaves by Aceptar or
    // Cancelar.
    Cmd_Salir.SetVisible(false);
}

void Frm_Tasas_Pagos::deshabilitar() {
    // The old total stays in its box; what is withdrawn is the means of accepting it.
    Fra_Aceptar_Cancelar.SetVisible(false);
    Cmd_Salir.SetVisible(true);
}

// ---------------------------------------------------------------------------------------------
// Acceptance

bool Frm_Tasas_Pagos::Verificar_Documento(forms::DataCombo& tipo, forms::TextBox& numero,
                                          const char* sinTipo, const char* sinNumero) {
    // Serves both buyer and dealer, with the messages passed in. The type is checked before the
    // number because the number's check depends on it.
    const std::optional<std::int32_t> codigo = stamps::Leer_Entero(tipo.BoundText());
    if (!codigo) {
        MsgBox(sinTipo, MsgBoxStyle::Critical, "Error");
        tipo.SetFocus();
        return false;
    }
    const std::string nro = basic::Trim(numero.Text());
    if (nro.empty()) {
        MsgBox(sinNumero, MsgBoxStyle::Critical, "Error");
        numero.SetFocus();
        return false;
    }
    if (Es_Tipo_CUIT(*codigo)) {
        // Zeros fill the number up to nine digits after the type: type 20 with "1234567" gives
        // "20" + "00" + "1234567", which is "20001234567". The size is compared first because the
        // subtraction is unsigned and would wrap round for more than nine characters.
        const std::string cuit =
            std::to_string(*codigo) + std::string(nro.size() < 9 ? 9 - nro.size() : 0, '0') + nro;
        if (!core::Validar_CUIT(program_, cuit)) {
            numero.SetFocus();
            return false;
        }
    }
    return true;
}

bool Frm_Tasas_Pagos::Verificar_Aceptacion() {
    // Shows the message, moves the focus if a box is given, and returns false, so a failed check
    // can leave the method in one statement. The first failure ends the checks, and the clerk sees
    // one message at a time.
    auto error = [this](const char* texto, forms::Control* foco = nullptr,
                        const char* titulo = "Error") {
        MsgBox(texto, MsgBoxStyle::Critical, titulo);
        if (foco != nullptr) {
            foco->SetFocus();
        }
        return false;
    };
    if (txtDominio.Text().empty()) {
        return error("Debe ingresar el Dominio");
    }
    if (!stamps::Leer_Numero(txtModAnio.Text())) {
        return error("El modelo Año es incorrecto");
    }
    // The text is read again instead of keeping the calculated amount, since the clerk may have
    // changed it by hand.
    const std::optional<Currency> total = stamps::Leer_Monto(Txt_Total.Text());
    if (!total) {
        return error("Debe calcular los importes");
    }
    // The total may be typed over by hand; the slip never asks for a negative amount.
    if (*total < Currency(0)) {
        return error("El importe de la Tasa a Pagar no puede ser negativo", &Txt_Total);
    }
    if (!Verificar_Documento(Dcbo_DocumentosC, txtNroDocC,
                             "Atención !!! No ha completado el Tipo de Documento del Comprador",
                             "Atención !!! No ha completado el CUIT del Comprador")) {
        // No message is added here: Verificar_Documento has already dealt with its own failure.
        return false;
    }
    if (basic::Trim(txtContribuyente.Text()).empty()) {
        return error("Atención !!! Debe ingresar el Nombre del Comprador", &txtContribuyente);
    }
    if (basic::Trim(Txt_Nro_Factura.Text()).empty()) {
        return error("No ha ingresado el Nº de factura", &Txt_Nro_Factura);
    }
    if (!Verificar_Documento(Dcbo_Documentos, txtNroDoc,
                             "Atención !!! No ha completado el Tipo de Documento del Vendedor",
                             "Atención !!! No ha completado el CUIT del Vendedor")) {
        return false;
    }
    // The date may have been changed after the calculation: a slip is never dated after today.
    if (DTP_Fecha_otorgamiento.ShownDate().DatePart() > core::Fecha_Hoy(program_)) {
        return error("La fecha del otorgamiento es posdatada ", &DTP_Fecha_otorgamiento, "error");
    }
    return true;
}

void Frm_Tasas_Pagos::Cmd_Aceptar_Click() {
    if (!Verificar_Aceptacion()) {
        return;
    }
    const std::optional<std::int32_t> numero = Grabar_Boleta();
    // Without a number nothing was stored. The form stays open with its data, so the clerk can try
    // again.
    if (!numero) {
        return;
    }
    // The printing gets the slip by its number, so it has to wait until the slip has been stored.
    Imprimir_Boleta_Tasa(program_, *numero);
    core::Variables_globales& g = program_.Globales();
    // Cleared because this method raises the report window itself, after closing the form; left
    // set, it would raise that window again at the next opening.
    g.Mostrar_Reporte_Al_Activar = false;
    Unload();
    core::Traer_Ventana_al_Frente(program_, g.Ventana_Reporte);
}

// The slip, its number and a new buyer stand or fall together; nothing when the slip cannot be
// stored (its message has been shown).
std::optional<std::int32_t> Frm_Tasas_Pagos::Grabar_Boleta() {
    // One clerk's action: the slip dated with its moment, the clock's stamp in the slip's commit.
    core::Accion accion(program_);
    // One date serves the whole slip: its payment dates and the week key all derive from it, so
    // they agree even if midnight passes meanwhile.
    const basic::Date hoy = accion.Fecha();
    const bool habitualista = chk_Exento.Checked();
    // A dealer's slip is paid at once and needs the week of today to be declared.
    std::string semana;
    if (habitualista) {
        semana = obtener_nro_sem_anio(program_, hoy);
        // Stops before the transaction begins, so no slip number has been taken yet.
        if (semana.empty()) {
            return std::nullopt;
        }
    }
    // Verificar_Aceptacion has already refused an unreadable total and a missing document type, so
    // these two defaults do not come into play when Aceptar leads here.
    const Currency total = stamps::Leer_Monto(Txt_Total.Text()).value_or(Currency());
    const std::int32_t codDoc = stamps::Leer_Entero(Dcbo_DocumentosC.BoundText()).value_or(0);
    const data::Value nroDoc = Entero_o_Nulo(txtNroDocC.Text());

    std::int32_t numero = 0;
    // Nothing runs at this point: accion.Grabar calls it further down. The variables are captured
    // by reference, which is how the number gets out to the return.
    auto grabar = [&] {
        numero = core::Nro_Boleta_Tasa_en_Transaccion(program_);
        data::Recordset& rs = core::Reejecutar(program_, "C_Tasas_pagos");
        rs.AddNew();
        rs.Fields("Nro_Boleta") = data::Value(numero);
        rs.Fields("Dominio") = data::Value(txtDominio.Text());
        rs.Fields("ModAnio") = Entero_o_Nulo(txtModAnio.Text());
        rs.Fields("Tasa") = Entero_o_Nulo(DbC_Tipos_Actos.BoundText());
        // Description, valuation and invoice amount belong to class "A"; a slip of another class
        // leaves these fields unset.
        if (tipo_.clase == "A") {
            const std::string desMarMod =
                basic::Trim(Txt_Desc_Marca.Text()) + " " + basic::Trim(Txt_Desc_Modelo.Text());
            // Make and model are joined by one space and then cut: 12 + 1 + 25 = 38 characters
            // keep the first 30, that is, 17 of the model.
            rs.Fields("Des_Mar_mod") = data::Value(basic::Left(desMarMod, kLargoDesMarMod));
            rs.Fields("Tasacion") =
                data::Value(stamps::Leer_Monto(Txt_Tasacion.Text()).value_or(Currency()));
            rs.Fields("Pactado") =
                data::Value(stamps::Leer_Monto(Txt_Pactado.Text()).value_or(Currency()));
        }
        rs.Fields("Imp_a_Pagar") = data::Value(total);
        // Written for unpaid slips too, so this date alone does not mean that a slip is paid;
        // Pagado decides. The payment form replaces it with the real date, while
        // Fecha_Pago_inicial keeps the day of recording.
        rs.Fields("Fecha_Pago") = data::Value(hoy);
        rs.Fields("Fecha_otorgamiento") =
            data::Value(DTP_Fecha_otorgamiento.ShownDate().DatePart());
        rs.Fields("Nro_Recibo") = data::Value("0");
        // Without the tick 0 is stored, whatever the hidden box holds.
        rs.Fields("Exento") = data::Value(
            habitualista ? static_cast<float>(stamps::Leer_Numero(Txt_Exento.Text()).value_or(0))
                         : 0.0F);
        rs.Fields("Factura_0km") = data::Value(Txt_Nro_Factura.Text());
        rs.Fields("CodDoc_vendedor") = Entero_o_Nulo(Dcbo_Documentos.BoundText());
        rs.Fields("NroDoc_vendedor") = Entero_o_Nulo(txtNroDoc.Text());
        rs.Fields("Pagado") = data::Value(habitualista);
        rs.Fields("Fecha_Pago_inicial") = data::Value(hoy);
        // Other slips get their week key when the payment is entered, since it depends on the date
        // of payment.
        if (habitualista) {
            rs.Fields("Nro_sem_anio") = data::Value(semana);
        }
        rs.Fields("CodDoc") = data::Value(codDoc);
        rs.Fields("NroDoc") = nroDoc;
        rs.Fields("Monto") = data::Value(Monto_Boleta_Tasa(total));
        rs.Update();

        data::Recordset& contrib = core::Reejecutar(program_, "C_Contrib");
        contrib.SetFilter("Coddoc = ? and nroDoc = ?", {data::Value(codDoc), nroDoc});
        // Only an unknown document adds a buyer. For a known one the stored name is left as it is.
        if (contrib.Eof()) {
            contrib.AddNew();
            contrib.Fields("CodDoc") = data::Value(codDoc);
            contrib.Fields("NroDoc") = nroDoc;
            contrib.Fields("nombre") = data::Value(txtContribuyente.Text());
            contrib.Update();
        }
    };
    try {
        // A repeated slip number is told to the clerk and ends with nothing returned; other
        // exceptions pass on to the caller.
        accion.Grabar(grabar);
    } catch (const core::Contador_Repetido& repetido) {
        repetido.Avisar(program_);
        return std::nullopt;
    }
    // Run after the commit, so that the program's recordset of slips includes the new one.
    program_.DataEnvironment1().rs("C_Tasas_pagos").Requery();
    return numero;
}

void Frm_Tasas_Pagos::Cmd_Cancelar_Click() {
    // Asks the next opening of this form to bring the report window to the front; Salir and
    // Aceptar clear the same flag instead.
    program_.Globales().Mostrar_Reporte_Al_Activar = true;
    Unload();
}

void Frm_Tasas_Pagos::Cmd_Salir_Click() {
    program_.Globales().Mostrar_Reporte_Al_Activar = false;
    Unload();
}

} // namespace fees
