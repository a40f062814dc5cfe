/*
 * Gives the vehicle boxes of two screens one layout, working through references to controls the
 * screen owns and a callback that adds its captions. Each box stands one column to the right of
 * its caption. The order of the calls matters to a screen that numbers captions as they arrive.
 */
#include "registry/Bloque_Vehiculo.h"

namespace registry {

void Disponer_Bloque_Vehiculo(const Controles_Bloque_Vehiculo& c, const Agregar_Rotulo& rotulo) {
    // A box of the frame with its label on its left.
    const auto caja = [&](const char* texto, forms::TextBox& box, int largo, int fila, int columna,
                          int ancho) {
        rotulo(c.marco, texto, fila, columna, 1);
        box.SetMaxLength(largo);
        box.Place(fila, columna + 1).SetWidthChars(ancho);
    };
    caja("Dominio Nuevo :", c.dominioNvo, 8, 0, 0, 10);
    caja("Dominio viejo :", c.dominioVjo, 8, 0, 2, 10);
    rotulo(c.marco, "(o viejo si no posee otro)", 1, 0, 2);
    caja("Reg. (1 o 2):", c.codReg, 1, 2, 0, 3);
    caja("Año Modelo:", c.modAnio, 4, 2, 2, 6);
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
    // Captions and boxes alternate: index 2 puts its caption in column 4 and its box in column 5.
    // The captions must keep the order in which the screen lists its boxes in marcaModelo.clase.
    for (int i = 0; i < 4; ++i) {
        rotulo(c.tipoEtc, clases[i], 0, 2 * i, 1);
        c.marcaModelo.clase[i]->SetMaxLength(1);
        c.marcaModelo.clase[i]->Place(0, 2 * i + 1).SetWidthChars(3);
    }
}

} // namespace registry
