#include "core/DatosDeEjemplo.h"

#include "core/schema/EmbeddedSql.h"
#include "platform/basic/Conversion.h"
#include "platform/basic/Currency.h"
#include "platform/basic/Format.h"
#include "platform/data/Connection.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace core {

namespace {

using basic::Currency;
using basic::Date;
using basic::DateSerial;
using data::Value;

// ---------------------------------------------------------------------------------------------
// Reference data that does not depend on the day of creation.

constexpr const char* kDatosFijos = R"sql(
INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, NroAgTasas, NroAgSellos, CodDoc,
                         NroDoc, Nombre, Telefono, Direccion, NroCalle, Piso, Dpto, CodPostal,
                         CodPosNuevo, codloc, CodSubLoc, CodCalle, CodBarrio, NombreBarrio)
VALUES ('99', 'Registro Seccional de Prueba Nº 1', 990001, 990002, 990003, 27, 123456780,
        'GOMEZ, MARIA DE PRUEBA', '0000-111111', 'AV. DE LAS PRUEBAS Nº 100', 100, '', '',
        9000, 'Z9000AAA', 24, 0, 1, 1, 'CENTRO');

INSERT INTO DOCUMENTOS (CodDoc, NombreL, NombreC) VALUES
  (1, 'LIBRETA DE ENROLAMIENTO (ANTERIOR)', 'LE'),
  (2, 'LIBRETA CIVICA (ANTERIOR)', 'LC'),
  (3, 'CEDULA DE IDENTIDAD (ANTERIOR)', 'CI'),
  (4, 'PASAPORTE (ANTERIOR)', 'PAS'),
  (20, 'C.U.I.T. / C.U.I.L. 20', 'CUIT 20'),
  (21, 'DOCUMENTO NACIONAL DE IDENTIDAD', 'DNI'),
  (22, 'LIBRETA DE ENROLAMIENTO', 'LE'),
  (23, 'C.U.I.T. / C.U.I.L. 23', 'CUIT 23'),
  (24, 'C.U.I.T. / C.U.I.L. 24', 'CUIT 24'),
  (25, 'LIBRETA CIVICA', 'LC'),
  (26, 'CEDULA DE IDENTIDAD', 'CI'),
  (27, 'C.U.I.T. / C.U.I.L. 27', 'CUIT 27'),
  (28, 'PASAPORTE', 'PAS'),
  (30, 'C.U.I.T. PERSONA JURIDICA 30', 'CUIT 30'),
  (33, 'C.U.I.T. PERSONA JURIDICA 33', 'CUIT 33'),
  (34, 'C.U.I.T. PERSONA JURIDICA 34', 'CUIT 34'),
  (90, 'SIN DOCUMENTO', 'S/D');

-- Localities of the province (codes below 900; 24 is the capital) and the locality for an
-- address outside it. Los Ensayos shares its postal code with Puerto Muestra.
INSERT INTO LOCALIDAD (CodLoc, Nombre, CodPostal, CodSubLoc) VALUES
  (24, 'MARVENTO', 9000, 0),
  (101, 'VILLA EJEMPLO', 9010, 0),
  (102, 'SAN PRUEBA', 9020, 0),
  (103, 'PUERTO MUESTRA', 9030, 0),
  (104, 'LOS ENSAYOS', 9030, 1),
  (105, 'COLONIA MODELO', 9040, 0),
  (998, 'FUERA DE LA PROVINCIA', 0, 0);

-- Streets of the capital; street 620 is never listed.
INSERT INTO CALLES (CodCalle, Nombre) VALUES
  (1, 'AV. DE LAS PRUEBAS'),
  (2, 'CALLE EJEMPLO'),
  (3, 'PASAJE MUESTRA'),
  (4, 'SAN ENSAYO'),
  (5, 'AV. DEL MODELO'),
  (6, 'LOS ALAMOS'),
  (7, 'NO IDENTIFICADA'),
  (620, 'SIN NOMBRE');

INSERT INTO BARRIOS (CodBarrio, Nombre) VALUES
  (1, 'CENTRO'),
  (2, 'NORTE'),
  (3, 'SUR'),
  (4, 'LAS ACACIAS'),
  (5, 'VILLA MODELO'),
  (6, 'NO IDENTIFICADO');

-- Province 4 is the office's own, La Orvel, where every listed locality lies.
INSERT INTO Provincias (CodProv, Nombre) VALUES
  (1, 'BUENOS AIRES'), (2, 'CATAMARCA'), (3, 'CHACO'), (4, 'LA ORVEL'),
  (5, 'CIUDAD AUTONOMA DE BUENOS AIRES'), (6, 'CORDOBA'), (7, 'CORRIENTES'),
  (8, 'ENTRE RIOS'), (9, 'FORMOSA'), (10, 'JUJUY'), (11, 'LA PAMPA'), (12, 'LA RIOJA'),
  (13, 'MENDOZA'), (14, 'MISIONES'), (15, 'NEUQUEN'), (16, 'RIO NEGRO'), (17, 'SALTA'),
  (18, 'SAN JUAN'), (19, 'SAN LUIS'), (20, 'SANTA CRUZ'), (21, 'SANTA FE'),
  (22, 'SANTIAGO DEL ESTERO'), (23, 'TIERRA DEL FUEGO'), (24, 'TUCUMAN');

-- One row per postal code and sub-locality, with its province (the instalment receipt).
INSERT INTO CODPOSTAL (CodLoc, CodSubLoc, CodProv) VALUES
  (9000, 0, 4), (9010, 0, 4), (9020, 0, 4), (9030, 0, 4), (9030, 1, 4), (9040, 0, 4),
  (8000, 0, 1), (5000, 0, 6);

-- Stamp-duty acts: Clase A a rate in percent, I a fixed amount, - not taxed; Modo_calculo as the
-- stamp-duty form applies it.
INSERT INTO Tipos_Sellos (Nro_Sello, Acto, Desc_Corta, Clase, Valor, Con_Fojas, Modo_calculo)
VALUES
  (1, 'Contrato de compraventa de automotor', 'Compraventa', 'A', 1.0, 1, 'P'),
  (5, 'Permuta de automotores', 'Permuta', 'A', 1.0, 1, 'R'),
  (7, 'Contrato de prenda', 'Prenda', 'A', 0.75, 1, 'P'),
  (9, 'Poder o mandato', 'Poder', 'I', 15.0, 1, 'M'),
  (11, 'Certificado de dominio', 'Certificado', 'I', 8.5, 0, 'I'),
  (15, 'Transferencia de dominio', 'Transferencia', 'A', 1.5, 1, 'T'),
  (19, 'Compra de automotor 0 Km', '0 Km', 'A', 1.0, 0, 'P'),
  (20, 'Acto exento', 'Exento', '-', 0.0, 0, 'E'),
  (21, 'Inscripción inicial de 0 Km', 'Inscr. 0 Km', '-', 0.0, 0, 'X');

-- The first fee type, as the updater adds it.
INSERT INTO Tasas_Tipos (Tasa, Acto, Desc_Corta, Clase, Valor, Modo_Calculo)
VALUES (19, '0 Km con FACTURA', '0KM Factura', 'A', 0.5, 'T');

-- Makes (CodMod 0, the make's own row) and models. Cars and utility vehicles are valued by
-- model (type 4, categories 1 to 6, sub-category 0); motorcycles pay by category (type 5).
INSERT INTO RNAMarMod (CodMar, CodMod, Nombre, Tipo, SubTipo, Categoria, SubCat, Peso) VALUES
  (101, 0, 'EJEMPLAR AUTOMOTORES', 0, '', 0, '', 0),
  (101, 1, 'SEDAN PRUEBA 1.6', 4, 'A', 1, '0', 1150),
  (101, 2, 'HATCH MUESTRA 1.4', 4, 'A', 2, '0', 1020),
  (101, 3, 'PICK-UP ENSAYO 2.5 D', 4, 'P', 5, '0', 1850),
  (102, 0, 'PRUEBAMOTORS', 0, '', 0, '', 0),
  (102, 1, 'FAMILIAR DEMO 2.0', 4, 'A', 3, '0', 1300),
  (102, 2, 'UTILITARIO DEMO 1.9 D', 4, 'U', 6, '0', 1400),
  (201, 0, 'MOTOS DE PRUEBA', 0, '', 0, '', 0),
  (201, 1, 'MOTO EJEMPLO 150', 5, 'M', 1, '1', 125),
  (201, 2, 'MOTO EJEMPLO 250', 5, 'M', 2, '1', 150);

INSERT INTO RNAContribDG (CodDoc, NroDoc, nombre) VALUES
  (21, 20111222, 'PEREZ, JUAN EJEMPLO'),
  (27, 223334445, 'FERNANDEZ, ANA MUESTRA'),
  (21, 25666777, 'DIAZ, LAURA ENSAYO'),
  (30, 712345671, 'TRANSPORTES EJEMPLO S.A.'),
  (21, 30444555, 'LOPEZ, CARLOS PRUEBA');
)sql";

// ---------------------------------------------------------------------------------------------
// Dates

Date Dias(Date fecha, int dias) {
    return Date(fecha.Serial() + dias);
}

int DiaDelAnio(Date fecha) {
    return static_cast<int>(fecha.Serial() - DateSerial(basic::Year(fecha), 1, 1).Serial()) + 1;
}

// The number of the week that begins on `lunes`, within the year of that Monday: week n is the
// one whose Monday is the n-th Monday of the year.
int Numero_De_Semana(Date lunes) {
    return (DiaDelAnio(lunes) - 1) / 7 + 1;
}

// The Monday on or before the date (Weekday: Sunday 1, Monday 2).
Date Lunes(Date fecha) {
    return Dias(fecha, -((basic::Weekday(fecha) + 5) % 7));
}

std::string Texto_Fecha(Date fecha) {
    return basic::Format(fecha, "dd/mm/yyyy");
}

Date Hoy_Del_Sistema() {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// ---------------------------------------------------------------------------------------------
// Settings

void Agregar_Parametros(data::Connection& cn, Date hoy) {
    const int anio = basic::Year(hoy);
    struct Fila {
        int codigo;
        const char* tipo;
        std::string valor;
        const char* descripcion;
    };
    const Fila filas[] = {
        {2, "C", "50", "Monto de la multa por incumplimiento de deberes formales"},
        {3, "S", "3.0 m", "Versión del programa"},
        // The clock guard's last date and time: yesterday, so the program starts today.
        {4, "D", Texto_Fecha(Dias(hoy, -1)), "Ultima fecha utilizada por el programa"},
        // A moratorium of last year, already over.
        {7, "S", "50", "Moratoria: porcentaje de intereses condonados"},
        {8, "D", Texto_Fecha(DateSerial(anio - 1, 5, 31)), "Moratoria: fecha de finalización"},
        {9, "E", "5", "Ultimo nro de remito utilizado"},
        {12, "C", "2,50", "Monto por foja de los actos con sellado de fojas"},
        {13, "E", "1993", "Ultimo año de deuda unificada"},
        {14, "S", "08:00:00", "Ultima hora utilizada por el programa"},
        {16, "D", Texto_Fecha(DateSerial(anio - 1, 3, 1)), "Moratoria: fecha de inicio"},
        {17, "E", "10", "Periodo de Tolerancia (días hábiles) de legajos"},
    };
    for (const Fila& fila : filas) {
        cn.Execute(
            "INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
            "VALUES (?, ?, ?, ?)",
            {Value(fila.codigo), Value(fila.tipo), Value(fila.valor), Value(fila.descripcion)});
    }
}

// ---------------------------------------------------------------------------------------------
// Calendar: holidays and declaration weeks of last, this and next year.

void Agregar_Feriados(data::Connection& cn, int anio) {
    struct DiaMes {
        int dia, mes;
    };
    constexpr DiaMes kFeriados[] = {{1, 1},  {24, 3}, {2, 4},  {1, 5},  {25, 5},
                                    {20, 6}, {9, 7},  {8, 12}, {25, 12}};
    for (int a = anio - 1; a <= anio + 1; ++a) {
        for (const DiaMes& f : kFeriados) {
            cn.Execute("INSERT INTO Feriados (FechaFer) VALUES (?)",
                       {Value(DateSerial(a, f.mes, f.dia))});
        }
    }
}

// Weeks from Monday to Sunday, numbered within the year of their Monday: week n is the one whose
// Monday is the n-th Monday of the year (the 5th week of 2005 begins on 31/01/2005), so a week
// that crosses a year end keeps the number of the year it began in.
void Agregar_Periodos(data::Connection& cn, int anio) {
    const Date desde = Lunes(DateSerial(anio - 1, 1, 1));
    const Date hasta = DateSerial(anio + 1, 12, 31);
    for (Date lunes = desde; lunes <= hasta; lunes = Dias(lunes, 7)) {
        cn.Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) VALUES (?, ?, ?)",
                   {Value(Numero_De_Semana(lunes)), Value(lunes), Value(Dias(lunes, 6))});
    }
}

// ---------------------------------------------------------------------------------------------
// Tables of the tax office for the three years before this one to the next.

constexpr int kAniosAtras = 3;

// Six bimonthly instalments, the first due date on the 10th of February, April ... December,
// the second two weeks later.
struct Vencimiento {
    int anio, cuota;
    Date primero, segundo;
};

std::vector<Vencimiento> Vencimientos(int anio) {
    std::vector<Vencimiento> lista;
    for (int a = anio - kAniosAtras; a <= anio + 1; ++a) {
        for (int cuota = 1; cuota <= 6; ++cuota) {
            lista.push_back({a, cuota, DateSerial(a, 2 * cuota, 10), DateSerial(a, 2 * cuota, 24)});
        }
    }
    return lista;
}

void Agregar_Vencimientos(data::Connection& cn, const std::vector<Vencimiento>& vencimientos) {
    for (const Vencimiento& v : vencimientos) {
        cn.Execute("INSERT INTO RNAVencimien (Anio, Cuota, Fecha1erVto, Fecha2doVto, Porcentaje, "
                   "CoefAjus, CoefAjusFec) VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {Value(v.anio), Value(v.cuota), Value(v.primero), Value(v.segundo), Value(16.67),
                    Value(1.0), Value(5.0)});
    }
}

// Daily interest of 0.1 % every month.
void Agregar_Tasas(data::Connection& cn, int anio) {
    for (int a = anio - kAniosAtras; a <= anio + 1; ++a) {
        for (int mes = 1; mes <= 12; ++mes) {
            cn.Execute(
                "INSERT INTO Tasas (Anio, Mes, Tasa, diasmes) VALUES (?, ?, ?, ?)",
                {Value(a), Value(mes), Value(0.1), Value(basic::Day(DateSerial(a, mes + 1, 0)))});
        }
    }
}

// A model and how it is taxed: by valuation (type 4: `RNAValVehi2`, valuation × rate) or by
// category (type 5: `RNAValVehi1`, a fixed amount). `precio` is the valuation, or the fixed
// amount, of a vehicle of the tax year's own model year; each year of age takes 8 % off.
struct Modelo {
    int codmar, codmod, tipo, categoria;
    const char* subcat;
    double precio;
};

constexpr float kAlicuota = 2.5F;
constexpr int kAniosDeModelo = 15;

constexpr Modelo kModelos[] = {
    {101, 1, 4, 1, "0", 1'100'000}, {101, 2, 4, 2, "0", 900'000},   {101, 3, 4, 5, "0", 1'250'000},
    {102, 1, 4, 3, "0", 1'000'000}, {102, 2, 4, 6, "0", 1'150'000}, {201, 1, 5, 1, "1", 3'000},
    {201, 2, 5, 2, "1", 4'500},
};

const Modelo& Buscar_Modelo(int codmar, int codmod) {
    for (const Modelo& m : kModelos) {
        if (m.codmar == codmar && m.codmod == codmod) {
            return m;
        }
    }
    throw std::logic_error("modelo de ejemplo desconocido");
}

Currency Valor_Del_Modelo(const Modelo& modelo, int anioImpuesto, int modanio) {
    return Currency(
        static_cast<int>(std::round(modelo.precio * std::pow(0.92, anioImpuesto - modanio))));
}

bool Por_Valuacion(const Modelo& modelo) {
    return modelo.tipo == 4;
}

void Agregar_Valuaciones(data::Connection& cn, int anio) {
    for (const Modelo& m : kModelos) {
        for (int a = anio - kAniosAtras; a <= anio + 1; ++a) {
            for (int modanio = a - kAniosDeModelo; modanio <= a; ++modanio) {
                const Currency valor = Valor_Del_Modelo(m, a, modanio);
                if (Por_Valuacion(m)) {
                    cn.Execute("INSERT INTO RNAValVehi2 (anioimpuesto, Modanio, Tipo, Codmar, "
                               "codmod, Importe, Alicuota) VALUES (?, ?, ?, ?, ?, ?, ?)",
                               {Value(a), Value(modanio), Value(m.tipo), Value(m.codmar),
                                Value(m.codmod), Value(valor), Value(kAlicuota)});
                } else {
                    cn.Execute("INSERT INTO RNAValVehi1 (anioimpuesto, Modanio, tipo, categoria, "
                               "subcat, Importe) VALUES (?, ?, ?, ?, ?, ?)",
                               {Value(a), Value(modanio), Value(m.tipo), Value(m.categoria),
                                Value(m.subcat), Value(valor)});
                }
            }
        }
    }
}

// The annual tax of a model for a tax year, a whole amount, as the debt engine computes it from
// the tables above.
Currency Impuesto_Anual(const Modelo& modelo, int anioImpuesto, int modanio) {
    const int anioModelo = std::min(anioImpuesto, modanio);
    Currency monto = Valor_Del_Modelo(modelo, anioImpuesto, anioModelo);
    if (Por_Valuacion(modelo)) {
        monto = Currency::FromDouble(monto.ToDouble() * static_cast<double>(kAlicuota) / 100.0);
    }
    return basic::Round(monto, 0);
}

// ---------------------------------------------------------------------------------------------
// The vehicles of the roll.

struct Domicilio {
    int codPostal, codloc, codSubLoc;
    int codCalle, codBarrio; // the capital's street and neighbourhood; 0 elsewhere
    const char* calle;
    int nroCalle;
    const char* barrio;
};

struct Condomino {
    int codDoc, nroDoc;
    float parte;
    bool titular;
};

struct Vehiculo {
    const char* dominio;
    const char* nuevodom;
    int codDoc, nroDoc;
    int codmar, codmod;
    int antiguedadModelo;      // model year = the registration's year minus this
    int diasDesdeAlta;         // registered this many days before the creation day
    int diasHastaPresentacion; // presented at the office this many days after the registration
    const char* codEstado;
    bool sinCondominos;
    bool debe;     // still owes the instalments generated when it was entered
    bool conMulta; // and the fine for its late presentation
    Domicilio domicilio;
    const Domicilio* domicilioPostal;
    std::vector<Condomino> condominos;
};

constexpr Domicilio kPostalCapital{9000, 24, 0, 2, 2, "CALLE EJEMPLO", 455, "NORTE"};
constexpr Domicilio kPostalOtraProvincia{8000, 998, 0, 0, 0, "AV. COLON DE PRUEBA", 500, "-"};

const std::vector<Vehiculo>& Vehiculos() {
    static const std::vector<Vehiculo> vehiculos = {
        {"PRU001",
         "",
         21,
         20111222,
         101,
         1,
         0,
         150,
         5,
         "A",
         false,
         true,
         false,
         {9000, 24, 0, 1, 1, "AV. DE LAS PRUEBAS", 1234, "CENTRO"},
         nullptr,
         {{21, 20111222, 100.0F, true}}},
        {"PRU002",
         "",
         27,
         223334445,
         102,
         1,
         1,
         300,
         280,
         "A",
         false,
         true,
         true,
         {9010, 101, 0, 0, 0, "SAN MARTIN DE PRUEBA", 77, "-"},
         &kPostalCapital,
         {{27, 223334445, 50.0F, true}, {21, 25666777, 50.0F, false}}},
        {"EJE123",
         "",
         30,
         712345671,
         101,
         3,
         0,
         60,
         25,
         "A",
         true,
         true,
         true,
         {9030, 103, 0, 0, 0, "RUTA DE ENSAYO KM 3", 0, "-"},
         &kPostalOtraProvincia,
         {}},
        {"MUE456",
         "",
         21,
         30444555,
         201,
         1,
         2,
         400,
         2,
         "A",
         false,
         true,
         false,
         {9030, 104, 1, 0, 0, "LOS OLMOS", 15, "-"},
         nullptr,
         {{21, 30444555, 100.0F, true}}},
        {"PRU003",
         "X0123456",
         21,
         20111222,
         102,
         2,
         8,
         1000,
         1,
         "A",
         false,
         false,
         false,
         {9000, 24, 0, 4, 3, "SAN ENSAYO", 2020, "SUR"},
         nullptr,
         {{21, 20111222, 100.0F, true}}},
        {"BAJ001",
         "",
         21,
         30444555,
         101,
         2,
         5,
         700,
         1,
         "V",
         false,
         false,
         false,
         {9020, 102, 0, 0, 0, "BELGRANO DE PRUEBA", 310, "-"},
         nullptr,
         {{21, 30444555, 100.0F, true}}},
    };
    return vehiculos;
}

// The street line as printed: the street, " Nº " and the number, or " s/n" without a number.
std::string Direccion(const Domicilio& d) {
    return std::string(d.calle) + (d.nroCalle == 0 ? " s/n" : " Nº " + std::to_string(d.nroCalle));
}

void Agregar_Domicilio(data::Connection& cn, const char* tabla, const char* dominio,
                       const Domicilio& d) {
    cn.Execute(std::string("INSERT INTO ") + tabla +
                   " (Dominio, CodPostal, codloc, CodSubLoc, CodPosNuevo, CodBarrio, CodCalle, "
                   "NroCalle, Piso, Dpto, Direccion, Telefono, NombreBarrio) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {Value(dominio), Value(d.codPostal), Value(d.codloc), Value(d.codSubLoc), Value("0"),
                Value(d.codBarrio), Value(d.codCalle), Value(d.nroCalle), Value(""), Value(""),
                Value(Direccion(d)), Value(""), Value(d.barrio)});
}

// The last day of the instalments generated on a day: the end of the next even month (28
// February, else the 30th).
Date Fin_De_Generacion(Date dia) {
    int mes = basic::Month(dia);
    if (mes % 2 == 1) {
        ++mes;
    }
    return mes == 2 ? DateSerial(basic::Year(dia), 2, 28) : DateSerial(basic::Year(dia), mes, 30);
}

// The instalments generated when the vehicle was entered (on its presentation day): those due
// from its registration month up to the generation's end. The one due in the registration month
// is half an instalment, due 30 and 44 days after the registration.
void Agregar_Deuda(data::Connection& cn, const Vehiculo& v, const Modelo& modelo, int modanio,
                   Date alta, Date presentacion, const std::vector<Vencimiento>& vencimientos) {
    const Date desde = DateSerial(basic::Year(alta), basic::Month(alta), 1);
    const Date hasta = Fin_De_Generacion(presentacion);
    for (const Vencimiento& vto : vencimientos) {
        if (vto.primero < desde || vto.primero > hasta) {
            continue;
        }
        const double impuesto = Impuesto_Anual(modelo, vto.anio, modanio).ToDouble();
        double cuota = impuesto / 6.0;
        Date primero = vto.primero;
        Date segundo = vto.segundo;
        if (basic::Year(vto.primero) == basic::Year(alta) &&
            basic::Month(vto.primero) == basic::Month(alta)) {
            cuota = impuesto / 2.0 / 6.0;
            primero = Dias(alta, 30);
            segundo = Dias(alta, 44);
        }
        cn.Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, FechaVto2, "
                   "Marca_generacion, FechaPago, Fecha_Generacion) "
                   "VALUES (?, ?, ?, ?, ?, ?, 'A', NULL, ?)",
                   {Value(v.dominio), Value(vto.anio), Value(vto.cuota),
                    Value(Currency::FromDouble(cuota)), Value(primero), Value(segundo),
                    Value(presentacion)});
    }
}

// A fine (instalment 21) raised on the day given, due a month after it; `marca` tells what
// raised it ("A" a late presentation, "T" a transfer, "B" a deregistration).
void Agregar_Multa(data::Connection& cn, const char* dominio, Date fecha, const char* marca) {
    const Date vto = Dias(fecha, 30);
    cn.Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1, FechaVto2, "
               "Marca_generacion, FechaPago, Fecha_Generacion) "
               "VALUES (?, ?, 21, ?, ?, ?, ?, NULL, ?)",
               {Value(dominio), Value(basic::Year(fecha)), Value(Currency(50)), Value(vto),
                Value(vto), Value(marca), Value(fecha)});
}

void Agregar_Vehiculos(data::Connection& cn, Date hoy,
                       const std::vector<Vencimiento>& vencimientos) {
    for (const Vehiculo& v : Vehiculos()) {
        const Modelo& modelo = Buscar_Modelo(v.codmar, v.codmod);
        const Date alta = Dias(hoy, -v.diasDesdeAlta);
        const Date presentacion = Dias(alta, v.diasHastaPresentacion);
        const int modanio = basic::Year(alta) - v.antiguedadModelo;
        cn.Execute(
            "INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodReg, NroMotor, CodEstado, "
            "FechaAlt, FechaEst, codmar, codmod, modanio, CodRA, Nuevodom, XTipo, XSubTipo, "
            "XCategoria, XSubCat, Tarifa_especial, Sin_Condominos, Fecha_Presentacion) "
            "SELECT ?, ?, ?, '2', ?, ?, ?, ?, ?, ?, ?, '0', ?, "
            "       CAST(Tipo AS TEXT), SubTipo, CAST(Categoria AS TEXT), SubCat, 0, ?, ? "
            "FROM RNAMarMod WHERE CodMar = ? AND CodMod = ?",
            {Value(v.dominio), Value(v.codDoc), Value(v.nroDoc),
             Value("MOT" + std::string(v.dominio) + "0001"), Value(v.codEstado), Value(alta),
             Value(alta), Value(v.codmar), Value(v.codmod), Value(modanio), Value(v.nuevodom),
             Value(v.sinCondominos), Value(presentacion), Value(v.codmar), Value(v.codmod)});
        Agregar_Domicilio(cn, "RNAUbicacion", v.dominio, v.domicilio);
        if (v.domicilioPostal) {
            Agregar_Domicilio(cn, "RNAUbicacion_Postal", v.dominio, *v.domicilioPostal);
        }
        for (const Condomino& c : v.condominos) {
            cn.Execute("INSERT INTO Condominos (Dominio, CodDoc, NroDoc, Parte, Titular) "
                       "VALUES (?, ?, ?, ?, ?)",
                       {Value(v.dominio), Value(c.codDoc), Value(c.nroDoc), Value(c.parte),
                        Value(c.titular)});
        }
        if (v.debe) {
            Agregar_Deuda(cn, v, modelo, modanio, alta, presentacion, vencimientos);
        }
        if (v.conMulta) {
            Agregar_Multa(cn, v.dominio, presentacion, "A");
        }
    }
}

// One row of the vehicle journal: the vehicle, its owner's name and its address as they stand.
void Diario_Vehiculo(data::Connection& cn, const char* dominio, Date fecha, Date hora,
                     const char* codMov, const char* generoCargos) {
    cn.Execute(
        "INSERT INTO RNAOperaciones_Vehiculos (Fecha, hora, CodMov, Dominio, CodDoc, NroDoc, "
        "CodReg, NroMotor, CodEstado, FechaAlt, FechaEst, Fecha_Presentacion, codmar, codmod, "
        "modanio, CodRA, Nuevodom, XTipo, XSubTipo, XCategoria, XSubCat, Tarifa_especial, nombre, "
        "CodPostal, codloc, CodSubLoc, CodPosNuevo, CodBarrio, CodCalle, NroCalle, Piso, Dpto, "
        "Direccion, Telefono, NombreBarrio, Genero_cargos, Con_dom_postal) "
        "SELECT ?, ?, ?, v.Dominio, v.CodDoc, v.NroDoc, v.CodReg, v.NroMotor, v.CodEstado, "
        "v.FechaAlt, v.FechaEst, v.Fecha_Presentacion, v.codmar, v.codmod, v.modanio, v.CodRA, "
        "v.Nuevodom, v.XTipo, v.XSubTipo, v.XCategoria, v.XSubCat, v.Tarifa_especial, c.nombre, "
        "u.CodPostal, u.codloc, u.CodSubLoc, u.CodPosNuevo, u.CodBarrio, u.CodCalle, u.NroCalle, "
        "u.Piso, u.Dpto, u.Direccion, u.Telefono, u.NombreBarrio, ?, "
        "EXISTS (SELECT 1 FROM RNAUbicacion_Postal AS p WHERE p.Dominio = v.Dominio) "
        "FROM RNAVehiculos AS v "
        "JOIN RNAContribDG AS c ON c.CodDoc = v.CodDoc AND c.NroDoc = v.NroDoc "
        "JOIN RNAUbicacion AS u ON u.Dominio = v.Dominio WHERE v.Dominio = ?",
        {Value(fecha), Value(hora), Value(codMov), Value(generoCargos), Value(dominio)});
}

// ---------------------------------------------------------------------------------------------
// News of the roll for the diskette files: yesterday a modification of a vehicle with its
// co-owners and an engine change; the log of a daily file written the day before yesterday; and
// the declaration of the last week ended, with two detail rows, ready for its weekly file.

void Agregar_Novedades(data::Connection& cn, Date hoy) {
    const Date ayer = Dias(hoy, -1);
    const Date hora = basic::TimeSerial(10, 15, 0);
    Diario_Vehiculo(cn, "PRU002", ayer, hora, "M", "S");
    cn.Execute("INSERT INTO Operaciones_Condominos (Dominio, CodDoc, NroDoc, Parte, Titular, "
               "Fecha, hora) SELECT Dominio, CodDoc, NroDoc, Parte, Titular, ?, ? "
               "FROM Condominos WHERE Dominio = 'PRU002'",
               {Value(ayer), Value(hora)});
    cn.Execute("INSERT INTO Cambios_de_Motor (Fecha, hora, Dominio, NroMotor) "
               "VALUES (?, ?, 'MUE456', 'MOTMUE456NUEVO')",
               {Value(ayer), Value(basic::TimeSerial(11, 30, 0))});
    cn.Execute("INSERT INTO Diskettes_Diarios (FECHA_DESDE, Hora_desde, FECHA_HASTA, Hora_Hasta) "
               "VALUES (?, ?, ?, ?)",
               {Value(Dias(hoy, -3)), Value(basic::TimeSerial(18, 0, 0)), Value(Dias(hoy, -2)),
                Value(basic::TimeSerial(18, 0, 0))});

    const data::QueryResult semana =
        cn.Query("SELECT Nro_semana, Fecha_Desde, Fecha_Hasta FROM Periodos "
                 "WHERE Fecha_Hasta <= ? ORDER BY Fecha_Hasta DESC LIMIT 1",
                 {Value(hoy)});
    if (semana.Empty()) {
        return;
    }
    const Value nro = semana.Get(0, "Nro_semana");
    const Value desde = semana.Get(0, "Fecha_Desde");
    const Date hasta = semana.Get(0, "Fecha_Hasta").AsDate();
    // As a generated declaration, the first payment date is the due date.
    const Date vencimiento = Dias(hasta, 3);
    cn.Execute("INSERT INTO RNA_DDJJ_Cabecera VALUES (?, ?, 0, ?, 1, "
               "(SELECT NroAgVehiculos FROM RNARegistro), 2, 245.5, 2, 0, 0, 1, 0, 0, ?, ?, 0, 0, "
               "?, ?, 0, 0)",
               {nro, desde, Value(hasta), Value(vencimiento), Value(vencimiento), Value(hasta),
                Value(basic::TimeSerial(20, 0, 0))});
    cn.Execute("INSERT INTO RNA_DDJJ_Detalle VALUES "
               "(?, ?, 0, 1, 1, 'PRU002', ?, 1, 120.25, ?, ?, 'D', '000123', 1, 0, 0, 0), "
               "(?, ?, 0, 2, 1, 'MUE456', ?, 1, 125.25, ?, ?, 'D', '000124', 1, 0, 0, 0)",
               {nro, desde, Value(basic::Year(hasta)), Value(Dias(hasta, -2)), Value(hasta), nro,
                desde, Value(basic::Year(hasta)), Value(Dias(hasta, -1)), Value(hasta)});
}

// What the collection screens work on besides the vehicles' own debt: the receipt of PRU001
// printed ten days ago (its interest date stamped on the instalments), a transfer in progress of
// MUE456 and the pending deregistration of BAJ001, each with the fine it raised, and the fine
// raised today for the late presentation of EJE123. MUE456's signatures were certified 60 days
// ago and its transfer presented 20 days ago: late, so it is not finalised until its fine is paid.
void Agregar_Cobranzas(data::Connection& cn, Date hoy) {
    cn.Execute("UPDATE RNADeuda SET FechaPago = ? WHERE Dominio = 'PRU001' AND Cuota < 7",
               {Value(Dias(hoy, -10))});
    cn.Execute("INSERT INTO Transferencias_en_tramite (Dominio, Vehiculo_ya_registrado, "
               "Fecha_operacion, Fecha_Ultima_Certif_Firma, Multa_generada, Fecha_Presentacion, "
               "CodDoc, NroDoc, Nombre_Nuevo_Duenio, NroMotor, CodReg, CodEstado, FechaAlt, "
               "codmar, codmod, modanio) "
               "SELECT Dominio, 1, ?, ?, 1, ?, 27, 223334445, 'GOMEZ, ANA EJEMPLO', NroMotor, "
               "CodReg, 'A', FechaAlt, codmar, codmod, modanio FROM RNAVehiculos "
               "WHERE Dominio = 'MUE456'",
               {Value(Dias(hoy, -20)), Value(Dias(hoy, -60)), Value(Dias(hoy, -20))});
    // Deregistered 60 days ago and presented 15 days ago: late, held until its fine is paid.
    cn.Execute("INSERT INTO Bajas_No_Finalizadas (Dominio, NroMotor, Fecha_Baja, "
               "Fecha_Presentacion_DDJJ) "
               "SELECT Dominio, NroMotor, ?, ? FROM RNAVehiculos WHERE Dominio = 'BAJ001'",
               {Value(Dias(hoy, -60)), Value(Dias(hoy, -15))});
    Agregar_Multa(cn, "MUE456", Dias(hoy, -20), "T");
    Agregar_Multa(cn, "BAJ001", Dias(hoy, -15), "B");
    Agregar_Multa(cn, "EJE123", hoy, "A");
}

// A transfer of ownership in progress of TRF321, a vehicle not on the roll: its new owner shares
// it half and half with a co-owner (and the snapshot of them taken when it was recorded), with a
// fiscal address in Villa Ejemplo and a postal address in the capital. Presented on time and
// answered with no debt (see Agregar_Remitos_y_Legajos), it can be finalised.
void Agregar_Transferencias(data::Connection& cn, Date hoy) {
    cn.Execute("INSERT INTO RNAContribDG (CodDoc, NroDoc, nombre) VALUES "
               "(21, 30123456, 'RAMIREZ, LUIS EJEMPLO'), (21, 31234567, 'RAMIREZ, MARTA EJEMPLO')");
    const Date presentacion = Dias(hoy, -5);
    const Date hora = basic::TimeSerial(10, 30, 0);
    cn.Execute(
        "INSERT INTO Transferencias_en_tramite (Dominio, Vehiculo_ya_registrado, Dominio_Viejo, "
        "Fecha_operacion, Fecha_Ultima_Certif_Firma, Multa_generada, Fecha_Presentacion, CodDoc, "
        "NroDoc, Sin_Condominos, NroMotor, CodReg, CodEstado, FechaAlt, FechaEst, HoraEst, codmar, "
        "codmod, modanio, XTipo, XSubTipo, XCategoria, XSubCat, Tarifa_especial, "
        "Nombre_Nuevo_Duenio, CodPostal1, codloc1, CodSubLoc1, CodPosNuevo1, CodBarrio1, "
        "CodCalle1, NroCalle1, Piso1, Dpto1, Direccion1, Telefono1, NombreBarrio1, CodPostal2, "
        "codloc2, CodSubLoc2, CodPosNuevo2, CodBarrio2, CodCalle2, NroCalle2, Piso2, Dpto2, "
        "Direccion2, Telefono2, NombreBarrio2) VALUES ('TRF321', 0, '', ?, ?, 0, ?, 21, 30123456, "
        "0, 'MTR-321-EJ', '2', 'T', ?, ?, ?, 102, 1, 2018, '4', 'A', '3', '0', 0, "
        "'RAMIREZ, LUIS EJEMPLO', 9010, 101, 0, '', 0, 0, 250, '0', '', 'BELGRANO Nº 250', "
        "'4421100', 'LAS FLORES', 9000, 24, 0, 'Z9000AAA', 1, 2, 77, '3', 'B', "
        "'CALLE EJEMPLO Nº 77', '', 'CENTRO')",
        {Value(presentacion), Value(Dias(hoy, -10)), Value(presentacion), Value(presentacion),
         Value(presentacion), Value(hora)});
    for (const auto& [nroDoc, titular] : {std::pair{30123456, true}, std::pair{31234567, false}}) {
        cn.Execute(
            "INSERT INTO Condominos_transferencias (Dominio, CodDoc, NroDoc, Parte, Titular) "
            "VALUES ('TRF321', 21, ?, 50, ?)",
            {Value(nroDoc), Value(titular)});
        cn.Execute("INSERT INTO Operaciones_Condominos (Dominio, CodDoc, NroDoc, Parte, Titular, "
                   "Fecha, hora) VALUES ('TRF321', 21, ?, 50, ?, ?, ?)",
                   {Value(nroDoc), Value(titular), Value(presentacion), Value(hora)});
    }
}

// ---------------------------------------------------------------------------------------------
// Stamp duty: an unpaid slip to reprint, a paid one whose payment can be undone, and a stamp
// declared three weeks ago whose difference can be charged.

void Agregar_Sellos(data::Connection& cn, Date hoy) {
    struct Boleta {
        int numero;
        const char* dominio;
        int modanio, acto;
        const char* desMarMod;
        double tasacion, pactado, sello, fojas;
        int diasAtras;
        bool pagado;
    };
    const Boleta boletas[] = {
        {1, "PRU001", 2024, 15, "EJEMPLAR AUTOMOTORES SEDAN PRU", 900'000, 850'000, 13'500, 0, 2,
         false},
        {2, "PRU002", 2025, 1, "PRUEBAMOTORS FAMILIAR DEMO 2.0", 0, 600'000, 6'000, 7.5, 1, true},
    };
    for (const Boleta& b : boletas) {
        const Date fecha = Dias(hoy, -b.diasAtras);
        const Date lunes = Lunes(fecha);
        const std::string semana = b.pagado ? std::to_string(Numero_De_Semana(lunes)) + "-" +
                                                  std::to_string(basic::Year(fecha))
                                            : "-";
        cn.Execute(
            "INSERT INTO RNAPagos_Sellos (Nro_Boleta, Dominio, modanio, Nro_sello, "
            "Con_sello_a_Cuenta, Nro_Sem_Anio, Importe_sello_a_cuenta, Des_mar_mod, Tasacion, "
            "Pactado, Imp_sello_Calculado, Nro_otorgantes, Importe_Fojas, interes, Fecha_Pago, "
            "Fecha_otorgamiento, Nro_Recibo, Imp_Total_a_Pagar, exento, Subasta, Nro_CeroOcho, "
            "Tipo_CeroOcho, Pagado, Fecha_Pago_inicial) "
            "VALUES (?, ?, ?, ?, '-', ?, 0, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, 0, 0, ?, '08', ?, ?)",
            {Value(b.numero), Value(b.dominio), Value(b.modanio), Value(b.acto), Value(semana),
             Value(b.desMarMod), Value(b.tasacion), Value(b.pactado), Value(b.sello),
             Value(b.fojas), Value(fecha), Value(fecha), Value(b.pagado ? "4471" : "0"),
             Value(b.sello + b.fojas), Value(std::to_string(1000 + b.numero)), Value(b.pagado),
             Value(fecha)});
    }
    // Two slips paid last week, one with a stamp paid on account outside the registry: the
    // week the declaration screen offers to declare.
    const Date semanaPasada = Dias(Lunes(hoy), -7);
    const Date pagoPasado = Dias(semanaPasada, 2);
    const std::string clavePasada = std::to_string(Numero_De_Semana(semanaPasada)) + "-" +
                                    std::to_string(basic::Year(pagoPasado));
    for (const bool aCuenta : {false, true}) {
        const int numero = aCuenta ? 4 : 3;
        cn.Execute(
            "INSERT INTO RNAPagos_Sellos (Nro_Boleta, Dominio, modanio, Nro_sello, "
            "Con_sello_a_Cuenta, Nro_Sem_Anio, Importe_sello_a_cuenta, Nro_Caja_sello_a_cuenta, "
            "Fecha_otorg_sello_a_cuenta, Fecha_Pago_Sello_A_Cuenta, Des_mar_mod, Tasacion, "
            "Pactado, Imp_sello_Calculado, Nro_otorgantes, Importe_Fojas, interes, "
            "Interes_sello_a_Cuenta, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
            "Imp_Total_a_Pagar, exento, Subasta, Nro_CeroOcho, Tipo_CeroOcho, Pagado, "
            "Fecha_Pago_inicial) "
            "VALUES (?, ?, 2022, 15, ?, ?, ?, ?, ?, ?, 'EJEMPLAR AUTOMOTORES SEDAN PRU', "
            "700000, 650000, 10500, 0, 0, 0, 0, ?, ?, ?, ?, 0, 0, ?, '08', 1, ?)",
            {Value(numero), Value(aCuenta ? "PRU005" : "PRU004"), Value(aCuenta ? "P" : "-"),
             Value(clavePasada), Value(aCuenta ? 4000 : 0), Value(aCuenta ? 3 : 0),
             aCuenta ? Value(Dias(semanaPasada, -30)) : Value(),
             aCuenta ? Value(Dias(semanaPasada, -28)) : Value(), Value(pagoPasado),
             Value(semanaPasada), Value(std::to_string(4480 + numero)),
             Value(aCuenta ? 6500 : 10500), Value(std::to_string(1000 + numero)),
             Value(pagoPasado)});
    }
    cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
               "VALUES (15, 'E', '4', 'Ultimo Nº de Boleta de Sellos')");
    cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
               "VALUES (10, 'E', '1', 'Ultimo Nº de Boleta de Deposito form DGR A1322')");

    const Date lunes = Lunes(Dias(hoy, -21));
    const Date pago = Dias(lunes, 2);
    cn.Execute("INSERT INTO RNA_DDJJ_Sellos_Cab (Nro_Semana, Fecha_Desde, Rectificativa, "
               "Fecha_Hasta, Nro_Boleta, NroAgSellos, cant_pagos, Importe_Recaudado, "
               "Marca_Cerrada, Otros_Pagos, Intereses, Fecha_vto, Fecha_Pago, Cant_Anuladas, "
               "Cant_no_Cobradas, Fecha_Generacion, Hora_Generacion) "
               "VALUES (?, ?, 0, ?, 1, 990003, 1, 12000, 0, 0, 0, ?, ?, 0, 0, ?, ?)",
               {Value(Numero_De_Semana(lunes)), Value(lunes), Value(Dias(lunes, 6)),
                Value(Dias(lunes, 7)), Value(Dias(lunes, 7)), Value(Dias(lunes, 7)),
                Value(basic::TimeSerial(9, 0, 0))});
    cn.Execute(
        "INSERT INTO RNA_DDJJ_Sellos_Det (Nro_Semana, Fecha_Desde, Rectificativa, "
        "Nro_Detalle, Nro_Boleta, Dominio, modanio, Nro_sello, Con_sello_a_Cuenta, "
        "Nro_sem_anio_diferencia, Importe_sello_a_cuenta, Des_mar_mod, Tasacion, Pactado, "
        "Imp_sello_Calculado, Nro_otorgantes, Importe_Fojas, interes, Fecha_Pago, "
        "Fecha_otorgamiento, Nro_Recibo, Imp_Total_a_Pagar, exento, Nro_CeroOcho, "
        "Tipo_CeroOcho, Nro_Boleta_Sellos) "
        "VALUES (?, ?, 0, 1, 1, 'PRU003', 2023, 15, '-', ?, 0, "
        "'EJEMPLAR AUTOMOTORES HATCH MU', 800000, 700000, 12000, 0, 0, 0, ?, ?, '4390', "
        "12000, 0, '1000', '08', 0)",
        {Value(Numero_De_Semana(lunes)), Value(lunes),
         Value(std::to_string(Numero_De_Semana(lunes)) + "-" + std::to_string(basic::Year(pago))),
         Value(pago), Value(pago)});
}

// Rows received from the tax office, and payments, with every column in table order: the fax
// items, the payments of the roll and the declaration's week all use these.
constexpr const char* kCertificado =
    "INSERT INTO RNACertificados (Dominio, Nro_Certificado, Anio_desde, Anio_hasta, Cuota_Desde, "
    "Cuota_hasta, Impuesto, interes, Fecha_vto, Fecha_Emision) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kCancelacion =
    "INSERT INTO RNACanPlanes (Dominio, Resolanio, Resolnro, Cuota, \"Año1\", \"Año2\", Cuota1, "
    "Cuota2, Importe, Interes_Financiacion, Interes_fuera_termino, Fecha_vto, Fecha_Pago, CodDoc, "
    "NroDoc, nombre) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kRespuesta =
    "INSERT INTO Remitos_Respondidos (Nro_Remito, nro_orden, Tipo_Respuesta, NroComprobante, "
    "Dominio, FechaVto, Impuesto, Interes_Plan_Cuotas, Interes_fuera_termino, Inexistencia_Deuda, "
    "Cuota) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kPago =
    "INSERT INTO RNAPagos (Fechaoperacion, TipoPago, Dominio, anio, Cuota, Impuesto, "
    "Interes_Plan_Cuotas, Interes_fuera_termino, FechaPago, FechaVto, NroComprobante, origen, "
    "Negativa_Pago) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// ---------------------------------------------------------------------------------------------
// Registry fees: a slip issued two days ago and not yet paid, one paid today and a dealer's slip
// paid when it was issued today, so that the payment entry, its undo and the fee query each find
// a slip; the slip counter stands at the last of them.

void Agregar_Boletas_de_Tasas(data::Connection& cn, Date hoy) {
    struct Boleta {
        int numero;
        const char* desMarMod;
        double tasacion, pactado, total;
        int diasEmision;
        bool pagado, habitualista;
        int codDoc;
        int nroDoc;
        const char* monto;
    };
    const Boleta boletas[] = {
        {1, "EJEMPLAR AUTOMOTORES SEDAN PRU", 0, 9'000'000, 45'000, 2, false, false, 21, 30111222,
         "Son Pesos: CUARENTA Y CINCO MIL CON 0/100"},
        {2, "PRUEBAMOTORS FAMILIAR DEMO 2.0", 12'000'000, 11'500'000, 60'000, 1, true, false, 20,
         301112223, "Son Pesos: SESENTA MIL CON 0/100"},
        {3, " ", 0, 8'000'000, 0, 0, true, true, 30, 712345671, "Son Pesos:  CON 0/100"},
    };
    const std::string semana =
        std::to_string(Numero_De_Semana(Lunes(hoy))) + "-" + std::to_string(basic::Year(hoy));
    for (const Boleta& b : boletas) {
        const Date emision = Dias(hoy, -b.diasEmision);
        cn.Execute(
            "INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, "
            "Pactado, Imp_a_Pagar, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Exento, "
            "Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Pagado, Fecha_Pago_inicial, "
            "Nro_sem_anio, CodDoc, NroDoc, Monto) "
            "VALUES (?, '0KM', ?, 19, ?, ?, ?, ?, ?, ?, '0', ?, ?, 30, 712345671, ?, ?, ?, ?, ?, "
            "?)",
            {Value(b.numero), Value(basic::Year(hoy)), Value(b.desMarMod), Value(b.tasacion),
             Value(b.pactado), Value(b.total), Value(b.pagado ? hoy : emision), Value(emision),
             Value(b.habitualista ? 100.0 : 0.0), Value("0001-0000" + std::to_string(b.numero)),
             Value(b.pagado), Value(emision), Value(b.pagado ? semana : std::string()),
             Value(b.codDoc), Value(b.nroDoc), Value(b.monto)});
    }
    cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
               "VALUES (18, 'E', '3', 'Ultimo Nº de Boleta de Tasas')");
}

// Items received from the tax office and not yet paid: certificates and plan cancellations by fax
// (one certificate without debt) and the answers of a remittance, so that the fax screens and
// their payment screens reach each source.
void Agregar_Recibidos_por_Fax(data::Connection& cn, Date hoy) {
    const Date vto = Dias(hoy, 20);
    const int anio = basic::Year(hoy);
    cn.Execute(kCertificado,
               {Value("PRU001"), Value(1001), Value(anio - 2), Value(anio - 1), Value(1), Value(6),
                Value(1500.0), Value(120.5), Value(vto), Value()});
    cn.Execute(kCertificado, {Value("PRU002"), Value(1002), Value(anio - 1), Value(anio - 1),
                              Value(1), Value(6), Value(0.0), Value(0.0), Value(vto), Value()});
    cn.Execute(kCancelacion, {Value("PRU001"), Value(anio), Value(101), Value(999), Value(anio - 2),
                              Value(anio - 1), Value(1), Value(12), Value(2400.0), Value(180.0),
                              Value(35.5), Value(vto), Value(vto), Value(21), Value(20111222),
                              Value("CONTRIBUYENTE DE PRUEBA")});
    cn.Execute(kCancelacion, {Value("PRU001"), Value(anio), Value(102), Value(901), Value(anio - 2),
                              Value(anio - 1), Value(1), Value(12), Value(350.0), Value(0.0),
                              Value(0.0), Value(vto), Value(vto), Value(21), Value(20111222),
                              Value("CONTRIBUYENTE DE PRUEBA")});
    cn.Execute(kRespuesta, {Value(1), Value(1), Value("C"), Value("1003"), Value("PRU002"),
                            Value(vto), Value(800.0), Value(0.0), Value(64.0), Value(0), Value(0)});
    cn.Execute(kRespuesta, {Value(1), Value(2), Value("P"), Value(std::to_string(anio) + "103"),
                            Value("PRU002"), Value(vto), Value(1200.0), Value(90.0), Value(12.0),
                            Value(0), Value(900)});
}

// The registration of each vehicle in the journal, so that a deletion finds its week: EJE123's
// and PRU003's in this week (a deletion gives "B"; PRU003, without undeclared instalment
// payments, can have its data corrected with its debt generated again), the others on their
// registration day, weeks already due ("X"); and an instalment of PRU002 paid and not yet
// declared (its deletion is refused).
void Agregar_Altas_y_Pagos(data::Connection& cn, Date hoy) {
    for (const Vehiculo& v : Vehiculos()) {
        if (std::string(v.codEstado) != "A") {
            continue;
        }
        const Date alta = Dias(hoy, -v.diasDesdeAlta);
        const bool estaSemana =
            std::string(v.dominio) == "EJE123" || std::string(v.dominio) == "PRU003";
        Diario_Vehiculo(cn, v.dominio, estaSemana ? Lunes(hoy) : alta, basic::TimeSerial(9, 0, 0),
                        "A", v.debe ? "N" : "I");
    }
    const data::QueryResult cuota =
        cn.Query("SELECT Anio, Cuota, Importe, FechaVto1 FROM RNADeuda "
                 "WHERE Dominio = 'PRU002' AND Cuota < 7 ORDER BY Anio, Cuota LIMIT 1");
    if (cuota.Empty()) {
        return;
    }
    cn.Execute(kPago, {Value(hoy), Value("D"), Value("PRU002"), cuota.Get(0, "Anio"),
                       cuota.Get(0, "Cuota"), cuota.Get(0, "Importe"), Value(0), Value(0),
                       Value(hoy), cuota.Get(0, "FechaVto1"), Value(0), Value("D"), Value(0)});
    cn.Execute("DELETE FROM RNADeuda WHERE Dominio = 'PRU002' AND Anio = ? AND Cuota = ?",
               {cuota.Get(0, "Anio"), cuota.Get(0, "Cuota")});
}

// ---------------------------------------------------------------------------------------------
// The vehicle declaration: the week before the last declared week (see Agregar_Novedades) waits
// to be declared, with payments of every origin, a refused payment, and a certificate, a plan
// cancellation and an answer fallen due unpaid in it. The slip counter holds the slip of the
// declared week.

void Agregar_Pagos_Semana(data::Connection& cn, Date lunes) {
    struct Pago {
        const char* tipo;
        const char* dominio;
        int anio, cuota;
        double impuesto, interesPlan, interesFuera;
        int dia;
        long long comprobante;
        const char* origen;
        bool negativa;
    };
    const int anio = basic::Year(lunes);
    const Pago pagos[] = {
        {"D", "PRU001", anio, 1, 1520.40, 0, 12.35, 0, 0, "D", false},
        {"D", "PRU001", anio, 2, 1520.40, 0, 0, 0, 0, "D", false},
        {"D", "EJE123", anio, 1, 980.00, 0, 4.10, 1, 0, "A", false},
        {"C", "PRU002", 0, 0, 2310.75, 0, 45.20, 2, 880011, "C", false},
        {"P", "PRU003", anio - 1, 999, 4100.00, 310.50, 0, 3, 20240057, "P", false},
        {"C", "EJE123", 0, 0, 640.00, 0, 8.00, 4, 880020, "R3", false},
        {"D", "MUE456", anio, 1, 760.00, 0, 0, 4, 0, "D", true},
    };
    for (const Pago& p : pagos) {
        const Date fecha = Dias(lunes, p.dia);
        cn.Execute(kPago,
                   {Value(fecha), Value(p.tipo), Value(p.dominio), Value(p.anio), Value(p.cuota),
                    Value(p.impuesto), Value(p.interesPlan), Value(p.interesFuera), Value(fecha),
                    Value(Dias(lunes, -20)), p.comprobante ? Value(p.comprobante) : Value(),
                    Value(p.origen), Value(p.negativa)});
    }
    cn.Execute(kCertificado,
               {Value("PRU001"), Value(880030), Value(), Value(), Value(), Value(), Value(1200.0),
                Value(36.5), Value(Dias(lunes, 3)), Value(Dias(lunes, -10))});
    cn.Execute(kCancelacion,
               {Value("EJE123"), Value(anio - 1), Value(112), Value(900), Value(), Value(), Value(),
                Value(), Value(2500.0), Value(180.0), Value(0.0), Value(Dias(lunes, 4)),
                Value(Dias(lunes, -5)), Value(27), Value(123456780), Value()});
    cn.Execute(kRespuesta,
               {Value(3), Value(2), Value("C"), Value("880021"), Value("MUE456"),
                Value(Dias(lunes, 2)), Value(300.0), Value(0.0), Value(0.0), Value(0), Value()});
}

void Agregar_Declaraciones(data::Connection& cn, Date hoy) {
    const Date ultimaDeclarada = Dias(Lunes(Dias(hoy, 1)), -7);
    Agregar_Pagos_Semana(cn, Dias(ultimaDeclarada, -7));
    cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
               "VALUES (6, 'E', '1', 'Ultimo Nº de Boleta de Deposito form DGR A1125')");
}

// ---------------------------------------------------------------------------------------------
// Registry fees declared each week: the last week ended holds three paid fee slips waiting for
// their declaration (the weekly fee file is refused until then), and the week before it was
// declared with deposit slip 1, so its slip, detail form and file can be printed and written.

void Agregar_Rendiciones_Tasas(data::Connection& cn, Date hoy) {
    const Date semana = Dias(Lunes(Dias(hoy, 1)), -7);
    const Date declarada = Dias(semana, -7);
    const auto clave = [](Date lunes, Date pago) {
        return std::to_string(Numero_De_Semana(lunes)) + "-" + std::to_string(basic::Year(pago));
    };
    struct Boleta {
        int numero;
        const char* dominio;
        const char* desMarMod;
        double tasacion, pactado, tasa;
        int dia;
    };
    const Boleta pagadas[] = {
        {101, "AC123BD", "EJEMPLAR AUTOMOTORES SEDAN PRU", 2'000'000, 1'500'000, 10'000, 0},
        {102, "AC124BD", "PRUEBAMOTORS FAMILIAR DEMO 2.0", 0, 1'200'000, 6'000, 2},
        {103, "AC125BD", "EJEMPLAR AUTOMOTORES HATCH MU", 900'000, 950'000, 4'750, 4},
    };
    for (const Boleta& b : pagadas) {
        const Date pago = Dias(semana, b.dia);
        cn.Execute("INSERT INTO Tasas_Pagos (Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, "
                   "Tasacion, Pactado, Imp_a_Pagar, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
                   "Exento, Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Pagado, "
                   "Fecha_Pago_inicial, Nro_sem_anio, CodDoc, NroDoc) "
                   "VALUES (?, ?, ?, 19, ?, ?, ?, ?, ?, ?, ?, 0, ?, 30, 71122233, 1, ?, ?, 20, "
                   "25111222)",
                   {Value(b.numero), Value(b.dominio), Value(basic::Year(hoy)), Value(b.desMarMod),
                    Value(b.tasacion), Value(b.pactado), Value(b.tasa), Value(pago),
                    Value(Dias(pago, -1)), Value(std::to_string(7000 + b.numero)),
                    Value("0001-" + std::to_string(50000 + b.numero)), Value(pago),
                    Value(clave(semana, pago))});
    }
    const Date vto = Dias(declarada, 7);
    cn.Execute("INSERT INTO Tasas_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa, "
               "Fecha_Hasta, Nro_Boleta, NroAgTasa, Cant_Pagos, Importe_Recaudado, "
               "Marca_Cerrada, Otros_Pagos, Intereses, Fecha_Vto, Fecha_Pago, Cant_Anuladas, "
               "Cant_no_Cobradas, Fecha_Generacion, Hora_Generacion) "
               "VALUES (?, ?, 0, ?, 1, 990002, 2, 8500, 0, 0, 0, ?, ?, 0, 0, ?, ?)",
               {Value(Numero_De_Semana(declarada)), Value(declarada), Value(Dias(declarada, 6)),
                Value(vto), Value(vto), Value(vto), Value(basic::TimeSerial(9, 30, 0))});
    const Boleta declaradas[] = {
        {98, "AB901CD", "PRUEBAMOTORS FAMILIAR DEMO 2.0", 0, 1'100'000, 5'500, 1},
        {99, "AB902CD", "EJEMPLAR AUTOMOTORES SEDAN PRU", 600'000, 500'000, 3'000, 3},
    };
    int detalle = 0;
    for (const Boleta& b : declaradas) {
        const Date pago = Dias(declarada, b.dia);
        cn.Execute("INSERT INTO Tasas_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, "
                   "Nro_Detalle, Nro_Boleta, Dominio, ModAnio, Tasa, Des_Mar_mod, Tasacion, "
                   "Pactado, Imp_Pagado, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, Exento, "
                   "Factura_0km, CodDoc_vendedor, NroDoc_vendedor, Nro_Boleta_Tasa, "
                   "Nro_sem_anio, CodDoc, NroDoc) "
                   "VALUES (?, ?, 0, ?, 1, ?, ?, 19, ?, ?, ?, ?, ?, ?, ?, 0, ?, 30, 71122233, "
                   "?, ?, 20, 25111222)",
                   {Value(Numero_De_Semana(declarada)), Value(declarada), Value(++detalle),
                    Value(b.dominio), Value(basic::Year(hoy)), Value(b.desMarMod),
                    Value(b.tasacion), Value(b.pactado), Value(b.tasa), Value(pago),
                    Value(Dias(pago, -1)), Value(std::to_string(b.numero)),
                    Value("0001-" + std::to_string(50000 + b.numero)), Value(b.numero),
                    Value(clave(declarada, pago))});
    }
    cn.Execute("INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion) "
               "VALUES (19, 'E', '1', 'Ultimo Nº de Boleta de Deposito form DGR A1601')");
}

// ---------------------------------------------------------------------------------------------
// Remittances and dossiers: remittances 1 to 3 of earlier days, answered (their answers are those
// the fax items and the declaration use, and remittance 3's answer of no debt for TRF321, still
// valid, which lets its transfer be finalised and enters no declaration); remittance 4 of
// yesterday, printed and waiting for its answer; remittance 5 of today, open, with two requests;
// a dossier sent eight days ago of a vehicle that left the roll with its co-owner.

void Agregar_Remitos_y_Legajos(data::Connection& cn, Date hoy) {
    const Date ayer = Dias(hoy, -1);
    for (int nro = 1; nro <= 3; ++nro) {
        const Date dia = Dias(hoy, -40 + 10 * nro);
        cn.Execute("INSERT INTO Cab_Remitos_Solicitudes VALUES (?, ?, ?, ?)",
                   {Value(nro), Value(dia), Value(dia), Value(Dias(dia, 1))});
    }
    cn.Execute(kRespuesta,
               {Value(3), Value(1), Value("C"), Value("880022"), Value("TRF321"),
                Value(Dias(hoy, 20)), Value(0.0), Value(0.0), Value(0.0), Value(1), Value()});
    cn.Execute("INSERT INTO Cab_Remitos_Solicitudes VALUES (4, ?, ?, NULL), (5, ?, NULL, NULL)",
               {Value(ayer), Value(ayer), Value(hoy)});
    cn.Execute("INSERT INTO Solicitudes_Deuda VALUES (4, 1, 'PRU001', 'A', 0, NULL), "
               "(5, 1, 'PRU002', 'O', 1, NULL), (5, 2, 'MUE456', 'B', 1, ?)",
               {Value(ayer)});
    const Date enviado = Dias(hoy, -8);
    cn.Execute(
        "INSERT INTO Envios_de_legajos (Dominio, Ciudad, Provincia, Dentro_Pcia, "
        "Nro_registro, Fecha_Pedido, Fecha, hora, Registrado, CodDoc, NroDoc, CodReg, "
        "NroMotor, CodEstado, FechaAlt, FechaEst, codmar, codmod, modanio, CodRA, Nuevodom, "
        "XTipo, XSubTipo, XCategoria, XSubCat, Tarifa_especial, Sin_Condominos, "
        "Fecha_Presentacion, CodPostal, codloc, CodSubLoc, CodPosNuevo, CodBarrio, CodCalle, "
        "NroCalle, Piso, Dpto, Direccion, Telefono, NombreBarrio, ConDomPostal) VALUES "
        "('ENV123', 'CORDOBA', 'Cordoba', 0, 12, ?, ?, ?, 1, 21, 20111222, '1', "
        "'MOTENV123', 'A', ?, ?, 101, 1, 2015, '99', '', '1', '', '1', '', 0, 0, ?, 9000, 24, "
        "0, '', 1, 1, 850, '0', '', 'AV. DE LAS PRUEBAS 850', '', 'CENTRO', 0)",
        {Value(enviado), Value(enviado), Value(basic::TimeSerial(9, 30, 0)),
         Value(DateSerial(2015, 3, 2)), Value(DateSerial(2015, 3, 2)),
         Value(DateSerial(2015, 3, 2))});
    cn.Execute("INSERT INTO Condominos_Legajos_Enviados VALUES ('ENV123', 21, 25666777, 50, 0)");
}

void Llenar(data::Connection& cn, Date hoy) {
    for (const sqltext::File& archivo : sqltext::SchemaFiles()) {
        cn.ExecuteScript(archivo.text);
    }
    cn.ExecuteScript(kDatosFijos);
    const int anio = basic::Year(hoy);
    const std::vector<Vencimiento> vencimientos = Vencimientos(anio);
    Agregar_Parametros(cn, hoy);
    Agregar_Feriados(cn, anio);
    Agregar_Periodos(cn, anio);
    Agregar_Vencimientos(cn, vencimientos);
    Agregar_Tasas(cn, anio);
    Agregar_Valuaciones(cn, anio);
    Agregar_Vehiculos(cn, hoy, vencimientos);
    Agregar_Novedades(cn, hoy);
    Agregar_Cobranzas(cn, hoy);
    Agregar_Transferencias(cn, hoy);
    Agregar_Sellos(cn, hoy);
    Agregar_Boletas_de_Tasas(cn, hoy);
    Agregar_Recibidos_por_Fax(cn, hoy);
    Agregar_Altas_y_Pagos(cn, hoy);
    Agregar_Declaraciones(cn, hoy);
    Agregar_Rendiciones_Tasas(cn, hoy);
    Agregar_Remitos_y_Legajos(cn, hoy);
}

} // namespace

void CrearBaseDeEjemplo(const std::filesystem::path& file, const std::string& password) {
    CrearBaseDeEjemplo(file, password, Hoy_Del_Sistema());
}

void CrearBaseDeEjemplo(const std::filesystem::path& file, const std::string& password,
                        basic::Date hoy) {
    data::Connection cn;
    cn.CreateNew(file, password); // refuses an existing file
    try {
        data::Transaction transaccion(cn);
        Llenar(cn, hoy.DatePart());
        transaccion.Commit();
        cn.Close();
    } catch (...) {
        cn.Close();
        std::error_code ignorado;
        std::filesystem::remove(file, ignorado);
        throw;
    }
}

} // namespace core
