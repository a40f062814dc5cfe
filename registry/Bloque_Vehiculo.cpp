#include "registry/Bloque_Vehiculo.h"

namespace registry {

void Disponer_Bloque_Vehiculo(const Controles_Bloque_Vehiculo& c, const Agregar_Rotulo& rotulo) {
    rotulo(c.marco, "Dominio Nuevo :", 0, 0, 1);
    c.dominioNvo.SetMaxLength(8);
    c.dominioNvo.Place(0, 1).SetWidthChars(10);
    rotulo(c.marco, "Dominio viejo :", 0, 2, 1);
    c.dominioVjo.SetMaxLength(8);
    c.dominioVjo.Place(0, 3).SetWidthChars(10);
    rotulo(c.marco, "(o viejo si no posee otro)", 1, 0, 2);
    rotulo(c.marco, "Reg. (1 o 2):", 2, 0, 1);
    c.codReg.SetMaxLength(1);
    c.codReg.Place(2, 1).SetWidthChars(3);
    rotulo(c.marco, "Año Modelo:", 2, 2, 1);
    c.modAnio.SetMaxLength(4);
    c.modAnio.Place(2, 3).SetWidthChars(6);
    rotulo(c.marco, "Marca:", 3, 0, 1);
    c.marcaModelo.codMar.SetEnabled(false);
    c.marcaModelo.codMar.Place(3, 1).SetWidthChars(6);
    rotulo(c.marco, "Modelo:", 3, 2, 1);
    c.marcaModelo.codMod.SetEnabled(false);
    c.marcaModelo.codMod.Place(3, 3).SetWidthChars(6);
    c.elegirMarMod.SetCaption("Elegir...");
    c.elegirMarMod.SetToolTipText("Permite elegir la marca y el modelo");
    c.elegirMarMod.Place(4, 0);
    c.marcaModelo.descripcion.SetCaption("Descripción...");
    c.marcaModelo.descripcion.Place(4, 1, 1, 3);
    c.tipoEtc.SetBorder(false);
    c.tipoEtc.SetEnabled(false);
    c.tipoEtc.Place(5, 0, 1, 4);
    const char* clases[] = {"Tipo:", "Sub-Tipo:", "Categoría:", "Sub-Categoría:"};
    for (int i = 0; i < 4; ++i) {
        rotulo(c.tipoEtc, clases[i], 0, 2 * i, 1);
        c.marcaModelo.clase[i]->SetMaxLength(1);
        c.marcaModelo.clase[i]->Place(0, 2 * i + 1).SetWidthChars(3);
    }
}

} // namespace registry
