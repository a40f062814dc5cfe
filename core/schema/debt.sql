-- Vehicle tax from the moment it is owed until it is declared: the unpaid instalments and fines,
-- the certificates of debt and plan cancellations received by fax, the collections recorded and
-- not yet declared, and the journal of changes to the debt. Identities are kept by the program;
-- the indexes only speed up the lookups by plate, by number and by date.

-- One row per unpaid instalment (Cuota 1 to 6) or fine (21 and above), identity
-- (Dominio, Anio, Cuota).
CREATE TABLE RNADeuda (
  Dominio             TEXT COLLATE NOCASE_ES,
  Anio                INTEGER,
  Cuota               INTEGER,
  Importe             REAL,
  FechaVto1           TEXT,
  FechaVto2           TEXT,
  Marca_generacion    TEXT COLLATE NOCASE_ES,
  FechaPago           TEXT,
  Fecha_Generacion    TEXT
);
CREATE INDEX RNADeuda_Clave ON RNADeuda (Dominio, Anio, Cuota);
CREATE INDEX RNADeuda_Fecha_Generacion ON RNADeuda (Fecha_Generacion);

-- One row per collection (or refusal to pay) recorded and not yet declared.
CREATE TABLE RNAPagos (
  Fechaoperacion         TEXT,
  TipoPago               TEXT COLLATE NOCASE_ES,
  Dominio                TEXT COLLATE NOCASE_ES,
  anio                   INTEGER,
  Cuota                  INTEGER,
  Impuesto               REAL,
  Interes_Plan_Cuotas    REAL,
  Interes_fuera_termino  REAL,
  FechaPago              TEXT,
  FechaVto               TEXT,
  NroComprobante         INTEGER,
  origen                 TEXT COLLATE NOCASE_ES,
  Negativa_Pago          INTEGER
);
CREATE INDEX RNAPagos_Dominio ON RNAPagos (Dominio, anio, Cuota);
CREATE INDEX RNAPagos_NroComprobante ON RNAPagos (NroComprobante, Cuota);
CREATE INDEX RNAPagos_FechaPago ON RNAPagos (FechaPago);

-- Certificates of debt received and neither paid nor declared, identity Nro_Certificado.
CREATE TABLE RNACertificados (
  Dominio             TEXT COLLATE NOCASE_ES,
  Nro_Certificado     INTEGER,
  Anio_desde          INTEGER,
  Anio_hasta          INTEGER,
  Cuota_Desde         INTEGER,
  Cuota_hasta         INTEGER,
  Impuesto            REAL,
  interes             REAL,
  Fecha_vto           TEXT,
  Fecha_Emision       TEXT
);
CREATE INDEX RNACertificados_Nro_Certificado ON RNACertificados (Nro_Certificado);
CREATE INDEX RNACertificados_Dominio ON RNACertificados (Dominio);
CREATE INDEX RNACertificados_Fecha_vto ON RNACertificados (Fecha_vto);

-- Plan cancellations received and neither paid nor declared, identity (Resolanio, Resolnro, Cuota).
CREATE TABLE RNACanPlanes (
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
CREATE INDEX RNACanPlanes_Clave ON RNACanPlanes (Resolanio, Resolnro, Cuota);
CREATE INDEX RNACanPlanes_Dominio ON RNACanPlanes (Dominio);
CREATE INDEX RNACanPlanes_Fecha_vto ON RNACanPlanes (Fecha_vto);

-- Journal of the changes to RNADeuda; rows are found by Dominio and Fecha.
CREATE TABLE RNAOperaciones_Deuda (
  Fecha               TEXT,
  hora                TEXT,
  CodMov              TEXT COLLATE NOCASE_ES,
  Dominio             TEXT COLLATE NOCASE_ES,
  anio                INTEGER,
  Cuota               INTEGER,
  Importe             REAL,
  FechaVto1           TEXT,
  FechaVto2           TEXT,
  Marca_generacion    TEXT COLLATE NOCASE_ES,
  FechaPago           TEXT
);
CREATE INDEX RNAOperaciones_Deuda_Dominio ON RNAOperaciones_Deuda (Dominio, Fecha);
CREATE INDEX RNAOperaciones_Deuda_Fecha ON RNAOperaciones_Deuda (Fecha, hora);
