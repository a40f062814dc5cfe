/*
 * Turns print requests into settings on the program's one report control, and hands window and
 * barcode work to the platform's report functions. A barcode takes two steps: the digits are drawn
 * into a bitmap file, then that picture goes into a record field. Codigo_de_Barras_en_Campo joins
 * both steps, while callers that need them apart use the two functions directly.
 */
#include "core/Con_Cristal.h"

#include "core/Program.h"
#include "platform/reports/Barcode.h"
#include "platform/reports/DatabaseRows.h"

namespace core {

namespace {

// The settings of the deposit slips' barcode.
constexpr std::int16_t kTipoBarras = 8; // Interleaved 2 of 5
constexpr std::int16_t kAltoBarras = 30;
constexpr std::int16_t kConDigitoControl = 1;

// The pointer refers into `g` itself, so writing through it changes the program's global. Ninguna,
// or a value outside the enum, gives null.
WindowHandle* Global_de(Variables_globales& g, Ventana ventana) {
    switch (ventana) {
    case Ventana::Recibo:
        return &g.Ventana_Recibo;
    case Ventana::Multa:
        return &g.Ventana_Multa;
    case Ventana::Reporte:
        return &g.Ventana_Reporte;
    case Ventana::Ninguna:
        break;
    }
    return nullptr;
}

} // namespace

WindowHandle Imprimir_Reporte(Program& program, const Pedido_Impresion& pedido) {
    reports::ReportControl& cry = program.Cry_Impresion();
    // Joining paths keeps the program folder only for a relative name; an absolute `reporte` would
    // replace it.
    cry.SetReportFileName((program.Paths().program / pedido.reporte).string());
    cry.SetSelectionFormula(pedido.formula);
    cry.SetCopiesToPrinter(pedido.copias);
    cry.SetWindowTitle(pedido.titulo);
    const WindowHandle ventana = cry.PrintReport();
    cry.SetSelectionFormula("");
    cry.SetCopiesToPrinter(1);
    // With Ninguna there is no pointer, so the three globals keep their handles and this one
    // leaves only as the return value.
    if (WindowHandle* global = Global_de(program.Globales(), pedido.ventana)) {
        *global = ventana;
    }
    return ventana;
}

WindowHandle Ventana_Activa(Program& program) {
    return reports::Ventana_Activa(program.Viewer());
}

void Traer_Ventana_al_Frente(Program& program, WindowHandle ventana) {
    reports::Traer_Ventana_al_Frente(program.Viewer(), ventana);
}

bool Generar_Codigo_Barras(Program& program, std::int16_t tipo, std::int16_t alto,
                           std::int16_t digitoControl, bool mostrarTexto, const std::string& texto,
                           const std::filesystem::path& archivo) {
    reports::HostMessages mensajes(program.Host());
    return reports::Generar_Codigo_Barras(mensajes, tipo, alto, digitoControl, mostrarTexto, texto,
                                          archivo);
}

void Guardar_Imagen_en_Campo(const std::filesystem::path& archivo, data::Field campo) {
    reports::RecordsetPictureField campoImagen(campo);
    reports::Guardar_Imagen_en_Campo(archivo, campoImagen);
}

std::optional<std::filesystem::path> Dibujar_Codigo_Barras(Program& program,
                                                           const std::string& digitos) {
    // The name is the same on every call, so a picture must be stored in its field before the next
    // barcode is drawn.
    std::filesystem::path bitmap = program.PrivateFolder() / "tmp.bmp";
    if (!Generar_Codigo_Barras(program, kTipoBarras, kAltoBarras, kConDigitoControl, true, digitos,
                               bitmap)) {
        return std::nullopt;
    }
    return bitmap;
}

bool Codigo_de_Barras_en_Campo(Program& program, const std::string& digitos, data::Field campo) {
    const std::optional<std::filesystem::path> bitmap = Dibujar_Codigo_Barras(program, digitos);
    if (!bitmap) {
        return false;
    }
    Guardar_Imagen_en_Campo(*bitmap, campo);
    return true;
}

} // namespace core
