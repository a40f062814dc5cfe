#pragma once
// The screen the three dossier forms share (sending, reception, return of a vehicle's dossier):
// the clerk types a plate and presses "Continuar ..."; the form checks the plate and may pre-fill
// the panel; the panel asks the date of the movement, the number of the registry at the other end,
// its city and its province; Aceptar validates the panel and does the form's operation; Cancelar
// goes back to the plate with everything kept.

#include "platform/basic/Date.h"
#include "platform/data/Value.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core {
class Program;
}

namespace data {
class Connection;
struct QueryResult;
} // namespace data

namespace remittances {

// What differs between the three forms.
struct Textos_Legajos {
    const char* caption;
    const char* etiqueta_fecha;
    const char* falta_registro;
    const char* falta_ciudad;
    const char* falta_provincia;
};

inline constexpr Textos_Legajos kTextosEnvio{
    "Informe de Envío de Legajos",
    "Fecha de envío del legajo:", "Debe ingresar a que registro nacional se envía",
    "Debe ingresar a que ciudad se envía", "Debe ingresar a que provincia se envía"};
inline constexpr Textos_Legajos kTextosRecepcion{
    "Informe de Recepción de Legajos",
    "Fecha de Recepción del legajo:", "Debe ingresar desde que registro nacional se Recibe",
    "Debe ingresar desde que ciudad se recibe", "Debe ingresar desde que provincia se Recibe"};
inline constexpr Textos_Legajos kTextosDevolucion{
    "Informe de Devolucion de Legajos ",
    "Fecha de devolución del legajo:", kTextosEnvio.falta_registro, kTextosEnvio.falta_ciudad,
    kTextosEnvio.falta_provincia};

// The own province, as the panel offers it and as a typed province is recognised.
inline constexpr const char* kPropiaProvincia = "La Orvel";

// The panel's values as a dossier row takes them.
struct Datos_Legajo {
    std::string Dominio; // without the blanks around it
    std::string Ciudad;  // as typed
    std::string Provincia;
    bool Dentro_Pcia = true;
    std::int64_t Nro_registro = 0;
    basic::Date Fecha_Pedido;
    basic::Date Fecha; // the day recorded
    basic::Date hora;  // the time recorded
};

class Frm_Legajos : public forms::Form {
public:
    Frm_Legajos(core::Program& program, std::string nombre, const Textos_Legajos& textos);

    forms::Label Label_Dominio{*this, "Label_Dominio"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::CommandButton Cmd_Continuar{*this, "Cmd_Continuar"};
    forms::Frame Fra_Datos{*this, "Fra_Datos"};
    forms::Label Label_Fecha{Fra_Datos, "Label_Fecha"};
    forms::DatePicker DTP_Fecha_Pedido{Fra_Datos, "DTP_Fecha_Pedido"};
    forms::Label Label_Registro{Fra_Datos, "Label_Registro"};
    forms::TextBox Txt_Registro_Nacional{Fra_Datos, "Txt_Registro_Nacional"};
    forms::Label Label_Ciudad{Fra_Datos, "Label_Ciudad"};
    forms::TextBox Txt_Ciudad{Fra_Datos, "Txt_Ciudad"};
    forms::OptionButton Opt_La_Orvel{Fra_Datos, "Opt_La_Orvel"};
    forms::OptionButton Opt_otra_Pcia{Fra_Datos, "Opt_otra_Pcia"};
    forms::Frame Fra_Pcia{Fra_Datos, "Fra_Pcia"};
    forms::Label Label_Provincia{Fra_Pcia, "Label_Provincia"};
    forms::TextBox Txt_Provincia{Fra_Pcia, "Txt_Provincia"};
    forms::Frame Fra_abm{*this, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

protected:
    void Form_Load() override;

    // The form's checks of a well-formed plate, and its pre-fill: true opens the panel.
    virtual bool Controlar_Dominio(const std::string& dominio) = 0;
    // The form's operation once the panel is valid: true when it was done (the completion
    // follows), false when it refused after its own message.
    virtual bool Operacion(const Datos_Legajo& datos) = 0;
    // The reception takes its recording time before the panel is validated.
    virtual bool Hora_Antes_de_Validar() const { return false; }

    // The panel takes the registry of an earlier dossier row (`Ciudad`, `Provincia`,
    // `Dentro_Pcia`, `Nro_registro` of its first row) and today's date.
    void Prellenar(const data::QueryResult& anterior);
    core::Program& Programa() { return program_; }

private:
    void Disponer();
    void Cmd_Continuar_Click();
    void Cmd_Aceptar_Click();
    bool Validar_Panel();
    void Cmd_Cancelar_Click();
    void Opt_La_Orvel_Click();
    void Txt_Provincia_LostFocus();
    void Completar();

    core::Program& program_;
    const Textos_Legajos& textos_;
};

// ---- What the three operations share ----

// A row's columns (the program's own names) with their values.
using Campos = std::vector<std::pair<std::string, data::Value>>;

// Adds a row to a table: the columns are the program's own names, the values are bound.
void Insertar_Fila(data::Connection& cn, const char* tabla, const Campos& campos);

// The first row of a query on the plate; nothing when it has none.
std::optional<data::QueryResult> Fila(data::Connection& cn, const char* consulta,
                                      const std::string& dominio);

// The panel's columns of a dossier row: plate, city, province, registry, dates and time.
Campos Campos_del_Panel(const Datos_Legajo& datos);

// Whether the first movement of that type (`TipoMovimiento`) of the plate with the same registry
// was recorded within three days, either way, of today.
bool Movimiento_Reciente(data::Connection& cn, const char* tipo, const Datos_Legajo& datos);

} // namespace remittances
