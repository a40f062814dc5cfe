/*
 * Builds the About box in two steps: the constructor sets the fixed captions, the layout and the
 * button actions, and Form_Load fills in the title, the version and the pictures. The main window
 * is held by reference and must outlive the box.
 */
#include "core/frmAbout.h"

#include "core/Iniciar_Programa.h"
#include "core/Program.h"

namespace core {

frmAbout::frmAbout(Program& program, const forms::Form& principal)
    : Form(program.Host(), "frmAbout", "Acerca de MiApl"), program_(program),
      principal_(principal) {
    SetResizable(false);
    Image1.SetStretch(true);
    lblVersion.SetCaption("Versión");
    lblVersion.SetFontBold(true);
    lblVersion.SetFontSize(14);
    cmdSysInfo.SetCaption("&Info. del sistema...");
    cmdOK.SetCaption("Aceptar");
    cmdOK.SetDefault(true);
    cmdOK.SetCancel(true);

    Image1.Place(0, 0, 1, 3);
    picIcon.Place(1, 0);
    lblVersion.Place(1, 1, 1, 2);
    cmdSysInfo.Place(2, 1);
    cmdOK.Place(2, 2);

    cmdOK.Click = [this] { Unload(); };
    cmdSysInfo.Click = [this] { StartSysInfo(); };
}

void frmAbout::Form_Load() {
    SetCaption("Acerca de " + GetHost().ProgramTitle());
    data::Recordset& rs = Reejecutar(program_, "C_Parametros");
    rs.SetFilter("CODPARAMETRO = ?", {data::Value(3)});
    // Without exactly one row of code 3 the label keeps the caption "Versión" from the
    // constructor.
    if (rs.RecordCount() == 1) {
        lblVersion.SetCaption(rs.Fields("Valor").AsText());
    }
    Image1.SetPicture(principal_.Picture());
    picIcon.SetPicture(principal_.Icon());
}

// The system-information program of the installation, started without waiting for it.
void frmAbout::StartSysInfo() {
    const std::filesystem::path sysInfo = Buscar_Programa(program_.Settings().SYSINFO_PROGRAM);
    // A program that is not found and one that fails to start both end in the same message.
    if (!sysInfo.empty() && Iniciar_Programa(sysInfo)) {
        return;
    }
    MsgBox(kMensajeSinInfoDelSistema);
}

} // namespace core
