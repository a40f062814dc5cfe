-- The diskette files for the tax office: the log of the daily news files written, and the lines
-- of the report printed with the weekly vehicle file.

-- One row per daily file written, in the order they were written (Id): the window of dates and
-- times it covers, both ends included.
CREATE TABLE Diskettes_Diarios (
  Id                  INTEGER PRIMARY KEY AUTOINCREMENT,
  FECHA_DESDE         TEXT,
  Hora_desde          TEXT,
  FECHA_HASTA         TEXT,
  Hora_Hasta          TEXT
);

-- The lines of the report of the week's news, each under its section (Cod_orden with its
-- header), joined to the receipt row of Tmp_Recibo_diskette by Nro_Control.
CREATE TABLE Tmp_Recibo_diskette_B (
  Nro_Control         INTEGER,
  Cod_orden           INTEGER,
  Texto_Cabecera      TEXT COLLATE NOCASE_ES,
  Renglon             TEXT COLLATE NOCASE_ES
);
