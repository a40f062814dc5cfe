#pragma once
// The frame of the weekly declaration screens (vehicle tax, stamp duty, registry fees): the week
// bar, the reference date, the declaration of the week shown with its slip number, amounts and
// dates, the browsing between its rectifications, and which buttons are offered. Each screen
// derives from it, names its header table's commands, its slip counter and its texts, and does
// its own generation, rectification and printing.
//
// The screen keeps the week and the declaration shown as state; the labels only show them.

#include "core/Program.h"
#include "declarations/DDJJ_Vehiculos.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace declarations {

// A declaration header of the week as the screen shows it.
struct Cabecera_DDJJ {
    std::int16_t rectificativa = 0;
    std::int32_t nroBoleta = 0;
    basic::Currency importe;   // Importe_Recaudado: what this declaration adds to the week
    basic::Currency otros;     // Otros_Pagos
    basic::Currency intereses; // Intereses
    basic::Date vencimiento;
    basic::Date fechaPago;
    basic::Date fechaGeneracion;
    basic::Date horaGeneracion;
    std::int32_t documentos = 0; // the documents to attach
    std::int32_t cantPagos = 0;
    std::int32_t noCobradas = 0;
};

// What differs between the declaration screens.
struct Config_Rendicion {
    std::string nombre;          // the form's name
    std::string titulo;          // its caption
    std::string comandoCabecera; // every header row, narrowed by the screen
    std::string comandoMonto;    // headers of a week up to a rectification (week, first day, rect)
    std::vector<std::string> camposDocumentos; // counts summed into "Cant. de Documentos"
    std::string imprimirBoleta;                // caption of Cmd_Imprimir
    std::string imprimirDetalle;               // caption of Cmd_Imprimir_f1126
};

// How a screen adds up and shows the amounts of a week's declarations.
struct Montos_Rendicion {
    // False: a header's Otros_Pagos is what that declaration carried over, and the week's total up
    // to a rectification sums them (vehicle tax). True: each header's Otros_Pagos already holds
    // everything the earlier declarations of the week declared, so the total is the last header's
    // amount plus its Otros_Pagos (registry fees). Either way "Importe:" and "Otros Pagos:" show
    // their amounts with two decimals ("1234,50"), as "Total a depositar:" does.
    bool otrosAcumulados = false;
    std::string textoCantidad = "Cant. de Documentos a adjuntar:"; // caption of the count
};

class Marco_Rendicion : public forms::Form {
public:
    // ---- Week bar ----
    forms::Frame Fra_Semanas{*this, "Fra_Semanas"};
    forms::CommandButton Cmd_Semana_anterior{Fra_Semanas, "Cmd_Semana_anterior"};
    forms::Label Label1{Fra_Semanas, "Label1"};
    forms::Label Lbl_Semana{Fra_Semanas, "Lbl_Semana"};
    forms::Label Label2{Fra_Semanas, "Label2"};
    forms::Label Lbl_desde{Fra_Semanas, "Lbl_desde"};
    forms::Label Label3{Fra_Semanas, "Label3"};
    forms::Label Lbl_hasta{Fra_Semanas, "Lbl_hasta"};
    forms::CommandButton Cmd_Semana_Siguiente{Fra_Semanas, "Cmd_Semana_Siguiente"};
    forms::CommandButton Cmd_semana_actual{Fra_Semanas, "Cmd_semana_actual"};

    // ---- Declaration panel ----
    forms::Frame Fra_datos{*this, "Fra_datos"};
    forms::Label Lbl_DDJJ{Fra_datos, "Lbl_DDJJ"};
    forms::Frame Fra_Rectificativa{Fra_datos, "Fra_Rectificativa"};
    forms::CommandButton Cmd_rectificativa_ant{Fra_Rectificativa, "Cmd_rectificativa_ant"};
    forms::Label Label4{Fra_Rectificativa, "Label4"};
    forms::Label Lbl_Rectificativa{Fra_Rectificativa, "Lbl_Rectificativa"};
    forms::CommandButton Cmd_rectificativa_sig{Fra_Rectificativa, "Cmd_rectificativa_sig"};
    forms::Label Label5{Fra_datos, "Label5"};
    forms::Label Lbl_Cant{Fra_datos, "Lbl_Cant"};
    forms::Label Label6{Fra_datos, "Label6"};
    forms::Label Lbl_Vto{Fra_datos, "Lbl_Vto"};
    forms::Label Label7{Fra_datos, "Label7"};
    forms::Label Lbl_Fecha_Pago{Fra_datos, "Lbl_Fecha_Pago"};
    forms::Label Label8{Fra_datos, "Label8"};
    forms::Label Lbl_importe{Fra_datos, "Lbl_importe"};
    forms::Label Label9{Fra_datos, "Label9"};
    forms::Label Lbl_Otros_Pagos{Fra_datos, "Lbl_Otros_Pagos"};
    forms::Label Label10{Fra_datos, "Label10"};
    forms::Label Lbl_Intereses{Fra_datos, "Lbl_Intereses"};
    forms::Label Label11{Fra_datos, "Label11"};
    forms::Label Lbl_Total{Fra_datos, "Lbl_Total"};

    // ---- Prints ----
    forms::Frame Fra_imprimir{*this, "Fra_imprimir"};
    forms::CommandButton Cmd_Imprimir{Fra_imprimir, "Cmd_Imprimir"};
    forms::CommandButton Cmd_Imprimir_f1126{Fra_imprimir, "Cmd_Imprimir_f1126"};

    // ---- Right column ----
    forms::CommandButton Cmd_Generar{*this, "Cmd_Generar"};
    forms::CommandButton Cmd_Generar_Rectificativa{*this, "Cmd_Generar_Rectificativa"};
    forms::CommandButton Cmd_Salir{*this, "Cmd_Salir"};

    // The week selected and the declaration shown (none when the week has no header).
    const Semana& Semana_Seleccionada() const { return semana_; }
    const Cabecera_DDJJ* Cabecera_Mostrada() const;
    // The week's latest header is shown (a rectification and the detail form are offered only
    // then).
    bool Mostrando_Ultima() const;
    basic::Date Fecha_Hoy_Rendicion() const { return fechaHoyRendicion_; }
    basic::Date Fecha_Generacion_DDJJ() const { return fechaGeneracion_; }
    basic::Date Hora_Generacion_DDJJ() const { return horaGeneracion_; }

    // Shows the selected week's declaration again: its latest header, or while browsing the
    // header the rectification buttons selected.
    void Tiene_Rendicion();
    // The screen shown again after the preview of a declaration was answered. After a "Sí" to
    // "¿Cerrar DDJJ?" the focus goes to the deposit slip, which asks its payment date before it
    // writes anything, so that an Enter right after never starts a rectification.
    void Tras_Vista_Previa(bool cerrada);
    // What the week has declared up to and including the rectification: the headers' carried
    // amounts plus the last one's own amount (see Montos_Rendicion); 0 without headers.
    basic::Currency Sumatoria_de_Otros_Pagos(std::int16_t vN_Semana, basic::Date V_FDesde,
                                             std::int16_t V_N_Rect);
    // The interest and payment date of the header shown changed: the labels show them again.
    void Mostrar_Pago(basic::Date fechaPago, basic::Currency intereses);

protected:
    Marco_Rendicion(core::Program& program, Config_Rendicion config, Montos_Rendicion montos = {});

    core::Program& program_;

    virtual void Cmd_Generar_Click() = 0;
    virtual void Cmd_Generar_Rectificativa_Click() = 0;
    virtual void Cmd_Imprimir_Click() = 0;
    virtual void Cmd_Imprimir_f1126_Click() = 0;

private:
    void Form_Load() override;
    void Disponer();
    void Seleccionar(const Semana& semana);
    std::vector<Semana> Semanas_que_Contienen(basic::Date fecha);
    std::vector<Cabecera_DDJJ> Leer_Cabeceras();
    void Mostrar(const Cabecera_DDJJ& cabecera);
    // The header's payment date, its interest at the cent and the total to deposit.
    void Mostrar_Pago_y_Total(const Cabecera_DDJJ& cabecera);
    void Sin_Declaracion();

    void Cmd_Semana_anterior_Click();
    void Cmd_Semana_Siguiente_Click();
    void Ir_a_Semana(const char* consulta, basic::Date dia);
    void Cmd_semana_actual_Click();
    void Cmd_rectificativa_Click(bool siguiente);

    Config_Rendicion config_;
    Montos_Rendicion montos_;
    Semana semana_;
    basic::Date fechaHoyRendicion_;
    basic::Date fechaGeneracion_;
    basic::Date horaGeneracion_;
    bool Navegando_Rectificativas = false;
    std::int16_t seleccionada_ = 0;        // the rectification a browsing button selected
    std::vector<Cabecera_DDJJ> cabeceras_; // of the week, in Rectificativa order
    std::optional<std::size_t> mostrada_;
};

// "#####0.00": no grouping, two decimals, the decimal comma.
std::string Texto_Monto(basic::Currency monto);
// A date as the screens show it, day/month/year.
std::string Texto_Fecha(basic::Date fecha);

} // namespace declarations
