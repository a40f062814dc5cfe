-- The agent's roll of vehicles: vehicles, owners, the vehicle's address, its optional postal
-- address and its co-owners. A plate (Dominio) is text of up to 8 characters; a document is the
-- pair (CodDoc, NroDoc).
--
-- Keys are kept by the program, which looks before it adds; the indexes below only speed up the
-- lookups by plate and by document and allow repeated values.

-- One row per vehicle, keyed by Dominio; a plate is also looked up as Nuevodom.
CREATE TABLE RNAVehiculos (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  CodReg              TEXT COLLATE NOCASE_ES,
  NroMotor            TEXT COLLATE NOCASE_ES,
  CodEstado           TEXT COLLATE NOCASE_ES,
  FechaAlt            TEXT,
  FechaEst            TEXT,
  codmar              INTEGER,
  codmod              INTEGER,
  modanio             INTEGER,
  CodRA               TEXT COLLATE NOCASE_ES,
  Nuevodom            TEXT COLLATE NOCASE_ES,
  XTipo               TEXT COLLATE NOCASE_ES,
  XSubTipo            TEXT COLLATE NOCASE_ES,
  XCategoria          TEXT COLLATE NOCASE_ES,
  XSubCat             TEXT COLLATE NOCASE_ES,
  Tarifa_especial     INTEGER,
  Sin_Condominos      INTEGER,
  Fecha_Presentacion  TEXT
);
CREATE INDEX RNAVehiculos_Dominio ON RNAVehiculos (Dominio);
CREATE INDEX RNAVehiculos_Nuevodom ON RNAVehiculos (Nuevodom);
CREATE INDEX RNAVehiculos_Documento ON RNAVehiculos (CodDoc, NroDoc);

-- Owners and taxpayers, keyed by (CodDoc, NroDoc).
CREATE TABLE RNAContribDG (
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  nombre              TEXT COLLATE NOCASE_ES
);
CREATE INDEX RNAContribDG_Documento ON RNAContribDG (CodDoc, NroDoc);

-- The vehicle's address, one row per plate.
CREATE TABLE RNAUbicacion (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodPostal           INTEGER,
  codloc              INTEGER,
  CodSubLoc           INTEGER,
  CodPosNuevo         TEXT COLLATE NOCASE_ES,
  CodBarrio           INTEGER,
  CodCalle            INTEGER,
  NroCalle            INTEGER,
  Piso                TEXT COLLATE NOCASE_ES,
  Dpto                TEXT COLLATE NOCASE_ES,
  Direccion           TEXT COLLATE NOCASE_ES,
  Telefono            TEXT COLLATE NOCASE_ES,
  NombreBarrio        TEXT COLLATE NOCASE_ES
);
CREATE INDEX RNAUbicacion_Dominio ON RNAUbicacion (Dominio);

-- The vehicle's optional postal address, same columns.
CREATE TABLE RNAUbicacion_Postal (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodPostal           INTEGER,
  codloc              INTEGER,
  CodSubLoc           INTEGER,
  CodPosNuevo         TEXT COLLATE NOCASE_ES,
  CodBarrio           INTEGER,
  CodCalle            INTEGER,
  NroCalle            INTEGER,
  Piso                TEXT COLLATE NOCASE_ES,
  Dpto                TEXT COLLATE NOCASE_ES,
  Direccion           TEXT COLLATE NOCASE_ES,
  Telefono            TEXT COLLATE NOCASE_ES,
  NombreBarrio        TEXT COLLATE NOCASE_ES
);
CREATE INDEX RNAUbicacion_Postal_Dominio ON RNAUbicacion_Postal (Dominio);

-- Co-owners of a vehicle, keyed by (Dominio, CodDoc, NroDoc); Parte is a share in percent.
CREATE TABLE Condominos (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Parte               REAL,
  Titular             INTEGER
);
CREATE INDEX Condominos_Clave ON Condominos (Dominio, CodDoc, NroDoc);
