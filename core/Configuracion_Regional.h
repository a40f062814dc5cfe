#pragma once
// The regional setting of the workstation, as the splash checks it: the office's program needs
// dates shown day/month/year with "/" and numbers with a decimal comma. On Linux the setting is
// the process locale (LC_TIME and LC_NUMERIC, taken from the environment as the desktop sets
// them). The program's own formatting does not depend on it: it always writes day/month/year and
// the decimal comma; the check only keeps a workstation set otherwise from being used.
//
// Behind this small interface so that tests can play any setting without installing locales.

#include <string>

namespace core {

class Configuracion_Regional {
public:
    virtual ~Configuracion_Regional() = default;
    // A date written in the setting's short date form ("20/12/00" for day/month/year with a
    // two-digit year).
    virtual std::string Fecha_Corta(int anio, int mes, int dia) const = 0;
    // The decimal separator of numbers ("," or ".").
    virtual std::string Separador_Decimal() const = 0;
};

// The process locale. A locale named in the environment but not installed counts as the
// system's default ("C": month/day/year and a decimal point).
class Configuracion_Regional_del_Proceso final : public Configuracion_Regional {
public:
    std::string Fecha_Corta(int anio, int mes, int dia) const override;
    std::string Separador_Decimal() const override;
};

// A setting given by hand: the short date pattern in strftime's letters ("%d/%m/%y") and the
// decimal separator.
class Configuracion_Regional_Fija final : public Configuracion_Regional {
public:
    Configuracion_Regional_Fija(std::string patronFechaCorta, std::string separadorDecimal)
        : patron_(std::move(patronFechaCorta)), separador_(std::move(separadorDecimal)) {}
    std::string Fecha_Corta(int anio, int mes, int dia) const override;
    std::string Separador_Decimal() const override { return separador_; }

private:
    std::string patron_;
    std::string separador_;
};

// The two checks of the splash.
// Dates: 20/12/2000 in the short date form reads "20/12/00" or "20/12/2000".
bool Fecha_Dia_Mes_Anio(const Configuracion_Regional& regional);
// Numbers: zero in the fixed form ("0,00") has a comma as its second character.
bool Coma_Decimal(const Configuracion_Regional& regional);

} // namespace core
