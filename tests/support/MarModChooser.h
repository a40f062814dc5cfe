#pragma once
// The make/model chooser answered by a test: when `Frm_MarMod` is shown, the globals it fills
// take the choice `eleccion` points to (as the test holds it at that moment) and the chooser
// closes. Empty codes mean nothing was chosen: the description is then left as it was.

#include "core/Program.h"
#include "core/Variables_globales.h"
#include "platform/forms/Form.h"
#include "platform/forms/ScriptedHost.h"

#include <functional>
#include <string>

namespace testsupport {

struct Eleccion_MarMod {
    std::string codmar, codmod, marca, modelo;
    std::string tipo{}; // the model's type; the fee screens do not read it
};

inline void Responder_MarMod(forms::ScriptedHost& host, core::Program& program,
                             const Eleccion_MarMod& eleccion,
                             std::function<void()> al_elegir = {}) {
    host.WhenShown("Frm_MarMod", [&program, &eleccion, al_elegir](forms::Form& chooser) {
        if (al_elegir) {
            al_elegir();
        }
        core::Variables_globales& gl = program.Globales();
        gl.MarMod_CodMar = eleccion.codmar;
        gl.MarMod_CodMod = eleccion.codmod;
        gl.MarMod_Tipo = eleccion.tipo;
        if (!eleccion.codmar.empty()) {
            gl.MarMod_Marca = eleccion.marca;
            gl.MarMod_Modelo = eleccion.modelo;
        }
        chooser.Unload();
    });
}

} // namespace testsupport
