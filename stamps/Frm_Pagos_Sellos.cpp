/*
 * Liquidates a stamp-duty slip: the clerk picks the act, identifies the vehicle, has the amounts
 * calculated, then saves and prints. The chosen act is loaded into acto_, whose class and mode
 * decide which rows show, what is validated and which fields are stored. Inputs reach the
 * calculation as one snapshot of raw texts, and its results go back into locked boxes. Aceptar
 * appears only after a successful calculation, and a change to an input hides it again. Other
 * dialogs answer through the program globals or, for the exchange, through calls on this form.
 */
#include "stamps/Frm_Pagos_Sellos.h"

#include "core/Con_Cristal.h"
#include "core/Listas.h"
#include "core/Parametros.h"
#include "core/Procedimientos_globales.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Frm_MarMod.h"
#include "registry/Reglas_de_Ingreso.h"
#include "stamps/Boleta_Sello.h"
#include "stamps/Frm_Ingreso_factura_Sellos.h"
#include "stamps/Frm_ingresar_Permuta_sellos.h"
#include "stamps/Sellos.h"

#include <algorithm>

namespace stamps {

namespace {

using basic::Currency;
using forms::MsgBoxResult;
using forms::MsgBoxStyle;

// Act numbers as found in Nro_Sello. Act 15 is selected on opening and has its valuation reduced
// for a current-year model, act 1 brings the instalment reminder after saving, and act 19 asks for
// the seller's invoice before saving.
constexpr int kActoInicial = 15;
constexpr int kActoCompraventa = 1;
constexpr int kActoCeroKm = 19;
// Longest make-and-model text stored in Des_mar_mod; the excess is cut on saving.
constexpr int kLargoDesMarMod = 30;

// Text that cannot be read as an amount is stored as Null, which keeps "no amount" apart from a
// real zero.
data::Value Monto_o_Nulo(std::string_view texto) {
    const std::optional<Currency> monto = Leer_Monto(texto);
    return monto ? data::Value(*monto) : data::Value::Null();
}

// The text is read as a double first and then converted by CLng, so a number written with decimals
// still yields an integer, and unreadable text yields Null.
data::Value Entero_o_Nulo(std::string_view texto) {
    const std::optional<double> n = Leer_Numero(texto);
    if (!n) {
        return data::Value::Null();
    }
    return data::Value(static_cast<long long>(basic::CLng(*n)));
}

} // namespace

// The two dialogs are handed over as callables, so the form can be built with others or with none:
// each is tested before it is called. An absent picker counts as nothing chosen, and an absent
// invoice dialog as a cancelled purchase. The invoice dialog is created here but owned and shown
// by the caller.
Formularios_Sellos Formularios_del_Programa() {
    Formularios_Sellos formularios;
    formularios.elegirMarcaModelo = [](core::Program& p) { registry::Elegir_Marca_y_Modelo(p); };
    formularios.facturaVendedor = [](core::Program& p) {
        return std::make_unique<Frm_Ingreso_factura_Sellos>(p);
    };
    return formularios;
}

// The order is part of the contract. The picker's type number n selects position n - 1, and
// kTipoMoto, as well as the index passed to the valuation and the calculation, points into this
// same list.
const std::vector<std::string>& Tipos_de_Vehiculo() {
    static const std::vector<std::string> tipos = {
        "1. Vehículos tipo rural y automoviles",
        "2. Camionetas, jeep, tipo rural no previstos en anexo 01, semiremolques",
        "3. Camiones y vehículos de traccion utilizados en semiremolques",
        "4. Transporte colectivo de pasajeros",
        "5. Acoplados de carga, semiremolques, trailers",
        "6. Casillas rodantes",
        "M. Motos",
    };
    return tipos;
}

Frm_Pagos_Sellos::Frm_Pagos_Sellos(core::Program& program, Formularios_Sellos formularios)
    : Form(program.Host(), "Frm_Pagos_Sellos", "Ingreso, Cálculo e Impresión de Sellos"),
      program_(program), formularios_(std::move(formularios)) {
    SetControlBox(false);
    // The layout runs before the events are connected, so the starting texts and options set in it
    // cannot trigger this form's handlers. That is why Disponer itself calls Origen_Marca_Modelo
    // and Actualizar_Coberturas at its end.
    Disponer();
    Conectar_Eventos();
}

// ---------------------------------------------------------------------------------------------
// Layout

void Frm_Pagos_Sellos::Disponer() {
    Fra_Tipos_Actos.Place(0, 0, 1, 4);
    Fra_Tipos_Actos.SetBorder(false);
    Lbl_Tipo_Acto.SetCaption("Tipo de Acto:");
    Lbl_Tipo_Acto.Place(0, 0);
    DbC_Tipos_Actos.Place(0, 1).SetWidthChars(44);
    Lbl_alicuota.SetCaption("Alicuota:");
    Lbl_alicuota.Place(0, 2);
    Txt_alicuota.Place(0, 3).SetWidthChars(9);
    Txt_alicuota.SetLocked(true);

    Lbl_Dominio.SetCaption("Dominio :");
    Lbl_Dominio.Place(1, 0);
    txtDominio.Place(1, 1).SetWidthChars(10);
    txtDominio.SetMaxLength(8);
    Lbl_Modanio.SetCaption("Año Modelo:");
    Lbl_Modanio.Place(1, 2);
    txtModanio.Place(1, 3).SetWidthChars(6);
    txtModanio.SetMaxLength(4);
    chk_Exento.SetCaption("Contribuyente Exento:");
    chk_Exento.Place(2, 0, 1, 2);
    Fra_exento.Place(2, 2, 1, 2);
    Fra_exento.SetBorder(false);
    Fra_exento.SetVisible(false);
    Txt_Exento.Place(0, 0).SetWidthChars(6);
    Txt_Exento.SetMaxLength(5);
    Lbl_Porcentaje.SetCaption("%");
    Lbl_Porcentaje.Place(0, 1);

    Fra_por_Alicuota.Place(3, 0, 1, 4);
    Opt_Elegir.SetCaption("Elegir");
    Opt_Elegir.Place(0, 0);
    Opt_Cargar.SetCaption("Cargar desde Informe enviado por Rentas");
    Opt_Cargar.Place(0, 1, 1, 2);
    Cmd_elegir_MarMod.SetCaption("<<   Elegir Marca y Modelo...");
    Cmd_elegir_MarMod.SetToolTipText("Permite elegir la marca y el modelo");
    Cmd_elegir_MarMod.Place(0, 3);
    Fra_Descripciones.Place(1, 0, 1, 4);
    Fra_Descripciones.SetBorder(false);
    Lbl_Marca.SetCaption("Marca:");
    Lbl_Marca.Place(0, 0);
    Txt_Desc_Marca.Place(0, 1).SetWidthChars(30);
    txtCodMar.Place(0, 2).SetWidthChars(5);
    txtCodMar.SetLocked(true);
    txtCodMar.SetTabStop(false);
    Lbl_Modelo.SetCaption("Modelo:");
    Lbl_Modelo.Place(1, 0);
    Txt_Desc_Modelo.Place(1, 1).SetWidthChars(30);
    txtCodMod.Place(1, 2).SetWidthChars(5);
    txtCodMod.SetLocked(true);
    txtCodMod.SetTabStop(false);
    cbXTipo.Place(2, 0, 1, 4);
    cbXTipo.SetStyle(forms::ComboStyle::DropdownList);
    for (const std::string& tipo : Tipos_de_Vehiculo()) {
        cbXTipo.AddItem(tipo);
    }
    cbXTipo.SetWidthChars(50);
    cbXTipo.SetEnabled(false);

    // The valuation and contract rows share one frame so that Actualizar_Coberturas can hide both
    // in one step for an exchange or for an act that taxes neither.
    Fra_Filas_Montos.Place(3, 0, 1, 4);
    Fra_Filas_Montos.SetBorder(false);
    Fra_tasacion.Place(0, 0, 1, 4);
    Fra_tasacion.SetBorder(false);
    Lbl_Tasacion.SetCaption("Tasación D.G.R.:");
    Lbl_Tasacion.Place(0, 0);
    Txt_Tasacion.Place(0, 1).SetWidthChars(14);
    Txt_Tasacion.SetAlignment(forms::Alignment::Right);
    Cmd_Calcular_tasacion.SetCaption("<< Calcular\r\nTasacion");
    Cmd_Calcular_tasacion.Place(0, 2);
    Lbl_Pactado.SetCaption("Monto del Contrato:");
    Lbl_Pactado.Place(1, 0);
    Txt_Pactado.Place(1, 1).SetWidthChars(14);
    Txt_Pactado.SetAlignment(forms::Alignment::Right);
    Chk_Subasta.SetCaption("Subasta");
    Chk_Subasta.Place(1, 2);
    Fra_otorgantes.SetCaption("Cant. de Otorgantes:");
    Fra_otorgantes.Place(4, 0, 1, 2);
    Txt_Otorgantes.Place(0, 0).SetWidthChars(6);
    Fra_Permuta.Place(5, 0, 1, 4);
    Fra_Permuta.SetBorder(false);
    Lbl_Mayor_Importe1.SetCaption("Mayor Importe 1:");
    Lbl_Mayor_Importe1.Place(0, 0);
    Lbl_mayor1.Place(0, 1);
    Lbl_Mayor_Importe2.SetCaption("Mayor Importe 2:");
    Lbl_Mayor_Importe2.Place(1, 0);
    Lbl_mayor2.Place(1, 1);
    Cmd_ingresar_permuta.SetCaption("<< Ingresar\r\nimportes");
    Cmd_ingresar_permuta.Place(0, 2, 2, 1);
    Fra_Permuta.SetVisible(false);
    // Nothing is placed inside this frame here. Its visibility works as a flag, set by
    // Mostrar_Filas_por_Modo and read by Actualizar_Coberturas to hide the amount rows.
    Fra_tapa_tasacion_pactado.Place(6, 0, 1, 4);
    Fra_tapa_tasacion_pactado.SetBorder(false);

    Lbl_Fecha_otorgamiento.SetCaption("Fecha de Otorgamiento:");
    Lbl_Fecha_otorgamiento.Place(4, 0);
    DTP_Fecha_otorgamiento.Place(4, 1);
    Lbl_Fecha_Entrada.SetCaption("Fecha Pago (del sello):");
    Lbl_Fecha_Entrada.Place(4, 2);
    DTP_Fecha_Entrada.Place(4, 3);
    Lbl_Nro_Recibo.SetCaption("Nº Recibo:");
    Lbl_Nro_Recibo.Place(5, 0);
    Txt_Nro_Recibo.Place(5, 1).SetWidthChars(12);
    Txt_Nro_Recibo.SetMaxLength(kLargoRecibo);

    Fra_Sello_a_Cuenta.Place(6, 0, 1, 4);
    Fra_Sello_a_Cuenta.SetBorder(false);
    Chk_Pago_fuera_registro.SetCaption("Sello a Cuenta");
    Chk_Pago_fuera_registro.Place(0, 0);
    Lbl_Sin_Sello_a_Cuenta.SetCaption("Sin Sello a Cuenta");
    Lbl_Sin_Sello_a_Cuenta.Place(0, 1);
    // The on-account panel stands beside its tick box, in the row of the text it replaces, and
    // the amounts beside the fojas and the associated voucher: with a stamp on account the form
    // still fits the office's smallest screen (1024 x 768), Aceptar and Cancelar in view.
    Fra_A_Cuenta.Place(0, 2);
    Fra_A_Cuenta.SetVisible(false);
    Opt_Pagado_Fuera.SetCaption("Pagado fuera del registro");
    Opt_Pagado_Fuera.Place(0, 0);
    Opt_Diferencia.SetCaption("P/ Rectificar Diferencia en sello");
    Opt_Diferencia.Place(0, 1);
    Fra_Pago_otro_lugar.Place(1, 0, 1, 2);
    Fra_Pago_otro_lugar.SetBorder(false);
    Lbl_Importe_a_cuenta.SetCaption("Importe del Sello:");
    Lbl_Importe_a_cuenta.Place(0, 0);
    Txt_Importe_Sello_a_cuenta.Place(0, 1).SetWidthChars(14);
    Txt_Importe_Sello_a_cuenta.SetAlignment(forms::Alignment::Right);
    Lbl_Nro_caja.SetCaption("Nº Caja:");
    Lbl_Nro_caja.Place(0, 2);
    Txt_Nro_caja_a_cuenta.Place(0, 3).SetWidthChars(6);
    // Also a flag frame: when it is visible, Actualizar_Coberturas hides the cash-desk label and
    // box, which have no use when a declared stamp is being rectified.
    Fra_tapar.Place(0, 4);
    Fra_tapar.SetBorder(false);
    Fra_tapar.SetVisible(false);
    Lbl_Fecha_a_cuenta.SetCaption("Fecha de Pago Sello a Cuenta:");
    Lbl_Fecha_a_cuenta.Place(1, 0);
    DTP_Fecha_Pago_Sello_A_Cuenta.Place(1, 1);
    Fra_Semana.Place(2, 0, 1, 2);
    Fra_Semana.SetBorder(false);
    Fra_Semana.SetVisible(false);
    Lbl_Semana.SetCaption("Semana:");
    Lbl_Semana.Place(0, 0);
    DBC_Semana.Place(0, 1).SetWidthChars(10);
    Lbl_nro_orden.SetCaption("Nº de Orden:");
    Lbl_nro_orden.Place(0, 2);
    Txt_nro_orden.Place(0, 3).SetWidthChars(6);
    Cmd_Buscar_Sello.SetCaption("Buscar >>\r\nSello");
    Cmd_Buscar_Sello.Place(0, 4);

    Fra_fojas.SetCaption("Fojas");
    Fra_fojas.Place(7, 2, 1, 2);
    Lbl_fojas.SetCaption("Cant. de Fojas Adicionales:");
    Lbl_fojas.Place(0, 0);
    Txt_fojas.Place(0, 1).SetWidthChars(6);
    Txt_fojas.SetMaxLength(4);
    Frame6.SetCaption("Comprobante Asociado (08 u Otro)");
    Frame6.Place(8, 2, 1, 2);
    Lbl_Tipo_CeroOcho.SetCaption("Abreviatura del Tipo:");
    Lbl_Tipo_CeroOcho.Place(0, 0);
    Txt_Tipo_CeroOcho.Place(0, 1).SetWidthChars(6);
    Txt_Tipo_CeroOcho.SetMaxLength(5);
    Lbl_Nro_CeroOcho.SetCaption("Nº de Comprobante:");
    Lbl_Nro_CeroOcho.Place(1, 0);
    Txt_Nro_CeroOcho.Place(1, 1).SetWidthChars(16);
    Txt_Nro_CeroOcho.SetMaxLength(15);

    Fra_importes1.SetCaption("Importes");
    Fra_importes1.Place(7, 0, 3, 2);
    // The list order gives both the row and the sum the clerk reads downwards: stamp plus fojas
    // minus the amount on account is the subtotal, and interest added to that is the total.
    int fila = 0;
    for (auto [etiqueta, texto, caja] :
         {std::tuple{&Lbl_Sello, "Sello:", &TXT_IMPORTE_SELLO},
          std::tuple{&Lbl_imp_fojas, "+ Fojas:", &Txt_imp_fojas},
          std::tuple{&Lbl_Importe_a_cuenta_res, "- A Cuenta:", &Txt_Importe_a_cuenta},
          std::tuple{&Lbl_Subtotal, "Subtotal Sello:", &Txt_Subtotal},
          std::tuple{&Lbl_interes, "+ Interes Sello:", &txt_interes},
          std::tuple{&Lbl_Total, "Total:", &Txt_Total}}) {
        etiqueta->SetCaption(texto);
        etiqueta->Place(fila, 0);
        caja->Place(fila, 1).SetWidthChars(14);
        // Shown, never typed into: the calculation writes them.
        caja->SetLocked(true);
        caja->SetTabStop(false);
        caja->SetAlignment(forms::Alignment::Right);
        ++fila;
    }
    Lbl_Total.SetFontBold(true);
    Txt_Total.SetFontBold(true);
    Cmd_Calcular_Sello.SetCaption("<< Actualizar\r\nImportes");
    Cmd_Calcular_Sello.Place(9, 2);

    Lbl_Ingrese_Datos.SetCaption("Ingrese los datos y Pulse Actualizar Importes");
    // The prompt and Aceptar/Cancelar take turns in one spot.
    Lbl_Ingrese_Datos.Place(10, 0, 1, 3);
    Fra_Aceptar_Cancelar.Place(10, 0, 1, 3);
    Fra_Aceptar_Cancelar.SetBorder(false);
    Fra_Aceptar_Cancelar.SetVisible(false);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetCaption("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetCaption("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetCaption("Salir");
    Cmd_Salir.Place(10, 3);

    // These zeros give the act-dependent boxes a readable number from the start, even when the act
    // never shows them. The six result boxes are left without text on purpose: Aceptar and Salir
    // take text in them as the sign that a calculation was made.
    Txt_Otorgantes.SetText("0");
    Lbl_mayor1.SetCaption("0");
    Lbl_mayor2.SetCaption("0");
    Txt_fojas.SetText("0");
    Txt_Tipo_CeroOcho.SetText("08");
    Txt_Nro_CeroOcho.SetText("0");
    Opt_Elegir.SetValue(true);
    Opt_Pagado_Fuera.SetValue(true);
    Origen_Marca_Modelo();
    Actualizar_Coberturas();
}

// Three groups of handlers are set: key filters on the boxes, the change events that withdraw
// Aceptar, and the actions of each control. A new input that affects the amounts must join the
// second group, or a slip could be saved with figures calculated from the earlier value.
void Frm_Pagos_Sellos::Conectar_Eventos() {
    registry::Filtro_Mayusculas(txtDominio);
    registry::Filtro_Decimal(Txt_Exento);
    for (forms::TextBox* caja : {&Txt_Pactado, &Txt_Tasacion, &Txt_Importe_Sello_a_cuenta}) {
        Caja_de_Monto(*caja);
    }
    for (forms::TextBox* caja :
         {&txtModanio, &Txt_Nro_Recibo, &Txt_Nro_caja_a_cuenta, &Txt_nro_orden}) {
        registry::Filtro_Solo_Digitos(*caja);
    }

    // Every input the amounts depend on hides Aceptar until they are calculated again.
    for (forms::TextBox* caja :
         {&txtDominio, &txtModanio, &Txt_Desc_Marca, &Txt_Desc_Modelo, &Txt_Tasacion, &Txt_Pactado,
          &Txt_Otorgantes, &Txt_fojas, &Txt_Importe_Sello_a_cuenta, &Txt_Nro_caja_a_cuenta,
          &Txt_Exento}) {
        caja->Change = [this] { deshabilitar(); };
    }
    Txt_nro_orden.Change = [this] {
        // The amount of the declared stamp belongs to the order number it was found for.
        if (Opt_Diferencia.Value()) {
            Txt_Importe_Sello_a_cuenta.SetText("");
        }
        deshabilitar();
    };
    DTP_Fecha_Entrada.Change = [this] { deshabilitar(); };
    DTP_Fecha_otorgamiento.Change = [this] { deshabilitar(); };
    DTP_Fecha_Pago_Sello_A_Cuenta.Click = [this] { deshabilitar(); };
    DBC_Semana.Change = [this] { deshabilitar(); };
    Chk_Subasta.Click = [this] { deshabilitar(); };
    cbXTipo.Click = [this] { deshabilitar(); };

    DbC_Tipos_Actos.Change = [this] { Cargar_Acto(); };
    DbC_Tipos_Actos.Click = [this] { deshabilitar(); };
    Opt_Elegir.Click = [this] { Origen_Marca_Modelo(); };
    Opt_Cargar.Click = [this] { Origen_Marca_Modelo(); };
    txtDominio.LostFocus = [this] { txtDominio_LostFocus(); };
    // The year box gets its own leaving rule, with Tasacion1990 as its follow-up, because the
    // model year is one of the two values that decide whether the fixed valuation applies.
    registry::Regla_Anio(program_, txtModanio, {.luego = [this] { Tasacion1990(); }});
    cbXTipo.LostFocus = [this] { Tasacion1990(); };
    DTP_Fecha_otorgamiento.LostFocus = [this] { DTP_Fecha_otorgamiento_LostFocus(); };
    Cmd_Calcular_tasacion.Click = [this] { Cmd_Calcular_tasacion_Click(); };
    Cmd_elegir_MarMod.Click = [this] { Cmd_elegir_MarMod_Click(); };
    Cmd_ingresar_permuta.Click = [this] { Cmd_ingresar_permuta_Click(); };
    chk_Exento.Click = [this] { chk_Exento_Click(); };
    Txt_Exento.LostFocus = [this] { Txt_Exento_LostFocus(); };
    Chk_Pago_fuera_registro.Click = [this] { Chk_Pago_fuera_registro_Click(); };
    Opt_Pagado_Fuera.Click = [this] { Opciones_a_Cuenta(); };
    Opt_Diferencia.Click = [this] { Opciones_a_Cuenta(); };
    Cmd_Calcular_Sello.Click = [this] { Cmd_Calcular_Sello_Click(); };
    Cmd_Buscar_Sello.Click = [this] { Cmd_Buscar_Sello_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Cmd_Salir_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Opening

void Frm_Pagos_Sellos::Form_Load() {
    Cargar_Listas();
}

void Frm_Pagos_Sellos::Cargar_Listas() {
    core::Ligar_Lista(DbC_Tipos_Actos,
                      core::Filas_de_Comando(program_, "C_Tipos_Sellos", {"Nro_Sello", "Acto"}),
                      "Acto", "Nro_Sello");
    // The week rows are kept in a member because Form_Activate takes the last one as the starting
    // selection. The list shows Sem_Anio and is keyed by Fecha_Desde, and the search of a declared
    // stamp uses both.
    semanas_ = core::Filas_de_Comando(program_, "C_Semana_Anio", {"Sem_Anio", "Fecha_Desde"});
    core::Ligar_Lista(DBC_Semana, semanas_, "Sem_Anio", "Fecha_Desde");
}

void Frm_Pagos_Sellos::Form_Activate() {
    // Starting values are put only once. Without this test, coming back from another window would
    // reset the act and the dates the clerk had already chosen.
    if (!IsFirstActivation()) {
        return;
    }
    DbC_Tipos_Actos.SetBoundText(std::to_string(kActoInicial));
    const basic::Date hoy = core::Fecha_Hoy(program_);
    DTP_Fecha_Entrada.SetValue(hoy);
    DTP_Fecha_otorgamiento.SetValue(hoy);
    DTP_Fecha_Pago_Sello_A_Cuenta.SetValue(hoy);
    if (semanas_->RowCount() > 0) {
        // Rows and columns count from zero: with 52 weeks this reads row 51, column 1, the
        // Fecha_Desde that serves as the list's key. An empty table leaves the week unselected.
        DBC_Semana.SetBoundText(semanas_->Text(semanas_->RowCount() - 1, 1));
    }
    core::Variables_globales& g = program_.Globales();
    // Cancelar sets this flag before it unloads the form, so the next one to open brings the
    // report window forward. It is cleared right afterwards so that this happens once.
    if (g.Mostrar_Reporte_Al_Activar) {
        core::Traer_Ventana_al_Frente(program_, g.Ventana_Reporte);
    }
    g.Mostrar_Reporte_Al_Activar = false;
}

// ---------------------------------------------------------------------------------------------
// The act

void Frm_Pagos_Sellos::Cargar_Acto() {
    data::Recordset& rs = core::Reejecutar(program_, "C_Tipos_Sellos");
    // A key that cannot be read is searched as -1, so that the lookup still runs and an act that
    // does not exist ends in the message below.
    rs.SetFilter("Nro_Sello = ?", {data::Value(static_cast<long long>(
                                      Leer_Entero(DbC_Tipos_Actos.BoundText()).value_or(-1)))});
    // This return comes before acto_ is touched, so the act loaded earlier stays in force as a
    // whole instead of being half replaced.
    if (rs.Eof()) {
        MsgBox("error al recuperar sello", MsgBoxStyle::Critical);
        return;
    }
    acto_.clase = rs.Fields("Clase").AsText();
    acto_.modo = rs.Fields("Modo_calculo").AsText();
    acto_.conFojas = rs.Fields("Con_Fojas").AsBool();
    acto_.nroSello = rs.Fields("Nro_Sello").AsInteger();
    const float valor = rs.Fields("Valor").AsSingle();
    // Class "A" charges a percentage, "I" a fixed sum of money, and "-" nothing. Each branch
    // refreshes only its own figure, so alicuota and importeFijo may still hold a previous act's
    // value; clase has to be looked at before either is used. The vehicle and amounts panel is
    // shown for "A" alone.
    if (acto_.clase == "A") {
        Lbl_alicuota.SetCaption("Alicuota:");
        Txt_alicuota.SetText(basic::CStr(valor) + " %");
        Fra_por_Alicuota.SetVisible(true);
        acto_.alicuota = valor;
    } else if (acto_.clase == "I") {
        Lbl_alicuota.SetCaption("Importe:");
        Txt_alicuota.SetText(basic::CStr(valor) + " $");
        Fra_por_Alicuota.SetVisible(false);
        acto_.importeFijo = basic::CCur(static_cast<double>(valor));
    } else if (acto_.clase == "-") {
        Lbl_alicuota.SetCaption(acto_.modo == "X" ? "Exento:" : "No gravado:");
        Txt_alicuota.SetText(" - ");
        Fra_por_Alicuota.SetVisible(false);
    }
    deshabilitar();
    // The exchange panel is hidden first, and the next call shows it again only for mode "R".
    Fra_Permuta.SetVisible(false);
    Mostrar_Filas_por_Modo();
    if (acto_.conFojas) {
        // The price per foja is read only for acts that charge them; for the others the field
        // keeps its earlier value, so conFojas must be tested before it is used.
        acto_.montoPorFoja = core::Leer_Monto_Fojas(program_);
    }
    Fra_fojas.SetVisible(acto_.conFojas);
}

void Frm_Pagos_Sellos::Mostrar_Filas_por_Modo() {
    const std::string& modo = acto_.modo;
    // The five flags follow the parameter order. Mode "P" leaves the contract amount alone, "T"
    // adds the valuation and the auction box, "R" replaces the rows with the exchange panel, "M"
    // asks for the number of grantors instead of amounts, and "X", "I" and "E" cover the amounts
    // and ask for nothing. A mode outside these only hides the exchange panel and keeps the other
    // rows as they were.
    auto filas = [this](bool tasacion, bool otorgantes, bool subasta, bool permuta, bool tapa) {
        Fra_tasacion.SetVisible(tasacion);
        Fra_otorgantes.SetVisible(otorgantes);
        Chk_Subasta.SetVisible(subasta);
        Fra_Permuta.SetVisible(permuta);
        Fra_tapa_tasacion_pactado.SetVisible(tapa);
    };
    if (modo == "P") {
        filas(false, false, false, false, false);
    } else if (modo == "T") {
        filas(true, false, true, false, false);
    } else if (modo == "R") {
        filas(true, false, false, true, false);
    } else if (modo == "M") {
        filas(false, true, false, false, true);
    } else if (Es_Modo(modo, "XIE")) {
        filas(false, false, false, false, true);
    } else {
        Fra_Permuta.SetVisible(false);
    }
    Actualizar_Coberturas();
}

// The covering panels hide what lies under them: the exchange panel and the cover lie over the
// valuation and contract rows, the cash-desk cover over the cash-desk row, the on-account frame
// over its "Sin Sello a Cuenta" text, and the Aceptar/Cancelar frame over the prompt.
void Frm_Pagos_Sellos::Actualizar_Coberturas() {
    // Everything here is derived from the present visibility of five panels, so repeated calls do
    // no harm. Code that shows or hides one of those panels must call this afterwards, or a panel
    // and what it replaces would be seen together.
    Fra_Filas_Montos.SetVisible(!Fra_Permuta.Visible() && !Fra_tapa_tasacion_pactado.Visible());
    Lbl_Nro_caja.SetVisible(!Fra_tapar.Visible());
    Txt_Nro_caja_a_cuenta.SetVisible(!Fra_tapar.Visible());
    Lbl_Sin_Sello_a_Cuenta.SetVisible(!Fra_A_Cuenta.Visible());
    Lbl_Ingrese_Datos.SetVisible(!Fra_Aceptar_Cancelar.Visible());
}

// ---------------------------------------------------------------------------------------------
// The vehicle

void Frm_Pagos_Sellos::Origen_Marca_Modelo() {
    // The two options exchange which controls are live. "Elegir" enables the picker and the
    // valuation lookup and blocks typing, while "Cargar" enables the descriptions, the type and
    // the valuation and disables the lookup.
    const bool elegir = Opt_Elegir.Value();
    if (elegir) {
        Fra_Descripciones.SetEnabled(false);
        cbXTipo.SetEnabled(false);
    } else {
        // Typed descriptions need not match a catalogue entry, so the codes of an earlier choice
        // are dropped together with its names; otherwise the old codes would stay beside a new
        // text.
        txtCodMar.SetText("");
        txtCodMod.SetText("");
        Txt_Desc_Marca.SetText("");
        Txt_Desc_Modelo.SetText("");
        Fra_Descripciones.SetEnabled(true);
        // A plate of this form settles the vehicle type, so the motorcycle entry is selected and
        // the list is blocked. For other plates the clerk chooses.
        if (core::Es_Dominio_Numeros_Letras(txtDominio.Text())) {
            cbXTipo.SetListIndex(kTipoMoto);
            cbXTipo.SetEnabled(false);
        } else {
            cbXTipo.SetEnabled(true);
        }
    }
    // The valuation is typed only with "Cargar", and not while the fixed valuation holds.
    Txt_Tasacion.SetEnabled(!elegir);
    Cmd_elegir_MarMod.SetEnabled(elegir);
    Cmd_Calcular_tasacion.SetEnabled(elegir);
    deshabilitar();
}

// Validates the plate and, for a registered vehicle, fills in year, make and model. An empty box
// is let through so that the clerk can move around the form; Aceptar is what demands a plate.
void Frm_Pagos_Sellos::txtDominio_LostFocus() {
    if (txtDominio.Text().empty()) {
        return;
    }
    const std::string dominio = txtDominio.Text();
    // "0KM", in upper or lower case, is accepted in place of a plate for a vehicle that has none
    // yet. Other text must satisfy one of the two plate checks, or the focus returns to the box.
    if (basic::UCase(dominio) != "0KM" && core::Tipo_Dominio(dominio) == 0 &&
        !core::Es_Dominio_Numeros_Letras(dominio)) {
        MsgBox("El dominio no posee la forma correcta", MsgBoxStyle::Critical, "Error");
        txtDominio.SetFocus();
        return;
    }
    data::Recordset& vehiculos = core::Reejecutar(program_, "C_Vehiculos");
    vehiculos.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (vehiculos.Eof()) {
        // The second attempt looks for the text as a new plate. When it is found, the box is
        // rewritten with the vehicle's Dominio, so the search for a declared stamp and the stored
        // slip use that key and not the one typed.
        vehiculos.SetFilter("Nuevodom = ?", {data::Value(dominio)});
        if (!vehiculos.Eof()) {
            txtDominio.SetText(vehiculos.Fields("Dominio").AsText());
        }
    }
    if (vehiculos.Eof()) {
        // For an unregistered vehicle the picker button is shown again, as an earlier plate that
        // was found may have hidden it. Year, make and model are left as they are.
        Cmd_elegir_MarMod.SetVisible(true);
        return;
    }
    txtModanio.SetText(vehiculos.Fields("modanio").AsText());
    txtCodMar.SetText(vehiculos.Fields("codmar").AsText());
    txtCodMod.SetText(vehiculos.Fields("codmod").AsText());
    const data::Value codmar = vehiculos.Fields("codmar").Get();
    const data::Value codmod = vehiculos.Fields("codmod").Get();
    data::Recordset& marmod = core::Reejecutar(program_, "C_MarMod");
    // The catalogue keeps a make's own name in the row with model code 0, so two lookups are
    // needed: (make, 0) for the make and (make, model) for the model. A missing row gives an empty
    // description.
    marmod.SetFilter("Codmar = ? and codmod = 0", {codmar});
    Txt_Desc_Marca.SetText(marmod.Eof() ? std::string() : marmod.Fields("nombre").AsText());
    marmod.SetFilter("Codmar = ? and codmod = ?", {codmar, codmod});
    Txt_Desc_Modelo.SetText(marmod.Eof() ? std::string() : marmod.Fields("nombre").AsText());
    Cmd_elegir_MarMod.SetVisible(false);
}

void Frm_Pagos_Sellos::Tasacion1990() {
    // Decides whether an old model takes the fixed valuation, from the granting date and the model
    // year. While it applies, the amount is put in the box and locked; an empty date counts as not
    // applying, which unlocks the box.
    const std::optional<basic::Date> otorgamiento = DTP_Fecha_otorgamiento.Value();
    const bool aplica = otorgamiento && Aplica_Tasacion1990(*otorgamiento, txtModanio.Text());
    if (aplica) {
        // The namespace qualifier is required: inside this class the plain name finds the member
        // function, which hides the free function that returns the amount for the selected type.
        Poner_Tasacion_Fija(stamps::Tasacion1990(cbXTipo.ListIndex()));
    } else if (tasacionFija_ && Txt_Tasacion.Text() == *tasacionFija_) {
        // The model is no longer old: the fixed valuation goes, the clerk's own is asked for.
        Txt_Tasacion.SetText("");
    }
    if (!aplica) {
        // The remembered text is forgotten only after the comparison above has used it.
        tasacionFija_.reset();
    }
    Txt_Tasacion.SetLocked(aplica);
}

void Frm_Pagos_Sellos::Poner_Tasacion_Fija(Currency tasacion) {
    // The formatted text is remembered, not the amount, because Tasacion1990 later compares it
    // with what the box contains.
    tasacionFija_ = Texto_Monto(tasacion);
    Txt_Tasacion.SetText(*tasacionFija_);
}

void Frm_Pagos_Sellos::DTP_Fecha_otorgamiento_LostFocus() {
    // The granting date affects both valuations, so the fixed one is decided first and then, for a
    // chosen model, the table value is looked up again. With no model chosen, that lookup shows
    // its own error message.
    Tasacion1990();
    if (Opt_Elegir.Value()) {
        Cmd_Calcular_tasacion_Click();
        // In an exchange the valuation taxed is the exchange's greater amount, not the lookup's.
        if (acto_.modo == "R" && permuta_) {
            Poner_Importes(permuta_->first, permuta_->second);
        }
    }
}

// Both codes must be present and readable before the lookup is made. The result of Buscar_Tasacion
// is not needed here, since that method writes the box itself.
void Frm_Pagos_Sellos::Cmd_Calcular_tasacion_Click() {
    core::Cursor_de_Espera espera(program_);
    const std::optional<std::int32_t> codmar = Leer_Entero(txtCodMar.Text());
    const std::optional<std::int32_t> codmod = Leer_Entero(txtCodMod.Text());
    if (!txtCodMar.Text().empty() && !txtCodMod.Text().empty() && codmar && codmod) {
        Buscar_Tasacion(*codmar, *codmod);
    } else {
        MsgBox("No ha seleccionado Marca y modelo", MsgBoxStyle::Critical, "Error");
    }
}

// There are three outcomes. With no valuation returned the box keeps its text, with -1 it is
// emptied, and with an amount it is filled; only the last one returns true. The table year is the
// year of the granting date, not today's.
bool Frm_Pagos_Sellos::Buscar_Tasacion(int codmar, int codmod) {
    const int anioModelo = Anio_Modelo(txtModanio.Text());
    const std::optional<Currency> valuacion = Valuacion_Modelo(
        program_, basic::Year(DTP_Fecha_otorgamiento.ShownDate()), anioModelo, codmar, codmod);
    if (!valuacion) {
        return false;
    }
    if (*valuacion == Currency(-1)) {
        Txt_Tasacion.SetText("");
        return false;
    }
    Txt_Tasacion.SetText(Texto_Monto(*valuacion));
    // For act 15 and a model of the current year the valuation is cut by 9 %: a table value of
    // 100000 is first shown as such and becomes 91000 after the message. The comparison uses
    // today's year, not that of the granting date.
    if (acto_.nroSello == kActoInicial && anioModelo == basic::Year(core::Fecha_Hoy(program_))) {
        MsgBox("Como es una transferencia y el modelo-año es el año actual se devalúa en un 9 %",
               MsgBoxStyle::Information, "Tasación");
        Txt_Tasacion.SetText(Texto_Monto(*valuacion * 0.91));
    }
    return true;
}

void Frm_Pagos_Sellos::Cmd_elegir_MarMod_Click() {
    // The model year is demanded before the picker opens. On refusal the focus goes to the year
    // box and Aceptar is withdrawn.
    if (!Leer_Numero(txtModanio.Text())) {
        MsgBox("Debe ingresar el Modelo Año antes de elegir la tasación", MsgBoxStyle::Critical);
        txtModanio.SetFocus();
        deshabilitar();
        return;
    }
    core::Variables_globales& g = program_.Globales();
    if (formularios_.elegirMarcaModelo) {
        formularios_.elegirMarcaModelo(program_);
    } else {
        g.MarMod_CodMar.clear();
        g.MarMod_CodMod.clear();
    }
    // The picker answers through the globals, and both codes must be filled for the choice to
    // count. Otherwise the vehicle already on the form is kept; the branch without a picker
    // empties them so that an older choice is not taken for a new one.
    if (!g.MarMod_CodMar.empty() && !g.MarMod_CodMod.empty()) {
        txtCodMar.SetText(g.MarMod_CodMar);
        txtCodMod.SetText(g.MarMod_CodMod);
        Txt_Desc_Marca.SetText(g.MarMod_Marca);
        Txt_Desc_Modelo.SetText(g.MarMod_Modelo);
        const std::optional<std::int32_t> tipo = Leer_Entero(g.MarMod_Tipo);
        // Types count from 1 and list positions from 0, so type 3 selects position 2. A number out
        // of range, or one that cannot be read, leaves the current selection.
        if (tipo && *tipo >= 1 && *tipo <= cbXTipo.ListCount()) {
            cbXTipo.SetListIndex(*tipo - 1);
        }
    }
    deshabilitar();
}

void Frm_Pagos_Sellos::Cmd_ingresar_permuta_Click() {
    if (Txt_Desc_Marca.Text().empty()) {
        MsgBox("Aún no ha elegido/ingresado los datos del vehículo", MsgBoxStyle::Critical);
        return;
    }
    // The dialog gets this form by reference and works with it through the Tomar_ methods and
    // Poner_Importes. It lives only for this modal call, so the amounts must be on this form
    // before it returns.
    Frm_ingresar_Permuta_sellos permuta(program_, *this, formularios_.elegirMarcaModelo);
    permuta.ShowModal();
    deshabilitar();
}

// ---------------------------------------------------------------------------------------------
// Exemption, stamp on account, amounts typed

void Frm_Pagos_Sellos::chk_Exento_Click() {
    const bool exento = chk_Exento.Checked();
    // The percentage box always holds a value: 100 as the starting point of an exemption and 0
    // without one. The calculation receives this text together with no separate flag, so unticking
    // has to write the zero.
    Txt_Exento.SetText(exento ? "100" : "0");
    Fra_exento.SetVisible(exento);
    deshabilitar();
}

void Frm_Pagos_Sellos::Txt_Exento_LostFocus() {
    // A blank percentage means a full exemption. A readable one is kept between 1 and 100 with two
    // decimals, so 0 becomes 1 and 150 becomes 100; unreadable text stays in the box after the
    // message.
    if (basic::Trim(Txt_Exento.Text()).empty()) {
        Txt_Exento.SetText("100");
        return;
    }
    const std::optional<double> porcentaje = Leer_Numero(Txt_Exento.Text());
    if (!porcentaje) {
        MsgBox("Debe ingresar un porcentaje válido", MsgBoxStyle::OKOnly);
        return;
    }
    const double acotado = std::clamp(*porcentaje, 1.0, 100.0);
    Txt_Exento.SetText(basic::CStr(basic::Round(acotado, 2)));
}

void Frm_Pagos_Sellos::Chk_Pago_fuera_registro_Click() {
    Fra_A_Cuenta.SetVisible(Chk_Pago_fuera_registro.Checked());
    Actualizar_Coberturas();
    deshabilitar();
}

void Frm_Pagos_Sellos::Opciones_a_Cuenta() {
    // A stamp paid elsewhere has its amount and cash desk typed in, while a rectification gets its
    // amount from the search by week and order number. The two sets of controls therefore take
    // turns.
    const bool fuera = Opt_Pagado_Fuera.Value();
    Fra_Pago_otro_lugar.SetEnabled(fuera);
    Fra_tapar.SetVisible(!fuera);
    Fra_Semana.SetVisible(!fuera);
    Lbl_Fecha_a_cuenta.SetCaption(fuera ? "Fecha de Pago Sello a Cuenta:" : "Fecha de Pago:");
    Actualizar_Coberturas();
    // The amount belongs to the option it was entered or found under, so it is dropped when the
    // option changes and must be supplied again.
    Txt_Importe_Sello_a_cuenta.SetText("");
}

// ---------------------------------------------------------------------------------------------
// Calculation

Datos_Sello Frm_Pagos_Sellos::Datos() const {
    // Boxes are copied as raw text and lists as positions, with no checks here: reading and
    // refusing them is left to Calcular_Sello. An input that is not copied into this structure has
    // no effect on the amounts.
    Datos_Sello d;
    d.acto = acto_;
    d.descMarca = Txt_Desc_Marca.Text();
    d.descModelo = Txt_Desc_Modelo.Text();
    d.modanio = txtModanio.Text();
    d.tipo = cbXTipo.ListIndex();
    d.elegir = Opt_Elegir.Value();
    d.tasacion = Txt_Tasacion.Text();
    d.pactado = Txt_Pactado.Text();
    d.subasta = Chk_Subasta.Checked();
    d.otorgantes = Txt_Otorgantes.Text();
    d.fojas = Txt_fojas.Text();
    d.exento = Txt_Exento.Text();
    d.fechaOtorgamiento = DTP_Fecha_otorgamiento.ShownDate();
    d.fechaPago = DTP_Fecha_Entrada.ShownDate();
    d.hoy = core::Fecha_Hoy(program_);
    d.selloACuenta = Chk_Pago_fuera_registro.Checked();
    d.pagadoFuera = Opt_Pagado_Fuera.Value();
    d.importeACuenta = Txt_Importe_Sello_a_cuenta.Text();
    d.nroCaja = Txt_Nro_caja_a_cuenta.Text();
    d.fechaPagoACuenta = DTP_Fecha_Pago_Sello_A_Cuenta.ShownDate();
    return d;
}

void Frm_Pagos_Sellos::Cmd_Calcular_Sello_Click() {
    if (tasacionFija_) {
        // The model year may have been put by the program since (a plate found, a declared
        // stamp): a fixed valuation that no longer applies is not taxed.
        Tasacion1990();
    }
    const Calculo_Sello calculo = Calcular_Sello(program_, Datos());
    // The fixed valuation and the fojas reminder are handled before the refusal test, so the clerk
    // gets them even when the calculation is rejected.
    if (calculo.tasacion1990) {
        Poner_Tasacion_Fija(*calculo.tasacion1990);
    }
    if (calculo.avisoFojas) {
        MsgBox("No olvide especificar las fojas", MsgBoxStyle::Information, "Fojas");
    }
    // A refusal carries its own text, style, title and box. The six result boxes are not
    // rewritten, and this call does not bring up Aceptar.
    if (!calculo.Aceptado()) {
        const Rechazo_Sello& rechazo = calculo.Rechazo();
        MsgBox(rechazo.texto, rechazo.estilo, rechazo.titulo);
        Ir_a(rechazo.campo);
        return;
    }
    const Importes_Sello& r = calculo.Importes();
    TXT_IMPORTE_SELLO.SetText(Texto_Monto(r.sello));
    Txt_imp_fojas.SetText(Texto_Monto(r.fojas));
    Txt_Importe_a_cuenta.SetText(Texto_Monto(r.aCuenta));
    Txt_Subtotal.SetText(Texto_Monto(r.subtotal));
    txt_interes.SetText(Texto_Monto(r.interes));
    Txt_Total.SetText(Texto_Monto(r.total));
    // This must stay last: writing the valuation box above can run its Change handler, which calls
    // deshabilitar and would hide Aceptar again.
    habilitar();
}

// The focus goes to the box a refusal names, when it can take it.
void Frm_Pagos_Sellos::Ir_a(Campo_Sello campo) {
    // Only three boxes can be named as a destination; for other refusals the focus stays where it
    // was. The test before SetFocus matters because with "Elegir" the descriptions and the type
    // list are disabled.
    forms::Control* destino = nullptr;
    switch (campo) {
    case Campo_Sello::Desc_Marca:
        destino = &Txt_Desc_Marca;
        break;
    case Campo_Sello::Desc_Modelo:
        destino = &Txt_Desc_Modelo;
        break;
    case Campo_Sello::Tipo:
        destino = &cbXTipo;
        break;
    default:
        break;
    }
    if (destino != nullptr && destino->CanHaveFocus()) {
        destino->SetFocus();
    }
}

void Frm_Pagos_Sellos::habilitar() {
    // Aceptar and Cancelar replace both the prompt and Salir, so with amounts ready the clerk
    // either confirms or cancels. Changing an input calls deshabilitar, which brings Salir back.
    Fra_Aceptar_Cancelar.SetVisible(true);
    Cmd_Salir.SetVisible(false);
    Actualizar_Coberturas();
}

void Frm_Pagos_Sellos::deshabilitar() {
    Fra_Aceptar_Cancelar.SetVisible(false);
    Cmd_Salir.SetVisible(true);
    Actualizar_Coberturas();
}

// ---------------------------------------------------------------------------------------------
// What the exchange dialog reads and hands back

int Frm_Pagos_Sellos::Tomar_CodMar() const {
    // An empty or unreadable code is handed to the dialog as 0, here and in Tomar_CodMod.
    return Leer_Entero(txtCodMar.Text()).value_or(0);
}

int Frm_Pagos_Sellos::Tomar_CodMod() const {
    return Leer_Entero(txtCodMod.Text()).value_or(0);
}

std::string Frm_Pagos_Sellos::Tomar_Marca() const {
    return Txt_Desc_Marca.Text();
}

std::string Frm_Pagos_Sellos::Tomar_Modelo() const {
    return Txt_Desc_Modelo.Text();
}

bool Frm_Pagos_Sellos::Fue_elegido() const {
    return Opt_Elegir.Value();
}

void Frm_Pagos_Sellos::Poner_Importes(Currency vMayor1, Currency vMayor2) {
    // The pair is remembered so that it can be put back after a change of granting date has
    // overwritten the valuation with the table's value.
    permuta_ = {vMayor1, vMayor2};
    Lbl_mayor1.SetCaption(basic::CStr(vMayor1));
    // The first amount goes to the valuation box and the second to the contract box. Both are
    // hidden in an exchange, but Datos reads them there, so the captions alone would not reach the
    // calculation.
    Txt_Tasacion.SetText(basic::CStr(vMayor1));
    Lbl_mayor2.SetCaption(basic::CStr(vMayor2));
    Txt_Pactado.SetText(basic::CStr(vMayor2));
}

// ---------------------------------------------------------------------------------------------
// Search of a declared stamp

void Frm_Pagos_Sellos::Cmd_Buscar_Sello_Click() {
    // Finds the declared stamp to be rectified by week, the week's starting date, plate and order
    // number, all four together, and brings its act, year, description and total to this form.
    deshabilitar();
    const std::optional<std::int32_t> orden = Leer_Entero(Txt_nro_orden.Text());
    if (!orden) {
        MsgBox("El Nº de orden es incorrecto", MsgBoxStyle::Critical, "Error");
        return;
    }
    if (txtDominio.Text().empty()) {
        MsgBox("Antes debe ingresar el dominio", MsgBoxStyle::Critical, "Error");
        return;
    }
    // The week number is taken from the first two characters of the key shown, so one that begins
    // with "07" gives 7. The starting date comes from the list's key; if it cannot be read, a
    // default date is searched.
    const double semana = basic::Val(basic::Left(DBC_Semana.Text(), 2));
    const basic::Date desde = basic::FromIsoText(DBC_Semana.BoundText()).value_or(basic::Date());
    data::Recordset& detalle = core::Reejecutar(program_, "C_DDJJ_Sellos_Det");
    detalle.SetFilter("Nro_semana = ? and Fecha_Desde = ? and Dominio = ? and Nro_Detalle = ?",
                      {data::Value(semana), data::Value(desde), data::Value(txtDominio.Text()),
                       data::Value(*orden)});
    if (detalle.Eof()) {
        MsgBox("El sello a rectificar no fue encontrado", MsgBoxStyle::OKOnly, "Error");
        return;
    }
    // The row's values are copied before the form is touched, because changing the act can run
    // Cargar_Acto, which makes its own query. The copies do not depend on what the handlers do.
    const std::string acto = detalle.Fields("Nro_sello").AsText();
    const std::string modanio = detalle.Fields("modanio").AsText();
    const std::string desMarMod = detalle.Fields("Des_mar_mod").AsText();
    const Currency total = detalle.Fields("Imp_Total_a_Pagar").AsCurrency();
    DbC_Tipos_Actos.SetBoundText(acto);
    txtModanio.SetText(modanio);
    // The declaration holds make and model as a single text, so it goes whole into the make box,
    // and only when that box is empty, to respect what the clerk already entered.
    if (Txt_Desc_Marca.Text().empty()) {
        Txt_Desc_Marca.SetText(desMarMod);
    }
    // The total of the declared stamp becomes the amount on account, so that the new slip charges
    // the difference.
    Txt_Importe_Sello_a_cuenta.SetText(Texto_Monto(total));
    // The act and the plate are blocked because the amount just found belongs to them. No method
    // here enables them again, so another vehicle means opening the form anew.
    Fra_Tipos_Actos.SetEnabled(false);
    txtDominio.SetEnabled(false);
    deshabilitar();
}

// ---------------------------------------------------------------------------------------------
// Acceptance

bool Frm_Pagos_Sellos::Verificar_Aceptacion() {
    // Each check shows its message and returns false through this helper, so only the first
    // problem is reported. The method also rewrites boxes that do not apply to the act, and
    // therefore has to run before Cmd_Aceptar_Click collects the fields.
    auto error = [this](const char* texto) {
        MsgBox(texto, MsgBoxStyle::Critical, "Error");
        return false;
    };
    if (txtDominio.Text().empty()) {
        return error("Debe ingresar el Dominio");
    }
    if (!Leer_Numero(txtModanio.Text())) {
        return error("El modelo Año es incorrecto");
    }
    if (acto_.clase == "A") {
        const bool sinDescripcion = Txt_Desc_Marca.Text().empty() || Txt_Desc_Modelo.Text().empty();
        // Codes can stand in for a missing description only in this first test, which picks the
        // message. The next one demands both descriptions in every case, since Des_mar_mod is
        // built from them.
        if (sinDescripcion && (!Leer_Numero(txtCodMar.Text()) || !Leer_Numero(txtCodMod.Text()))) {
            return error("Debe ingresar / elegir la Marca y Modelo");
        }
        if (basic::Trim(Txt_Desc_Marca.Text()).empty() ||
            basic::Trim(Txt_Desc_Modelo.Text()).empty()) {
            return error("Debe ingresar las descripciones de marca y modelo o bien elegirlas");
        }
    }
    // The total is written only by a successful calculation, so text that is not a number means
    // that none has been made.
    if (!Leer_Numero(Txt_Total.Text())) {
        return error("Debe calcular los importes");
    }
    if (basic::Trim(Txt_Tipo_CeroOcho.Text()).empty() ||
        basic::Trim(Txt_Nro_CeroOcho.Text()).empty()) {
        // The default button is No, so a hurried Enter returns the clerk to the voucher type. Only
        // an explicit yes lets the slip go on without a voucher.
        if (MsgBox("No ha completado los datos del Comprobante (08,etc)\n¿Es esto correcto?",
                   MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2) ==
            MsgBoxResult::No) {
            Txt_Tipo_CeroOcho.SetFocus();
            return false;
        }
        // Boxes left blank on purpose are stored as a single space, not as an empty text.
        for (forms::TextBox* caja : {&Txt_Tipo_CeroOcho, &Txt_Nro_CeroOcho}) {
            if (basic::Trim(caja->Text()).empty()) {
                caja->SetText(" ");
            }
        }
    }
    // Only modes "P", "T" and "R" use a contract amount. For the others it is set to "0", so that
    // a value typed under an earlier act is not carried into this slip.
    if (Es_Modo(acto_.modo, "PTR")) {
        if (!Monto_de_Contrato_Valido(Txt_Pactado.Text())) {
            return error("El Monto del Contrato es incorrecto");
        }
    } else {
        Txt_Pactado.SetText("0");
    }
    if (acto_.modo == "M") {
        // Mode "M" needs at least a positive number of grantors; in the other modes the box goes
        // back to "0" for the same reason as the contract amount.
        const std::optional<double> otorgantes = Cantidad(Txt_Otorgantes.Text());
        if (!otorgantes || *otorgantes <= 0) {
            return error("El Nº de Otorgantes es incorrecto");
        }
    } else {
        Txt_Otorgantes.SetText("0");
    }
    if (!acto_.conFojas) {
        Txt_fojas.SetText("0");
    }
    // A stamp paid elsewhere needs its amount, its cash desk and a payment date no later than
    // today. The time is removed from the date before comparing, so a payment made today passes at
    // any hour.
    if (Chk_Pago_fuera_registro.Checked() && Opt_Pagado_Fuera.Value()) {
        if (!Leer_Numero(Txt_Importe_Sello_a_cuenta.Text())) {
            return error("El importe del sello pagado fuera del registro es incorrecto");
        }
        if (!Leer_Numero(Txt_Nro_caja_a_cuenta.Text())) {
            return error("El Nº de Caja del sello pagado fuera del registro es incorrecto");
        }
        if (DTP_Fecha_Pago_Sello_A_Cuenta.ShownDate().DatePart() > core::Fecha_Hoy(program_)) {
            return error("La Fecha de Pago del Sello a cuenta es incorrecta");
        }
    }
    // For a rectification, the order number alone is not enough: the amount must be there too, and
    // it is emptied whenever the order number changes, which forces a new search.
    if (Chk_Pago_fuera_registro.Checked() && Opt_Diferencia.Value()) {
        if (!Leer_Numero(Txt_nro_orden.Text())) {
            return error("El Nº de orden es incorrecto");
        }
        if (!Leer_Numero(Txt_Importe_Sello_a_cuenta.Text())) {
            return error("Debe pulsar <buscar sello> a fin de recuperar los datos del sello a "
                         "rectificar");
        }
    }
    return true;
}

// Act 19: the purchase data of the new vehicle; false when the clerk cancelled it.
bool Frm_Pagos_Sellos::Datos_de_la_Compra() {
    core::Variables_globales& g = program_.Globales();
    // Whatever way the dialog is left without an answer, it counts as cancelled.
    g.Factura_Vendedor = "0";
    g.Cuit_Vendedor = "0";
    if (formularios_.facturaVendedor) {
        // The dialog is destroyed at the end of this block. Its answer outlives it because it is
        // in the globals, where Cmd_Aceptar_Click also reads it when building the fields.
        std::unique_ptr<forms::Form> dialogo = formularios_.facturaVendedor(program_);
        dialogo->ShowModal();
    }
    // Val turns "0" into 0, so the starting value is recognised as a cancellation. An invoice
    // number made up of zeros is treated the same way.
    if (basic::Val(g.Factura_Vendedor) == 0) {
        MsgBox("Ha cancelodo el pago del sello", MsgBoxStyle::Exclamation);
        return false;
    }
    return true;
}

// Checks the form, asks for the purchase data when act 19 needs it, builds the field list, stores
// the slip, prints it and closes. Everything that can make the clerk go back comes before the
// save, so a refusal or a cancelled dialog leaves nothing stored.
void Frm_Pagos_Sellos::Cmd_Aceptar_Click() {
    if (!Verificar_Aceptacion()) {
        return;
    }
    if (acto_.nroSello == kActoCeroKm && !Datos_de_la_Compra()) {
        return;
    }
    const bool conSello = Chk_Pago_fuera_registro.Checked();
    const bool fuera = Opt_Pagado_Fuera.Value();
    const basic::Date fechaPago = DTP_Fecha_Entrada.ShownDate().DatePart();
    // The week key is looked up (with its message) before anything is stored.
    std::string semana = "-";
    if (conSello) {
        // Without a stamp on account the key stays "-". For one paid elsewhere it is the week of
        // this slip's payment date, and for a rectification the week selected in the list.
        semana = fuera ? obtener_nro_sem_anio(program_, fechaPago) : DBC_Semana.Text();
    }

    // These fields are stored for every act. Amounts are read back from the boxes, so the slip
    // holds the figures the clerk saw, and unreadable ones go in as Null. Pagado starts false
    // because the slip is marked paid later, in the payment entry, and a missing receipt is stored
    // as "0" until then.
    Campos_Boleta campos = {
        {"Dominio", txtDominio.Text()},
        {"modanio", Entero_o_Nulo(txtModanio.Text())},
        {"Nro_sello", Entero_o_Nulo(DbC_Tipos_Actos.BoundText())},
        {"Subasta", Chk_Subasta.Checked()},
        {"exento", chk_Exento.Checked()
                       ? data::Value(static_cast<float>(Leer_Numero(Txt_Exento.Text()).value_or(0)))
                       : data::Value(0.0F)},
        {"Imp_sello_Calculado", Monto_o_Nulo(TXT_IMPORTE_SELLO.Text())},
        {"interes", Monto_o_Nulo(txt_interes.Text())},
        {"Fecha_Pago", fechaPago},
        {"Fecha_otorgamiento", DTP_Fecha_otorgamiento.ShownDate().DatePart()},
        {"Nro_Recibo", basic::Trim(Txt_Nro_Recibo.Text()).empty()
                           ? std::string("0")
                           : basic::Trim(Txt_Nro_Recibo.Text())},
        {"Imp_Total_a_Pagar", Monto_o_Nulo(Txt_Total.Text())},
        {"Importe_Fojas", Monto_o_Nulo(Txt_imp_fojas.Text())},
        {"Nro_otorgantes",
         acto_.modo == "M" ? Entero_o_Nulo(Txt_Otorgantes.Text()) : data::Value(0)},
        {"Nro_CeroOcho", Txt_Nro_CeroOcho.Text()},
        {"Tipo_CeroOcho", Txt_Tipo_CeroOcho.Text()},
        {"Pagado", false},
        {"Fecha_Pago_inicial", fechaPago},
        {"Con_sello_a_Cuenta", !conSello ? "-"
                               : fuera   ? "P"
                                         : "D"},
        {"Nro_Sem_Anio", semana},
    };
    // Only acts charged by rate have a vehicle description, a valuation and a contract amount. A
    // make of 20 characters and a model of 15 give 36 with the space between them, so the last 6
    // are lost.
    if (acto_.clase == "A") {
        const std::string desMarMod =
            basic::Trim(Txt_Desc_Marca.Text()) + " " + basic::Trim(Txt_Desc_Modelo.Text());
        campos.push_back({"Des_mar_mod", basic::Left(desMarMod, kLargoDesMarMod)});
        campos.push_back({"Tasacion", Monto_o_Nulo(Txt_Tasacion.Text())});
        campos.push_back({"Pactado", Monto_o_Nulo(Txt_Pactado.Text())});
    }
    if (acto_.nroSello == kActoCeroKm) {
        const core::Variables_globales& g = program_.Globales();
        campos.push_back({"Factura_0km", g.Factura_Vendedor});
        // The document comes as one text and is split by position, with Mid counting from 1:
        // "20123456789" gives type 20 and number 123456789. This works only because the dialog
        // accepts two-digit types.
        campos.push_back({"CodDoc_vendedor", Entero_o_Nulo(basic::Left(g.Cuit_Vendedor, 2))});
        campos.push_back({"NroDoc_vendedor", Entero_o_Nulo(basic::Mid(g.Cuit_Vendedor, 3, 15))});
    }
    if (conSello) {
        // The amount stored is the one the calculation returned in the results group, not the text
        // typed or found in the on-account panel.
        campos.push_back({"Importe_sello_a_cuenta", Monto_o_Nulo(Txt_Importe_a_cuenta.Text())});
        if (fuera) {
            campos.push_back(
                {"Nro_Caja_sello_a_cuenta", Entero_o_Nulo(Txt_Nro_caja_a_cuenta.Text())});
            campos.push_back({"Fecha_Pago_Sello_A_Cuenta",
                              DTP_Fecha_Pago_Sello_A_Cuenta.ShownDate().DatePart()});
        } else {
            // A rectified stamp has no cash desk of its own, so 0 is stored and the order number
            // identifies the declared stamp instead.
            campos.push_back({"Nro_Caja_sello_a_cuenta", 0});
            campos.push_back({"Nro_orden_diferencia", Entero_o_Nulo(Txt_nro_orden.Text())});
        }
    }

    const std::optional<std::int32_t> numero = Grabar_Boleta_Sello(program_, campos);
    // When no number comes back there is nothing to print, and the form stays open with its data
    // still in place.
    if (!numero) {
        return;
    }
    if (acto_.nroSello == kActoCompraventa) {
        MsgBox("No olvide liquidar (si corresponde) el sello por pago en cuotas ",
               MsgBoxStyle::Information);
    }
    Imprimir_Boleta_Sello(program_, *numero);
    core::Variables_globales& g = program_.Globales();
    g.Mostrar_Reporte_Al_Activar = false;
    // The form is unloaded before the report window is raised, so that it does not remain in front
    // of the printed slip. The flag is cleared first because the window is brought forward right
    // here. program_ is still used after Unload, so this object has to outlive its own unloading.
    Unload();
    core::Traer_Ventana_al_Frente(program_, g.Ventana_Reporte);
}

void Frm_Pagos_Sellos::Cmd_Cancelar_Click() {
    // Leaves the request for the next form that opens: its first activation will bring the report
    // window to the front.
    program_.Globales().Mostrar_Reporte_Al_Activar = true;
    Unload();
}

void Frm_Pagos_Sellos::Cmd_Salir_Click() {
    // The question appears only once amounts have been calculated, since merely typed data leaves
    // this box empty. No is the default answer and keeps the form open.
    if (!TXT_IMPORTE_SELLO.Text().empty() &&
        MsgBox("Ud. ha ingresado datos para liquidar un sello y no lo ha confirmado. ¿Realmente "
               "desea Salir sin grabar los datos ingresados?",
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "Confirmar Salir sin grabar") == MsgBoxResult::No) {
        return;
    }
    // Unlike Cancelar, leaving this way asks for no report window at the next opening.
    program_.Globales().Mostrar_Reporte_Al_Activar = false;
    Unload();
}

} // namespace stamps
