// The About box: version, pictures and the system-information program.

#include "core/frmAbout.h"
#include "core/Configuracion_Regional.h"
#include "core/Frm_Principal.h"
#include "core/ShellFixture.h"
#include "platform/forms/UserActions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

namespace ft = forms::user;

class AboutTest : public shelltest::ShellTest {
public:
    AboutTest() {
        AddClockRows("20/12/2006", "09:00:00");
        AddRegistro("RA01", "REGISTRO 1", 7301);
    }

    // The box as the menu shows it; returns what it showed, and `during` plays the clerk.
    struct Shown {
        std::string caption, version, picture, icon;
    };
    Shown Abrir(std::function<void(core::frmAbout&)> during = nullptr) {
        Shown shown;
        host.WhenShown("frmAbout", [&shown, &during](forms::Form& form) {
            auto& about = dynamic_cast<core::frmAbout&>(form);
            shown = {about.Caption(), about.lblVersion.Caption(), about.Image1.Picture(),
                     about.picIcon.Picture()};
            if (during) {
                during(about);
            }
            ft::PressEscape(about);
        });
        ft::Click(principal_->Mnu_Acerca_de);
        return shown;
    }

    // The main window, loaded as at start-up (made then, with the settings of the test).
    core::Frm_Principal& Cargar() {
        principal_ = std::make_unique<core::Frm_Principal>(program(), regional);
        principal_->Load();
        return *principal_;
    }

    core::Configuracion_Regional_Fija regional{"%d/%m/%y", ","};

private:
    std::unique_ptr<core::Frm_Principal> principal_;
};

TEST_F(AboutTest, ShowsTheVersionWrittenAtStartUpAndTheMainWindowsPictures) {
    AddParametro(3, "1.0");
    core::Frm_Principal& principal = Cargar();
    const Shown shown = Abrir();
    EXPECT_EQ(shown.caption, "Acerca de Quilvane");
    EXPECT_EQ(shown.version, "3.0 m");
    EXPECT_EQ(shown.picture, principal.Picture());
    EXPECT_EQ(shown.icon, principal.Icon());
    EXPECT_EQ(shown.picture, (ProgramFolder() / core::kArchivoImagen).string());
    EXPECT_EQ(host.ShownForms().back(), "frmAbout");
}

TEST_F(AboutTest, KeepsItsDesignCaptionUnlessExactlyOneVersionRowExists) {
    Cargar();
    EXPECT_EQ(Abrir().version, "Versión");
    AddParametro(3, "3.0 m");
    AddParametro(3, "3.0 m");
    EXPECT_EQ(Abrir().version, "Versión");
}

class AboutSysInfoTest : public AboutTest {
public:
    std::filesystem::path Script(const std::string& name, const std::string& body,
                                 bool executable) {
        const std::filesystem::path file = WorkFolder() / name;
        std::ofstream(file) << body;
        std::filesystem::permissions(file, executable ? std::filesystem::perms::owner_all
                                                      : std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
        return file;
    }
};

TEST_F(AboutSysInfoTest, StartsTheConfiguredProgramWithoutWaitingForIt) {
    const std::filesystem::path marker = WorkFolder() / "sysinfo-ran";
    settings.SYSINFO_PROGRAM =
        Script("sysinfo.sh", "#!/bin/sh\ntouch '" + marker.string() + "'\n", true).string();
    Cargar();
    Abrir([](core::frmAbout& about) { ft::Click(about.cmdSysInfo); });
    bool ran = false;
    for (int wait = 0; wait < 100 && !ran; ++wait) {
        ran = std::filesystem::exists(marker);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(ran);
}

// Not set, not there, or there but not a program: the one message.
struct SinPrograma {
    const char* name;
    std::function<std::string(AboutSysInfoTest&)> setting;
};

class AboutSinProgramaTest : public AboutSysInfoTest,
                             public ::testing::WithParamInterface<SinPrograma> {};

TEST_P(AboutSinProgramaTest, SaysTheInformationIsNotAvailable) {
    settings.SYSINFO_PROGRAM = GetParam().setting(*this);
    Cargar();
    host.ExpectMessage(core::kMensajeSinInfoDelSistema);
    Abrir([](core::frmAbout& about) { ft::Click(about.cmdSysInfo); });
    EXPECT_EQ(host.Messages().back().text, core::kMensajeSinInfoDelSistema);
    EXPECT_EQ(host.Messages().back().icon, forms::MsgBoxIcon::None);
    EXPECT_EQ(host.Messages().back().title, "Quilvane");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AboutSinProgramaTest,
    ::testing::Values(
        SinPrograma{"SinConfigurar", [](AboutSysInfoTest&) { return std::string(); }},
        SinPrograma{"ArchivoInexistente",
                    [](AboutSysInfoTest& t) { return (t.WorkFolder() / "no-existe").string(); }},
        SinPrograma{"NombreSinCarpetaQueNoEstaEnElPath",
                    [](AboutSysInfoTest&) { return std::string("trumane-sin-info-del-sistema"); }},
        SinPrograma{"NoEjecutable",
                    [](AboutSysInfoTest& t) {
                        return t.Script("sysinfo.txt", "no es un programa\n", false).string();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
