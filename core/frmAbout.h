#pragma once
// The About box: the program's picture and icon, its title and the version recorded at start-up;
// a button starts the workstation's system-information program (the installation setting
// SYSINFO_PROGRAM), when there is one.

#include "platform/forms/Forms.h"

namespace core {

class Program;

inline constexpr const char* kMensajeSinInfoDelSistema =
    "La información del sistema no está disponible en este momento";

class frmAbout : public forms::Form {
public:
    // `principal` is the main window, whose picture and icon the box shows.
    frmAbout(Program& program, const forms::Form& principal);

    forms::Image Image1{*this, "Image1"};
    forms::Image picIcon{*this, "picIcon"};
    forms::Label lblVersion{*this, "lblVersion"};
    forms::CommandButton cmdSysInfo{*this, "cmdSysInfo"};
    forms::CommandButton cmdOK{*this, "cmdOK"};

protected:
    void Form_Load() override;

private:
    void StartSysInfo();

    Program& program_;
    const forms::Form& principal_;
};

} // namespace core
