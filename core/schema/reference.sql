-- Settings, the agent's own record and the reference data that comes with the database: makes and
-- models, valuations by model, document types, localities, the capital's streets and
-- neighbourhoods, holidays, declaration weeks and stamp-duty act types.
--
-- Keys are kept by the program, which looks before it adds; the indexes below only speed up the
-- lookups by those keys and allow repeated values.

-- One row per numbered setting or counter; Valor is always text, converted by its reader.
CREATE TABLE Parametros (
  CodParametro        INTEGER,
  Tipo                TEXT COLLATE NOCASE_ES,
  Valor               TEXT COLLATE NOCASE_ES,
  Descripcion         TEXT COLLATE NOCASE_ES
);
CREATE INDEX Parametros_CodParametro ON Parametros (CodParametro);

-- The agent's own record: exactly one row.
CREATE TABLE RNARegistro (
  CodRA               TEXT COLLATE NOCASE_ES,
  NombreRegistro      TEXT COLLATE NOCASE_ES,
  NroAgVehiculos      INTEGER,
  NroAgTasas          INTEGER,
  NroAgSellos         INTEGER,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Nombre              TEXT COLLATE NOCASE_ES,
  Telefono            TEXT COLLATE NOCASE_ES,
  Direccion           TEXT COLLATE NOCASE_ES,
  NroCalle            INTEGER,
  Piso                TEXT COLLATE NOCASE_ES,
  Dpto                TEXT COLLATE NOCASE_ES,
  CodPostal           INTEGER,
  CodPosNuevo         TEXT COLLATE NOCASE_ES,
  codloc              INTEGER,
  CodSubLoc           INTEGER,
  CodCalle            INTEGER,
  CodBarrio           INTEGER,
  NombreBarrio        TEXT COLLATE NOCASE_ES
);

-- Makes and models; CodMod 0 is the make's own row, whose Nombre is the make name.
CREATE TABLE RNAMarMod (
  CodMar              INTEGER,
  CodMod              INTEGER,
  Nombre              TEXT COLLATE NOCASE_ES,
  Tipo                INTEGER,
  SubTipo             TEXT COLLATE NOCASE_ES,
  Categoria           INTEGER,
  SubCat              TEXT COLLATE NOCASE_ES,
  Peso                REAL
);
CREATE INDEX RNAMarMod_CodMar_CodMod ON RNAMarMod (CodMar, CodMod);

-- Official valuation and tax rate by tax year, model year, type, make and model.
CREATE TABLE RNAValVehi2 (
  anioimpuesto        INTEGER,
  Modanio             INTEGER,
  Tipo                INTEGER,
  Codmar              INTEGER,
  codmod              INTEGER,
  Importe             REAL,
  Alicuota            REAL
);
CREATE INDEX RNAValVehi2_Clave ON RNAValVehi2 (anioimpuesto, Modanio, Tipo, Codmar, codmod);

CREATE TABLE DOCUMENTOS (
  CodDoc              INTEGER,
  NombreL             TEXT COLLATE NOCASE_ES,
  NombreC             TEXT COLLATE NOCASE_ES
);
CREATE INDEX DOCUMENTOS_CodDoc ON DOCUMENTOS (CodDoc);

-- Localities; codes below 900 belong to the province, 24 is the capital.
CREATE TABLE LOCALIDAD (
  CodLoc              INTEGER,
  Nombre              TEXT COLLATE NOCASE_ES,
  CodPostal           INTEGER,
  CodSubLoc           INTEGER
);
CREATE INDEX LOCALIDAD_CodLoc ON LOCALIDAD (CodLoc);
CREATE INDEX LOCALIDAD_CodPostal ON LOCALIDAD (CodPostal, CodSubLoc);

CREATE TABLE CALLES (
  CodCalle            INTEGER,
  Nombre              TEXT COLLATE NOCASE_ES
);
CREATE INDEX CALLES_CodCalle ON CALLES (CodCalle);

CREATE TABLE BARRIOS (
  CodBarrio           INTEGER,
  Nombre              TEXT COLLATE NOCASE_ES
);
CREATE INDEX BARRIOS_CodBarrio ON BARRIOS (CodBarrio);

CREATE TABLE Feriados (
  FechaFer            TEXT
);
CREATE INDEX Feriados_FechaFer ON Feriados (FechaFer);

-- Declaration weeks, keyed by (Nro_semana, Fecha_Desde).
CREATE TABLE Periodos (
  Nro_semana          INTEGER,
  Fecha_Desde         TEXT,
  Fecha_Hasta         TEXT
);
CREATE INDEX Periodos_Fecha_Desde ON Periodos (Fecha_Desde);
CREATE INDEX Periodos_Nro_semana ON Periodos (Nro_semana, Fecha_Desde);

-- Stamp-duty act types.
CREATE TABLE Tipos_Sellos (
  Nro_Sello           INTEGER,
  Acto                TEXT COLLATE NOCASE_ES,
  Desc_Corta          TEXT COLLATE NOCASE_ES,
  Clase               TEXT COLLATE NOCASE_ES,
  Valor               REAL,
  Con_Fojas           INTEGER,
  Modo_calculo        TEXT COLLATE NOCASE_ES
);
CREATE INDEX Tipos_Sellos_Nro_Sello ON Tipos_Sellos (Nro_Sello);
