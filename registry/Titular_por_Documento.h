#pragma once
// The owner lookup by document: a screen's block of document type (a code box and a list of
// type names that returns the code), document number and name. Choosing a type writes its code;
// leaving the code box selects its type (with the screen's reaction to a code that is not
// listed); leaving the number box checks a CUIT where the type is one and, when the document is
// in the owner register, recovers the owner's name.
//
//   Titular_por_Documento titular_{program, {TxtCoddoc, Dcbo_Documentos, txtNroDoc, txtNombre,
//                                   Tipo_Invalido::Poner_24, {20, 23, 27, 30, 33, 34},
//                                   Control_CUIT::Validar, &Chk_Sin_Condominos}};
//
// The list is filled from `C_Documentos` (types 20 to 39, by long name) when the object is made.
// The three leave checks can also be run by the screen after it fills the boxes itself.

#include "platform/forms/Forms.h"

#include <functional>
#include <set>

namespace core {
class Program;
}

namespace registry {

inline constexpr const char* kTipoInvalido24 =
    "el Tipo de Documento ingresado es invalido, se le colocará 24";
inline constexpr const char* kTipoInvalido = "el Tipo de Documento ingresado es invalido";
inline constexpr const char* kCodigoDocumentoIncorrecto =
    "El código de documento ingresado es incorrecto";
inline constexpr const char* kCuitIncorrecto =
    "Usted eligió como tipo de documento un C.U.I.T., pero el que ha ingresado es incorrecto";
inline constexpr const char* kContribuyenteRegistrado =
    "El contribuyente ingresado ya se encuentra registrado";
inline constexpr const char* kSeRecuperaraNombre = " Se recuperará el Nombre";

// What a type code that is not listed does.
enum class Tipo_Invalido {
    Poner_24, // the vehicle screen: message, and the type becomes 24
    Avisar,   // message, the code kept as typed
    Vaciar,   // the co-owner editor: message, the code box emptied
};

// How a CUIT is checked.
enum class Control_CUIT {
    Validar,            // core::Validar_CUIT, which shows its own refusal
    Validar_y_Avisar,   // core::Validar_CUIT, then the screen's refusal kCuitIncorrecto
    Verificar_y_Avisar, // core::Verificar_CUIT, then kCuitIncorrecto
};

struct Parametros_Titular {
    forms::TextBox& codigo;
    forms::DataCombo& tipos;
    forms::TextBox& numero;
    forms::TextBox& nombre;
    Tipo_Invalido invalido = Tipo_Invalido::Avisar;
    std::set<int> tiposCuit{};
    Control_CUIT control = Control_CUIT::Validar;
    // Shown only while the type code begins with "3"; none on most screens.
    forms::CheckBox* sinCondominos = nullptr;
    // Whether leaving the number box looks up a registered owner's name: a screen that searches
    // with its own button, or has no name box (its `nombre` is then never written), turns it off.
    bool recuperarNombre = true;
};

class Titular_por_Documento {
public:
    Titular_por_Documento(core::Program& program, Parametros_Titular parametros);
    Titular_por_Documento(const Titular_por_Documento&) = delete;
    Titular_por_Documento& operator=(const Titular_por_Documento&) = delete;

    // A type chosen in the list: its code into the code box.
    void Tipo_Elegido();
    // The code box left: the list follows it, or the screen's reaction to an unlisted code.
    void Codigo_Abandonado();
    // The number box left: the CUIT check, then the name of a registered owner. False when the
    // CUIT was refused (the focus is back in the number box).
    bool Numero_Abandonado();

    // Lays the block out as the vehicle screen and the co-owner editor show it: the type list and
    // the code box on the first row, the number on the second, the name across the third.
    // `rotulo` places a caption (text, row, column) in the block's frame.
    void Disponer(const std::function<void(const char* texto, int fila, int columna)>& rotulo);

    // The CUIT of a type code and a number: the code and the number's first nine characters
    // padded on the left with zeros to nine.
    static std::string Armar_CUIT(std::string_view codigo, std::string_view numero);

private:
    void Mostrar_Sin_Condominos();
    bool CUIT_Valido(const std::string& cuit);
    void Recuperar_Nombre(const std::string& codigo, const std::string& numero);

    core::Program& program_;
    Parametros_Titular p_;
};

} // namespace registry
