/*
 * Builds one address block and keeps its boxes consistent while the user edits it. The constructor
 * places the controls, fills the three lists and sets starting values before it attaches the
 * handlers, so setup triggers no rule. From then on a list choice writes names and codes into the
 * boxes, a postal code can in turn choose the locality, and changes of street, number or
 * neighbourhood recompose the address line. The postal-code flag belongs to the screen, so a check
 * in one block also clears it for the other.
 */
#include "registry/Bloque_Domicilio.h"

#include "core/Consultas.h"
#include "core/Listas.h"
#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

namespace registry {

namespace {

// A code or postal code as typed, compared as a number; a text that is not one matches nothing.
data::Value Valor_Numerico(const std::string& texto) {
    const std::optional<std::int64_t> valor = Leer_Entero(texto);
    return valor ? data::Value(static_cast<long long>(*valor)) : data::Value(texto);
}

} // namespace

Bloque_Domicilio::Bloque_Domicilio(core::Program& program, forms::Container& parent, int numero,
                                   bool& codigoPostalModificado, Opciones_Domicilio opciones)
    : numero_(numero), fra_domicilio{parent, Nombre("fra_domicilio", "Fra_Domicilio2")},
      Chk_Provincia{fra_domicilio, Nombre("Chk_Provincia")},
      Fra_localidades{fra_domicilio, Nombre("Fra_localidades")},
      DCbo_Localidades{Fra_localidades, Nombre("DCbo_Localidades")},
      Fra_marvento{fra_domicilio, Nombre("Fra_marvento")}, DCbo_Calles{Fra_marvento,
                                                                       Nombre("DCbo_Calles")},
      DCbo_Barrios{Fra_marvento, Nombre("DCbo_Barrios")}, TxtCodLoc{fra_domicilio,
                                                                    Nombre("TxtCodLoc")},
      txtCodSubLoc{fra_domicilio, Nombre("txtCodSubLoc")}, txtcodcalle{fra_domicilio,
                                                                       Nombre("txtcodcalle",
                                                                              "TxtCodCalle2")},
      TxtCODBARRIO{fra_domicilio, Nombre("TxtCODBARRIO")}, txtCodPostal{fra_domicilio,
                                                                        Nombre("txtCodPostal")},
      txtCodPosNuevo{fra_domicilio, Nombre("txtCodPosNuevo")}, TxtCalle{fra_domicilio,
                                                                        Nombre("TxtCalle")},
      txtNroCalle{fra_domicilio, Nombre("txtNroCalle")}, txtNombreBarrio{fra_domicilio,
                                                                         Nombre("txtNombreBarrio")},
      txtDireccion{fra_domicilio, Nombre("txtDireccion")},
      txtPiso{fra_domicilio, Nombre("txtPiso")}, txtDpto{fra_domicilio, Nombre("txtDpto")},
      txtTelefono{fra_domicilio, Nombre("txtTelefono")}, lblDomicilio{Nombre("lblDomicilio")},
      program_(program), codigoPostalModificado_(codigoPostalModificado), opciones_(opciones) {
    Disponer();

    // Each list shows names and returns codes, block 2's as block 1's.
    core::Ligar_Lista(DCbo_Localidades,
                      core::Filas_de_Comando(program_, "C_Localidad", {"CodLoc", "Nombre"}),
                      "Nombre", "CodLoc");
    core::Ligar_Lista(DCbo_Calles,
                      core::Filas_de_Comando(program_, "C_Calles", {"CodCalle", "Nombre"}),
                      "Nombre", "CodCalle");
    core::Ligar_Lista(DCbo_Barrios,
                      core::Filas_de_Comando(program_, "C_Barrios", {"CodBarrio", "Nombre"}),
                      "Nombre", "CodBarrio");

    // Initial state, before the rules are attached.
    fra_domicilio.SetVisible(numero_ == 1);
    Chk_Provincia.SetValue(forms::vbChecked);
    txtcodcalle.SetText("0");
    TxtCODBARRIO.SetText("0");
    txtNroCalle.SetText("0");

    Filtro_Solo_Digitos(txtCodPostal);
    Filtro_Solo_Digitos(txtNroCalle);
    Chk_Provincia.Click = [this] { Provincia_Click(); };
    DCbo_Localidades.Change = [this] { Localidad_Cambiada(); };
    DCbo_Calles.Change = [this] { Calle_Cambiada(); };
    DCbo_Barrios.Change = [this] { Barrio_Cambiado(); };
    TxtCalle.Change = [this] { Componer_Direccion(); };
    txtNombreBarrio.Change = [this] { Componer_Direccion(); };
    txtNroCalle.Change = [this] {
        // The number is restored before the address is composed, so the composition reads the box
        // in its final state.
        Nro_Calle_Nunca_Vacio();
        Componer_Direccion();
    };
    txtNroCalle.LostFocus = [this] { Nro_Calle_Nunca_Vacio(); };
    // A change of the code arms the check that runs when the box is left. The flag is shared, so a
    // change in the other block arms this one's check too.
    txtCodPostal.Change = [this] { codigoPostalModificado_ = true; };
    txtCodPostal.LostFocus = [this] { Codigo_Postal_Abandonado(); };
}

// Block 1 takes the first name as it stands. Block 2 takes the second name when one is given,
// otherwise the first with "2" appended: "TxtCalle" becomes "TxtCalle2", while the outer frame
// needs its own second name because the letter case differs.
std::string Bloque_Domicilio::Nombre(const char* bloque1, const char* bloque2) const {
    if (numero_ == 1) {
        return bloque1;
    }
    return bloque2 != nullptr ? std::string(bloque2) : std::string(bloque1) + "2";
}

void Bloque_Domicilio::Disponer() {
    int siguiente = 0;
    // One counter numbers the captions across the three frames, so an index in lblDomicilio
    // follows the order of the calls below; inserting a caption shifts those after it.
    auto rotulo = [this, &siguiente](forms::Container& donde, const char* texto, int fila,
                                     int columna) {
        forms::Label& l = lblDomicilio.Add(donde, siguiente++);
        l.SetCaption(texto);
        l.Place(fila, columna);
    };

    Chk_Provincia.SetCaption("Provincia de La Orvel");
    Chk_Provincia.Place(0, 0, 1, 4);

    Fra_localidades.SetBorder(false);
    Fra_localidades.Place(1, 0, 1, 6);
    rotulo(Fra_localidades, "Localidad:", 0, 0);
    DCbo_Localidades.Place(0, 1).SetWidthChars(24);
    rotulo(Fra_localidades, "", 0, 2); // lines the list up with the street list below

    Fra_marvento.SetBorder(false);
    Fra_marvento.Place(2, 0, 1, 6);
    rotulo(Fra_marvento, "Calle:", 0, 0);
    DCbo_Calles.Place(0, 1).SetWidthChars(24);
    rotulo(Fra_marvento, "o si no figura , ", 0, 2);
    rotulo(Fra_marvento, "Barrio:", 1, 0);
    DCbo_Barrios.Place(1, 1).SetWidthChars(24);
    rotulo(Fra_marvento, "o si no figura , ", 1, 2);

    rotulo(fra_domicilio, "CodPostal:", 3, 0);
    txtCodPostal.SetMaxLength(4);
    txtCodPostal.Place(3, 1).SetWidthChars(6);
    rotulo(fra_domicilio, "C. Postal Nuevo:", 3, 2);
    txtCodPosNuevo.SetMaxLength(8);
    txtCodPosNuevo.Place(3, 3).SetWidthChars(10);

    rotulo(fra_domicilio, "Calle:", 4, 0);
    TxtCalle.SetMaxLength(15);
    TxtCalle.Place(4, 1).SetWidthChars(17);
    rotulo(fra_domicilio, "Casa Nro:", 4, 2);
    txtNroCalle.SetMaxLength(5);
    txtNroCalle.Place(4, 3).SetWidthChars(7);

    rotulo(fra_domicilio, "Nombre Barrio:", 5, 0);
    txtNombreBarrio.SetMaxLength(15);
    txtNombreBarrio.Place(5, 1).SetWidthChars(17);
    rotulo(fra_domicilio, "Piso:", 5, 2);
    txtPiso.SetMaxLength(2);
    txtPiso.Place(5, 3).SetWidthChars(4);
    rotulo(fra_domicilio, "Dpto:", 5, 4);
    txtDpto.SetMaxLength(4);
    txtDpto.Place(5, 5).SetWidthChars(6);

    rotulo(fra_domicilio, "Direccion:", 6, 0);
    txtDireccion.SetMaxLength(40);
    // Closed to typing because Componer_Direccion rewrites the line from street and number, and
    // typed text would be lost.
    txtDireccion.SetEnabled(false);
    txtDireccion.Place(6, 1, 1, 3);
    rotulo(fra_domicilio, "Teléfono:", 7, 0);
    txtTelefono.SetMaxLength(12);
    txtTelefono.Place(7, 1).SetWidthChars(14);

    // These four boxes hold codes that the rules write and the screen saves; the user sees the
    // matching names instead.
    for (forms::TextBox* oculto : {&TxtCodLoc, &txtCodSubLoc, &txtcodcalle, &TxtCODBARRIO}) {
        oculto->SetVisible(false);
    }
}

// Compares the name shown, not the stored code, so the answer follows the list even before
// Localidad_Cambiada has written TxtCodLoc.
bool Bloque_Domicilio::En_Marvento() const {
    return DCbo_Localidades.Text() == kMarvento;
}

// The street, then " s/n" for house number 0, else " Nº " and the number as typed.
void Bloque_Domicilio::Componer_Direccion() {
    const std::string numero = txtNroCalle.Text();
    // Street "CALLE SUR" with number "120" gives "CALLE SUR Nº 120", and with "0" it gives "CALLE
    // SUR s/n". Parte_Calle on the vehicle screen cuts the street back out at these same two
    // marks, so both must change together.
    txtDireccion.SetText(TxtCalle.Text() +
                         (basic::Val(numero) == 0 ? std::string(" s/n") : " Nº " + numero));
}

// Blanks count as empty. Putting "0" back keeps the box readable as a number.
void Bloque_Domicilio::Nro_Calle_Nunca_Vacio() {
    if (basic::Trim(txtNroCalle.Text()).empty()) {
        txtNroCalle.SetText("0");
    }
}

void Bloque_Domicilio::Provincia_Click() {
    // Ticking only shows frames again and leaves the codes alone. After an earlier untick the
    // locality code is still 998, so the street frame stays hidden until the capital is chosen.
    if (Chk_Provincia.Checked()) {
        Fra_localidades.SetVisible(true);
        if (Leer_Entero(TxtCodLoc.Text()) == kCodLocMarvento) {
            Fra_marvento.SetVisible(true);
        }
        return;
    }
    // Outside the province there is no locality to pick: both frames hide and the codes become 998
    // and 0, while the postal code stays as typed.
    Fra_localidades.SetVisible(false);
    Fra_marvento.SetVisible(false);
    TxtCodLoc.SetText(kCodLocFueraDeProvincia);
    txtCodSubLoc.SetText("0");
}

void Bloque_Domicilio::Localidad_Cambiada() {
    // The street frame follows the name shown, before the code is looked at. A text with no code
    // behind it can therefore hide the frame, yet it leaves the stored codes untouched.
    Fra_marvento.SetVisible(En_Marvento());
    const std::string codigo = DCbo_Localidades.BoundText();
    if (codigo.empty()) {
        return;
    }
    TxtCodLoc.SetText(codigo);
    // The list was filled with code and name only, so the locality is read again for its postal
    // code and sub-locality.
    const auto localidad =
        core::Leer_Comando(program_, "C_Localidad", "CodLoc = ?", {Valor_Numerico(codigo)});
    if (!localidad->Eof()) {
        txtCodPostal.SetText(localidad->Fields("CodPostal").AsText());
        txtCodSubLoc.SetText(localidad->Fields("CodSubLoc").AsText());
    }
}

// Finds the single locality of the typed code and selects it in the list, whose change rule then
// fills the other codes. An empty code or an address outside the province skips the search but
// still clears the flag. A code that matches no row, or several, only warns and leaves the
// locality as it was.
void Bloque_Domicilio::Codigo_Postal_Abandonado() {
    if (!codigoPostalModificado_) {
        return;
    }
    const std::string codigo = basic::Trim(txtCodPostal.Text());
    if (Chk_Provincia.Checked() && !codigo.empty()) {
        data::Recordset& rs = core::Reejecutar(program_, "C_Localidad");
        // Sub-locality 0 keeps the parts of a locality out of the count, so a postal code that a
        // locality shares with its own parts still gives one row.
        rs.SetFilter("CodPostal = ? and CodSubLoc = 0", {Valor_Numerico(codigo)});
        if (rs.RecordCount() == 1) {
            const std::string antes = DCbo_Localidades.Text();
            DCbo_Localidades.SetBoundText(rs.Fields("CodLoc").AsText());
            if (DCbo_Localidades.Text() == antes) {
                // Already shown: the list raises no change, yet its codes are set again.
                Localidad_Cambiada();
            }
        } else {
            program_.Host().MsgBox(kCodigoPostalFueraDeOrvel, forms::MsgBoxStyle::Critical,
                                   "Error");
        }
    }
    // Cleared last, because choosing the locality above writes the postal code again and that
    // change sets the flag.
    codigoPostalModificado_ = false;
}

// Copies the chosen street's name and code, but only in the capital and only for an identified
// street; "NO IDENTIFICADA" leaves the street box as typed. Outside the capital the address is
// merely composed again from the street already there, unless calleSoloEnMarvento stops the rule
// first.
void Bloque_Domicilio::Calle_Cambiada() {
    if (opciones_.calleSoloEnMarvento && !En_Marvento()) {
        return;
    }
    if (En_Marvento() && DCbo_Calles.Text() != kCalleNoIdentificada) {
        TxtCalle.SetText(DCbo_Calles.Text());
        const std::string codigo = DCbo_Calles.BoundText();
        txtcodcalle.SetText(codigo.empty() ? "0" : codigo);
    }
    Componer_Direccion();
}

// Follows the street rule, without its option. The neighbourhood is not part of the composed text,
// so composing here refreshes the address from street and number and replaces a text put there by
// other means.
void Bloque_Domicilio::Barrio_Cambiado() {
    if (En_Marvento() && DCbo_Barrios.Text() != kBarrioNoIdentificado) {
        txtNombreBarrio.SetText(DCbo_Barrios.Text());
        const std::string codigo = DCbo_Barrios.BoundText();
        TxtCODBARRIO.SetText(codigo.empty() ? "0" : codigo);
    }
    Componer_Direccion();
}

void Bloque_Domicilio::Copiar_De(const Bloque_Domicilio& origen) {
    Chk_Provincia.SetValue(origen.Chk_Provincia.Value());
    // The locality goes before the postal code because its change rule writes the locality's own
    // postal code, which the source's code must then replace.
    DCbo_Localidades.SetText(origen.DCbo_Localidades.Text());
    txtCodPostal.SetText(origen.txtCodPostal.Text());
    // Set by hand, so that leaving this block's postal code box runs the check even when the
    // copied text equalled the old one and raised no change.
    codigoPostalModificado_ = true;
    txtCodPosNuevo.SetText(origen.txtCodPosNuevo.Text());
    DCbo_Calles.SetText(origen.DCbo_Calles.Text());
    // The typed names follow their lists, whose rules write into the same boxes; in the other
    // order a name typed by hand in the source would be lost.
    TxtCalle.SetText(origen.TxtCalle.Text());
    txtNroCalle.SetText(origen.txtNroCalle.Text());
    DCbo_Barrios.SetText(origen.DCbo_Barrios.Text());
    txtNombreBarrio.SetText(origen.txtNombreBarrio.Text());
    txtDireccion.SetText(origen.txtDireccion.Text());
    txtPiso.SetText(origen.txtPiso.Text());
    txtDpto.SetText(origen.txtDpto.Text());
    // The locality codes are copied after the list has derived its own. Street and neighbourhood
    // codes are not copied here: they arrive through their lists' rules.
    TxtCodLoc.SetText(origen.TxtCodLoc.Text());
    txtCodSubLoc.SetText(origen.txtCodSubLoc.Text());
    Componer_Direccion();
}

void Cargar_Domicilio_Postal(const forms::CheckBox& casilla, const Bloque_Domicilio& fiscal,
                             Bloque_Domicilio& postal, bool domicilioPostalCargado) {
    if (domicilioPostalCargado) {
        return;
    }
    // Each tick copies the fiscal address afresh, replacing edits made to the postal block since
    // the last one.
    if (casilla.Checked()) {
        postal.fra_domicilio.SetVisible(true);
        postal.fra_domicilio.SetEnabled(true);
        postal.Copiar_De(fiscal);
    } else {
        postal.fra_domicilio.SetVisible(false);
    }
}

} // namespace registry
