-- Weekly sworn declarations of the vehicle tax collected: one header per declaration of a week
-- (0 the first, then each rectification) and its detail lines. While a declaration is prepared its
-- lines are provisional: Nro_Semana and Nro_Boleta -1, Fecha_Desde the zero date, Rectificativa 0.
-- Keys are kept by the program; the indexes only speed up the lookups by week and by plate.

-- Keyed by (Nro_Semana, Fecha_Desde, Rectificativa).
CREATE TABLE RNA_DDJJ_Cabecera (
  Nro_Semana          INTEGER,
  Fecha_Desde         TEXT,
  Rectificativa       INTEGER,
  Fecha_Hasta         TEXT,
  Nro_Boleta          INTEGER,
  NroAgVehiculos      INTEGER,
  cant_pagos          INTEGER,
  Importe_Recaudado   REAL,
  Cant_Cuotas_multas  INTEGER,
  cant_Certif         INTEGER,
  Cant_Can_planes     INTEGER,
  Marca_Cerrada       INTEGER,
  Otros_Pagos         REAL,
  Intereses           REAL,
  Fecha_vto           TEXT,
  Fecha_Pago          TEXT,
  Cant_Anuladas       INTEGER,
  Cant_no_Cobradas    INTEGER,
  Fecha_Generacion    TEXT,
  Hora_Generacion     TEXT,
  Con_modif_dominio   INTEGER,
  nro_orden_modif     INTEGER
);
CREATE INDEX RNA_DDJJ_Cabecera_Clave ON RNA_DDJJ_Cabecera (Nro_Semana, Fecha_Desde, Rectificativa);

-- Keyed by (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle).
CREATE TABLE RNA_DDJJ_Detalle (
  Nro_Semana             INTEGER,
  Fecha_Desde            TEXT,
  Rectificativa          INTEGER,
  Nro_Detalle            INTEGER,
  Nro_Boleta             INTEGER,
  Dominio                TEXT COLLATE NOCASE_ES,
  anio                   INTEGER,
  Cuota                  INTEGER,
  Importe                REAL,
  FechaPago              TEXT,
  FechaVto               TEXT,
  Tipo_Deuda             TEXT COLLATE NOCASE_ES,
  NroComprobante         TEXT COLLATE NOCASE_ES,
  Cobrado                INTEGER,
  Interes_Plan_Cuotas    REAL,
  Interes_fuera_termino  REAL,
  Negativa_Pago          INTEGER
);
CREATE INDEX RNA_DDJJ_Detalle_Clave
  ON RNA_DDJJ_Detalle (Nro_Semana, Fecha_Desde, Rectificativa, Nro_Detalle);
CREATE INDEX RNA_DDJJ_Detalle_Fecha_Desde ON RNA_DDJJ_Detalle (Fecha_Desde);
CREATE INDEX RNA_DDJJ_Detalle_Dominio ON RNA_DDJJ_Detalle (Dominio, anio, Cuota);
CREATE INDEX RNA_DDJJ_Detalle_NroComprobante ON RNA_DDJJ_Detalle (NroComprobante);
-- A voucher looked up as a number ("000123" is 123), as the answer of a remittance gives it.
CREATE INDEX RNA_DDJJ_Detalle_NroComprobante_Numero
  ON RNA_DDJJ_Detalle (CAST(NroComprobante AS INTEGER));
CREATE INDEX RNA_DDJJ_Detalle_Nro_Boleta ON RNA_DDJJ_Detalle (Nro_Boleta);

-- A voucher stored as text is looked up as a whole number ("00123" is voucher 123).
CREATE INDEX RNA_DDJJ_Detalle_Comprobante_Numero
  ON RNA_DDJJ_Detalle (CAST(NroComprobante AS INTEGER));
