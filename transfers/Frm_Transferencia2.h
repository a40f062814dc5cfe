#pragma once
// The transfer screen: a transfer of ownership or a move to another province kept in progress
// (`Transferencias_en_tramite`, one row per plate) with the new owner, his co-owners
// (`Condominos_transferencias`), the vehicle's data, the new owner's fiscal and optional postal
// address and the dates of the procedure. The plate entry `Frm_Transferencia1` opens it through
// `Opcion_Actual` (1 consulting a stored transfer, 2 a new one) and `Dominio_Actual`; Modificar
// makes a consultation a modification (3). Aceptar records the transfer with a snapshot of its
// co-owners, raises the fine of a presentation more than 30 days after the last certification of
// signatures (or withdraws it when a modification makes it no longer due) and, for a new
// transfer, offers the debt request. Eliminar removes a transfer in progress.
//
// "Finalizar Trámite" (`Cmd_Final_tramite`) is shown in consultation; its action is the
// finalisation of the transfer.

#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "registry/Bloque_Domicilio.h"
#include "registry/Frm_Condominos.h"
#include "registry/Reglas_Condominos.h"
#include "registry/Titular_por_Documento.h"

#include <optional>
#include <string>

namespace core {
class Accion;
struct Momento;
class Program;
} // namespace core

namespace transfers {

inline constexpr const char* kEnConsulta = "En Consulta";
inline constexpr const char* kEnAlta = "en Alta";
inline constexpr const char* kConsultandoVehiculo = "Consultando Vehículo";
inline constexpr const char* kErrorBuscarTransferencia =
    "Error al buscar dominio en TABLA tranferencias";
inline constexpr const char* kErrorEliminarTransferencia =
    "Error al buscar dominio en TABLA tranferencias, no se pudo eliminar";
inline constexpr const char* kVehiculoRecuperado =
    "El Dominio ingresado ya se encuentra registrado en el sistema, Se recuperarán los datos";
inline constexpr const char* kVehiculoNoModificable =
    "Debido a que es un Vehículo ya registrado no se pueden modificar los datos del vehículo";
inline constexpr const char* kDominioViejoIncorrecto =
    "El Dominio ingresado no tiene la forma correcta";
inline constexpr const char* kConfirmarEliminacion =
    "¿Está seguro de querer eliminar este trámite ?";
inline constexpr const char* kQuitarMarcaSinCondominos =
    "Debe quitar la marca a la casilla <Sin condóminos> ";
inline constexpr const char* kCompletarContribuyente =
    "Primero debe completar los datos del contribuyentes";
inline constexpr const char* kSolicitudNoGrabada =
    "El trámite quedó registrado, pero no se pudo crear la solicitud de deuda. Para pedirla "
    "nuevamente, presione Modificar y luego Aceptar.";
inline constexpr const char* kCorrespondeMulta = "La presentación fue hecha a más de 30 días desde "
                                                 "la última Certificación de Firmas. Corresponde "
                                                 "MULTA ";

// The co-owner editor of a transfer: the registry's editor over a copy of the transfer's co-owner
// rows in the work table `TmpCondominos`, which the transfer's save writes back; Cancelar leaves
// the stored rows untouched.
inline constexpr registry::Tabla_Condominos kCondominosTransferencia{
    "Frm_Condominos_transferencias", "Carga / Visualización de Condóminos - en Transferencia",
    "C_TmpCondominos", "C_Condominos_consulta", true};

class Frm_Transferencia2 : public forms::Form {
public:
    explicit Frm_Transferencia2(core::Program& program);

    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    forms::TabContainer Tabs_Vehiculos{*this,
                                       "Tabs_Vehiculos",
                                       {"Transferencia", "Datos del Vehículo", "Datos Personales",
                                        "Domincilio Fiscal (obligatorio)", "Domincilio Postal"}};

    // ---- "Transferencia" ----
    forms::Frame Fra_Datos_transferencia{Tabs_Vehiculos.Page(0), "Fra_Datos_transferencia"};
    forms::Frame Fra_Tipo_Transferencia{Fra_Datos_transferencia, "Fra_Tipo_Transferencia"};
    forms::OptionButton opt_Tranferencia{Fra_Tipo_Transferencia, "opt_Tranferencia"};
    forms::OptionButton Opt_Radicacion{Fra_Tipo_Transferencia, "Opt_Radicacion"};
    forms::DatePicker DTP_Fecha_Firma{Fra_Datos_transferencia, "DTP_Fecha_Firma"};
    forms::DatePicker DTP_fecha_presentacion{Fra_Datos_transferencia, "DTP_fecha_presentacion"};
    forms::DatePicker DTP_Fecha_Operacion{Fra_Datos_transferencia, "DTP_Fecha_Operacion"};

    // ---- "Datos del Vehículo" ----
    forms::Frame Fra_datos_vehiculo{Tabs_Vehiculos.Page(1), "Fra_datos_vehiculo"};
    forms::TextBox txtDominioNvo{Fra_datos_vehiculo, "txtDominioNvo"};
    forms::TextBox txtDominioVjo{Fra_datos_vehiculo, "txtDominioVjo"};
    forms::TextBox txtCodReg{Fra_datos_vehiculo, "txtCodReg"};
    forms::TextBox txtModAnio{Fra_datos_vehiculo, "txtModAnio"};
    forms::TextBox txtCodMar{Fra_datos_vehiculo, "txtCodMar"};
    forms::TextBox txtCodMod{Fra_datos_vehiculo, "txtCodMod"};
    forms::CommandButton Cmd_elegir_MarMod{Fra_datos_vehiculo, "Cmd_elegir_MarMod"};
    forms::Label Lbl_Desc_MarMod{Fra_datos_vehiculo, "Lbl_Desc_MarMod"};
    forms::Frame Fra_tipo_etc{Fra_datos_vehiculo, "Fra_tipo_etc"};
    forms::TextBox txtXTipo{Fra_tipo_etc, "txtXTipo"};
    forms::TextBox txtXSubTipo{Fra_tipo_etc, "txtXSubTipo"};
    forms::TextBox txtXCategoria{Fra_tipo_etc, "txtXCategoria"};
    forms::TextBox txtXSubCat{Fra_tipo_etc, "txtXSubCat"};
    forms::TextBox txtNroMotor{Fra_datos_vehiculo, "txtNroMotor"};
    forms::CheckBox chkTarifa_especial{Fra_datos_vehiculo, "chkTarifa_especial"};
    forms::DatePicker DTP_FechaAlta{Fra_datos_vehiculo, "DTP_FechaAlta"};

    // ---- "Datos Personales" ----
    forms::Label Lbl_Titulo_Titular{Tabs_Vehiculos.Page(2), "Lbl_Titulo_Titular"};
    forms::Frame Fra_datos_contribuyente{Tabs_Vehiculos.Page(2), "Fra_datos_contribuyente"};
    forms::DataCombo Dcbo_Documentos{Fra_datos_contribuyente, "Dcbo_Documentos"};
    forms::TextBox TxtCoddoc{Fra_datos_contribuyente, "TxtCoddoc"};
    forms::TextBox txtNroDoc{Fra_datos_contribuyente, "txtNroDoc"};
    forms::Label Lbl_Ayuda_CUIT{Fra_datos_contribuyente, "Lbl_Ayuda_CUIT"};
    forms::TextBox txtNombre{Fra_datos_contribuyente, "txtNombre"};
    forms::CheckBox Chk_Sin_Condominos{Fra_datos_contribuyente, "Chk_Sin_Condominos"};
    forms::CommandButton Cmd_Condominos{Tabs_Vehiculos.Page(2), "Cmd_Condominos"};

    // ---- "Domincilio Fiscal (obligatorio)" and "Domincilio Postal" ----
    forms::Label Lbl_Titulo_Fiscal{Tabs_Vehiculos.Page(3), "Lbl_Titulo_Fiscal"};
    forms::Label Lbl_Titulo_Postal{Tabs_Vehiculos.Page(4), "Lbl_Titulo_Postal"};
    forms::CheckBox Chk_Domicilio_Postal{Tabs_Vehiculos.Page(4), "Chk_Domicilio_Postal"};

private:
    // Declared before the address blocks, which share it: a postal code of either block changed
    // since the last postal-code check.
    bool Cod_Postal_Cambiado = false;

public:
    registry::Bloque_Domicilio fiscal;
    registry::Bloque_Domicilio postal;

    // ---- Buttons ----
    forms::Frame Fra_aceptar_cancelar{*this, "Fra_aceptar_cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_aceptar_cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_aceptar_cancelar, "Cmd_Cancelar"};
    forms::Frame Fra_modificar_eliminar{*this, "Fra_modificar_eliminar"};
    forms::CommandButton Cmd_Modificar{Fra_modificar_eliminar, "Cmd_Modificar"};
    forms::CommandButton Cmd_Eliminar{Fra_modificar_eliminar, "Cmd_Eliminar"};
    forms::CommandButton Cmd_Final_tramite{Fra_modificar_eliminar, "Cmd_Final_tramite"};
    forms::CommandButton Cmd_Salir{Fra_modificar_eliminar, "Cmd_Salir"};

    // The captions beside the boxes.
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};

    // ---- The screen's state ----
    // The vehicle is on the roll (stored as `Vehiculo_ya_registrado`).
    bool Ya_Registrado = false;
    // The postal block holds the stored postal address: its check box then copies and hides
    // nothing.
    bool Postal_Cargado = false;

    // ---- Co-owners (the shared rules over `Condominos_transferencias`) ----
    void Generar_condómino_Principal();
    void Controlar_Condomino();

protected:
    void Form_Activate() override;

private:
    void Disponer();
    void Conectar_Eventos();

    // Loading.
    void Cargar_Consulta();
    void Cargar_Alta();
    void Cargar_Domicilio_Fiscal(data::Recordset& rs);
    void Cargar_Domicilio_Postal(data::Recordset& rs);
    void Vaciar_Domicilio_Postal();
    void Describir_Marca_Modelo(const std::string (&clase)[4]);
    void Mostrar_Sin_Condominos();
    void Copiar_Condominos();

    // Field rules.
    void txtDominioVjo_LostFocus();
    void Cmd_elegir_MarMod_Click();

    // Buttons.
    void Cmd_Modificar_Click();
    void Cmd_Cancelar_Click();
    void Cmd_Eliminar_Click();
    void Cmd_Final_tramite_Click();
    void Cmd_Condominos_Click();
    void Mostrar_Condominos();
    registry::Condominos_de_Pantalla Condominos();
    void Modo_Consulta();

    // Aceptar: the checks, then the recording.
    void Cmd_Aceptar_Click();
    bool Controlar_Datos();
    void Controlar_Domicilio(registry::Bloque_Domicilio& bloque, bool& ok);
    bool Pregunta(const char* texto, const char* titulo);
    void Error(const char* texto, forms::Control* foco);
    void Enfocar(forms::Control& control);
    // Steps of the recording that stand or fall together (the co-owner rules' rows when
    // `condominos`); true when a fine was written, to be printed.
    void Registrar(core::Accion& accion, bool alta, bool condominos);
    void Solicitar_Deuda();
    bool Grabar(const core::Momento& momento, bool alta, bool condominos);
    void Grabar_Fila(data::Recordset& rs, basic::Date hoy, basic::Date hora, bool alta);
    void Retirar_Multa(basic::Date hoy, basic::Date hora);
    void Grabar_Condominos(basic::Date hoy, basic::Date hora,
                           const std::optional<basic::Date>& fechaAnterior,
                           const std::optional<basic::Date>& horaAnterior);
    bool Generar_Multa(const core::Momento& momento);

    core::Program& program_;
    registry::Titular_por_Documento titular_;
};

} // namespace transfers
