#pragma once
// The program-wide values shared by every screen for the whole run: what one screen hands to the
// next, the report windows to bring to the front again, the start-up state and the moratorium
// settings. They start at zero, empty text or false; the start-up sequence sets the rest.

#include "platform/basic/Date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace core {

// A report preview window's handle; 0 means none.
using WindowHandle = std::int32_t;

struct Variables_globales {
    // Screen hand-over.
    std::int16_t Opcion_Actual = 0;
    std::string Dominio_Actual;
    bool Recibo_de_Generacion = false;
    bool Error_Generacion_Deuda = false;
    bool Rendicion_Aceptada = false;
    std::string Factura_Vendedor;
    std::string Cuit_Vendedor;

    // The make/model chooser's answer.
    std::string MarMod_CodMar;
    std::string MarMod_CodMod;
    std::string MarMod_Tipo;
    std::string MarMod_Descripcion;
    std::string MarMod_Marca;
    std::string MarMod_Modelo;
    std::string MarMod_Clase;

    // Report windows.
    WindowHandle Ventana_Reporte = 0;
    bool Mostrar_Reporte_Al_Activar = false;
    WindowHandle Ventana_Multa = 0;
    WindowHandle Ventana_Recibo = 0;

    // Start-up state.
    bool Iniciando = false;
    std::string CodRA_Agente;
    bool Semana_En_Curso_Habilitada = false;

    // Moratorium, loaded at start-up (zero until then; the loader gives the defaults).
    float Porcentaje_Condonacion = 0.0F;
    basic::Date Fecha_Fin_Moratoria;
    basic::Date Fecha_Inicio_Moratoria;
};

} // namespace core
