#include "core/Parametros.h"

#include "core/Program.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Text.h"
#include "platform/data/Connection.h"
#include "platform/data/DataEnvironment.h"
#include "platform/data/Recordset.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace core {

namespace {

constexpr const char* kComando = "C_Parametros";

// Reopens `C_Parametros` narrowed to one code (the filter reads only that code's rows).
data::Recordset& Filtrar_Parametro(Program& p, std::int16_t codigo) {
    data::DataEnvironment& env = p.DataEnvironment1();
    data::Recordset& rs = env.rs(kComando);
    if (rs.IsOpen()) {
        rs.Close();
    }
    env.Execute(kComando);
    rs.SetFilter("CodParametro = ?", {data::Value(static_cast<int>(codigo))});
    return rs;
}

// "Verdadero"/"Falso" (or "True"/"False") in any case, or a number: 0 is no, anything else yes.
bool A_Booleano(const std::string& texto) {
    const std::string valor = basic::UCase(basic::Trim(texto));
    if (valor == "VERDADERO" || valor == "TRUE") {
        return true;
    }
    if (valor == "FALSO" || valor == "FALSE") {
        return false;
    }
    return basic::CDbl(valor) != 0.0; // a text that is not a number throws error 13
}

Valor_Parametro Convertir(const std::string& tipo, const std::string& valor) {
    if (tipo == "B") {
        return A_Booleano(valor);
    }
    if (tipo == "C") {
        return basic::CCur(valor);
    }
    if (tipo == "E") {
        return basic::CInt(valor);
    }
    if (tipo == "S") {
        return valor;
    }
    if (tipo == "D") {
        return basic::CDate(valor);
    }
    if (tipo == "L") {
        return basic::CLng(valor);
    }
    return std::monostate{};
}

// ---------------------------------------------------------------------------------------------
// Counters

struct Contador {
    std::int16_t codigo;
    const char* descripcion; // written into the row the counter creates
    // A query of the highest number already handed out (one value, empty when none), from which
    // a missing row starts; without it a missing row starts from 0.
    const char* ultimo_usado = nullptr;
    // A query of the highest number stored (one value, through the key's index). A number taken
    // inside the caller's transaction is above it too, so that a counter left behind the stored
    // rows, or missing, never hands out a number already taken.
    const char* mayor_guardado = nullptr;
    // A query of the highest slip number ever declared (one value, through the index on the
    // number of the declarations' detail). Closing a week removes its slips from the stored ones,
    // and their numbers stay only in the week's detail; slips are declared by their payment date,
    // not in the order of their numbers, so every declared week counts. A number taken inside the
    // caller's transaction is above it too.
    const char* mayor_declarado = nullptr;
};

constexpr Contador kContadorBoletaVehiculos{codigo_parametro::kBoletaDepositoVehiculos,
                                            "Ultimo Nº de Boleta de Deposito form DGR A1125"};
constexpr Contador kContadorBoletaSellosDDJJ{codigo_parametro::kBoletaDepositoSellos,
                                             "Ultimo Nº de Boleta de Deposito form DGR A1322"};
constexpr Contador kContadorBoletaTasasDDJJ{codigo_parametro::kBoletaDepositoTasas,
                                            "Ultimo Nº de Boleta de Deposito form DGR A1601"};
constexpr Contador kContadorSellos{codigo_parametro::kBoletaSellos, "Ultimo Nº de Boleta de Sellos",
                                   nullptr, "SELECT MAX(Nro_Boleta) FROM RNAPagos_Sellos",
                                   "SELECT MAX(Nro_Boleta_Sellos) FROM RNA_DDJJ_Sellos_Det"};
constexpr Contador kContadorTasas{codigo_parametro::kBoletaTasas, "Ultimo Nº de Boleta de Tasas",
                                  nullptr, "SELECT MAX(Nro_Boleta) FROM Tasas_Pagos",
                                  "SELECT MAX(Nro_Boleta_Tasa) FROM Tasas_DDJJ_Detalle"};
constexpr const char* kMayorRemito = "SELECT MAX(Nro_Remito) FROM Cab_Remitos_Solicitudes";
constexpr Contador kContadorRemitos{codigo_parametro::kUltimoRemito,
                                    "Ultimo nro de remito utilizado", kMayorRemito, kMayorRemito};

enum class Modo {
    Siguiente, // store and return the last number plus 1
    Actual,    // return the last number, store nothing
    Primero,   // store and return 1, whatever the row held
};

// The recordset of `C_Parametros` is closed when the counter is done (also after a failure, so
// that no row of a rolled-back transaction stays in it).
class CerrarAlSalir {
public:
    explicit CerrarAlSalir(data::Recordset& rs) : rs_(rs) {}
    ~CerrarAlSalir() {
        if (rs_.IsOpen()) {
            rs_.Close();
        }
    }
    CerrarAlSalir(const CerrarAlSalir&) = delete;
    CerrarAlSalir& operator=(const CerrarAlSalir&) = delete;

private:
    data::Recordset& rs_;
};

void Agregar_Fila_Contador(data::Recordset& rs, const Contador& contador, std::int32_t valor) {
    rs.AddNew();
    rs["CodParametro"] = static_cast<int>(contador.codigo);
    rs["Tipo"] = "E";
    rs["Valor"] = std::to_string(valor);
    rs["Descripcion"] = contador.descripcion;
    rs.Update();
}

// The one value of a query of the highest number used, 0 when there is none (or no query).
std::int32_t Mayor_Numero(Program& p, const char* consulta) {
    if (consulta == nullptr) {
        return 0;
    }
    const data::QueryResult r = p.DataEnvironment1().OpenConnection().Query(consulta);
    const data::Value ultimo = r.rows.empty() ? data::Value() : r.rows[0][0];
    return ultimo.IsNull() ? 0 : ultimo.AsLong();
}

// The number a missing counter row starts from: the highest one already used, 0 when none.
std::int32_t Numero_Inicial(Program& p, const Contador& contador) {
    return Mayor_Numero(p, contador.ultimo_usado);
}

std::int32_t Mas_Uno(std::int32_t numero) {
    if (numero == std::numeric_limits<std::int32_t>::max()) {
        throw basic::OverflowError();
    }
    return numero + 1;
}

std::string Texto_Contador_Repetido(const Contador& contador, long filas) {
    return "La tabla de parámetros tiene " + std::to_string(filas) + " registros con el código " +
           std::to_string(contador.codigo) + " (" + contador.descripcion +
           ") y debe tener uno solo. No se asignó ningún número; corrija la tabla antes de "
           "continuar.";
}

void Avisar_Contador_Repetido(Program& p, const Contador& contador, long filas) {
    p.Host().MsgBox(Texto_Contador_Repetido(contador, filas), forms::MsgBoxStyle::Critical,
                    "Error");
}

// Reads, adds one and stores the counter in one transaction; a missing row is created holding the
// number handed out: the next after the highest already used (1 when none), or 1 in the other
// modes. No message box is shown while the transaction is open: a repeated code is reported once
// it has been rolled back.
std::optional<std::int32_t> Tomar_Numero(Program& p, const Contador& contador, Modo modo) {
    data::Connection& conexion = p.DataEnvironment1().OpenConnection();
    long filas = 0;
    std::optional<std::int32_t> numero;
    {
        data::Transaction transaccion(conexion);
        data::Recordset& rs = Filtrar_Parametro(p, contador.codigo);
        CerrarAlSalir cerrar(rs);
        filas = rs.RecordCount();
        if (filas == 0) {
            numero = modo == Modo::Siguiente ? Mas_Uno(Numero_Inicial(p, contador)) : 1;
            Agregar_Fila_Contador(rs, contador, *numero);
        } else if (filas == 1) {
            if (modo == Modo::Actual) {
                numero = basic::CLng(rs["Valor"].AsText());
            } else {
                numero = modo == Modo::Primero ? 1 : Mas_Uno(basic::CLng(rs["Valor"].AsText()));
                rs["Valor"] = std::to_string(*numero);
                rs.Update();
            }
        }
        transaccion.Commit();
    }
    if (filas > 1) {
        Avisar_Contador_Repetido(p, contador, filas);
        return std::nullopt;
    }
    return numero;
}

const Contador& Contador_De_Boleta_Deposito(std::int16_t codigo) {
    switch (codigo) {
    case codigo_parametro::kBoletaDepositoVehiculos:
        return kContadorBoletaVehiculos;
    case codigo_parametro::kBoletaDepositoSellos:
        return kContadorBoletaSellosDDJJ;
    case codigo_parametro::kBoletaDepositoTasas:
        return kContadorBoletaTasasDDJJ;
    default:
        throw std::invalid_argument("Prox_Nro_Boleta: el código " + std::to_string(codigo) +
                                    " no es un contador de boletas de depósito (6, 10 o 19).");
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Leer_Parametro

Valor_Parametro Leer_Parametro(Program& p, std::int16_t cod_parametro, std::string& tipo) {
    data::Recordset& rs = Filtrar_Parametro(p, cod_parametro);
    if (rs.RecordCount() == 0) {
        tipo = "B";
        return false;
    }
    tipo = rs["Tipo"].AsText();
    return Convertir(tipo, rs["Valor"].AsText());
}

bool Es_Falso(const Valor_Parametro& valor) {
    return std::visit(
        [](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                return !v;
            } else if constexpr (std::is_same_v<T, basic::Currency>) {
                return v == basic::Currency(0);
            } else if constexpr (std::is_same_v<T, basic::Date>) {
                return v.IsZero();
            } else if constexpr (std::is_same_v<T, std::string>) {
                return false;
            } else {
                return v == 0;
            }
        },
        valor);
}

basic::Currency A_Moneda(const Valor_Parametro& valor) {
    return std::visit(
        [](const auto& v) -> basic::Currency {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return basic::Currency(0);
            } else if constexpr (std::is_same_v<T, bool>) {
                return basic::Currency(v ? -1 : 0);
            } else if constexpr (std::is_same_v<T, basic::Currency>) {
                return v;
            } else if constexpr (std::is_same_v<T, basic::Date>) {
                return basic::CCur(v.Serial());
            } else if constexpr (std::is_same_v<T, std::string>) {
                return basic::CCur(v);
            } else {
                return basic::Currency(static_cast<int>(v));
            }
        },
        valor);
}

// ---------------------------------------------------------------------------------------------
// Readers with a default

std::optional<std::string> Leer_Valor_Parametro(Program& p, std::int16_t codigo) {
    data::Recordset& rs = Filtrar_Parametro(p, codigo);
    if (rs.RecordCount() == 0) {
        return std::nullopt;
    }
    return rs["Valor"].AsText();
}

basic::Date Leer_Parametro_Fecha(Program& p, std::int16_t codigo, basic::Date porDefecto) {
    const std::optional<std::string> valor = Leer_Valor_Parametro(p, codigo);
    return valor ? basic::CDate(*valor) : porDefecto;
}

float Leer_Parametro_Single(Program& p, std::int16_t codigo, float porDefecto) {
    const std::optional<std::string> valor = Leer_Valor_Parametro(p, codigo);
    return valor ? basic::CSng(*valor) : porDefecto;
}

std::int16_t Leer_Parametro_Entero(Program& p, std::int16_t codigo, std::int16_t porDefecto) {
    const std::optional<std::string> valor = Leer_Valor_Parametro(p, codigo);
    return valor ? basic::CInt(*valor) : porDefecto;
}

basic::Date Fecha_Inicio_Moratoria_Por_Defecto() {
    return basic::DateSerial(1900, 1, 1);
}

basic::Date Fecha_Fin_Moratoria_Por_Defecto() {
    return basic::DateSerial(2150, 12, 21);
}

basic::Currency Leer_Monto_Fojas(Program& p) {
    std::string tipo;
    const Valor_Parametro valor = Leer_Parametro(p, codigo_parametro::kMontoFojas, tipo);
    if (Es_Falso(valor)) {
        p.Host().MsgBox("Error, parámetro de monto por fojas no encontrado, se tomará 1$",
                        forms::MsgBoxStyle::Critical, "error");
        return basic::Currency(1);
    }
    return A_Moneda(valor);
}

std::int16_t Leer_Anio_Deuda_Unificada(Program& p, std::int16_t porDefecto) {
    return Leer_Parametro_Entero(p, codigo_parametro::kAnioDeudaUnificada, porDefecto);
}

std::int16_t Leer_Dias_Tolerancia(Program& p) {
    const std::optional<std::string> valor =
        Leer_Valor_Parametro(p, codigo_parametro::kDiasTolerancia);
    if (valor) {
        // A value that is no number (or too large) is as good as none: the same warning.
        try {
            return basic::CInt(*valor);
        } catch (const basic::TypeMismatchError&) {
        } catch (const basic::OverflowError&) {
        }
    }
    p.Host().MsgBox(
        "Debe solicitar a Rentas la actualización del Parametro de Periodo de Tolerancia",
        forms::MsgBoxStyle::Exclamation);
    return kDiasToleranciaPorDefecto;
}

// ---------------------------------------------------------------------------------------------
// Counters

std::optional<std::int32_t> Prox_Nro_Boleta(Program& p, std::int16_t codigo,
                                            bool Solo_Recupera_actual) {
    return Tomar_Numero(p, Contador_De_Boleta_Deposito(codigo),
                        Solo_Recupera_actual ? Modo::Actual : Modo::Siguiente);
}

std::optional<std::int32_t> Nuevo_Nro_Boleta_Sello(Program& p) {
    return Tomar_Numero(p, kContadorSellos, Modo::Siguiente);
}

std::optional<std::int32_t> Nuevo_Nro_Boleta_Tasa(Program& p) {
    return Tomar_Numero(p, kContadorTasas, Modo::Siguiente);
}

namespace {

// Takes the number inside the caller's transaction, which stores the row numbered with it: the
// counter and that row stand or fall together. A repeated code takes nothing and says nothing
// here: it throws, and the caller shows the message once the transaction is rolled back.
std::int32_t Tomar_Numero_en_Transaccion(Program& p, const Contador& contador, Modo modo) {
    data::Recordset& rs = Filtrar_Parametro(p, contador.codigo);
    CerrarAlSalir cerrar(rs);
    const long filas = rs.RecordCount();
    if (filas > 1) {
        throw Contador_Repetido(Texto_Contador_Repetido(contador, filas));
    }
    std::int32_t numero = 1;
    if (modo == Modo::Siguiente) {
        const std::int32_t ultimo =
            filas == 0 ? Numero_Inicial(p, contador) : basic::CLng(rs["Valor"].AsText());
        numero = Mas_Uno(std::max({ultimo, Mayor_Numero(p, contador.mayor_guardado),
                                   Mayor_Numero(p, contador.mayor_declarado)}));
    }
    if (filas == 0) {
        Agregar_Fila_Contador(rs, contador, numero);
    } else {
        rs["Valor"] = std::to_string(numero);
        rs.Update();
    }
    return numero;
}

} // namespace

void Contador_Repetido::Avisar(Program& p) const {
    p.Host().MsgBox(what(), forms::MsgBoxStyle::Critical, "Error");
}

std::int32_t Nro_Boleta_Sello_en_Transaccion(Program& p) {
    return Tomar_Numero_en_Transaccion(p, kContadorSellos, Modo::Siguiente);
}

std::int32_t Nro_Boleta_Tasa_en_Transaccion(Program& p) {
    return Tomar_Numero_en_Transaccion(p, kContadorTasas, Modo::Siguiente);
}

void Crear_Contador_Remitos(Program& p) {
    // A missing row is created holding the highest remittance stored ("0" when there is none); a
    // repeated code is reported when a number is taken.
    data::Connection& conexion = p.DataEnvironment1().OpenConnection();
    data::Transaction transaccion(conexion);
    data::Recordset& rs = Filtrar_Parametro(p, kContadorRemitos.codigo);
    CerrarAlSalir cerrar(rs);
    if (rs.RecordCount() == 0) {
        Agregar_Fila_Contador(rs, kContadorRemitos, Numero_Inicial(p, kContadorRemitos));
    }
    transaccion.Commit();
}

std::optional<std::int32_t> Nuevo_Nro_Remito(Program& p) {
    // A missing row is created from the highest remittance stored and at once advanced.
    return Tomar_Numero(p, kContadorRemitos, Modo::Siguiente);
}

std::optional<std::int32_t> Primer_Nro_Remito(Program& p) {
    return Tomar_Numero(p, kContadorRemitos, Modo::Primero);
}

std::int32_t Nro_Remito_en_Transaccion(Program& p, bool primero) {
    return Tomar_Numero_en_Transaccion(p, kContadorRemitos,
                                       primero ? Modo::Primero : Modo::Siguiente);
}

} // namespace core
