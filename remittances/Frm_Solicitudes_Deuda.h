#pragma once
// "Remito de Solicitudes de Deuda y Certificados": the day's remittance of debt requests and
// certificates of no debt sent to the tax office. The clerk adds, corrects and deletes requests,
// fills the next working day's remittance in advance, browses earlier remittances, writes the
// remittance's file and prints it in two copies, and loads the tax office's answer file.

#include "platform/forms/Forms.h"
#include "remittances/Remitos.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace core {
class Program;
}

namespace remittances {

class Frm_Solicitudes_Deuda : public forms::Form {
public:
    explicit Frm_Solicitudes_Deuda(core::Program& program);

    // Navigator.
    forms::Frame Fra_Navegador{*this, "Fra_Navegador"};
    forms::Label Label_Remito{Fra_Navegador, "Label_Remito"};
    forms::Label Lbl_Nro_remito{Fra_Navegador, "Lbl_Nro_remito"};
    forms::Label Label_Fecha{Fra_Navegador, "Label_Fecha"};
    forms::Label lbl_Fecha{Fra_Navegador, "lbl_Fecha"};
    forms::Label Lbl_Cartel{Fra_Navegador, "Lbl_Cartel"};
    forms::CommandButton Cmd_Anterior{Fra_Navegador, "Cmd_Anterior"};
    forms::CommandButton Cmd_Siguiente{Fra_Navegador, "Cmd_Siguiente"};
    forms::CommandButton Cmd_ultimo{Fra_Navegador, "Cmd_ultimo"};
    forms::CommandButton Cmd_Mañana{Fra_Navegador, "Cmd_Mañana"};

    // Browse panel.
    forms::Frame Fra_Visor{*this, "Fra_Visor"};
    forms::Grid Dbg_Visor{Fra_Visor, "Dbg_Visor"};

    // Edit panel.
    forms::Frame Fra_Agregar{*this, "Fra_Agregar"};
    forms::Label Label_Dominio{Fra_Agregar, "Label_Dominio"};
    forms::TextBox txtDominio{Fra_Agregar, "txtDominio", 0};
    forms::Frame Fra_Informes{Fra_Agregar, "Fra_Informes"};
    forms::OptionButton Option_Alta{Fra_Informes, "Option_Alta"};
    forms::OptionButton Option_baja{Fra_Informes, "Option_baja"};
    forms::OptionButton Option_transferencia{Fra_Informes, "Option_transferencia"};
    forms::OptionButton Option_Otros{Fra_Informes, "Option_Otros"};
    forms::Label lbl_fecha_de_Baja{Fra_Informes, "lbl_fecha_de_Baja"};
    forms::DatePicker DTP_Fecha_baja{Fra_Informes, "DTP_Fecha_baja"};
    forms::Frame Fra_Certificados{Fra_Agregar, "Fra_Certificados"};
    forms::CheckBox Check_inexistencia_deuda{Fra_Certificados, "Check_inexistencia_deuda"};
    forms::Frame Fra_abm{Fra_Agregar, "Fra_abm"};
    forms::CommandButton Cmd_Aceptar{Fra_abm, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_abm, "Cmd_Cancelar"};

    // Bar of the request buttons.
    forms::Frame Fra_Botones_abm{*this, "Fra_Botones_abm"};
    forms::CommandButton Cmd_Agregar_Solicitud{Fra_Botones_abm, "Cmd_Agregar_Solicitud"};
    forms::CommandButton Cmd_Modificar{Fra_Botones_abm, "Cmd_Modificar"};
    forms::CommandButton Cmd_Eliminar{Fra_Botones_abm, "Cmd_Eliminar"};

    forms::CommandButton Cmd_re_impresion{*this, "Cmd_re_impresion"};
    forms::CommandButton Cmd_Abrir_archivo{*this, "Cmd_Abrir_archivo"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // The remittance shown (0 before the first activation).
    std::int32_t Nro_Mostrado() const { return nro_; }
    // The control number the printed remittance carries: the last one computed on this form.
    std::int64_t nro_control_calculado = 0;

    // Writes the shown remittance's file and stamps it printed once written; false when nothing
    // was written (its message, if any, has been shown).
    bool Guardar_archivo();

private:
    void Form_Load() override;
    void Form_Activate() override;

    void Disponer();
    void Mostrar_Solicitudes();
    std::optional<Cabecera_Remito> Abrir_Remito_del_Dia(basic::Date dia);
    void Mostrar(std::int32_t nro);
    void acomodar();
    void Cmd_Mañana_Click();
    void Cmd_Anterior_Click();
    void Cmd_Siguiente_Click();
    void Cmd_ultimo_Click();
    void Abrir_Panel();
    void Cmd_Agregar_Solicitud_Click();
    void Cmd_Modificar_Click();
    void Opcion_Click();
    void txtDominio_LostFocus();
    void Cmd_Aceptar_Click();
    bool Agregar_Aunque_Espere(const std::string& dominio);
    bool Guardar_Solicitud(const std::string& dominio, char tipo);
    void Volver_al_Visor();
    void Cmd_Cancelar_Click();
    void Cmd_Eliminar_Click();
    void Cmd_re_impresion_Click();
    void Imprimir_Remito(bool vacio);
    void Cmd_Abrir_archivo_Click();
    void Cargar_Respuesta();
    bool Transferencia_En_trámite(const std::string& vDom);
    std::optional<Cabecera_Remito> Remito_Mostrado();
    std::string Agente();

    core::Program& program_;
    std::shared_ptr<forms::MemoryRows> filas_;
    std::int32_t nro_ = 0;
    bool modificando = false;
    std::int32_t nro_orden_modificado = 0;
};

} // namespace remittances
