-- Operation logs of the roll: vehicle operations, plate corrections, co-owner snapshots, engine
-- changes, finalised transfers and deregistrations by theft. Every row carries the time stamp of
-- its operation: Fecha (the date) and hora (the time of day, on the zero date); all rows written by
-- one operation carry the same pair. Rows are appended and never edited.

-- One row per operation on a plate, with a snapshot of the vehicle and its address afterwards.
CREATE TABLE RNAOperaciones_Vehiculos (
  Fecha               TEXT,
  hora                TEXT,
  CodMov              TEXT COLLATE NOCASE_ES,
  Dominio             TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  CodReg              TEXT COLLATE NOCASE_ES,
  NroMotor            TEXT COLLATE NOCASE_ES,
  CodEstado           TEXT COLLATE NOCASE_ES,
  FechaAlt            TEXT,
  FechaEst            TEXT,
  Fecha_Presentacion  TEXT,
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
  nombre              TEXT COLLATE NOCASE_ES,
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
  NombreBarrio        TEXT COLLATE NOCASE_ES,
  Genero_cargos       TEXT COLLATE NOCASE_ES,
  Con_dom_postal      INTEGER
);
CREATE INDEX RNAOperaciones_Vehiculos_Dominio ON RNAOperaciones_Vehiculos (Dominio, Fecha);
-- A deregistered plate is looked up under either of its names.
CREATE INDEX RNAOperaciones_Vehiculos_Nuevodom ON RNAOperaciones_Vehiculos (Nuevodom);
CREATE INDEX RNAOperaciones_Vehiculos_Fecha ON RNAOperaciones_Vehiculos (Fecha, hora);

-- Plate corrections.
CREATE TABLE RNAOperaciones_Modif_Dominio (
  Fecha               TEXT,
  hora                TEXT,
  CodMov              TEXT COLLATE NOCASE_ES,
  Dominio_Antes       TEXT COLLATE NOCASE_ES,
  Dominio_Despues     TEXT COLLATE NOCASE_ES,
  Marca_operacion     TEXT COLLATE NOCASE_ES,
  Figuraba_en_DDJJ    INTEGER
);
CREATE INDEX RNAOperaciones_Modif_Dominio_Antes ON RNAOperaciones_Modif_Dominio (Dominio_Antes);
CREATE INDEX RNAOperaciones_Modif_Dominio_Fecha ON RNAOperaciones_Modif_Dominio (Fecha, hora);

-- One row per co-owner of the plate at an operation.
CREATE TABLE Operaciones_Condominos (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Parte               REAL,
  Titular             INTEGER,
  Fecha               TEXT,
  hora                TEXT
);
CREATE INDEX Operaciones_Condominos_Dominio ON Operaciones_Condominos (Dominio, Fecha, hora);

-- Engine-number changes; NroMotor is the new number.
CREATE TABLE Cambios_de_Motor (
  Fecha               TEXT,
  hora                TEXT,
  Dominio             TEXT COLLATE NOCASE_ES,
  NroMotor            TEXT COLLATE NOCASE_ES
);
CREATE INDEX Cambios_de_Motor_Fecha ON Cambios_de_Motor (Fecha, hora);
CREATE INDEX Cambios_de_Motor_Dominio ON Cambios_de_Motor (Dominio);

-- Finalised transfers: fifty columns, copied from the transfer in progress.
CREATE TABLE RNAOperaciones_Transferencias (
  Fecha                      TEXT,
  hora                       TEXT,
  CodMov                     TEXT COLLATE NOCASE_ES,
  Nombre_Nuevo_Duenio        TEXT COLLATE NOCASE_ES,
  Dominio                    TEXT COLLATE NOCASE_ES,
  Dominio_Viejo              TEXT COLLATE NOCASE_ES,
  Fecha_operacion            TEXT,
  Fecha_Ultima_Certif_Firma  TEXT,
  Fecha_Presentacion         TEXT,
  CodReg                     TEXT COLLATE NOCASE_ES,
  NroMotor                   TEXT COLLATE NOCASE_ES,
  CodEstado                  TEXT COLLATE NOCASE_ES,
  FechaAlt                   TEXT,
  FechaEst                   TEXT,
  codmar                     INTEGER,
  codmod                     INTEGER,
  modanio                    INTEGER,
  XTipo                      TEXT COLLATE NOCASE_ES,
  XSubTipo                   TEXT COLLATE NOCASE_ES,
  XCategoria                 TEXT COLLATE NOCASE_ES,
  XSubCat                    TEXT COLLATE NOCASE_ES,
  Tarifa_especial            INTEGER,
  CodDoc                     INTEGER,
  NroDoc                     INTEGER,
  CodPostal1                 INTEGER,
  codloc1                    INTEGER,
  CodSubLoc1                 INTEGER,
  CodPosNuevo1               TEXT COLLATE NOCASE_ES,
  CodBarrio1                 INTEGER,
  CodCalle1                  INTEGER,
  NroCalle1                  INTEGER,
  Piso1                      TEXT COLLATE NOCASE_ES,
  Dpto1                      TEXT COLLATE NOCASE_ES,
  Direccion1                 TEXT COLLATE NOCASE_ES,
  Telefono1                  TEXT COLLATE NOCASE_ES,
  NombreBarrio1              TEXT COLLATE NOCASE_ES,
  CodPostal2                 INTEGER,
  codloc2                    INTEGER,
  CodSubLoc2                 INTEGER,
  CodPosNuevo2               TEXT COLLATE NOCASE_ES,
  CodBarrio2                 INTEGER,
  CodCalle2                  INTEGER,
  NroCalle2                  INTEGER,
  Piso2                      TEXT COLLATE NOCASE_ES,
  Dpto2                      TEXT COLLATE NOCASE_ES,
  Direccion2                 TEXT COLLATE NOCASE_ES,
  Telefono2                  TEXT COLLATE NOCASE_ES,
  NombreBarrio2              TEXT COLLATE NOCASE_ES,
  Sin_Condominos             INTEGER,
  Marca_Finalizado           TEXT COLLATE NOCASE_ES
);
CREATE INDEX RNAOperaciones_Transferencias_Fecha ON RNAOperaciones_Transferencias (Fecha, hora);

-- Deregistrations by theft.
CREATE TABLE Bajas_x_Robo (
  Dominio             TEXT COLLATE NOCASE_ES,
  Fecha               TEXT,
  hora                TEXT
);
CREATE INDEX Bajas_x_Robo_Dominio ON Bajas_x_Robo (Dominio);

-- Certificates of debt received by fax: one row per save ("A" new, "M" modified) and per deletion
-- ("B").
CREATE TABLE RNAOperaciones_Certificado (
  Fecha               TEXT,
  hora                TEXT,
  CodMov              TEXT COLLATE NOCASE_ES,
  Dominio             TEXT COLLATE NOCASE_ES,
  Nro_Certificado     INTEGER,
  Anio_desde          INTEGER,
  Anio_hasta          INTEGER,
  Cuota_Desde         INTEGER,
  Cuota_hasta         INTEGER,
  Impuesto            REAL,
  interes             REAL,
  Fecha_vto           TEXT
);
CREATE INDEX RNAOperaciones_Certificado_Fecha ON RNAOperaciones_Certificado (Fecha, hora);

-- Plan cancellations received by fax: the stamp and kind of change, then the cancellation's
-- sixteen fields.
CREATE TABLE RNAOperaciones_CanPlanes (
  Fecha                  TEXT,
  hora                   TEXT,
  CodMov                 TEXT COLLATE NOCASE_ES,
  Dominio                TEXT COLLATE NOCASE_ES,
  Resolanio              INTEGER,
  Resolnro               INTEGER,
  Cuota                  INTEGER,
  "Año1"                 INTEGER,
  "Año2"                 INTEGER,
  Cuota1                 INTEGER,
  Cuota2                 INTEGER,
  Importe                REAL,
  Interes_Financiacion   REAL,
  Interes_fuera_termino  REAL,
  Fecha_vto              TEXT,
  Fecha_Pago             TEXT,
  CodDoc                 INTEGER,
  NroDoc                 INTEGER,
  nombre                 TEXT COLLATE NOCASE_ES
);
CREATE INDEX RNAOperaciones_CanPlanes_Fecha ON RNAOperaciones_CanPlanes (Fecha, hora);
