/*
 * Takes a certificate number and a payment date, finds the certificate in one of two stored
 * sources or accepts it typed from paper, and supplies the checks, values and deletion that its
 * payment needs. Antes_de_Buscar parses the number into numero_, which both searches, the
 * duplicate test and the deletion of the fax row reuse, so it has to run before them. A search
 * fills the boxes, Origen_Pago and vencimiento_; Controles_Aceptar tests the boxes again, because
 * they may have changed since, and Llenar_Pago writes them to the payment row.
 */
#include "collection/Frm_Pagos_Certificados.h"

#include "collection/Comprobantes.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Text.h"
#include "platform/data/Recordset.h"
#include "registry/Reglas_de_Ingreso.h"

namespace collection {

namespace {

using forms::MsgBoxStyle;

constexpr const char* kVencido = "El Certificado está vencido";
constexpr const char* kFechaFutura = "La fecha de pago no puede ser mayor a la Fecha Actual";

} // namespace

Frm_Pagos_Certificados::Frm_Pagos_Certificados(core::Program& program)
    : Pago_de_Comprobante(program, "Frm_Pagos_Certificados", "Pagos de Certificados") {
    Disponer();
    registry::Filtro_Solo_Digitos(txtCertificado);
    // The flag tells whether a minus sign is accepted: the tax may not be negative, the interest
    // may. Leer is called with the same values.
    registry::Filtro_Decimal(txtImpuesto, false);
    registry::Filtro_Decimal(txtInteres, true);
    txtImpuesto.LostFocus = [this] { txtImpuesto_LostFocus(); };
    txtInteres.LostFocus = [this] { txtInteres_LostFocus(); };
}

void Frm_Pagos_Certificados::Disponer() {
    Disponer_Comun();
    Label1.SetCaption("Nro de Certificado:");
    Label1.Place(0, 0);
    txtCertificado.SetMaxLength(8);
    txtCertificado.Place(0, 1).SetWidthChars(10);
    lblFieldLabel.Add(*this, 1).SetCaption("Fecha del Pago:");
    lblFieldLabel(1).Place(1, 0);
    DTP_FechaSello.Place(1, 1);
    lblFieldLabel.Add(*this, 2).SetCaption("(del Sello de Pagado)");
    lblFieldLabel(2).Place(2, 1);
    Lbl_error.Place(8, 0, 1, 3);

    Label4.SetCaption("Impuesto:");
    Label4.Place(1, 0);
    Label6.SetCaption("Interes:");
    Label6.Place(2, 0);
    txtInteres.SetAlignment(forms::Alignment::Right);
    txtInteres.Place(2, 1).SetWidthChars(14);
    Label5.SetCaption("Fecha Vto:");
    Label5.Place(0, 2);
    DTP_Fecha_vto.Place(0, 3);
}

// ---- Totals ----

std::optional<basic::Currency> Frm_Pagos_Certificados::Leer(forms::TextBox& caja,
                                                            bool admiteNegativo) {
    const std::optional<basic::Currency> monto = Monto_de(caja, admiteNegativo);
    // No amount means that the text cannot be read or has a sign that is not admitted. The clerk
    // is told here, so callers only have to stop.
    if (!monto) {
        MsgBox(registry::kImporteIncorrecto, MsgBoxStyle::Critical, "Error");
        registry::Volver_a_la_Caja(caja);
        return std::nullopt;
    }
    // A typed amount is taken to the cent: the boxes and the total show what is collected.
    return basic::RoundToCent(*monto);
}

// With either box blank the total is zero and nothing is parsed, so no error appears while the
// second box is still to be filled. Tax 100,00 and interest -10,00 give 90,00.
void Frm_Pagos_Certificados::txtImpuesto_LostFocus() {
    if (En_Blanco(txtImpuesto) || En_Blanco(txtInteres)) {
        Lbl_Total.SetCaption("0,00");
        return;
    }
    const std::optional<basic::Currency> impuesto = Leer(txtImpuesto, false);
    if (!impuesto) {
        return;
    }
    // Both amounts are read before any box is rewritten, so a wrong interest leaves the tax text
    // and the old total as they were.
    const std::optional<basic::Currency> interes = Leer(txtInteres, true);
    if (!interes) {
        return;
    }
    txtInteres.SetText(Texto_Total(*interes));
    txtImpuesto.SetText(Texto_Total(*impuesto));
    Lbl_Total.SetCaption(Texto_Total(*impuesto + *interes));
}

// Unlike the tax box, this one works with its partner blank: interest 12,50 with no tax yet gives
// a total of 12,50.
void Frm_Pagos_Certificados::txtInteres_LostFocus() {
    if (En_Blanco(txtInteres)) {
        Lbl_Total.SetCaption("0,00");
        return;
    }
    const std::optional<basic::Currency> interes = Leer(txtInteres, true);
    if (!interes) {
        return;
    }
    basic::Currency total = *interes;
    if (!En_Blanco(txtImpuesto)) {
        const std::optional<basic::Currency> impuesto = Leer(txtImpuesto, false);
        if (!impuesto) {
            return;
        }
        total += *impuesto;
        txtImpuesto.SetText(Texto_Total(*impuesto));
    }
    txtInteres.SetText(Texto_Total(*interes));
    Lbl_Total.SetCaption(Texto_Total(total));
}

// ---- Search ----

bool Frm_Pagos_Certificados::Antes_de_Buscar() {
    // An empty picker is refused together with a future date; today itself is accepted.
    const std::optional<basic::Date> pago = DTP_FechaSello.Value();
    if (!pago || *pago > core::Fecha_Hoy(program_)) {
        MsgBox("La fecha de pago no puede ser superior a la Fecha actual", MsgBoxStyle::Critical,
               "ERROR");
        return false;
    }
    // A blank box is searched as number 0 instead of being parsed as empty text.
    if (txtCertificado.Text().empty()) {
        txtCertificado.SetText("0");
    }
    const std::optional<std::int32_t> numero = Leer_Comprobante(txtCertificado.Text());
    if (!numero) {
        MsgBox("El Nro de certificado es incorrecto", MsgBoxStyle::Critical, "ERROR");
        return false;
    }
    numero_ = *numero;
    return true;
}

void Frm_Pagos_Certificados::Sin_Deuda() {
    MsgBox("El certificado fue ingresado <<sin deuda>>, no debe computarse el pago",
           MsgBoxStyle::Critical, "Error");
    txtCertificado.SetText("");
    DTP_FechaSello.SetValue(core::Fecha_Hoy(program_));
}

// The tax is tested before the due date, so a certificate both without debt and overdue is
// reported as without debt. Rechazada differs from No_Encontrada: the certificate exists but may
// not be paid.
Pago_de_Comprobante::Busqueda Frm_Pagos_Certificados::Buscar_en_Fax() {
    data::Recordset& cert = core::Reejecutar(program_, "C_Certificados");
    cert.SetFilter("Nro_Certificado = ?", {data::Value(numero_)});
    if (cert.Eof()) {
        return Busqueda::No_Encontrada;
    }
    if (Monto_Guardado(cert.Fields("Impuesto")) == basic::Currency(0)) {
        Sin_Deuda();
        return Busqueda::Rechazada;
    }
    Origen_Pago = "C";
    if (Vencido(cert.Fields("Fecha_vto"))) {
        MsgBox(kVencido, MsgBoxStyle::Critical, "Error");
        return Busqueda::Rechazada;
    }
    txtDominio.SetText(cert.Fields("Dominio").AsText());
    // Without a stored due date vencimiento_ stays empty and the picker shows the payment date.
    // Controles_Aceptar tests vencimiento_, so that substitute is not taken for a real due date.
    vencimiento_ = Fecha_Guardada(cert.Fields("Fecha_vto").Get());
    DTP_Fecha_vto.SetValue(vencimiento_ ? vencimiento_ : DTP_FechaSello.Value());
    Mostrar_Encontrado("Certificado " + std::to_string(numero_) + " encontrado",
                       {{&txtImpuesto, Monto_Guardado(cert.Fields("Impuesto"))},
                        {&txtInteres, Monto_Guardado(cert.Fields("interes"))}},
                       std::nullopt);
    return Busqueda::Mostrada;
}

// Follows the steps of the fax search on the answers of kind C, whose due date and interest have
// other field names.
Pago_de_Comprobante::Busqueda Frm_Pagos_Certificados::Buscar_en_Respuestas() {
    data::Recordset& respuesta = Respuestas(numero_, "C");
    if (respuesta.Eof()) {
        return Busqueda::No_Encontrada;
    }
    if (Monto_Guardado(respuesta.Fields("Impuesto")) == basic::Currency(0)) {
        Sin_Deuda();
        return Busqueda::Rechazada;
    }
    // The origin carries the remito number: an answer from remito 152 is stored as R152.
    Origen_Pago = "R" + respuesta.Fields("Nro_Remito").AsText();
    if (Vencido(respuesta.Fields("FechaVto"))) {
        MsgBox(kVencido, MsgBoxStyle::Critical, "Error");
        return Busqueda::Rechazada;
    }
    txtDominio.SetText(respuesta.Fields("Dominio").AsText());
    vencimiento_ = Fecha_Guardada(respuesta.Fields("FechaVto").Get());
    DTP_Fecha_vto.SetValue(vencimiento_ ? vencimiento_ : DTP_FechaSello.Value());
    Mostrar_Encontrado(
        "Certificado " + std::to_string(numero_) + " encontrado",
        {{&txtImpuesto, Monto_Guardado(respuesta.Fields("Impuesto"))},
         {&txtInteres, Monto_Guardado(respuesta.Fields("Interes_fuera_termino"))}},
        std::pair{respuesta.Fields("Nro_Remito").Get(), respuesta.Fields("nro_orden").Get()});
    return Busqueda::Mostrada;
}

// Cancel is the default button and changes nothing, which leaves the form ready for another
// number. Yes opens the manual entry and No closes the form.
void Frm_Pagos_Certificados::Preguntar_Original() {
    const forms::MsgBoxResult respuesta = MsgBox(
        "El Nº de Certificado ingresado no se encuentra registrado\r\n"
        " *  Si es un Original, podrá cargar el pago contestando <Si>\r\n"
        " *  Si es un Fax, debe contestar <No> y hacer la carga del Certificado imprimiendo la "
        "boleta válida como comprobante de pago\r\n"
        " *  Si desea buscar otro Nº de certificado, elija <Cancelar>",
        MsgBoxStyle::YesNoCancel | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton3,
        "Certificado no encontrado");
    if (respuesta == forms::MsgBoxResult::Yes) {
        const basic::Date hoy = core::Fecha_Hoy(program_);
        DTP_Fecha_vto.SetValue(hoy);
        DTP_FechaSello.SetValue(hoy);
        // A due date left from an earlier search does not belong to this certificate; for an
        // original the date in the picker is the one tested.
        vencimiento_.reset();
        Mostrar_Original("Certificado " + txtCertificado.Text() +
                         " No Registrado. Ingreso de datos");
    } else if (respuesta == forms::MsgBoxResult::No) {
        Unload();
    }
}

// ---- Accept ----

bool Frm_Pagos_Certificados::Controles_Aceptar() {
    auto rechazar = [this](const char* texto, const char* titulo) {
        MsgBox(texto, MsgBoxStyle::Critical, titulo);
        return false;
    };
    const basic::Date hoy = core::Fecha_Hoy(program_);
    const std::optional<basic::Date> pago = DTP_FechaSello.Value();
    if (Comprobante_Encontrado) {
        // The payment date may have been changed after the search: a found certificate is paid
        // only on a date up to today and up to its due date.
        if (!pago || *pago > hoy) {
            return rechazar(kFechaFutura, "Error");
        }
        // The due date itself still passes: with 10 March as due date, a payment of 10 March is
        // accepted and one of 11 March refused. A certificate stored without a due date skips the
        // test.
        if (vencimiento_ && *pago > *vencimiento_) {
            return rechazar(kVencido, "Error");
        }
    } else {
        const std::optional<basic::Date> vto = DTP_Fecha_vto.Value();
        if (!pago || *pago > hoy) {
            return rechazar(kFechaFutura, "Error");
        }
        if (!vto || *vto < *pago) {
            return rechazar("El certificado ingresado está vencido", "error");
        }
        if (En_Blanco(txtDominio)) {
            return rechazar("El dominio no puede ser vacío", "error");
        }
        if (En_Blanco(txtCertificado)) {
            return rechazar("El Nº de certificado no puede ser vacío", "error");
        }
        // The caption is compared as text, in both decimal notations. A blank interest ends here
        // too, because leaving either amount box then sets the total to zero; an interest of 0 has
        // to be typed.
        if (Lbl_Total.Caption() == "0,00" || Lbl_Total.Caption() == "0.00") {
            return rechazar("el monto total no puede ser 0", "error");
        }
        // The total does not cover this case: a blank tax with an interest of 12,50 gives 12,50
        // and passes the test above.
        if (En_Blanco(txtImpuesto)) {
            return rechazar("el Importe no puede ser vacío", "error");
        }
    }
    if (!Leer(txtImpuesto, false)) {
        return false;
    }
    return En_Blanco(txtInteres) || Leer(txtInteres, true).has_value();
}

// Both tables are tested even when the first has a match, so the clerk sees each message that
// applies.
bool Frm_Pagos_Certificados::Duplicado() {
    const bool pagado = !Pagos_del_Comprobante(program_, numero_).Eof();
    if (pagado) {
        MsgBox("Ya existe un Certificado pagado con ese numero", MsgBoxStyle::Critical,
               "Error Clave Repetida");
    }
    const bool declarado = !Declarados_del_Comprobante(program_, numero_).Eof();
    if (declarado) {
        MsgBox("Ya existe un Certificado con ese número, rendido en una Declaracíon Jurada",
               MsgBoxStyle::Critical, "Error Clave Repetida");
    }
    return pagado || declarado;
}

void Frm_Pagos_Certificados::Llenar_Pago(data::Recordset& pago) {
    pago.Fields("Fechaoperacion").Set(core::Fecha_Hoy(program_));
    pago.Fields("TipoPago").Set("C");
    pago.Fields("Dominio").Set(basic::UCase(basic::Trim(txtDominio.Text())));
    pago.Fields("anio").Set(0);
    pago.Fields("Cuota").Set(0);
    pago.Fields("Impuesto")
        .Set(Importe_del_Pago(txtImpuesto,
                              Monto_de(txtImpuesto, false).value_or(basic::Currency(0))));
    pago.Fields("Interes_Plan_Cuotas").Set(basic::Currency(0));
    pago.Fields("Interes_fuera_termino")
        .Set(Importe_del_Pago(txtInteres, Monto_de(txtInteres, true).value_or(basic::Currency(0))));
    // Dereferencing needs a payment date, which both branches of Controles_Aceptar require, so
    // that check has to come first.
    pago.Fields("FechaPago").Set(*DTP_FechaSello.Value());
    pago.Fields("FechaVto").Set(*DTP_Fecha_vto.Value());
    pago.Fields("NroComprobante").Set(numero_);
    pago.Fields("origen").Set(Origen_Pago);
    pago.Fields("Negativa_Pago").Set(Chk_Negativa_pago.Checked());
}

// The query is run again because the row may have gone since the search. False means that none was
// left; otherwise all rows with the number are deleted.
bool Frm_Pagos_Certificados::Eliminar_Fax() {
    data::Recordset& cert = core::Reejecutar(program_, "C_Certificados");
    cert.SetFilter("Nro_Certificado = ?", {data::Value(numero_)});
    if (cert.Eof()) {
        return false;
    }
    while (!cert.Eof()) {
        cert.Delete();
        cert.MoveNext();
    }
    return true;
}

const char* Frm_Pagos_Certificados::Fuente_Perdida() const {
    return "No se pudo eliminar el certificado";
}

void Frm_Pagos_Certificados::Limpiar_tras_Pago() {
    for (forms::TextBox* caja : {&txtCertificado, &txtInteres, &txtImpuesto, &txtDominio}) {
        caja->SetText("");
    }
}

} // namespace collection
