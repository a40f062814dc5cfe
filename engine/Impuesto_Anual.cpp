/*
 * Works out a vehicle's annual tax in stages, and the first one that settles the matter ends the
 * work. Tax year and model year are turned into numbers and tested for exemption by age; a vehicle
 * still taxable is sent by the band functions, which only compare values, to one of two tables.
 * Both lookups go through one helper that reopens the table and filters it by the full key. The
 * amount found is then rounded to a whole number, and a failure at any stage ends as the same -1,
 * with the error flag raised and a message shown.
 */
#include "engine/Impuesto_Anual.h"

#include "engine/Comandos.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Errors.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

namespace {

// The failure mark of both lookups and of the final result. Generar_Cargos compares with the same
// -1, so the two places must change together.
const basic::Currency kFalla(-1);

// The whole number a variant argument holds; nothing when it is Null, empty or not a number
// (such a value matches no band and no row of the tables).
std::optional<long> Entero(const data::Value& valor) {
    if (valor.IsNull()) {
        return std::nullopt;
    }
    try {
        return valor.AsLong();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The last model year exempt in each tax year; no exemption up to 1993.
std::optional<long> Ultimo_Modelo_Exento(long anioImpuesto) {
    // Tested ahead of the switch because the default there would otherwise give these early years
    // the 1981 limit.
    if (anioImpuesto <= 1993) {
        return std::nullopt;
    }
    switch (anioImpuesto) {
    case 1994:
        return 1950;
    case 1995:
        return 1960;
    case 1996:
        return 1965;
    case 1997:
    case 1998:
        return 1969;
    case 1999:
        return 1974;
    case 2000:
    case 2001:
        return 1977;
    // Reached from 2002 on, with a limit that no longer moves: in tax year 2010 a 1981 model is
    // still exempt and a 1982 model is not.
    default:
        return 1981;
    }
}

// Which table is to be asked. Ninguna asks neither and ends in the refusal with its message.
enum class Consulta { Ninguna, Categoria, Valuacion };

// The threshold year itself belongs to the valuation side: with 1990, a 1989 model goes by
// category and a 1990 model by valuation.
Consulta Por_Modelo(long modAnio, long primerModeloValuado) {
    return modAnio < primerModeloValuado ? Consulta::Categoria : Consulta::Valuacion;
}

// Trucks of tax year 2000 go by valuation only for these subtypes (exact capital letters).
bool Subtipo_Valuado_2000(const data::Value& subTipo) {
    static const std::array<std::string, 8> kSubtipos{"M", "N", "S", "T", "V", "W", "X", "Y"};
    const std::string texto = subTipo.AsText();
    for (const std::string& s : kSubtipos) {
        if (texto == s) {
            return true;
        }
    }
    return false;
}

// Each test gives only the last year of its band and relies on the earlier ones having returned,
// so the years must stay in ascending order. In tax year 1997 the threshold is 1984: a 1983 model
// goes by category, a 1984 model by valuation.
Consulta Banda_Tipo_1(long anio, long modAnio) {
    if (anio <= 1993) {
        return Consulta::Categoria;
    }
    if (anio <= 1996) {
        return Por_Modelo(modAnio, 1980);
    }
    if (anio <= 1998) {
        return Por_Modelo(modAnio, 1984);
    }
    if (anio <= 2000) {
        return Por_Modelo(modAnio, 1986);
    }
    if (anio <= 2005) {
        return Por_Modelo(modAnio, 1990);
    }
    return Consulta::Ninguna;
}

Consulta Banda_Tipo_2(long anio, long modAnio, const data::Value& subTipo) {
    if (anio <= 1999) {
        return Consulta::Categoria;
    }
    // Model year and subtype must both qualify: a 1995 model of subtype "T" goes by valuation, but
    // a 1991 "T" or a 1995 "A" goes by category.
    if (anio == 2000) {
        if (modAnio < 1992) {
            return Consulta::Categoria;
        }
        return Subtipo_Valuado_2000(subTipo) ? Consulta::Valuacion : Consulta::Categoria;
    }
    if (anio <= 2005) {
        return Por_Modelo(modAnio, 1990);
    }
    return Consulta::Ninguna;
}

Consulta Banda_Tipo_3(long anio, long modAnio) {
    if (anio <= 2000) {
        return Consulta::Categoria;
    }
    if (anio <= 2005) {
        return Por_Modelo(modAnio, 1990);
    }
    return Consulta::Ninguna;
}

// Serves types 4 and above, and unlike the bands of types 1 to 3 it still gives a table after
// 2005.
Consulta Banda_Otros_Tipos(long tipo, long anio, long modAnio, const data::Value& categoria,
                           const data::Value& subCat) {
    if (anio <= 2005) {
        return Consulta::Categoria;
    }
    const std::optional<long> cat = Entero(categoria);
    // The subcategory is compared as text, so "00" does not count as "0". For tax year 2006, type
    // 4, category 3, subcategory "0" and model 1990 lead to valuation; changing any one of the
    // last four out of range leads back to category.
    const bool valuado =
        tipo == 4 && cat && *cat >= 1 && *cat <= 6 && subCat.AsText() == "0" && modAnio >= 1990;
    return valuado ? Consulta::Valuacion : Consulta::Categoria;
}

Consulta Banda(const data::Value& tipo, long anio, long modAnio, const data::Value& subTipo,
               const data::Value& categoria, const data::Value& subCat) {
    const std::optional<long> t = Entero(tipo);
    // Without this test a zero or negative type would fall into the default below and be charged
    // by category.
    if (!t || *t < 1) {
        return Consulta::Ninguna;
    }
    switch (*t) {
    case 1:
        return Banda_Tipo_1(anio, modAnio);
    case 2:
        return Banda_Tipo_2(anio, modAnio, subTipo);
    case 3:
        return Banda_Tipo_3(anio, modAnio);
    default:
        return Banda_Otros_Tipos(*t, anio, modAnio, categoria, subCat);
    }
}

// The annual tax is a 16-bit whole number: the amount rounded half to even, nothing when it
// does not fit.
std::optional<std::int16_t> A_Entero(basic::Currency importe) {
    try {
        // Halves go to the even neighbour, so 250.50 becomes 250 and 251.50 becomes 252. The limit
        // applies after rounding: 32767.50 would become 32768 and is refused.
        return basic::CInt(importe);
    } catch (const basic::OverflowError&) {
        return std::nullopt;
    }
}

void Avisar_Sin_Valuacion(core::Program& program, const data::Value& anioImpuesto,
                          const data::Value& modAnio) {
    // Generar_Cargos shows no message of its own when it receives -1, so this is the one the clerk
    // sees for a missing tax.
    program.Globales().Error_Generacion_Deuda = true;
    program.Host().MsgBox("No se pudo generar la deuda (No se encontró valuación para "
                          "añoImpuesto = " +
                              anioImpuesto.AsText() + " y Modelo Año = " + modAnio.AsText() +
                              ")\r\n Deberá Remitir a Rentas",
                          forms::MsgBoxStyle::Critical, "error");
}

// Reads the table afresh through its command and narrows it to the key; the first row found,
// or nothing.
data::Recordset* Buscar(core::Program& program, std::string_view comando, std::string_view filtro,
                        const std::vector<std::optional<long>>& claves,
                        std::vector<data::Value> extra = {}) {
    // Values are bound to the question marks by position, numeric keys first and extra ones after
    // them, so a filter must name its text columns last.
    std::vector<data::Value> valores;
    for (const std::optional<long>& clave : claves) {
        if (!clave) {
            return nullptr; // a key that is no number matches no row
        }
        valores.emplace_back(*clave);
    }
    for (data::Value& v : extra) {
        valores.push_back(std::move(v));
    }
    data::Recordset& rs = Reabrir(program, comando);
    rs.SetFilter(filtro, std::move(valores));
    // The count is tested only against zero, so several matching rows are accepted and the caller
    // reads the current one. The pointer refers to the shared recordset, not to a copy.
    return rs.RecordCount() == 0 ? nullptr : &rs;
}

} // namespace

bool Exento_por_Antiguedad(long anioImpuesto, long modAnio) {
    // The limit is inclusive: in tax year 1999 a 1974 model is exempt and a 1975 model is not. A
    // year without a limit exempts nobody.
    const std::optional<long> ultimo = Ultimo_Modelo_Exento(anioImpuesto);
    return ultimo && modAnio <= *ultimo;
}

basic::Currency Impuesto_por_Valuacion(core::Program& program, const data::Value& anioImpuesto,
                                       const data::Value& modAnio, const data::Value& tipo,
                                       const data::Value& /*subTipo*/,
                                       const data::Value& /*categoria*/,
                                       const data::Value& /*subCat*/, const data::Value& codMar,
                                       std::int16_t codMod) {
    data::Recordset* rs =
        Buscar(program, "C_VAlVehi2",
               "anioimpuesto = ? and Modanio = ? and Tipo = ? and Codmar = ? "
               "and codmod = ?",
               {Entero(anioImpuesto), Entero(modAnio), Entero(tipo), Entero(codMar), long{codMod}});
    if (!rs) {
        return kFalla;
    }
    const basic::Currency valuacion = rs->Fields("Importe").AsCurrency();
    const float alicuota = rs->Fields("Alicuota").AsSingle();
    // The rate is a percentage, hence the division: a valuation of 12,000 at 2.5 gives 300.
    return basic::Currency::FromDouble(valuacion.ToDouble() * static_cast<double>(alicuota) /
                                       100.0);
}

basic::Currency Impuesto_por_Categoria(core::Program& program, const data::Value& anioImpuesto,
                                       const data::Value& modAnio, const data::Value& tipo,
                                       const data::Value& /*subTipo*/, const data::Value& categoria,
                                       const data::Value& subCat, const data::Value& /*codMar*/,
                                       std::int16_t /*codMod*/) {
    // The category must be a number, whereas the subcategory goes in as text, so one that is a
    // letter can still match a row.
    data::Recordset* rs =
        Buscar(program, "C_VAlVehi1",
               "anioimpuesto = ? and Modanio = ? and tipo = ? and categoria = ? "
               "and subcat = ?",
               {Entero(anioImpuesto), Entero(modAnio), Entero(tipo), Entero(categoria)},
               {data::Value(subCat.AsText())});
    if (!rs) {
        return kFalla;
    }
    return rs->Fields("Importe").AsCurrency();
}

basic::Currency Calcular_Impuesto_Anual(core::Program& program, const data::Value& anioImpuesto,
                                        const data::Value& modAnio, const data::Value& tipo,
                                        const data::Value& subTipo, const data::Value& categoria,
                                        const data::Value& subCat, const data::Value& codMar,
                                        std::int16_t codMod) {
    const std::optional<long> anio = Entero(anioImpuesto);
    const std::optional<long> modelo = Entero(modAnio);
    // Exemption comes before the band, so an exempt vehicle needs no table row. A type 1 vehicle
    // of model 1980 gets 0 in tax year 2006, although that type has no band then.
    if (anio && modelo && Exento_por_Antiguedad(*anio, *modelo)) {
        return 0;
    }
    const Consulta consulta = anio && modelo
                                  ? Banda(tipo, *anio, *modelo, subTipo, categoria, subCat)
                                  : Consulta::Ninguna;
    // Starts as a failure, so Ninguna needs no branch of its own.
    basic::Currency importe = kFalla;
    if (consulta == Consulta::Valuacion) {
        importe = Impuesto_por_Valuacion(program, anioImpuesto, modAnio, tipo, subTipo, categoria,
                                         subCat, codMar, codMod);
    } else if (consulta == Consulta::Categoria) {
        importe = Impuesto_por_Categoria(program, anioImpuesto, modAnio, tipo, subTipo, categoria,
                                         subCat, codMar, codMod);
    }
    // A lookup's -1 stays -1; an amount beyond the 16-bit range is refused the same way, so no
    // instalment is ever written with a wrong amount.
    const std::optional<std::int16_t> entero = importe == kFalla ? std::nullopt : A_Entero(importe);
    // An amount of -1.20 is not the failure mark but rounds to it. Callers could not tell the two
    // apart, so it is refused here with the flag and the message as well.
    if (!entero || *entero == -1) {
        Avisar_Sin_Valuacion(program, anioImpuesto, modAnio);
        return kFalla;
    }
    return basic::Currency(*entero);
}

} // namespace engine
