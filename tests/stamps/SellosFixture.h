#pragma once
// A program context for the stamp-duty tests: today 20/04/2006 through the guarded clock, the act
// types of the sample database and a test act, the amount per page, the holiday of 24/03/2006,
// the March and April 2006 interest rates, a moratorium of 2005, the agent's record, weeks of
// 2005 and 2006, makes and models and a vehicle of the roll.

#include "engine/EngineFixture.h"

#include "platform/basic/Date.h"

#include <string>

namespace stampstest {

using basic::Currency;
using basic::Date;
using basic::DateSerial;

// The act of type T at 1 % that the tests add to the sample acts.
inline constexpr int kActoPrueba = 99;

class SellosTest : public enginetest::EngineTest {
protected:
    SellosTest() {
        Hoy_Es(DateSerial(2006, 4, 20));
        Db().ExecuteScript(R"sql(
INSERT INTO Tipos_Sellos (Nro_Sello, Acto, Desc_Corta, Clase, Valor, Con_Fojas, Modo_calculo)
VALUES
  (1, 'Contrato de compraventa de automotor', 'Compraventa', 'A', 1.0, 1, 'P'),
  (5, 'Permuta de automotores', 'Permuta', 'A', 1.0, 1, 'R'),
  (7, 'Contrato de prenda', 'Prenda', 'A', 0.75, 1, 'P'),
  (9, 'Poder o mandato', 'Poder', 'I', 15.0, 1, 'M'),
  (11, 'Certificado de dominio', 'Certificado', 'I', 8.5, 0, 'I'),
  (15, 'Transferencia de dominio', 'Transferencia', 'A', 1.5, 1, 'T'),
  (19, 'Compra de 0 Km', '0 Km', 'A', 1.0, 0, 'P'),
  (20, 'Acto exento', 'Exento', '-', 0.0, 0, 'E'),
  (99, 'Acto de prueba', 'Prueba', 'A', 1.0, 0, 'T');
INSERT INTO Parametros (CodParametro, Tipo, Valor, Descripcion)
VALUES (12, 'C', '2,50', 'Monto por foja');
INSERT INTO RNARegistro (CodRA, NombreRegistro, NroAgVehiculos, NroAgTasas, NroAgSellos, CodDoc,
                         NroDoc, Nombre, Telefono, Direccion)
VALUES ('R01', 'REGISTRO DE PRUEBA Nº 1', 7301, 7302, 8302, 30, 20123456789, 'ANA PEREZ',
        '4221133', 'SAN MARTIN 450');
INSERT INTO RNAMarMod (CodMar, CodMod, Nombre, Tipo) VALUES
  (101, 0, 'EJEMPLAR AUTOMOTORES', 0),
  (101, 1, 'SEDAN PRUEBA 1.6', 1),
  (201, 0, 'MOTOS DE PRUEBA', 0),
  (201, 1, 'MOTO EJEMPLO 150', 7);
)sql");
        Db().Execute("INSERT INTO Feriados (FechaFer) VALUES (?)", {DateSerial(2006, 3, 24)});
        Tasa(2006, 3, 0.1, 31);
        Tasa(2006, 4, 0.1, 30);
        Moratoria(DateSerial(2005, 3, 1), DateSerial(2005, 5, 31), 100.0F);
        // Weeks from Monday to Sunday, numbered in the year of their Monday.
        int semana = 0;
        int anio = 0;
        for (Date lunes = DateSerial(2004, 12, 27); lunes <= DateSerial(2006, 12, 31);
             lunes = Date(lunes.Serial() + 7)) {
            if (basic::Year(lunes) != anio) {
                anio = basic::Year(lunes);
                semana = 0;
            }
            Db().Execute("INSERT INTO Periodos (Nro_semana, Fecha_Desde, Fecha_Hasta) "
                         "VALUES (?, ?, ?)",
                         {++semana, lunes, Date(lunes.Serial() + 6)});
        }
        core::Reejecutar(program(), "C_Registro");
    }

    void Moratoria(Date inicio, Date fin, float porcentaje) {
        g().Fecha_Inicio_Moratoria = inicio;
        g().Fecha_Fin_Moratoria = fin;
        g().Porcentaje_Condonacion = porcentaje;
    }

    // A stored slip with the fields the reprint, the undo and the print read.
    void Boleta(int numero, const std::string& dominio, bool pagado, Date otorgamiento, Date pago,
                double sello, double fojas, double aCuenta = 0, int acto = 15) {
        Db().Execute(
            "INSERT INTO RNAPagos_Sellos (Nro_Boleta, Dominio, modanio, Nro_sello, "
            "Con_sello_a_Cuenta, Nro_Sem_Anio, Importe_sello_a_cuenta, Imp_sello_Calculado, "
            "Importe_Fojas, interes, Fecha_Pago, Fecha_otorgamiento, Nro_Recibo, "
            "Imp_Total_a_Pagar, exento, Subasta, Pagado, Fecha_Pago_inicial, Des_mar_mod) "
            "VALUES (?, ?, 2000, ?, ?, '16-2006', ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, ?, ?, ?)",
            {numero, dominio, acto, aCuenta > 0 ? "P" : "-", aCuenta, sello, fojas, pago,
             otorgamiento, pagado ? "1234" : "0", sello + fojas - aCuenta, pagado, pago,
             "EJEMPLAR AUTOMOTORES SEDAN"});
    }
};

} // namespace stampstest
