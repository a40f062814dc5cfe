#include "engine/Recibo.h"

#include "core/Con_Cristal.h"
#include "engine/Agente.h"
#include "engine/Comandos.h"
#include "engine/Intereses.h"
#include "engine/Transaccion.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Three columns take instalments (1 and 4, 2 and 5, 3 and 6); the fourth only ever shows the
// fill strings.
constexpr int kColumnas = 3;
constexpr int kColumnasConRelleno = 4;
constexpr const char* kSinCuota = "*";
constexpr const char* kSinDato = "*****";
constexpr const char* kFormatoFecha = "DD/MM/yyyy";
constexpr const char* kFormatoImporte = "#####0.00";
constexpr int kLargoNombre = 40;
constexpr int kSistema = 3;

std::string Campo(const char* nombre, int columna) {
    return nombre + std::to_string(columna);
}

// One line of the receipt: the fields of a `Tmp_recibo` row in the order they were set; a field
// set again keeps its place and takes the new value.
class Linea {
public:
    void Set(const std::string& campo, data::Value valor) {
        for (auto& [nombre, actual] : campos_) {
            if (nombre == campo) {
                actual = std::move(valor);
                return;
            }
        }
        campos_.emplace_back(campo, std::move(valor));
    }
    const std::vector<std::pair<std::string, data::Value>>& Campos() const { return campos_; }

private:
    std::vector<std::pair<std::string, data::Value>> campos_;
};

// An overdue instalment whose `FechaPago` takes the interest date.
struct Clave_Deuda {
    std::string dominio;
    std::int16_t anio = 0;
    std::int16_t cuota = 0;
};

// The column of an instalment number; nothing for 7 (passed over) and any other number.
std::optional<int> Columna_de(int cuota) {
    if (cuota >= 1 && cuota <= 6) {
        return (cuota - 1) % kColumnas + 1;
    }
    return std::nullopt;
}

// The text of a source value, a Null part contributing nothing.
std::string Texto(const data::Field& campo) {
    return campo.IsNull() ? std::string() : campo.AsText();
}

// A value written as text, a Null staying Null.
data::Value Como_Texto(const data::Field& campo) {
    return campo.IsNull() ? data::Value::Null() : data::Value(campo.AsText());
}

// The part of the interest still owed inside the moratorium, in currency.
basic::Currency Sin_Condonado(basic::Currency interes, float porcentajeCondonacion) {
    return basic::Currency::FromDouble(interes.ToDouble() *
                                       static_cast<double>(100.0F - porcentajeCondonacion) / 100.0);
}

// Lays the query rows of the plate into lines and notes the instalments overdue at the interest
// date. Messages (an unknown instalment number, a missing debt row, the interest rules' own) are
// shown during the walk; nothing is written here.
class Armado_Recibo {
public:
    Armado_Recibo(core::Program& program, basic::Date fechaIntereses, data::Recordset& deuda)
        : program_(program), fechaIntereses_(fechaIntereses), deuda_(deuda),
          agente_(Nro_Agente_Vehiculos(program)),
          porcentaje_(program.Globales().Porcentaje_Condonacion) {}

    void Recorrer(data::Recordset& consulta) {
        for (consulta.MoveFirst(); !consulta.Eof(); consulta.MoveNext()) {
            const int anio = consulta.Fields("Anio").AsInteger();
            const int cuota = consulta.Fields("Cuota").AsInteger();
            const std::optional<int> columna = Columna_de(cuota);
            if (Empieza_Linea(anio, columna)) {
                Abrir_Linea(consulta, anio);
            }
            if (columna) {
                Ubicar(consulta, cuota, *columna);
                if (cuota == 3 || cuota == 6) {
                    contador_ = 0;
                }
            } else if (cuota != 7) {
                program_.Host().MsgBox("Nro de cuota no reconocido", forms::MsgBoxStyle::Critical,
                                       "Error");
            }
            ++contador_;
        }
    }

    const std::vector<Linea>& Lineas() const { return lineas_; }
    const std::vector<Clave_Deuda>& Vencidas() const { return vencidas_; }

private:
    // A line holds instalments of one tax year; it ends after instalment 3 or 6, after three
    // placements, and before an instalment whose column it already holds (so that no instalment
    // is written over another).
    bool Empieza_Linea(int anio, std::optional<int> columna) const {
        return lineas_.empty() || anio != anio_ || contador_ == 1 || contador_ == 4 ||
               (columna && ocupada_[static_cast<std::size_t>(*columna - 1)]);
    }

    void Abrir_Linea(data::Recordset& rs, int anio) {
        anio_ = anio;
        contador_ = 1;
        ocupada_.fill(false);
        lineas_.emplace_back();
        Encabezado(lineas_.back(), rs);
        Rellenar(lineas_.back());
    }

    void Encabezado(Linea& linea, data::Recordset& rs) const {
        linea.Set("NombreyAp", basic::Left(Texto(rs.Fields("NyAplellido")), kLargoNombre));
        linea.Set("Direccion", Como_Texto(rs.Fields("Direccion")));
        linea.Set("Cpostalloc",
                  Texto(rs.Fields("CodPostal")) + " " + Texto(rs.Fields("Localidad")));
        linea.Set("Provincia", rs.Fields("Provincia").Get());
        linea.Set("Dominio", Como_Texto(rs.Fields("Dominio")));
        linea.Set("Marca", Como_Texto(rs.Fields("Marca")));
        linea.Set("Modelo", Como_Texto(rs.Fields("Modelo")));
        linea.Set("NroMotor", rs.Fields("NroMotor").Get());
        linea.Set("MAnio", Como_Texto(rs.Fields("ModAnio")));
        linea.Set("Sis", kSistema);
        linea.Set("anio", Como_Texto(rs.Fields("Anio")));
        linea.Set("agente", agente_);
    }

    static void Rellenar(Linea& linea) {
        for (int c = 1; c <= kColumnasConRelleno; ++c) {
            linea.Set(Campo("Cuota_", c), kSinCuota);
            linea.Set(Campo("Vto1_", c), kSinDato);
            if (c <= kColumnas) {
                linea.Set(Campo("Vto2_", c), kSinDato);
            }
            linea.Set(Campo("V_CUOTAS_vto1_arriba", c), kSinDato);
            linea.Set(Campo("V_CUOTAS_vto1_abajo", c), kSinDato);
            if (c <= kColumnas) {
                linea.Set(Campo("V_CUOTAS_vto2_arriba", c), kSinDato);
                linea.Set(Campo("V_CUOTAS_vto2_abajo", c), kSinDato);
            }
        }
    }

    void Ubicar(data::Recordset& rs, int cuota, int c) {
        ocupada_[static_cast<std::size_t>(c - 1)] = true;
        Linea& linea = lineas_.back();
        const basic::Date vto1 = rs.Fields("FechaVto1").AsDate();
        const data::Field campoVto2 = rs.Fields("FechaVto2");
        const basic::Date vto2 = campoVto2.IsNull() ? vto1 : campoVto2.AsDate();
        const basic::Currency importe = rs.Fields("Importe").AsCurrency();
        const data::Field modAnio = rs.Fields("ModAnio");
        const std::int16_t modeloAnio = modAnio.IsNull() ? 0 : modAnio.AsInteger();

        linea.Set(Campo("Cuota_", c), std::to_string(cuota));
        linea.Set(Campo("Vto1_", c), basic::Format(vto1, kFormatoFecha));
        linea.Set(Campo("Vto2_", c), basic::Format(vto2, kFormatoFecha));
        // Every amount printed is a sum of parts at the cent, as the instalment is collected and
        // declared; the interest runs on the instalment as the debt holds it.
        const std::string primero = basic::Format(basic::RoundToCent(importe), kFormatoImporte);
        linea.Set(Campo("V_CUOTAS_vto1_arriba", c), primero);
        linea.Set(Campo("V_CUOTAS_vto1_abajo", c), primero);

        const data::Field coef = rs.Fields("CoefAjusFec");
        const std::string segundo = Importe_Segundo_Vencimiento(
            vto1, vto2, importe, coef.IsNull() ? 0.0 : coef.AsDouble(), modeloAnio);
        linea.Set(Campo("V_CUOTAS_vto2_arriba", c), segundo);
        linea.Set(Campo("V_CUOTAS_vto2_abajo", c), segundo);

        if (vto2 < fechaIntereses_) {
            Intereses_Vencida(linea, c, vto1, importe, modeloAnio);
            Anotar_Vencida(Clave_Deuda{rs.Fields("Dominio").AsText(),
                                       static_cast<std::int16_t>(rs.Fields("Anio").AsInteger()),
                                       static_cast<std::int16_t>(cuota)});
        } else {
            linea.Set(Campo("interes", c), "");
            linea.Set(Campo("Total", c), "");
        }
    }

    // The amount payable at the second due date: inside the moratorium the instalment plus the
    // interest still owed between its due dates; otherwise the instalment plus its surcharge;
    // each part at the cent.
    std::string Importe_Segundo_Vencimiento(basic::Date vto1, basic::Date vto2,
                                            basic::Currency importe, double coefAjusFec,
                                            std::int16_t modeloAnio) {
        basic::Currency recargo;
        if (Pago_en_Moratoria(program_, vto2, fechaIntereses_)) {
            recargo = Sin_Condonado(
                Intereses_con_Moratoria(program_, vto1, vto2, importe, modeloAnio), porcentaje_);
        } else {
            recargo = basic::Currency::FromDouble(importe * coefAjusFec / 100.0);
        }
        return basic::Format(basic::SumOfCents({importe, recargo}), kFormatoImporte);
    }

    // Interest runs from the first due date to the interest date; inside the moratorium the
    // forgiven part is taken off and the discount shown.
    void Intereses_Vencida(Linea& linea, int c, basic::Date vto1, basic::Currency importe,
                           std::int16_t modeloAnio) {
        basic::Currency interes = Calcular_Intereses(program_, vto1, fechaIntereses_, importe);
        std::string descuento;
        if (Pago_en_Moratoria(program_, vto1, fechaIntereses_) && interes != basic::Currency(0)) {
            interes = Sin_Condonado(
                Intereses_con_Moratoria(program_, vto1, fechaIntereses_, importe, modeloAnio),
                porcentaje_);
            descuento = basic::CStr(porcentaje_) + "%";
        }
        interes = basic::RoundToCent(interes);
        linea.Set(Campo("Dto", c), descuento);
        linea.Set(Campo("interes", c), basic::Format(interes, kFormatoImporte));
        linea.Set(Campo("Total", c),
                  basic::Format(basic::SumOfCents({importe, interes}), kFormatoImporte));
        linea.Set("Fecha_Intereses", fechaIntereses_);
    }

    void Anotar_Vencida(Clave_Deuda clave) {
        deuda_.SetFilter(
            "Dominio = ? and Cuota = ? and Anio = ?",
            {data::Value(clave.dominio), data::Value(clave.cuota), data::Value(clave.anio)});
        if (deuda_.Eof()) {
            program_.Host().MsgBox("error al buscar deuda para act. fecha pago, en impresion",
                                   forms::MsgBoxStyle::Critical, "Error");
            return;
        }
        vencidas_.push_back(std::move(clave));
    }

    core::Program& program_;
    const basic::Date fechaIntereses_;
    data::Recordset& deuda_;
    const data::Value agente_;
    const float porcentaje_;

    std::vector<Linea> lineas_;
    std::vector<Clave_Deuda> vencidas_;
    int anio_ = 0;
    int contador_ = 1;
    std::array<bool, kColumnas> ocupada_{};
};

// Whether the rows of a direct query by key hold anything.
bool Existe(core::Program& program, std::string_view sql, const std::vector<data::Value>& clave) {
    return !program.DataEnvironment1().OpenConnection().Query(sql, clave).Empty();
}

// What the receipt query misses for the plate, as the clerk would name it.
std::vector<std::string> Datos_Faltantes(core::Program& program, const std::string& dominio) {
    data::Connection& db = program.DataEnvironment1().OpenConnection();
    std::vector<std::string> faltan;
    const data::QueryResult vehiculo =
        db.Query("SELECT CodDoc, NroDoc, codmar, codmod FROM RNAVehiculos WHERE Dominio = ? "
                 "ORDER BY rowid LIMIT 1",
                 {data::Value(dominio)});
    if (vehiculo.Empty()) {
        faltan.push_back("el vehículo en el padrón");
    } else {
        const auto& v = vehiculo.rows.front();
        if (!Existe(program, "SELECT 1 FROM RNAContribDG WHERE CodDoc = ? AND NroDoc = ? LIMIT 1",
                    {v[0], v[1]})) {
            faltan.push_back("el titular");
        }
        if (!Existe(program, "SELECT 1 FROM RNAMarMod WHERE CodMar = ? AND CodMod = 0 LIMIT 1",
                    {v[2]})) {
            faltan.push_back("la marca");
        }
        if (!Existe(program, "SELECT 1 FROM RNAMarMod WHERE CodMar = ? AND CodMod = ? LIMIT 1",
                    {v[2], v[3]})) {
            faltan.push_back("el modelo");
        }
    }
    const data::QueryResult ubicacion =
        db.Query("SELECT codloc, CodPostal, CodSubLoc FROM RNAUbicacion WHERE Dominio = ? "
                 "ORDER BY rowid LIMIT 1",
                 {data::Value(dominio)});
    if (ubicacion.Empty()) {
        faltan.push_back("el domicilio del vehículo");
    } else {
        const auto& u = ubicacion.rows.front();
        if (!Existe(program, "SELECT 1 FROM LOCALIDAD WHERE CodLoc = ? LIMIT 1", {u[0]})) {
            faltan.push_back("la localidad del domicilio");
        }
        const data::QueryResult postal =
            db.Query("SELECT CodProv FROM CODPOSTAL WHERE CodLoc = ? AND CodSubLoc = ? LIMIT 1",
                     {u[1], u[2]});
        if (postal.Empty()) {
            faltan.push_back("el código postal del domicilio");
        } else if (!Existe(program, "SELECT 1 FROM Provincias WHERE CodProv = ? LIMIT 1",
                           {postal.rows.front().front()})) {
            faltan.push_back("la provincia del código postal");
        }
    }
    if (!Existe(program,
                "SELECT 1 FROM RNADeuda JOIN RNAVencimien ON RNAVencimien.Anio = RNADeuda.Anio "
                "AND RNAVencimien.Cuota = RNADeuda.Cuota WHERE RNADeuda.Dominio = ? "
                "AND RNADeuda.Cuota < 7 LIMIT 1",
                {data::Value(dominio)})) {
        faltan.push_back("los vencimientos de sus cuotas (tabla RNAVencimien)");
    }
    return faltan;
}

void Avisar_Datos_Faltantes(core::Program& program, const std::string& dominio) {
    const std::vector<std::string> faltan = Datos_Faltantes(program, dominio);
    std::string lista;
    for (const std::string& f : faltan) {
        lista += (lista.empty() ? "" : ", ") + f;
    }
    if (lista.empty()) {
        lista = "los datos del titular, del domicilio, de la marca y modelo o los vencimientos";
    }
    program.Host().MsgBox("No se puede imprimir el recibo del dominio " + dominio + ": faltan " +
                              lista + ".",
                          forms::MsgBoxStyle::Critical, "Error");
}

// The receipt laid out, not yet written.
struct Recibo_Cuotas {
    std::string dominio;
    basic::Date fechaIntereses;
    std::vector<std::vector<std::pair<std::string, data::Value>>> lineas; // `Tmp_recibo` rows
    std::vector<Cuota_Vencida> vencidas;
};

// Lays the receipt out (its messages shown; `Tmp_recibo` emptied once there is debt): nothing
// when it cannot be printed, after the message.
std::optional<Recibo_Cuotas> Armar_Recibo_Cuotas(core::Program& program, const std::string& dominio,
                                                 basic::Date fechaIntereses) {
    data::Recordset& deuda = Reabrir(program, "C_Deuda");
    deuda.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (deuda.Eof()) {
        program.Host().MsgBox("No se encontró deuda para el Dominio ingresado",
                              forms::MsgBoxStyle::Critical, "ERROR");
        program.Globales().Ventana_Multa = 0;
        return std::nullopt;
    }

    program.DataEnvironment1().OpenConnection().Execute("DELETE FROM Tmp_recibo");
    data::Recordset& consulta = Reabrir(program, "C_impresion_Recibo");
    consulta.SetFilter("Dominio = ?", {data::Value(dominio)});
    if (consulta.Eof()) {
        Avisar_Datos_Faltantes(program, dominio);
        return std::nullopt;
    }

    Armado_Recibo armado(program, fechaIntereses, deuda);
    armado.Recorrer(consulta);
    Recibo_Cuotas recibo{dominio, fechaIntereses, {}, {}};
    for (const Linea& linea : armado.Lineas()) {
        recibo.lineas.push_back(linea.Campos());
    }
    for (const Clave_Deuda& clave : armado.Vencidas()) {
        recibo.vencidas.push_back({clave.anio, clave.cuota});
    }
    return recibo;
}

// The lines into the work table and the interest date into each overdue instalment.
void Grabar_Recibo_Cuotas(core::Program& program, const Recibo_Cuotas& recibo) {
    data::Recordset& tmp = Reabrir(program, "C_Tmp_recibo");
    for (const auto& linea : recibo.lineas) {
        tmp.AddNew();
        for (const auto& [campo, valor] : linea) {
            tmp.Fields(campo).Set(valor);
        }
        tmp.Update();
    }
    data::Recordset& deuda = Reabrir(program, "C_Deuda");
    for (const Cuota_Vencida& vencida : recibo.vencidas) {
        deuda.SetFilter(
            "Dominio = ? and Cuota = ? and Anio = ?",
            {data::Value(recibo.dominio), data::Value(vencida.cuota), data::Value(vencida.anio)});
        if (!deuda.Eof()) {
            deuda.Fields("FechaPago").Set(recibo.fechaIntereses);
            deuda.Update();
        }
    }
}

// Prints what was written: true when printed.
bool Emitir_Recibo_Cuotas(core::Program& program) {
    const core::WindowHandle ventana = core::Imprimir_Reporte(
        program,
        {.reporte = kReporteRecibo, .titulo = kTituloRecibo, .ventana = core::Ventana::Recibo});
    program.DataEnvironment1().rs("C_Tmp_recibo").Close();
    return ventana != 0;
}

} // namespace

bool Imprimir_Recibo_Cuotas(core::Program& program, const std::string& dominio,
                            basic::Date fechaIntereses, const Escrituras_con_el_Recibo& ademas) {
    const std::optional<Recibo_Cuotas> recibo =
        Armar_Recibo_Cuotas(program, dominio, fechaIntereses);
    if (!recibo) {
        return false;
    }
    En_Transaccion(program, [&] {
        Grabar_Recibo_Cuotas(program, *recibo);
        if (ademas) {
            ademas(recibo->vencidas);
        }
    });
    return Emitir_Recibo_Cuotas(program);
}

} // namespace engine
