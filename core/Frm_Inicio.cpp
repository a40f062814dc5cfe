#include "core/Frm_Inicio.h"

#include "core/Configuracion_Regional.h"
#include "core/Program.h"
#include "core/Reloj.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"

#include <array>

namespace core {

namespace {

constexpr std::uint32_t kAzulOscuro = 0x000080;

// The day's name as the splash writes it (Sunday = 1).
std::string Nombre_del_Dia(int weekday) {
    static const std::array<const char*, 7> names = {"Domingo", "Lunes",   "Martes", "Miércoles",
                                                     "Jueves",  "Viernes", "Sabado"};
    return names.at(static_cast<std::size_t>(weekday - 1));
}

} // namespace

Frm_Inicio::Frm_Inicio(Program& program, const Configuracion_Regional& regional)
    : Form(program.Host(), "Frm_Inicio", "Quilvane"), program_(program), regional_(regional) {
    SetControlBox(false);
    SetResizable(false);

    Lbl_Bienvenidos.SetCaption("Bienvenidos...");
    Lbl_Bienvenidos.SetFontBold(true);
    Lbl_Bienvenidos.SetFontSize(24);
    Lbl_Bienvenidos.SetForeColor(kAzulOscuro);
    Lbl_Bienvenidos.SetAlignment(forms::Alignment::Center);
    Lbl_Fecha.SetCaption("Hoy es");
    Lbl_Fecha.SetFontBold(true);
    Lbl_Fecha.SetFontSize(12);
    Lbl_Control_Fecha.SetCaption(
        "* Controle la fecha del sistema. Si no es correcta, pulse <Salir> y corríjala");
    Lbl_Control_Fecha.SetWordWrap(true);
    Lbl_Forma_Fecha.SetCaption("* También asegúrese que la fecha sea de la forma: Día/Mes/Año. De "
                               "lo contrario deberá corregir la configuración regional de su "
                               "sistema");
    Lbl_Forma_Fecha.SetWordWrap(true);
    Lbl_tiempo.SetCaption("5");
    Lbl_tiempo.SetFontBold(true);
    Lbl_tiempo.SetFontSize(28);
    Lbl_tiempo.SetAlignment(forms::Alignment::Center);
    Cmd_continuar.SetCaption("Continuar ...");
    Cmd_continuar.SetEnabled(false);
    Cmd_Salir.SetCaption("Salir");
    Timer1.SetInterval(1000);
    Timer1.SetEnabled(false);

    Lbl_Bienvenidos.Place(0, 0, 1, 2);
    Lbl_Fecha.Place(1, 0, 1, 2);
    Lbl_Control_Fecha.Place(2, 0, 1, 2).SetWidthChars(60);
    Lbl_Forma_Fecha.Place(3, 0, 1, 2).SetWidthChars(60);
    Lbl_tiempo.Place(4, 0, 1, 2);
    Cmd_continuar.Place(5, 0);
    Cmd_Salir.Place(5, 1);

    Timer1.Tick = [this] { Timer1_Timer(); };
    Cmd_continuar.Click = [this] { Cmd_continuar_Click(); };
    // During the countdown "Salir" is the only button that takes the focus: an Enter meant to go
    // on does not end the program there. The program ends by a click on "Salir" or by Escape.
    Cmd_Salir.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == forms::vbKeyReturn && !Cmd_continuar.Enabled()) {
            KeyAscii = 0;
        }
    };
    Cmd_Salir.SetCancel(true);
    Cmd_Salir.Click = [this] { Cmd_Salir_Click(); };
}

void Frm_Inicio::Form_Load() {
    Controlar_Configuracion_Regional();
    const basic::Date hoy = Fecha_Hoy(program_);
    Lbl_Fecha.SetCaption("Hoy es " + Nombre_del_Dia(basic::Weekday(hoy)) + " " +
                         basic::Format(hoy, "dd/mm/yyyy"));
    Timer1.SetEnabled(true);
}

// A workstation that does not show dates day/month/year, or that does not use the decimal
// comma, cannot be used: the program ends after saying why.
void Frm_Inicio::Controlar_Configuracion_Regional() {
    const char* refusal = nullptr;
    if (!Fecha_Dia_Mes_Anio(regional_)) {
        refusal = kMensajeFormatoFecha;
    } else if (!Coma_Decimal(regional_)) {
        refusal = kMensajeComaDecimal;
    }
    if (refusal != nullptr) {
        MsgBox(refusal, forms::MsgBoxStyle::Critical, kTituloFormatoFecha);
        GetHost().End();
    }
}

// One second of the countdown: 5, 4 ... 0, then the label goes blank and the clerk may go on;
// the focus moves to "Continuar ..." so that Enter goes on rather than ending the program.
void Frm_Inicio::Timer1_Timer() {
    const double shown = basic::Val(Lbl_tiempo.Caption());
    if (shown != 0) {
        Lbl_tiempo.SetCaption(basic::CStr(shown - 1));
        return;
    }
    Timer1.SetEnabled(false);
    Cmd_continuar.SetEnabled(true);
    Cmd_continuar.SetFocus();
    Lbl_tiempo.SetCaption("");
}

void Frm_Inicio::Cmd_continuar_Click() {
    Unload();
}

void Frm_Inicio::Cmd_Salir_Click() {
    GetHost().End();
}

} // namespace core
