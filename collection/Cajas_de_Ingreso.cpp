/*
 * Attaches entry rules to text boxes and reads whole numbers from them. Each rule pairs a typing
 * filter with a LostFocus handler that judges the finished text. Es_Numero is the shared test that
 * both the fine-number handler and Numero_de apply before converting.
 */
#include "collection/Cajas_de_Ingreso.h"

#include "core/Validaciones.h"
#include "engine/Multa.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "registry/Reglas_de_Ingreso.h"

namespace collection {

namespace {

constexpr int kUltimaMulta = 39;
// Nine digits reach 999999999 at most, which fits a 32-bit int, so std::stoi in Numero_de cannot
// overflow.
constexpr std::size_t kMaximoDigitos = 9;

} // namespace

void Regla_Dominio(forms::TextBox& caja, std::string mensaje, std::string titulo) {
    registry::Filtro_Mayusculas(caja);
    // The handler keeps a reference to the box, so the box must outlive it; both texts are moved
    // in.
    caja.LostFocus = [&caja, mensaje = std::move(mensaje), titulo = std::move(titulo)] {
        if (!caja.Text().empty() && core::Tipo_Dominio(caja.Text()) == 0) {
            caja.OwnerForm().MsgBox(mensaje, forms::MsgBoxStyle::Critical, titulo);
            caja.SetFocus();
        }
    };
}

bool Es_Numero(std::string_view texto) {
    const std::string digitos = basic::Trim(texto);
    return !digitos.empty() && digitos.size() <= kMaximoDigitos && core::Solo_Digitos(digitos);
}

std::optional<int> Numero_de(const forms::TextBox& caja, std::size_t cifras) {
    const std::string texto = basic::Trim(caja.Text());
    // Leading zeros count as digits: with cifras at 2, "07" gives 7 but "007" gives nothing.
    if (!Es_Numero(texto) || texto.size() > cifras) {
        return std::nullopt;
    }
    return std::stoi(texto);
}

void Regla_Nro_Multa(forms::TextBox& caja) {
    registry::Filtro_Solo_Digitos(caja);
    caja.LostFocus = [&caja] {
        if (!Es_Numero(caja.Text())) {
            return;
        }
        const double n = basic::Val(caja.Text());
        if (n < engine::kPrimeraMulta || n > kUltimaMulta) {
            caja.OwnerForm().MsgBox("El Nº de cuota es incorrecto, debe ser mayor o igual a 21",
                                    forms::MsgBoxStyle::Critical, "error");
            caja.SetFocus();
        }
    };
}

} // namespace collection
