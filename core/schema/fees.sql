-- Registry fees: fee types, fee slips, the weekly fee declarations (header and detail) and the
-- work table of the fee query.
--
-- The updater runs this very file to add the five tables to an older database, so it holds these
-- tables and their indexes and nothing else; the first fee type is inserted by the updater, not here.
--
-- The definitions are exact: NOT NULL marks a required field, DEFAULT the value stored when a row
-- is added without the field, the CHECKs the largest text each field takes and, for Nro_Recibo and
-- Tipo_Consulta, the refusal of an empty text (Null is accepted). Every table has its primary key
-- "PrimaryKey"; a key field may not be Null. A single-column integer key is written "PRIMARY KEY
-- DESC" so that it does not become the table's row id: a row added without its number then takes
-- the default 0 (and a second such row is refused) instead of a number chosen by the engine.

CREATE TABLE Tasas_Tipos (
  Tasa                INTEGER NOT NULL DEFAULT 0 CONSTRAINT PrimaryKey PRIMARY KEY DESC,
  Acto                TEXT COLLATE NOCASE_ES CHECK (length(Acto) <= 50),
  Desc_Corta          TEXT COLLATE NOCASE_ES CHECK (length(Desc_Corta) <= 13),
  Clase               TEXT COLLATE NOCASE_ES CHECK (length(Clase) <= 1),
  Valor               REAL DEFAULT 0,
  Modo_Calculo        TEXT COLLATE NOCASE_ES CHECK (length(Modo_Calculo) <= 1)
);

CREATE TABLE Tasas_Pagos (
  Nro_Boleta          INTEGER NOT NULL DEFAULT 0 CONSTRAINT PrimaryKey PRIMARY KEY DESC,
  Dominio             TEXT COLLATE NOCASE_ES CHECK (length(Dominio) <= 50),
  ModAnio             INTEGER NOT NULL DEFAULT 0,
  Tasa                INTEGER NOT NULL DEFAULT 0,
  Des_Mar_mod         TEXT COLLATE NOCASE_ES CHECK (length(Des_Mar_mod) <= 30),
  Tasacion            REAL NOT NULL DEFAULT 0,
  Pactado             REAL NOT NULL DEFAULT 0,
  Imp_a_Pagar         REAL NOT NULL DEFAULT 0,
  Fecha_Pago          TEXT,
  Fecha_otorgamiento  TEXT,
  Nro_Recibo          TEXT COLLATE NOCASE_ES CHECK (length(Nro_Recibo) BETWEEN 1 AND 10),
  Exento              REAL DEFAULT 0,
  Factura_0km         TEXT COLLATE NOCASE_ES CHECK (length(Factura_0km) <= 15),
  CodDoc_vendedor     INTEGER DEFAULT 0,
  NroDoc_vendedor     INTEGER DEFAULT 0,
  Pagado              INTEGER DEFAULT 0,
  Fecha_Pago_inicial  TEXT,
  Nro_sem_anio        TEXT COLLATE NOCASE_ES CHECK (length(Nro_sem_anio) <= 7),
  CodDoc              INTEGER DEFAULT 0,
  NroDoc              INTEGER DEFAULT 0,
  Monto               TEXT COLLATE NOCASE_ES CHECK (length(Monto) <= 200)
);

CREATE TABLE Tasas_DDJJ_Cabecera (
  Nro_Semana          INTEGER NOT NULL DEFAULT 0,
  Fecha_Desde         TEXT NOT NULL,
  Rectificativa       INTEGER NOT NULL DEFAULT 0,
  Fecha_Hasta         TEXT,
  Nro_Boleta          INTEGER DEFAULT 0,
  NroAgTasa           INTEGER DEFAULT 0,
  Cant_Pagos          INTEGER DEFAULT 0,
  Importe_Recaudado   REAL DEFAULT 0,
  Marca_Cerrada       INTEGER DEFAULT 0,
  Otros_Pagos         REAL DEFAULT 0,
  Intereses           REAL DEFAULT 0,
  Fecha_Vto           TEXT,
  Fecha_Pago          TEXT,
  Cant_Anuladas       INTEGER DEFAULT 0,
  Cant_no_Cobradas    INTEGER DEFAULT 0,
  Fecha_Generacion    TEXT,
  Hora_Generacion     TEXT,
  CONSTRAINT PrimaryKey PRIMARY KEY (Nro_Semana, Fecha_Desde, Rectificativa)
);

CREATE INDEX RNA_DDJJ_CabeceraNro_semana ON Tasas_DDJJ_Cabecera (Nro_Semana);

CREATE TABLE Tasas_DDJJ_Detalle (
  Nro_Semana          INTEGER NOT NULL DEFAULT 0,
  Fecha_Desde         TEXT NOT NULL,
  Rectificativa       INTEGER NOT NULL DEFAULT 0,
  Nro_Detalle         INTEGER NOT NULL DEFAULT 0,
  Nro_Boleta          INTEGER NOT NULL DEFAULT 0,
  Dominio             TEXT COLLATE NOCASE_ES CHECK (length(Dominio) <= 50),
  ModAnio             INTEGER NOT NULL DEFAULT 0,
  Tasa                INTEGER NOT NULL DEFAULT 0,
  Des_Mar_mod         TEXT COLLATE NOCASE_ES CHECK (length(Des_Mar_mod) <= 30),
  Tasacion            REAL NOT NULL DEFAULT 0,
  Pactado             REAL NOT NULL DEFAULT 0,
  Imp_Pagado          REAL NOT NULL DEFAULT 0,
  Fecha_Pago          TEXT,
  Fecha_otorgamiento  TEXT,
  Nro_Recibo          TEXT COLLATE NOCASE_ES CHECK (length(Nro_Recibo) BETWEEN 1 AND 10),
  Exento              REAL DEFAULT 0,
  Factura_0km         TEXT COLLATE NOCASE_ES CHECK (length(Factura_0km) <= 15),
  CodDoc_vendedor     INTEGER DEFAULT 0,
  NroDoc_vendedor     INTEGER DEFAULT 0,
  Nro_Boleta_Tasa     INTEGER NOT NULL DEFAULT 0,
  Nro_sem_anio        TEXT COLLATE NOCASE_ES CHECK (length(Nro_sem_anio) <= 7),
  CodDoc              INTEGER DEFAULT 0,
  NroDoc              INTEGER DEFAULT 0,
  CONSTRAINT PrimaryKey PRIMARY KEY (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle)
);
-- The highest slip number ever declared, for the slip counter.
CREATE INDEX Tasas_DDJJ_Detalle_Nro_Boleta_Tasa ON Tasas_DDJJ_Detalle (Nro_Boleta_Tasa);

-- The fee query's work table: an engine-numbered ID, the kind of row ("N" slip not paid, "P" slip
-- paid, "D" declared line), the fields of Tasas_DDJJ_Detalle as defined there, and Pagado (no
-- default here). AUTOINCREMENT keeps the numbers growing: an ID is never given twice.
CREATE TABLE Tmp_Tasas_Consulta (
  ID                  INTEGER NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY AUTOINCREMENT,
  Tipo_Consulta       TEXT COLLATE NOCASE_ES CHECK (length(Tipo_Consulta) = 1),
  Nro_Semana          INTEGER NOT NULL DEFAULT 0,
  Fecha_Desde         TEXT,
  Rectificativa       INTEGER DEFAULT 0,
  Nro_Detalle         INTEGER NOT NULL DEFAULT 0,
  Nro_Boleta          INTEGER NOT NULL DEFAULT 0,
  Dominio             TEXT COLLATE NOCASE_ES CHECK (length(Dominio) <= 50),
  ModAnio             INTEGER NOT NULL DEFAULT 0,
  Tasa                INTEGER NOT NULL DEFAULT 0,
  Des_Mar_mod         TEXT COLLATE NOCASE_ES CHECK (length(Des_Mar_mod) <= 30),
  Tasacion            REAL NOT NULL DEFAULT 0,
  Pactado             REAL NOT NULL DEFAULT 0,
  Imp_Pagado          REAL NOT NULL DEFAULT 0,
  Fecha_Pago          TEXT,
  Fecha_otorgamiento  TEXT,
  Nro_Recibo          TEXT COLLATE NOCASE_ES CHECK (length(Nro_Recibo) BETWEEN 1 AND 10),
  Exento              REAL DEFAULT 0,
  Factura_0km         TEXT COLLATE NOCASE_ES CHECK (length(Factura_0km) <= 15),
  CodDoc_vendedor     INTEGER DEFAULT 0,
  NroDoc_vendedor     INTEGER DEFAULT 0,
  Nro_Boleta_Tasa     INTEGER NOT NULL DEFAULT 0,
  Nro_sem_anio        TEXT COLLATE NOCASE_ES CHECK (length(Nro_sem_anio) <= 7),
  CodDoc              INTEGER DEFAULT 0,
  NroDoc              INTEGER DEFAULT 0,
  Pagado              INTEGER
);
