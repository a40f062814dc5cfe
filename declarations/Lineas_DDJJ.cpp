/*
 * Turns detail rows one by one into printable lines, merging consecutive instalments as they
 * arrive. `Agregar` first lets `Unir` try the lines already written for the same plate and pass,
 * found through `porDominio_`, and otherwise appends a new one filled by the form's callback. The
 * range text in `cuotaAnio` is itself the state of a merge: `Extender_Rango` reads its digits back
 * to decide whether it can grow. Results therefore depend on the order in which rows are added.
 */
#include "declarations/Lineas_DDJJ.h"

#include "platform/basic/Format.h"
#include "platform/basic/Text.h"

namespace declarations {

namespace {

// A single character of the text as a number (the instalments have one digit); -1 when it is
// not a digit.
int Digito(const std::string& texto, std::size_t posicion) {
    if (posicion >= texto.size() || texto[posicion] < '0' || texto[posicion] > '9') {
        return -1;
    }
    return texto[posicion] - '0';
}

std::string Clave(const std::string& dominio, bool negativa) {
    // The plate is folded to upper case, so "abc123" and "ABC123" share lines; the pass letter
    // keeps collected and refused rows from ever joining.
    return basic::UCase(dominio) + (negativa ? "\nS" : "\nN");
}

basic::Currency Monto(data::Recordset& rs, const char* campo) {
    return rs[campo].IsNull() ? basic::Currency(0) : rs[campo].AsCurrency();
}

} // namespace

Renglon_Detalle Leer_Renglon(data::Recordset& rs) {
    Renglon_Detalle r;
    r.tipo = rs["Tipo_Deuda"].AsText();
    r.dominio = rs["Dominio"].AsText();
    r.anio = rs["anio"].IsNull() ? 0 : rs["anio"].AsLong();
    // Kept apart because `cuota` becomes 0 for a null, and the number alone could no longer tell a
    // missing instalment from 0.
    r.sinCuota = rs["Cuota"].IsNull();
    r.cuota = r.sinCuota ? 0 : rs["Cuota"].AsLong();
    r.importe = Monto(rs, "Importe");
    r.interesPlan = Monto(rs, "Interes_Plan_Cuotas");
    r.interesFuera = Monto(rs, "Interes_fuera_termino");
    r.comprobante = rs["NroComprobante"].AsText();
    r.cobrado = rs["Cobrado"].AsBool();
    return r;
}

std::string Texto_Importe(basic::Currency monto) {
    return basic::Format(monto, "#####0.00") + " ";
}

std::string Texto_Cuota_Anio(std::int32_t cuota, std::int32_t anio) {
    return std::to_string(cuota) + "/" + std::to_string(anio);
}

std::string Nro_Cert_Plan(const std::string& comprobante) {
    const std::string anio = comprobante.substr(0, 4);
    // The length test avoids `substr` throwing when the voucher has fewer than 4 characters.
    // "20050000001234" becomes "2005-0000001234".
    const std::string numero = comprobante.size() > 4 ? comprobante.substr(4, 10) : std::string();
    return anio + "-" + numero;
}

std::optional<std::string> Extender_Rango(const std::string& cuotaAnio, std::int32_t cuota,
                                          std::int32_t anio) {
    const std::string nueva = Texto_Cuota_Anio(cuota, anio);
    // The length tells the form of the text: "3/2005" has 6 characters, and "1/2005-3/2005" has
    // 13, with its last instalment's digit at position 7.
    if (cuotaAnio.size() == 6) {
        const int unica = Digito(cuotaAnio, 0);
        if (unica < 0) {
            return std::nullopt;
        }
        // "1/2005" with instalment 2 becomes "1/2005-2/2005". A repeated instalment matches
        // neither end and gives nothing, so it gets its own line.
        if (unica + 1 == cuota) {
            return cuotaAnio + "-" + nueva;
        }
        if (unica - 1 == cuota) {
            return nueva + "-" + cuotaAnio;
        }
    } else if (cuotaAnio.size() == 13) {
        const int primera = Digito(cuotaAnio, 0);
        const int ultima = Digito(cuotaAnio, 7);
        if (primera < 0 || ultima < 0) {
            return std::nullopt;
        }
        // Only the end moves: "1/2005-2/2005" with instalment 3 keeps its first six characters and
        // becomes "1/2005-3/2005".
        if (ultima + 1 == cuota) {
            return cuotaAnio.substr(0, 6) + "-" + nueva;
        }
        if (primera - 1 == cuota) {
            return nueva + "-" + cuotaAnio.substr(7, 6);
        }
    }
    return std::nullopt;
}

void Lineas_DDJJ::Agregar(const Renglon_Detalle& renglon, bool negativa) {
    // Only instalments may join; fines, certificates and plans each make a line. `Unir` has
    // already changed the line when it returns true.
    if (renglon.tipo == "D" && Unir(renglon, negativa)) {
        return;
    }
    Linea linea;
    linea.nro = static_cast<std::int32_t>(lineas_.size()) + 1;
    linea.negativa = negativa ? "S" : "N";
    linea.dominio = renglon.dominio;
    nueva_(renglon, negativa, linea);
    // The index is taken before `push_back`, when the size is still the new line's position.
    // Indices stay valid when the vector grows, unlike pointers to its lines.
    porDominio_[Clave(renglon.dominio, negativa)].push_back(lineas_.size());
    lineas_.push_back(std::move(linea));
}

bool Lineas_DDJJ::Unir(const Renglon_Detalle& renglon, bool negativa) {
    const auto candidatas = porDominio_.find(Clave(renglon.dominio, negativa));
    if (candidatas == porDominio_.end()) {
        return false;
    }
    const std::string anio = std::to_string(renglon.anio);
    for (const std::size_t indice : candidatas->second) {
        Linea& linea = lineas_[indice];
        // Passes over lines without an instalment and year, such as certificates. In "1/2005" the
        // year is the four characters from position 2.
        if (!linea.cuotaAnio || linea.cuotaAnio->size() < 6 ||
            linea.cuotaAnio->substr(2, 4) != anio) {
            continue;
        }
        const std::optional<std::string> rango =
            Extender_Rango(*linea.cuotaAnio, renglon.cuota, renglon.anio);
        if (!rango) {
            continue;
        }
        linea.cuotaAnio = *rango;
        // A collected line adds the whole sum of the row and rewrites its text from the new total:
        // 100,00 joined by 50,50 shows "150,50 ". A refused line gains no amount.
        if (!negativa) {
            linea.monto = linea.monto.value_or(basic::Currency(0)) + renglon.Suma();
            linea.recaudacion = Texto_Importe(*linea.monto);
        } else {
            linea.recaudacion = kNegativa;
        }
        return true;
    }
    return false;
}

} // namespace declarations
