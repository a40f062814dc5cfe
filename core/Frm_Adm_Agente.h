#pragma once
// The agent's own record (the row of `RNARegistro` that the program keeps open in the recordset
// of `C_Registro` for its whole run), shown read-only: registry name, the agent's numbers for
// vehicles, fees and stamp duty, document, name, telephone and address. The clerk only reads it
// and leaves with "Salir".
//
// The form shows copies of the fields: nothing done in it touches the shared row, which the
// printing, declaration and diskette procedures go on reading.

#include "platform/forms/Forms.h"

#include <memory>

namespace core {

class Program;

// The locality code of the capital, whose streets and neighbourhoods are listed.
inline constexpr const char* kCodLocCapital = "24";

class Frm_Adm_Agente : public forms::Form {
public:
    explicit Frm_Adm_Agente(Program& program);

    forms::DataCombo DCbo_Documentos{*this, "DCbo_Documentos"};
    forms::TextBox txtNroDoc{*this, "txtNroDoc"};
    forms::TextBox txtNombre{*this, "txtNombre"};
    forms::TextBox txtNombreRegistro{*this, "txtNombreRegistro"};
    forms::TextBox txtTelefono{*this, "txtTelefono"};

    forms::Frame Fra_Numeros{*this, "Fra_Numeros"};
    forms::TextBox txtNroAgVehiculos{Fra_Numeros, "txtNroAgVehiculos"};
    forms::TextBox txtNroAgTasas{Fra_Numeros, "txtNroAgTasas"};
    forms::TextBox txtNroAgSellos{Fra_Numeros, "txtNroAgSellos"};

    forms::Frame Fra_Direccion{*this, "Fra_Direccion"};
    forms::DataCombo DCbo_Localidades{Fra_Direccion, "DCbo_Localidades"};
    forms::TextBox txtCodPostal{Fra_Direccion, "txtCodPostal"};
    forms::TextBox txtCodPosNuevo{Fra_Direccion, "txtCodPosNuevo"};
    forms::TextBox txtCodSubLoc{Fra_Direccion, "txtCodSubLoc"};
    forms::Frame Fra_marvento{Fra_Direccion, "Fra_marvento"};
    forms::DataCombo DCbo_Calles{Fra_marvento, "DCbo_Calles"};
    forms::DataCombo DCbo_Barrios{Fra_marvento, "DCbo_Barrios"};
    forms::TextBox TxtCalle{Fra_Direccion, "TxtCalle"};
    forms::TextBox txtNombreBarrio{Fra_Direccion, "txtNombreBarrio"};
    forms::TextBox txtNroCalle{Fra_Direccion, "txtNroCalle"};
    forms::TextBox TxtPiso{Fra_Direccion, "TxtPiso"};
    forms::TextBox TxtDpto{Fra_Direccion, "TxtDpto"};
    forms::TextBox TxtDireccion{*this, "TxtDireccion"};

    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};
    forms::CommandButton Cmd_Aceptar{*this, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{*this, "Cmd_Cancelar"};

    // The captions beside the fields.
    forms::ControlArray<forms::Label> Label1{"Label1"};

protected:
    void Form_Load() override;

private:
    void Disponer();
    void Mostrar_Registro();
    void Componer_Direccion();
    void DCbo_Localidades_Click();
    void DCbo_Calles_Click();
    void DCbo_Barrios_Click();

    Program& program_;
    std::shared_ptr<forms::MemoryRows> localidades_;
    bool cargando_ = false;
};

} // namespace core
