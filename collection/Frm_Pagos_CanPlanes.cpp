/*
 * Takes the payment of a plan cancellation, identified by resolution year, resolution number and a
 * kind of 999, 900 or 901. Antes_de_Buscar validates those boxes, and the two searches then look
 * in C_Can_planes and among the remittance answers, fill the screen and set Origen_Pago; a voucher
 * not registered can be keyed in as an original. Controles_Aceptar and Duplicado judge the payment
 * before Llenar_Pago copies it to the row. The later methods dereference values without testing
 * them again, so they count on the earlier checks having passed. Eliminar_Fax removes the source
 * row by the key saved in claveFax_.
 */
#include "collection/Frm_Pagos_CanPlanes.h"

#include "collection/Comprobantes.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "platform/data/Recordset.h"

namespace collection {

namespace {

using forms::MsgBoxStyle;

constexpr const char* kVencida = "La Cancelación de Planes está vencida";
constexpr const char* kDuplicada =
    "Ya existe una Cancelación de planes con los valores Resol Nro. y Resol Anio ingresados para "
    "este dominio, rendida en una Declaracíon Jurada";

// The text of `Lbl_tipoCuota` for a kind; empty for any other code.
std::string Tipo_de_Cuota(std::int64_t cuota) {
    // The three codes listed are the only valid kinds. The empty text for any other is how
    // Txt_Cuota_LostFocus recognises a wrong one.
    switch (cuota) {
    case 999:
        return "(Cancelación Plan)";
    case 900:
        return "(Cancelación Plan Caduco)";
    case 901:
        return "(Multa Plan Caduco)";
    default:
        return "";
    }
}

// Any row of the voucher with the same kind, or any row at all when the kind is 999.
bool Repite_Cuota(data::Recordset& rs, std::int16_t cuota) {
    for (; !rs.Eof(); rs.MoveNext()) {
        // With a row of kind 900 already there, a new 900 repeats it and a new 901 does not, while
        // a new 999 repeats whatever row is found. The recordset is left on the matching row, or
        // at its end if there is none.
        if (cuota == 999 || rs.Fields("Cuota").AsInteger() == cuota) {
            return true;
        }
    }
    return false;
}

} // namespace

// importes_ gets the three amount boxes and the total label; the checks and the filling of the
// payment read the amounts through it.
Frm_Pagos_CanPlanes::Frm_Pagos_CanPlanes(core::Program& program)
    : Pago_de_Comprobante(program, "Frm_Pagos_CanPlanes", "Pagos de Cancelaciones de Planes"),
      importes_(program,
                {{&txtInteresFinan, true, true},
                 {&txtInteres_Ftermibo, true, true},
                 {&txtImpuesto, false, false}},
                Lbl_Total) {
    Disponer();
    registry::Filtro_Solo_Digitos(txt_ResolNro);
    registry::Filtro_Solo_Digitos(txtResolAnio);
    registry::Filtro_Solo_Digitos(Txt_Cuota);
    registry::Regla_Anio(program_, txtResolAnio);
    Txt_Cuota.LostFocus = [this] { Txt_Cuota_LostFocus(); };
    registry::Filtro_Decimal(txtImpuesto, false);
    registry::Filtro_Decimal(txtInteresFinan, true);
    registry::Filtro_Decimal(txtInteres_Ftermibo, true);
}

void Frm_Pagos_CanPlanes::Disponer() {
    // The controls shared with the other voucher screens are laid out first, then those of this
    // one.
    Disponer_Comun();
    Label6.SetCaption("Resolución Nº:");
    Label6.Place(0, 0);
    txt_ResolNro.SetMaxLength(6);
    txt_ResolNro.Place(0, 1).SetWidthChars(8);
    Label7.SetCaption("Resolución Año:");
    Label7.Place(0, 2);
    txtResolAnio.SetMaxLength(4);
    txtResolAnio.Place(0, 3).SetWidthChars(6);
    Label1.SetCaption("Cuota:");
    Label1.Place(1, 0);
    Txt_Cuota.SetMaxLength(3);
    Txt_Cuota.Place(1, 1).SetWidthChars(5);
    Lbl_tipoCuota.SetCaption("(cancelacion de plan caduco)");
    Lbl_tipoCuota.Place(2, 0, 1, 4).SetWidthChars(30);

    Label4.SetCaption("Importe:");
    Label4.Place(1, 0);
    Label8.SetCaption("Interes Financ.:");
    Label8.Place(2, 0);
    txtInteresFinan.SetAlignment(forms::Alignment::Right);
    txtInteresFinan.Place(2, 1).SetWidthChars(14);
    Label9.SetCaption("Interes Fuera de Term.:");
    Label9.Place(3, 0);
    txtInteres_Ftermibo.SetAlignment(forms::Alignment::Right);
    txtInteres_Ftermibo.Place(3, 1).SetWidthChars(14);
    Label5.SetCaption("Fecha de Vto:");
    Label5.Place(0, 2);
    DTP_Fecha_vto.Place(0, 3);
    Label10.SetCaption("Fecha de Pago:");
    Label10.Place(1, 2);
    DTP_FechaSello.Place(1, 3);
}

// Proposes the current year for the resolution and today as the due date; a search that finds the
// voucher replaces the date.
void Frm_Pagos_CanPlanes::Form_Load() {
    const basic::Date hoy = core::Fecha_Hoy(program_);
    txtResolAnio.SetText(std::to_string(basic::Year(hoy)));
    DTP_Fecha_vto.SetValue(hoy);
}

// Explains the kind as soon as the clerk leaves the box. It only informs: the search is barred by
// Antes_de_Buscar, which tests the kind again.
void Frm_Pagos_CanPlanes::Txt_Cuota_LostFocus() {
    const std::optional<std::int64_t> cuota = registry::Leer_Entero(Txt_Cuota.Text());
    // A text that does not read as a number gets no message here, and the label keeps what it
    // said.
    if (!cuota) {
        return;
    }
    const std::string tipo = Tipo_de_Cuota(*cuota);
    if (!tipo.empty()) {
        Lbl_tipoCuota.SetCaption(tipo);
        return;
    }
    Lbl_tipoCuota.SetCaption("error en cuota");
    MsgBox("La cuota debe ser:\r\n999 para Plan de Cuotas\r\n900 para Plan de Cuotas Caduco\r\n"
           "901 para Multa por plan de Cuotas Caduco",
           MsgBoxStyle::Critical, "Error");
}

// The voucher number is derived from year and resolution number together. There is none when
// either box does not read.
std::optional<std::int32_t> Frm_Pagos_CanPlanes::Voucher() const {
    const std::optional<std::int64_t> anio = registry::Leer_Entero(txtResolAnio.Text());
    const std::optional<std::int64_t> nro = registry::Leer_Entero(txt_ResolNro.Text());
    if (!anio || !nro) {
        return std::nullopt;
    }
    return Comprobante_Cancelacion_Plan(*anio, *nro);
}

std::int16_t Frm_Pagos_CanPlanes::Cuota() const {
    // An unreadable box gives 0, which is not a valid kind and is therefore refused by the check
    // in Antes_de_Buscar. The box takes three digits, so the value fits in 16 bits.
    return static_cast<std::int16_t>(registry::Leer_Entero(Txt_Cuota.Text()).value_or(0));
}

// Joins the pieces into one notice: year 2024 and number 123 give "Cancelacion de Planes 2024-123
// encontrada".
std::string Frm_Pagos_CanPlanes::Cartel(const char* cancelacion, const char* estado) const {
    return std::string(cancelacion) + basic::Trim(txtResolAnio.Text()) + "-" +
           basic::Trim(txt_ResolNro.Text()) + estado;
}

// Must pass before either search, since both dereference what is read from these boxes. Only the
// first failure is reported, with blanks tested ahead of wrong values.
bool Frm_Pagos_CanPlanes::Antes_de_Buscar() {
    const char* error = nullptr;
    const std::int16_t cuota = Cuota();
    if (En_Blanco(txt_ResolNro)) {
        error = "El Nº de Resolución no puede ser vacío";
    } else if (En_Blanco(txtResolAnio)) {
        error = "El Año de Resolución no puede ser vacío";
    } else if (En_Blanco(Txt_Cuota)) {
        error = "La cuota no debe ser vacía";
    } else if (cuota != 999 && cuota != 900 && cuota != 901) {
        // Comes last, when neither box is blank, so a missing voucher here means that the numbers
        // themselves do not serve.
        error = "El nro de cuota es erróneo";
    } else if (!Voucher()) {
        error = "El Nº de Resolución es incorrecto";
    }
    if (error != nullptr) {
        MsgBox(error, MsgBoxStyle::Critical, "ERROR");
        return false;
    }
    return true;
}

Pago_de_Comprobante::Busqueda Frm_Pagos_CanPlanes::Buscar_en_Fax() {
    // The key is saved and not rebuilt later, so Eliminar_Fax deletes the row that was searched
    // for even if the boxes have changed. Its order has to follow the question marks of the
    // filter.
    claveFax_ = {data::Value(static_cast<long long>(*registry::Leer_Entero(txtResolAnio.Text()))),
                 data::Value(static_cast<long long>(*registry::Leer_Entero(txt_ResolNro.Text()))),
                 data::Value(Cuota())};
    data::Recordset& plan = core::Reejecutar(program_, "C_Can_planes");
    plan.SetFilter("Resolanio = ? and Resolnro = ? and Cuota = ?", claveFax_);
    if (plan.Eof()) {
        return Busqueda::No_Encontrada;
    }
    // "P" marks the fax table as the source and is stored with the payment; Frm_Deshacer_pagos
    // shows it as "X FAX".
    Origen_Pago = "P";
    // An expired voucher counts as rejected, not as missing, and leaves the plate, dates and
    // amounts untouched.
    if (Vencido(plan.Fields("Fecha_vto"))) {
        MsgBox(kVencida, MsgBoxStyle::Critical, "Error");
        return Busqueda::Rechazada;
    }
    txtDominio.SetText(plan.Fields("Dominio").AsText());
    // A row without a due date takes the payment date, so the picker holds a date when Llenar_Pago
    // reads it.
    DTP_Fecha_vto.SetValue(plan.Fields("Fecha_vto").IsNull() ? DTP_FechaSello.Value()
                                                             : plan.Fields("Fecha_vto").AsDate());
    Mostrar_Encontrado(
        Cartel("Cancelacion de Planes ", " encontrada"),
        {{&txtImpuesto, Monto_Guardado(plan.Fields("Importe"))},
         {&txtInteres_Ftermibo, Monto_Guardado(plan.Fields("Interes_fuera_termino"))},
         {&txtInteresFinan, Monto_Guardado(plan.Fields("Interes_Financiacion"))}},
        std::nullopt);
    return Busqueda::Mostrada;
}

// Searches by voucher number alone, without the kind typed, which is why the kind is taken from
// the row further down.
Pago_de_Comprobante::Busqueda Frm_Pagos_CanPlanes::Buscar_en_Respuestas() {
    data::Recordset& respuesta = Respuestas(*Voucher(), "P");
    if (respuesta.Eof()) {
        return Busqueda::No_Encontrada;
    }
    // The remittance number goes into the origin: remittance 45 is stored as "R45", which
    // Frm_Deshacer_pagos reads back as "Remito Nº 45".
    Origen_Pago = "R" + respuesta.Fields("Nro_Remito").AsText();
    if (Vencido(respuesta.Fields("FechaVto"))) {
        MsgBox(kVencida, MsgBoxStyle::Critical, "Error");
        return Busqueda::Rechazada;
    }
    txtDominio.SetText(respuesta.Fields("Dominio").AsText());
    DTP_Fecha_vto.SetValue(respuesta.Fields("FechaVto").IsNull()
                               ? DTP_FechaSello.Value()
                               : respuesta.Fields("FechaVto").AsDate());
    // The answer's kind holds over the one typed.
    Txt_Cuota.SetText(respuesta.Fields("Cuota").AsText());
    Lbl_tipoCuota.SetCaption(Tipo_de_Cuota(respuesta.Fields("Cuota").AsInteger()));
    // The same three boxes as for a fax, but the interest fields have other names in this table.
    // The remittance and order numbers go along to identify the answer.
    Mostrar_Encontrado(
        Cartel("Cancelacion de Planes ", " encontrada"),
        {{&txtImpuesto, Monto_Guardado(respuesta.Fields("Impuesto"))},
         {&txtInteres_Ftermibo, Monto_Guardado(respuesta.Fields("Interes_fuera_termino"))},
         {&txtInteresFinan, Monto_Guardado(respuesta.Fields("Interes_Plan_Cuotas"))}},
        std::pair{respuesta.Fields("Nro_Remito").Get(), respuesta.Fields("nro_orden").Get()});
    return Busqueda::Mostrada;
}

// Asks what to do with a voucher that is not registered. Cancel is the default button and changes
// nothing, so the clerk stays in the search.
void Frm_Pagos_CanPlanes::Preguntar_Original() {
    const forms::MsgBoxResult respuesta = MsgBox(
        "La Cancelación de Planes ingresada no se encuentra registrada\r\n"
        " *  Si es un Original, podrá cargar el pago contestando <Si>\r\n"
        " *  Si es un Fax, debe contestar <No> y hacer la carga de la Cancelación de Planes, "
        "imprimiendo la boleta válida como comprobante de pago\r\n"
        " *  Si desea buscar otra Cancelación de Planes, elija <Cancelar>",
        MsgBoxStyle::YesNoCancel | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton3,
        "Cancelación de Planes no encontrada");
    if (respuesta == forms::MsgBoxResult::Yes) {
        // An original starts as kind 999, whatever was typed for the search, and the label is set
        // along with the box so that the two agree.
        Txt_Cuota.SetText("999");
        Lbl_tipoCuota.SetCaption(Tipo_de_Cuota(999));
        Mostrar_Original(Cartel("Cancelación de Planes ", " no Registrada. Ingreso de datos"));
    } else if (respuesta == forms::MsgBoxResult::No) {
        Unload();
    }
}

// Applies two levels of checks: the amounts must read in every case, while dates, plate,
// resolution and values are examined only for an original keyed by hand.
bool Frm_Pagos_CanPlanes::Controles_Aceptar() {
    auto rechazar = [this](const char* texto, const char* titulo) {
        MsgBox(texto, MsgBoxStyle::Critical, titulo);
        return false;
    };
    // Every amount must read, whichever the source.
    for (forms::TextBox* caja : {&txtImpuesto, &txtInteresFinan, &txtInteres_Ftermibo}) {
        if (!importes_.Importe(*caja)) {
            rechazar(registry::kImporteIncorrecto, "Error");
            // Besides the message, the clerk is sent to the very box that does not read.
            registry::Volver_a_la_Caja(*caja);
            return false;
        }
    }
    // A voucher found had its expiry checked during the search, and its data came from the row.
    if (Comprobante_Encontrado) {
        return true;
    }
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const std::optional<basic::Date> pago = DTP_FechaSello.Value();
    const std::optional<basic::Date> vto = DTP_Fecha_vto.Value();
    // Today is accepted as the payment date; a later day or an empty picker is refused.
    if (!pago || *pago > hoy) {
        return rechazar("La fecha de pago no puede ser mayor a la Fecha Actual", "Error");
    }
    // Paying on the due date itself is still in time, since only an earlier due date is refused.
    if (!vto || *vto < *pago) {
        return rechazar("La Cancelación de Planes ingresada está vencida", "Error");
    }
    if (En_Blanco(txtDominio)) {
        return rechazar("El dominio no puede ser vacío", "error");
    }
    if (En_Blanco(txt_ResolNro)) {
        return rechazar("El Nº de Resulución no puede ser vacío", "error");
    }
    if (En_Blanco(txtResolAnio)) {
        return rechazar("El Ano de Resulución no puede ser vacío", "error");
    }
    // The dereference is valid because the loop above has already made sure that each amount
    // reads.
    if (En_Blanco(txtImpuesto) || *importes_.Importe(txtImpuesto) == basic::Currency(0)) {
        return rechazar("El Importe no puede ser vacío ni 0", "error");
    }
    // Financing interest of 0 is accepted for kind 901 alone, the fine on a lapsed plan. A blank
    // box is refused even there.
    if (En_Blanco(txtInteresFinan) ||
        (*importes_.Importe(txtInteresFinan) == basic::Currency(0) && Cuota() != 901)) {
        return rechazar("Los itereses de Financiación no pueden ser vacíos ni 0", "error");
    }
    return true;
}

// Looks for the same voucher and kind first among the payments and then among the declared ones,
// with a message for each place where it appears. Voucher() has to hold a value by now.
bool Frm_Pagos_CanPlanes::Duplicado() {
    const std::int32_t comprobante = *Voucher();
    const std::int16_t cuota = Cuota();
    const bool pagado = Repite_Cuota(Pagos_del_Comprobante(program_, comprobante), cuota);
    if (pagado) {
        MsgBox(kDuplicada, MsgBoxStyle::Critical, "Error Clave Repetida");
    }
    data::Recordset& declarados = Declarados_del_Comprobante(program_, comprobante);
    // Read before Repite_Cuota, which moves the recordset and may leave it at its end.
    const bool hayDeclarados = !declarados.Eof();
    // When the payment is already repeated, any declared row of the voucher is enough and the
    // kinds are not compared again.
    const bool declarado = hayDeclarados && (pagado || Repite_Cuota(declarados, cuota));
    if (declarado) {
        MsgBox(kDuplicada, MsgBoxStyle::Critical, "Error Clave Repetida");
    }
    return pagado || declarado;
}

// Copies the screen into the row that the caller supplies and only sets fields. Amounts, dates and
// voucher must have been checked, because all of them are dereferenced here.
void Frm_Pagos_CanPlanes::Llenar_Pago(data::Recordset& pago) {
    pago.Fields("Fechaoperacion").Set(core::Fecha_Hoy(program_));
    pago.Fields("TipoPago").Set("P");
    // Stored trimmed and in capitals: " ab123cd " becomes "AB123CD".
    pago.Fields("Dominio").Set(basic::UCase(basic::Trim(txtDominio.Text())));
    // The year field stays at 0 because the resolution's year is already part of the voucher
    // number.
    pago.Fields("anio").Set(0);
    pago.Fields("Cuota").Set(Cuota());
    for (const auto& [campo, caja] :
         {std::pair{"Impuesto", &txtImpuesto}, std::pair{"Interes_Plan_Cuotas", &txtInteresFinan},
          std::pair{"Interes_fuera_termino", &txtInteres_Ftermibo}}) {
        // The pairs tie each field to its box; Interes_Plan_Cuotas is the one that receives the
        // financing interest.
        pago.Fields(campo).Set(Importe_del_Pago(*caja, *importes_.Importe(*caja)));
    }
    pago.Fields("FechaPago").Set(*DTP_FechaSello.Value());
    pago.Fields("FechaVto").Set(*DTP_Fecha_vto.Value());
    pago.Fields("NroComprobante").Set(*Voucher());
    pago.Fields("origen").Set(Origen_Pago);
    pago.Fields("Negativa_Pago").Set(Chk_Negativa_pago.Checked());
}

// Removes the fax row once used for a payment. It is searched again by the saved key, and false
// tells the caller that the row is no longer there.
bool Frm_Pagos_CanPlanes::Eliminar_Fax() {
    data::Recordset& plan = core::Reejecutar(program_, "C_Can_planes");
    plan.SetFilter("Resolanio = ? and Resolnro = ? and Cuota = ?", claveFax_);
    if (plan.Eof()) {
        return false;
    }
    plan.Delete();
    return true;
}

const char* Frm_Pagos_CanPlanes::Fuente_Perdida() const {
    return "No se pudo eliminar la Cancelación de Planes";
}

// Clears number, plate and amounts but leaves year and kind, so the next voucher of the same year
// needs only its number.
void Frm_Pagos_CanPlanes::Limpiar_tras_Pago() {
    for (forms::TextBox* caja :
         {&txt_ResolNro, &txtInteresFinan, &txtInteres_Ftermibo, &txtImpuesto, &txtDominio}) {
        caja->SetText("");
    }
}

void Frm_Pagos_CanPlanes::Al_Volver_a_Buscar() {
    // The payment date is not seen during the search: it starts again from today.
    DTP_FechaSello.SetValue(core::Fecha_Hoy(program_));
}

} // namespace collection
