-- Remittances of debt requests sent to the tax office and its answers, and the dossiers sent to
-- and received from national registries. Keys are kept by the program; the indexes only speed up
-- the lookups by remittance, by plate and by certificate or plan number.

-- Remittances, keyed by Nro_Remito and also found by Fecha_Emision_Remito. Several may share a
-- day (a further one is opened when that day's was already printed): the highest number is the
-- day's remittance.
CREATE TABLE Cab_Remitos_Solicitudes (
  Nro_Remito              INTEGER,
  Fecha_Emision_Remito    TEXT,
  Fecha_Emision_Diskette  TEXT,
  Fecha_Proceso_Diskette  TEXT
);
CREATE INDEX Cab_Remitos_Solicitudes_Nro_Remito ON Cab_Remitos_Solicitudes (Nro_Remito);
CREATE INDEX Cab_Remitos_Solicitudes_Fecha ON Cab_Remitos_Solicitudes (Fecha_Emision_Remito);

-- Debt requests of a remittance, keyed by (Nro_Remito, Nro_Orden).
CREATE TABLE Solicitudes_Deuda (
  Nro_Remito          INTEGER,
  Nro_Orden           INTEGER,
  Dominio             TEXT COLLATE NOCASE_ES,
  Tipo_Solicitud      TEXT COLLATE NOCASE_ES,
  Inexistencia_Deuda  INTEGER,
  Fecha_Baja          TEXT
);
CREATE INDEX Solicitudes_Deuda_Clave ON Solicitudes_Deuda (Nro_Remito, Nro_Orden);
CREATE INDEX Solicitudes_Deuda_Dominio ON Solicitudes_Deuda (Dominio);

-- The tax office's answers, one row per answered request.
CREATE TABLE Remitos_Respondidos (
  Nro_Remito             INTEGER,
  nro_orden              INTEGER,
  Tipo_Respuesta         TEXT COLLATE NOCASE_ES,
  NroComprobante         TEXT COLLATE NOCASE_ES,
  Dominio                TEXT COLLATE NOCASE_ES,
  FechaVto               TEXT,
  Impuesto               REAL,
  Interes_Plan_Cuotas    REAL,
  Interes_fuera_termino  REAL,
  Inexistencia_Deuda     INTEGER,
  Cuota                  INTEGER
);
CREATE INDEX Remitos_Respondidos_Clave ON Remitos_Respondidos (Nro_Remito, nro_orden);
CREATE INDEX Remitos_Respondidos_Dominio ON Remitos_Respondidos (Dominio);
CREATE INDEX Remitos_Respondidos_NroComprobante ON Remitos_Respondidos (NroComprobante);
-- The answers of a week, gathered and then removed by its declaration.
CREATE INDEX Remitos_Respondidos_FechaVto ON Remitos_Respondidos (FechaVto);

-- Dossiers sent to a national registry, one row per plate, with what is needed to restore the
-- vehicle (snapshot, address and postal address) if the dossier comes back.
CREATE TABLE Envios_de_legajos (
  Dominio             TEXT COLLATE NOCASE_ES,
  Ciudad              TEXT COLLATE NOCASE_ES,
  Provincia           TEXT COLLATE NOCASE_ES,
  Dentro_Pcia         INTEGER,
  Nro_registro        INTEGER,
  Fecha_Pedido        TEXT,
  Fecha               TEXT,
  hora                TEXT,
  Registrado          INTEGER,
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
  Fecha_Presentacion  TEXT,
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
  ConDomPostal        INTEGER,
  CodPostal2          INTEGER,
  codloc2             INTEGER,
  CodSubLoc2          INTEGER,
  CodPosNuevo2        TEXT COLLATE NOCASE_ES,
  CodBarrio2          INTEGER,
  CodCalle2           INTEGER,
  NroCalle2           INTEGER,
  Piso2               TEXT COLLATE NOCASE_ES,
  Dpto2               TEXT COLLATE NOCASE_ES,
  Direccion2          TEXT COLLATE NOCASE_ES,
  Telefono2           TEXT COLLATE NOCASE_ES,
  NombreBarrio2       TEXT COLLATE NOCASE_ES
);
CREATE INDEX Envios_de_legajos_Dominio ON Envios_de_legajos (Dominio);
-- The dossiers sent within the window of a daily file or in the week of a report.
CREATE INDEX Envios_de_legajos_Fecha ON Envios_de_legajos (Fecha, hora);

-- Dossiers received ("R") and returned ("D").
CREATE TABLE Recep_Devol_de_legajos (
  Dominio             TEXT COLLATE NOCASE_ES,
  EstadoOperacion     TEXT COLLATE NOCASE_ES,
  Ciudad              TEXT COLLATE NOCASE_ES,
  Provincia           TEXT COLLATE NOCASE_ES,
  Dentro_Pcia         INTEGER,
  Nro_registro        INTEGER,
  Fecha_Pedido        TEXT,
  Fecha               TEXT,
  hora                TEXT,
  TipoMovimiento      TEXT COLLATE NOCASE_ES
);
CREATE INDEX Recep_Devol_de_legajos_Dominio ON Recep_Devol_de_legajos (Dominio);
CREATE INDEX Recep_Devol_de_legajos_Fecha ON Recep_Devol_de_legajos (Fecha, hora);

-- A voucher stored as text is looked up as a whole number ("00123" is voucher 123).
CREATE INDEX Remitos_Respondidos_Comprobante_Numero
  ON Remitos_Respondidos (CAST(NroComprobante AS INTEGER));

-- Co-owners of the vehicles whose dossier was sent, as they stood in Condominos; moved back when
-- the dossier returns. No key.
CREATE TABLE Condominos_Legajos_Enviados (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Parte               REAL,
  Titular             INTEGER
);
CREATE INDEX Condominos_Legajos_Enviados_Dominio ON Condominos_Legajos_Enviados (Dominio);

-- The one row of the printed remittance: its number, the day of printing, the agent's document,
-- the control number of its file and the notice of an empty remittance.
CREATE TABLE Tmp_Solicitud_Deuda (
  Nro_Remito          INTEGER,
  Fecha               TEXT,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Nro_Control         INTEGER,
  Cartel              TEXT COLLATE NOCASE_ES
);
