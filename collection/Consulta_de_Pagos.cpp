#include "collection/Consulta_de_Pagos.h"

#include "collection/Comprobantes.h"
#include "collection/Reglas_de_Cobro.h"
#include "core/Reloj.h"
#include "engine/Intereses.h"
#include "engine/Transaccion.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

namespace collection {

namespace {

using Modo = Consulta_Pagos::Modo;
using Comprobante = Consulta_Pagos::Comprobante;

// 1 January 1900 stands for "no date" in the office's rows.
const basic::Date kSinFecha = basic::DateSerial(1900, 1, 1);

// A stored date; nothing when empty or when it is the "no date" mark.
std::optional<basic::Date> Fecha(const data::Field& campo) {
    const std::optional<basic::Date> fecha = Fecha_Guardada(campo.Get());
    if (fecha && *fecha == kSinFecha) {
        return std::nullopt;
    }
    return fecha;
}

std::int16_t Entero16(const data::Field& campo) {
    return campo.IsNull() ? std::int16_t{0} : campo.AsInteger();
}

std::int32_t Entero32(const data::Field& campo) {
    return campo.IsNull() ? 0 : campo.AsLong();
}

bool Verdadero(const data::Field& campo) {
    return !campo.IsNull() && campo.AsBool();
}

// A whole number read from the digits of a text ("045" is 45; nothing readable, or a number
// too large for a voucher, is 0).
std::int32_t Numero_de_Texto(const std::string& texto) {
    const double valor = basic::Val(texto);
    if (valor < 0 || valor > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(valor);
}

// The voucher, year and instalment of a payment, declared row or answer, by its kind: an
// instalment or fine by its own year and number, a certificate by its number alone, a plan
// cancellation by the year (first four characters of the voucher) and number (the rest).
void Numeros_por_Tipo(Fila_Consulta& fila, const std::string& comprobante, std::int16_t anio,
                      std::int16_t cuota) {
    if (fila.Tipo == "C") {
        fila.NroComprobante = Numero_de_Texto(comprobante);
        fila.Anio = 0;
        fila.Cuota = 0;
    } else if (fila.Tipo == "P") {
        // The voucher's digits as a whole number ("0200445" is 200445).
        const std::string digitos = std::to_string(Numero_de_Texto(comprobante));
        fila.Anio = static_cast<std::int16_t>(Numero_de_Texto(digitos.substr(0, 4)));
        fila.NroComprobante = digitos.size() > 4 ? Numero_de_Texto(digitos.substr(4)) : 0;
        fila.Cuota = cuota;
    } else {
        fila.NroComprobante = cuota;
        fila.Anio = anio;
        fila.Cuota = cuota;
    }
}

// Walks the rows of the recordset from the first, adding one row each.
void Recorrer(data::Recordset& rs, std::vector<Fila_Consulta>& filas,
              const std::function<Fila_Consulta(data::Recordset&)>& fila) {
    for (; !rs.Eof(); rs.MoveNext()) {
        filas.push_back(fila(rs));
    }
}

// The late-payment interest of an owed instalment up to the interest date of its printed
// receipt, or up to its due date (none) when no receipt was printed; at the cent, as the receipt
// prints it.
basic::Currency Interes_de_Deuda(core::Program& program, const Fila_Consulta& fila) {
    if (!fila.FechaVto1) {
        return basic::Currency(0);
    }
    const basic::Date vto = *fila.FechaVto1;
    const basic::Date fecha = fila.FechaPago.value_or(vto);
    if (fecha <= vto) {
        return basic::Currency(0);
    }
    return basic::RoundToCent(engine::Intereses_a_Cobrar(
        program, vto, fecha, fila.Importe, engine::Modelo_Anio_Dominio(program, fila.Dominio)));
}

// Owed instalments (1) and fines (2): of the week's generation, or of the plate.
void Filtrar_Deuda(data::Recordset& rs, const Consulta_Pagos& c) {
    if (c.modo == Modo::Periodo) {
        rs.SetFilter("Fecha_Generacion >= ? and Fecha_Generacion <= ?",
                     {data::Value(c.semana->Fecha_Desde), data::Value(c.semana->Fecha_Hasta)});
    } else {
        rs.SetFilter("Dominio = ?", {data::Value(c.dominio)});
    }
}

void Cuotas_Adeudadas(core::Program& program, const Consulta_Pagos& c,
                      std::vector<Fila_Consulta>& filas) {
    data::Recordset& rs = core::Reejecutar(program, "C_Deuda");
    Filtrar_Deuda(rs, c);
    Recorrer(rs, filas, [&program](data::Recordset& r) {
        Fila_Consulta f;
        f.Dominio = r.Fields("Dominio").AsText();
        f.Tipo = "D";
        f.Anio = Entero16(r.Fields("Anio"));
        f.Cuota = Entero16(r.Fields("Cuota"));
        f.NroComprobante = f.Cuota;
        f.Ubicacion = "D";
        f.Pagado = "N";
        f.FechaVto1 = Fecha(r.Fields("FechaVto1"));
        f.FechaPago = Fecha(r.Fields("FechaPago"));
        f.FechaVto2 = Fecha(r.Fields("FechaVto2"));
        f.Importe = Monto_Guardado(r.Fields("Importe"));
        f.Interes_Fuera_Termino = Interes_de_Deuda(program, f);
        return f;
    });
}

void Multas_Adeudadas(core::Program& program, const Consulta_Pagos& c,
                      std::vector<Fila_Consulta>& filas) {
    data::Recordset& rs = core::Reejecutar(program, "C_Deuda_Multa");
    Filtrar_Deuda(rs, c);
    Recorrer(rs, filas, [](data::Recordset& r) {
        Fila_Consulta f;
        f.Dominio = r.Fields("Dominio").AsText();
        f.Tipo = "M";
        f.Anio = Entero16(r.Fields("Anio"));
        f.Cuota = Entero16(r.Fields("Cuota"));
        f.NroComprobante = f.Cuota;
        f.Ubicacion = "D";
        f.Pagado = "N";
        f.Importe = Monto_Guardado(r.Fields("Importe"));
        return f;
    });
}

// Certificates held (3): all of them, the plate's, or the one of that number.
void Certificados(core::Program& program, const Consulta_Pagos& c,
                  std::vector<Fila_Consulta>& filas) {
    if (c.modo == Modo::Comprobante && c.comprobante != Comprobante::Certificado) {
        return;
    }
    data::Recordset& rs = core::Reejecutar(program, "C_Certificados");
    if (c.modo == Modo::Dominio) {
        rs.SetFilter("Dominio = ?", {data::Value(c.dominio)});
    } else if (c.modo == Modo::Comprobante) {
        rs.SetFilter("Nro_Certificado = ?", {data::Value(c.numero)});
    }
    Recorrer(rs, filas, [](data::Recordset& r) {
        Fila_Consulta f;
        f.Dominio = r.Fields("Dominio").AsText();
        f.Tipo = "C";
        f.NroComprobante = Entero32(r.Fields("Nro_Certificado"));
        f.Ubicacion = "C";
        f.Importe = Monto_Guardado(r.Fields("Impuesto"));
        f.Pagado = f.Importe == basic::Currency(0) ? "-" : "N";
        f.FechaVto1 = Fecha(r.Fields("Fecha_vto"));
        f.Interes_Fuera_Termino = Monto_Guardado(r.Fields("interes"));
        return f;
    });
}

bool Semana_Contiene_Hoy(core::Program& program, const Consulta_Pagos& c) {
    const basic::Date hoy = core::Fecha_Hoy(program);
    return c.semana && c.semana->Fecha_Desde <= hoy && c.semana->Fecha_Hasta >= hoy;
}

// Plan cancellations held (4): all of them while the week chosen holds today, the plate's
// whatever week is chosen, or the one of that resolution.
void Cancelaciones_de_Planes(core::Program& program, const Consulta_Pagos& c,
                             std::vector<Fila_Consulta>& filas) {
    if (c.modo == Modo::Comprobante && c.comprobante != Comprobante::Cancelacion_Plan) {
        return;
    }
    if (c.modo == Modo::Periodo && !Semana_Contiene_Hoy(program, c)) {
        return;
    }
    data::Recordset& rs = core::Reejecutar(program, "C_Can_planes");
    if (c.modo == Modo::Dominio) {
        rs.SetFilter("Dominio = ?", {data::Value(c.dominio)});
    } else if (c.modo == Modo::Comprobante) {
        rs.SetFilter("Resolnro = ? and Resolanio = ?",
                     {data::Value(c.numero), data::Value(c.anio)});
    }
    Recorrer(rs, filas, [](data::Recordset& r) {
        Fila_Consulta f;
        f.Dominio = r.Fields("Dominio").AsText();
        f.Tipo = "P";
        f.NroComprobante = Entero32(r.Fields("Resolnro"));
        f.Anio = Entero16(r.Fields("Resolanio"));
        f.Cuota = Entero16(r.Fields("Cuota"));
        f.Ubicacion = "P";
        f.Importe = Monto_Guardado(r.Fields("Importe"));
        f.Pagado = f.Importe == basic::Currency(0) ? "-" : "N";
        f.FechaVto1 = Fecha(r.Fields("Fecha_vto"));
        f.FechaPago = Fecha(r.Fields("Fecha_Pago"));
        f.Interes_Fuera_Termino = Monto_Guardado(r.Fields("Interes_fuera_termino"));
        f.Interes_Plan_Cuotas = Monto_Guardado(r.Fields("Interes_Financiacion"));
        return f;
    });
}

// The voucher number that payments, declared rows and answers carry for the voucher asked;
// nothing when no voucher can be (a plan year and number too long for one).
std::optional<std::int32_t> Comprobante_Buscado(const Consulta_Pagos& c) {
    if (c.comprobante == Comprobante::Certificado) {
        return c.numero;
    }
    return Comprobante_Cancelacion_Plan(c.anio, c.numero);
}

// Payments not yet declared (5).
void Pagos(core::Program& program, const Consulta_Pagos& c, std::vector<Fila_Consulta>& filas) {
    data::Recordset* rs = nullptr;
    if (c.modo == Modo::Comprobante) {
        const std::optional<std::int32_t> comprobante = Comprobante_Buscado(c);
        if (!comprobante) {
            return;
        }
        rs = &Pagos_del_Comprobante(program, *comprobante);
    } else {
        rs = &core::Reejecutar(program, "C_Pagos");
        if (c.modo == Modo::Dominio) {
            rs->SetFilter("Dominio = ?", {data::Value(c.dominio)});
        }
    }
    Recorrer(*rs, filas, [](data::Recordset& r) {
        Fila_Consulta f;
        f.Dominio = r.Fields("Dominio").AsText();
        f.Tipo = r.Fields("TipoPago").AsText();
        Numeros_por_Tipo(f, std::to_string(Entero32(r.Fields("NroComprobante"))),
                         Entero16(r.Fields("anio")), Entero16(r.Fields("Cuota")));
        f.Ubicacion = "$";
        f.Pagado = "S";
        // A fine's payment carries no due date.
        if (f.Tipo != "M") {
            f.FechaVto1 = Fecha(r.Fields("FechaVto"));
        }
        f.FechaPago = Fecha(r.Fields("FechaPago"));
        f.Importe = Monto_Guardado(r.Fields("Impuesto"));
        f.Interes_Fuera_Termino = Monto_Guardado(r.Fields("Interes_fuera_termino"));
        f.Interes_Plan_Cuotas = Monto_Guardado(r.Fields("Interes_Plan_Cuotas"));
        f.Negativa_pago = Verdadero(r.Fields("Negativa_Pago"));
        return f;
    });
}

// The week of a declared row as one number: the year of its first day followed by the week's
// number (week 5 of 2005 is 20055).
std::int32_t Semana_Declarada(data::Recordset& r) {
    const std::optional<basic::Date> desde = Fecha_Guardada(r.Fields("Fecha_Desde").Get());
    if (!desde) {
        return 0;
    }
    const std::string digitos = std::to_string(basic::Year(*desde)) +
                                std::to_string(std::abs(Entero32(r.Fields("Nro_Semana"))));
    return static_cast<std::int32_t>(std::stoll(digitos));
}

// Rows of the weekly declarations (6).
void Declarados(core::Program& program, const Consulta_Pagos& c,
                std::vector<Fila_Consulta>& filas) {
    data::Recordset* rs = nullptr;
    if (c.modo == Modo::Comprobante) {
        const std::optional<std::int32_t> comprobante = Comprobante_Buscado(c);
        if (!comprobante) {
            return;
        }
        rs = &Declarados_del_Comprobante(program, *comprobante);
    } else {
        rs = &core::Reejecutar(program, "C_DDJJ_Detalle");
        if (c.modo == Modo::Periodo) {
            rs->SetFilter("Fecha_Desde = ? and Nro_Semana <> -1",
                          {data::Value(c.semana->Fecha_Desde)});
        } else {
            rs->SetFilter("Dominio = ?", {data::Value(c.dominio)});
        }
    }
    Recorrer(*rs, filas, [](data::Recordset& r) {
        Fila_Consulta f;
        f.Dominio = r.Fields("Dominio").AsText();
        f.Tipo = r.Fields("Tipo_Deuda").AsText();
        Numeros_por_Tipo(f, r.Fields("NroComprobante").AsText(), Entero16(r.Fields("anio")),
                         Entero16(r.Fields("Cuota")));
        f.Nro = Semana_Declarada(r);
        f.Ubicacion = "J";
        f.Importe = Monto_Guardado(r.Fields("Importe"));
        if (f.Importe == basic::Currency(0)) {
            f.Pagado = "-";
        } else {
            f.Pagado = Verdadero(r.Fields("Cobrado")) ? "S" : "N";
        }
        f.FechaVto1 = Fecha(r.Fields("FechaVto"));
        f.FechaPago = Fecha(r.Fields("FechaPago"));
        f.Interes_Fuera_Termino = Monto_Guardado(r.Fields("Interes_fuera_termino"));
        f.Interes_Plan_Cuotas = Monto_Guardado(r.Fields("Interes_Plan_Cuotas"));
        f.Negativa_pago = Verdadero(r.Fields("Negativa_Pago"));
        return f;
    });
}

// The tax office's answers of certificates and plan cancellations (7).
void Respuestas(core::Program& program, const Consulta_Pagos& c,
                std::vector<Fila_Consulta>& filas) {
    constexpr const char* kDeCertificadoOPlan = "(Tipo_Respuesta = 'C' or Tipo_Respuesta = 'P')";
    data::Recordset* rs = nullptr;
    if (c.modo == Modo::Comprobante) {
        const std::optional<std::int32_t> comprobante = Comprobante_Buscado(c);
        if (!comprobante) {
            return;
        }
        rs = &Respuestas_del_Comprobante(program, *comprobante);
        rs->SetFilter(kDeCertificadoOPlan);
    } else {
        rs = &core::Reejecutar(program, "C_Remitos_Respondidos");
        if (c.modo == Modo::Dominio) {
            rs->SetFilter(std::string(kDeCertificadoOPlan) + " and Dominio = ?",
                          {data::Value(c.dominio)});
        } else {
            rs->SetFilter(kDeCertificadoOPlan);
        }
    }
    Recorrer(*rs, filas, [](data::Recordset& r) {
        Fila_Consulta f;
        f.Dominio = r.Fields("Dominio").AsText();
        f.Tipo = r.Fields("Tipo_Respuesta").AsText();
        Numeros_por_Tipo(f, r.Fields("NroComprobante").AsText(), 0, Entero16(r.Fields("Cuota")));
        f.Nro = Entero32(r.Fields("Nro_Remito"));
        f.Ubicacion = "R";
        f.Pagado = Verdadero(r.Fields("Inexistencia_Deuda")) ? "-" : "N";
        f.FechaVto1 = Fecha(r.Fields("FechaVto"));
        f.Importe = Monto_Guardado(r.Fields("Impuesto"));
        f.Interes_Fuera_Termino = Monto_Guardado(r.Fields("Interes_fuera_termino"));
        f.Interes_Plan_Cuotas = Monto_Guardado(r.Fields("Interes_Plan_Cuotas"));
        return f;
    });
}

// Appends one row to the work table (one statement, prepared once for all the rows). Its amounts
// are shown and printed as they are collected and declared: each at the cent.
void Agrega_a_consulta(data::Connection& cn, const Fila_Consulta& f,
                       const std::string& encabezado) {
    cn.Execute("INSERT INTO Tmp_Consulta (Dominio, Tipo, NroComprobante, Anio, Pagado, Cuota, Nro, "
               "Ubicacion, Importe, Interes_Fuera_Termino, Interes_Plan_Cuotas, FechaPago, "
               "FechaVto1, FechaVto2, Consulta_x, Negativa_pago) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {data::Value(f.Dominio), data::Value(f.Tipo), data::Value(f.NroComprobante),
                data::Value(f.Anio), data::Value(f.Pagado), data::Value(f.Cuota),
                data::Value(f.Nro), data::Value(f.Ubicacion),
                data::Value(basic::RoundToCent(f.Importe)),
                data::Value(basic::RoundToCent(f.Interes_Fuera_Termino)),
                data::Value(basic::RoundToCent(f.Interes_Plan_Cuotas)), Fecha_o_Vacia(f.FechaPago),
                Fecha_o_Vacia(f.FechaVto1), Fecha_o_Vacia(f.FechaVto2), data::Value(encabezado),
                data::Value(f.Negativa_pago)});
}

void Borrar_Tabla(core::Program& program) {
    data::Recordset& rs = program.DataEnvironment1().rs("C_Tmp_Consulta");
    if (rs.IsOpen()) {
        rs.Close();
    }
    program.DataEnvironment1().OpenConnection().Execute("DELETE FROM Tmp_Consulta");
}

} // namespace

std::vector<Fila_Consulta> Leer_Consulta(core::Program& program, Consulta_Pagos consulta) {
    // The plate is compared as a plain value, without the blanks around it.
    consulta.dominio = basic::Trim(consulta.dominio);
    std::vector<Fila_Consulta> filas;
    if (consulta.modo == Modo::Periodo && !consulta.semana) {
        return filas;
    }
    if (consulta.modo != Modo::Comprobante) {
        Cuotas_Adeudadas(program, consulta, filas);
        Multas_Adeudadas(program, consulta, filas);
    }
    Certificados(program, consulta, filas);
    Cancelaciones_de_Planes(program, consulta, filas);
    Pagos(program, consulta, filas);
    Declarados(program, consulta, filas);
    Respuestas(program, consulta, filas);
    return filas;
}

void vacia_tabla(core::Program& program) {
    Borrar_Tabla(program);
    core::Reejecutar(program, "C_Tmp_Consulta");
}

void Grabar_Consulta(core::Program& program, const std::vector<Fila_Consulta>& filas,
                     const std::string& encabezado) {
    engine::En_Transaccion(program, [&] {
        Borrar_Tabla(program);
        data::Connection& cn = program.DataEnvironment1().OpenConnection();
        for (const Fila_Consulta& fila : filas) {
            Agrega_a_consulta(cn, fila, encabezado);
        }
    });
    core::Reejecutar(program, "C_Tmp_Consulta");
}

} // namespace collection
