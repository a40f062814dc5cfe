#pragma once
// The vehicle-data block that the vehicle screen and the transfer screen lay out alike: the new
// and the old plate, the registration and the model year, the make and the model with the chooser
// button and the description, and the frame of the four class letters, in rows 0 to 5 of the
// frame that holds them. Each screen owns the controls, under its own names; the block gives them
// their places, captions, lengths and states.

#include "platform/forms/Forms.h"
#include "registry/Frm_MarMod.h"

#include <functional>

namespace registry {

struct Controles_Bloque_Vehiculo {
    // The frame that holds the boxes (and the captions beside them).
    forms::Container& marco;
    forms::TextBox& dominioNvo;
    forms::TextBox& dominioVjo;
    forms::TextBox& codReg;
    forms::TextBox& modAnio;
    forms::CommandButton& elegirMarMod;
    // The frame of the class letters, inside `marco`.
    forms::Frame& tipoEtc;
    Cajas_Marca_Modelo marcaModelo;
};

// Adds the screen's next caption label in `donde`, at the row and column, `ancho` columns wide.
using Agregar_Rotulo = std::function<void(forms::Container& donde, const char* texto, int fila,
                                          int columna, int ancho)>;

void Disponer_Bloque_Vehiculo(const Controles_Bloque_Vehiculo& c, const Agregar_Rotulo& rotulo);

} // namespace registry
