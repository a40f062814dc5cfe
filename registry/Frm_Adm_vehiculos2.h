#pragma once
// The vehicle screen: one vehicle of the roll with its owner, co-owners, fiscal address and
// optional postal address. The plate entry opens it for a consultation (mode 1) or a new
// registration (mode 2) through `Opcion_Actual` and `Dominio_Actual`; Modificar turns a
// consultation into a modification (mode 3). Aceptar checks the entry; then the roll, the
// late-presentation fine, the tax debt of a registration and the journal of the operation (for
// the tax office's daily news file) are written together, and the fine's printout and the receipt
// form follow. Eliminar removes a vehicle that has no payments.
//
// The receipt form is made by the factory given (tests give a stand-in).

#include "core/Frm_Principal.h"
#include "core/Variables_globales.h"
#include "platform/basic/Date.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Forms.h"
#include "registry/Bloque_Domicilio.h"
#include "registry/Frm_MarMod.h"
#include "registry/Reglas_Condominos.h"
#include "registry/Titular_por_Documento.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace core {
class Accion;
struct Momento;
class Program;
} // namespace core

namespace registry {

inline constexpr const char* kYaRegistrado =
    "se está dando un alta de un vehículo pero ya se encuentra registrado";
inline constexpr const char* kErrorBuscarDominio = "Error al buscar Dominio en TABLA Vehículos";
inline constexpr const char* kCartelAgregando = "Agregando nuevo Vehículo";
inline constexpr const char* kCartelConsultando = "Consultando Vehículo";
inline constexpr const char* kDominioFormaIncorrecta =
    "El Dominio ingresado no tiene la forma correcta";
inline constexpr const char* kRegistroUno =
    "Cuando el campo Reg es 1, el año debe ser menor o igual a 1977";
inline constexpr const char* kRegistroDos =
    "Cuando el campo Reg es 2, el año debe ser mayor o igual a 1978";
inline constexpr const char* kTieneCondominos =
    "Este vehículo ya posee condominos. Pulse el botón <Ver / Agregar Condominos> y elimine todos";
inline constexpr const char* kQuitarMarcaSinCondominos =
    "Debe quitar la marca a la casilla <Sin condóminos> ";
inline constexpr const char* kCompletarContribuyente =
    "Primero debe completar los datos del contribuyentes";
inline constexpr const char* kDeberiaHaberMulta = "Debería encontrarse Multa";
inline constexpr const char* kTienePagos = "El vehículo que intenta Eliminar ya posee Pagos. No "
                                           "puede eliminarse. Pruebe deshaciendolos";
inline constexpr const char* kConfirmaEliminacion =
    "¿Está seguro de querer eliminar este trámite ?";
inline constexpr const char* kFaltanPeriodos = "Falta actualizar tabla periodos";
inline constexpr const char* kDeudaGenerada =
    "Deuda Generada, se procederá a la impresión del recibo";

// The street of a composed address text: what stands before the first "Nº" (any case), else
// before the first "s/n", without the blanks at its end; "" when neither is there.
std::string Parte_Calle(const std::string& direccion);

// The letter that tells the tax office what became of the debt in a registration or modification.
std::string Letra_Genero_Cargos(bool enAlta, bool generoCargos, bool sinCambios);

class Frm_Adm_vehiculos2 : public forms::Form {
public:
    // `recibo` makes the receipt form `Frm_re_impresion_recibo`.
    Frm_Adm_vehiculos2(core::Program& program, core::Fabrica_de_Formulario recibo);

    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    forms::TabContainer Tabs_Vehiculos{*this,
                                       "Tabs_Vehiculos",
                                       {"Datos del Vehículo", "Datos Personales",
                                        "Domicilio Fiscal (obligatorio)",
                                        "Domincilio Postal (opcional)"}};

    // ---- "Datos del Vehículo" ----
    forms::Frame Fra_datos_vehiculo{Tabs_Vehiculos.Page(0), "Fra_datos_vehiculo"};
    forms::Frame Fra_Datos_no_modificables{Fra_datos_vehiculo, "Fra_Datos_no_modificables"};
    forms::TextBox txtDominioNvo{Fra_Datos_no_modificables, "txtDominioNvo"};
    forms::TextBox txtDominioVjo{Fra_Datos_no_modificables, "txtDominioVjo"};
    forms::TextBox txtCodReg{Fra_Datos_no_modificables, "txtCodReg"};
    forms::TextBox txtModanio{Fra_Datos_no_modificables, "txtModanio"};
    forms::TextBox txtCodMar{Fra_Datos_no_modificables, "txtCodMar"};
    forms::TextBox txtCodMod{Fra_Datos_no_modificables, "txtCodMod"};
    forms::CommandButton Cmd_elegir_MarMod{Fra_Datos_no_modificables, "Cmd_elegir_MarMod"};
    forms::Label Lbl_Desc_MarMod{Fra_Datos_no_modificables, "Lbl_Desc_MarMod"};
    forms::Frame Fra_tipo_etc{Fra_Datos_no_modificables, "Fra_tipo_etc"};
    forms::TextBox txtXTipo{Fra_tipo_etc, "txtXTipo"};
    forms::TextBox txtXSubTipo{Fra_tipo_etc, "txtXSubTipo"};
    forms::TextBox txtXCategoria{Fra_tipo_etc, "txtXCategoria"};
    forms::TextBox txtXSubCat{Fra_tipo_etc, "txtXSubCat"};
    forms::DatePicker DTP_FechaAlta{Fra_Datos_no_modificables, "DTP_FechaAlta"};
    forms::DatePicker DTP_fecha_presentacion{Fra_Datos_no_modificables, "DTP_fecha_presentacion"};
    forms::CheckBox chkTarifa_especial{Fra_Datos_no_modificables, "chkTarifa_especial"};
    forms::TextBox txtNroMotor{Fra_datos_vehiculo, "txtNroMotor"};
    forms::TextBox txtCodEstado{Fra_datos_vehiculo, "txtCodEstado"};

    // ---- "Datos Personales" ----
    forms::Frame Fra_datos_contribuyente{Tabs_Vehiculos.Page(1), "Fra_datos_contribuyente"};
    forms::DataCombo Dcbo_Documentos{Fra_datos_contribuyente, "Dcbo_Documentos"};
    forms::TextBox TxtCoddoc{Fra_datos_contribuyente, "TxtCoddoc"};
    forms::TextBox txtNroDoc{Fra_datos_contribuyente, "txtNroDoc"};
    forms::TextBox txtNombre{Fra_datos_contribuyente, "txtNombre"};
    forms::CheckBox Chk_Sin_Condominos{Fra_datos_contribuyente, "Chk_Sin_Condominos"};
    forms::Label Lbl_Ayuda_CUIT{Tabs_Vehiculos.Page(1), "Lbl_Ayuda_CUIT"};
    forms::CommandButton Cmd_Condominos{Tabs_Vehiculos.Page(1), "Cmd_Condominos"};

private:
    // Declared before the address blocks, which share it.
    bool Codigo_Postal_Modificado = false;

public:
    // ---- "Domicilio Fiscal (obligatorio)" and "Domincilio Postal (opcional)" ----
    Bloque_Domicilio fiscal;
    forms::CheckBox Chk_Domicilio_Postal{Tabs_Vehiculos.Page(3), "Chk_Domicilio_Postal"};
    Bloque_Domicilio postal;

    // ---- Buttons ----
    forms::Frame Fra_Aceptar_Cancelar{*this, "Fra_Aceptar_Cancelar"};
    forms::CommandButton Cmd_Aceptar{Fra_Aceptar_Cancelar, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_Aceptar_Cancelar, "Cmd_Cancelar"};
    forms::Frame Fra_modificar_eliminar{*this, "Fra_modificar_eliminar"};
    forms::CommandButton Cmd_Modificar{Fra_modificar_eliminar, "Cmd_Modificar"};
    forms::CommandButton Cmd_Eliminar{Fra_modificar_eliminar, "Cmd_Eliminar"};
    forms::CommandButton Cmd_Salir{Fra_modificar_eliminar, "Cmd_Salir"};

    // The captions beside the boxes.
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};

    // ---- The screen's state ----
    bool primera_activacion = false;
    bool Tenia_Domicilio_Postal = false;
    // Aceptar's checks found the co-owner rules holding: the save writes what they make of the
    // rows.
    bool Condominos_por_Grabar = false;
    std::optional<basic::Date> FechaAlt_Anterior;
    std::int16_t Modanio_Anterior = 0;
    std::int16_t CodMod_Anterior = 0;
    std::int16_t CodReg_Anterior = 0;
    std::int16_t CodMar_Anterior = 0;

    // ---- Co-owners (the shared rules over `TmpCondominos`) ----
    void Generar_condómino_Principal();
    void Controlar_Condomino();

    // The journal of a registration or modification, all rows with one date and time.
    void OPeraciones(bool en_Alta, bool Genero_cargos, bool Genero_Multa, bool Sin_Cambios,
                     const core::Momento& momento);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Disponer();
    void Conectar_Eventos();

    // Loading.
    void Cargar_Alta();
    void Cargar_Consulta();
    void Cargar_Domicilio(data::Recordset& rs, Bloque_Domicilio& bloque, bool esPostal);
    void Vaciar_Domicilio_Postal();
    void Modo_Consulta();
    void Modo_Edicion();

    // Field rules.
    void Dominio_Abandonado(forms::TextBox& caja, bool soloViejo);
    void Controlar_Registro();
    void Cmd_elegir_MarMod_Click();
    Cajas_Marca_Modelo Cajas_MarMod();

    // Buttons.
    void Cmd_Cancelar_Click();
    void Cmd_Modificar_Click();
    void Cmd_Aceptar_Click();
    void Cmd_Eliminar_Click();
    void Cmd_Condominos_Click();
    void Chk_Sin_Condominos_Click();

    // Validation: false when the entry was refused or abandoned.
    bool Validar_Ingreso(const std::string& dominio, basic::Date hoy);
    bool Dominio_de_Alta_Admitido(const std::string& dominio);
    bool Dominio_Viejo_Admitido();
    void Error_de_Ingreso(const char* mensaje, forms::Control& foco);
    bool Pregunta(const char* mensaje, const char* titulo);
    void Controlar_Domicilio(Bloque_Domicilio& bloque, bool& valido);

    // Saving. What becomes of the late-presentation fine and of the debt is decided, and said,
    // before anything is written.
    enum class Multa_del_Guardado { Ninguna, Nueva, Reimpresa };
    enum class Deuda_del_Guardado { Generar, No_Generable, Unificada };
    void Guardar(core::Accion& accion, std::string dominio);
    // In the save's transaction, before the roll: the co-owner rules' rows.
    void Preparar_Guardado();
    void Grabar_Padron(bool alta, bool cambio, bool tarde, const std::string& dominio,
                       const core::Momento& momento);
    void Borrar_Restos_del_Dominio(const std::string& dominio);
    void Grabar_Vehiculo(bool alta, const std::string& dominio);
    void Grabar_Titular();
    void Grabar_Condominos(const std::string& dominio);
    void Grabar_Domicilio(const char* comando, const Bloque_Domicilio& bloque,
                          const std::string& dominio, bool esPostal);
    bool Hubo_Cambio() const;
    void Retirar(data::Recordset& rs, const core::Momento& momento);
    bool Es_Tarde() const;
    void Aviso_Multa(const std::string& primeraLinea, bool lineaFinal);
    Multa_del_Guardado Decidir_Multa(bool alta, bool tarde, const std::string& dominio,
                                     basic::Date hoy);
    // A new fine, written but not printed; true when it was written (its year and number in
    // `anio`, `cuota`).
    bool Multa_Nueva(const std::string& dominio, const core::Momento& momento, std::int16_t& anio,
                     std::int16_t& cuota);
    // The registration's fine due again, ready to print; true when it was found.
    bool Reimprimir_Multa(const std::string& dominio, const core::Momento& momento);
    Deuda_del_Guardado Decidir_Deuda();
    void Mostrar_Recibo();
    void Volver_a_Consulta();
    void Llenar_Instantanea(data::Recordset& rs, basic::Date fecha, basic::Date hora,
                            const std::string& codMov, const std::string& letra);

    // Forms opened from here.
    void Mostrar_Condominos();
    Condominos_de_Pantalla Condominos();
    // Puts the focus on a control, bringing its tab to the front.
    void Enfocar(forms::Control& control);

    core::Program& program_;
    core::Fabrica_de_Formulario recibo_;
    Titular_por_Documento titular_;
};

} // namespace registry
