#pragma once
// The address block: the boxes and lists of one address (province or not, locality, the
// capital's streets and neighbourhoods, postal codes, street, house number, floor, flat,
// telephone) and the one-line address text composed from street and number. A screen places it
// twice: block 1, the fiscal address, and block 2, the optional postal address, whose controls
// carry the names of block 1's with a "2" (`Fra_Domicilio2`, `TxtCodCalle2` ...).
//
//   bool Codigo_Postal_Modificado = false;  // the screen's, one flag for both blocks
//   Bloque_Domicilio fiscal{program, Tab.Page(2), 1, Codigo_Postal_Modificado};
//   Bloque_Domicilio postal{program, Tab.Page(3), 2, Codigo_Postal_Modificado};
//   Chk_Domicilio_Postal.Click = [this] {
//       Cargar_Domicilio_Postal(Chk_Domicilio_Postal, fiscal, postal, Domicilio_Postal_Cargado);
//   };
//
// The lists show the localities, streets and neighbourhoods by name and return their codes
// (`C_Localidad`, `C_Calles`, `C_Barrios`, read when the block is made).

#include "platform/forms/Forms.h"

#include <memory>
#include <string>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kCodigoPostalFueraDeOrvel =
    "El Código postal ingresado no pertenece a una localidad de la Orvel";
// The capital, whose streets and neighbourhoods are listed.
inline constexpr const char* kMarvento = "MARVENTO";
inline constexpr int kCodLocMarvento = 24;
// The locality stored for an address outside the province.
inline constexpr const char* kCodLocFueraDeProvincia = "998";
inline constexpr const char* kCalleNoIdentificada = "NO IDENTIFICADA";
inline constexpr const char* kBarrioNoIdentificado = "NO IDENTIFICADO";

struct Opciones_Domicilio {
    // The street list acts (and composes the address) only while the block's locality is the
    // capital; otherwise its choice changes nothing (the postal panel of the transfer screen).
    bool calleSoloEnMarvento = false;
};

class Bloque_Domicilio {
public:
    // `numero` 1 or 2 names the controls; `codigoPostalModificado` is the screen's flag, shared
    // by both blocks.
    Bloque_Domicilio(core::Program& program, forms::Container& parent, int numero,
                     bool& codigoPostalModificado, Opciones_Domicilio opciones = {});
    Bloque_Domicilio(const Bloque_Domicilio&) = delete;
    Bloque_Domicilio& operator=(const Bloque_Domicilio&) = delete;

private:
    // Declared first: the controls' names depend on it.
    int numero_;

public:
    forms::Frame fra_domicilio;
    forms::CheckBox Chk_Provincia;
    forms::Frame Fra_localidades;
    forms::DataCombo DCbo_Localidades;
    forms::Frame Fra_marvento;
    forms::DataCombo DCbo_Calles;
    forms::DataCombo DCbo_Barrios;
    forms::TextBox TxtCodLoc;
    forms::TextBox txtCodSubLoc;
    forms::TextBox txtcodcalle;
    forms::TextBox TxtCODBARRIO;
    forms::TextBox txtCodPostal;
    forms::TextBox txtCodPosNuevo;
    forms::TextBox TxtCalle;
    forms::TextBox txtNroCalle;
    forms::TextBox txtNombreBarrio;
    forms::TextBox txtDireccion;
    forms::TextBox txtPiso;
    forms::TextBox txtDpto;
    forms::TextBox txtTelefono;
    // The captions beside the boxes and the notes beside the lists.
    forms::ControlArray<forms::Label> lblDomicilio;

    int Numero() const { return numero_; }

    // The rules, also run by the screen when it fills the block itself.
    void Componer_Direccion();
    void Provincia_Click();
    void Localidad_Cambiada();
    // The postal-code check of leaving the box: runs only after a change of either block's
    // postal code, and clears the flag.
    void Codigo_Postal_Abandonado();
    void Calle_Cambiada();
    void Barrio_Cambiado();
    // Block 1 copied into this block, in the order the lists' rules need, without the telephone;
    // the address text is composed again at the end.
    void Copiar_De(const Bloque_Domicilio& origen);

private:
    std::string Nombre(const char* bloque1, const char* bloque2 = nullptr) const;
    void Disponer();
    void Nro_Calle_Nunca_Vacio();
    bool En_Marvento() const;

    core::Program& program_;
    bool& codigoPostalModificado_;
    Opciones_Domicilio opciones_;
};

// "Cargar Domicilio Postal" clicked: ticked shows block 2 as a copy of block 1, unticked hides it
// with its contents kept; neither when the vehicle's postal address was loaded from the roll.
void Cargar_Domicilio_Postal(const forms::CheckBox& casilla, const Bloque_Domicilio& fiscal,
                             Bloque_Domicilio& postal, bool domicilioPostalCargado);

} // namespace registry
