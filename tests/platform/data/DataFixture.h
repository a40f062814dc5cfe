/*
 * Gives tests a base class, DataTest, that builds a temporary file from kSchema and points a
 * DataEnvironment loaded with kCatalogue at it. Tests put rows in through Db() and the Add helpers
 * and read them through the environment, which opens the file by path and password; rows must
 * therefore be committed before it can see them.
 */
#pragma once
// A small office database for the data layer's tests: settings, vehicles, owners, debt,
// weeks and a work table with a picture field, and a catalogue of commands over them.

#include "support/TempDatabase.h"

#include "platform/data/Catalogue.h"
#include "platform/data/DataEnvironment.h"

#include <gtest/gtest.h>

namespace datatest {

// The two flag columns are NOT NULL with default 0, which lets AddVehicle and AddDebt leave them
// out.
inline constexpr const char* kSchema = R"(
CREATE TABLE Parametros (CodParametro INTEGER, Tipo TEXT COLLATE NOCASE_ES,
                         Valor TEXT COLLATE NOCASE_ES, Descripcion TEXT COLLATE NOCASE_ES);
CREATE TABLE RNAVehiculos (Dominio TEXT COLLATE NOCASE_ES, CodDoc INTEGER, NroDoc INTEGER,
                           CodEstado TEXT COLLATE NOCASE_ES, FechaAlt TEXT, modanio INTEGER,
                           Tarifa_especial INTEGER NOT NULL DEFAULT 0,
                           Nuevodom TEXT COLLATE NOCASE_ES);
CREATE INDEX RNAVehiculos_Dominio ON RNAVehiculos (Dominio);
CREATE TABLE RNAContribDG (CodDoc INTEGER, NroDoc INTEGER, Nombre TEXT COLLATE NOCASE_ES);
CREATE TABLE RNADeuda (Dominio TEXT COLLATE NOCASE_ES, Anio INTEGER, Cuota INTEGER,
                       Importe REAL, FechaVto1 TEXT, Negativa_pago INTEGER NOT NULL DEFAULT 0);
CREATE TABLE Periodos (Nro_semana INTEGER, Fecha_Desde TEXT, Fecha_Hasta TEXT);
CREATE TABLE Tmp_FA1125 (Nro INTEGER, codbar BLOB);
)";

// The comment lines starting with @ are directives that belong to the command above them. The
// filters matter when adding rows: C_Vehiculos leaves out state V and C_Deuda leaves out
// instalments from 7 up. Clave for year 2006 and instalment 3 is 200603.
inline constexpr const char* kCatalogue = R"(
-- @command C_Parametros
-- @updatable Parametros
SELECT * FROM Parametros

-- @command C_Vehiculos
-- @updatable RNAVehiculos
SELECT * FROM RNAVehiculos WHERE CodEstado <> 'V'

-- @command C_Deuda
-- @updatable RNADeuda
-- Instalments only, latest year first; Clave is computed and read-only.
SELECT Dominio, Anio, Cuota, Importe, FechaVto1, Negativa_pago, Anio * 100 + Cuota AS Clave
FROM RNADeuda WHERE Cuota < 7 ORDER BY RNADeuda.Anio DESC, Cuota;

-- @command C_Vehiculos_Duenio
SELECT V.Dominio AS Patente, C.Nombre AS Nombre_y_Apellido, V.CodDoc
FROM RNAVehiculos V INNER JOIN RNAContribDG C ON C.CodDoc = V.CodDoc AND C.NroDoc = V.NroDoc

-- @command C_Deuda_Dominio
-- @param Dom text
-- @param Desde date
SELECT * FROM RNADeuda WHERE Dominio = :Dom AND FechaVto1 >= :Desde ORDER BY FechaVto1

-- @command C_Semana_Anio
-- @bound
-- @today Hoy
SELECT Nro_semana, Fecha_Desde FROM Periodos WHERE Fecha_Desde <= :Hoy ORDER BY Fecha_Desde

-- @command C_Tmp_FA1125
-- @updatable Tmp_FA1125
SELECT * FROM Tmp_FA1125
)";

inline data::Catalogue TestCatalogue() {
    data::Catalogue catalogue;
    catalogue.LoadFromText(kCatalogue, "prueba.sql");
    return catalogue;
}

// A database with the schema and an environment over it; the environment opens the file on
// its first command, as the program does.
class DataTest : public ::testing::Test {
protected:
    DataTest() : db_(kSchema), env_(TestCatalogue()) {
        env_.SetDatabase(db_.File(), db_.Password());
        // The lambda reads today_ at each call, so a test can change the date after construction.
        env_.SetToday([this] { return today_; });
    }

    data::Connection& Db() { return db_.Connection(); }

    // Adds no owner: C_Vehiculos_Duenio shows the vehicle only if RNAContribDG has a row with the
    // same codDoc and nroDoc.
    void AddVehicle(const std::string& dominio, const std::string& estado = "A", int codDoc = 96,
                    int nroDoc = 1) {
        Db().Execute("INSERT INTO RNAVehiculos (Dominio, CodDoc, NroDoc, CodEstado) "
                     "VALUES (?, ?, ?, ?)",
                     {dominio, codDoc, nroDoc, estado});
    }

    void AddDebt(const std::string& dominio, int anio, int cuota, double importe, basic::Date vto) {
        Db().Execute("INSERT INTO RNADeuda (Dominio, Anio, Cuota, Importe, FechaVto1) "
                     "VALUES (?, ?, ?, ?, ?)",
                     {dominio, anio, cuota, importe, vto});
    }

    // Declared before env_, so the file exists when the environment is built and outlives it on
    // destruction.
    testsupport::TempDatabase db_;
    data::DataEnvironment env_;
    basic::Date today_ = basic::DateSerial(2006, 12, 20);
};

} // namespace datatest
