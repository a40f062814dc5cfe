/*
 * Takes a wrong and a correct plate, refuses pairs that cannot be corrected, and rewrites the
 * vehicle's rows. Cmd_Aceptar_Click makes the checks without writing anything and decides between
 * rename and swap; Corregir then runs Cambiar_dominio once, or three times through
 * Intercambiar_dominio, and adds the log row, inside one transaction. A refused undo travels up as
 * false and becomes an exception there, which rolls everything back. Along the way `conPagos_`
 * collects the plates whose payments were undone, for the messages shown once the transaction is
 * over.
 */
#include "registry/Frm_cambio_Dominio.h"

#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Revertir_Pago.h"
#include "engine/Transaccion.h"
#include "platform/basic/Text.h"
#include "registry/Padron.h"
#include "registry/Reglas_de_Ingreso.h"

#include <charconv>

namespace registry {

namespace {

using forms::MsgBoxStyle;

// No vehicle can carry it: six letters are no plate form.
constexpr const char* kDominioTemporal = "ZZZZZZ";

// The undo refused a payment: the correction is rolled back (the undo showed why).
struct Pago_No_Deshecho {};

std::string Dominio_de(const forms::TextBox& caja) {
    return basic::UCase(basic::Trim(caja.Text()));
}

// Whether the undo knows how to put the payment's item back: "A", "D", "C", "P", or "R" followed
// by a remittance number.
bool Origen_Conocido(const std::string& origen) {
    const std::string letra = origen.substr(0, 1);
    if (letra == "A" || letra == "D" || letra == "C" || letra == "P") {
        return true;
    }
    if (letra != "R") {
        return false;
    }
    // The rest must be one whole number that fits an int: 'R 15' trims to 15 and passes, while 'R'
    // alone, 'R15x' (the reading stops at x) and a number too large for an int are refused.
    const std::string numero = basic::Trim(origen.substr(1));
    int valor = 0;
    const auto [fin, error] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    return !numero.empty() && error == std::errc() && fin == numero.data() + numero.size();
}

// The instalment ("D") and fine ("M") payments of a plate.
data::Recordset& Pagos_Cuotas_y_Multas(core::Program& program, const std::string& dominio) {
    data::Recordset& pagos = core::Reejecutar(program, "C_Pagos");
    pagos.SetFilter("Dominio = ? and (TipoPago = 'D' or TipoPago = 'M')", {data::Value(dominio)});
    return pagos;
}

} // namespace

Frm_cambio_Dominio::Frm_cambio_Dominio(core::Program& program)
    : Form(program.Host(), "Frm_cambio_Dominio", "Cambio de Dominio (x Error en el Alta)"),
      program_(program) {
    SetControlBox(false);
    SetResizable(false);

    lblFieldLabel.Add(*this, 0).SetCaption("Dominio Cargado Actualmente (y erróneo) :");
    lblFieldLabel(0).SetFontBold(true);
    lblFieldLabel(0).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(0).Place(0, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1).SetWidthChars(12);
    lblFieldLabel.Add(*this, 1).SetCaption("Dominio Correcto:");
    lblFieldLabel(1).SetFontBold(true);
    lblFieldLabel(1).SetAlignment(forms::Alignment::Right);
    lblFieldLabel(1).Place(1, 0);
    txtDominio_Correcto.SetMaxLength(8);
    txtDominio_Correcto.Place(1, 1).SetWidthChars(12);
    Cmd_Help.SetCaption("?");
    Cmd_Help.SetFontBold(true);
    Cmd_Help.SetFontSize(24);
    Cmd_Help.Place(0, 2, 2, 1);
    Fra_aceptar_cancelar.SetBorder(false);
    Fra_aceptar_cancelar.Place(2, 0, 1, 3);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);

    Filtro_Mayusculas(txtDominio);
    Filtro_Mayusculas(txtDominio_Correcto);
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.SetCancel(true);
    Cmd_Cancelar.Click = [this] { Unload(); };
    Cmd_Help.Click = [this] { Cmd_Help_Click(); };
}

bool Frm_cambio_Dominio::Error(const char* mensaje, const char* titulo) {
    MsgBox(mensaje, MsgBoxStyle::Critical, titulo);
    return false;
}

void Frm_cambio_Dominio::Cmd_Aceptar_Click() {
    const std::string erroneo = Dominio_de(txtDominio);
    const std::string correcto = Dominio_de(txtDominio_Correcto);
    if (core::Tipo_Dominio(erroneo) == 0) {
        Error("El dominio 'Erróneo' no tiene forma correcta", "Error");
        return;
    }
    if (core::Tipo_Dominio(correcto) == 0) {
        Error("El dominio 'Correcto' no tiene forma correcta", "Error");
        return;
    }
    // Equal plates must stop here: further down, a registered plate would be found again as the
    // 'Correcto' one and offered for a swap with itself.
    if (erroneo == correcto) {
        Error("Los dominios no pueden ser iguales", "Error");
        return;
    }
    if (core::Dominio_Dado_de_Baja(program_, erroneo)) {
        Error("El Dominio 'Erróneo' ha sido Dado de Baja", "Dominio dado de baja");
        return;
    }
    if (core::Dominio_Dado_de_Baja(program_, correcto)) {
        Error("El Dominio 'Correcto' ha sido Dado de Baja", "Dominio dado de baja");
        return;
    }
    data::Recordset& vehiculos = Filas_del_Dominio(program_, "C_Vehiculos", erroneo);
    if (vehiculos.Eof()) {
        Error("El Dominio 'Erróneo' Ingresado no se encuentra registrado", "Error");
        return;
    }
    // The same recordset is now narrowed to the other plate, so the row of the wrong plate is no
    // longer at hand. A row found here turns the rename into a swap.
    vehiculos.SetFilter("Dominio = ?", {data::Value(correcto)});
    const bool intercambio = !vehiculos.Eof();
    // Cancel is the default button, and an answer other than OK closes the form with nothing
    // written.
    if (intercambio &&
        MsgBox("El Dominio 'Correcto' se encuentra Registrado.\r\n¿Desea Intercambiar los "
               "Dominios?\r\no prefiere cancelar y verificar los datos",
               MsgBoxStyle::OKCancel | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "Dominio 'Correcto' Registrado") != forms::MsgBoxResult::OK) {
        Unload();
        return;
    }
    std::vector<std::string> dominios{erroneo};
    if (intercambio) {
        dominios.push_back(correcto);
    }
    if (!Origenes_Conocidos(dominios)) {
        return;
    }
    Corregir(erroneo, correcto, intercambio);
}

// Goes through the payments before the transaction opens, so that an origin the undo could not
// handle is met while nothing has been changed. A plate without payments passes.
bool Frm_cambio_Dominio::Origenes_Conocidos(const std::vector<std::string>& dominios) {
    for (const std::string& dominio : dominios) {
        for (data::Recordset& pagos = Pagos_Cuotas_y_Multas(program_, dominio); !pagos.Eof();
             pagos.MoveNext()) {
            const std::string origen = pagos.Fields("origen").AsText();
            if (!Origen_Conocido(origen)) {
                const auto pago = engine::Pago_a_Deshacer::Cuota_o_Multa(
                    dominio, static_cast<std::int16_t>(pagos.Fields("anio").AsInteger()),
                    static_cast<std::int16_t>(pagos.Fields("Cuota").AsInteger()));
                MsgBox("error en el origen del pago: " + pago.Descripcion() + " origen: " + origen,
                       MsgBoxStyle::Critical);
                return false;
            }
        }
    }
    return true;
}

void Frm_cambio_Dominio::Corregir(const std::string& erroneo, const std::string& correcto,
                                  bool intercambio) {
    // Read before the rows are rewritten, so the log tells how the plates stood beforehand. The
    // correct plate counts only in a swap.
    const bool figuraba = En_DDJJ(erroneo) || (intercambio && En_DDJJ(correcto));
    // The form stays open after a refused undo; without this, plates noted in that attempt would
    // be announced again after the next one.
    conPagos_.clear();
    try {
        engine::En_Transaccion(program_, [&] {
            const bool hecho = intercambio ? Intercambiar_dominio(erroneo, correcto)
                                           : Cambiar_dominio(erroneo, correcto);
            if (!hecho) {
                // The lambda returns nothing, so throwing is how the refusal gets out of it. An
                // exception of another type is not caught here and goes on to the caller.
                throw Pago_No_Deshecho{};
            }
            Guardar_Operacion(erroneo, correcto, intercambio, figuraba);
        });
    } catch (const Pago_No_Deshecho&) {
        // Rolled back; the undo has told the clerk which payment it could not find.
        return;
    }
    // One message per plate with undone payments, so a swap where both plates had some shows it
    // twice.
    for (std::size_t i = 0; i < conPagos_.size(); ++i) {
        MsgBox(kPagosDeshechos, MsgBoxStyle::Information);
    }
    Unload();
}

// Gives the rows of one plate another plate, either the first row or all of them. Finding none is
// no error, so a vehicle without co-owners or postal address passes.
void Frm_cambio_Dominio::Renombrar_Filas(const char* comando, const std::string& desde,
                                         const std::string& hasta, bool solo_la_primera) {
    data::Recordset& filas = Filas_del_Dominio(program_, comando, desde);
    for (; !filas.Eof(); filas.MoveNext()) {
        filas.Fields("Dominio").Set(hasta);
        filas.Update();
        if (solo_la_primera) {
            return;
        }
    }
}

bool Frm_cambio_Dominio::Cambiar_dominio(const std::string& vDomErroneo,
                                         const std::string& vDomCorrecto) {
    Renombrar_Filas("C_Vehiculos", vDomErroneo, vDomCorrecto, true);
    Renombrar_Filas("C_Ubicacion", vDomErroneo, vDomCorrecto, true);
    Renombrar_Filas("C_Ubicacion_Postal", vDomErroneo, vDomCorrecto, true);
    Renombrar_Filas("C_Condominos", vDomErroneo, vDomCorrecto, false);
    // Comes before the debt is renamed: the payments are looked for under the old plate, and debt
    // rows the undo puts back under it then move with the rest. On false the four renames above
    // have already been made, so this method needs a transaction around it.
    if (!Deshacer_Pagos(vDomErroneo)) {
        return false;
    }
    Renombrar_Filas("C_Deuda", vDomErroneo, vDomCorrecto, false);
    Renombrar_Filas("C_Deuda_Multa", vDomErroneo, vDomCorrecto, false);
    return true;
}

bool Frm_cambio_Dominio::Deshacer_Pagos(const std::string& dominio) {
    bool hubo = false;
    // Each turn runs the query again and takes its first row instead of moving on, since an undo
    // can change the rows being read. The loop ends only because a successful undo takes its
    // payment out of the query.
    for (data::Recordset* pagos = &Pagos_Cuotas_y_Multas(program_, dominio); !pagos->Eof();
         pagos = &Pagos_Cuotas_y_Multas(program_, dominio)) {
        const auto pago = engine::Pago_a_Deshacer::Cuota_o_Multa(
            dominio, static_cast<std::int16_t>(pagos->Fields("anio").AsInteger()),
            static_cast<std::int16_t>(pagos->Fields("Cuota").AsInteger()));
        if (!engine::Revertir_Pago(program_, core::Fecha_Hoy(program_), pago, "D", true)) {
            return false;
        }
        hubo = true;
    }
    if (hubo) {
        conPagos_.push_back(dominio);
    }
    return true;
}

bool Frm_cambio_Dominio::Intercambiar_dominio(const std::string& vDomErroneo1,
                                              const std::string& vDomErroneo2) {
    // With AA111AA and BB222BB, the first vehicle goes to ZZZZZZ, the second to AA111AA, then
    // ZZZZZZ to BB222BB. Renamed directly, both vehicles would share one plate and the next step
    // could not tell their rows apart. The first false skips the remaining steps.
    return Cambiar_dominio(vDomErroneo1, kDominioTemporal) &&
           Cambiar_dominio(vDomErroneo2, vDomErroneo1) &&
           Cambiar_dominio(kDominioTemporal, vDomErroneo2);
}

bool Frm_cambio_Dominio::En_DDJJ(const std::string& vDom) {
    return !Filas_del_Dominio(program_, "C_DDJJ_Detalle", vDom).Eof();
}

void Frm_cambio_Dominio::Guardar_Operacion(const std::string& erroneo, const std::string& correcto,
                                           bool intercambio, bool figuraba) {
    // Narrowed to the plate: the log is not read whole to add a row.
    data::Recordset& log = core::Reejecutar(program_, "C_Operaciones_Modif_Dominio");
    log.SetFilter("Dominio_Antes = ?", {data::Value(erroneo)});
    log.AddNew();
    log.Fields("Fecha").Set(core::Fecha_Hoy(program_));
    log.Fields("hora").Set(core::Hora_Actual(program_));
    log.Fields("CodMov").Set("M");
    log.Fields("Dominio_Antes").Set(erroneo);
    log.Fields("Dominio_Despues").Set(correcto);
    // A swap leaves a single row too, with the plates as entered; this mark is what tells that the
    // second plate also became the first.
    log.Fields("Marca_operacion").Set(intercambio ? "I" : "C");
    log.Fields("Figuraba_en_DDJJ").Set(figuraba);
    log.Update();
}

// The message shown after an undo names neither plate nor payment, which is why a printed
// consultation made beforehand is needed to know what to enter again.
void Frm_cambio_Dominio::Cmd_Help_Click() {
    MsgBox("Se le recomienda que antes de efectuar una Modificación\r\n"
           "Efectúe e imprima una Consulta del o de los Dominios Involucrados\r\n"
           "A fin de poder Comparar el Antes y después\r\n"
           ", Como así también saber que pagos fueron 'deshechos' y que deban ser cargados\r\n",
           MsgBoxStyle::Information, "Ayuda");
}

} // namespace registry
