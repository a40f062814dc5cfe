/*
 * Ties the amount boxes to the registry's number reading, and turns stored amounts and dates into
 * what the screens use and back. Text from a box goes through registry::Leer_Importe or
 * Leer_Entero; a loaded amount goes from null to zero, then to the cent, then to the "#####0.00"
 * format.
 */
#include "collection/Reglas_de_Cobro.h"

#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/forms/Text.h"
#include "registry/Reglas_de_Ingreso.h"

namespace collection {

std::optional<basic::Currency> Monto_de(const forms::TextBox& caja, bool admiteNegativo) {
    return registry::Leer_Importe(caja.Text(), admiteNegativo);
}

bool En_Blanco(const forms::TextBox& caja) {
    return basic::Trim(caja.Text()).empty();
}

std::optional<std::int64_t> Entero(const forms::TextBox& caja) {
    return registry::Leer_Entero(caja.Text());
}

void Regla_Monto(forms::Form& form, forms::TextBox& caja, bool admiteNegativo) {
    // The handler keeps references to the form and the box, so both must still exist whenever the
    // box loses the focus.
    caja.LostFocus = [&form, &caja, admiteNegativo] {
        if (En_Blanco(caja)) {
            return;
        }
        const std::optional<basic::Currency> monto = Monto_de(caja, admiteNegativo);
        if (!monto) {
            form.MsgBox(kMontoInvalido, forms::MsgBoxStyle::Critical, "Error");
            registry::Volver_a_la_Caja(caja);
            return;
        }
        // Reached only with a valid amount; a refused text stays in the box as typed.
        caja.SetText(basic::Format(*monto, "#####0.00"));
    };
}

void Seleccionar_al_Entrar(forms::TextBox& caja) {
    caja.GotFocus = [&caja] {
        caja.SetSelStart(0);
        caja.SetSelLength(forms::CharCount(caja.Text()));
    };
}

std::string Texto_Monto(const data::Field& campo) {
    return basic::Format(Monto_al_Centavo(campo), "#####0.00");
}

basic::Currency Monto_Guardado(const data::Field& campo) {
    return campo.IsNull() ? basic::Currency(0) : campo.AsCurrency();
}

basic::Currency Monto_al_Centavo(const data::Field& campo) {
    // Null becomes 0 before rounding. Half to even means 10,125 gives 10,12 and 10,135 gives
    // 10,14.
    return basic::RoundToCent(Monto_Guardado(campo));
}

std::optional<basic::Date> Fecha_Guardada(const data::Value& valor) {
    if (valor.IsNull()) {
        return std::nullopt;
    }
    return valor.AsDate();
}

data::Value Fecha_o_Vacia(const std::optional<basic::Date>& fecha) {
    return fecha ? data::Value(*fecha) : data::Value::Null();
}

} // namespace collection
