/*
 * Drives a clerk from a plate to a recorded dossier movement in two steps, and holds the database
 * helpers the derived forms use. The first button checks the plate and asks the derived form's
 * Controlar_Dominio whether to open the panel; the accept button validates the panel, gathers it
 * into a Datos_Legajo and runs the derived form's Operacion inside an Accion. The plate stays
 * locked between the two steps, so the operation works on the plate that was checked. A false from
 * either virtual method leaves the screen as it is for another try.
 */
#include "remittances/Frm_Legajos.h"

#include "core/Accion.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "core/Validaciones.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "registry/Reglas_de_Ingreso.h"

namespace remittances {

namespace {

using forms::MsgBoxStyle;

// Whether today lies within three days, either way, of the day a row was recorded.
bool Reciente(basic::Date fecha, basic::Date hoy) {
    // Both dates lose their time, so only whole days count. A row of day 100 is recent from day 97
    // to day 103: on day 103 the second test is 103 >= 103, on day 104 it fails.
    const double dia = fecha.DatePart().Serial();
    const double h = hoy.DatePart().Serial();
    return dia - 3 <= h && dia + 3 >= h;
}

} // namespace

// The texts are kept by reference, so the Textos_Legajos passed in must outlive the form, as the
// inline constants in the header do.
Frm_Legajos::Frm_Legajos(core::Program& program, std::string nombre, const Textos_Legajos& textos)
    : Form(program.Host(), std::move(nombre), textos.caption), program_(program), textos_(textos) {
    SetResizable(false);
    Disponer();

    registry::Filtro_Mayusculas(txtDominio);
    registry::Filtro_Solo_Digitos(Txt_Registro_Nacional);
    Opt_La_Orvel.Click = [this] { Opt_La_Orvel_Click(); };
    Opt_otra_Pcia.Click = [this] { Fra_Pcia.SetVisible(true); };
    Txt_Provincia.LostFocus = [this] { Txt_Provincia_LostFocus(); };
    Cmd_Continuar.SetRunsOnEnter(true);
    Cmd_Continuar.Click = [this] { Cmd_Continuar_Click(); };
    Cmd_Aceptar.Click = [this] { Cmd_Aceptar_Click(); };
    Cmd_Cancelar.Click = [this] { Cmd_Cancelar_Click(); };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Unload(); };
}

void Frm_Legajos::Disponer() {
    Label_Dominio.SetCaption("Dominio:");
    Label_Dominio.SetFontBold(true);
    Label_Dominio.Place(0, 0);
    txtDominio.SetMaxLength(8);
    txtDominio.Place(0, 1).SetWidthChars(10);
    Cmd_Continuar.SetCaption("Continuar ...");
    Cmd_Continuar.Place(0, 2);

    Fra_Datos.SetBorder(false);
    Label_Fecha.SetCaption(textos_.etiqueta_fecha);
    Label_Fecha.SetFontBold(true);
    Label_Fecha.Place(0, 0);
    DTP_Fecha_Pedido.Place(0, 1);
    Label_Registro.SetCaption("Nº Registro Seccional:");
    Label_Registro.SetFontBold(true);
    Label_Registro.Place(1, 0);
    Txt_Registro_Nacional.SetMaxLength(8);
    Txt_Registro_Nacional.Place(1, 1).SetWidthChars(10);
    Label_Ciudad.SetCaption("Ciudad:");
    Label_Ciudad.SetFontBold(true);
    Label_Ciudad.Place(2, 0);
    Txt_Ciudad.SetMaxLength(50);
    Txt_Ciudad.Place(2, 1, 1, 2).SetWidthChars(40);
    Opt_La_Orvel.SetCaption(kPropiaProvincia);
    Opt_La_Orvel.SetFontBold(true);
    Opt_La_Orvel.SetValue(true);
    Opt_La_Orvel.Place(3, 0);
    Opt_otra_Pcia.SetCaption("Otra Provincia");
    Opt_otra_Pcia.SetFontBold(true);
    Opt_otra_Pcia.Place(3, 1);
    Fra_Pcia.SetBorder(false);
    Label_Provincia.SetCaption("Provincia:");
    Label_Provincia.SetFontBold(true);
    Label_Provincia.Place(0, 0);
    Txt_Provincia.SetMaxLength(50);
    Txt_Provincia.Place(0, 1).SetWidthChars(40);
    Fra_Pcia.Place(4, 0, 1, 3);
    Fra_Pcia.SetVisible(false);
    Fra_Datos.Place(1, 0, 1, 3);
    Fra_Datos.SetVisible(false);

    Fra_abm.SetBorder(false);
    Cmd_Aceptar.SetPicture("aceptar");
    Cmd_Aceptar.SetToolTipText("Aceptar");
    Cmd_Aceptar.Place(0, 0);
    Cmd_Cancelar.SetPicture("cancelar");
    Cmd_Cancelar.SetToolTipText("Cancelar");
    Cmd_Cancelar.Place(0, 1);
    Fra_abm.Place(2, 1);
    Fra_abm.SetVisible(false);
    Cmd_Salir.SetPicture("salir");
    Cmd_Salir.SetToolTipText("Salir");
    Cmd_Salir.Place(2, 2);
}

void Frm_Legajos::Form_Load() {
    DTP_Fecha_Pedido.SetValue(core::Fecha_Hoy(program_));
}

void Frm_Legajos::Cmd_Continuar_Click() {
    const std::string dominio = basic::Trim(txtDominio.Text());
    if (core::Tipo_Dominio(dominio) == 0) {
        MsgBox("El Dominio no es correcto", MsgBoxStyle::Critical, "Error");
        return;
    }
    if (!Controlar_Dominio(dominio)) {
        return;
    }
    Fra_abm.SetVisible(true);
    Fra_Datos.SetVisible(true);
    // Cmd_Aceptar_Click reads the plate again without checking its form, so the box must stay
    // locked until Completar or Cmd_Cancelar_Click unlocks it.
    txtDominio.SetEnabled(false);
    Cmd_Continuar.SetVisible(false);
}

bool Frm_Legajos::Validar_Panel() {
    auto rechazo = [this](const char* mensaje) {
        MsgBox(mensaje, MsgBoxStyle::Critical, "Error");
        return false;
    };
    const std::optional<basic::Date> fecha = DTP_Fecha_Pedido.Value();
    // Only a day after today is refused; an unset date passes and becomes a default basic::Date
    // when the panel is gathered.
    if (fecha && fecha->DatePart() > core::Fecha_Hoy(program_)) {
        return rechazo("La fecha no puede ser posdatada");
    }
    // A pasted registry number that is not all digits counts as missing.
    const std::string registro = basic::Trim(Txt_Registro_Nacional.Text());
    if (registro.empty() || registro.find_first_not_of("0123456789") != std::string::npos) {
        return rechazo(textos_.falta_registro);
    }
    if (basic::Trim(Txt_Ciudad.Text()).empty()) {
        return rechazo(textos_.falta_ciudad);
    }
    if (basic::Trim(Txt_Provincia.Text()).empty() && !Opt_La_Orvel.Value()) {
        return rechazo(textos_.falta_provincia);
    }
    return true;
}

void Frm_Legajos::Cmd_Aceptar_Click() {
    // One clerk's action: its moment dates the row, its stamp of the clock goes in the row's
    // commit, its boxes show after it.
    std::optional<core::Accion> accion;
    // A derived form that answers true gets its moment before validation; for the others a
    // rejected panel returns before an Accion exists.
    if (Hora_Antes_de_Validar()) {
        accion.emplace(program_);
    }
    if (!Validar_Panel()) {
        return;
    }
    if (!accion) {
        accion.emplace(program_);
    }
    Datos_Legajo datos;
    datos.Fecha = accion->Fecha();
    datos.hora = accion->Hora();
    datos.Dominio = basic::Trim(txtDominio.Text());
    datos.Ciudad = Txt_Ciudad.Text();
    datos.Dentro_Pcia = Opt_La_Orvel.Value();
    datos.Provincia = datos.Dentro_Pcia ? kPropiaProvincia : Txt_Provincia.Text();
    datos.Nro_registro = static_cast<std::int64_t>(basic::Val(Txt_Registro_Nacional.Text()));
    datos.Fecha_Pedido = DTP_Fecha_Pedido.Value().value_or(basic::Date()).DatePart();
    bool hecho = false;
    // Operacion reports through hecho because its result must get out of the function handed to
    // Grabar. When it is false the panel keeps its values and stays open, so the clerk can correct
    // them and accept again.
    accion->Grabar([&] { hecho = Operacion(datos); });
    if (hecho) {
        Completar();
    }
}

// Runs only after a successful operation and readies the screen for the next plate; the date and
// the chosen province option stay as they were.
void Frm_Legajos::Completar() {
    MsgBox("Operación Finalizada", MsgBoxStyle::Information);
    txtDominio.SetText("");
    Txt_Ciudad.SetText("");
    Txt_Provincia.SetText("");
    Txt_Registro_Nacional.SetText("");
    Fra_abm.SetVisible(false);
    Fra_Datos.SetVisible(false);
    txtDominio.SetEnabled(true);
    Cmd_Continuar.SetVisible(true);
}

void Frm_Legajos::Cmd_Cancelar_Click() {
    Fra_abm.SetVisible(false);
    Fra_Datos.SetVisible(false);
    txtDominio.SetEnabled(true);
    Cmd_Continuar.SetVisible(true);
}

void Frm_Legajos::Opt_La_Orvel_Click() {
    Txt_Provincia.SetText("");
    Fra_Pcia.SetVisible(false);
}

void Frm_Legajos::Txt_Provincia_LostFocus() {
    // The comparison ignores case, so a typed "la orvel" selects the own-province option and the
    // row gets Dentro_Pcia true.
    if (basic::UCase(Txt_Provincia.Text()) == basic::UCase(kPropiaProvincia)) {
        Opt_La_Orvel.SetValue(true);
        Txt_Provincia.SetText("");
    }
}

// Reads row 0 without a check, so the caller must pass a result that has a row, as one from Fila
// does.
void Frm_Legajos::Prellenar(const data::QueryResult& anterior) {
    Txt_Ciudad.SetText(anterior.Get(0, "Ciudad").AsText());
    if (anterior.Get(0, "Dentro_Pcia").AsBool()) {
        Opt_La_Orvel.SetValue(true);
    } else {
        Opt_La_Orvel.SetValue(false);
        Txt_Provincia.SetText(anterior.Get(0, "Provincia").AsText());
    }
    Txt_Registro_Nacional.SetText(anterior.Get(0, "Nro_registro").AsText());
    DTP_Fecha_Pedido.SetValue(core::Fecha_Hoy(program_));
}

// Builds the column list and the placeholders in step, so each value binds to its own column:
// Dominio and Ciudad give "(Dominio, Ciudad) VALUES (?, ?)". Table and column names enter the SQL
// text directly, so they must not come from input, and campos needs at least one entry.
void Insertar_Fila(data::Connection& cn, const char* tabla, const Campos& campos) {
    std::string columnas, marcas;
    std::vector<data::Value> valores;
    for (const auto& [columna, valor] : campos) {
        columnas += (columnas.empty() ? "" : ", ") + columna;
        marcas += marcas.empty() ? "?" : ", ?";
        valores.push_back(valor);
    }
    cn.Execute("INSERT INTO " + std::string(tabla) + " (" + columnas + ") VALUES (" + marcas + ")",
               valores);
}

// An empty result becomes nullopt, so a caller that holds a value can read row 0. The query needs
// exactly one placeholder, for the plate.
std::optional<data::QueryResult> Fila(data::Connection& cn, const char* consulta,
                                      const std::string& dominio) {
    data::QueryResult r = cn.Query(consulta, {dominio});
    if (r.Empty()) {
        return std::nullopt;
    }
    return r;
}

Campos Campos_del_Panel(const Datos_Legajo& d) {
    return {{"Dominio", d.Dominio},
            {"Ciudad", d.Ciudad},
            {"Provincia", d.Provincia},
            {"Dentro_Pcia", d.Dentro_Pcia},
            {"Nro_registro", d.Nro_registro},
            {"Fecha_Pedido", d.Fecha_Pedido},
            {"Fecha", d.Fecha},
            {"hora", d.hora}};
}

// Just the oldest matching row by rowid is looked at, and a null date in it counts as not recent.
// A movement with another registry number does not match, however new it is.
bool Movimiento_Reciente(data::Connection& cn, const char* tipo, const Datos_Legajo& d) {
    const data::QueryResult anterior =
        cn.Query("SELECT Fecha FROM Recep_Devol_de_legajos WHERE TipoMovimiento = ? AND "
                 "Dominio = ? AND Nro_registro = ? ORDER BY rowid LIMIT 1",
                 {tipo, d.Dominio, d.Nro_registro});
    return !anterior.Empty() && !anterior.Get(0, "Fecha").IsNull() &&
           Reciente(anterior.Get(0, "Fecha").AsDate(), d.Fecha);
}

} // namespace remittances
