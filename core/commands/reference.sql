-- Reference data, the calendar, the agent's record and the settings.
--
-- A read-only command without an order of its own is ordered by its table's key; ORDER BY names
-- the result's own columns, so the same order holds on filtered rows. Today's date comes from
-- the program's clock (:Hoy), never from the engine.

-- @command C_MarMod
SELECT * FROM RNAMarMod ORDER BY CodMar, CodMod

-- @command C_VAlVehi1
SELECT * FROM RNAValVehi1 ORDER BY anioimpuesto, Modanio, tipo, categoria, subcat

-- @command C_VAlVehi2
SELECT * FROM RNAValVehi2 ORDER BY anioimpuesto, Modanio, Tipo, Codmar, codmod

-- @command C_Vencimient
SELECT Anio, Cuota, Fecha1erVto, Fecha2doVto, Porcentaje, CoefAjus, CoefAjusFec
FROM RNAVencimien
WHERE Anio >= 1993
ORDER BY Anio, Cuota

-- @command C_Tasas
SELECT * FROM Tasas ORDER BY Anio, Mes

-- @command C_Localidad
-- @bound
SELECT * FROM LOCALIDAD ORDER BY Nombre, CodLoc

-- @command C_Calles
-- @bound
SELECT * FROM CALLES WHERE CodCalle <> 620 ORDER BY Nombre, CodCalle

-- @command C_Barrios
-- @bound
SELECT * FROM BARRIOS ORDER BY Nombre, CodBarrio

-- @command C_Documentos
-- @bound
SELECT * FROM DOCUMENTOS WHERE CodDoc BETWEEN 20 AND 39 ORDER BY NombreL, CodDoc

-- @command C_Documentos2
-- @never
SELECT * FROM DOCUMENTOS ORDER BY CodDoc

-- @command C_CodPostal
-- @never
SELECT * FROM CODPOSTAL ORDER BY CodLoc, CodSubLoc

-- @command C_Provincias
-- @never
SELECT * FROM Provincias ORDER BY CodProv

-- @command C_Feriados
SELECT * FROM Feriados ORDER BY FechaFer

-- @command C_Periodos
SELECT Nro_semana, Fecha_Desde, Fecha_Hasta FROM Periodos ORDER BY Fecha_Desde, Nro_semana

-- @command C_Semana_Anio
-- @bound
-- @today Hoy
SELECT Nro_semana,
       CAST(substr(Fecha_Desde, 1, 4) AS INTEGER) AS "Año",
       printf('%02d-', Nro_semana) || substr(Fecha_Desde, 1, 4) AS Sem_Anio,
       Fecha_Desde,
       Fecha_Hasta AS Fecha_hasta
FROM Periodos
WHERE Fecha_Desde <= :Hoy
ORDER BY Fecha_Desde, Nro_semana

-- @command C_Registro
-- @updatable RNARegistro
-- @bound
SELECT * FROM RNARegistro

-- @command C_Parametros
-- @updatable Parametros
SELECT * FROM Parametros

-- @command C_Ultima_Fecha
-- @updatable Parametros
SELECT CASE
         WHEN Valor GLOB '[0-9]*/[0-9]*/[0-9][0-9][0-9][0-9]' THEN
           printf('%04d-%02d-%02d 00:00:00',
                  substr(Valor, instr(Valor, '/') + instr(substr(Valor, instr(Valor, '/') + 1), '/') + 1),
                  substr(Valor, instr(Valor, '/') + 1, instr(substr(Valor, instr(Valor, '/') + 1), '/') - 1),
                  substr(Valor, 1, instr(Valor, '/') - 1))
       END AS Fecha,
       Parametros.*
FROM Parametros
WHERE CodParametro = 4

-- @command C_Ultima_Hora
-- @updatable Parametros
SELECT CASE
         WHEN Valor GLOB '[0-9]*:[0-9]*:[0-9]*' THEN
           printf('1899-12-30 %02d:%02d:%02d',
                  substr(Valor, 1, instr(Valor, ':') - 1),
                  substr(Valor, instr(Valor, ':') + 1, instr(substr(Valor, instr(Valor, ':') + 1), ':') - 1),
                  substr(Valor, instr(Valor, ':') + instr(substr(Valor, instr(Valor, ':') + 1), ':') + 1))
       END AS Hora,
       Parametros.*
FROM Parametros
WHERE CodParametro = 14

-- @command C_Tipos_Sellos
-- @bound
SELECT * FROM Tipos_Sellos ORDER BY Nro_Sello
