// The vehicle screen's tabs filled for a new vehicle, as a clerk fills them: owner, make and model,
// dates and fiscal address. Shared by the tests that register through the screen.
#pragma once

#include "registry/Frm_Adm_vehiculos2.h"

#include "platform/basic/Date.h"
#include "platform/forms/UserActions.h"

#include <string>

namespace testsupport {

struct Vehiculo_Nuevo {
    std::string documento;
    std::string nroDoc;
    std::string nombre;
    std::string subCategoria;
    std::string modeloAnio;
    std::string motor;
    basic::Date alta;
    basic::Date presentacion;
    std::string calle;
    std::string nroCalle;
};

// Make 101 model 1, type 4 "A" category 1, in the district CENTRO.
inline void Completar_Alta(registry::Frm_Adm_vehiculos2& f, const Vehiculo_Nuevo& v) {
    namespace ft = forms::user;
    ft::SelectTab(f.Tabs_Vehiculos, 1);
    ft::Choose(f.Dcbo_Documentos, v.documento);
    ft::Type(f.txtNroDoc, v.nroDoc);
    ft::Type(f.txtNombre, v.nombre);
    ft::SelectTab(f.Tabs_Vehiculos, 0);
    f.txtCodMar.SetText("101");
    f.txtCodMod.SetText("1");
    f.txtXTipo.SetText("4");
    f.txtXSubTipo.SetText("A");
    f.txtXCategoria.SetText("1");
    f.txtXSubCat.SetText(v.subCategoria);
    f.txtModanio.SetText(v.modeloAnio);
    f.txtNroMotor.SetText(v.motor);
    f.DTP_FechaAlta.SetValue(v.alta);
    f.DTP_fecha_presentacion.SetValue(v.presentacion);
    ft::SelectTab(f.Tabs_Vehiculos, 2);
    ft::Choose(f.fiscal.DCbo_Calles, v.calle);
    f.fiscal.txtNroCalle.SetText(v.nroCalle);
    ft::Choose(f.fiscal.DCbo_Barrios, "CENTRO");
}

} // namespace testsupport
