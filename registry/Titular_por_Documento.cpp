/*
 * Keeps a document type, its number and an owner's name in step across four boxes. The list's
 * bound code is the shared state: choosing a type copies its code to the code box, leaving the
 * code box moves the list, and the number check reads the type from the list alone. So the code
 * box has to be settled before the number is checked. A number then passes the CUIT check, where
 * its type calls for one, before the name is looked up.
 */
#include "registry/Titular_por_Documento.h"

#include "core/Listas.h"
#include "core/Program.h"
#include "core/Validaciones.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

#include <string>

namespace registry {

Titular_por_Documento::Titular_por_Documento(core::Program& program, Parametros_Titular parametros)
    : program_(program), p_(parametros) {
    core::Ligar_Lista(p_.tipos,
                      core::Filas_de_Comando(program_, "C_Documentos", {"CodDoc", "NombreL"}),
                      "NombreL", "CodDoc");
    // The handlers capture this, so the object must live as long as the boxes can raise events.
    p_.tipos.Click = [this] { Tipo_Elegido(); };
    p_.codigo.LostFocus = [this] { Codigo_Abandonado(); };
    // The result is dropped here; it serves callers that run the check themselves.
    p_.numero.LostFocus = [this] { Numero_Abandonado(); };
}

void Titular_por_Documento::Disponer(
    const std::function<void(const char* texto, int fila, int columna)>& rotulo) {
    rotulo("Tipo de Documento:", 0, 0);
    p_.tipos.Place(0, 1).SetWidthChars(26);
    rotulo("o código:", 0, 2);
    p_.codigo.SetMaxLength(2);
    p_.codigo.Place(0, 3).SetWidthChars(4);
    rotulo("Nro de Documento / CUIT:", 1, 0);
    p_.numero.SetMaxLength(9);
    p_.numero.Place(1, 1).SetWidthChars(11);
    rotulo("Nombre y Apellido:", 2, 0);
    p_.nombre.SetMaxLength(40);
    p_.nombre.Place(2, 1, 1, 3).SetWidthChars(40);
}

void Titular_por_Documento::Tipo_Elegido() {
    const std::string codigo = p_.tipos.BoundText();
    // With nothing selected, the code already typed stays.
    if (!codigo.empty()) {
        p_.codigo.SetText(codigo);
    }
    Mostrar_Sin_Condominos();
}

void Titular_por_Documento::Codigo_Abandonado() {
    // The list holds the codes as plain numbers: "020" is type 20.
    const std::optional<std::int64_t> valor = Leer_Entero(p_.codigo.Text());
    p_.tipos.SetBoundText(valor ? std::to_string(*valor) : std::string());
    if (!p_.tipos.MatchedWithList()) {
        forms::Host& host = program_.Host();
        switch (p_.invalido) {
        case Tipo_Invalido::Poner_24:
            host.MsgBox(kTipoInvalido24, forms::MsgBoxStyle::Critical, "Error");
            // Box and list are both set, so that a later number check, which reads the list, also
            // works with 24.
            p_.codigo.SetText("24");
            p_.tipos.SetBoundText("24");
            break;
        case Tipo_Invalido::Avisar:
            host.MsgBox(kTipoInvalido, forms::MsgBoxStyle::Critical, "Error");
            break;
        case Tipo_Invalido::Vaciar:
            host.MsgBox(kCodigoDocumentoIncorrecto, forms::MsgBoxStyle::Critical);
            p_.codigo.SetText("");
            break;
        }
    }
    Mostrar_Sin_Condominos();
}

void Titular_por_Documento::Mostrar_Sin_Condominos() {
    if (p_.sinCondominos != nullptr) {
        // Tests the first character of the text: "33" shows the check box, "20" or an empty box
        // hides it.
        p_.sinCondominos->SetVisible(basic::Left(p_.codigo.Text(), 1) == "3");
    }
}

std::string Titular_por_Documento::Armar_CUIT(std::string_view codigo, std::string_view numero) {
    // Cutting to nine first keeps 9 - largo from going below zero. Code "20" with number "1234567"
    // gives "20" + "00" + "1234567" = "20001234567".
    const std::string nueve = basic::Left(numero, 9);
    const auto largo = static_cast<std::size_t>(basic::Len(nueve));
    return std::string(codigo) + std::string(9 - largo, '0') + nueve;
}

bool Titular_por_Documento::CUIT_Valido(const std::string& cuit) {
    bool valido = false;
    switch (p_.control) {
    case Control_CUIT::Validar:
        // Returns at once, past the shared message below, so the user does not get a second
        // refusal.
        return core::Validar_CUIT(program_, cuit);
    case Control_CUIT::Validar_y_Avisar:
        valido = core::Validar_CUIT(program_, cuit);
        break;
    case Control_CUIT::Verificar_y_Avisar:
        valido = core::Verificar_CUIT(program_, cuit);
        break;
    }
    if (!valido) {
        program_.Host().MsgBox(kCuitIncorrecto, forms::MsgBoxStyle::Critical, "ERROR");
    }
    return valido;
}

bool Titular_por_Documento::Numero_Abandonado() {
    const std::string codigo = p_.tipos.BoundText();
    // Without a type there is nothing to check or look up, and the number counts as accepted.
    if (codigo.empty()) {
        return true;
    }
    const std::string numero = basic::Trim(p_.numero.Text());
    const std::optional<std::int64_t> tipo = Leer_Entero(codigo);
    // An empty number is never checked, so the user can leave the box blank. A refused CUIT
    // returns before the lookup and leaves the name as it was.
    if (tipo && p_.tiposCuit.count(static_cast<int>(*tipo)) != 0 && !numero.empty() &&
        !CUIT_Valido(Armar_CUIT(codigo, numero))) {
        p_.numero.SetFocus();
        return false;
    }
    if (!numero.empty() && p_.recuperarNombre) {
        Recuperar_Nombre(codigo, numero);
    }
    return true;
}

void Titular_por_Documento::Recuperar_Nombre(const std::string& codigo, const std::string& numero) {
    // Compared as numbers; a number that is not one (pasted text) belongs to no owner.
    const std::optional<std::int64_t> cod = Leer_Entero(codigo);
    const std::optional<std::int64_t> nro = Leer_Entero(numero);
    if (!cod || !nro) {
        return;
    }
    data::Recordset& rs = core::Reejecutar(program_, "C_Contrib");
    rs.SetFilter("CodDoc = ? and NroDoc = ?", {data::Value(static_cast<long long>(*cod)),
                                               data::Value(static_cast<long long>(*nro))});
    if (!rs.Eof()) {
        program_.Host().MsgBox(std::string(kContribuyenteRegistrado) + "\r\n" + kSeRecuperaraNombre,
                               forms::MsgBoxStyle::Critical, "Contribuyente");
        // Replaces whatever name was typed; when no owner matches, the box is not touched.
        p_.nombre.SetText(rs.Fields("nombre").AsText());
    }
    // The recordset is held by reference and outlives this call, so the filter must not stay on
    // it.
    rs.SetFilter("");
}

} // namespace registry
