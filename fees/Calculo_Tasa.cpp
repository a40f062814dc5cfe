/*
 * Works out the registration fee from the typed amounts, or says which field is wrong, and reads
 * model years. Calcular_Tasa checks its input in a fixed order and stops at the first rejection,
 * so that order decides which message the clerk sees.
 */
#include "fees/Calculo_Tasa.h"

#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "stamps/Sellos.h"

#include <charconv>

namespace fees {

namespace {

using basic::Currency;

bool Modo_Exige_Factura(const std::string& modo) {
    return modo.empty() || modo == "P" || modo == "T" || modo == "R";
}

// Mode "P" demands the invoice amount but not the valuation.
bool Modo_Exige_Tasacion(const std::string& modo) {
    return modo.empty() || modo == "T" || modo == "R";
}

Rechazo_Tasa Factura_Incorrecta() {
    return {"El Monto de la Factura es incorrecto", "Error", Campo_Tasa::Pactado};
}

Rechazo_Tasa Tasacion_Incorrecta() {
    return {"El Monto de Tasación es incorrecto", "Error", Campo_Tasa::Tasacion};
}

} // namespace

// Zero stays zero; other amounts below 2 are raised to 2, so 1.50 becomes 2.
Currency Imp_minimo(Currency vImp) {
    if (vImp == Currency()) {
        return vImp;
    }
    return vImp < Currency(2) ? Currency(2) : vImp;
}

std::variant<Resultado_Tasa, Rechazo_Tasa> Calcular_Tasa(const Datos_Tasa& d) {
    Resultado_Tasa r;
    const std::optional<Currency> pactado = stamps::Leer_Monto(d.pactado);
    if (Modo_Exige_Factura(d.tipo.modo) && (!pactado || *pactado <= Currency())) {
        return Factura_Incorrecta();
    }
    std::optional<Currency> tasacion = stamps::Leer_Monto(d.tasacion);
    // Without make and model the typed valuation is ignored and counts as 0, which leaves the
    // invoice amount as the base; the flag reports this to the caller.
    if (!d.conMarcaModelo) {
        r.tasacionACero = true;
        tasacion = Currency();
    } else if (Modo_Exige_Tasacion(d.tipo.modo) && !tasacion) {
        return Tasacion_Incorrecta();
    }
    float factor = 100;
    if (!basic::Trim(d.exento).empty()) {
        const std::optional<double> exento = stamps::Leer_Numero(d.exento);
        if (!exento) {
            return Rechazo_Tasa{"Debe ingresar un porcentaje válido", "", Campo_Tasa::Exento};
        }
        // The percentage left to pay: an exemption of 25 gives 75.
        factor = static_cast<float>(100 - *exento);
    }
    // Only the days are compared, so a grant dated today passes whatever its hour.
    if (d.fechaOtorgamiento.DatePart() > d.hoy.DatePart()) {
        return Rechazo_Tasa{"La fecha del otorgamiento es posdatada ", "error",
                            Campo_Tasa::Fecha_Otorgamiento};
    }
    // Whatever the mode, both amounts must read before either can be the base.
    if (!pactado) {
        return Factura_Incorrecta();
    }
    if (!tasacion) {
        return Tasacion_Incorrecta();
    }
    if (d.tipo.clase != "A") {
        return Rechazo_Tasa{"No se puede calcular la tasa de este tipo de acto", "Error",
                            Campo_Tasa::Ninguno};
    }
    // The larger amount is the base: 12000 against 10000 at a rate of 1.5 gives 180.
    const Currency base = *tasacion >= *pactado ? *tasacion : *pactado;
    const Currency tasa =
        Currency::FromDouble(base.ToDouble() * static_cast<double>(d.tipo.alicuota) / 100);
    const Currency minimo = Imp_minimo(tasa);
    // The exemption applies after the minimum, so the total can fall below 2: a fee of 1.20
    // becomes 2 and, half exempt, 1.
    r.total = Currency::FromDouble(minimo.ToDouble() * static_cast<double>(factor) / 100);
    return r;
}

// 5 gives 2005, 19 gives 2019, 20 gives 1920 and 98 gives 1998; an empty text gives 2000, and
// "98x" or a negative number gives nothing. From 100 up the number is kept, so 150 is left for
// Anio_Modelo_Valido to refuse.
std::optional<int> Ampliar_Anio_Modelo(const std::string& texto) {
    const std::string limpio = basic::Trim(texto);
    if (limpio.empty()) {
        return 2000;
    }
    int anio = 0;
    const char* fin = limpio.data() + limpio.size();
    const auto [resto, error] = std::from_chars(limpio.data(), fin, anio);
    if (error != std::errc() || resto != fin || anio < 0) {
        return std::nullopt;
    }
    if (anio < 20) {
        return anio + 2000;
    }
    if (anio < 100) {
        return anio + 1900;
    }
    return anio;
}

bool Anio_Modelo_Valido(int anio, int anioActual) {
    return anio >= 1900 && anio <= anioActual;
}

} // namespace fees
