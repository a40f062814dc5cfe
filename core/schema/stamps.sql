-- Stamp duty: the slips not yet declared (RNAPagos_Sellos) and the weekly stamp-duty
-- declarations, one header per declaration of a week (0 the first, then each rectification) and
-- one detail row per slip declared. While a declaration is prepared its rows are provisional:
-- Nro_Semana and Nro_Boleta -1.
--
-- A field the slip form leaves unset stays Null; only the amount of an on-account stamp reads 0
-- on a slip without one. The slip number is the key; it is written "PRIMARY KEY DESC" so that it
-- never becomes the table's row id and a slip stored without its number is refused.

CREATE TABLE RNAPagos_Sellos (
  Nro_Boleta                  INTEGER NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY DESC,
  Dominio                     TEXT COLLATE NOCASE_ES CHECK (length(Dominio) <= 8),
  modanio                     INTEGER,
  Nro_sello                   INTEGER,
  Con_sello_a_Cuenta          TEXT COLLATE NOCASE_ES CHECK (length(Con_sello_a_Cuenta) <= 1),
  Nro_Sem_Anio                TEXT COLLATE NOCASE_ES CHECK (length(Nro_Sem_Anio) <= 7),
  Nro_orden_diferencia        INTEGER,
  Importe_sello_a_cuenta      REAL DEFAULT 0,
  Nro_Caja_sello_a_cuenta     INTEGER,
  Fecha_otorg_sello_a_cuenta  TEXT,
  Des_mar_mod                 TEXT COLLATE NOCASE_ES CHECK (length(Des_mar_mod) <= 30),
  Tasacion                    REAL,
  Pactado                     REAL,
  Imp_sello_Calculado         REAL,
  Nro_otorgantes              INTEGER,
  Importe_Fojas               REAL,
  interes                     REAL,
  Interes_sello_a_Cuenta      REAL,
  Fecha_Pago                  TEXT,
  Fecha_otorgamiento          TEXT,
  Nro_Recibo                  TEXT COLLATE NOCASE_ES CHECK (length(Nro_Recibo) <= 20),
  Imp_Total_a_Pagar           REAL,
  exento                      REAL,
  Fecha_Pago_Sello_A_Cuenta   TEXT,
  Subasta                     INTEGER,
  Factura_0km                 TEXT COLLATE NOCASE_ES CHECK (length(Factura_0km) <= 15),
  CodDoc_vendedor             INTEGER,
  NroDoc_vendedor             INTEGER,
  Nro_CeroOcho                TEXT COLLATE NOCASE_ES CHECK (length(Nro_CeroOcho) <= 15),
  Tipo_CeroOcho               TEXT COLLATE NOCASE_ES CHECK (length(Tipo_CeroOcho) <= 5),
  Pagado                      INTEGER,
  Fecha_Pago_inicial          TEXT
);
CREATE INDEX RNAPagos_Sellos_Semana ON RNAPagos_Sellos (Nro_Sem_Anio);
-- The query's selections: by plate, by act, and the paid or unpaid slips by payment date.
CREATE INDEX RNAPagos_Sellos_Dominio ON RNAPagos_Sellos (Dominio);
CREATE INDEX RNAPagos_Sellos_Nro_sello ON RNAPagos_Sellos (Nro_sello);
CREATE INDEX RNAPagos_Sellos_Fecha_Pago ON RNAPagos_Sellos (Fecha_Pago);
CREATE INDEX RNAPagos_Sellos_Pagado ON RNAPagos_Sellos (Pagado);

-- Keyed by (Nro_Semana, Fecha_Desde, Rectificativa).
CREATE TABLE RNA_DDJJ_Sellos_Cab (
  Nro_Semana          INTEGER NOT NULL,
  Fecha_Desde         TEXT NOT NULL,
  Rectificativa       INTEGER NOT NULL DEFAULT 0,
  Fecha_Hasta         TEXT,
  Nro_Boleta          INTEGER,
  NroAgSellos         INTEGER,
  cant_pagos          INTEGER,
  Importe_Recaudado   REAL,
  Marca_Cerrada       INTEGER,
  Otros_Pagos         REAL,
  Intereses           REAL,
  Fecha_vto           TEXT,
  Fecha_Pago          TEXT,
  Cant_Anuladas       INTEGER,
  Cant_no_Cobradas    INTEGER,
  Fecha_Generacion    TEXT,
  Hora_Generacion     TEXT,
  CONSTRAINT PrimaryKey PRIMARY KEY (Nro_Semana, Fecha_Desde, Rectificativa)
);

-- Keyed by (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle). Fields 6 to 34 are those of
-- the declared slip; its week key goes into Nro_sem_anio_diferencia, its number into
-- Nro_Boleta_Sellos.
CREATE TABLE RNA_DDJJ_Sellos_Det (
  Nro_Semana                  INTEGER NOT NULL,
  Fecha_Desde                 TEXT NOT NULL,
  Rectificativa               INTEGER NOT NULL DEFAULT 0,
  Nro_Detalle                 INTEGER NOT NULL,
  Nro_Boleta                  INTEGER,
  Dominio                     TEXT COLLATE NOCASE_ES CHECK (length(Dominio) <= 8),
  modanio                     INTEGER,
  Nro_sello                   INTEGER,
  Con_sello_a_Cuenta          TEXT COLLATE NOCASE_ES CHECK (length(Con_sello_a_Cuenta) <= 1),
  Nro_sem_anio_diferencia     TEXT COLLATE NOCASE_ES CHECK (length(Nro_sem_anio_diferencia) <= 7),
  Nro_orden_diferencia        INTEGER,
  Importe_sello_a_cuenta      REAL,
  Nro_Caja_sello_a_cuenta     INTEGER,
  Fecha_otorg_sello_a_cuenta  TEXT,
  Des_mar_mod                 TEXT COLLATE NOCASE_ES CHECK (length(Des_mar_mod) <= 30),
  Tasacion                    REAL,
  Pactado                     REAL,
  Imp_sello_Calculado         REAL,
  Nro_otorgantes              INTEGER,
  Importe_Fojas               REAL,
  interes                     REAL,
  Interes_sello_a_Cuenta      REAL,
  Fecha_Pago                  TEXT,
  Fecha_otorgamiento          TEXT,
  Nro_Recibo                  TEXT COLLATE NOCASE_ES CHECK (length(Nro_Recibo) <= 20),
  Imp_Total_a_Pagar           REAL,
  exento                      REAL,
  Fecha_Pago_Sello_A_Cuenta   TEXT,
  Subasta                     INTEGER,
  Factura_0km                 TEXT COLLATE NOCASE_ES CHECK (length(Factura_0km) <= 15),
  CodDoc_vendedor             INTEGER,
  NroDoc_vendedor             INTEGER,
  Nro_CeroOcho                TEXT COLLATE NOCASE_ES CHECK (length(Nro_CeroOcho) <= 15),
  Tipo_CeroOcho               TEXT COLLATE NOCASE_ES CHECK (length(Tipo_CeroOcho) <= 5),
  Nro_Boleta_Sellos           INTEGER,
  CONSTRAINT PrimaryKey PRIMARY KEY (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle)
);
CREATE INDEX RNA_DDJJ_Sellos_Det_Dominio ON RNA_DDJJ_Sellos_Det (Dominio);
CREATE INDEX RNA_DDJJ_Sellos_Det_Nro_sello ON RNA_DDJJ_Sellos_Det (Nro_sello);
CREATE INDEX RNA_DDJJ_Sellos_Det_Fecha_Desde ON RNA_DDJJ_Sellos_Det (Fecha_Desde);
-- The highest slip number ever declared, for the slip counter.
CREATE INDEX RNA_DDJJ_Sellos_Det_Nro_Boleta_Sellos ON RNA_DDJJ_Sellos_Det (Nro_Boleta_Sellos);
