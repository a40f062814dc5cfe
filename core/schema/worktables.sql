-- Work tables: emptied at the start of an operation, filled, and read by a screen, a file writer or
-- a printed report. Their rows stay until the next operation empties them.
--
-- Fields that receive the text of a screen's label ("as shown") are text.

-- The co-owners of the vehicle on the vehicle screen; same columns as Condominos.
CREATE TABLE TmpCondominos (
  Dominio             TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Parte               REAL,
  Titular             INTEGER
);
CREATE INDEX TmpCondominos_Clave ON TmpCondominos (Dominio, CodDoc, NroDoc);

-- Lines of the instalment receipt: the header fields, then up to three instalments of one tax
-- year in columns 1 to 3 (column 4 only ever holds the fill strings). Column fields are text.
CREATE TABLE Tmp_recibo (
  NombreyAp               TEXT COLLATE NOCASE_ES,
  Direccion               TEXT COLLATE NOCASE_ES,
  Cpostalloc              TEXT COLLATE NOCASE_ES,
  Provincia               TEXT COLLATE NOCASE_ES,
  Dominio                 TEXT COLLATE NOCASE_ES,
  Marca                   TEXT COLLATE NOCASE_ES,
  Modelo                  TEXT COLLATE NOCASE_ES,
  NroMotor                TEXT COLLATE NOCASE_ES,
  MAnio                   TEXT COLLATE NOCASE_ES,
  Sis                     INTEGER,
  anio                    TEXT COLLATE NOCASE_ES,
  agente                  INTEGER,
  Cuota_1                 TEXT COLLATE NOCASE_ES,
  Vto1_1                  TEXT COLLATE NOCASE_ES,
  Vto2_1                  TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_arriba1   TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_abajo1    TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto2_arriba1   TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto2_abajo1    TEXT COLLATE NOCASE_ES,
  Dto1                    TEXT COLLATE NOCASE_ES,
  interes1                TEXT COLLATE NOCASE_ES,
  Total1                  TEXT COLLATE NOCASE_ES,
  Cuota_2                 TEXT COLLATE NOCASE_ES,
  Vto1_2                  TEXT COLLATE NOCASE_ES,
  Vto2_2                  TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_arriba2   TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_abajo2    TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto2_arriba2   TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto2_abajo2    TEXT COLLATE NOCASE_ES,
  Dto2                    TEXT COLLATE NOCASE_ES,
  interes2                TEXT COLLATE NOCASE_ES,
  Total2                  TEXT COLLATE NOCASE_ES,
  Cuota_3                 TEXT COLLATE NOCASE_ES,
  Vto1_3                  TEXT COLLATE NOCASE_ES,
  Vto2_3                  TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_arriba3   TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_abajo3    TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto2_arriba3   TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto2_abajo3    TEXT COLLATE NOCASE_ES,
  Dto3                    TEXT COLLATE NOCASE_ES,
  interes3                TEXT COLLATE NOCASE_ES,
  Total3                  TEXT COLLATE NOCASE_ES,
  Cuota_4                 TEXT COLLATE NOCASE_ES,
  Vto1_4                  TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_arriba4   TEXT COLLATE NOCASE_ES,
  V_CUOTAS_vto1_abajo4    TEXT COLLATE NOCASE_ES,
  Fecha_Intereses         TEXT
);

-- The one row of the printed fine for late formal duties; Total is the amount the printout asks
-- for, at the cent.
CREATE TABLE Tmp_Multa (
  Dominio             TEXT COLLATE NOCASE_ES,
  anio                INTEGER,
  Cuota               INTEGER,
  Cartel1             TEXT COLLATE NOCASE_ES,
  En_Letras           TEXT COLLATE NOCASE_ES,
  Marca               TEXT COLLATE NOCASE_ES,
  Modelo              TEXT COLLATE NOCASE_ES,
  Intereses           REAL,
  Cod_RA              INTEGER,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  nombre              TEXT COLLATE NOCASE_ES,
  NroMotor            TEXT COLLATE NOCASE_ES,
  modanio             INTEGER,
  Importe             REAL,
  Total               REAL
);

-- The lines of a text file for the tax office, read back ordered by Fecha, hora and Cod.
CREATE TABLE Tmp_Texto (
  Cod                 INTEGER,
  Texto               TEXT COLLATE NOCASE_ES,
  Fecha               TEXT,
  hora                TEXT
);
CREATE INDEX Tmp_Texto_Orden ON Tmp_Texto (Fecha, hora, Cod);

-- The one row of the receipt printed for a weekly file.
CREATE TABLE Tmp_Recibo_diskette (
  Nro_Control         INTEGER,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Nro_Semana          INTEGER,
  Fecha_Desde         TEXT,
  Fecha_Hasta         TEXT,
  Cartel              TEXT COLLATE NOCASE_ES,
  Fecha_Generacion    TEXT,
  Hora_Generacion     TEXT,
  Hasta_DDJJ          TEXT COLLATE NOCASE_ES
);

-- The one row of a deposit slip (forms A1125, A1322, A1601); codbar is the barcode picture.
-- Importe, Intereses and Total are the amounts the slip prints, at the cent, as the screen shows
-- them and the barcode carries them.
CREATE TABLE Tmp_FA1125 (
  Cartel1             TEXT COLLATE NOCASE_ES,
  En_Letras           TEXT COLLATE NOCASE_ES,
  Nro_Semana          TEXT COLLATE NOCASE_ES,
  FECHA_DESDE         TEXT COLLATE NOCASE_ES,
  FECHA_HASTA         TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER,
  Nro_Boleta          TEXT COLLATE NOCASE_ES,
  rectificativa       TEXT COLLATE NOCASE_ES,
  codbar              BLOB,
  Importe             REAL,
  Intereses           REAL,
  Total               REAL
);

-- Lines behind the detail forms A1323 (stamp duty) and A1609 (fees), one per declared line.
CREATE TABLE Tmp_F1323A (
  Nro_Semana                   TEXT COLLATE NOCASE_ES,
  FECHA_DESDE                  TEXT COLLATE NOCASE_ES,
  FECHA_HASTA                  TEXT COLLATE NOCASE_ES,
  Cant_Constancias_Adjuntadas  TEXT COLLATE NOCASE_ES,
  rectificativa                TEXT COLLATE NOCASE_ES,
  Total_Recaudado              REAL,
  CodDoc                       INTEGER,
  NroDoc                       INTEGER,
  Nro_Boleta                   INTEGER,
  Nro_Detalle                  INTEGER
);

-- Preview of a stamp-duty or fee declaration before it is accepted.
CREATE TABLE Vista_previa_DDJJ_Sellos (
  NRO_DE_ORDEN        INTEGER,
  Sub_NRO             INTEGER,
  FECHA_DE_OTORG_DEL  TEXT,
  TIPO_DE_ACTO        TEXT COLLATE NOCASE_ES,
  NRO_DE_RECIBO       TEXT COLLATE NOCASE_ES,
  DOMINIO             TEXT COLLATE NOCASE_ES,
  MOD_ANIO            TEXT COLLATE NOCASE_ES,
  MARCA_Y_MODELO      TEXT COLLATE NOCASE_ES,
  PRECIO_PACTADO_08   TEXT COLLATE NOCASE_ES,
  TASACION_DGR        TEXT COLLATE NOCASE_ES,
  FECHA_PAGO          TEXT COLLATE NOCASE_ES,
  IMPORTE             TEXT COLLATE NOCASE_ES,
  INTERES             TEXT COLLATE NOCASE_ES,
  TOTAL               TEXT COLLATE NOCASE_ES
);

-- The one row of a certificate's payment slip: what the slip needs beyond the stored
-- certificate, which it reaches by Nro_Certificado. The owner's fields are the boxes as shown;
-- Impuesto, interes and Total are the amounts the slip prints, at the cent, as the payment screen
-- charges them.
CREATE TABLE tmp_certificado (
  Nro_Certificado     INTEGER,
  Cartel1             TEXT COLLATE NOCASE_ES,
  Marca               TEXT COLLATE NOCASE_ES,
  Modelo              TEXT COLLATE NOCASE_ES,
  En_Letras           TEXT COLLATE NOCASE_ES,
  Nro_AgVe            INTEGER,
  CodDoc              TEXT COLLATE NOCASE_ES,
  NroDoc              TEXT COLLATE NOCASE_ES,
  nombre              TEXT COLLATE NOCASE_ES,
  modanio             TEXT COLLATE NOCASE_ES,
  Impuesto            REAL,
  interes             REAL,
  Total               REAL
);

-- The one row of a plan cancellation's payment slip; the slip reaches the stored cancellation by
-- its key (Resolanio, Resolnro, Cuota). The amounts are those the slip prints, at the cent, as
-- the payment screen charges them.
CREATE TABLE Tmp_CanPlanes (
  Dominio               TEXT COLLATE NOCASE_ES,
  Cartel1               TEXT COLLATE NOCASE_ES,
  Resolanio             INTEGER,
  Resolnro              INTEGER,
  Cuota                 INTEGER,
  En_Letras             TEXT COLLATE NOCASE_ES,
  Importe               REAL,
  Interes_Financiacion  REAL,
  Interes_fuera_termino REAL,
  Total                 REAL
);

-- Preview of a vehicle declaration before it is accepted, one row per line shown; ID numbers
-- the lines of each preview from 1 (the table is emptied before each one).
CREATE TABLE Vista_previa_DDJJ (
  ID                  INTEGER PRIMARY KEY,
  Nro                 INTEGER,
  Negativa_Pago       TEXT COLLATE NOCASE_ES,
  Dominio             TEXT COLLATE NOCASE_ES,
  Nro_Cert            TEXT COLLATE NOCASE_ES,
  Cuota_Anio          TEXT COLLATE NOCASE_ES,
  Monto               REAL,
  Recaudacion         TEXT COLLATE NOCASE_ES
);

-- The one header row of the detail form A1126 of a vehicle declaration.
CREATE TABLE Tmp_F1126A (
  NroAgVehiculos               INTEGER,
  Nro_Semana                   INTEGER,
  Cant_Constancias_Adjuntadas  INTEGER,
  Total_Recaudado              REAL,
  CodDoc                       INTEGER,
  NroDoc                       INTEGER,
  Nro_Boleta                   INTEGER,
  rectificativa                INTEGER,
  FECHA_DESDE                  TEXT,
  FECHA_HASTA                  TEXT
);

-- The lines of the detail form A1126, numbered by Nro.
CREATE TABLE Tmp_F1126B (
  Nro_Semana          INTEGER,
  FECHA_DESDE         TEXT,
  Nro                 INTEGER,
  Negativa_Pago       TEXT COLLATE NOCASE_ES,
  Dominio             TEXT COLLATE NOCASE_ES,
  Nro_Cert            TEXT COLLATE NOCASE_ES,
  Cuota_Anio          TEXT COLLATE NOCASE_ES,
  Monto               REAL,
  Recaudacion         TEXT COLLATE NOCASE_ES
);

-- The plates corrected between the declarations of a week, printed with a rectification.
CREATE TABLE Tmp_Modif_dominios (
  Nro_Semana          INTEGER,
  FECHA_DESDE         TEXT,
  rectificativa       INTEGER,
  nro_orden_modif     INTEGER,
  Dominio_Antes       TEXT COLLATE NOCASE_ES,
  Dominio_Despues     TEXT COLLATE NOCASE_ES,
  Marca_operacion     TEXT COLLATE NOCASE_ES,
  CodDoc              INTEGER,
  NroDoc              INTEGER
);

-- The rows of the stamp-duty query: "N" a slip not paid, "P" a slip paid and not yet declared
-- (both from RNAPagos_Sellos), "d" a declared row (from RNA_DDJJ_Sellos_Det, with its week,
-- declaration and order number). Emptied by every query.
CREATE TABLE Tmp_Consulta_Sellos (
  Tipo_Consulta               TEXT COLLATE NOCASE_ES CHECK (length(Tipo_Consulta) <= 1),
  Nro_Semana                  INTEGER,
  Fecha_Desde                 TEXT,
  Rectificativa               INTEGER,
  Nro_Detalle                 INTEGER,
  Dominio                     TEXT COLLATE NOCASE_ES,
  modanio                     INTEGER,
  Nro_sello                   INTEGER,
  Con_sello_a_Cuenta          TEXT COLLATE NOCASE_ES,
  Nro_Sem_Anio                TEXT COLLATE NOCASE_ES,
  Nro_orden_diferencia        INTEGER,
  Importe_sello_a_cuenta      REAL,
  Nro_Caja_sello_a_cuenta     INTEGER,
  Fecha_otorg_sello_a_cuenta  TEXT,
  Des_mar_mod                 TEXT COLLATE NOCASE_ES,
  Tasacion                    REAL,
  Pactado                     REAL,
  Imp_sello_Calculado         REAL,
  interes                     REAL,
  Interes_sello_a_Cuenta      REAL,
  Imp_Total_a_Pagar           REAL,
  Fecha_Pago                  TEXT,
  Fecha_otorgamiento          TEXT,
  Nro_Recibo                  TEXT COLLATE NOCASE_ES,
  Nro_otorgantes              INTEGER,
  Importe_Fojas               REAL,
  Nro_Boleta                  INTEGER,
  Factura_0km                 TEXT COLLATE NOCASE_ES,
  CodDoc_vendedor             INTEGER,
  NroDoc_vendedor             INTEGER,
  Pagado                      INTEGER,
  Nro_CeroOcho                TEXT COLLATE NOCASE_ES,
  Tipo_CeroOcho               TEXT COLLATE NOCASE_ES
);

-- The answer of the payments query: one row per instalment, fine, certificate or plan
-- cancellation found, with where it stands (Ubicacion) and the query's heading (Consulta_x).
CREATE TABLE Tmp_Consulta (
  Dominio                TEXT COLLATE NOCASE_ES,
  Tipo                   TEXT COLLATE NOCASE_ES,
  NroComprobante         INTEGER,
  Anio                   INTEGER,
  Pagado                 TEXT COLLATE NOCASE_ES,
  Cuota                  INTEGER,
  Nro                    INTEGER,
  Ubicacion              TEXT COLLATE NOCASE_ES,
  Importe                REAL,
  Interes_Fuera_Termino  REAL,
  Interes_Plan_Cuotas    REAL,
  FechaPago              TEXT,
  FechaVto1              TEXT,
  FechaVto2              TEXT,
  Consulta_x             TEXT COLLATE NOCASE_ES,
  Negativa_pago          INTEGER NOT NULL DEFAULT 0
);

-- The payments query's rows as its grids show them: whether paid, where they stand, and the
-- declaration's week ("Periodo 5-2005") or the remittance ("Nº 15") they were found in.
CREATE VIEW Tmp_Consulta_Vista AS
SELECT Tmp_Consulta.rowid AS Orden,
       Tmp_Consulta.*,
       CASE Pagado WHEN 'S' THEN 'Si' WHEN 'N' THEN 'No' ELSE 'Sin Deuda' END AS Pagado_Texto,
       CASE WHEN Ubicacion = 'D' THEN 'DEUDA'
            WHEN Ubicacion IN ('C', 'P') THEN 'X FAX'
            WHEN Ubicacion = 'J' THEN 'DDJJ'
            WHEN Ubicacion = '$' THEN CASE WHEN Negativa_pago <> 0 THEN 'NEGATIVA' ELSE 'PAGADO' END
            ELSE 'REMITO' END AS Ubicado_en,
       CASE WHEN Ubicacion = 'J'
                 THEN 'Periodo ' || substr(CAST(Nro AS TEXT), 5) || '-' || substr(CAST(Nro AS TEXT), 1, 4)
            WHEN Ubicacion = 'R' THEN 'Nº ' || CAST(Nro AS TEXT)
            ELSE ' ' END AS COMENTARIOS
FROM Tmp_Consulta;
