#pragma once
// The correction of the data that set the value of each instalment of a registered vehicle: the
// registration and presentation dates, the register, the model year, the make and model with the
// class letters, and the special tariff. Aceptar stores them, charges the late-presentation fine
// when the dates call for it, generates the vehicle's instalments again when the office may still
// do so (no undeclared payment, a registration not yet declared, no unified debt, no special
// tariff, register 2), shows the receipt form, brings the fine into line with the corrected
// dates and journals the modification for the tax office's daily news file.
//
// The receipt form is made by the factory given (tests give a stand-in).

#include "core/Frm_Principal.h"
#include "platform/basic/Date.h"
#include "platform/forms/DatePicker.h"
#include "platform/forms/Forms.h"
#include "registry/Frm_MarMod.h"

#include <cstdint>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kNoModificoNada = "No ha modificado nada";
inline constexpr const char* kRegistroUnoCorreccion =
    "Cuando el campo Reg es 1, el año debe ser menor o igual a 1976";
inline constexpr const char* kRegistroDosCorreccion =
    "Cuando el campo Reg es 2, el año debe ser mayor o igual a 1977";
inline constexpr const char* kYaPoseePagos =
    "El vehículo que intenta modificar ya posee Pagos. Se efectuó la modificación en los Datos "
    "pero no se hizo modificación en la Deuda\r\nDeberá remitir a Rentas";
inline constexpr const char* kSemanaAnterior =
    "El alta del vehículo fue hecho en una semana anterior. Se efectuó la modificación en los "
    "Datos pero no se hizo modificación en la Deuda\r\nDeberá remitir a Rentas";

class Frm_cambio_datos_Generacion : public forms::Form {
public:
    // `recibo` makes the receipt form `Frm_re_impresion_recibo`.
    Frm_cambio_datos_Generacion(core::Program& program, core::Fabrica_de_Formulario recibo);

    forms::Label Label1{*this, "Label1"};
    forms::Frame Fra_Continuar{*this, "Fra_Continuar"};
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::TextBox txtDominio{Fra_Continuar, "txtDominio"};
    forms::Label Label2{Fra_Continuar, "Label2"};
    forms::CommandButton Cmd_Alta_Modificación{Fra_Continuar, "Cmd_Alta_Modificación"};
    forms::CommandButton Cmd_Salir{Fra_Continuar, "Cmd_Salir"};

    forms::Frame Fra_datos{*this, "Fra_datos"};
    forms::TextBox txtCodReg{Fra_datos, "txtCodReg"};
    forms::TextBox txtModAnio{Fra_datos, "txtModAnio"};
    forms::DatePicker DTP_FechaAlta{Fra_datos, "DTP_FechaAlta"};
    forms::DatePicker DTP_Fecha_presentacion{Fra_datos, "DTP_Fecha_presentacion"};
    forms::Frame Fra_MarMod{Fra_datos, "Fra_MarMod"};
    forms::TextBox txtCodMar{Fra_MarMod, "txtCodMar"};
    forms::TextBox txtCodMod{Fra_MarMod, "txtCodMod"};
    forms::CommandButton Cmd_elegir_MarMod{Fra_MarMod, "Cmd_elegir_MarMod"};
    forms::Label Lbl_Desc_MarMod{Fra_MarMod, "Lbl_Desc_MarMod"};
    forms::Frame Fra_tipo_etc{Fra_datos, "Fra_tipo_etc"};
    forms::Label lblTipo{Fra_tipo_etc, "lblTipo"};
    forms::TextBox txtXTipo{Fra_tipo_etc, "txtXTipo"};
    forms::Label lblSubTipo{Fra_tipo_etc, "lblSubTipo"};
    forms::TextBox txtXSubTipo{Fra_tipo_etc, "txtXSubTipo"};
    forms::Label lblCategoria{Fra_tipo_etc, "lblCategoria"};
    forms::TextBox txtXCategoria{Fra_tipo_etc, "txtXCategoria"};
    forms::Label lblSubCat{Fra_tipo_etc, "lblSubCat"};
    forms::TextBox txtXSubCat{Fra_tipo_etc, "txtXSubCat"};
    forms::CheckBox chkTarifa_especial{Fra_datos, "chkTarifa_especial"};

    forms::Frame Fra_aceptar_cancelar{*this, "Fra_aceptar_cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_aceptar_cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_aceptar_cancelar, "Cmd_Cancelar"};

    // ---- The screen's state ----
    std::int16_t CodDoc_Titular = 0;
    std::int32_t NroDoc_Titular = 0;
    std::string Nombre_Titular;
    std::string NroMotor_Vehiculo;
    bool Regenerar_Deuda = true;
    std::string Letra_Genero_Cargos;
    basic::Date Hora_Modificacion;
    // The moment of the correction under way.
    core::Momento Momento_Modificacion;
    std::optional<basic::Date> FechaAlt_Alta;
    std::optional<basic::Date> Fecha_Presentacion_Alta;

    // The journal row of the modification.
    void guardo_operaciones_vehiculo();

private:
    void Disponer();
    void Cmd_Alta_Modificación_Click();
    void Cargar_Vehiculo();
    void Cmd_elegir_MarMod_Click();
    Cajas_Marca_Modelo Cajas_MarMod();
    void Controlar_Registro();

    // Aceptar and its steps.
    void Cmd_Aceptar_Click();
    bool Validar();
    bool Error_de_Ingreso(const char* mensaje, forms::Control& foco);
    bool Sin_Cambios();
    void Decidir_Regeneracion(const std::string& dominio);
    bool Debe_Multa(const std::string& dominio);
    void Cobrar_Multa(const std::string& dominio);
    void Actualizar_Vehiculo(bool retirarCuotas);
    bool Corregir_Vehiculo(const std::string& dominio, bool unificada);
    bool Generar(const std::string& dominio);
    void Ajustar_Multa(const std::string& dominio);
    void Mostrar_Recibo(const std::string& dominio);

    core::Program& program_;
    core::Fabrica_de_Formulario recibo_;
    // The vehicle's dates as stored when it was loaded.
    std::optional<basic::Date> FechaAlt_Guardada;
    std::optional<basic::Date> Fecha_Presentacion_Guardada;
    // The fine charged in this acceptance, when one was written.
    std::optional<std::int16_t> cuotaMultaNueva_;
    std::int16_t anioMultaNueva_ = 0;
};

} // namespace registry
