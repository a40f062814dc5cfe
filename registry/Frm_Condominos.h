#pragma once
// The co-owner editor: the co-owners of the vehicle on the screen that opened it, with each one's
// document, name and part in per cent. The vehicle screen keeps them in the work table
// `TmpCondominos` until it accepts the vehicle; so does the transfer screen, with its copy of
// `Condominos_transferencias`, until it accepts the transfer (the editor is then
// `Frm_Condominos_transferencias`). In a consultation it only lists them. A company owner may be
// declared without co-owners ("Sin Condominos").

#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "registry/Titular_por_Documento.h"

#include <memory>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kPrimeroElimineTodos = "Primero elimine todos";
inline constexpr const char* kSeleccionarNuevamente = "Intente seleccionar nuevamente";
inline constexpr const char* kConfirmaEliminarCondomino =
    "Confirma la eliminación del Condomino seleccionado";
inline constexpr const char* kCodigoIncorrecto = "Ha ingresado un código de Documento incorrecto";
inline constexpr const char* kEmpresaComoCondomino =
    "Si el Titular es una empresa, no debe especificarlo como condomino";
inline constexpr const char* kNroIncorrecto = "Ha ingresado un Nº de Documento incorrecto";
inline constexpr const char* kParteIncorrecta = "La parte es incorrecta";
inline constexpr const char* kParteFueraDeRango = "La parte es incorrecta (Debe ser entre 1 y 100)";
inline constexpr const char* kSinNombre = "No ha ingresado el Nombre";
inline constexpr const char* kClaveRepetida = "error clave repetida";
inline constexpr const char* kRegistroNoEncontrado = "Registro no encontrado ";
inline constexpr const char* kCondominosYCasilla =
    "No puede declarar condominos y ha dejar macada la casilla Sin condominos";
inline constexpr const char* kQuiteCondominos = "Quite todos los condominos o desmarque la casilla";
inline constexpr const char* kSumaDebeSer100 = "La suma de las partes debe ser 100 %, Corríjalas";

// The boxes of the vehicle screen the editor reads, and the one it writes back. The screen's owner
// is listed under the name typed there: his row in the owner register is the screen's save's.
struct Vehiculo_del_Editor {
    forms::TextBox& txtDominioNvo;
    forms::TextBox& TxtCoddoc;
    forms::TextBox& txtNroDoc;
    forms::TextBox& txtNombre;
    forms::CheckBox& Chk_Sin_Condominos;
};

// The rows an editor works on: its form's name and caption, the command of the co-owner rows
// (updatable) and the command that lists them with each person's name, and the order of the two
// lines that refuse to leave with co-owners while "Sin Condominos" is ticked.
struct Tabla_Condominos {
    const char* formulario;
    const char* titulo;
    const char* filas;
    const char* consulta;
    bool quitarPrimero = false;
};

inline constexpr Tabla_Condominos kCondominosVehiculo{
    "Frm_Condominos", "Carga / Visualización de Condóminos - Vehiculos", "C_TmpCondominos",
    "C_Condominos_consulta", false};

// A part as typed, with the decimal comma ("12,5"); nothing when it is not a number a part can
// hold (single precision).
std::optional<float> Leer_Parte(const std::string& texto);

class Frm_Condominos : public forms::Form {
public:
    Frm_Condominos(core::Program& program, Vehiculo_del_Editor vehiculo,
                   const Tabla_Condominos& tabla = kCondominosVehiculo);

    forms::CheckBox Chk_Sin_Condominos{*this, "Chk_Sin_Condominos"};
    forms::Grid DataGrid1{*this, "DataGrid1"};
    forms::CommandButton Cmd_Agregar{*this, "Cmd_Agregar"};
    forms::CommandButton Cmd_Eliminar{*this, "Cmd_Eliminar"};
    forms::CommandButton Cmd_Modificar{*this, "Cmd_Modificar"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
    forms::Frame Fra_Datos{*this, "Fra_Datos"};
    forms::DataCombo Dcbo_Documentos{Fra_Datos, "Dcbo_Documentos"};
    forms::TextBox TxtCoddoc{Fra_Datos, "TxtCoddoc"};
    forms::TextBox txtNroDoc{Fra_Datos, "txtNroDoc"};
    forms::TextBox txtNombre{Fra_Datos, "txtNombre"};
    forms::TextBox txtParte{Fra_Datos, "txtParte"};
    forms::Frame Fra_aceptar_cancelar{Fra_Datos, "Fra_aceptar_cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_aceptar_cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_aceptar_cancelar, "Cmd_Cancelar"};
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};

    // While a co-owner is being typed, Escape drops that entry (Cancelar); otherwise it leaves.
    forms::CommandButton* CancelButton() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void refrescar();
    bool Es_Titular(const data::Value& codDoc, const data::Value& nroDoc) const;
    std::optional<std::string> Nombre_Listado(data::Recordset& rs) const;
    void Mostrar_Lista(bool conBotones);
    void Mostrar_Entrada();
    void Chk_Sin_Condominos_Click();
    void Cmd_Agregar_Click();
    void Cmd_Modificar_Click();
    void Cmd_Eliminar_Click();
    void Cmd_Aceptar_Click();
    void Registrar_Condomino(const data::Value& codDoc, const data::Value& nroDoc);
    void Cmd_Salir_Click();
    void txtParte_LostFocus();
    void Error(const char* mensaje, forms::Control& foco, const char* titulo = "error");

    core::Program& program_;
    Vehiculo_del_Editor vehiculo_;
    Tabla_Condominos tabla_;
    Titular_por_Documento titular_;
    std::shared_ptr<forms::MemoryRows> filas_;
    std::string dominio_;
    bool primeraActivacion_ = false;
    bool agregando_ = false;
};

} // namespace registry
