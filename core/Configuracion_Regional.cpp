/*
 * Judges the regional setting by its results: a sample date and a zero are written in it and the
 * text is compared, so no locale names need to be known. The process version builds a locale from
 * the environment on each call and leaves the global one unchanged. The fixed version formats with
 * its own pattern, and both checks accept either through the interface.
 */
#include "core/Configuracion_Regional.h"

#include <clocale>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace core {

namespace {

// A locale of the process's environment for one category, released at the end of the scope.
class LocaleDelEntorno {
public:
    // The empty name reads the environment. A null result means that locale could not be made, and
    // "C" is tried instead.
    explicit LocaleDelEntorno(int mask) : locale_(::newlocale(mask, "", locale_t{})) {
        if (locale_ == locale_t{}) {
            locale_ = ::newlocale(mask, "C", locale_t{});
        }
    }
    ~LocaleDelEntorno() {
        if (locale_ != locale_t{}) {
            ::freelocale(locale_);
        }
    }
    // A copy would free the same locale twice.
    LocaleDelEntorno(const LocaleDelEntorno&) = delete;
    LocaleDelEntorno& operator=(const LocaleDelEntorno&) = delete;

    locale_t Get() const { return locale_; }

private:
    locale_t locale_;
};

std::string Escribir(const char* pattern, int anio, int mes, int dia, locale_t locale) {
    // `tm` counts years from 1900 and months from 0: 20/12/2000 becomes year 100, month 11.
    std::tm tm{};
    tm.tm_year = anio - 1900;
    tm.tm_mon = mes - 1;
    tm.tm_mday = dia;
    tm.tm_hour = 12;
    char buffer[128];
    const std::size_t length = locale != locale_t{}
                                   ? ::strftime_l(buffer, sizeof buffer, pattern, &tm, locale)
                                   : std::strftime(buffer, sizeof buffer, pattern, &tm);
    // A result too long for the buffer gives length 0, hence an empty string.
    return std::string(buffer, length);
}

} // namespace

std::string Configuracion_Regional_del_Proceso::Fecha_Corta(int anio, int mes, int dia) const {
    const LocaleDelEntorno locale(LC_TIME_MASK);
    if (locale.Get() == locale_t{}) {
        return Escribir("%m/%d/%y", anio, mes, dia, locale_t{});
    }
    const std::string pattern = ::nl_langinfo_l(D_FMT, locale.Get());
    return Escribir(pattern.c_str(), anio, mes, dia, locale.Get());
}

std::string Configuracion_Regional_del_Proceso::Separador_Decimal() const {
    const LocaleDelEntorno locale(LC_NUMERIC_MASK);
    if (locale.Get() == locale_t{}) {
        return ".";
    }
    return ::nl_langinfo_l(RADIXCHAR, locale.Get());
}

std::string Configuracion_Regional_Fija::Fecha_Corta(int anio, int mes, int dia) const {
    return Escribir(patron_.c_str(), anio, mes, dia, locale_t{});
}

bool Fecha_Dia_Mes_Anio(const Configuracion_Regional& regional) {
    // Day 20 cannot be a month, so a month-first setting shows "12/20/00" and fails.
    const std::string shown = regional.Fecha_Corta(2000, 12, 20);
    return shown == "20/12/00" || shown == "20/12/2000";
}

bool Coma_Decimal(const Configuracion_Regional& regional) {
    // A "," gives "0,00" and passes; an empty separator gives "000" and fails.
    const std::string fixed = "0" + regional.Separador_Decimal() + "00";
    return fixed.size() > 1 && fixed[1] == ',';
}

} // namespace core
