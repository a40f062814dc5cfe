#pragma once
// The main window: the first thing the program loads. Loading it runs the start-up sequence
// (clock guard, agent's record, switches and settings, caption, version); its first activation
// shows the splash; its menu bar is the only way into the work of the program.
//
// The subsystems' screens live in folders above core, so the main window cannot make them itself:
// each subsystem attaches its screens to their menu items with Conectar (or Conectar_Accion for an
// item without a form), which also enables the item; app::Crear_Ventana_Principal has every
// subsystem do so. Until then the item is shown disabled. What an item does around its form (the
// query before the form, the flag of the stamp-duty form, the copies after the remittance) is done
// here, whoever attaches the form:
//
//     principal.Conectar(principal.MnuBaja_Vehiculos, core::Fabrica<transfers::Frm_Bajas>());

#include "core/Procedimientos_de_inicio.h"
#include "platform/forms/Forms.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace core {

class Configuracion_Regional;
class Program;

// Makes the form a menu item shows.
using Fabrica_de_Formulario = std::function<std::unique_ptr<forms::Form>(Program&)>;
// The factory of a screen made from the program alone.
template <class Pantalla> Fabrica_de_Formulario Fabrica() {
    return [](Program& program) { return std::make_unique<Pantalla>(program); };
}

// The program's picture and icon, in the program folder.
inline constexpr const char* kArchivoImagen = "Quilvane.png";
inline constexpr const char* kArchivoIcono = "Quilvane_icono.png";
// The help page, under the program folder.
inline constexpr const char* kCarpetaAyuda = "Ayuda";
inline constexpr const char* kArchivoAyuda = "Ayuda.htm";

class Frm_Principal : public forms::Form {
public:
    // `espera_de_inicio`: how long each write of the start-up sequence waits for a database that
    // another copy of the program holds before the start says it is in use.
    Frm_Principal(Program& program, const Configuracion_Regional& regional,
                  std::chrono::milliseconds espera_de_inicio = kEspera_de_Inicio);

    // Attaches the form that `item` shows, and enables the item.
    void Conectar(forms::MenuItem& item, Fabrica_de_Formulario fabrica);
    // Attaches an action without a form of its own, and enables the item.
    void Conectar_Accion(forms::MenuItem& item, std::function<void()> accion);

    // The program's picture over the whole window, under the menu bar.
    forms::Image Img_Fondo{*this, "Img_Fondo"};

    // ---- "Vehículos" ----
    forms::MenuItem Mnu_Vehiculos{*this, "Mnu_Vehiculos", "Vehículos"};
    forms::MenuItem Mnu_Adm_Vehiculos{Mnu_Vehiculos, "Mnu_Adm_Vehiculos",
                                      "Administración de Vehículos"};
    forms::MenuItem Mnu_ABM_Vehiculos2{Mnu_Adm_Vehiculos, "Mnu_ABM_Vehiculos2",
                                       "ABM y Consulta de Vehículos..."};
    forms::MenuItem mnuModificaciones{Mnu_Adm_Vehiculos, "mnuModificaciones",
                                      "Modificaciones x Error"};
    forms::MenuItem Mnu_Cambio_Dominio{mnuModificaciones, "Mnu_Cambio_Dominio",
                                       "Cambio de Dominio..."};
    forms::MenuItem Mnu_cambio_datos_Generacion{mnuModificaciones, "Mnu_cambio_datos_Generacion",
                                                "Cambio de Marca, Modelo, etc..."};
    forms::MenuItem Correccion_Contribuyente{mnuModificaciones, "Correccion_Contribuyente",
                                             "Corrección del Nombre del Contribuyente..."};
    forms::MenuItem Mnu_Cambio_motor{Mnu_Adm_Vehiculos, "Mnu_Cambio_motor",
                                     "Denuncia del Cambio del Nº de Motor..."};
    forms::MenuItem Sep_Buscar_vehiculos{Mnu_Adm_Vehiculos, "", "-"};
    forms::MenuItem Mnu_Buscar_vehiculos{Mnu_Adm_Vehiculos, "Mnu_Buscar_vehiculos",
                                         "Consulta de Vehículos x Contribuyente..."};
    forms::MenuItem Sep_Bajas{Mnu_Adm_Vehiculos, "", "-"};
    forms::MenuItem MnuBaja_Vehiculos{Mnu_Adm_Vehiculos, "MnuBaja_Vehiculos",
                                      "Bajas de Vehículos..."};
    forms::MenuItem Sep_Transferencias{Mnu_Adm_Vehiculos, "", "-"};
    forms::MenuItem Mnu_Tranferencias{Mnu_Adm_Vehiculos, "Mnu_Tranferencias",
                                      "Transferencias y Radicaciones hacia otras Provincias..."};
    forms::MenuItem Mnu_Consulta_transf_Tramite{Mnu_Adm_Vehiculos, "Mnu_Consulta_transf_Tramite",
                                                "Consulta de Transferencias en Trámite..."};
    forms::MenuItem MnuTransf_con_Pagos{Mnu_Adm_Vehiculos, "MnuTransf_con_Pagos",
                                        "Consulta de Transferencias en Trámite con Pagos..."};
    forms::MenuItem Sep_Legajos{Mnu_Adm_Vehiculos, "", "-"};
    forms::MenuItem Mnu_Envio_Legajos{Mnu_Adm_Vehiculos, "Mnu_Envio_Legajos",
                                      "Envío de Legajos..."};
    forms::MenuItem Mnu_Recepcion_Legajos{Mnu_Adm_Vehiculos, "Mnu_Recepcion_Legajos",
                                          "Recepción de Legajos..."};
    forms::MenuItem Mnu_Devolucion_Legajos{Mnu_Adm_Vehiculos, "Mnu_Devolucion_Legajos",
                                           "Devolución de Legajos (antes Recibidos)..."};
    forms::MenuItem Sep_Reimpresiones{Mnu_Vehiculos, "", "-"};
    forms::MenuItem mnu_reimpresion{Mnu_Vehiculos, "mnu_reimpresion",
                                    "Re-Emisión del Recibo de Cuotas..."};
    forms::MenuItem mnu_multa_deberes_formales{Mnu_Vehiculos, "mnu_multa_deberes_formales",
                                               "Re-impresión de la Multa..."};
    forms::MenuItem Sep_Fax{Mnu_Vehiculos, "", "-"};
    forms::MenuItem MNU_ABMCertificados{Mnu_Vehiculos, "MNU_ABMCertificados",
                                        "Certificados (x Fax)..."};
    forms::MenuItem Mnu_Can_Planes{Mnu_Vehiculos, "Mnu_Can_Planes",
                                   "Cancelación de Planes (x Fax)..."};
    forms::MenuItem Sep_Pagos{Mnu_Vehiculos, "", "-"};
    forms::MenuItem mnu_Pagos{Mnu_Vehiculos, "mnu_Pagos", "Ingreso de Pagos"};
    forms::MenuItem Mnu_Pagos_Recibos_Cuotas{mnu_Pagos, "Mnu_Pagos_Recibos_Cuotas",
                                             "Recibos de Cuotas..."};
    forms::MenuItem Mnu_Pagos_Certificados{mnu_Pagos, "Mnu_Pagos_Certificados", "Certificados..."};
    forms::MenuItem Mnu_Pagos_CanPlanes{mnu_Pagos, "Mnu_Pagos_CanPlanes",
                                        "Cancelacion de Planes..."};
    forms::MenuItem Mnu_Pagos_Multas{mnu_Pagos, "Mnu_Pagos_Multas", "Multas x Deb. Formales ..."};
    forms::MenuItem Sep_Otra_Jurisdiccion{mnu_Pagos, "", "-"};
    forms::MenuItem mnu_Pagos_otra_jurisdiccion{mnu_Pagos, "mnu_Pagos_otra_jurisdiccion",
                                                "Pagos en otra Jurisdicción"};
    forms::MenuItem Sep_Deshacer{mnu_Pagos, "", "-"};
    forms::MenuItem deshacer_pago{mnu_Pagos, "deshacer_pago", "Deshacer Pago..."};
    forms::MenuItem Sep_Diarios{Mnu_Vehiculos, "", "-"};
    forms::MenuItem MnuPlan_disk_diarios{Mnu_Vehiculos, "MnuPlan_disk_diarios",
                                         "Planillas, Rendiciones y Diskettes diarios"};
    forms::MenuItem mnu_Remito_Solicitud_Deuda{MnuPlan_disk_diarios, "mnu_Remito_Solicitud_Deuda",
                                               "Remito de Solicitud de Deuda..."};
    forms::MenuItem Sep_Diskette_Diario{MnuPlan_disk_diarios, "", "-"};
    forms::MenuItem MnuDisk_Diario{MnuPlan_disk_diarios, "MnuDisk_Diario",
                                   "Disquette de Novedades Diario..."};
    forms::MenuItem Mnu_Rendiciones{Mnu_Vehiculos, "Mnu_Rendiciones",
                                    "Planillas, Rendiciones y Diskettes Semanales"};
    forms::MenuItem Mnu_Cuotas_etc{Mnu_Rendiciones, "Mnu_Cuotas_etc",
                                   "Generación de la DDJJ de Vehículos..."};
    forms::MenuItem Sep_Diskette_Semanal{Mnu_Rendiciones, "", "-"};
    forms::MenuItem Mnu_Diskette_Semanal{Mnu_Rendiciones, "Mnu_Diskette_Semanal",
                                         "Generar Diskette Semanal...."};
    forms::MenuItem Sep_Consulta{Mnu_Vehiculos, "", "-"};
    forms::MenuItem mnuConsulta_pagos_y_otros{Mnu_Vehiculos, "mnuConsulta_pagos_y_otros",
                                              "Consulta de Cuotas, Multas, etc..."};

    // ---- "Sellos" ----
    forms::MenuItem Mnu_Sellos{*this, "Mnu_Sellos", "Sellos"};
    forms::MenuItem mnu_Pagos_sellos{Mnu_Sellos, "mnu_Pagos_sellos",
                                     "Ingreso, Cálculo e Impresión de Sellos..."};
    forms::MenuItem MnuReimpresion_Boleta_sellos{Mnu_Sellos, "MnuReimpresion_Boleta_sellos",
                                                 "Reimpresion del Comprobante de Pago de Sellos"};
    forms::MenuItem Sep_Pagos_Sellos{Mnu_Sellos, "", "-"};
    forms::MenuItem mnu_Pagos_sellos_menu{Mnu_Sellos, "mnu_Pagos_sellos_menu", "Pagos de Sellos"};
    forms::MenuItem mnu_Ingresar_Pagos_sellos{mnu_Pagos_sellos_menu, "mnu_Ingresar_Pagos_sellos",
                                              "Ingresar Pago de Sellos"};
    forms::MenuItem Sep_Deshacer_Sello{mnu_Pagos_sellos_menu, "", "-"};
    forms::MenuItem Mnu_Deshacer_Pago_de_Sello{mnu_Pagos_sellos_menu, "Mnu_Deshacer_Pago_de_Sello",
                                               "Deshacer Pago de Sello..."};
    forms::MenuItem Sep_Informes_Sellos{Mnu_Sellos, "", "-"};
    forms::MenuItem Mnu_informes_sellos{Mnu_Sellos, "Mnu_informes_sellos",
                                        "Informes y Rendiciones Semanales"};
    forms::MenuItem mnu_Generacion_DDJJ_Sellos{Mnu_informes_sellos, "mnu_Generacion_DDJJ_Sellos",
                                               "Generación de la DDJJ de Sellos..."};
    forms::MenuItem Sep_Diskette_Sellos{Mnu_informes_sellos, "", "-"};
    forms::MenuItem Mnu_Diskette_semanal_sellos{Mnu_informes_sellos, "Mnu_Diskette_semanal_sellos",
                                                "Generar Diskette Semanal...."};
    forms::MenuItem Sep_Consulta_Sellos{Mnu_Sellos, "", "-"};
    forms::MenuItem Mnu_Consulta_Sello{Mnu_Sellos, "Mnu_Consulta_Sello", "Consulta de Sellos..."};
    forms::MenuItem mnu_tipos_sellos{Mnu_Sellos, "mnu_tipos_sellos", "Tipos de Sellos..."};

    // ---- "Tasas" ----
    forms::MenuItem Mnu_Tasas{*this, "Mnu_Tasas", "Tasas"};
    forms::MenuItem mnuFormularioPagos{Mnu_Tasas, "mnuFormularioPagos", "Formulario de Pago"};
    forms::MenuItem mnuIngresoPago{Mnu_Tasas, "mnuIngresoPago", "Ingreso del Pago"};
    forms::MenuItem mnuRendiciones{Mnu_Tasas, "mnuRendiciones", "Rendiciones"};
    forms::MenuItem mnuGeneracionDDJJ{mnuRendiciones, "mnuGeneracionDDJJ", "Generación DD.JJ."};
    forms::MenuItem mnuExportarInformacion{mnuRendiciones, "mnuExportarInformacion",
                                           "Exportar Información"};
    forms::MenuItem mnuConsultas{Mnu_Tasas, "mnuConsultas", "Consultas"};

    // ---- "Administración del Agente", "Herramientas", "Ayuda", "Salir" ----
    forms::MenuItem Mnu_Agente{*this, "Mnu_Agente", "Administración del Agente"};
    forms::MenuItem MnuAdministracionAgente{Mnu_Agente, "MnuAdministracionAgente",
                                            "Datos Personales..."};
    forms::MenuItem Mnu_Herramientas{*this, "Mnu_Herramientas", "Herramientas"};
    forms::MenuItem mnu_compactar{Mnu_Herramientas, "mnu_compactar", "Compactar Base de Datos..."};
    forms::MenuItem mnu_Backup{Mnu_Herramientas, "mnu_Backup", "Copia de Seguridad..."};
    forms::MenuItem Mnu_Ayuda{*this, "Mnu_Ayuda", "Ayuda"};
    forms::MenuItem Mnu_itemAyuda{Mnu_Ayuda, "Mnu_itemAyuda", "Ayuda..."};
    forms::MenuItem Mnu_Acerca_de{Mnu_Ayuda, "Mnu_Acerca_de", "Acerca de ..."};
    forms::MenuItem Mnu_Salir{*this, "Mnu_Salir", "Salir"};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Secuencia_de_Inicio();
    void Mostrar(forms::MenuItem& item, const Fabrica_de_Formulario& fabrica);
    bool Hay_Filas(const char* command, bool filtroVacio, const char* refusal);
    void Mnu_itemAyuda_Click();
    void Mnu_Acerca_de_Click();
    void MnuAdministracionAgente_Click();
    void Mnu_Salir_Click();

    Program& program_;
    const Configuracion_Regional& regional_;
    std::chrono::milliseconds esperaDeInicio_;
    // The database could not be opened at start-up (already said).
    bool baseNoDisponible_ = false;
};

} // namespace core
