-- Work in progress of transfers and deregistrations: transfers of ownership and moves to another
-- province until they are finalised, the new owner's co-owners, and deregistrations held until
-- their fine is paid. Keys are kept by the program; the indexes only speed up the lookups by plate.

-- One row per plate: the transfer with the new owner, the new address (block 1) and the new postal
-- address (block 2, Null when there is none).
CREATE TABLE Transferencias_en_tramite (
  Dominio                    TEXT COLLATE NOCASE_ES,
  Vehiculo_ya_registrado     INTEGER,
  Dominio_Viejo              TEXT COLLATE NOCASE_ES,
  Fecha_operacion            TEXT,
  Fecha_Ultima_Certif_Firma  TEXT,
  Multa_generada             INTEGER,
  Fecha_Presentacion         TEXT,
  CodDoc                     INTEGER,
  NroDoc                     INTEGER,
  Sin_Condominos             INTEGER,
  NroMotor                   TEXT COLLATE NOCASE_ES,
  CodReg                     TEXT COLLATE NOCASE_ES,
  CodEstado                  TEXT COLLATE NOCASE_ES,
  FechaAlt                   TEXT,
  FechaEst                   TEXT,
  HoraEst                    TEXT,
  codmar                     INTEGER,
  codmod                     INTEGER,
  modanio                    INTEGER,
  XTipo                      TEXT COLLATE NOCASE_ES,
  XSubTipo                   TEXT COLLATE NOCASE_ES,
  XCategoria                 TEXT COLLATE NOCASE_ES,
  XSubCat                    TEXT COLLATE NOCASE_ES,
  Tarifa_especial            INTEGER,
  Nombre_Nuevo_Duenio        TEXT COLLATE NOCASE_ES,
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
  NombreBarrio2              TEXT COLLATE NOCASE_ES
);
CREATE INDEX Transferencias_en_tramite_Dominio ON Transferencias_en_tramite (Dominio);

-- Co-owners of the new owner of a transfer in progress; same columns as Condominos.
CREATE TABLE Condominos_transferencias (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Parte               REAL,
  Titular             INTEGER
);
CREATE INDEX Condominos_transferencias_Clave ON Condominos_transferencias (Dominio, CodDoc, NroDoc);

-- Deregistrations held until their fine is paid, keyed by Dominio.
CREATE TABLE Bajas_No_Finalizadas (
  Dominio                  TEXT COLLATE NOCASE_ES,
  NroMotor                 TEXT COLLATE NOCASE_ES,
  Fecha_Baja               TEXT,
  Fecha_Presentacion_DDJJ  TEXT
);
CREATE INDEX Bajas_No_Finalizadas_Dominio ON Bajas_No_Finalizadas (Dominio);
