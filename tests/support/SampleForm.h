/*
 * Builds a form in four steps from its constructor: menu handlers, control contents, positions,
 * then event handlers. The controls are public members that a test drives directly, and the
 * handlers and form events append one text entry each to a shared `log` in the order they run. A
 * few handlers also act on the form: they rewrite typed keys, refuse a year, send the focus back
 * or unload the form. Handlers for the controls outside the menu are attached last, so filling
 * those controls during construction adds nothing to the log.
 */
#pragma once
// A sample screen with one control of each kind, whose handlers write what happens into a log.
// The forms model tests and the Qt view tests drive it the same way and compare the logs.

#include "platform/forms/Forms.h"
#include "platform/forms/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// The handlers capture `this`, so the form has to stay at one address for as long as its controls
// can raise events.
class Frm_Muestra : public forms::Form {
public:
    // The order matters: `LayOut` places labels that `BuildControls` first adds to the array, and
    // `Wire` comes last so that initial values such as the checked options are set while no
    // handler is listening.
    explicit Frm_Muestra(forms::Host& host) : Form(host, "Frm_Muestra", "Muestra de controles") {
        BuildMenu();
        BuildControls();
        LayOut();
        Wire();
    }

    // Members are constructed in declaration order, and each control takes its container as an
    // argument. A menu, tab container or frame must therefore stay declared above whatever is
    // placed inside it.
    forms::MenuItem mnuArchivo{*this, "mnuArchivo", "&Archivo"};
    forms::MenuItem mnuNuevo{mnuArchivo, "mnuNuevo", "&Nuevo"};
    forms::MenuItem mnuSeparador{mnuArchivo, "", "-"};
    forms::MenuItem mnuSalir{mnuArchivo, "mnuSalir", "&Salir"};
    forms::MenuItem mnuAyuda{*this, "mnuAyuda", "A&yuda"};

    forms::Label Lbl_Cartel{*this, "Lbl_Cartel"};
    forms::ControlArray<forms::Label> lblFieldLabel{"lblFieldLabel"};
    forms::TextBox txtDominio{*this, "txtDominio"};
    forms::TextBox txtAnio{*this, "txtAnio"};
    forms::DataCombo Dcbo_Documentos{*this, "Dcbo_Documentos"};
    forms::DatePicker DTP_Fecha{*this, "DTP_Fecha"};
    forms::CheckBox Chk_Postal{*this, "Chk_Postal"};
    forms::ProgressBar Prg_Avance{*this, "Prg_Avance"};
    forms::TabContainer Tabs_Datos{*this, "Tabs_Datos", {"Opciones", "Cuotas"}};
    // Each pair of options has a frame of its own, so that one option of each pair can be chosen
    // at the same time; `BuildControls` checks Opt_Auto and Opt_Particular together.
    forms::Frame Fra_Tipo{Tabs_Datos.Page(0), "Fra_Tipo"};
    forms::OptionButton Opt_Auto{Fra_Tipo, "Opt_Auto"};
    forms::OptionButton Opt_Moto{Fra_Tipo, "Opt_Moto"};
    forms::Frame Fra_Uso{Tabs_Datos.Page(0), "Fra_Uso"};
    forms::OptionButton Opt_Particular{Fra_Uso, "Opt_Particular"};
    forms::OptionButton Opt_Comercial{Fra_Uso, "Opt_Comercial"};
    forms::ComboBox Cbo_Plan{Tabs_Datos.Page(0), "Cbo_Plan"};
    forms::Grid Dbg_Cuotas{Tabs_Datos.Page(1), "Dbg_Cuotas"};
    forms::Frame Fra_Botones{*this, "Fra_Botones"};
    forms::CommandButton Cmd_Aceptar{Fra_Botones, "Cmd_Aceptar"};
    forms::CommandButton Cmd_Cancelar{Fra_Botones, "Cmd_Cancelar"};
    forms::Timer Timer1{*this, "Timer1"};

    std::shared_ptr<forms::MemoryRows> documentos =
        std::make_shared<forms::MemoryRows>(std::vector<std::string>{"CodDoc", "NombreC"});
    std::shared_ptr<forms::MemoryRows> cuotas =
        std::make_shared<forms::MemoryRows>(std::vector<std::string>{"Anio", "Cuota", "Importe"});

    // Entries are exact text in order of arrival, such as "txtAnio.Change 2006". Rewording or
    // reordering one changes what a comparison of logs sees. The form only appends, so entries
    // pile up across a test.
    std::vector<std::string> log;
    // Read afresh at each QueryUnload, so a test can refuse one attempt to close and allow the
    // next.
    bool refuseUnload = false;

protected:
    void Form_Load() override { log.push_back("Load"); }
    void Form_Activate() override {
        log.push_back(IsFirstActivation() ? "Activate first" : "Activate");
    }
    // The attempt is logged whether or not it is refused, with the unload mode as its number.
    void Form_QueryUnload(bool& Cancel, forms::UnloadMode mode) override {
        log.push_back("QueryUnload " + std::to_string(static_cast<int>(mode)));
        Cancel = refuseUnload;
    }
    void Form_Unload(bool& /*Cancel*/) override { log.push_back("Unload"); }

private:
    void BuildMenu() {
        mnuNuevo.Click = [this] { log.push_back("mnuNuevo.Click"); };
        // Logs no click of its own, unlike Cmd_Cancelar, so only the form's unload events show in
        // the log.
        mnuSalir.Click = [this] { Unload(); };
        mnuAyuda.SetEnabled(false);
    }

    void BuildControls() {
        Lbl_Cartel.SetCaption("Ingrese los datos del vehículo");
        Lbl_Cartel.SetFontBold(true);
        Lbl_Cartel.SetFontSize(12);
        const char* captions[] = {
            "Dominio:", "Año Modelo:", "Tipo Documento:", "Fecha Alta:", "Plan:"};
        for (int index = 0; index < 4; ++index) {
            lblFieldLabel.Add(*this, index).SetCaption(captions[index]);
        }
        // The fifth label belongs to the first tab page, beside Cbo_Plan, and so is added outside
        // the loop; its index 4 still matches its caption.
        lblFieldLabel.Add(Tabs_Datos.Page(0), 4).SetCaption(captions[4]);
        txtDominio.SetMaxLength(8);
        txtAnio.SetMaxLength(4);
        documentos->AddRow({"24", "DNI"});
        documentos->AddRow({"30", "CUIT"});
        documentos->AddRow({"27", "CUIL"});
        Dcbo_Documentos.SetRowSource(documentos);
        Dcbo_Documentos.SetListField("NombreC");
        Dcbo_Documentos.SetBoundColumn("CodDoc");
        DTP_Fecha.SetCheckBox(true);
        DTP_Fecha.SetValue(basic::DateSerial(2006, 12, 20));
        Chk_Postal.SetCaption("Cargar Domicilio Postal");
        Prg_Avance.SetValue(40);
        Fra_Tipo.SetCaption("Tipo");
        Opt_Auto.SetCaption("Automotor");
        Opt_Moto.SetCaption("Motovehículo");
        Opt_Auto.SetValue(true);
        Fra_Uso.SetCaption("Uso");
        Opt_Particular.SetCaption("Particular");
        Opt_Comercial.SetCaption("Comercial");
        Opt_Particular.SetValue(true);
        Cbo_Plan.SetStyle(forms::ComboStyle::DropdownList);
        // AddItem's result is the index that SetItemData needs, so each number is tied to the item
        // just added: 0 for cash, otherwise the count of instalments.
        Cbo_Plan.SetItemData(Cbo_Plan.AddItem("Contado"), 0);
        Cbo_Plan.SetItemData(Cbo_Plan.AddItem("Tres cuotas"), 3);
        Cbo_Plan.SetItemData(Cbo_Plan.AddItem("Seis cuotas"), 6);
        Dbg_Cuotas.SetRowSource(cuotas);
        Dbg_Cuotas.SetColumns({{.caption = "Año", .field = "Anio", .widthChars = 6},
                               {.caption = "Cuota",
                                .field = "Cuota",
                                .widthChars = 6,
                                .alignment = forms::Alignment::Right},
                               {.caption = "Importe",
                                .field = "Importe",
                                .widthChars = 12,
                                .format = [](const std::string& text) { return "$ " + text; },
                                .alignment = forms::Alignment::Right}});
        cuotas->AddRow({"2005", "1", "120,50"});
        cuotas->AddRow({"2005", "2", "120,50"});
        cuotas->AddRow({"2006", "1", "131,00"});
        Fra_Botones.SetBorder(false);
        Cmd_Aceptar.SetCaption("&Aceptar");
        Cmd_Aceptar.SetPicture("aceptar");
        Cmd_Aceptar.SetDefault(true);
        Cmd_Aceptar.SetToolTipText("Aceptar los datos");
        Cmd_Cancelar.SetCaption("&Cancelar");
        Cmd_Cancelar.SetPicture("cancelar");
        Cmd_Cancelar.SetCancel(true);
        Timer1.SetInterval(1000);
        // Left off so that ticks do not mix into the log until a test turns the timer on.
        Timer1.SetEnabled(false);
    }

    // Positions are row and column, then optional row and column spans, counted within each
    // control's own container. That is why Lbl_Cartel, Fra_Tipo, Dbg_Cuotas and Cmd_Aceptar can
    // all sit at 0, 0.
    void LayOut() {
        Lbl_Cartel.Place(0, 0, 1, 4);
        lblFieldLabel(0).Place(1, 0);
        txtDominio.Place(1, 1).SetWidthChars(10);
        lblFieldLabel(1).Place(1, 2);
        txtAnio.Place(1, 3).SetWidthChars(6);
        lblFieldLabel(2).Place(2, 0);
        Dcbo_Documentos.Place(2, 1);
        lblFieldLabel(3).Place(2, 2);
        DTP_Fecha.Place(2, 3);
        Chk_Postal.Place(3, 0, 1, 2);
        Prg_Avance.Place(3, 2, 1, 2);
        Tabs_Datos.Place(4, 0, 1, 4);
        Fra_Tipo.Place(0, 0, 1, 2);
        Fra_Uso.Place(0, 2, 1, 2);
        lblFieldLabel(4).Place(1, 0);
        Cbo_Plan.Place(1, 1, 1, 3);
        Dbg_Cuotas.Place(0, 0).SetWidthChars(30);
        Fra_Botones.Place(5, 0, 1, 4);
        Cmd_Aceptar.Place(0, 0);
        Cmd_Cancelar.Place(0, 1);
    }

    void Wire() {
        txtDominio.KeyPress = [](int& KeyAscii) { KeyAscii = UpperCase(KeyAscii); };
        txtDominio.Change = [this] { log.push_back("txtDominio.Change " + txtDominio.Text()); };
        txtDominio.GotFocus = [this] { log.push_back("txtDominio.GotFocus"); };
        txtDominio.LostFocus = [this] { txtDominio_LostFocus(); };
        // Digits and backspace pass; any other key becomes 0, the Visual Basic way of discarding
        // it.
        txtAnio.KeyPress = [](int& KeyAscii) {
            if ((KeyAscii < '0' || KeyAscii > '9') && KeyAscii != forms::vbKeyBack) {
                KeyAscii = 0;
            }
        };
        txtAnio.Change = [this] { log.push_back("txtAnio.Change " + txtAnio.Text()); };
        txtAnio.GotFocus = [this] {
            log.push_back("txtAnio.GotFocus");
            txtAnio.SetSelStart(0);
            txtAnio.SetSelLength(forms::CharCount(txtAnio.Text()));
        };
        txtAnio.Validate = [this](bool& Cancel) {
            // The emptiness test must come first, because std::stoi throws on empty text. An empty
            // year is accepted, 1899 is refused and 1900 passes.
            Cancel = !txtAnio.Text().empty() && std::stoi(txtAnio.Text()) < 1900;
            log.push_back(Cancel ? "txtAnio.Validate cancel" : "txtAnio.Validate");
        };
        txtAnio.LostFocus = [this] { log.push_back("txtAnio.LostFocus"); };
        Dcbo_Documentos.Click = [this] {
            log.push_back("Dcbo_Documentos.Click " + Dcbo_Documentos.BoundText());
        };
        DTP_Fecha.Change = [this] {
            log.push_back("DTP_Fecha.Change " + (DTP_Fecha.Value()
                                                     ? forms::DayMonthYear(*DTP_Fecha.Value())
                                                     : std::string("sin fecha")));
        };
        Chk_Postal.Click = [this] {
            log.push_back("Chk_Postal.Click " + std::to_string(Chk_Postal.Value()));
        };
        for (forms::OptionButton* option :
             {&Opt_Auto, &Opt_Moto, &Opt_Particular, &Opt_Comercial}) {
            // `option` is captured by value: it is the loop's own pointer, while the button it
            // points to is a member that outlives the loop.
            option->Click = [this, option] { log.push_back(option->Name() + ".Click"); };
        }
        Cbo_Plan.Click = [this] { log.push_back("Cbo_Plan.Click " + Cbo_Plan.Text()); };
        Dbg_Cuotas.RowColChange = [this] {
            log.push_back("Dbg_Cuotas.RowColChange " + std::to_string(Dbg_Cuotas.Row()));
        };
        Dbg_Cuotas.DblClick = [this] {
            log.push_back("Dbg_Cuotas.DblClick " + std::to_string(Dbg_Cuotas.Row()));
        };
        Cmd_Aceptar.GotFocus = [this] { log.push_back("Cmd_Aceptar.GotFocus"); };
        Cmd_Aceptar.Click = [this] { log.push_back("Cmd_Aceptar.Click"); };
        Cmd_Cancelar.Click = [this] {
            // Logged before unloading, so the click comes ahead of the entries of the form's
            // unload events.
            log.push_back("Cmd_Cancelar.Click");
            Unload();
        };
        Timer1.Tick = [this] { log.push_back("Timer1.Tick"); };
    }

    // Plates are typed in capitals.
    static int UpperCase(int key) {
        // Lower-case letters sit 32 above their capitals in ASCII and Latin-1: 'a' 97 becomes 65,
        // and ñ 0xF1 becomes Ñ 0xD1. The division sign 0xF7 lies inside the range but is no
        // letter, and ÿ 0xFF is left out because 32 less would give ß.
        if ((key >= 'a' && key <= 'z') || (key >= 0xE0 && key <= 0xFE && key != 0xF7)) {
            return key - 32;
        }
        return key;
    }

    void txtDominio_LostFocus() {
        log.push_back("txtDominio.LostFocus");
        const std::string& plate = txtDominio.Text();
        // An empty plate may be left without complaint. "ABC12", with five characters, brings the
        // message and then the focus back, while "ABC123" passes; only the length is checked.
        if (!plate.empty() && forms::CharCount(plate) < 6) {
            MsgBox("El dominio no tiene la forma correcta", forms::MsgBoxStyle::Critical, "Error");
            txtDominio.SetFocus();
        }
    }
};

} // namespace testsupport
