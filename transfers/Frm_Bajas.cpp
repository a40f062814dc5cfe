/*
 * Takes a deregistration through two button presses that share the Baja_ fields.
 * Cmd_Continuar_Click looks the plate up, fills those fields from the vehicle's row or with zeros,
 * and swaps the visible buttons; Cmd_Aceptar_Click relies on them, so the plate stage has to come
 * first. A late presentation meets the fine before anything else, and either ends the press there
 * or goes on to the debt clearance, the final question and Completar. Multar_y_Retener and
 * Completar both write through the one core::Accion made at the start of the press, so their rows
 * take their moment from it.
 */
#include "transfers/Frm_Bajas.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "engine/Multa.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"
#include "transfers/Controlar_Deuda_Dominio.h"
#include "transfers/Lectura_de_Comandos.h"
#include "transfers/Solicitud_Deuda.h"

namespace transfers {

namespace {

using forms::MsgBoxResult;
using forms::MsgBoxStyle;

constexpr const char* kTituloMulta = "Multa";

// A null column reads as 0, so a vehicle row with gaps can still fill the numeric Baja_ fields and
// the log's codmar and codmod.
std::int16_t Entero_o_Cero(data::Recordset& rs, const char* campo) {
    const data::Field f = rs[campo];
    return f.IsNull() ? std::int16_t{0} : f.AsInteger();
}

// The floor as the log keeps it: the number the address holds, 0 when it holds none.
data::Value Piso_Numerico(data::Recordset& ubicacion) {
    const std::optional<std::int64_t> piso = registry::Leer_Entero(ubicacion["Piso"].AsText());
    return data::Value(static_cast<long long>(piso.value_or(0)));
}

// An empty Dpto is logged as a single blank, the same value Completar writes for a vehicle that is
// not on the roll.
data::Value Dpto_o_Blanco(data::Recordset& ubicacion) {
    const std::string dpto = ubicacion["Dpto"].AsText();
    return data::Value(dpto.empty() ? std::string(" ") : dpto);
}

// Both limits are included. With a moratorium that starts on 31 March, a deregistration of 1 March
// plus 30 days gives 31 March and is covered if it is presented by the end date; one of 2 March
// gives 1 April and is not, whatever its presentation date.
bool Moratoria_Cubre(const core::Variables_globales& g, basic::Date baja,
                     basic::Date presentacion) {
    return basic::DateAdd("d", 30, baja) <= g.Fecha_Inicio_Moratoria &&
           presentacion <= g.Fecha_Fin_Moratoria;
}

} // namespace

Frm_Bajas::Frm_Bajas(core::Program& program)
    : Form(program.Host(), "Frm_Bajas", "Baja de Vehículos"), program_(program) {
    SetControlBox(false);
    SetResizable(false);
    Disponer();
    registry::Filtro_Mayusculas(txtDominio);
    txtDominio.LostFocus = [this] { txtDominio_LostFocus(); };
    Cmd_Continuar.SetRunsOnEnter(true);
    Cmd_Continuar.Click = [this] { Cmd_Continuar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Unload(); };
    // This is the form's ordinary Escape button. The CancelButton override puts Cmd_Cancelar in
    // its place for as long as that one is visible.
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Bajas::Disponer() {
    Lbl_Encabezado.SetCaption("Esta pantalla permite dar la Baja Registral de vehículos, aunque "
                              "éstos no estén registrados en el sistema.");
    Lbl_Encabezado.SetWordWrap(true);
    Lbl_Encabezado.SetFontBold(true);
    Lbl_Encabezado.Place(0, 0, 1, 4).SetWidthChars(56);

    Lbl_Dominio.SetCaption("Dominio :");
    Lbl_Dominio.SetAlignment(forms::Alignment::Right);
    Lbl_Dominio.Place(1, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(1, 1).SetWidthChars(10);
    Lbl_NroMotor.SetCaption("Nro Motor:");
    Lbl_NroMotor.SetAlignment(forms::Alignment::Right);
    Lbl_NroMotor.Place(2, 0);
    txtNroMotor.SetMaxLength(22);
    txtNroMotor.Place(2, 1, 1, 2).SetWidthChars(24);
    Lbl_Corroborar.SetCaption("(Para Corroborar)");
    Lbl_Corroborar.Place(2, 3);

    Lbl_Cartel.SetFontBold(true);
    Lbl_Cartel.SetFontSize(12);
    Lbl_Cartel.SetAlignment(forms::Alignment::Center);
    Lbl_Cartel.Place(3, 0, 1, 4);

    Lbl_Fecha_Baja.SetCaption("Fecha de Baja:");
    Lbl_Fecha_Baja.SetAlignment(forms::Alignment::Right);
    Lbl_Fecha_Baja.Place(4, 0);
    DTP_Fecha_Operacion.Place(4, 1).SetWidthChars(12);
    Lbl_Fecha_Presentacion.SetCaption("Fecha de Pesentación DDJJ:");
    Lbl_Fecha_Presentacion.SetAlignment(forms::Alignment::Right);
    Lbl_Fecha_Presentacion.Place(5, 0);
    DTP_fecha_presentacion.Place(5, 1).SetWidthChars(12);
    Opt_definitiva.SetCaption("Baja definitiva");
    // Completar looks only at Opt_Robo, so with this starting choice no theft row is written
    // unless the clerk picks the other option.
    Opt_definitiva.SetValue(true);
    Opt_definitiva.Place(4, 2, 1, 2);
    Opt_Robo.SetCaption("Robo o Hurto.");
    Opt_Robo.Place(5, 2, 1, 2);

    Cmd_Continuar.SetCaption("Continuar >>>");
    Cmd_Continuar.Place(6, 2);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(6, 3);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Dar de baja");
    Cmd_Aceptar.Place(6, 0);
    // Aceptar and Cancelar stay hidden until Cmd_Continuar_Click has accepted the plate; it then
    // hides Continuar and Salir, so one pair shows at a time.
    Cmd_Aceptar.SetVisible(false);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(6, 1);
    Cmd_Cancelar.SetVisible(false);
}

// Both dates start on the same day, zero days apart, so a late presentation arises only from dates
// the clerk sets or a held row brings back.
void Frm_Bajas::Form_Load() {
    const basic::Date hoy = core::Fecha_Hoy(program_);
    DTP_Fecha_Operacion.SetValue(hoy);
    DTP_fecha_presentacion.SetValue(hoy);
}

std::string Frm_Bajas::Dominio() const {
    return basic::Trim(txtDominio.Text());
}

forms::CommandButton* Frm_Bajas::CancelButton() {
    return Cmd_Cancelar.Visible() ? &Cmd_Cancelar : Form::CancelButton();
}

void Frm_Bajas::Error(const char* texto) {
    MsgBox(texto, MsgBoxStyle::Critical, "Error");
}

// A deregistration held for its fine comes back with its engine number and dates.
void Frm_Bajas::txtDominio_LostFocus() {
    data::Recordset& retenida = Filas(program_, "C_Bajas_en_tramite", "Dominio = ?", {Dominio()});
    // With no held row the boxes keep what was typed. With one, its engine number replaces the
    // typed text each time the plate box loses the focus.
    if (retenida.Eof()) {
        return;
    }
    txtDominio.SetText(retenida["Dominio"].AsText());
    txtNroMotor.SetText(retenida["NroMotor"].AsText());
    // A date missing from the held row leaves its picker as it stands.
    if (!retenida["Fecha_Baja"].IsNull()) {
        DTP_Fecha_Operacion.SetValue(retenida["Fecha_Baja"].AsDate());
    }
    if (!retenida["Fecha_Presentacion_DDJJ"].IsNull()) {
        DTP_fecha_presentacion.SetValue(retenida["Fecha_Presentacion_DDJJ"].AsDate());
    }
}

void Frm_Bajas::Cmd_Continuar_Click() {
    // Kind 0 is a plate of no accepted form. The stage stops before any lookup, with the Baja_
    // fields untouched.
    if (core::Tipo_Dominio(txtDominio.Text()) == 0) {
        Error("El dominio ingresado no tiene la forma adecuada");
        Cmd_Aceptar.SetVisible(false);
        return;
    }
    const std::string dominio = Dominio();
    data::Recordset* vehiculo = &Filas(program_, "C_Vehiculos", "Dominio = ?", {dominio});
    if (vehiculo->Eof()) {
        // The second search covers a clerk who typed the vehicle's other plate. On a match the box
        // is rewritten with the row's Dominio, because the accept stage reads the plate from the
        // box again and the vehicle, address and co-owner rows are looked up and deleted by that
        // key.
        vehiculo = &Filas(program_, "C_Vehiculos", "Nuevodom = ?", {dominio});
        if (!vehiculo->Eof()) {
            MsgBox("Recuperando Dominio Nuevo ...");
            txtDominio.SetText((*vehiculo)["Dominio"].AsText());
        }
    }
    if (!vehiculo->Eof()) {
        data::Recordset& v = *vehiculo;
        Baja_CodDoc = Entero_o_Cero(v, "CodDoc");
        Baja_NroDoc = v["NroDoc"].IsNull() ? 0 : v["NroDoc"].AsLong();
        Baja_codmar = Entero_o_Cero(v, "codmar");
        Baja_codmod = Entero_o_Cero(v, "codmod");
        Baja_modanio = Entero_o_Cero(v, "modanio");
        // An empty box is filled from the roll, which leaves nothing to compare. A typed number
        // has to equal the stored text exactly, and when the roll holds null any typed number
        // passes. A mismatch returns with the buttons unchanged, so the clerk can correct it and
        // press again.
        if (txtNroMotor.Text().empty()) {
            txtNroMotor.SetText(v["NroMotor"].AsText());
        } else if (!v["NroMotor"].IsNull() && txtNroMotor.Text() != v["NroMotor"].AsText()) {
            Error("El Nro de motor no coincide con el registrado");
            return;
        }
        Lbl_Cartel.SetCaption("Dominio Registrado");
        // A blank other plate is no plate at all.
        const std::string otro = v["Nuevodom"].AsText();
        Baja_Nuevodom = basic::Trim(otro).empty() ? kSinOtroDominio : otro;
        Baja_Registrado = true;
    } else {
        if (txtNroMotor.Text().empty()) {
            Error("El Dominio Ingresado no se encuentra registrado, Debe cargar el Nro de motor");
            return;
        }
        Lbl_Cartel.SetCaption("Dominio No Registrado");
        Baja_Registrado = false;
        Baja_Nuevodom = kSinOtroDominio;
        // An earlier press that ended in an engine number mismatch has already loaded another
        // vehicle's codes; they are cleared so that none reach this plate's fine.
        Baja_CodDoc = Baja_codmar = Baja_codmod = Baja_modanio = 0;
        Baja_NroDoc = 0;
    }
    Cmd_Aceptar.SetVisible(true);
    Cmd_Cancelar.SetVisible(true);
    Cmd_Continuar.SetVisible(false);
    Cmd_Salir.SetVisible(false);
    // Locking the box keeps the plate in step with the Baja_ fields just filled. The dates and the
    // kind stay open for the clerk.
    txtDominio.SetEnabled(false);
}

void Frm_Bajas::Cmd_Aceptar_Click() {
    // The action's moment is read once, before anything is written.
    core::Accion momento(program_);
    const std::string dominio = Dominio();
    const basic::Date baja = DTP_Fecha_Operacion.ShownDate();
    const basic::Date presentacion = DTP_fecha_presentacion.ShownDate();
    // A late presentation goes on to the clearance below in two cases: it is held and its fine is
    // no longer unpaid, or it is not held and the moratorium covers it. Otherwise the press ends
    // inside this block. A presentation in time skips the block altogether.
    if (Presentacion_Tardia(baja, presentacion)) {
        // The held row is the sign that an earlier press already raised the fine, so a later press
        // checks its payment and does not raise a second one.
        const bool retenida =
            !Filas(program_, "C_Bajas_en_tramite", "Dominio = ?", {dominio}).Eof();
        if (retenida) {
            if (Multa_Impaga(*this, program_, dominio)) {
                // The way back for a request that could not be stored after the fine.
                if (Solicitud_Ofrecida_a_la_Baja(program_, dominio, Baja_Nuevodom,
                                                 momento.Fecha())) {
                    crea_solicitud_deuda(*this, program_,
                                         {dominio, Baja_Nuevodom, 'B', kSolicitudNoGrabadaBaja});
                }
                return;
            }
        } else if (!Moratoria_Cubre(program_.Globales(), baja, presentacion)) {
            // False means that no fine was stored, so the clearance is not run for it.
            if (!Multar_y_Retener(dominio, momento)) {
                return;
            }
            // The fine just raised is unpaid: the clearance runs (it may queue the debt
            // request) and the deregistration waits for the payment. The fine and its hold are
            // stored whatever becomes of the request.
            Controlar_Deuda_Dominio(*this, program_, dominio, Baja_Nuevodom, momento.Fecha(),
                                    Llamador::Baja, kSolicitudNoGrabadaBaja);
            return;
        }
    }
    // Here the answer decides whether the press goes on, while after a new fine it is ignored
    // because the press ends either way.
    if (!Controlar_Deuda_Dominio(*this, program_, dominio, Baja_Nuevodom, momento.Fecha(),
                                 Llamador::Baja)
             .continuar) {
        return;
    }
    // The second button, No, is the default, so a stray Enter does not confirm. Any answer but Yes
    // returns before Completar and leaves the form open.
    if (MsgBox("¿Está seguro de querer dar de baja el Vehículo ingresado ?\r\n Una vez dado de "
               "baja no se podrá recuperar",
               MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
               "Confirmar Finalización de tramite") != MsgBoxResult::Yes) {
        return;
    }
    Completar(dominio, momento);
}

std::string Frm_Bajas::Nombre_Titular() {
    data::Recordset& titular = Filas(program_, "C_Contrib", "CodDoc = ? and NroDoc = ?",
                                     {data::Value(Baja_CodDoc), data::Value(Baja_NroDoc)});
    return titular.Eof() ? std::string() : titular["nombre"].AsText();
}

// The fine and the hold that keeps the deregistration waiting for its payment are written
// together, with their messages shown and the fine printed once both are stored.
bool Frm_Bajas::Multar_y_Retener(const std::string& dominio, core::Accion& momento) {
    if (Baja_Registrado) {
        Baja_nombre = Nombre_Titular();
    } else {
        // A vehicle that is not on the roll has no known owner, so the fine carries this filler
        // name and zero codes; the plate and the typed engine number identify it.
        Baja_nombre = "****";
        Baja_modanio = Baja_CodDoc = Baja_codmar = Baja_codmod = 0;
        Baja_NroDoc = 0;
    }
    // The lambda sets this by reference. Its early return leaves only the lambda, so the flag is
    // what tells the code after Grabar to skip the printing and the caller to end the press.
    bool grabada = false;
    momento.Grabar([&] {
        MsgBox("Han pasado más de 30 días desde la baja a la fecha de presentación de la DDJJ. "
               "Corresponde Multa",
               MsgBoxStyle::Information, kTituloMulta);
        grabada = engine::Grabar_Multa(program_, momento.Momento_(), dominio, true, momento.Fecha(),
                                       Baja_CodDoc, Baja_NroDoc, Baja_nombre, txtNroMotor.Text(),
                                       Baja_modanio, "B", Baja_codmar, Baja_codmod, 0, 0)
                      .grabada;
        if (!grabada) {
            // The fine routine has said why; nothing is held for a fine that does not exist.
            return;
        }
        MsgBox("La baja no puede finalizarse hasta que se registre el pago de la multa",
               MsgBoxStyle::Information, kTituloMulta);
        // The caller comes here only when the plate has no held row, so this adds the first one.
        // Later presses test for its existence, and txtDominio_LostFocus refills the engine number
        // and dates from it.
        data::Recordset& retenida = Filas(program_, "C_Bajas_en_tramite", "Dominio = ?", {dominio});
        retenida.AddNew();
        retenida["Dominio"] = dominio;
        retenida["NroMotor"] = txtNroMotor.Text();
        retenida["Fecha_Baja"] = DTP_Fecha_Operacion.ShownDate();
        retenida["Fecha_Presentacion_DDJJ"] = DTP_fecha_presentacion.ShownDate();
        retenida.Update();
    });
    if (grabada) {
        engine::Imprimir_Multa(program_);
    }
    return grabada;
}

// The checks that can refuse stand before Grabar, so a missing owner or address returns with
// nothing written and the form still open. For a vehicle not on the roll the three pointers stay
// null, and they are followed only where Baja_Registrado is true.
void Frm_Bajas::Completar(const std::string& dominio, core::Accion& momento) {
    data::Recordset* vehiculo = nullptr;
    data::Recordset* titular = nullptr;
    data::Recordset* ubicacion = nullptr;
    bool conPostal = false;
    if (Baja_Registrado) {
        vehiculo = &Filas(program_, "C_Vehiculos", "Dominio = ?", {dominio});
        // The owner's key comes from the row just read, not from the codes kept since the plate
        // stage.
        titular = &Filas(program_, "C_Contrib", "CodDoc = ? and NroDoc = ?",
                         {(*vehiculo)["CodDoc"].Get(), (*vehiculo)["NroDoc"].Get()});
        if (titular->Eof()) {
            MsgBox("no se pudo encontrar contribuyente", MsgBoxStyle::Critical, "error");
            return;
        }
        ubicacion = &Filas(program_, "C_Ubicacion", "Dominio = ?", {dominio});
        if (ubicacion->Eof()) {
            MsgBox("no se pudo encontrar Domicilio", MsgBoxStyle::Critical, "error");
            return;
        }
        // This has to be read before the postal rows are deleted below; the log keeps only whether
        // there was one.
        conPostal = !Filas(program_, "C_Ubicacion_Postal", "Dominio = ?", {dominio}).Eof();
    }
    // The log row and the theft row both use these two values, so they carry the same date and
    // hour.
    const basic::Date hora = momento.Hora();
    const basic::Date hoy = momento.Fecha();

    momento.Grabar([&] {
        data::Recordset& diario =
            Filas(program_, "C_Operaciones_Vehiculos", "Dominio = ? and Fecha = ?", {dominio, hoy});
        diario.AddNew();
        diario["Fecha"] = hoy;
        diario["hora"] = hora;
        diario["CodMov"] = "V";
        diario["Dominio"] = dominio;
        diario["NroMotor"] = txtNroMotor.Text();
        diario["FechaAlt"] = DTP_Fecha_Operacion.ShownDate();
        diario["Fecha_Presentacion"] = DTP_fecha_presentacion.ShownDate();
        // With no roll data to copy, the log row holds just the plate, engine number, dates and a
        // blank Dpto.
        if (!Baja_Registrado) {
            diario["Dpto"] = " ";
            diario.Update();
        } else {
            data::Recordset& v = *vehiculo;
            data::Recordset& u = *ubicacion;
            for (const char* campo : {"CodDoc", "NroDoc", "CodReg"}) {
                diario[campo] = v[campo].Get();
            }
            // These two are logged as 0 when the vehicle has none, unlike the columns copied
            // directly around them.
            diario["codmar"] = Entero_o_Cero(v, "codmar");
            diario["codmod"] = Entero_o_Cero(v, "codmod");
            for (const char* campo : {"modanio", "CodRA", "Nuevodom", "XTipo", "XSubTipo",
                                      "XCategoria", "XSubCat", "Tarifa_especial"}) {
                diario[campo] = v[campo].Get();
            }
            diario["nombre"] = (*titular)["nombre"].Get();
            for (const char* campo : {"CodPostal", "codloc", "CodSubLoc", "CodPosNuevo",
                                      "CodBarrio", "CodCalle", "NroCalle"}) {
                diario[campo] = u[campo].Get();
            }
            diario["Piso"] = Piso_Numerico(u);
            diario["Dpto"] = Dpto_o_Blanco(u);
            for (const char* campo : {"Direccion", "Telefono", "NombreBarrio"}) {
                diario[campo] = u[campo].Get();
            }
            diario["Genero_cargos"] = " ";
            diario["Con_dom_postal"] = conPostal;
            diario.Update();

            if (Opt_Robo.Value()) {
                data::Recordset& robo =
                    Filas(program_, "C_Bajas_x_Robos", "Dominio = ?", {dominio});
                robo.AddNew();
                robo["Dominio"] = dominio;
                robo["Fecha"] = hoy;
                robo["hora"] = hora;
                robo.Update();
            }
            // The deletions follow the log row because its values are read from these same two
            // records.
            v.Delete();
            u.Delete();
            data::Connection& cn = program_.DataEnvironment1().OpenConnection();
            // Deleting by plate takes all the matching rows at once, and a DELETE that matches
            // none does nothing, so a vehicle without co-owners or postal address needs no test.
            cn.Execute("DELETE FROM Condominos WHERE Dominio = ?", {dominio});
            cn.Execute("DELETE FROM RNAUbicacion_Postal WHERE Dominio = ?", {dominio});
        }
        // This stands outside the branch because a vehicle that is not on the roll can be held for
        // a fine too. Inside the same Grabar, the hold goes together with the completed
        // deregistration; when nothing was held it removes no row.
        program_.DataEnvironment1().OpenConnection().Execute(
            "DELETE FROM Bajas_No_Finalizadas WHERE Dominio = ?", {dominio});
    });
    MsgBox("Trámite Finalizado", MsgBoxStyle::Information);
    Unload();
}

} // namespace transfers
