#pragma once
// A program context for the registry's tests: the guarded clock on a day the test chooses, and
// small helpers that insert just the rows a case needs.

#include "support/ProgramFixture.h"

#include "platform/basic/Date.h"
#include "platform/forms/Forms.h"
#include "platform/forms/UserActions.h"

#include <string>

namespace registrytest {

namespace ft = forms::user;

class RegistryTest : public testsupport::ProgramTest {
protected:
    RegistryTest() {
        Db().Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) VALUES "
                     "(4, 'D', '01/01/1990', 'Ultima fecha'), "
                     "(14, 'H', '00:00:00', 'Ultima hora')");
        Hoy_Es(basic::DateSerial(2025, 11, 14));
    }

    // Sets today's date; the guard's memory of the last date is reset so a case may move back.
    void Hoy_Es(basic::Date dia) {
        Db().Execute("UPDATE Parametros SET Valor = '01/01/1990' WHERE CodParametro = 4");
        program().Reloj().Olvidar();
        clock.now = basic::Date(dia.Serial() + 0.5);
    }

    void Vehiculo(const std::string& dominio, const std::string& nuevodom = "",
                  const std::string& estado = "A") {
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, Nuevodom, CodEstado) VALUES (?, ?, ?)",
                     {dominio, nuevodom, estado});
    }

    // Shows a form modally as a screen would; `clerk` plays the person while it is up and is
    // expected to close it.
    template <class F, class Script> void Mostrar(F& form, Script clerk) {
        host.WhenShown(form.Name(),
                       [&clerk](forms::Form& shown) { clerk(dynamic_cast<F&>(shown)); });
        host.Guard([&form] { form.ShowModal(); });
    }
};

} // namespace registrytest
