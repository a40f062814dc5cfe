#pragma once
// Printing through the report control of the main window (`Cry_Impresion`), the preview
// windows kept to bring them to the front again, and the barcode picture of a deposit slip.
//
//     Imprimir_Reporte(p, {.reporte = "Recibo.rpt",
//                          .titulo = "Impresión del Recibo de Cuotas",
//                          .ventana = Ventana::Recibo});
//     ...
//     Traer_Ventana_al_Frente(p, p.Globales().Ventana_Recibo);
//
// A print request sets every setting of the control itself (report file, selection formula,
// copies, window title), prints, and sets the formula back to empty and the copies back to 1,
// so no print inherits what an earlier one set. The hourglass and the filling of the work table
// the template reads are the caller's, before the request.

#include "core/Variables_globales.h"
#include "platform/data/Recordset.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace core {

class Program;

// The global in which a preview window is kept to bring it back later.
enum class Ventana {
    Ninguna, // not kept
    Recibo,  // Ventana_Recibo: the instalment receipt
    Multa,   // Ventana_Multa: the fine
    Reporte, // Ventana_Reporte: the stamp-duty and fee slips
};

struct Pedido_Impresion {
    std::string reporte{}; // the template's file name in the program folder, "FA1125.rpt"
    std::string titulo{};  // the preview window's caption
    std::string formula{}; // a record-selection formula; empty: every row
    int copias = 1;        // copies to the printer
    Ventana ventana = Ventana::Ninguna;
};

// Prints the report in its preview window and returns the window's handle, kept in the global
// the request names. A report that could not be made has been reported to the clerk in an
// error box; the result is then 0 and the global is set to 0, so no earlier preview is taken
// for this one.
WindowHandle Imprimir_Reporte(Program& program, const Pedido_Impresion& pedido);

// The active window of the program (right after a print, its preview).
WindowHandle Ventana_Activa(Program& program);

// Puts the window at the top of the window order without moving or resizing it; 0 or the
// handle of a window already closed does nothing.
void Traer_Ventana_al_Frente(Program& program, WindowHandle ventana);

// The barcode of `texto` drawn into the bitmap file (the deposit slips pass 8, 30, 1, true):
// false, after its message, when it could not be made.
[[nodiscard]] bool Generar_Codigo_Barras(Program& program, std::int16_t tipo, std::int16_t alto,
                                         std::int16_t digitoControl, bool mostrarTexto,
                                         const std::string& texto,
                                         const std::filesystem::path& archivo);

// Moves the picture of the file into a picture field of the row being edited or added (the
// caller then updates the row); the file is deleted.
void Guardar_Imagen_en_Campo(const std::filesystem::path& archivo, data::Field campo);

// The deposit slip's barcode of the digits, as every weekly declaration prints it, drawn into
// the program's private scratch file; nothing, after its message, when it could not be made.
// A slip stored in a transaction draws it first, so that the message never shows while the
// transaction is open, and then moves the picture into its field with Guardar_Imagen_en_Campo.
[[nodiscard]] std::optional<std::filesystem::path>
Dibujar_Codigo_Barras(Program& program, const std::string& digitos);

// The deposit slip's barcode of the digits, as every weekly declaration prints it: drawn into
// the program's private scratch file and stored in the picture field (`codbar` of
// `Tmp_FA1125`). The caller then updates the row and reads its recordset again before printing.
// False, after its message, when the barcode could not be made; the field is then unchanged.
[[nodiscard]] bool Codigo_de_Barras_en_Campo(Program& program, const std::string& digitos,
                                             data::Field campo);

} // namespace core
