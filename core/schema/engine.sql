-- Reference tables of the tax office that only the debt engine reads: the instalment calendar,
-- the fixed annual tax by category, the monthly interest rates, and the postal codes with their
-- provinces (for the instalment receipt). Nothing in the program writes them.

-- Due dates of each tax year's instalments, keyed by (Anio, Cuota).
CREATE TABLE RNAVencimien (
  Anio                INTEGER,
  Cuota               INTEGER,
  Fecha1erVto         TEXT,
  Fecha2doVto         TEXT,
  Porcentaje          REAL,
  CoefAjus            REAL,
  CoefAjusFec         REAL
);
CREATE INDEX RNAVencimien_Anio_Cuota ON RNAVencimien (Anio, Cuota);

-- Fixed annual tax by tax year, model year, type, category and subcategory.
CREATE TABLE RNAValVehi1 (
  anioimpuesto        INTEGER,
  Modanio             INTEGER,
  tipo                INTEGER,
  categoria           INTEGER,
  subcat              TEXT COLLATE NOCASE_ES,
  Importe             REAL
);
CREATE INDEX RNAValVehi1_Clave ON RNAValVehi1 (anioimpuesto, Modanio, tipo, categoria, subcat);

-- Daily interest rate of each month, keyed by (Anio, Mes).
CREATE TABLE Tasas (
  Anio                INTEGER,
  Mes                 INTEGER,
  Tasa                REAL,
  diasmes             INTEGER
);
CREATE INDEX Tasas_Anio_Mes ON Tasas (Anio, Mes);

-- One row per postal code and sub-locality, with its province.
CREATE TABLE CODPOSTAL (
  CodLoc              INTEGER,
  CodSubLoc           INTEGER,
  CodProv             INTEGER
);
CREATE INDEX CODPOSTAL_CodLoc ON CODPOSTAL (CodLoc, CodSubLoc);

CREATE TABLE Provincias (
  CodProv             INTEGER,
  Nombre              TEXT COLLATE NOCASE_ES
);
CREATE INDEX Provincias_CodProv ON Provincias (CodProv);
